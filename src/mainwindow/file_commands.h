// The file commands' state machine: New, Open, Close, Save, Save As and the
// unsaved-changes question of Close and Exit, with the steps New and Open
// share once the document holds a mission. It holds no widget of its own;
// the window it serves shows the results through the hooks it hands over.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "document/bytes.h"
#include "document/mission_file.h"
#include "editor/mission_editor.h"

class QWidget;

namespace qmr {

// What the window does for the file commands.
struct FileCommandHooks {
    // Rebinds menus and panels to the session's platform and mission; false
    // after the program's fatal error (the window is closing then).
    std::function<bool()> bindMission;
    // The mission is bound and its parts show it: the status line and tabs follow.
    std::function<void(Platform)> showMission;
    // No mission is open any more: panels cleared, only New and Open usable.
    std::function<void()> showNoMission;
    // The mission's file title changed (Save As).
    std::function<void(const QString&)> showFileTitle;
    // The mission was read from or written to the file at the path.
    std::function<void(const QString&)> opened;
    std::function<void(const QString&)> saved;
};

class FileCommands {
public:
    // The answers of the unsaved-changes prompt.
    enum class SaveAnswer { Yes, No, Cancel };

    // `parent` is the parent of the prompts and dialogs shown.
    FileCommands(Session& session, Prompts& prompts, MissionEditor& editor, QWidget* parent,
                 FileCommandHooks hooks);

    // Each returns whether it completed.
    bool New();
    bool Open();
    bool OpenFile(const QString& path);
    // An unsaved mission from bytes kept elsewhere, for the file at `path`;
    // with no path, a new mission that has no file yet.
    bool Restore(const Bytes& bytes, const QString& path, LoadMessage& refusal);
    // False when the mission stays open (Cancel, or a "Yes" whose save failed).
    bool Close();
    // A mission that has never been saved asks for its file as Save As does.
    bool Save();
    bool SaveAs();
    // Close and Exit: true when the mission may go (saved, or not wanted).
    bool SettleUnsavedChanges(bool cancelAllowed);

private:
    bool RunCommonTail();
    bool TakeMission(const Bytes& bytes, const QString& path, LoadMessage& refusal);
    // Where a new mission's path points, in the program's folder.
    std::string UntitledPath() const;
    // Writes the mission to its file.
    bool WriteMission();
    SaveAnswer AskToSave(bool cancelAllowed);
    void ReportSaveFailure(const std::string& reason);
    Session& session_;
    Prompts& prompts_;
    MissionEditor& editor_;
    QWidget* parent_;
    FileCommandHooks hooks_;
};

}  // namespace qmr
