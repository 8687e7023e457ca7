// From a place in the mission to the control that edits it: which dialog,
// which record to choose in it (a message, an order, a goal, a team's goal,
// a briefing, an event, a map string, a question page) and which control to
// give the keyboard focus, visibly.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "editor/core/mission_place.h"

class QDialog;
class QWidget;

namespace qmr {

class MissionEditor;

struct PlaceEditor {
    enum class Family : std::uint8_t {
        None,      // no dialog: a control of the main window's general panel
        Detail,    // a flight group dialog, OpenDetailEditor's button `item`
        Mission,   // a Mission menu dialog, MakeMissionEditor's entry `item`
        Briefing,  // a Briefing menu dialog, MakeBriefingEditor's entry `item`
    };
    Family family = Family::None;
    int item = -1;
    // What chooses the record, in order: a list or drop-down list and its
    // row, or an option button (row -1) to press.
    struct Choice {
        QString control;
        int row = -1;
        bool operator==(const Choice&) const = default;
    };
    std::vector<Choice> choices;
    // The control that edits the field: the first of these the window has
    // (empty: the last choice's control).
    QStringList focus;
    // A goal's strings: the strings dialog that the goal dialog opens over
    // itself for the chosen goal (and, for a global goal, trigger
    // `stringsTrigger`), with the focus on its box `stringsText`; -1: none.
    int stringsTrigger = -1;
    int stringsText = -1;
};

PlaceEditor EditorOfPlace(const MissionPlace& place, Platform platform);

// Shows the place in `dialog`: chooses its record and focuses its control;
// opens a goal's strings dialog once `dialog` runs.
void ShowPlaceIn(QDialog& dialog, const PlaceEditor& editor);

// Makes the place's flight group current and opens the dialog that edits
// the place (through the editor's prompts), showing the place; returns true
// once the dialog is closed. A field of the general panel is shown in
// `parent`'s window instead, which keeps the keyboard (false). While a
// dialog is open it opens nothing and brings that dialog forward (false).
bool OpenPlace(MissionEditor& editor, const MissionPlace& place, QWidget* parent);

}  // namespace qmr
