/*
 * Maps Mission menu entries to their dialogs for the loaded game and runs one modally.
 * MakeMissionEditor returns null with no mission open, then switches on the entry number: IFF
 * codes only on TIE Fighter, mission class only on XvT, radio messages on both, while completion
 * messages and global goals go through their own factory functions. MakeDescriptionEditor opens
 * the description dialog on XvT only. RunMissionDialog takes ownership of the dialog, and the
 * unique_ptr destroys it when the function returns after the modal run.
 */
#include "mission/mission_editors.h"

#include <QDialog>

#include "editor/mission_editor.h"
#include "mission/completion_dialog.h"
#include "mission/description_dialog.h"
#include "mission/global_goals_dialog.h"
#include "mission/iff_codes_dialog.h"
#include "mission/mission_class_dialog.h"
#include "mission/radio_dialog.h"

namespace qmr {

// Entries 5 and 8, and any number outside the cases, fall to the default and give null.
std::unique_ptr<QDialog> MakeMissionEditor(MissionEditor& editor, int missionItem, QWidget* parent) {
    if (!editor.missionOpen()) return nullptr;
    const Platform platform = editor.platform();
    switch (missionItem) {
        case 3:  // &Completion Messages
            return MakeCompletionMessagesDialog(editor, parent);
        case 4:  // &Radio Messages
            return std::make_unique<RadioDialog>(editor, parent);
        case 6:  // &IFF Codes
            if (platform == Platform::TieFighter)
                return std::make_unique<IffCodesDialog>(editor, parent);
            return nullptr;
        case 7:  // &Global Mission Goals
            return MakeGlobalGoalsDialog(editor, parent);
        case 9:  // &Mission Class
            if (platform == Platform::Xvt)
                return std::make_unique<MissionClassDialog>(editor, parent);
            return nullptr;
        default:
            return nullptr;
    }
}

std::unique_ptr<QDialog> MakeDescriptionEditor(MissionEditor& editor, QWidget* parent) {
    if (!editor.missionOpen() || editor.platform() != Platform::Xvt) return nullptr;
    return std::make_unique<DescriptionDialog>(editor, parent);
}

// The dialog is taken by value, so it is destroyed when this returns; nothing of it outlives the
// modal run.
void RunMissionDialog(MissionEditor& editor, std::unique_ptr<QDialog> dialog) {
    if (!dialog) return;
    editor.prompts().runModal(dialog.get());
}

}  // namespace qmr
