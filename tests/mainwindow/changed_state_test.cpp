// The changed state follows the bytes, the history holds only steps that
// change bytes, each step holds exactly its own edit's bytes, and undo
// inside an open dialog stays inside it: on the real window and forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "briefing/briefing_editors.h"
#include "common/mission_builder.h"
#include "document/file_io.h"
#include "document/mission_file.h"
#include "flightgroup/detail_editors.h"
#include "mission/mission_editors.h"
#include "support/form_helpers.h"
#include "support/scoped_writes.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::Pick;

// Drives the real main window; helpers open a mission from a file or a saved new one, read the
// bytes a save would write, and close while answering No to any prompt.
class ChangedStateTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow(true)); }

    // Opens a mission of builder records from a file; `patch` may change
    // the file's bytes first.
    void Open(bool xvt, const std::function<void(testing::FileBytes&)>& patch = {}) {
        // A builder mission with three flight groups and three messages, seed 17, is patched
        // before it is written, so the window opens the patched bytes.
        testing::FileBytes bytes =
            testing::BuildMission({.xvt = xvt, .flightGroups = 3, .messages = 3, .seed = 17});
        if (patch) patch(bytes);
        path = dir.filePath(xvt ? "xvt.tie" : "tie.tie");
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(QFile::encodeName(path).toStdString(),
                                        std::span<const std::uint8_t>(bytes.data(), bytes.size()), error));
        // The queued path answers the file prompt that OpenMission shows.
        prompts.fileAnswers.push_back(path);
        ASSERT_TRUE(window->OpenMission());
        ASSERT_EQ(session->state.dirty, 0);
    }
    // A new mission saved to a file: every text field clean, every list
    // showing its stored line.
    void OpenSavedNew(Platform platform) {
        ASSERT_TRUE(NewMissionOf(platform));
        path = dir.filePath("saved.tie");
        prompts.fileAnswers.push_back(path);
        // Saving under a path makes the new mission's bytes the reference that the changed state
        // is measured against.
        ASSERT_TRUE(window->SaveMissionAs());
        ASSERT_EQ(session->state.dirty, 0);
    }
    // The bytes a save would write now.
    std::vector<std::uint8_t> Saved() {
        // Built from a copy: the writer's recomputed words are no edit.
        MissionDocument doc = session->doc;
        SessionState state = session->state;
        const SaveResult saved = BuildMissionFile(doc, state);
        EXPECT_TRUE(saved.ok) << saved.error;
        return {saved.bytes.begin(), saved.bytes.end()};
    }
    template <class T>
    T* W(QWidget& root, const QString& name) {
        T* w = root.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    MissionEditor& editor() { return window->editor(); }
    int Steps() { return editor().history().count(); }
    // Close, answering No should the window ask: whether it asked.
    bool CloseAsks() {
        const std::size_t before = prompts.modalDialogs.size();
        // The script clicks IDbutton(1), the No answer, in any modal dialog the close opens.
        prompts.modalScripts.push_back([](QDialog* d) {
            if (auto* no = d->findChild<QPushButton*>("IDbutton(1)")) no->click();
        });
        EXPECT_TRUE(window->CloseMission());
        // Asked only if a modal dialog was recorded; an unused script is dropped so it cannot
        // answer a later dialog.
        const bool asked = prompts.modalDialogs.size() > before;
        if (!asked) prompts.modalScripts.clear();
        return asked;
    }

    QString path;
};

// ------------------------------------------------------------ the changed state

TEST_F(ChangedStateTest, ReChoosingTheSelectedLineChangesNothing) {
    OpenSavedNew(Platform::Xvt);
    // The spy counts dirtyChanged emissions, and re-choosing must emit none.
    QSignalSpy spy(&editor(), &MissionEditor::dirtyChanged);
    auto* iff = W<QComboBox>(*window, "IDgeneral(7)");
    Pick(iff, iff->currentIndex());
    auto dialog = MakeDetailEditor(editor(), 9, window.get());
    auto* orders = W<QComboBox>(*dialog, "IDordersList(0)");
    Pick(orders, orders->currentIndex());
    dialog.reset();
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(CloseAsks());
}

TEST_F(ChangedStateTest, KeysTypedAndTakenBackInTheBoxLeaveNoStepAndNothingChanged) {
    OpenSavedNew(Platform::TieFighter);
    QSignalSpy spy(&editor(), &MissionEditor::dirtyChanged);
    QLineEdit* cargo = W<QLineEdit>(*window, "IDgeneralB(3)");  // "Number of Craft:"
    cargo->setFocus();
    cargo->end(false);
    // The typed 2 changes the stored count at once and marks the mission changed. Backspace puts
    // the bytes back and clears it, so there are two signals in all and no step is kept.
    QTest::keyClicks(cargo, "2");
    EXPECT_EQ(session->state.dirty, 1);
    QTest::keyClick(cargo, Qt::Key_Backspace);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(editor().canUndo());
    EXPECT_FALSE(editor().canRedo());
    EXPECT_FALSE(CloseAsks());
}

TEST_F(ChangedStateTest, CtrlZInsideATextBoxThatTakesTheTypingBackLeavesNothingChanged) {
    OpenSavedNew(Platform::TieFighter);
    QApplication::setActiveWindow(window.get());
    QLineEdit* cargo = W<QLineEdit>(*window, "IDgeneralB(3)");  // "Number of Craft:"
    const QString before = cargo->text();
    cargo->setFocus();
    cargo->end(false);
    QTest::keyClicks(cargo, "2");
    // Here Ctrl+Z is the text box's own undo, which takes back the typed 2 without touching the
    // history.
    QTest::keyClick(cargo, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(cargo->text(), before);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_FALSE(CloseAsks());
}

TEST_F(ChangedStateTest, ExportingAQuestionPageChangesNothing) {
    OpenSavedNew(Platform::TieFighter);
    auto dialog = MakeBriefingEditor(editor(), 5, window.get());
    ASSERT_NE(dialog, nullptr);
    // The queued path answers the export prompt, and pageItem(1) writes the page to it.
    prompts.fileAnswers.push_back(dir.filePath("page.txt"));
    auto* exportItem = dialog->findChild<QAction*>("pageItem(1)");
    ASSERT_NE(exportItem, nullptr);
    exportItem->trigger();
    ASSERT_TRUE(QFile::exists(dir.filePath("page.txt")));
    dialog.reset();
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_FALSE(CloseAsks());
}

TEST_F(ChangedStateTest, AnEditPutBackByAnotherEditLeavesTheMissionUnchanged) {
    OpenSavedNew(Platform::Xvt);
    QSignalSpy spy(&editor(), &MissionEditor::dirtyChanged);
    auto* iff = W<QComboBox>(*window, "IDgeneral(7)");
    const int stored = iff->currentIndex();
    // The second pick puts back the stored line, so dirty returns to 0 while both steps stay in
    // the history.
    Pick(iff, (stored + 1) % iff->count());
    EXPECT_EQ(session->state.dirty, 1);
    Pick(iff, stored);
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(session->state.dirty, 0);
    // Undo passes through the changed middle state and then back to the saved bytes: four
    // dirtyChanged signals in all.
    editor().undo();
    EXPECT_EQ(session->state.dirty, 1);
    editor().undo();
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(spy.count(), 4);
    EXPECT_FALSE(CloseAsks());
}

TEST_F(ChangedStateTest, CloseAsksWhenTheMissionDiffersAndANewMissionAlwaysDiffers) {
    Open(false);
    // One character typed into a cargo name makes the opened file differ.
    QTest::keyClicks(W<QLineEdit>(*window, "IDcargo(1)"), "x");
    EXPECT_TRUE(CloseAsks());
    // A new mission has never been saved, so it counts as changed from the start.
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_TRUE(CloseAsks());
}

// ------------------------------------------------------------ undo inside a dialog

TEST_F(ChangedStateTest, UndoInsideADialogReachesOnlyTheStepsMadeSinceItOpened) {
    OpenSavedNew(Platform::Xvt);
    // The Add is made before the dialog opens, so it lies outside the dialog's reach.
    W<QPushButton>(*window, "IDbutton(0)")->click();  // Add, before the dialog opens
    ASSERT_EQ(session->doc.flightGroupCount(Platform::Xvt), 2);
    const int current = editor().currentFlightGroup();
    const std::vector<std::uint8_t> added = Saved();

    auto dialog = MakeDetailEditor(editor(), 9, window.get());
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    auto* orders = W<QComboBox>(*dialog, "IDordersList(0)");
    orders->setFocus();
    // With no steps made in the dialog yet, Ctrl+Z there undoes nothing: the added flight group
    // and the selection both stay.
    QTest::keyClick(orders, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(session->doc.flightGroupCount(Platform::Xvt), 2);
    EXPECT_EQ(editor().currentFlightGroup(), current);

    Pick(orders, (orders->currentIndex() + 1) % orders->count());
    const std::vector<std::uint8_t> edited = Saved();
    ASSERT_NE(edited, added);
    // The first Ctrl+Z takes back the pick, the second finds no earlier dialog step and leaves the
    // Add, and Ctrl+Y redoes the pick.
    QTest::keyClick(orders, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Saved(), added);
    QTest::keyClick(orders, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Saved(), added);
    EXPECT_EQ(session->doc.flightGroupCount(Platform::Xvt), 2);
    QTest::keyClick(orders, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Saved(), edited);
    dialog.reset();

    // Closed: the whole history again.
    editor().undo();
    // With the dialog closed, the two undos reach the pick and then the Add, returning to the
    // saved single flight group.
    editor().undo();
    EXPECT_EQ(session->doc.flightGroupCount(Platform::Xvt), 1);
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(ChangedStateTest, RedoInsideADialogDoesNotRedoAStepUndoneBeforeItOpened) {
    OpenSavedNew(Platform::TieFighter);
    W<QPushButton>(*window, "IDbutton(0)")->click();
    // The undone Add leaves a redo step from before the dialog opens.
    editor().undo();
    ASSERT_TRUE(editor().canRedo());
    auto dialog = MakeMissionEditor(editor(), 4, window.get());
    ASSERT_NE(dialog, nullptr);
    // Inside mission editor 4 that redo is out of reach, so redo leaves the count at 1; after
    // closing it is available again.
    EXPECT_FALSE(editor().canRedo());
    editor().redo();
    EXPECT_EQ(session->doc.flightGroupCount(Platform::TieFighter), 1);
    dialog.reset();
    EXPECT_TRUE(editor().canRedo());
}

// ------------------------------------------------------------ one step per edit

// An edit made through a form's real controls.
using Action = std::function<void(QWidget& root)>;

Action PickNext(const char* list) {
    // Picks the line after the current one, wrapping to 0, so a list of two or more lines always
    // changes.
    return [list](QWidget& root) {
        auto* l = root.findChild<QComboBox*>(QString::fromLatin1(list));
        ASSERT_NE(l, nullptr) << list;
        ASSERT_TRUE(l->isEnabled()) << list;
        Pick(l, (l->currentIndex() + 1) % l->count());
    };
}
Action Type(const char* box, const char* keys) {
    return [box, keys](QWidget& root) {
        auto* b = root.findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(b, nullptr) << box;
        ASSERT_TRUE(b->isEnabled()) << box;
        b->setFocus();
        // Selecting everything first makes the keys replace the box's text rather than append to
        // it.
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(keys));
    };
}

using Opener = std::function<std::unique_ptr<QDialog>(MissionEditor&, QWidget*)>;
Opener Detail(int k) {
    return [k](MissionEditor& e, QWidget* p) { return MakeDetailEditor(e, k, p); };
}
Opener Mission(int item) {
    return [item](MissionEditor& e, QWidget* p) { return MakeMissionEditor(e, item, p); };
}

struct TwoEdits {
    const char* form;
    bool xvt;
    Opener open;  // none: the main window
    Action first;
    Action second;
};

// Names each case in test output by its form and game.
void PrintTo(const TwoEdits& c, std::ostream* os) { *os << c.form << (c.xvt ? " XvT" : " TIE"); }

class EachStepHoldsItsOwnEdit : public ChangedStateTest,
                                public ::testing::WithParamInterface<TwoEdits> {
protected:
    testing::RequireScopedWrites scopedWrites;
};

TEST_P(EachStepHoldsItsOwnEdit, TwoEditsTwoUndosEachRestoresOnlyItsOwnBytes) {
    const TwoEdits& c = GetParam();
    // Flight group 0's craft status lies beyond its list: the panel shows it
    // in the overflow box.
    Open(c.xvt, [&](testing::FileBytes& bytes) { bytes[c.xvt ? 164 + 84 : 458 + 52] = 200; });
    editor().selectFlightGroup(0);
    std::unique_ptr<QDialog> dialog = c.open ? c.open(editor(), window.get()) : nullptr;
    QWidget& root = dialog ? static_cast<QWidget&>(*dialog) : *window;
    // Each edit must change the save bytes, or the undo checks below would prove nothing.
    const std::vector<std::uint8_t> start = Saved();
    c.first(root);
    const std::vector<std::uint8_t> afterFirst = Saved();
    ASSERT_NE(afterFirst, start);
    c.second(root);
    const std::vector<std::uint8_t> afterSecond = Saved();
    ASSERT_NE(afterSecond, afterFirst);

    // Undo and redo walk through exactly the three captured states, and after both undos the
    // mission equals the opened file again.
    editor().undo();
    EXPECT_EQ(Saved(), afterFirst);
    editor().undo();
    EXPECT_EQ(Saved(), start);
    EXPECT_EQ(session->state.dirty, 0);
    editor().redo();
    EXPECT_EQ(Saved(), afterFirst);
    editor().redo();
    EXPECT_EQ(Saved(), afterSecond);
}

// Each case edits two different controls of one form, so undoing the second must leave the first
// edit's bytes in place; a null opener edits the main window itself.
const TwoEdits kForms[] = {
    {"general panel: countermeasures, then a list", true, nullptr, PickNext("IDgeneralD"),
     PickNext("IDgeneral(9)")},
    {"general panel: an overflow box, then a list", true, nullptr, Type("IDoverflow(4)", "201"),
     PickNext("IDgeneral(9)")},
    {"general panel: an overflow box, then a list", false, nullptr, Type("IDoverflow(4)", "201"),
     PickNext("IDgeneral(9)")},
    {"general panel: an unknown box, then a list", true, nullptr, Type("IDunknownA(0)", "77"),
     PickNext("IDgeneral(9)")},
    {"general panel: a name, then a number", false, nullptr, Type("IDcargo(0)", "Red"),
     Type("IDgeneralB(3)", "4")},
    {"travel", false, Detail(8), PickNext("IDtravel(0)"), PickNext("IDtravel(2)")},
    {"travel", true, Detail(8), PickNext("IDtravel(0)"), PickNext("IDtravel(2)")},
    {"goals", false, Detail(10), PickNext("IDgoalSet(0)"), PickNext("IDgoalSet(1)")},
    {"orders", true, Detail(9), PickNext("IDordersList(0)"), PickNext("IDordersList(1)")},
    {"arrival", false, Detail(6), PickNext("IDcondition(1)"), PickNext("IDcondition(0)")},
    {"radio", true, Mission(4), PickNext("IDcondition(1)"), Type("IDunknown(0)", "Go")},
    {"global goals", false, Mission(7), PickNext("IDcondition(1)"), PickNext("IDcondition(0)")},
    {"completion", false, Mission(3), Type("IDconAir(0)", "Well"), Type("IDconAir(1)", "Done")},
    {"mission class", true, Mission(9), PickNext("IDconditionB"), Type("IDunknown", "9")},
};

INSTANTIATE_TEST_SUITE_P(Forms, EachStepHoldsItsOwnEdit, ::testing::ValuesIn(kForms));

// ------------------------------------------------------------ the history's memory

TEST_F(ChangedStateTest, TheOldestStepsAreDroppedFirstWhenTheHistoryOutgrowsItsBudget) {
    Open(true);
    auto* list = W<QComboBox>(*window, "IDgeneral(9)");
    // One pick gives the size of a single step, and the budget is then set to five of those.
    Pick(list, (list->currentIndex() + 1) % list->count());
    const std::size_t one = editor().historyBytes();
    ASSERT_GT(one, 0u);
    editor().setHistoryBudget(one * 5);
    std::vector<std::vector<std::uint8_t>> states{Saved()};
    // Twelve more picks overflow the budget; states holds the save bytes after each pick, with
    // index 0 taken after the first.
    for (int i = 0; i < 12; ++i) {
        Pick(list, (list->currentIndex() + 1) % list->count());
        states.push_back(Saved());
    }
    EXPECT_LE(editor().historyBytes(), one * 5);
    int undone = 0;
    while (editor().canUndo()) {
        editor().undo();
        ++undone;
    }
    // Some steps must survive and some must have been dropped.
    ASSERT_GE(undone, 2);
    ASSERT_LT(undone, 12);
    // The newest steps were kept: undoing them all reaches an edited state.
    EXPECT_EQ(Saved(), states[states.size() - 1 - static_cast<std::size_t>(undone)]);
    // Even the oldest kept state differs from the opened file, because the earliest steps were
    // dropped.
    EXPECT_EQ(session->state.dirty, 1);
}

}  // namespace
}  // namespace qmr
