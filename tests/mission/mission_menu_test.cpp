// The Mission menu on the real main window: its entries per game, pilot
// survival in the menu itself, and the entries that open the small mission
// dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "document/mission_file.h"
#include "editor/blocks.h"
#include "support/form_helpers.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::Pick;

// Runs every test on the real main window started by the harness, with canned answers in `prompts`
// standing in for the user at file prompts and modal dialogs.
class MissionMenuTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    // The harness must start the window before any test touches `window` or `session`.
    void SetUp() override { ASSERT_TRUE(StartWindow()); }

    // Finds an action by object name anywhere under the main window; a missing name is reported as
    // a failure that names it.
    QAction* action(const QString& name) const {
        QAction* a = window->findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name.toStdString();
        return a;
    }
    // Menu entries are found by their indexed object names, so `item(6)` is "missionItem(6)" and
    // `pilot(1)` is "pilotItem(1)".
    QAction* item(int i) const { return action(QStringLiteral("missionItem(%1)").arg(i)); }
    QAction* pilot(int i) const { return action(QStringLiteral("pilotItem(%1)").arg(i)); }

    // A new mission of `platform` in place of the open one, saved at once
    // to a file of its own (a new mission starts changed and asks for its
    // file); the prompts seen so far are forgotten.
    void New(Platform platform) {
        // The first call starts from an empty window, so there is nothing to save or close yet.
        if (session->missionOpen()) {
            ASSERT_TRUE(window->SaveMission());
            ASSERT_TRUE(window->CloseMission());
        }
        ASSERT_TRUE(NewMissionOf(platform));
        // The queued answer is used by the save prompt that follows; the counter gives each
        // mission its own file, new1.tie, new2.tie and so on.
        prompts.fileAnswers.push_back(dir.filePath(QStringLiteral("new%1.tie").arg(++made)));
        ASSERT_TRUE(window->SaveMission());
        // Clearing the log lets each test read from Dialogs() only the dialogs it opened itself.
        prompts.modalDialogs.clear();
    }
    int made = 0;  // new missions saved so far
    // Reads back whatever the last save wrote to the session's file.
    std::vector<std::uint8_t> FileBytes() const {
        return testing::ReadFileBytes(QString::fromStdString(session->state.filePath));
    }
    // The dialogs run so far, by name.
    std::string Dialogs() const {
        // Joins the object names with single spaces, for example "IDtfxvMH IDxvtBMDes" after two
        // dialogs.
        return QStringList(prompts.modalDialogs.begin(), prompts.modalDialogs.end())
            .join(' ')
            .toStdString();
    }
    // Queues the path for the open prompt before the open call asks for it.
    bool Open(const QString& path) {
        prompts.fileAnswers.push_back(path);
        return window->OpenMission();
    }
    // Saves, closes and opens the mission's file again.
    void SaveAndReopen() {
        // The path is read before closing, while the session still holds it.
        const QString path = QString::fromStdString(session->state.filePath);
        ASSERT_TRUE(window->SaveMission());
        ASSERT_TRUE(window->CloseMission());
        ASSERT_TRUE(Open(path));
    }
};

// One row of expectations for one missionItem index: whether it is enabled and visible under each
// game.
struct EntryState {
    int item;
    bool tieEnabled, tieVisible, xvtEnabled, xvtVisible;
};

// Each pass opens a new mission of one game and checks every Mission-menu entry against the rows
// below, plus the &Description briefing entry and the two pilot-survival checks.
TEST_F(MissionMenuTest, EntriesFollowTheGameOfTheMission) {
    const EntryState rows[] = {
        {1, true, true, false, true},   // &Pilot Survival
        {2, true, true, true, true},    // -
        {3, true, true, true, true},    // &Completion Messages
        {4, true, true, true, true},    // &Radio Messages
        {5, true, true, true, true},    // -
        {6, true, true, false, true},   // &IFF Codes
        {7, true, true, true, true},    // &Global Mission Goals
        {8, true, false, true, true},   // -
        {9, true, false, true, true},   // &Mission Class
    };
    QMenu* mission = window->findChild<QMenu*>("mnuItem(1)");
    ASSERT_NE(mission, nullptr);
    EXPECT_FALSE(mission->menuAction()->isEnabled());  // no mission yet
    // TIE Fighter comes again last, so the entries must also switch back after an XvT mission and
    // not only be set once.
    for (Platform p : {Platform::TieFighter, Platform::Xvt, Platform::TieFighter}) {
        New(p);
        const bool tie = p == Platform::TieFighter;
        EXPECT_TRUE(mission->menuAction()->isEnabled());
        for (const EntryState& r : rows) {
            // The visible flag chosen for the current game also limits the expected enabled state.
            const bool visible = tie ? r.tieVisible : r.xvtVisible;
            EXPECT_EQ(item(r.item)->isVisible(), visible) << r.item;
            // (A hidden entry is also disabled.)
            EXPECT_EQ(item(r.item)->isEnabled(), visible && (tie ? r.tieEnabled : r.xvtEnabled))
                << r.item;
        }
        EXPECT_EQ(action("briefingItem(6)")->isVisible(), !tie);  // &Description
        // A new mission's pilot is rescued; XvT has no pilot survival.
        EXPECT_EQ(pilot(0)->isChecked(), tie);
        // "&Captured" starts unchecked on both games.
        EXPECT_FALSE(pilot(1)->isChecked());
    }
}

TEST_F(MissionMenuTest, CapturedStoresOneInHeaderByte13AndTheCheckFollowsTheFile) {
    New(Platform::TieFighter);
    const std::string path = session->state.filePath;
    const auto before = testing::ReadFileBytes(QString::fromStdString(path));
    // Byte 13 must exist before it is indexed.
    ASSERT_GT(before.size(), 13u);
    // A new mission's pilot is rescued, which the file holds as 0.
    EXPECT_EQ(before[13], 0);

    pilot(1)->trigger();  // &Captured
    EXPECT_EQ(session->doc.tie.header.byte(TieHeader::pilotCapture), 1);
    EXPECT_TRUE(pilot(1)->isChecked());
    EXPECT_FALSE(pilot(0)->isChecked());
    // A single menu pick counts as one change.
    EXPECT_EQ(session->state.dirty, 1);

    SaveAndReopen();
    auto after = testing::ReadFileBytes(QString::fromStdString(path));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[13], 1);
    // With byte 13 set back to 0 in the copy, the whole-file comparison proves that no other byte
    // changed.
    after[13] = 0;
    EXPECT_EQ(after, before);  // that byte only
    EXPECT_TRUE(pilot(1)->isChecked());
    EXPECT_FALSE(pilot(0)->isChecked());
    // Reopening reads the check from the file and leaves the mission unchanged.
    EXPECT_EQ(session->state.dirty, 0);

    pilot(0)->trigger();  // &Rescued
    SaveAndReopen();
    // Picking "&Rescued" again restores the file byte for byte.
    EXPECT_EQ(testing::ReadFileBytes(QString::fromStdString(path)), before);
    EXPECT_TRUE(pilot(0)->isChecked());
    EXPECT_FALSE(pilot(1)->isChecked());
}

TEST_F(MissionMenuTest, IffCodesOpensTheIffNamesDialogOnTieFighter) {
    New(Platform::TieFighter);
    // The script runs on the modal dialog while it is open and retypes the third IFF name box.
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "IFF Codes Editor");
        EXPECT_TRUE(d->isModal());
        testing::Retype(d->findChild<QLineEdit*>("IDunknown(2)"), "Traders");
    });
    item(6)->trigger();
    // Dialogs are logged by object name.
    ASSERT_EQ(Dialogs(), "IDiffCodes");
    // Reads the 12-byte IFF name at index 2; the typed name is stored followed by zero bytes up to
    // 12.
    const auto names = session->doc.tie.header.element(TieHeader::iffNames, 2, 12);
    EXPECT_EQ(std::string(names.begin(), names.end()), std::string("Traders\0\0\0\0\0", 12));
    EXPECT_EQ(session->state.dirty, 1);

    // Each opening starts afresh from the document.
    prompts.modalScripts.push_back([](QDialog* d) {
        // The second opening must show the name taken from the document.
        EXPECT_EQ(d->findChild<QLineEdit*>("IDunknown(2)")->text(), "Traders");
    });
    item(6)->trigger();
    EXPECT_EQ(prompts.modalDialogs.size(), 2u);
}

TEST_F(MissionMenuTest, MissionClassAndDescriptionOpenTheirDialogsOnXvt) {
    New(Platform::Xvt);
    // Disabled on XvT: the entry opens nothing.
    item(6)->trigger();
    EXPECT_TRUE(prompts.modalDialogs.empty());

    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Mission Classification");
        Pick(d->findChild<QComboBox*>("IDconditionB"), 5);  // "Battle"
    });
    item(9)->trigger();
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Mission Description");
        auto* box = d->findChild<QPlainTextEdit*>("IDunknown");
        EXPECT_EQ(box->toPlainText(), "Mission Summary goes here.");
        box->moveCursor(QTextCursor::End);
        // The Return key starts a new line; the file below shows the break stored as '$'.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "Then go home.");
    });
    action("briefingItem(6)")->trigger();
    EXPECT_EQ(Dialogs(), "IDtfxvMH IDxvtBMDes");
    EXPECT_EQ(session->doc.xvt.header.byte(XvtHeader::missionClass), 5);
    EXPECT_EQ(session->state.dirty, 1);

    ASSERT_TRUE(window->SaveMission());
    const auto bytes = FileBytes();
    ASSERT_GT(bytes.size(), 1024u);
    // File byte 100 holds the class stored in the header.
    EXPECT_EQ(bytes[100], 5);
    // The description is the file's last 1024 bytes: the text, then zero bytes.
    const std::string field(bytes.end() - 1024, bytes.end());
    const std::string text = "Mission Summary goes here.$Then go home.";
    EXPECT_EQ(field, text + std::string(1024 - text.size(), '\0'));
}

// No script is queued here, so every dialog that opens closes without an edit, and saving must
// reproduce the file exactly.
TEST_F(MissionMenuTest, OpeningAndClosingEveryDialogLeavesTheFileAsItWas) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        New(p);
        const auto before = FileBytes();
        // Dialogs() shows which of the three triggers opened a dialog on each game: only the IFF
        // names on TIE Fighter, and the class and description on XvT.
        for (int i : {6, 9}) item(i)->trigger();
        action("briefingItem(6)")->trigger();
        EXPECT_EQ(Dialogs(), p == Platform::TieFighter ? "IDiffCodes" : "IDtfxvMH IDxvtBMDes");
        EXPECT_EQ(session->state.dirty, 0);
        ASSERT_TRUE(window->SaveMission());
        EXPECT_EQ(FileBytes(), before);
    }
}

}  // namespace
}  // namespace qmr
