// The "Problems" window on the real main window: the checker's findings
// follow edits, undo and redo; a Remove that makes a reference name another
// flight group shows a row whose "Point it back" is one step of the
// history; a double-click opens the dialog that edits the place.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "common/mission_builder.h"
#include "document/file_io.h"
#include "editor/mission_editor.h"
#include "flightgroup/arrival_dialog.h"
#include "mission/radio_dialog.h"
#include "support/main_window_harness.h"
#include "views/problems_window.h"

namespace qmr {
namespace {

class ProblemsWindowTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow(false)); }

    MissionEditor& Editor() { return window->editor(); }

    // An XvT mission of Alpha, Beta, Gamma and Delta whose first radio
    // message waits until Gamma is destroyed, made through the editor.
    void FourFlightGroups() {
        ASSERT_TRUE(NewMissionOf(Platform::Xvt));
        for (int i = 0; i < 3; ++i) Click("IDbutton(0)");  // Add
        const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
        for (int i = 0; i < 4; ++i) Editor().xvtFlightGroup(i).setRawText(XvtFlightGroup::name, names[i]);
        auto& trigger = Editor().doc().xvt.messages[0].bytes;
        trigger[XvtMessage::triggerA.offset] = 2;       // "must be destroyed"
        trigger[XvtMessage::triggerA.offset + 1] = 1;   // "Flight Group"
        trigger[XvtMessage::triggerA.offset + 2] = 2;   // Gamma
        Editor().recordPending();
    }

    void Click(const char* name) {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    ProblemsWindow* Problems() { return window->findChild<ProblemsWindow*>(); }

    // The rows as "kind | where | text", once the window has checked again.
    QStringList Rows() {
        ProblemsWindow* problems = Problems();
        if (problems == nullptr) return {};
        if (!QTest::qWaitFor([&] { return !problems->recheckPending(); }, 5000)) return {"(no recheck)"};
        QCoreApplication::processEvents();
        QStringList rows;
        QTreeWidget* list = problems->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows << item->text(0) + " | " + item->text(1) + " | " + item->text(2);
        }
        return rows;
    }

    int RowOf(const QString& start) {
        const QStringList rows = Rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].startsWith(start)) return i;
        return -1;
    }

    void DoubleClick(int row) {
        QTreeWidget* list = Problems()->list();
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    int MessageTarget(int m = 0) {
        return Editor().doc().xvt.messages[static_cast<std::size_t>(m)].bytes[XvtMessage::triggerA.offset + 2];
    }

    // Message m's trigger A waits until flight group `fg` is destroyed.
    void MessageWaitsOn(int m, int fg) {
        auto& bytes = Editor().doc().xvt.messages[static_cast<std::size_t>(m)].bytes;
        bytes[XvtMessage::triggerA.offset] = 2;
        bytes[XvtMessage::triggerA.offset + 1] = 1;
        bytes[XvtMessage::triggerA.offset + 2] = static_cast<std::uint8_t>(fg);
        Editor().recordPending();
    }

    std::string Dump() { return Changed().join("\n").toStdString(); }

    // Only the rows of changed references.
    QStringList Changed() { return Rows().filter(QRegularExpression("^Changed \\| ")); }

    // The button `caption` of the row that starts with `start`.
    QToolButton* RowButton(const QString& start, const QString& caption) {
        const int row = RowOf(start);
        if (row < 0) return nullptr;
        QTreeWidget* list = Problems()->list();
        QWidget* box = list->itemWidget(list->topLevelItem(row), 3);
        if (box == nullptr) return nullptr;
        for (QToolButton* b : box->findChildren<QToolButton*>())
            if (b->text() == caption) return b;
        return nullptr;
    }

    // Types `text` into the current flight group's "Flight Name:" box.
    void TypeName(const QString& text) {
        auto* name = window->findChild<QLineEdit*>("IDcargo(0)");
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->end(false);
        QTest::keyClicks(name, text);
    }
};

const QString kShifted = "Changed | Message 1 · trigger A | names 'Delta' (was 'Gamma' before Remove)";
const QString kInvisible =
    "Warning | Briefing 1 · teams that may view it | briefing 1: no team may view it, though it has 2 events";

TEST_F(ProblemsWindowTest, TheViewMenuShowsTheFindingsOfTheMission) {
    ASSERT_TRUE(NewMissionOf(Platform::Xvt));
    // Its first briefing shows map text 1 as its title and main text.
    Editor().doc().briefings[0].strings[32] = "Title";
    Editor().recordPending();
    EXPECT_EQ(Problems(), nullptr);  // made on first use
    Trigger("mnuProblems");
    ASSERT_NE(Problems(), nullptr);
    EXPECT_TRUE(Problems()->isVisible());
    EXPECT_EQ(Problems()->windowTitle(), "Problems");
    EXPECT_EQ(Rows(), (QStringList{kInvisible}));
    EXPECT_EQ(Problems()->findChild<QLabel*>("IDproblemsSummary")->text(), "0 errors, 1 warning");
}

// An edit changes the list once the typing pauses; undo and redo take it
// back and forth.
TEST_F(ProblemsWindowTest, TheListFollowsEditsUndoAndRedo) {
    ASSERT_TRUE(NewMissionOf(Platform::Xvt));
    Editor().doc().briefings[0].strings[32] = "Title";
    Editor().recordPending();
    Trigger("mnuProblems");
    ASSERT_EQ(Rows(), QStringList{kInvisible});
    Editor().doc().briefings[0].teamVisibility[2] = 1;
    Editor().recordPending();
    EXPECT_TRUE(Problems()->recheckPending());  // not on the edit's own path
    EXPECT_FALSE(Rows().contains(kInvisible));
    EXPECT_EQ(Rows().size(), 0);
    Editor().undo();
    EXPECT_TRUE(Rows().contains(kInvisible));
    Editor().redo();
    EXPECT_FALSE(Rows().contains(kInvisible));
}

TEST_F(ProblemsWindowTest, ARemoveThatShiftsAMessageTriggerIsShownAndPointedBack) {
    FourFlightGroups();
    Editor().selectFlightGroup(1);
    Click("IDbutton(1)");  // Remove Beta
    ASSERT_EQ(Editor().flightGroupCount(), 3);
    // The window comes up by itself, the keyboard staying where it was.
    ASSERT_NE(Problems(), nullptr);
    EXPECT_TRUE(Problems()->isVisible());
    const int row = RowOf(kShifted);
    ASSERT_EQ(row, 0) << Rows().join("\n").toStdString();
    EXPECT_EQ(MessageTarget(), 2);

    const int steps = Editor().history().count();
    auto* back = Problems()->findChild<QToolButton*>("IDpointBack(0)");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), "Point it back");
    back->click();
    EXPECT_EQ(MessageTarget(), 1);  // Gamma, one lower since the Remove
    EXPECT_EQ(Editor().history().count(), steps + 1);
    EXPECT_EQ(RowOf(kShifted), -1);

    // One Ctrl+Z in the window undoes it, and the row is back.
    Problems()->show();
    QApplication::setActiveWindow(Problems());
    QTest::keyClick(Problems()->list(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MessageTarget(), 2);
    EXPECT_EQ(Editor().flightGroupCount(), 3);
    EXPECT_EQ(RowOf(kShifted), 0);
    // Undoing the Remove too: the trigger names Gamma again, no row.
    QTest::keyClick(Problems()->list(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor().flightGroupCount(), 4);
    EXPECT_EQ(RowOf(kShifted), -1);
    QTest::keyClick(Problems()->list(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(RowOf(kShifted), 0);

    // "Keep" lets it be.
    Problems()->findChild<QToolButton*>("IDkeep(0)")->click();
    EXPECT_EQ(RowOf(kShifted), -1);
    EXPECT_EQ(MessageTarget(), 2);
}

// A reference to the flight group removed cannot be pointed back; the row
// quotes the names as they were at the Remove.
TEST_F(ProblemsWindowTest, AReferenceToTheRemovedFlightGroupIsListedAsSuch) {
    FourFlightGroups();
    Editor().selectFlightGroup(2);
    Click("IDbutton(1)");  // Remove Gamma
    const int row = RowOf("Changed | Message 1 · trigger A | named 'Gamma', which Remove took out; now names 'Delta'");
    ASSERT_EQ(row, 0) << Rows().join("\n").toStdString();
    EXPECT_FALSE(Problems()->findChild<QToolButton*>("IDpointBack(0)")->isEnabled());
    // Renaming Delta later does not change what the row quotes.
    Editor().xvtFlightGroup(2).setRawText(XvtFlightGroup::name, "Omega");
    Editor().recordPending();
    EXPECT_EQ(RowOf("Changed | Message 1 · trigger A | named 'Gamma', which Remove took out; now names 'Delta'"), 0);
}

// A second shift: the row stays about the flight group first chosen. An
// Insert that makes the trigger name Gamma again takes the row away; one
// more makes it name another flight group, and "Point it back" then names
// Gamma again. Undo and redo walk it all back and forth, never with two
// rows for the trigger.
TEST_F(ProblemsWindowTest, ARowAfterASecondShiftIsAboutTheFlightGroupFirstChosen) {
    FourFlightGroups();
    Editor().selectFlightGroup(1);
    Click("IDbutton(1)");  // Remove Beta: Alpha, Gamma, Delta
    ASSERT_EQ(Changed(), QStringList{kShifted}) << Dump();
    Editor().selectFlightGroup(0);
    Click("IDbutton(0)");  // Add after Alpha: Alpha, New Flight, Gamma, Delta
    ASSERT_EQ(Editor().flightGroupName(2).substr(0, 5), "Gamma");
    EXPECT_EQ(Changed(), QStringList{}) << Changed().join("\n").toStdString() << Dump();
    Editor().selectFlightGroup(0);
    Click("IDbutton(0)");  // Alpha, New Flight, New Flight, Gamma, Delta
    const QString again = "Changed | Message 1 · trigger A | names 'New Flight' (was 'Gamma' before Insert)";
    ASSERT_EQ(Changed(), QStringList{again}) << Dump();
    QToolButton* back = RowButton(again, "Point it back");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(MessageTarget(), 3);
    EXPECT_EQ(Editor().flightGroupName(3).substr(0, 5), "Gamma");
    EXPECT_EQ(Changed(), QStringList{}) << Dump();

    Editor().undo();  // the Point it back
    EXPECT_EQ(Changed(), QStringList{again}) << Dump();
    Editor().undo();  // the second Add
    EXPECT_EQ(Changed(), QStringList{}) << Dump();
    Editor().undo();  // the first Add
    EXPECT_EQ(Changed(), QStringList{kShifted}) << Dump();
    Editor().undo();  // the Remove
    EXPECT_EQ(Changed(), QStringList{}) << Dump();
    Editor().redo();
    Editor().redo();
    Editor().redo();
    EXPECT_EQ(Changed(), QStringList{again}) << Dump();
    Editor().redo();
    EXPECT_EQ(Changed(), QStringList{}) << Dump();
    EXPECT_EQ(MessageTarget(), 3);

    // With Gamma gone the button cannot point back, and says why.
    Editor().undo();
    Editor().selectFlightGroup(3);
    Click("IDbutton(1)");  // Remove Gamma: Alpha, New Flight, New Flight, Delta
    const QString gone = "Changed | Message 1 · trigger A | named 'Gamma', which Remove took out; now names 'New Flight'";
    ASSERT_EQ(Changed(), QStringList{gone}) << Dump();
    back = RowButton(gone, "Point it back");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(back->toolTip(), "'Gamma' is no longer in the mission");
}

// A row that went with the undo of its shift does not come back through
// later steps, and a history that drops its oldest steps keeps the rows
// that stand.
TEST_F(ProblemsWindowTest, ARowGoneWithItsShiftStaysGone) {
    FourFlightGroups();
    Editor().selectFlightGroup(1);
    Click("IDbutton(1)");  // Remove Beta
    Editor().undo();
    ASSERT_EQ(Editor().flightGroupCount(), 4);
    Editor().selectFlightGroup(0);
    // A key typed into Alpha's name and taken back with Ctrl+Z, twice.
    for (int i = 0; i < 2; ++i) {
        TypeName("x");
        QTest::keyClick(window->findChild<QLineEdit*>("IDcargo(0)"), Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(Editor().flightGroupName(0).substr(0, 6), "Alpha");
    TypeName("y");
    EXPECT_EQ(Changed(), QStringList{}) << Dump();
    EXPECT_EQ(MessageTarget(), 2);

    // The Remove again; then the history keeps only its newest step.
    Editor().selectFlightGroup(1);
    Click("IDbutton(1)");
    ASSERT_EQ(Changed(), QStringList{kShifted}) << Dump();
    Editor().setHistoryBudget(1);
    Editor().selectFlightGroup(0);
    TypeName("z");
    ASSERT_EQ(Editor().history().count(), 1);
    EXPECT_EQ(Changed(), QStringList{kShifted}) << Dump();
    Editor().undo();  // the name
    EXPECT_EQ(Changed(), QStringList{kShifted}) << Dump();
    Editor().redo();
    EXPECT_EQ(Changed(), QStringList{kShifted}) << Dump();

    // A Remove undone and thrown away with the redo steps leaves no row.
    Editor().selectFlightGroup(0);
    Click("IDbutton(1)");  // Remove Alpha: Gamma is one lower again
    const QString twice = "Changed | Message 1 · trigger A | names no flight group (was 'Gamma' before Remove)";
    ASSERT_EQ(Changed(), QStringList{twice}) << Dump();
    Editor().undo();
    TypeName("w");
    Editor().setHistoryBudget(MissionEditor::kHistoryBudget);
    TypeName("v");
    EXPECT_EQ(Changed(), QStringList{kShifted}) << Dump();
}

// The rows belong to their owner records wherever later Inserts move them:
// an Insert before Zeta, a key typed into Zeta's name, a radio message
// inserted before a message keep every row, at its owner's new place.
TEST_F(ProblemsWindowTest, RowsFollowTheirOwnersAsTheyMove) {
    FourFlightGroups();
    Editor().selectFlightGroup(3);
    Click("IDbutton(0)");  // Zeta after Delta
    Editor().xvtFlightGroup(4).setRawText(XvtFlightGroup::name, "Zeta");
    auto& zeta = Editor().xvtFlightGroup(4).bytes;
    zeta[XvtFlightGroup::arrivalTriggerA.offset] = 2;
    zeta[XvtFlightGroup::arrivalTriggerA.offset + 1] = 1;
    zeta[XvtFlightGroup::arrivalTriggerA.offset + 2] = 2;  // Gamma
    zeta[XvtFlightGroup::altDepartureMotherShip.offset] = 3;  // Delta
    zeta[XvtFlightGroup::altDepartureMotherShip.offset + 1] = 1;
    Editor().recordPending();
    {
        RadioDialog radio(Editor(), window.get());
        radio.findChild<QListWidget*>("IDradioList")->setCurrentRow(0);
        radio.findChild<QPushButton*>("IDbutton(0)")->click();  // Insert message 2
    }
    MessageWaitsOn(1, 2);
    Editor().selectFlightGroup(1);
    Click("IDbutton(1)");  // Remove Beta: Alpha, Gamma, Delta, Zeta
    const QStringList before{
        "Changed | Flight group 4 Zeta · arrival trigger A | names 'Delta' (was 'Gamma' before Remove)",
        "Changed | Flight group 4 Zeta · alternate departure mother ship | names 'Zeta' (was 'Delta' before Remove)",
        kShifted,
        "Changed | Message 2 · trigger A | names 'Delta' (was 'Gamma' before Remove)"};
    ASSERT_EQ(Changed(), before) << Dump();

    Editor().selectFlightGroup(2);
    Click("IDbutton(0)");  // Alpha, Gamma, Delta, New Flight, Zeta
    const QString arrival =
        "Changed | Flight group 5 Zeta · arrival trigger A | names 'Delta' (was 'Gamma' before Remove)";
    const QStringList inserted{
        arrival,
        "Changed | Flight group 5 Zeta · alternate departure mother ship | names 'New Flight' (was 'Delta' before Insert)",
        kShifted,
        "Changed | Message 2 · trigger A | names 'Delta' (was 'Gamma' before Remove)"};
    EXPECT_EQ(Changed(), inserted) << Dump();

    // A key typed into Zeta's name.
    Editor().selectFlightGroup(4);
    TypeName("s");
    QStringList typed = inserted;
    typed[0].replace("Zeta ·", "Zetas ·");
    typed[1].replace("Zeta ·", "Zetas ·");
    EXPECT_EQ(Changed(), typed) << Dump();
    Editor().undo();
    EXPECT_EQ(Changed(), inserted) << Dump();

    // A radio message inserted after message 1.
    {
        RadioDialog radio(Editor(), window.get());
        radio.findChild<QListWidget*>("IDradioList")->setCurrentRow(0);
        radio.findChild<QPushButton*>("IDbutton(0)")->click();  // Insert
    }
    QStringList moved = inserted;
    moved[3].replace("Message 2", "Message 3");
    EXPECT_EQ(Changed(), moved) << Dump();
    EXPECT_EQ(MessageTarget(2), 2);
    Editor().undo();
    EXPECT_EQ(Changed(), inserted) << Dump();
    Editor().redo();
    EXPECT_EQ(Changed(), moved) << Dump();

    // Zeta's arrival trigger pointed back: it names Gamma again.
    QToolButton* back = RowButton(arrival, "Point it back");
    ASSERT_NE(back, nullptr);
    back->click();
    EXPECT_EQ(Editor().xvtFlightGroup(4).bytes[XvtFlightGroup::arrivalTriggerA.offset + 2], 1);
    EXPECT_EQ(RowOf(arrival), -1);
}

// A double-click opens the dialog that edits the place, on the right
// record, with the right control focused.
TEST_F(ProblemsWindowTest, ADoubleClickOpensTheDialogOfThePlace) {
    FourFlightGroups();
    Editor().selectFlightGroup(1);
    Click("IDbutton(1)");
    ASSERT_EQ(RowOf(kShifted), 0);
    QString focused;
    int message = -1;
    bool radio = false;
    prompts.modalScripts.push_back([&](QDialog* d) {
        radio = qobject_cast<RadioDialog*>(d) != nullptr;
        message = d->findChild<QListWidget*>("IDradioList")->currentRow();
        focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
    });
    DoubleClick(RowOf(kShifted));
    EXPECT_TRUE(radio);
    EXPECT_EQ(message, 0);
    EXPECT_EQ(focused, "IDcondition(2)");  // condition A's target list

    // A flight group's arrival trigger that waits on itself: that flight
    // group becomes current and its arrival dialog opens on the target.
    Editor().selectFlightGroup(0);
    auto& fg = Editor().xvtFlightGroup(2).bytes;  // Delta
    fg[XvtFlightGroup::arrivalTriggerC.offset] = 2;
    fg[XvtFlightGroup::arrivalTriggerC.offset + 1] = 1;
    fg[XvtFlightGroup::arrivalTriggerC.offset + 2] = 2;
    Editor().recordPending();
    const QString self = "Warning | Flight group 3 Delta · arrival trigger C | flight group 3 \"Delta\": arrival "
                         "trigger C waits until its own flight group \"must be destroyed\", which cannot happen "
                         "before it arrives";
    const int row = RowOf(self);
    ASSERT_GE(row, 0) << Rows().join("\n").toStdString();
    bool arrival = false;
    prompts.modalScripts.push_back([&](QDialog* d) {
        arrival = qobject_cast<ArrivalDialog*>(d) != nullptr;
        focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
    });
    DoubleClick(row);
    EXPECT_TRUE(arrival);
    EXPECT_EQ(Editor().currentFlightGroup(), 2);
    EXPECT_EQ(focused, "IDcondition(13)");  // pair 2, row C, target list
}

// The row of `path` (a reference row or a finding), or -1.
int RowOfPath(QTreeWidget* list, const QString& path) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, ProblemsWindow::kPathRole).toString() == path) return i;
    return -1;
}

// Two reference rows: Alpha's arrival trigger A names Delta and message 1
// names Gamma when Beta goes. The keyboard works on the row the designer is
// on: Tab reaches its buttons (and no other row's), Space presses them; the
// list keeps that row, found again by what it is about, when it is filled
// anew with rows before it; a screen reader names each button with its row.
TEST_F(ProblemsWindowTest, TheKeyboardActsOnTheRowTheDesignerIsOn) {
    FourFlightGroups();
    auto& alpha = Editor().xvtFlightGroup(0).bytes;
    alpha[XvtFlightGroup::arrivalTriggerA.offset] = 1;      // "must have arrived"
    alpha[XvtFlightGroup::arrivalTriggerA.offset + 1] = 1;  // Flight Group
    alpha[XvtFlightGroup::arrivalTriggerA.offset + 2] = 3;  // Delta
    Editor().recordPending();
    Editor().selectFlightGroup(1);
    Click("IDbutton(1)");  // Remove Beta
    ASSERT_EQ(Changed().size(), 2) << Dump();
    ProblemsWindow* problems = Problems();
    QTreeWidget* list = problems->list();
    const QString arrival = "flightGroups[0].arrivalTriggerA.target";
    const QString message = "messages[0].triggerA.target";
    ASSERT_EQ(RowOfPath(list, arrival), 0);
    ASSERT_EQ(RowOfPath(list, message), 1);

    // Each button says which row it belongs to.
    for (int row : {0, 1}) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        for (QToolButton* b : list->itemWidget(item, 3)->findChildren<QToolButton*>()) {
            EXPECT_TRUE(b->accessibleName().startsWith(b->text())) << b->accessibleName().toStdString();
            EXPECT_TRUE(b->accessibleName().contains(item->text(1))) << b->accessibleName().toStdString();
            EXPECT_TRUE(b->accessibleDescription().contains(item->text(2)))
                << b->accessibleDescription().toStdString();
        }
    }

    // The designer goes to the message's row; a new finding before it
    // (a flight group's) does not move the designer off it.
    problems->show();
    QApplication::setActiveWindow(problems);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    Editor().xvtFlightGroup(0).bytes[XvtFlightGroup::arrivalLogicCD.offset] = 9;
    Editor().recordPending();
    Rows();
    ASSERT_GE(RowOfPath(list, "flightGroups[0].arrivalLogicCD"), 0) << Rows().join("\n").toStdString();
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->data(0, ProblemsWindow::kPathRole).toString(), message);
    EXPECT_EQ(QApplication::focusWidget(), list);

    // Tab: the current row's "Point it back", then its "Keep", then the
    // list again; Space on the first points the message back.
    QTest::keyClick(list, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QWidget* messageButtons = list->itemWidget(list->currentItem(), 3);
    EXPECT_TRUE(messageButtons->isAncestorOf(focused)) << focused->objectName().toStdString();
    EXPECT_EQ(qobject_cast<QToolButton*>(focused)->text(), "Point it back");
    QTest::keyClick(focused, Qt::Key_Tab);
    EXPECT_EQ(qobject_cast<QToolButton*>(QApplication::focusWidget())->text(), "Keep");
    EXPECT_TRUE(messageButtons->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageTarget(), 1);  // Gamma again
    EXPECT_EQ(alpha[XvtFlightGroup::arrivalTriggerA.offset + 2], 3);  // Alpha's row untouched
    EXPECT_EQ(RowOfPath(list, message), -1);
    EXPECT_EQ(RowOfPath(list, arrival), 0);
    // The keyboard stays in the list, on the row that took the message's place.
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_NE(list->currentItem(), nullptr);
}

// A mission of random records, as a hostile file may hold: every finding
// is counted, the first of them listed with a place inside the mission, and
// the rest summed up in one row.
TEST_F(ProblemsWindowTest, AHostileMissionIsListedWithinBounds) {
    const testing::FileBytes bytes =
        testing::BuildMission({.xvt = true, .flightGroups = 60, .messages = 70, .seed = 5});
    const QString path = dir.filePath("hostile.tie");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(QFile::encodeName(path).toStdString(),
                                    std::span<const std::uint8_t>(bytes.data(), bytes.size()), error));
    prompts.fileAnswers.push_back(path);
    ASSERT_TRUE(window->OpenMission());
    Trigger("mnuProblems");
    const QStringList rows = Rows();
    MissionChecker checker;
    const auto findings = checker.Check(Editor().doc(), Platform::Xvt);
    ASSERT_GT(findings.size(), static_cast<std::size_t>(ProblemsWindow::kListedFindings));
    ASSERT_EQ(rows.size(), ProblemsWindow::kListedFindings + 1);
    EXPECT_EQ(rows.back(), QStringLiteral(" |  | and %1 more").arg(findings.size() - ProblemsWindow::kListedFindings));
    int errors = 0;
    for (const Finding& f : findings) errors += f.severity == Severity::Error ? 1 : 0;
    EXPECT_EQ(Problems()->findChild<QLabel*>("IDproblemsSummary")->text(),
              QStringLiteral("%1 errors, %2 warnings").arg(errors).arg(findings.size() - errors));
    // Each place is one of the mission's: flight groups 1..60, messages
    // 1..70, briefings 1..8, teams 1..10.
    const QRegularExpression place("^(Flight group ([0-9]+)|Message ([0-9]+)|Briefing ([1-8])|Team ([0-9]+)|Flight "
                                   "groups|Messages|Mission)( |$)");
    for (int i = 0; i < ProblemsWindow::kListedFindings; ++i) {
        const QString where = rows[i].section(" | ", 1, 1);
        const auto match = place.match(where);
        ASSERT_TRUE(match.hasMatch()) << where.toStdString();
        if (!match.captured(2).isEmpty()) {
            EXPECT_LE(match.captured(2).toInt(), 60);
        }
        if (!match.captured(3).isEmpty()) {
            EXPECT_LE(match.captured(3).toInt(), 70);
        }
        if (!match.captured(5).isEmpty()) {
            EXPECT_LE(match.captured(5).toInt(), 10);
        }
    }
}

}  // namespace
}  // namespace qmr
