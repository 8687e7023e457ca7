// An undo or redo made while a dialog is open shows the restored document in
// the dialog at once: every dialog fills its controls again, keeping what it
// shows, and writes nothing while doing so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "document/mission_file.h"
#include "flightgroup/detail_editors.h"
#include "flightgroup/goals_dialog.h"
#include "mission/mission_editors.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using Opener = std::function<std::unique_ptr<QDialog>(MissionEditor&)>;

// Returns an opener that builds detail editor k for the given editor with no parent widget, so
// each case can open its dialog the same way.
Opener Detail(int k) {
    return [k](MissionEditor& e) { return MakeDetailEditor(e, k, nullptr); };
}
// Like Detail, but for mission editor item; the opener takes the editor only when the test runs,
// so the table can be built before any mission is loaded.
Opener Mission(int item) {
    return [item](MissionEditor& e) { return MakeMissionEditor(e, item, nullptr); };
}

// One parameterised case: which dialog to open on which platform, and the object name of the
// control the test edits inside it.
struct ReloadCase {
    const char* dialog;
    bool xvt;
    Opener open;
    const char* control;
    // Keys typed into a box; a list picks the line after its current one.
    const char* keys = nullptr;
};

// GoogleTest calls this overload to name a case in failure output, so a failing run reads as
// dialog, platform and control rather than raw bytes.
void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.dialog << (c.xvt ? " XvT " : " TIE ") << c.control;
}

// What a control shows: a list its line, a box its text.
QString Shown(QWidget* w) {
    // A combo box is shown as index and text, so moving to a line with the same text as the old
    // one still counts as a change.
    if (auto* list = qobject_cast<QComboBox*>(w))
        return QString::number(list->currentIndex()) + QLatin1Char(':') + list->currentText();
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return text->toPlainText();
    return {};
}

void Edit(QWidget* w, const char* keys) {
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        ASSERT_GT(list->count(), 1);
        testing::Pick(list, (list->currentIndex() + 1) % list->count());
        return;
    }
    ASSERT_NE(keys, nullptr);
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(keys));
        return;
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QString::fromLatin1(keys));
    }
}

// Serialises the session document into file bytes, so undo and redo are checked against exactly
// what would be saved. A failed build records a failure but still returns the bytes.
std::vector<std::uint8_t> Saved(testing::LoadedMission& m) {
    const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
    EXPECT_TRUE(saved.ok) << saved.error;
    return {saved.bytes.begin(), saved.bytes.end()};
}

class DialogReload : public ::testing::TestWithParam<ReloadCase> {};

// The names are set and missionReplacedNow is called before the dialog opens; the assertions below
// expect one history step and a dirty state of 1 after a single edit, so this setup must not count
// as an edit.
TEST_P(DialogReload, UndoAndRedoShowTheRestoredBytes) {
    const ReloadCase& c = GetParam();
    testing::LoadedMission m(c.xvt, 3, 7, 3);
    m.setName(0, "Alpha");
    m.setName(1, "Beta");
    m.editor.missionReplacedNow();
    const std::unique_ptr<QDialog> dialog = c.open(m.editor);
    ASSERT_NE(dialog, nullptr);
    auto* control = dialog->findChild<QWidget*>(QString::fromLatin1(c.control));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isEnabled());

    const std::vector<std::uint8_t> before = Saved(m);
    const QString shownBefore = Shown(control);
    Edit(control, c.keys);
    const std::vector<std::uint8_t> edited = Saved(m);
    const QString shownEdited = Shown(control);
    // Both the file and the control must change; otherwise the undo and redo checks below would
    // pass without testing anything.
    ASSERT_NE(edited, before);
    ASSERT_NE(shownEdited, shownBefore);
    EXPECT_EQ(m.session->state.dirty, 1);

    // Undo must restore the saved bytes and what the open control shows, and clear the dirty
    // state, all without the dialog being reopened.
    m.editor.undo();
    EXPECT_EQ(Saved(m), before);
    EXPECT_EQ(Shown(control), shownBefore);
    EXPECT_EQ(m.session->state.dirty, 0);

    m.editor.redo();
    EXPECT_EQ(Saved(m), edited);
    EXPECT_EQ(Shown(control), shownEdited);
    EXPECT_EQ(m.session->state.dirty, 1);

    // Showing the document again wrote nothing: the history holds one step.
    EXPECT_EQ(m.editor.history().count(), 1);
}

// Cases with keys edit a box; the others pick the next line of a list. The control names differ
// between platforms for some dialogs.
const ReloadCase kCases[] = {
    {"arrival", false, Detail(6), "IDcondition(1)"},
    {"arrival", true, Detail(6), "IDcondition(1)"},
    {"departure", false, Detail(7), "IDconditionB(1)"},
    {"departure", true, Detail(7), "IDconditionA(1)"},
    {"travel", false, Detail(8), "IDtravel(0)"},
    {"travel", true, Detail(8), "IDtravel(0)"},
    {"orders", false, Detail(9), "IDordersList(0)"},
    {"orders", true, Detail(9), "IDordersList(0)"},
    {"goals", false, Detail(10), "IDgoalSet(0)"},
    {"goals", true, Detail(10), "IDgoalXvT(1)"},
    {"goal strings", true,
     [](MissionEditor& e) -> std::unique_ptr<QDialog> {
         return std::make_unique<GoalStringsDialog>(e, 0, 1, nullptr);
     },
     "IDunknown(0)", "Rescued"},
    {"full stop", false, Detail(11), "IDconditionB(3)"},
    {"waypoints", false, Detail(12), "IDwaypoint(0)", "12.5"},
    {"waypoints", true, Detail(12), "IDwaypoint(0)", "12.5"},
    {"optional solutions", true, Detail(13), "IDconditionB"},
    {"completion", false, Mission(3), "IDconAir(0)", "Well done"},
    {"completion", true, Mission(3), "IDconAir(0)", "Well done"},
    {"radio", false, Mission(4), "IDcondition(1)"},
    {"radio", true, Mission(4), "IDcondition(1)"},
    {"iff codes", false, Mission(6), "IDunknown(2)", "Traders"},
    {"global goals", false, Mission(7), "IDcondition(1)"},
    {"global goals", true, Mission(7), "IDcondition(1)"},
    {"mission class", true, Mission(9), "IDconditionB"},
    {"description", true,
     [](MissionEditor& e) { return MakeDescriptionEditor(e, nullptr); }, "IDunknown", "Go."},
};

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogReload, ::testing::ValuesIn(kCases));

// The dialog must be shown, active and focused on the list for Ctrl+Z and Ctrl+Y to reach the
// editor's shortcuts; m.at reads a byte of flight group 0, which lets the test check that the
// stored orders byte changes.
TEST(DialogReloadKeys, CtrlZOnAListUndoesTheMission) {
    testing::LoadedMission m(true, 3, 7);
    m.editor.missionReplacedNow();
    const std::unique_ptr<QDialog> dialog = MakeDetailEditor(m.editor, 9, nullptr);
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QComboBox*>("IDordersList(0)");
    ASSERT_NE(list, nullptr);
    const QString shown = list->currentText();
    const std::uint8_t stored = m.at(0, XvtFlightGroup::orders.offset);
    testing::Pick(list, (list->currentIndex() + 1) % list->count());
    ASSERT_NE(m.at(0, XvtFlightGroup::orders.offset), stored);

    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.at(0, XvtFlightGroup::orders.offset), stored);
    EXPECT_EQ(list->currentText(), shown);

    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_NE(m.at(0, XvtFlightGroup::orders.offset), stored);
}

// Button 0 with row 2 selected raises the count from 3 to 4; row 3 is then selected. Undo takes
// that row away, so the list must fall back to row 2, its new last row.
TEST(DialogReloadKeys, AnUndoThatTakesTheShownMessageAwayShowsTheLastOne) {
    testing::LoadedMission m(true, 2, 7, 3);
    m.editor.missionReplacedNow();
    const std::unique_ptr<QDialog> dialog = MakeMissionEditor(m.editor, 4, nullptr);
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QListWidget*>("IDradioList");
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(2);
    dialog->findChild<QPushButton*>("IDbutton(0)")->click();
    ASSERT_EQ(list->count(), 4);
    list->setCurrentRow(3);

    m.editor.undo();
    EXPECT_EQ(m.session->doc.messageCount(m.platform), 3);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 2);
}

// Inserting at row 0 shifts the later messages, yet the history must hold a single step, and one
// undo must bring the saved file back unchanged.
TEST(DialogReloadKeys, AMessageInsertAndItsRenumberingAreOneStep) {
    testing::LoadedMission m(true, 2, 7, 3);
    m.editor.missionReplacedNow();
    const std::unique_ptr<QDialog> dialog = MakeMissionEditor(m.editor, 4, nullptr);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QListWidget*>("IDradioList")->setCurrentRow(0);
    dialog->findChild<QPushButton*>("IDbutton(0)")->click();
    ASSERT_EQ(m.session->doc.messageCount(m.platform), 4);
    EXPECT_EQ(m.editor.history().count(), 1);

    m.editor.undo();
    EXPECT_TRUE(m.SavesUnchanged());
}

}  // namespace
}  // namespace qmr
