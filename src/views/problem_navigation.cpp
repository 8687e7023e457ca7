#include "views/problem_navigation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "briefing/briefing_editors.h"
#include "document/records.h"
#include "editor/control_name.h"
#include "editor/core/panel_rules.h"
#include "editor/mission_editor.h"
#include "editor/visible_focus.h"
#include "flightgroup/detail_editors.h"
#include "flightgroup/goals_dialog.h"
#include "mission/global_goals_dialog.h"
#include "mission/mission_editors.h"
#include "views/view_window.h"

namespace qmr {

namespace {

using Family = PlaceEditor::Family;

// The byte of a trigger a field names ("target": 2); the condition for the
// trigger as a whole.
int TriggerByte(const std::string& field) {
    if (field == "targetKind") return 1;
    if (field == "target") return 2;
    if (field == "amount") return 3;
    return 0;
}

// The letter of a trigger key ("arrivalTriggerC": 2), or -1.
int TriggerLetter(const std::string& key, std::string_view stem) {
    if (key.size() != stem.size() + 1 || key.compare(0, stem.size(), stem) != 0) return -1;
    const char c = key.back();
    return c >= 'A' && c <= 'D' ? c - 'A' : -1;
}

// The control index of trigger `letter`'s byte in a trigger area laid out
// as two pairs (A 0, B 4, C 11, D 15), as the arrival, radio message and
// XvT global goal forms number their lists.
QString AreaControl(const char* stem, int letter, const std::string& field) {
    static constexpr int kFirst[4] = {0, 4, 11, 15};
    return ControlName(stem, kFirst[letter] + TriggerByte(field));
}

// The And/Or list of a trigger area: of A and B (10), of C and D (21).
QString AreaLogic(const std::string& key) {
    if (key == "logicAB" || key == "triggerLogic") return ControlName("IDcondition", 10);
    if (key == "logicCD") return ControlName("IDcondition", 21);
    return {};
}

template <std::size_t N>
int OffsetOf(const std::array<Field, N>& fields, std::string_view name) {
    for (const Field& f : fields)
        if (f.name == name) return f.offset;
    return -1;
}

// The control of an order's byte: the lists, the docking time, the number
// boxes and the description, numbered by the byte.
QString OrderControl(const std::string& field) {
    int byte = OffsetOf(XvtOrder::fields, field);
    if (byte < 0) byte = OffsetOf(TieOrder::fields, field);
    if (byte < 0) return {};
    if (byte == TieOrder::dockingTime.offset) return ControlName("IDinitDelay", 0);
    const bool list = byte <= 1 || (byte >= 6 && byte <= 10) || (byte >= 12 && byte <= 16);
    return ControlName(list ? "IDordersList" : "IDunknown", byte);
}

// The control of the general panel that edits a field of a flight group:
// the text boxes, the lists and number boxes of the block, the XvT boxes
// apart from it. A block byte is a list or a number box; both names.
QStringList PanelControls(const std::string& key, Platform platform) {
    const PanelRecordTable* panel = PanelTable(platform);
    if (panel == nullptr) return {};
    for (int j = 0; j < 4; ++j)
        if (panel->textFields[static_cast<std::size_t>(j)].name == key) return {ControlName("IDcargo", j)};
    const int offset = platform == Platform::Xvt ? OffsetOf(XvtFlightGroup::fields, key)
                                                 : OffsetOf(TieFlightGroup::fields, key);
    if (offset < 0) return {};
    if (offset == panel->countermeasuresOffset) return {QStringLiteral("IDgeneralD")};
    if (offset == panel->globalUnitOffset) return {ControlName("IDgeneralC", 2)};
    if (panel->unknownAOffset >= 0 && offset >= panel->unknownAOffset &&
        offset < panel->unknownAOffset + kPanelUnknownACount)
        return {ControlName("IDunknownA", offset - panel->unknownAOffset)};
    const int k = PanelControlIndex(platform, offset - panel->blockOffset);
    if (k < 0) return {};
    return {ControlName("IDgeneral", k), ControlName("IDgeneralB", k)};
}

void Focus(PlaceEditor& e, const QString& control) {
    if (!control.isEmpty()) e.focus = QStringList{control};
}

void FlightGroupPlace(const MissionPlace& place, Platform platform, PlaceEditor& e) {
    const std::string& key = place.key;
    const bool xvt = platform == Platform::Xvt;
    e.family = Family::Detail;
    if (place.top == "goalStrings") {
        // Text 3g + k: goal g's box k of the strings dialog.
        e.item = 10;
        if (place.item >= 0 && place.item < 3 * XvtFlightGroup::kGoalCount) {
            e.choices.push_back({QStringLiteral("IDgoalSet"), place.item / 3});
            Focus(e, ControlName("IDbutton", 1));  // "Edit Goal Strings"
            e.stringsTrigger = 0;
            e.stringsText = place.item % 3;
        }
        return;
    }
    if (const int i = TriggerLetter(key, "arrivalTrigger"); i >= 0) {
        e.item = 6;
        Focus(e, AreaControl("IDcondition", i, place.field));
        return;
    }
    if (key == "arrivalLogic" || key == "arrivalLogicAB" || key == "arrivalLogicCD" || key == "arrivalSetLogic") {
        e.item = 6;
        Focus(e, ControlName("IDcondition", key == "arrivalLogicCD" ? 21 : key == "arrivalSetLogic" ? 22 : 10));
        return;
    }
    if (key == "departureTrigger" || TriggerLetter(key, "departureTrigger") >= 0 || key == "departureLogic") {
        e.item = 7;
        if (key == "departureLogic")
            Focus(e, QStringLiteral("IDlogicAA(2)"));
        else if (xvt)
            Focus(e, ControlName("IDconditionA", 4 * std::max(0, TriggerLetter(key, "departureTrigger")) +
                                                     TriggerByte(place.field)));
        else
            Focus(e, ControlName("IDconditionB", TriggerByte(place.field)));
        return;
    }
    static constexpr std::string_view kTravel[] = {"arrivalMotherShip",      "arrivalMethod",
                                                   "departureMotherShip",    "departureMethod",
                                                   "altArrivalMotherShip",   "altArrivalMethod",
                                                   "altDepartureMotherShip", "altDepartureMethod"};
    for (int b = 0; b < 8; ++b) {
        if (key != kTravel[b]) continue;
        e.item = 8;
        Focus(e, ControlName("IDtravel", b));
        return;
    }
    if (key == "orders") {
        e.item = 9;
        if (place.item >= 0) e.choices.push_back({QStringLiteral("IDordersSet"), place.item});
        Focus(e, OrderControl(place.field));
        return;
    }
    if (xvt && key == "goals") {
        // IDgoalXvT(b) lists bytes 0, 1, 2, 4, 5; IDunknown(b) the rest.
        e.item = 10;
        if (place.item >= 0) e.choices.push_back({QStringLiteral("IDgoalSet"), place.item});
        const int b = OffsetOf(XvtGoal::fields, place.field);
        if (b == 0 || b == 1 || b == 2 || b == 4 || b == 5) Focus(e, ControlName("IDgoalXvT", b));
        if (b == 3 || b == 6) Focus(e, ControlName("IDunknown", b));
        return;
    }
    if (!xvt) {
        // IDgoalSet(k) edits byte 158 + k, IDunknown(8) the bonus points.
        const int offset = OffsetOf(TieFlightGroup::fields, key);
        const int k = offset - TieFlightGroup::primaryGoalCondition.offset;
        if (offset >= 0 && k >= 0 && k <= 8) {
            e.item = 10;
            Focus(e, ControlName(k == 8 ? "IDunknown" : "IDgoalSet", k));
            return;
        }
    }
    if (key == "fullStop") {
        e.item = 11;
        return;
    }
    if (key.rfind("waypoint", 0) == 0) {
        e.item = 12;
        return;
    }
    if (key.rfind("optional", 0) == 0) {
        e.item = 13;
        return;
    }
    // Anything else is a field of the general panel in the main window.
    e.family = Family::None;
    e.focus = PanelControls(key, platform);
}

void MessagePlace(const MissionPlace& place, Platform platform, PlaceEditor& e) {
    e.family = Family::Mission;
    e.item = 4;
    e.choices.push_back({QStringLiteral("IDradioList"), place.number});
    const std::string& key = place.key;
    const int letter = TriggerLetter(key, "trigger");
    if (letter >= 0 && (platform == Platform::Xvt || letter < 2)) Focus(e, AreaControl("IDcondition", letter, place.field));
    Focus(e, AreaLogic(key));
    if (key == "setLogic") Focus(e, QStringLiteral("IDconLogic"));
    if (key == "text") Focus(e, ControlName("IDunknown", 0));
    if (key == "shortId") Focus(e, ControlName("IDunknown", 1));
    if (key == "delay") Focus(e, ControlName("IDinitDelay", 0));
    if (key == "sentToTeam") Focus(e, ControlName("IDseeMe", 0));
    // The stored index has no control: the list shows the message.
}

void GlobalGoalPlace(const MissionPlace& place, PlaceEditor& e) {
    e.family = Family::Mission;
    e.item = 7;
    e.choices.push_back({QStringLiteral("IDlbGoalSet"), place.number});
    const std::string& key = place.key;
    if (place.owner == PlaceOwner::TieGlobalGoal) {
        // IDcondition(k) edits byte k of the record: A 0..3, B 4..7, And/Or 25.
        const int letter = TriggerLetter(key, "trigger");
        Focus(e, ControlName("IDcondition", 0));
        if (letter == 0 || letter == 1) Focus(e, ControlName("IDcondition", 4 * letter + TriggerByte(place.field)));
        if (key == "triggerLogic") Focus(e, ControlName("IDcondition", TieGlobalGoalsDialog::kLogic));
        return;
    }
    if (place.top == "globalGoalStrings") {
        // Text 12g + 3c + s: goal g, trigger c, box s of the strings dialog;
        // the texts from 36 on belong to no trigger.
        const int n = place.item;
        if (n >= 0 && n < 12 * XvtGlobalGoalsDialog::kGoals) {
            e.choices.push_back({QStringLiteral("IDlbGoalType"), n / 12});
            Focus(e, ControlName("IDbutton", 2 + n % 12 / 3));  // "Condition A:" ..
            e.stringsTrigger = n % 12 / 3;
            e.stringsText = n % 3;
        }
        return;
    }
    if (place.sub >= 0) e.choices.push_back({QStringLiteral("IDlbGoalType"), place.sub});
    if (const int letter = TriggerLetter(key, "trigger"); letter >= 0)
        Focus(e, AreaControl("IDcondition", letter, place.field));
    Focus(e, AreaLogic(key));
    if (key == "setLogic") Focus(e, QStringLiteral("IDconditionB"));
    if (key == "unknown40") Focus(e, ControlName("IDunknownB", 0));
    if (key == "points") Focus(e, ControlName("IDunknownB", 1));
}

void BriefingPlace(const MissionPlace& place, Platform platform, PlaceEditor& e) {
    e.family = Family::Briefing;
    const std::string& key = place.key;
    const bool xvt = platform == Platform::Xvt;
    if (key == "tags" || key == "texts") {
        // Map texts: IDgeneral(0) and Text1(0) the texts, IDgeneral(1) and
        // Text1(1) the tags.
        e.item = 3;
        if (xvt) e.choices.push_back({QStringLiteral("IDcondition"), place.number});
        const int set = key == "tags" ? 1 : 0;
        if (place.item >= 0) e.choices.push_back({ControlName("IDgeneral", set), place.item});
        Focus(e, ControlName("Text1", set));
        return;
    }
    e.item = 2;
    if (xvt) e.choices.push_back({ControlName("IDgeneral", 3), place.number});
    if (key == "events") {
        Focus(e, QStringLiteral("IDcommands"));
        if (place.item < 0) return;
        e.choices.push_back({QStringLiteral("IDcommands"), place.item});
        if (place.field == "time") Focus(e, ControlName("IDunknown", 0));
        if (place.field == "command") Focus(e, ControlName("IDgeneral", 0));
        if (place.field == "object") Focus(e, ControlName("IDgeneral", 1));
        if (place.field == "colour") Focus(e, ControlName("IDgeneral", 2));
    } else if (key == "runningTime") {
        Focus(e, ControlName("IDunknown", 3));
    } else if (key == "teamVisibility") {
        Focus(e, QStringLiteral("IDteamsCanSee"));
    }
}

void QuestionPlace(const MissionPlace& place, PlaceEditor& e) {
    // Page p: officer p / 5, question p % 5 of the session.
    e.family = Family::Briefing;
    e.item = 5;
    if (place.number < 0 || place.number >= kQuestionCount) return;
    e.choices.push_back({ControlName("IDbriefMode", place.owner == PlaceOwner::PostQuestion ? 1 : 0)});
    e.choices.push_back({ControlName("IDbriefOption", place.number / 5)});
    e.choices.push_back({ControlName("IDbriefQuestion", place.number % 5)});
    Focus(e, QStringLiteral("IDbriefText"));
}

}  // namespace

PlaceEditor EditorOfPlace(const MissionPlace& place, Platform platform) {
    PlaceEditor e;
    switch (place.owner) {
        case PlaceOwner::FlightGroup: FlightGroupPlace(place, platform, e); break;
        case PlaceOwner::Message: MessagePlace(place, platform, e); break;
        case PlaceOwner::TieGlobalGoal:
        case PlaceOwner::TeamGlobalGoal: GlobalGoalPlace(place, e); break;
        case PlaceOwner::Briefing: BriefingPlace(place, platform, e); break;
        case PlaceOwner::PreQuestion:
        case PlaceOwner::PostQuestion: QuestionPlace(place, e); break;
        case PlaceOwner::Mission:
            if (place.top == "messages") {
                e.family = Family::Mission;
                e.item = 4;
                Focus(e, QStringLiteral("IDradioList"));
            }
            break;
    }
    return e;
}

namespace {

// Chooses as the designer would: the row of a list, the line of a
// drop-down list (as picked), an option button pressed. False when the
// dialog has no such control.
bool Choose(QDialog& dialog, const PlaceEditor::Choice& choice) {
    QWidget* w = dialog.findChild<QWidget*>(choice.control);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (choice.row >= 0 && choice.row < list->count()) list->setCurrentRow(choice.row);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        if (choice.row >= 0 && choice.row < box->count() && box->isEnabled()) {
            box->setCurrentIndex(choice.row);
            emit box->activated(choice.row);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->isEnabled()) button->click();
    }
    return w != nullptr;
}

QWidget* FirstOf(const QWidget& window, const QStringList& names) {
    for (const QString& name : names)
        if (QWidget* w = window.findChild<QWidget*>(name)) return w;
    return nullptr;
}

// Chooses the record and focuses the control; false when a control was not
// there.
bool Show(QDialog& dialog, const PlaceEditor& editor) {
    bool found = true;
    for (const PlaceEditor::Choice& choice : editor.choices) found = Choose(dialog, choice) && found;
    QWidget* control = FirstOf(dialog, editor.focus);
    if (control == nullptr && !editor.focus.isEmpty()) found = false;
    if (control == nullptr && !editor.choices.empty())
        control = dialog.findChild<QWidget*>(editor.choices.back().control);
    FocusVisibly(control);
    return found;
}

}  // namespace

void ShowPlaceIn(QDialog& dialog, const PlaceEditor& editor) {
    const bool shown = Show(dialog, editor);
    QTimer::singleShot(0, &dialog, [d = QPointer<QDialog>(&dialog), editor, shown] {
        if (!d) return;
        // A form that builds a part only when it is shown has it now.
        if (!shown) Show(*d, editor);
        // A list scrolls to its chosen row only once it is shown.
        for (const PlaceEditor::Choice& choice : editor.choices)
            if (auto* list = d->findChild<QListWidget*>(choice.control))
                if (list->currentItem() != nullptr) list->scrollToItem(list->currentItem());
    });
    if (editor.stringsText < 0) return;
    // The strings dialog runs over the goal dialog, once that one runs.
    const int trigger = editor.stringsTrigger;
    const int text = editor.stringsText;
    QTimer::singleShot(0, &dialog, [d = QPointer<QDialog>(&dialog), trigger, text] {
        if (!d) return;
        if (auto* goals = qobject_cast<XvtGoalsDialog*>(d.data())) goals->EditGoalStrings(text);
        if (auto* goals = qobject_cast<XvtGlobalGoalsDialog*>(d.data())) goals->EditStrings(trigger, text);
    });
}

bool OpenPlace(MissionEditor& editor, const MissionPlace& place, QWidget* parent) {
    if (!editor.missionOpen()) return false;
    // While a dialog is open the current flight group stays, and a second
    // dialog would edit another one under it: the open one comes forward.
    if (editor.dialogOpen()) {
        RaiseOpenDialog();
        return false;
    }
    if (place.owner == PlaceOwner::FlightGroup) {
        if (!editor.isFlightGroup(place.number)) return false;
        editor.selectFlightGroup(place.number);
    }
    const PlaceEditor target = EditorOfPlace(place, editor.platform());
    std::unique_ptr<QDialog> dialog;
    switch (target.family) {
        case Family::None:
            // A field of the general panel, on its page of the main window.
            if (parent != nullptr && !target.focus.isEmpty()) {
                QWidget* window = parent->window();
                if (QWidget* control = FirstOf(*window, target.focus)) {
                    window->raise();
                    window->activateWindow();
                    FocusVisibly(control);
                }
            }
            return false;
        case Family::Detail: dialog = MakeDetailEditor(editor, target.item, parent); break;
        case Family::Mission: dialog = MakeMissionEditor(editor, target.item, parent); break;
        case Family::Briefing: dialog = MakeBriefingEditor(editor, target.item, parent); break;
    }
    if (!dialog) return false;
    ShowPlaceIn(*dialog, target);
    RunMissionDialog(editor, std::move(dialog));
    return true;
}

}  // namespace qmr
