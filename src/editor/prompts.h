// Everything that would wait on a person goes through this interface: the
// editor installs the Qt implementation, tests a scripted fake.
#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QWidget;

namespace qmr {

// Option bits of the classic file dialog flag value.
namespace file_dialog_flags {
inline constexpr int kOverwritePrompt = 0x2;
inline constexpr int kHideReadOnly = 0x4;
inline constexpr int kPathMustExist = 0x800;
inline constexpr int kFileMustExist = 0x1000;
inline constexpr int kNoReadOnlyReturn = 0x8000;

// The flags of the mission file dialogs: "Open" asks for a file that
// exists; "Save As" asks before it overwrites one.
inline constexpr int kOpenMission = kHideReadOnly | kPathMustExist | kFileMustExist | kNoReadOnlyReturn;
inline constexpr int kSaveMission = kOverwritePrompt | kHideReadOnly | kPathMustExist | kNoReadOnlyReturn;
static_assert(kOpenMission == 38916 && kSaveMission == 34822);
}  // namespace file_dialog_flags

// A request for the system's Open or Save file dialog.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString filter;          // in the classic "text|pattern|text|pattern" form
    QString defaultExtension;
    QString initialFileName;
    QString startFolder;     // the folder the dialog shows first (empty: the system's choice)
    int flags = 0;           // the classic option flag value (e.g. kOpenMission)
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box; returns the button chosen.
    virtual QMessageBox::StandardButton showMessage(QWidget* parent, const QString& title,
                                                    const QString& text, QMessageBox::Icon icon,
                                                    QMessageBox::StandardButtons buttons) = 0;

    // The file dialog; nullopt on Cancel, otherwise the chosen file's full path.
    virtual std::optional<QString> chooseFile(QWidget* parent, const FileDialogRequest& request) = 0;

    // Shows a dialog modally until it closes; returns its result code.
    virtual int runModal(QDialog* dialog) = 0;

    // Shows a pop-up menu at a global position; returns the entry chosen (it
    // has been triggered) or null.
    virtual QAction* popupMenu(QMenu* menu, const QPoint& globalPos) = 0;
};

}  // namespace qmr
