// The undo history on the real main window and its dialogs: every edit can
// be undone to the bytes opened and redone to the bytes made, the parts
// show what was restored, and `dirty` follows the history.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <random>

#include "briefing/briefing_editors.h"
#include "common/mission_builder.h"
#include "document/file_io.h"
#include "document/mission_file.h"
#include "editor/core/document_history.h"
#include "editor/core/roster_ops.h"
#include "editor/qt_text.h"
#include "flightgroup/detail_editors.h"
#include "mainwindow/map_grid.h"
#include "mission/mission_editors.h"
#include "support/form_helpers.h"
#include "support/scoped_writes.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::Items;

class UndoHistoryTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow(false)); }

    // Opens a mission of random records (names, counts and triggers of all
    // kinds) from a file, so that `dirty` starts clear.
    void Open(bool xvt, int flightGroups, unsigned seed = 3) {
        const testing::FileBytes bytes = testing::BuildMission(
            {.xvt = xvt, .flightGroups = flightGroups, .messages = 4, .seed = seed});
        path = dir.filePath(xvt ? "xvt.tie" : "tie.tie");
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(QFile::encodeName(path).toStdString(), std::span<const std::uint8_t>(bytes.data(), bytes.size()), error));
        prompts.fileAnswers.push_back(path);
        ASSERT_TRUE(window->OpenMission());
        ASSERT_EQ(session->state.dirty, 0);
    }

    template <class T>
    T* W(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QPushButton* Button(const char* control, int i) {
        return W<QPushButton>(QStringLiteral("%1(%2)").arg(control).arg(i));
    }
    QLineEdit* NameBox() { return W<QLineEdit>("IDcargo(0)"); }
    QPushButton* Undo() { return W<QPushButton>("undoButton"); }
    // The bytes a save would write now.
    std::vector<std::uint8_t> Saved() {
        // Built from a copy: the writer's recomputed words are no edit.
        MissionDocument doc = session->doc;
        SessionState state = session->state;
        const SaveResult saved = BuildMissionFile(doc, state);
        EXPECT_TRUE(saved.ok) << saved.error;
        return {saved.bytes.begin(), saved.bytes.end()};
    }
    QString path;  // the file opened
    QPushButton* Redo() { return W<QPushButton>("redoButton"); }
    int Steps() { return window->editor().history().count(); }
    void Retype(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
};

// One random edit made the way a designer makes it: a roster command, a
// list choice or typing in the general panel, or the same inside one of the
// flight group or mission dialogs.
class RandomDesigner {
public:
    RandomDesigner(MainWindow& window, Session& session, unsigned seed)
        : window_(window), session_(session), rng_(seed) {}

    void Edit() {
        MissionEditor& editor = window_.editor();
        const int count = editor.flightGroupCount();
        editor.selectFlightGroup(static_cast<int>(rng_() % static_cast<unsigned>(count)));
        switch (rng_() % 9) {
            case 0: Click(window_, "IDbutton(0)"); break;  // Add
            case 1: Click(window_, "IDbutton(1)"); break;  // Remove
            case 2:
                Click(window_, "IDbutton(2)");  // Copy, then paste over another
                editor.selectFlightGroup(static_cast<int>(rng_() % static_cast<unsigned>(count)));
                Click(window_, "IDbutton(3)");
                break;
            case 3:
            case 4: Touch(window_); break;
            case 8: {
                const int items[] = {2, 3, 5};
                auto dialog = MakeBriefingEditor(editor, items[rng_() % 3], &window_);
                if (dialog)
                    for (int i = 0; i < 3; ++i) Touch(*dialog);
                break;
            }
            case 5: {
                auto dialog = MakeDetailEditor(editor, 6 + static_cast<int>(rng_() % 8), &window_);
                if (dialog)
                    for (int i = 0; i < 3; ++i) Touch(*dialog);
                break;
            }
            default: {
                const int items[] = {3, 4, 6, 7, 9};
                auto dialog = MakeMissionEditor(editor, items[rng_() % 5], &window_);
                if (dialog)
                    for (int i = 0; i < 3; ++i) Touch(*dialog);
                break;
            }
        }
    }

private:
    void Click(QWidget& root, const char* name) {
        if (auto* b = root.findChild<QPushButton*>(QString::fromLatin1(name)); b && b->isEnabled())
            b->click();
    }
    // A list choice, keys typed into a box, or a button of the form.
    void Touch(QWidget& root) {
        QList<QWidget*> targets;
        for (QComboBox* c : root.findChildren<QComboBox*>())
            if (c->isEnabled() && c->count() > 0) targets << c;
        for (QLineEdit* e : root.findChildren<QLineEdit*>())
            if (e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parent()))
                targets << e;
        for (QPlainTextEdit* e : root.findChildren<QPlainTextEdit*>())
            if (e->isEnabled() && !e->isReadOnly()) targets << e;
        for (QPushButton* b : root.findChildren<QPushButton*>()) {
            const QString text = b->text();
            if (b->isEnabled() && !text.contains("Close") && !text.contains("Done") &&
                !b->objectName().startsWith("IDmainbutton") && !b->objectName().endsWith("Button"))
                targets << b;
        }
        if (targets.isEmpty()) return;
        QWidget* w = targets[static_cast<qsizetype>(rng_() % static_cast<unsigned>(targets.size()))];
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            const int i = static_cast<int>(rng_() % static_cast<unsigned>(c->count()));
            c->setCurrentIndex(i);
            emit c->activated(i);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            static const char* const words[] = {"7", "12", "Red", "-3", "250", "x"};
            if (rng_() % 2) QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, QString::fromLatin1(words[rng_() % 6]));
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            QTest::keyClicks(t, QStringLiteral("Go [now]"));
            QTest::keyClick(t, Qt::Key_Return);
        } else if (auto* b = qobject_cast<QPushButton*>(w); b && b->isWindow() == false) {
            b->click();
        }
    }

    MainWindow& window_;
    Session& session_;
    std::mt19937 rng_;
};

class UndoEverythingTest : public UndoHistoryTest, public ::testing::WithParamInterface<bool> {
protected:
    // Every form's every write names what it edits.
    testing::RequireScopedWrites scopedWrites;
};

TEST_P(UndoEverythingTest, UndoingAllGivesTheOpenedBytesAndRedoingAllTheEditedOnes) {
    Open(GetParam(), 6);
    const std::vector<std::uint8_t> onDisk = testing::ReadFileBytes(path);
    ASSERT_EQ(Saved(), onDisk);
    DocumentRecorder opened(session->doc);
    RandomDesigner designer(*window, *session, GetParam() ? 11 : 5);
    for (int i = 0; i < 250; ++i) designer.Edit();
    ASSERT_GT(Steps(), 100);
    auto edited = std::make_unique<MissionDocument>(session->doc);
    DocumentRecorder editedState(*edited);

    while (Undo()->isEnabled()) Undo()->click();
    EXPECT_EQ(Saved(), onDisk);
    EXPECT_TRUE(opened.Capture().empty());
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_FALSE(Undo()->isEnabled());

    while (Redo()->isEnabled()) Redo()->click();
    *edited = session->doc;
    EXPECT_TRUE(editedState.Capture().empty());
    EXPECT_EQ(session->state.dirty, 1);
}

INSTANTIATE_TEST_SUITE_P(BothGames, UndoEverythingTest, ::testing::Bool());

TEST_F(UndoHistoryTest, AWordTypedIntoABoxIsOneStepAndAnotherBoxAnother) {
    Open(false, 3);
    const int before = Steps();
    const QString original = NameBox()->text();
    Retype(NameBox(), "Red Two");
    EXPECT_EQ(Steps(), before + 1);
    QLineEdit* other = W<QLineEdit>("IDcargo(1)");
    Retype(other, "Crates");
    EXPECT_EQ(Steps(), before + 2);
    QTest::keyClicks(NameBox(), "x");
    EXPECT_EQ(Steps(), before + 3);

    Undo()->click();
    Undo()->click();
    EXPECT_EQ(NameBox()->text(), "Red Two");
    Undo()->click();
    EXPECT_EQ(NameBox()->text(), original);
    EXPECT_EQ(session->state.dirty, 0);
}

// Typing over what was typed: the keys are one step whose bytes overlap
// each other; redo must give back the last text, not an earlier byte.
TEST_F(UndoHistoryTest, RedoOfKeysTypedOverEarlierKeysGivesTheLastText) {
    Open(false, 3);
    // An empty name, then a key in another box: the keys below start a
    // step of their own from the empty name.
    NameBox()->setFocus();
    NameBox()->selectAll();
    QTest::keyClick(NameBox(), Qt::Key_Delete);
    const int cleared = Steps();
    Retype(W<QLineEdit>("IDcargo(1)"), "Crates");
    ASSERT_EQ(Steps(), cleared + 1);
    const QString original = NameBox()->text();
    ASSERT_EQ(original, "");
    QTest::keyClicks(NameBox(), "ab");
    NameBox()->selectAll();
    QTest::keyClicks(NameBox(), "xy");
    ASSERT_EQ(NameBox()->text(), "xy");
    ASSERT_EQ(Steps(), cleared + 2);
    const auto typed = Saved();
    Undo()->click();
    EXPECT_EQ(NameBox()->text(), original);
    Redo()->click();
    EXPECT_EQ(NameBox()->text(), "xy");
    EXPECT_EQ(Saved(), typed);
}

// Keys fold into one step only while they go into the same box for the
// same record: a name typed for one flight group and a name typed into the
// same box for the next are two steps, and one undo takes back the second.
class NamesForTwoFlightGroups : public UndoHistoryTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(NamesForTwoFlightGroups, AreTwoSteps) {
    Open(GetParam(), 3);
    const std::string second = FlightGroupName(session->doc, session->platform(), 1);
    const int before = Steps();
    NameBox()->setFocus();
    Retype(NameBox(), "Alpha");
    window->editor().selectFlightGroup(1);
    Retype(NameBox(), "Bravo");
    EXPECT_EQ(Steps(), before + 2);
    Undo()->click();
    EXPECT_EQ(FlightGroupName(session->doc, session->platform(), 0), "Alpha");
    EXPECT_EQ(FlightGroupName(session->doc, session->platform(), 1), second);
    Undo()->click();
    EXPECT_EQ(session->state.dirty, 0);
}

INSTANTIATE_TEST_SUITE_P(BothGames, NamesForTwoFlightGroups, ::testing::Bool());

// After Tab the focused box has nothing of its own to undo: Ctrl+Z undoes
// the mission's last step (the name typed before Tab).
TEST_F(UndoHistoryTest, CtrlZAfterTabUndoesTheNameTypedBeforeIt) {
    Open(false, 3);
    window->show();
    QApplication::setActiveWindow(window.get());
    const QString original = NameBox()->text();
    auto* tabs = W<QTabWidget>("IDmainTabs");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(NameBox())) tabs->setCurrentIndex(i);
    NameBox()->setFocus();
    ASSERT_TRUE(NameBox()->hasFocus());
    Retype(NameBox(), "Gold");
    // Tab on to the next text box: it has typing of its own to undo none.
    QWidget* focused = NameBox();
    for (int i = 0; i < 40 && (focused == NameBox() || !qobject_cast<QLineEdit*>(focused)); ++i) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
    }
    ASSERT_NE(qobject_cast<QLineEdit*>(focused), nullptr);
    ASSERT_NE(focused, NameBox());
    // The box has nothing of its own to undo: it leaves Ctrl+Z (and the redo
    // keys) to the window's shortcuts, which undo the mission's last step.
    for (const QKeyCombination keys : {QKeyCombination(Qt::CTRL | Qt::Key_Z),
                                       QKeyCombination(Qt::CTRL | Qt::Key_Y)}) {
        QKeyEvent override(QEvent::ShortcutOverride, keys.key(), keys.keyboardModifiers());
        override.setAccepted(false);
        QApplication::sendEvent(focused, &override);
        EXPECT_FALSE(override.isAccepted());
    }
    W<QAction>("undoShortcut")->trigger();
    EXPECT_EQ(NameBox()->text(), original);
    EXPECT_EQ(session->state.dirty, 0);
}

// The history's budget counts each step's bytes: large steps drop the
// oldest ones long before small ones would.
TEST_F(UndoHistoryTest, TheBudgetCountsTheBytesOfLargeSteps) {
    Open(true, 100);
    MissionEditor& editor = window->editor();
    constexpr std::size_t kBudget = std::size_t{1} << 20;
    editor.setHistoryBudget(kBudget);
    for (int i = 1; i <= 16; ++i) {
        const MissionEditor::Edit edit = editor.edit(EditedRecord::mission());
        for (int fg = 0; fg < 100; ++fg)
            for (std::uint8_t& b : session->doc.xvt.flightGroups[static_cast<std::size_t>(fg)].bytes)
                b = static_cast<std::uint8_t>(i);
    }
    // Each step changes every byte of 100 flight groups, old and new.
    const std::size_t stepBytes = 2 * 100 * sizeof(XvtFlightGroup::bytes);
    EXPECT_LE(editor.historyBytes(), kBudget);
    EXPECT_GE(editor.historyBytes(), static_cast<std::size_t>(Steps()) * stepBytes);
    EXPECT_LT(Steps(), 16);
    EXPECT_GE(Steps(), 1);
}

TEST_F(UndoHistoryTest, UndoingARenameShowsTheOldNameOnTheRosterAndTheShipLists) {
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    session->state.dirty = 0;
    Retype(NameBox(), "Alpha");
    ASSERT_EQ(W<QLabel>("IDflightName(0)")->text(), "Alpha");
    Undo()->click();
    EXPECT_EQ(W<QLabel>("IDflightName(0)")->text(), "New Flight  ");
    EXPECT_EQ(NameBox()->text(), "New Flight");
    EXPECT_EQ(Items(W<QComboBox>("IDgeneral(0)")).value(0), "New Flight");
    Redo()->click();
    EXPECT_EQ(W<QLabel>("IDflightName(0)")->text(), "Alpha");
    EXPECT_EQ(Items(W<QComboBox>("IDgeneral(0)")).value(0), "Alpha");
}

TEST_F(UndoHistoryTest, UndoingARemoveBringsTheFlightGroupBackAtItsIndex) {
    Open(true, 4);
    const XvtFlightGroup second = session->doc.xvt.flightGroups[1];
    const XvtFlightGroup third = session->doc.xvt.flightGroups[2];
    window->editor().selectFlightGroup(1);
    const QString shown = NameBox()->text();
    Button("IDbutton", 1)->click();  // Remove
    ASSERT_EQ(session->doc.flightGroupCount(Platform::Xvt), 3);
    ASSERT_EQ(session->doc.xvt.flightGroups[1].bytes, third.bytes);

    Undo()->click();
    EXPECT_EQ(session->doc.flightGroupCount(Platform::Xvt), 4);
    EXPECT_EQ(session->doc.xvt.flightGroups[1].bytes, second.bytes);
    EXPECT_EQ(session->doc.xvt.flightGroups[2].bytes, third.bytes);
    EXPECT_EQ(session->roster.currentIndex, 1);
    EXPECT_EQ(NameBox()->text(), shown);
    EXPECT_TRUE(W<QLabel>("IDflightName(3)")->isVisible() || !window->isVisible());
}

TEST_F(UndoHistoryTest, UndoingAMapMovePutsTheIconBack) {
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    auto* map = window->findChild<MapGrid*>();
    ASSERT_NE(map, nullptr);
    const QPointF start = map->iconCentreKm(0);
    map->GridMouseMove(QPointF(7.5, -3.25));
    map->GridMouseUp(Qt::RightButton);  // moves the current flight group there
    ASSERT_EQ(map->iconCentreKm(0), QPointF(7.5, -3.25));
    Undo()->click();
    EXPECT_EQ(map->iconCentreKm(0), start);
    Redo()->click();
    EXPECT_EQ(map->iconCentreKm(0), QPointF(7.5, -3.25));
}

TEST_F(UndoHistoryTest, TheWindowsShortcutsUndoAndRedo) {
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    window->show();
    QApplication::setActiveWindow(window.get());
    Retype(NameBox(), "Gold");
    auto* list = W<QComboBox>("IDgeneral(0)");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(NameBox()->text(), "New Flight");
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(NameBox()->text(), "Gold");
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(NameBox()->text(), "Gold");
}

TEST_F(UndoHistoryTest, TheMenusCheckMarksFollowAnUndoneChoice) {
    Open(false, 2);
    const int stored = session->doc.tie.header.int16(TieHeader::briefingPersonnel);
    ASSERT_NE(stored, 3);
    window->findChild<QAction*>("personnelItem(3)")->trigger();
    Undo()->click();
    EXPECT_EQ(session->doc.tie.header.int16(TieHeader::briefingPersonnel), stored);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("personnelItem(%1)").arg(i))->isChecked(),
                  i == stored)
            << i;
}

TEST_F(UndoHistoryTest, DirtyFollowsTheSavedPoint) {
    Open(false, 2);
    Retype(NameBox(), "One");
    EXPECT_EQ(session->state.dirty, 1);
    Undo()->click();
    EXPECT_EQ(session->state.dirty, 0);
    Redo()->click();
    EXPECT_EQ(session->state.dirty, 1);
    ASSERT_TRUE(window->SaveMission());
    EXPECT_EQ(session->state.dirty, 0);
    Undo()->click();
    EXPECT_EQ(session->state.dirty, 1);
    Redo()->click();
    EXPECT_EQ(session->state.dirty, 0);
    // Typing after the saved point starts a new step: undoing it reaches
    // the saved bytes again.
    QTest::keyClicks(NameBox(), "s");
    EXPECT_EQ(session->state.dirty, 1);
    Undo()->click();
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(NameBox()->text(), "One");
}

TEST_F(UndoHistoryTest, ANewMissionStaysUnsavedWhenItsEditsAreUndone) {
    ASSERT_TRUE(NewMissionOf(Platform::Xvt));
    EXPECT_FALSE(Undo()->isEnabled());
    Retype(NameBox(), "Gold");
    EXPECT_TRUE(Undo()->isEnabled());
    Undo()->click();
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_TRUE(Redo()->isEnabled());
    // Close starts afresh: nothing to undo or redo.
    prompts.modalScripts.push_back([](QDialog* d) {
        if (auto* no = d->findChild<QPushButton*>("IDbutton(1)")) no->click();
    });
    window->CloseMission();
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_FALSE(Redo()->isEnabled());
}

}  // namespace
}  // namespace qmr
