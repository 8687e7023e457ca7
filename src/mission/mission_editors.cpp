#include "mission/mission_editors.h"

#include <QDialog>

#include "editor/mission_editor.h"

namespace qmr {

std::unique_ptr<QDialog> MakeMissionEditor(MissionEditor& editor, int missionItem, QWidget* parent) {
    if (!editor.missionOpen()) return nullptr;
    (void)missionItem;
    (void)parent;
    return nullptr;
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
