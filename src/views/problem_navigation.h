// From a place in the mission to the dialog that edits it: which dialog,
// which of its rows to show and which control to focus.
#pragma once

#include <QString>

#include "editor/core/mission_place.h"

class QDialog;
class QWidget;

namespace qmr {

class MissionEditor;

struct PlaceEditor {
    enum class Family : std::uint8_t {
        None,      // no dialog: the place is shown by the main window
        Detail,    // a flight group dialog, OpenDetailEditor's button `item`
        Mission,   // a Mission menu dialog, MakeMissionEditor's entry `item`
        Briefing,  // a Briefing menu dialog, MakeBriefingEditor's entry `item`
    };
    Family family = Family::None;
    int item = -1;
    // The list or drop-down list that chooses the record inside the dialog
    // (a message, an order, a goal, a briefing, an event), and its row.
    QString chooser;
    int choose = -1;
    QString chooser2;  // a second one (a briefing's event after the briefing)
    int choose2 = -1;
    QString focus;  // the control that edits the field (empty: none)
};

PlaceEditor EditorOfPlace(const MissionPlace& place, Platform platform);

// Shows `place` in `dialog`: chooses its rows and focuses its control.
void ShowPlaceIn(QDialog& dialog, const PlaceEditor& editor);

// Makes the place's flight group current and opens the dialog that edits
// the place (through the editor's prompts), showing the place.
void OpenPlace(MissionEditor& editor, const MissionPlace& place, QWidget* parent);

}  // namespace qmr
