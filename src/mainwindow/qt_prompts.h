// The editor's Prompts: real message boxes, file dialogs, modal dialogs and
// pop-up menus.
#pragma once

#include <memory>

#include "editor/prompts.h"

class QFileDialog;

namespace qmr {

class QtPrompts : public Prompts {
public:
    QMessageBox::StandardButton showMessage(QWidget* parent, const QString& title,
                                            const QString& text, QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons) override;
    std::optional<QString> chooseFile(QWidget* parent, const FileDialogRequest& request) override;
    int runModal(QDialog* dialog) override;
    QAction* popupMenu(QMenu* menu, const QPoint& globalPos) override;

    // "Text...|*.a|Other...|*.*" -> {"Text (*.a)", "Other (*.*)"}: each pair
    // becomes one Qt name filter, the trailing dots dropped; a text that
    // already ends with its pattern in brackets is not given it twice.
    static QStringList ConvertFilter(const QString& classicFilter);
    // Title, filters, default suffix, initial name and the classic option
    // flags applied to a Qt file dialog.
    static void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
    // A message box wide enough that its title bar shows the whole title
    // (the box otherwise takes the width of its text and buttons only).
    static std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const QString& title,
                                                        const QString& text,
                                                        QMessageBox::Icon icon,
                                                        QMessageBox::StandardButtons buttons);
    // The width a window needs to show `title` in its title bar.
    static int TitleWidth(const QString& title);
};

}  // namespace qmr
