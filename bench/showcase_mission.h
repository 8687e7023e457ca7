// A real-looking mission in a session, for looking at the dialogs and
// timing them: named flight groups of several craft types and IFF codes,
// global groups and units in use, triggers naming flight groups and global
// groups, orders with targets, mother ships, and one value beyond its list.
#pragma once

#include "editor/prompts.h"
#include "editor/session.h"

namespace qmr::bench {

// Fills `session` with a new mission of `platform` grown to `flightGroups`
// flight groups (1..100) and `messages` radio messages (0..100), binds the
// name tables and derived lists, and makes flight group 0 current. The
// mission is open and unchanged.
void MakeShowcaseMission(Session& session, Platform platform, int flightGroups, int messages = 12);

// Prompts that answer at once: every message with OK, every file dialog
// with `path` (Cancel while it is empty), every modal dialog closed, every
// menu with nothing.
class QuietPrompts : public Prompts {
public:
    QString path;
    QMessageBox::StandardButton showMessage(QWidget*, const QString&, const QString&,
                                            QMessageBox::Icon,
                                            QMessageBox::StandardButtons) override {
        return QMessageBox::Ok;
    }
    std::optional<QString> chooseFile(QWidget*, const FileDialogRequest&) override {
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
    int runModal(QDialog*) override { return 0; }
    QAction* popupMenu(QMenu*, const QPoint&) override { return nullptr; }
};

}  // namespace qmr::bench
