// The briefing dialogs behind the Briefing menu's entries briefingItem(i).
#pragma once

#include <memory>

class QDialog;
class QWidget;

namespace qmr {

class MissionEditor;

// Builds the dialog of Briefing menu entry i on the loaded game, filled
// from the document: 2 "Map &Animation", 3 "Map &Texts", 5 "&Questions"
// (TIE Fighter). Null while no mission is open, for an entry without a
// dialog on the loaded game, or for any other i.
std::unique_ptr<QDialog> MakeBriefingEditor(MissionEditor& editor, int briefingItem, QWidget* parent);

}  // namespace qmr
