// From a row of the "Problems" window to the fault, through the real
// windows: Enter or a double-click on a row opens the dialog that edits its
// place on the exact record and gives the exact control the keyboard, with
// its focus frame drawn; a field of the general panel is shown on its page
// of the main window. One row per kind of place, on both games.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "document/records.h"
#include "editor/core/game_limits.h"
#include "editor/mission_editor.h"
#include "support/main_window_harness.h"
#include "views/problems_window.h"

namespace qmr {
namespace {

// One control, named by its objectName, and the value the test expects of it, in the same numbers
// Look reports. A list gives its current row, a combo box its index, and an option button -1 when
// checked or -3 when not.
struct Chosen {
    const char* control;
    int index;  // the list's current row or line; -1: an option button that is checked
};

// One row of the Problems window. make spoils some bytes of a fresh mission, and path must equal
// the row's kPathRole text exactly. form and focus are objectNames. chosen is compared element by
// element in the order given. inner names a second modal dialog that the first one opens, with
// innerFocus as its focused control.
struct PlaceCase {
    const char* name;
    Platform platform;
    std::function<void(MissionDocument&)> make;  // the bytes the finding is about
    const char* path;                            // the row's place
    const char* form;                            // the dialog; "" for the main window
    std::vector<Chosen> chosen;
    const char* focus;
    const char* inner = "";  // a dialog the form opens over itself for the place
    const char* innerFocus = "";
};

// gtest prints a failing parameter with this, so a failure shows the case's name rather than the
// struct's bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

using XF = XvtFlightGroup;
using TF = TieFlightGroup;

// Sets every byte of the span to 'x', so the field holds no zero byte anywhere in it.
void Fill(std::span<std::uint8_t> text) { std::fill(text.begin(), text.end(), std::uint8_t{'x'}); }

// What a form shows of the case: its name, the values of the chosen
// controls, the control that has the keyboard and whether its frame shows.
struct Seen {
    QString form;
    std::vector<int> chosen;
    QString focus;
    // Read from Qt::WA_KeyboardFocusChange, which Qt sets on a window when focus came by the
    // keyboard and which makes styles draw the focus frame.
    bool frame = false;
};

// Called from a modal script once a dialog opens. It shows and activates the dialog, reads each
// chosen control in order, records where the keyboard is, and hides the dialog before returning
// the snapshot.
Seen Look(QDialog* d, const std::vector<Chosen>& chosen) {
    Seen seen;
    seen.form = d->objectName();
    d->show();
    // The dialog is made the active window before reading focus, because focusWidget() belongs to
    // the active window. processEvents then delivers the activation.
    QApplication::setActiveWindow(d);
    QCoreApplication::processEvents();
    // (A strings dialog the form opened over itself has come and gone.)
    QApplication::setActiveWindow(d);
    // The second activation and event pass let focus settle back on this dialog.
    QCoreApplication::processEvents();
    for (const Chosen& c : chosen) {
        QWidget* w = d->findChild<QWidget*>(QString::fromLatin1(c.control));
        // -2 stays when the control is not found or is none of the three kinds. qobject_cast on a
        // null widget gives null, so a missing name falls through every branch.
        int value = -2;
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            // The row is in sight.
            value = list->currentRow();
            // -4 when there is no current item, or when its rect is not wholly inside the
            // viewport. QRect::contains(QRect) needs full containment, so a row that is current
            // but scrolled out of sight still fails.
            if (list->currentItem() == nullptr ||
                !list->viewport()->rect().contains(list->visualItemRect(list->currentItem())))
                value = -4;
        }
        if (auto* box = qobject_cast<QComboBox*>(w)) value = box->currentIndex();
        // -1 is checked and -3 is unchecked. These are the values the option-button cases expect.
        if (auto* button = qobject_cast<QAbstractButton*>(w)) value = button->isChecked() ? -1 : -3;
        seen.chosen.push_back(value);
    }
    // A focus widget in another window is recorded as "(elsewhere)". The comparison then fails
    // with readable text instead of a name from the wrong window.
    QWidget* focus = QApplication::focusWidget();
    seen.focus = focus != nullptr && focus->window() == d ? focus->objectName() : QStringLiteral("(elsewhere)");
    seen.frame = d->testAttribute(Qt::WA_KeyboardFocusChange);
    d->hide();
    return seen;
}

// Each case starts a window in SetUp. The test then makes a new mission of the case's game, so
// cases do not see each other's bytes.
class ProblemNavigation : public ::testing::TestWithParam<PlaceCase>, protected testing::MainWindowHarness {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow(true)); }

    // Finds the window's ProblemsWindow child by type. The test triggers "mnuProblems" before
    // calling this.
    ProblemsWindow* Problems() { return window->findChild<ProblemsWindow*>(); }

    // The row of `path`, once the window has checked the mission.
    int RowOfPath(const QString& path) {
        // Refreshes first, so the list reflects the bytes the case has just written.
        Problems()->Refresh();
        // Only top-level items are searched. The match on kPathRole is exact, and -1 means no row
        // has that path.
        QTreeWidget* list = Problems()->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, ProblemsWindow::kPathRole).toString() == path) return i;
        return -1;
    }

    // Every listed path, one per line. It is appended to assertion messages to show what the
    // window found instead.
    std::string Listed() {
        std::string s;
        QTreeWidget* list = Problems()->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            s += list->topLevelItem(i)->data(0, ProblemsWindow::kPathRole).toString().toStdString() + "\n";
        return s;
    }
};

TEST_P(ProblemNavigation, ARowOpensItsRecordAndFocusesItsControl) {
    const PlaceCase& c = GetParam();
    ASSERT_TRUE(NewMissionOf(c.platform));
    // The case writes straight into the document's bytes. recordPending is then called before the
    // Problems window is opened and refreshed.
    c.make(window->editor().doc());
    window->editor().recordPending();
    Trigger("mnuProblems");
    const int row = RowOfPath(QString::fromLatin1(c.path));
    ASSERT_GE(row, 0) << Listed();

    Seen outer, inner;
    // Main-window cases must open no modal dialog, so the count before the activation is kept for
    // comparison.
    const std::size_t dialogsBefore = prompts.modalDialogs.size();
    // Scripts are queued in the order the dialogs should open: the form first, then its inner
    // dialog. They capture outer and inner by reference, so both are filled while the dialogs run.
    prompts.modalScripts.push_back([&](QDialog* d) { outer = Look(d, c.chosen); });
    // An empty inner string has a zero first character, so no second script is queued.
    if (*c.inner != 0) prompts.modalScripts.push_back([&](QDialog* d) { inner = Look(d, {}); });
    // Half the rows by the keyboard, half by the mouse.
    QTreeWidget* list = Problems()->list();
    // The Problems window is made active and the list is given focus with the row current. The key
    // or the click then lands on that row, and focus can be checked on it afterwards.
    QTreeWidgetItem* item = list->topLevelItem(row);
    QApplication::setActiveWindow(Problems());
    list->setFocus();
    list->setCurrentItem(item);
    // Parity of the row decides the input. For example, row 0 is opened with Return and row 3 with
    // the mouse. Which one a case gets depends on where its finding lands in the list.
    if (row % 2 == 0) {
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // A single click comes before the double-click, as a user's would.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    QCoreApplication::processEvents();

    // An empty form means the finding is a field of the main window's general panel.
    if (*c.form == 0) {
        // The main window shows the field on its page, with the keyboard.
        EXPECT_EQ(prompts.modalDialogs.size(), dialogsBefore);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(focus->window(), window.get());
        EXPECT_TRUE(focus->isVisible());
        EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange));
        return;
    }
    // Checked with ASSERT, so a wrong or missing dialog stops the case before its controls are
    // compared.
    ASSERT_EQ(outer.form, QString::fromLatin1(c.form)) << Listed();
    // Built in the order of c.chosen, matching the order Look pushed its values.
    std::vector<int> expected;
    for (const Chosen& chosen : c.chosen) expected.push_back(chosen.index);
    EXPECT_EQ(outer.chosen, expected);
    EXPECT_EQ(outer.focus, QString::fromLatin1(c.focus));
    EXPECT_TRUE(outer.frame);
    if (*c.inner != 0) {
        EXPECT_EQ(inner.form, QString::fromLatin1(c.inner));
        EXPECT_EQ(inner.focus, QString::fromLatin1(c.innerFocus));
        EXPECT_TRUE(inner.frame);
    }
    // The dialog closed: the keyboard is back on the list, on that row.
    EXPECT_EQ(QApplication::focusWidget(), list);
    ASSERT_NE(list->currentItem(), nullptr);
    // The row must still be the one that was activated.
    EXPECT_EQ(list->currentItem()->data(0, ProblemsWindow::kPathRole).toString(), QString::fromLatin1(c.path));
}

// Each case spoils one field of a fresh mission and names the row, the dialog, the selections and
// the focused control expected for it.
const PlaceCase kCases[] = {
    // ------------------------------------------------------------ XvT
    {"XvtArrivalTriggerC", Platform::Xvt,
     [](MissionDocument& doc) {
         auto& b = doc.xvt.flightGroups[0].bytes;
         b[XF::arrivalTriggerC.offset] = 2;  // "must be destroyed"
         b[XF::arrivalTriggerC.offset + 1] = 1;  // Flight Group
         b[XF::arrivalTriggerC.offset + 2] = 0;  // itself
     },
     "flightGroups[0].arrivalTriggerC.target", "IDarrivalFa", {}, "IDcondition(13)"},
    {"XvtArrivalAndOrOfCAndD", Platform::Xvt,
     [](MissionDocument& doc) { doc.xvt.flightGroups[0].bytes[XF::arrivalLogicCD.offset] = 9; },
     "flightGroups[0].arrivalLogicCD", "IDarrivalFa", {}, "IDcondition(21)"},
    {"XvtDepartureTriggerB", Platform::Xvt,
     [](MissionDocument& doc) { doc.xvt.flightGroups[0].bytes[XF::departureTriggerB.offset + 3] = 250; },
     "flightGroups[0].departureTriggerB.amount", "IDdepartFa", {}, "IDconditionA(7)"},
    {"XvtMotherShip", Platform::Xvt,
     [](MissionDocument& doc) {
         auto& b = doc.xvt.flightGroups[0].bytes;
         b[XF::altDepartureMethod.offset] = 1;
         b[XF::altDepartureMotherShip.offset] = 40;
     },
     "flightGroups[0].altDepartureMotherShip", "IDtravelFX", {}, "IDtravel(6)"},
    {"XvtOrderThrottle", Platform::Xvt,
     [](MissionDocument& doc) {
         // Order 2 is the third record, so its byte lies two order records past the start of the
         // orders block. Its index 2 also appears in the path and as the IDordersSet row.
         doc.xvt.flightGroups[0].bytes[XF::orders.offset + XvtOrder::kSize * 2 + TieOrder::throttle.offset] = 99;
     },
     "flightGroups[0].orders[2].throttle", "IDordersFX", {{"IDordersSet", 2}}, "IDordersList(1)"},
    {"XvtFlightGroupGoalCondition", Platform::Xvt,
     [](MissionDocument& doc) {
         doc.xvt.flightGroups[0].bytes[XF::goalField(5, XvtGoal::condition).offset] = 250;
     },
     "flightGroups[0].goals[5].condition", "IDxvtGoal", {{"IDgoalSet", 5}}, "IDgoalXvT(1)"},
    {"XvtFlightGroupGoalFlightGroup", Platform::Xvt,
     [](MissionDocument& doc) {
         doc.xvt.flightGroups[0].bytes[XF::goalField(3, XvtGoal::flightGroup).offset] = 60;
     },
     "flightGroups[0].goals[3].flightGroup", "IDxvtGoal", {{"IDgoalSet", 3}}, "IDgoalXvT(4)"},
    {"XvtGoalString", Platform::Xvt,
     [](MissionDocument& doc) {
         // Each text is 64 bytes, so text 7 starts 7 * 64 = 448 bytes in. The strings dialog
         // IDfgUserS opens over the goal dialog for it.
         Fill(std::span(doc.xvt.goalStrings[0].bytes).subspan(64 * 7, 64));  // goal 3, "Completed:"
     },
     "goalStrings[0].texts[7]", "IDxvtGoal", {{"IDgoalSet", 2}}, "IDbutton(1)", "IDfgUserS", "IDunknown(1)"},
    {"XvtCountermeasures", Platform::Xvt,
     [](MissionDocument& doc) { doc.xvt.flightGroups[0].bytes[XF::countermeasures.offset] = 9; },
     "flightGroups[0].countermeasures", "", {}, "IDgeneralD"},
    {"XvtMessageTriggerC", Platform::Xvt,
     [](MissionDocument& doc) {
         // The message count is raised to 3 so that message 2 exists. The amount is the byte 3
         // past the trigger's start, as in the path.
         doc.xvt.header.setInt16(XvtHeader::messageCount, 3);
         doc.xvt.messages[2].bytes[XvtMessage::triggerC.offset + 3] = 250;
     },
     "messages[2].triggerC.amount", "IDradio", {{"IDradioList", 2}}, "IDcondition(14)"},
    {"XvtMessageAndOrOfCAndD", Platform::Xvt,
     [](MissionDocument& doc) {
         doc.xvt.header.setInt16(XvtHeader::messageCount, 3);
         doc.xvt.messages[1].bytes[XvtMessage::logicCD.offset] = 9;
     },
     "messages[1].logicCD", "IDradio", {{"IDradioList", 1}}, "IDcondition(21)"},
    {"XvtMessageAndOrOfThePairs", Platform::Xvt,
     [](MissionDocument& doc) {
         doc.xvt.header.setInt16(XvtHeader::messageCount, 3);
         doc.xvt.messages[2].bytes[XvtMessage::setLogic.offset] = 9;
     },
     "messages[2].setLogic", "IDradio", {{"IDradioList", 2}}, "IDconLogic"},
    {"XvtTeamGlobalGoalTriggerC", Platform::Xvt,
     [](MissionDocument& doc) {
         doc.xvt.globalGoals[2].bytes[XvtGlobalGoal::goalField(1, XvtGlobalGoalEntry::triggerC).offset] = 250;
     },
     "globalGoals[2].goals[1].triggerC.condition", "IDggXvT", {{"IDlbGoalSet", 2}, {"IDlbGoalType", 1}},
     "IDcondition(11)"},
    {"XvtTeamGlobalGoalAndOrOfThePairs", Platform::Xvt,
     [](MissionDocument& doc) {
         doc.xvt.globalGoals[9].bytes[XvtGlobalGoal::goalField(2, XvtGlobalGoalEntry::setLogic).offset] = 9;
     },
     "globalGoals[9].goals[2].setLogic", "IDggXvT", {{"IDlbGoalSet", 9}, {"IDlbGoalType", 2}}, "IDconditionB"},
    {"XvtGlobalGoalString", Platform::Xvt,
     [](MissionDocument& doc) {
         // Team 4, goal 3, trigger B, "Not completed:": text 12 * 2 + 3 * 1 + 2.
         Fill(std::span(doc.xvt.globalGoalStrings[3].bytes).subspan(64 * 29, 64));
     },
     "globalGoalStrings[3].texts[29]", "IDggXvT", {{"IDlbGoalSet", 3}, {"IDlbGoalType", 2}}, "IDbutton(3)",
     "IDggUserS", "IDunknown(2)"},
    {"XvtMapTag", Platform::Xvt,
     [](MissionDocument& doc) { doc.briefings[2].strings[4] = std::string(kXvtGameTagBytes, 'x'); },
     "briefings[2].tags[4]", "IDbse", {{"IDcondition", 2}, {"IDgeneral(1)", 4}}, "Text1(1)"},
    {"XvtMapText", Platform::Xvt,
     [](MissionDocument& doc) {
         // Map texts follow the tags in the string table: text 6 is stored at half the table plus
         // 6. The tag cases use the low indexes, such as strings[4] for tags[4].
         doc.briefings[1].strings[kBriefingStringCount / 2 + 6] = std::string(kXvtGameTextBytes, 'x');
     },
     "briefings[1].texts[6]", "IDbse", {{"IDcondition", 1}, {"IDgeneral(0)", 6}}, "Text1(0)"},
    {"XvtBriefingEventCommand", Platform::Xvt,
     [](MissionDocument& doc) {
         Briefing& b = doc.briefings[3];
         // eventCount counts the events before the end marker, so two events are followed by the
         // marker at index 2.
         b.eventCount = 2;
         b.events[0] = {0, 4, 0, 0, 0, 0};
         b.events[1] = {0, 99, 0, 0, 0, 0};
         b.events[2] = {9999, kEndEventCommand, 0, 0, 0, 0};
     },
     "briefings[3].events[1].command", "IDbrfEditorA", {{"IDgeneral(3)", 3}, {"IDcommands", 1}},
     "IDgeneral(0)"},
    {"XvtBriefingRunningTime", Platform::Xvt,
     [](MissionDocument& doc) {
         Briefing& b = doc.briefings[0];
         // Only event 1's time changes in briefing 0. The finding is reported on the briefing's
         // runningTime, not on the event.
         b.events[1][Briefing::Time] = 500;
     },
     "briefings[0].runningTime", "IDbrfEditorA", {{"IDgeneral(3)", 0}}, "IDunknown(3)"},

    {"XvtArrivalAndOrOfThePairs", Platform::Xvt,
     [](MissionDocument& doc) { doc.xvt.flightGroups[0].bytes[XF::arrivalSetLogic.offset] = 9; },
     "flightGroups[0].arrivalSetLogic", "IDarrivalFa", {}, "IDcondition(22)"},
    {"XvtDepartureAndOr", Platform::Xvt,
     [](MissionDocument& doc) { doc.xvt.flightGroups[0].bytes[XF::departureLogic.offset] = 9; },
     "flightGroups[0].departureLogic", "IDdepartFa", {}, "IDlogicAA(2)"},
    {"XvtFlightGroupGoalTeam", Platform::Xvt,
     [](MissionDocument& doc) { doc.xvt.flightGroups[0].bytes[XF::goalField(7, XvtGoal::team).offset] = 20; },
     "flightGroups[0].goals[7].team", "IDxvtGoal", {{"IDgoalSet", 7}}, "IDgoalXvT(5)"},
    {"XvtShipClass", Platform::Xvt,
     [](MissionDocument& doc) { doc.xvt.flightGroups[0].bytes[XF::craftType.offset] = 250; },
     "flightGroups[0].craftType", "", {}, "IDgeneral(2)"},
    {"XvtMessageLateInALongList", Platform::Xvt,
     [](MissionDocument& doc) {
         // Ninety messages, each with its own index and a text starting 'M'. Message 80's text
         // starts with a space instead, and row 80 must be scrolled into view or Look reports -4.
         doc.xvt.header.setInt16(XvtHeader::messageCount, 90);
         for (int m = 0; m < 90; ++m) {
             doc.xvt.messages[static_cast<std::size_t>(m)].setInt16(XvtMessage::index, static_cast<std::int16_t>(m));
             doc.xvt.messages[static_cast<std::size_t>(m)].bytes[XvtMessage::text.offset] = 'M';
         }
         doc.xvt.messages[80].bytes[XvtMessage::text.offset] = ' ';
     },
     "messages[80].text", "IDradio", {{"IDradioList", 80}}, "IDunknown(0)"},
    {"XvtMessageIndex", Platform::Xvt,
     [](MissionDocument& doc) {
         doc.xvt.header.setInt16(XvtHeader::messageCount, 2);
         // With two messages, an index of 70 on message 1 is the finding, and the list itself
         // takes focus.
         doc.xvt.messages[1].setInt16(XvtMessage::index, 70);
     },
     "messages[1].index", "IDradio", {{"IDradioList", 1}}, "IDradioList"},
    {"XvtBriefingNoTeamMayView", Platform::Xvt,
     [](MissionDocument& doc) {
         Briefing& b = doc.briefings[4];
         b.eventCount = 1;
         // A single event before the end marker. teamVisibility keeps a new mission's values, and
         // the row points at IDteamsCanSee.
         b.events[0] = {0, 9, 0, 0, 0, 0};
         b.events[1] = {9999, kEndEventCommand, 0, 0, 0, 0};
     },
     "briefings[4].teamVisibility", "IDbrfEditorA", {{"IDgeneral(3)", 4}}, "IDteamsCanSee"},
    {"XvtBriefingEventShowsAnEmptyTag", Platform::Xvt,
     [](MissionDocument& doc) {
         Briefing& b = doc.briefings[5];
         // Unlike the case for briefing 4, a team may view this briefing, so the finding reported
         // is on the event's object.
         b.teamVisibility[0] = 1;
         b.eventCount = 3;
         b.events[0] = {0, 9, 0, 0, 0, 0};
         b.events[1] = {0, 9, 0, 0, 0, 0};
         b.events[2] = {0, 18, 2, 0, 0, 0};  // "Tag #1" shows tag 3, which is empty
         b.events[3] = {9999, kEndEventCommand, 0, 0, 0, 0};
     },
     "briefings[5].events[2].object", "IDbrfEditorA", {{"IDgeneral(3)", 5}, {"IDcommands", 2}}, "IDgeneral(1)"},

    // ------------------------------------------------------------ TIE Fighter
    {"TiePrimaryGlobalGoal", Platform::TieFighter, [](MissionDocument&) {}, "globalGoals[0]", "IDtieGGed",
     {{"IDlbGoalSet", 0}}, "IDcondition(0)"},
    {"TieSecondaryGlobalGoalTriggerB", Platform::TieFighter,
     [](MissionDocument& doc) { doc.tie.globalGoals[1].bytes[TieGlobalGoal::triggerB.offset] = 250; },
     "globalGoals[1].triggerB.condition", "IDtieGGed", {{"IDlbGoalSet", 1}}, "IDcondition(4)"},
    {"TieBonusGlobalGoalTriggerA", Platform::TieFighter,
     [](MissionDocument& doc) { doc.tie.globalGoals[2].bytes[TieGlobalGoal::triggerA.offset + 3] = 250; },
     "globalGoals[2].triggerA.amount", "IDtieGGed", {{"IDlbGoalSet", 2}}, "IDcondition(3)"},
    {"TieGlobalGoalAndOr", Platform::TieFighter,
     [](MissionDocument& doc) { doc.tie.globalGoals[1].bytes[TieGlobalGoal::triggerLogic.offset] = 9; },
     "globalGoals[1].triggerLogic", "IDtieGGed", {{"IDlbGoalSet", 1}}, "IDcondition(25)"},
    {"TieMessageAndOr", Platform::TieFighter,
     [](MissionDocument& doc) {
         // Two messages, so message 1 exists.
         doc.tie.header.setInt16(TieHeader::messageCount, 2);
         doc.tie.messages[1].bytes[TieMessage::triggerLogic.offset] = 9;
     },
     "messages[1].triggerLogic", "IDradio", {{"IDradioList", 1}}, "IDcondition(10)"},
    {"TieMessageTriggerB", Platform::TieFighter,
     [](MissionDocument& doc) {
         doc.tie.header.setInt16(TieHeader::messageCount, 2);
         // The byte 1 past the trigger's start is the one the path calls targetKind.
         doc.tie.messages[1].bytes[TieMessage::triggerB.offset + 1] = 99;
     },
     "messages[1].triggerB.targetKind", "IDradio", {{"IDradioList", 1}}, "IDcondition(5)"},
    {"TieArrivalAndOr", Platform::TieFighter,
     [](MissionDocument& doc) { doc.tie.flightGroups[0].bytes[TF::arrivalLogic.offset] = 9; },
     "flightGroups[0].arrivalLogic", "IDarrivalFa", {}, "IDcondition(10)"},
    {"TieDepartureTrigger", Platform::TieFighter,
     [](MissionDocument& doc) { doc.tie.flightGroups[0].bytes[TF::departureTrigger.offset] = 250; },
     "flightGroups[0].departureTrigger.condition", "IDdepartFa", {}, "IDconditionB(0)"},
    {"TieOrderCode", Platform::TieFighter,
     [](MissionDocument& doc) {
         // The same two-record step as the XvT order case, here for order 2's order code.
         doc.tie.flightGroups[0].bytes[TF::orders.offset + TieOrder::kSize * 2 + TieOrder::order.offset] = 250;
     },
     "flightGroups[0].orders[2].order", "IDordersFX", {{"IDordersSet", 2}}, "IDordersList(0)"},
    {"TieSecondaryGoalAmount", Platform::TieFighter,
     [](MissionDocument& doc) { doc.tie.flightGroups[0].bytes[TF::secondaryGoalAmount.offset] = 250; },
     "flightGroups[0].secondaryGoalAmount", "IDfgGoal", {}, "IDgoalSet(3)"},
    {"TieCargoWithoutEndMark", Platform::TieFighter,
     [](MissionDocument& doc) {
         auto& b = doc.tie.flightGroups[0].bytes;
         // Cargo is filled across its whole width with no zero byte. altCargo is also given a
         // nonzero first byte.
         Fill(std::span(b).subspan(TF::cargo.offset, TF::cargo.width));
         b[TF::altCargo.offset] = 'W';
     },
     "flightGroups[0].cargo", "", {}, "IDcargo(2)"},
    {"TieMapTag", Platform::TieFighter,
     [](MissionDocument& doc) { doc.briefings[0].strings[3] = std::string(kTieGameTagLength, 'x'); },
     "briefings[0].tags[3]", "IDbse", {{"IDgeneral(1)", 3}}, "Text1(1)"},
    {"TiePostMissionQuestionLine", Platform::TieFighter,
     [](MissionDocument& doc) {
         // Page 8: the secret order officer's question 4 after the mission.
         doc.tie.postMissionQuestions.texts[8] = "Q\r\n" + std::string(kTieGameQuestionLineBytes, 'x');
     },
     "postMissionQuestions[8]", "IDbriefQA",
     {{"IDbriefMode(1)", -1}, {"IDbriefOption(1)", -1}, {"IDbriefQuestion(3)", -1}}, "IDbriefText"},
};

// Each test is named by its case's name, so the gtest filter and the output name the place.
INSTANTIATE_TEST_SUITE_P(EveryPlace, ProblemNavigation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qmr
