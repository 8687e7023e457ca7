#include "mission/mission_editors.h"

#include <QDialog>

#include "editor/mission_editor.h"
#include "mission/completion_dialog.h"

namespace qmr {

std::unique_ptr<QDialog> MakeMissionEditor(MissionEditor& editor, int missionItem, QWidget* parent) {
    if (!editor.missionOpen()) return nullptr;
    switch (missionItem) {
        case 3: return MakeCompletionMessagesDialog(editor, parent);
        default: return nullptr;
    }
}

std::unique_ptr<QDialog> MakeDescriptionEditor(MissionEditor& editor, QWidget* parent) {
    if (!editor.missionOpen() || editor.platform() != Platform::Xvt) return nullptr;
    (void)parent;
    return nullptr;
}

void RunMissionDialog(MissionEditor& editor, std::unique_ptr<QDialog> dialog) {
    if (!dialog) return;
    editor.prompts().runModal(dialog.get());
}

}  // namespace qmr
