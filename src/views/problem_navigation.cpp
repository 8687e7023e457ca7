#include "views/problem_navigation.h"

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <memory>

#include "briefing/briefing_editors.h"
#include "editor/control_name.h"
#include "editor/mission_editor.h"
#include "flightgroup/detail_editors.h"
#include "mission/mission_editors.h"
#include "views/view_window.h"

namespace qmr {

namespace {

using Family = PlaceEditor::Family;

// The list of a trigger row that edits a trigger's byte.
int TriggerByte(const std::string& field) {
    if (field == "targetKind") return 1;
    if (field == "target") return 2;
    if (field == "amount") return 3;
    return 0;  // the condition, and the trigger as a whole
}

// The letter of a trigger key ("arrivalTriggerC": 2), or -1.
int TriggerLetter(const std::string& key, std::string_view stem) {
    if (key.size() != stem.size() + 1 || key.compare(0, stem.size(), stem) != 0) return -1;
    const char c = key.back();
    return c >= 'A' && c <= 'D' ? c - 'A' : -1;
}

int OrderByte(const std::string& field) {
    for (const Field& f : TieOrder::fields)
        if (f.name == field) return f.offset;
    for (const Field& f : XvtOrder::fields)
        if (f.name == field) return f.offset;
    return -1;
}

void FlightGroupPlace(const MissionPlace& place, Platform platform, PlaceEditor& e) {
    const std::string& key = place.key;
    const bool xvt = platform == Platform::Xvt;
    if (place.top == "goalStrings") {
        e.family = Family::Detail;
        e.item = 10;
        return;
    }
    if (const int i = TriggerLetter(key, "arrivalTrigger"); i >= 0) {
        e.family = Family::Detail;
        e.item = 6;
        const int base = 11 * (i / 2) + 4 * (i % 2);
        e.focus = ControlName("IDcondition", base + TriggerByte(place.field));
        return;
    }
    if (key.rfind("arrivalLogic", 0) == 0 || key == "arrivalSetLogic") {
        e.family = Family::Detail;
        e.item = 6;
        if (key == "arrivalLogic" || key == "arrivalLogicAB") e.focus = ControlName("IDcondition", 10);
        if (key == "arrivalLogicCD") e.focus = ControlName("IDcondition", 21);
        if (key == "arrivalSetLogic") e.focus = ControlName("IDcondition", 22);
        return;
    }
    if (key == "departureTrigger" || TriggerLetter(key, "departureTrigger") >= 0 || key == "departureLogic") {
        e.family = Family::Detail;
        e.item = 7;
        if (key == "departureLogic") {
            e.focus = QStringLiteral("IDlogicAA(2)");
        } else if (xvt) {
            e.focus = ControlName("IDconditionA", 4 * std::max(0, TriggerLetter(key, "departureTrigger")) +
                                                      TriggerByte(place.field));
        } else {
            e.focus = ControlName("IDconditionB", TriggerByte(place.field));
        }
        return;
    }
    static constexpr std::string_view kTravel[] = {"arrivalMotherShip",    "arrivalMethod",
                                                   "departureMotherShip",  "departureMethod",
                                                   "altArrivalMotherShip", "altArrivalMethod",
                                                   "altDepartureMotherShip", "altDepartureMethod"};
    for (int b = 0; b < 8; ++b) {
        if (key != kTravel[b]) continue;
        e.family = Family::Detail;
        e.item = 8;
        e.focus = ControlName("IDtravel", b);
        return;
    }
    if (key == "orders") {
        e.family = Family::Detail;
        e.item = 9;
        e.chooser = QStringLiteral("IDordersSet");
        e.choose = place.item;
        if (const int byte = OrderByte(place.field); byte >= 0) {
            const bool list = byte == 0 || byte == 1 || (byte >= 6 && byte <= 10) || (byte >= 12 && byte <= 16);
            e.focus = ControlName(list ? "IDordersList" : "IDunknown", byte);
        }
        return;
    }
    if (key == "goals" || key.find("GoalCondition") != std::string::npos ||
        key.find("GoalAmount") != std::string::npos || key == "bonusPoints") {
        e.family = Family::Detail;
        e.item = 10;
        if (xvt && key == "goals") {
            e.chooser = QStringLiteral("IDgoalSet");
            e.choose = place.item;
        }
        return;
    }
    if (key == "fullStop") {
        e.family = Family::Detail;
        e.item = 11;
        return;
    }
    if (key.rfind("waypoint", 0) == 0) {
        e.family = Family::Detail;
        e.item = 12;
        return;
    }
    if (key.rfind("optional", 0) == 0) {
        e.family = Family::Detail;
        e.item = 13;
    }
    // Anything else is a field of the general flight data: the main window
    // shows it once the flight group is current.
}

// The rows of the message's trigger lists in the radio messages dialog.
constexpr int kMessageRowFirst[4] = {0, 4, 11, 15};

}  // namespace

PlaceEditor EditorOfPlace(const MissionPlace& place, Platform platform) {
    PlaceEditor e;
    switch (place.owner) {
        case PlaceOwner::FlightGroup:
            FlightGroupPlace(place, platform, e);
            break;
        case PlaceOwner::Message: {
            e.family = Family::Mission;
            e.item = 4;
            e.chooser = QStringLiteral("IDradioList");
            e.choose = place.number;
            if (const int r = TriggerLetter(place.key, "trigger"); r >= 0)
                e.focus = ControlName("IDcondition", kMessageRowFirst[r] + TriggerByte(place.field));
            break;
        }
        case PlaceOwner::TieGlobalGoal:
        case PlaceOwner::TeamGlobalGoal:
            e.family = Family::Mission;
            e.item = 7;
            break;
        case PlaceOwner::Briefing:
            e.family = Family::Briefing;
            if (place.key == "tags" || place.key == "texts") {
                e.item = 3;
                break;
            }
            e.item = 2;
            if (platform == Platform::Xvt) {
                e.chooser = ControlName("IDgeneral", 3);
                e.choose = place.number;
            }
            if (place.key == "events" && place.item >= 0) {
                e.chooser2 = QStringLiteral("IDcommands");
                e.choose2 = place.item;
                if (place.field == "command") e.focus = ControlName("IDgeneral", 0);
                if (place.field == "object") e.focus = ControlName("IDgeneral", 1);
                if (place.field == "colour") e.focus = ControlName("IDgeneral", 2);
                if (e.focus.isEmpty()) e.focus = QStringLiteral("IDcommands");
            } else if (place.key == "runningTime") {
                e.focus = ControlName("IDunknown", 3);
            } else if (place.key == "teamVisibility") {
                e.focus = QStringLiteral("IDteamsCanSee");
            }
            break;
        case PlaceOwner::PreQuestion:
        case PlaceOwner::PostQuestion:
            e.family = Family::Briefing;
            e.item = 5;
            break;
        case PlaceOwner::Mission:
            if (place.top == "messages") {
                e.family = Family::Mission;
                e.item = 4;
            }
            break;
    }
    return e;
}

namespace {

void Choose(QDialog& dialog, const QString& name, int row) {
    if (name.isEmpty() || row < 0) return;
    QWidget* w = dialog.findChild<QWidget*>(name);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (row < list->count()) list->setCurrentRow(row);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        if (row < box->count()) {
            box->setCurrentIndex(row);
            emit box->activated(row);  // as a choice of the person
        }
    }
}

}  // namespace

void ShowPlaceIn(QDialog& dialog, const PlaceEditor& editor) {
    Choose(dialog, editor.chooser, editor.choose);
    Choose(dialog, editor.chooser2, editor.choose2);
    if (editor.focus.isEmpty()) return;
    QWidget* control = dialog.findChild<QWidget*>(editor.focus);
    if (control == nullptr || !control->isEnabled()) return;
    control->setFocus(Qt::OtherFocusReason);
    // A dialog that chooses its own first control when it is shown yields
    // to this one.
    QTimer::singleShot(0, control, [control] { control->setFocus(Qt::OtherFocusReason); });
}

void OpenPlace(MissionEditor& editor, const MissionPlace& place, QWidget* parent) {
    if (!editor.missionOpen()) return;
    // While a dialog is open the current flight group stays, and a second
    // dialog would edit another one under it: the open one comes forward.
    if (editor.dialogOpen()) {
        RaiseOpenDialog();
        return;
    }
    if (place.owner == PlaceOwner::FlightGroup) {
        if (!editor.isFlightGroup(place.number)) return;
        editor.selectFlightGroup(place.number);
    }
    const PlaceEditor target = EditorOfPlace(place, editor.platform());
    std::unique_ptr<QDialog> dialog;
    switch (target.family) {
        case Family::None: return;
        case Family::Detail: dialog = MakeDetailEditor(editor, target.item, parent); break;
        case Family::Mission: dialog = MakeMissionEditor(editor, target.item, parent); break;
        case Family::Briefing: dialog = MakeBriefingEditor(editor, target.item, parent); break;
    }
    if (!dialog) return;
    ShowPlaceIn(*dialog, target);
    RunMissionDialog(editor, std::move(dialog));
}

}  // namespace qmr
