// The mission-wide dialogs behind the Mission menu's entries missionItem(i)
// and the Briefing menu's "&Description".
#pragma once

#include <memory>

class QDialog;
class QWidget;

namespace qmr {

class MissionEditor;

// Builds the dialog of Mission menu entry i on the loaded game, filled from
// the document; null while no mission is open, for an entry without a
// dialog on the loaded game, or for any other i.
std::unique_ptr<QDialog> MakeMissionEditor(MissionEditor& editor, int missionItem, QWidget* parent);

// The mission description dialog (XvT), as the Briefing menu opens it; null
// on TIE Fighter or with no mission open.
std::unique_ptr<QDialog> MakeDescriptionEditor(MissionEditor& editor, QWidget* parent);

// Shows a dialog modally and unloads it when it closes, so every opening
// starts from the document afresh. Does nothing for a null dialog.
void RunMissionDialog(MissionEditor& editor, std::unique_ptr<QDialog> dialog);

}  // namespace qmr
