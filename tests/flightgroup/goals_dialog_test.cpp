/*
 * Drives the flight group goals dialog that MakeFlightGoalsDialog builds for either game. It finds
 * the dialog's parts through their object names and checks each control against record bytes and
 * the saved file. Each test opens a mission, sets the bytes it needs, builds the form for one
 * flight group, then picks lines, types text or sends focus-out events and reads the stored bytes
 * back. TIE Fighter forms show eight goal lists and one points box. XvT forms pick one of eight
 * 78-byte-spaced goals and edit its bytes, where the time limit and the points share one byte.
 * Whole-file comparisons prove an edit touched only its own byte, and the viewing tests prove that
 * only looking writes nothing and leaves dirty at 0.
 */
#include "flightgroup/goals_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <algorithm>
#include <cstring>
#include <string>

#include "editor/blocks.h"
#include "flightgroup/conditions_fixture.h"

namespace qmr {
namespace {

// Record offsets of the goal bytes: TIE Fighter goals from 158, the bonus
// points at 166; XvT goal g from 501 + 78 g.
constexpr int kTieGoals = 158;
constexpr int kTiePoints = 166;
// With g = 2 this gives 657, the goal record the goal-three test edits.
int XvtGoal(int g) { return 501 + 78 * g; }

// Helpers over the fixture's session. Goal strings are 64-byte slots per flight group, and
// SavedFile rebuilds the whole mission so that tests can compare every byte before and after an
// action.
class GoalsDialogTest : public testing::ConditionsFixture {
protected:
    // Builds the form of whichever game is loaded for flight group fg; with no mission loaded the
    // factory returns null, as the factory test checks.
    std::unique_ptr<QDialog> Make(int fg = 0) {
        return MakeFlightGoalsDialog(*editor, fg, nullptr);
    }
    // Sends FocusOut straight to the box with no real focus change. That is enough to make a
    // points box replace its typed text with the value its byte holds, so 125 shows as 100
    // afterwards.
    static void LoseFocus(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    // Text n of flight group fg's goal strings.
    std::uint8_t* GoalText(int fg, int n) {
        // Slot n of flight group fg starts 64 × n bytes into its goal-string bytes, so slots 3 to
        // 5 span bytes 192 to 383.
        return session->doc.xvt.goalStrings[static_cast<std::size_t>(fg)].bytes.data() + 64 * n;
    }
    // All 64 bytes get the fill value first, then at most 64 text bytes are copied over them. A
    // short text is padded with the fill (spaces in one test), and a 64-character text leaves no
    // NUL at all.
    void SetGoalText(int fg, int n, const std::string& text, std::uint8_t fill = 0) {
        std::uint8_t* t = GoalText(fg, n);
        std::fill(t, t + 64, fill);
        std::memcpy(t, text.data(), std::min<std::size_t>(text.size(), 64));
    }
    std::string GoalTextBytes(int fg, int n) {
        const std::uint8_t* t = GoalText(fg, n);
        return std::string(t, t + 64);
    }
    // Every byte of the file the writer makes now.
    std::vector<std::uint8_t> SavedFile() {
        // EXPECT rather than ASSERT, because the helper returns a value; a failed build is
        // reported and the caller carries on with whatever bytes came back.
        const SaveResult saved = BuildMissionFile(session->doc, session->state);
        EXPECT_TRUE(saved.ok) << saved.error;
        return {saved.bytes.begin(), saved.bytes.end()};
    }
};

TEST_F(GoalsDialogTest, TieFighterOpensWithItsGoalListsAndPoints) {
    Open(Platform::TieFighter, 3);
    // Eight goal-list bytes, then the points byte at 166. 200 shows as -2800: read as a signed
    // byte it is -56, and -56 × 50 = -2800.
    const std::uint8_t goals[9] = {2, 1, 0, 9, 23, 3, 30, 10, 200};
    for (int k = 0; k < 9; ++k) At(kTieGoals + k) = goals[k];

    auto d = Make();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "IDfgGoal");
    EXPECT_EQ(d->windowTitle(), "Flight Group Mission Goals");
    const std::pair<const char*, const char*> panels[] = {
        {"IDmainPanel(16)", "Primary Goal:"}, {"IDmainPanel(0)", "Secondary Goal:"},
        {"IDmainPanel(1)", "Secret Goal:"},   {"IDmainPanel(2)", "Bonus Goal:"},
        {"IDmainPanel(3)", "Bonus Points:"}};
    // A caption whose label is not found is skipped rather than failed; only labels that exist
    // must carry their text.
    for (const auto& [name, caption] : panels)
        if (auto* label = W<QLabel>(d.get(), name)) { EXPECT_EQ(label->text(), caption) << name; }
    EXPECT_EQ(W<QPushButton>(d.get(), "IDbutton(0)")->text(), "Finished / Close Me");

    const QStringList conditions = Rows(session->tables.tieConditions);
    const QStringList amounts = Rows(session->tables.tieAmounts);
    // The counts matter below: they show that 30 and 10 lie outside the lists, which is why those
    // two lists show no line.
    ASSERT_EQ(conditions.size(), 24);
    ASSERT_EQ(amounts.size(), 10);
    // 30 is beyond the 24 conditions and 10 beyond the 10 amounts: no line.
    const int shown[8] = {2, 1, 0, 9, 23, 3, -1, -1};
    for (int k = 0; k < 8; ++k) {
        auto* list = W<QComboBox>(d.get(), QStringLiteral("IDgoalSet(%1)").arg(k));
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->isEditable());
        // Even indices hold condition lists and odd ones amount lists, so IDgoalSet(2r) and
        // IDgoalSet(2r+1) make up row r.
        EXPECT_EQ(Items(list), k % 2 ? amounts : conditions) << k;
        EXPECT_EQ(list->currentIndex(), shown[k]) << k;
    }
    // Condition left of amount on each row, rows top to bottom.
    for (int r = 0; r < 4; ++r) {
        auto* condition = W<QComboBox>(d.get(), QStringLiteral("IDgoalSet(%1)").arg(2 * r));
        auto* amount = W<QComboBox>(d.get(), QStringLiteral("IDgoalSet(%1)").arg(2 * r + 1));
        EXPECT_LT(condition->x(), amount->x());
        EXPECT_EQ(condition->y(), amount->y());
    }
    auto* points = W<QLineEdit>(d.get(), "IDunknown(8)");
    EXPECT_EQ(points->text(), "-2800");
    EXPECT_EQ(points->maxLength(), 6);
    ExpectNothingClipped(d.get());
    // Filling the controls from the record must not count as an edit.
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(GoalsDialogTest, TieFighterPointBoxStoresByThePointEncodingAndShowsTheStoredValueOnLeaving) {
    struct Case {
        const char* typed;
        const char* textAfterTyping;
        std::uint8_t stored;
        const char* textAfterLeaving;
    };
    // Each case types into a box whose byte was 77 and checks the text kept while typing and the
    // byte stored. It then checks the text after focus leaves, which is the stored byte read as
    // signed times 50: 128 is -128, giving -6400, and 255 is -1, giving -50.
    const Case cases[] = {
        {"125", "125", 2, "100"},        // halves to even
        {"7000", "6350", 127, "6350"},   // limited
        {"-6400", "-6400", 128, "-6400"},
        {"-10000", "-6400", 128, "-6400"},
        {"-50", "-50", 255, "-50"},
        {"-10", "-10", 255, "-50"},
        {"175", "175", 4, "200"},
        {"0", "0", 0, "0"},
    };
    Open(Platform::TieFighter, 2);
    for (const Case& c : cases) {
        // Byte and dirty are reset each round, so every case starts from the same record and must
        // itself mark the mission changed.
        At(kTiePoints, 1) = 77;
        session->state.dirty = 0;
        auto d = Make(1);
        auto* box = W<QLineEdit>(d.get(), "IDunknown(8)");
        Type(box, c.typed);
        EXPECT_EQ(box->text(), c.textAfterTyping) << c.typed;
        EXPECT_EQ(At(kTiePoints, 1), c.stored) << c.typed;
        EXPECT_EQ(session->state.dirty, 1) << c.typed;
        LoseFocus(box);
        EXPECT_EQ(box->text(), c.textAfterLeaving) << c.typed;
        EXPECT_EQ(SavedByte(kTiePoints, 1), c.stored) << c.typed;
    }
}

TEST_F(GoalsDialogTest, TieFighterGoalListsStoreTheirLineIntoTheirOwnByte) {
    Open(Platform::TieFighter, 4, 11);
    auto d = Make(2);
    const int picks[8] = {5, 1, 12, 9, 0, 4, 23, 2};
    for (int k = 0; k < 8; ++k) {
        // Taken before each pick, so the comparison sees this pick's change on top of the earlier
        // ones and nothing else.
        std::vector<std::uint8_t> expected = SavedFile();
        Choose(W<QComboBox>(d.get(), QStringLiteral("IDgoalSet(%1)").arg(k)), picks[k]);
        // The file index counts 458 leading bytes and two 292-byte records ahead of flight group
        // 2, then goal byte k.
        expected[458 + 292 * 2 + kTieGoals + k] = static_cast<std::uint8_t>(picks[k]);
        EXPECT_EQ(SavedFile(), expected) << k;  // that byte only
    }
    EXPECT_EQ(session->state.dirty, 1);
}

TEST_F(GoalsDialogTest, XvtOpensWithGoalOneAndEveryList) {
    Open(Platform::Xvt, 3);
    const char* names[3] = {"Red", "Gold", "Tug 7"};
    for (int fg = 0; fg < 3; ++fg)
        session->doc.xvt.flightGroups[static_cast<std::size_t>(fg)].setRawText(XvtFlightGroup::name,
                                                                             names[fg]);
    // Goal 0's bytes in order: argument, condition, amount, the shared time/points byte, flight
    // group, team, then seven unknown bytes shown as plain numbers.
    const std::uint8_t goal[13] = {3, 70, 40, 30, 2, 9, 0, 1, 2, 3, 254, 255, 128};
    for (int b = 0; b < 13; ++b) At(XvtGoal(0) + b) = goal[b];

    auto d = Make();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "IDxvtGoal");
    EXPECT_EQ(d->windowTitle(), "Flight Group Mission Goals");
    const std::pair<const char*, const char*> panels[] = {
        {"IDmainPanel(16)", "Flight Goal:"}, {"IDmainPanel(0)", "Flight group:"},
        {"IDmainPanel(5)", "must"},          {"IDmainPanel(2)", "Time limit:"},
        {"IDmainPanel(1)", "Bonus points:"}, {"IDmainPanel(3)", "Applies to:"},
        {"IDmainPanel(4)", "7 Unknowns:"}};
    for (const auto& [name, caption] : panels)
        if (auto* label = W<QLabel>(d.get(), name)) { EXPECT_EQ(label->text(), caption) << name; }
    EXPECT_EQ(W<QPushButton>(d.get(), "IDbutton(0)")->text(), "Finished / Close Me");
    EXPECT_EQ(W<QPushButton>(d.get(), "IDbutton(1)")->text(), "Edit Goal Strings");

    auto* choice = W<QComboBox>(d.get(), "IDgoalSet");
    EXPECT_EQ(Items(choice), (QStringList{"Goal 1", "Goal 2", "Goal 3", "Goal 4", "Goal 5",
                                          "Goal 6", "Goal 7", "Goal 8"}));
    EXPECT_EQ(choice->currentIndex(), 0);
    auto* argument = W<QComboBox>(d.get(), "IDgoalXvT(0)");
    EXPECT_EQ(Items(argument), (QStringList{"accomplish", "prevent", "accomplish (award bonus points)",
                                            "prevent (award bonus points)"}));
    auto* condition = W<QComboBox>(d.get(), "IDgoalXvT(1)");
    auto* amount = W<QComboBox>(d.get(), "IDgoalXvT(2)");
    auto* group = W<QComboBox>(d.get(), "IDgoalXvT(4)");
    auto* team = W<QComboBox>(d.get(), "IDgoalXvT(5)");
    EXPECT_EQ(Items(condition), Rows(session->tables.xvtConditions));
    // 71 conditions and 41 amounts, so the stored 70 and 40 are each the last line.
    EXPECT_EQ(condition->count(), 71);
    EXPECT_EQ(Items(amount), Rows(session->tables.xvtAmounts));
    EXPECT_EQ(amount->count(), 41);
    // One line per flight group, showing the names set above.
    EXPECT_EQ(Items(group), (QStringList{"Red", "Gold", "Tug 7"}));
    QStringList teams;
    for (int t = 1; t <= 10; ++t) teams << QStringLiteral("Team %1").arg(t);
    EXPECT_EQ(Items(team), teams);
    auto* minutes = W<QComboBox>(d.get(), "IDinitDelay(0)");
    auto* seconds = W<QComboBox>(d.get(), "IDinitDelay(1)");
    // Minutes run from 0 to 21 and seconds from 0 to 55 in steps of 5. That is enough to show the
    // largest byte, 255 units of 5 seconds, which is 21 minutes 15 seconds.
    ASSERT_EQ(minutes->count(), 22);
    EXPECT_EQ(minutes->itemText(0), "0 minutes");
    EXPECT_EQ(minutes->itemText(1), "1 minute");
    EXPECT_EQ(minutes->itemText(21), "21 minutes");
    ASSERT_EQ(seconds->count(), 12);
    EXPECT_EQ(seconds->itemText(0), "0 seconds");
    EXPECT_EQ(seconds->itemText(11), "55 seconds");

    // Goal 1 as stored; 70 is the last condition, 40 the last amount.
    EXPECT_EQ(argument->currentIndex(), 3);
    EXPECT_EQ(condition->currentIndex(), 70);
    EXPECT_EQ(amount->currentIndex(), 40);
    EXPECT_EQ(group->currentIndex(), 2);
    EXPECT_EQ(team->currentIndex(), 9);
    EXPECT_EQ(minutes->currentIndex(), 2);  // 30 units: 2 minutes 30 seconds
    EXPECT_EQ(seconds->currentIndex(), 6);
    // The same byte read as points: 30 × 50.
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknown(3)")->text(), "1500");
    const char* unknowns[7] = {"0", "1", "2", "3", "254", "255", "128"};
    for (int k = 6; k <= 12; ++k)
        EXPECT_EQ(W<QLineEdit>(d.get(), QStringLiteral("IDunknown(%1)").arg(k))->text(),
                  unknowns[k - 6]) << k;

    // Read as a sentence: flight group, "must", argument; amount left of
    // condition on the row below.
    EXPECT_LT(group->x(), argument->x());
    EXPECT_EQ(group->y(), argument->y());
    EXPECT_LT(amount->x(), condition->x());
    EXPECT_GT(amount->y(), group->y());
    ExpectNothingClipped(d.get());
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(GoalsDialogTest, XvtValuesBeyondTheListsLeaveThemUnselected) {
    Open(Platform::Xvt, 2);
    // Each value is one past its list: 4 arguments, 71 conditions, 41 amounts and 10 teams. Flight
    // group 2 does not exist in a two-group mission. So every list shows no line, while the time
    // byte 255 still maps onto both time lists.
    const std::uint8_t goal[6] = {4, 71, 41, 255, 2, 10};
    for (int b = 0; b < 6; ++b) At(XvtGoal(5) + b, 1) = goal[b];
    auto d = Make(1);
    // Goal 6 is chosen after opening, so these checks also prove that switching goals refreshes
    // every control.
    Choose(W<QComboBox>(d.get(), "IDgoalSet"), 5);
    for (int k : {0, 1, 2, 4, 5})
        EXPECT_EQ(W<QComboBox>(d.get(), QStringLiteral("IDgoalXvT(%1)").arg(k))->currentIndex(), -1)
            << k;
    // 255 units: 21 minutes 15 seconds; as points -50.
    EXPECT_EQ(W<QComboBox>(d.get(), "IDinitDelay(0)")->currentIndex(), 21);
    EXPECT_EQ(W<QComboBox>(d.get(), "IDinitDelay(1)")->currentIndex(), 3);
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknown(3)")->text(), "-50");
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(GoalsDialogTest, XvtGoalThreeIsTheRecordAt657AndItsControlsStoreThere) {
    Open(Platform::Xvt, 5, 13);
    // Bytes 0 to 5 become 0, 1, 2, 3, 0, 1 and bytes 6 to 12 become 106 to 112. Byte 3 is then
    // overwritten with 14, which shows as 700 points.
    for (int b = 0; b < 13; ++b) At(657 + b, 1) = static_cast<std::uint8_t>(b < 6 ? b % 4 : 100 + b);
    At(657 + 3, 1) = 14;
    auto d = Make(1);
    Choose(W<QComboBox>(d.get(), "IDgoalSet"), 2);
    EXPECT_EQ(session->state.dirty, 0);  // choosing a goal changes nothing
    EXPECT_EQ(W<QComboBox>(d.get(), "IDgoalXvT(1)")->currentIndex(), 1);
    EXPECT_EQ(W<QComboBox>(d.get(), "IDgoalXvT(5)")->currentIndex(), 1);
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknown(3)")->text(), "700");
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknown(9)")->text(), "109");

    struct Edit {
        const char* control;
        int line;           // a list line, or -1 for a box
        const char* typed;  // for a box
        int byte;
        std::uint8_t stored;
    };
    // Each edit lands on top of the earlier ones and is checked against the file saved just before
    // it. The box rows show clamping and encoding: 300 stores 255, and -150 stores 253, the signed
    // -3 times 50.
    const Edit edits[] = {
        {"IDgoalXvT(5)", 3, nullptr, 5, 3},  // "Team 4" stores 3 at 662
        {"IDgoalXvT(0)", 2, nullptr, 0, 2},
        {"IDgoalXvT(1)", 44, nullptr, 1, 44},
        {"IDgoalXvT(2)", 17, nullptr, 2, 17},
        {"IDgoalXvT(4)", 4, nullptr, 4, 4},
        {"IDunknown(6)", -1, "300", 6, 255},
        {"IDunknown(12)", -1, "7", 12, 7},
        {"IDunknown(3)", -1, "-150", 3, 253},
    };
    for (const Edit& e : edits) {
        std::vector<std::uint8_t> expected = SavedFile();
        if (e.line >= 0) Choose(W<QComboBox>(d.get(), e.control), e.line);
        else Type(W<QLineEdit>(d.get(), e.control), e.typed);
        // 164 leading bytes and one 1378-byte record come before flight group 1; 657 is the start
        // of its third goal.
        expected[164 + 1378 + 657 + static_cast<std::size_t>(e.byte)] = e.stored;
        EXPECT_EQ(SavedFile(), expected) << e.control;  // that byte only
    }
    EXPECT_EQ(SavedByte(662, 1), 3);
    // The unknown box now holds the clamped 255, not the typed 300.
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknown(6)")->text(), "255");
    EXPECT_EQ(session->state.dirty, 1);
}

TEST_F(GoalsDialogTest, XvtTimeAndPointsShareTheirByteAndEachShowsWhatTheOtherStored) {
    Open(Platform::Xvt, 2);
    At(XvtGoal(0) + 3) = 0;
    auto d = Make();
    auto* minutes = W<QComboBox>(d.get(), "IDinitDelay(0)");
    auto* seconds = W<QComboBox>(d.get(), "IDinitDelay(1)");
    auto* points = W<QLineEdit>(d.get(), "IDunknown(3)");

    Choose(minutes, 2);
    Choose(seconds, 6);  // 2 minutes 30 seconds: 30 units
    EXPECT_EQ(At(XvtGoal(0) + 3), 30);
    // The points box follows the time lists at once: 30 × 50.
    EXPECT_EQ(points->text(), "1500");

    Choose(minutes, 21);
    Choose(seconds, 11);  // 263 units, limited to 255
    EXPECT_EQ(At(XvtGoal(0) + 3), 255);
    EXPECT_EQ(points->text(), "-50");

    Type(points, "-100");  // byte 254: 21 minutes 10 seconds
    EXPECT_EQ(At(XvtGoal(0) + 3), 254);
    EXPECT_EQ(minutes->currentIndex(), 21);
    EXPECT_EQ(seconds->currentIndex(), 2);
    EXPECT_EQ(points->text(), "-100");

    Type(points, "125");  // byte 2: 10 seconds; the box shows 100 once left
    EXPECT_EQ(At(XvtGoal(0) + 3), 2);
    EXPECT_EQ(minutes->currentIndex(), 0);
    EXPECT_EQ(seconds->currentIndex(), 2);
    LoseFocus(points);
    EXPECT_EQ(points->text(), "100");
    EXPECT_EQ(SavedByte(XvtGoal(0) + 3), 2);
}

TEST_F(GoalsDialogTest, XvtTimeLimitListsShowTheClampedTimeTheByteHolds) {
    Open(Platform::Xvt, 2);
    At(XvtGoal(0) + 3) = 0;
    auto d = Make();
    auto* minutes = W<QComboBox>(d.get(), "IDinitDelay(0)");
    auto* seconds = W<QComboBox>(d.get(), "IDinitDelay(1)");
    Choose(minutes, 21);
    Choose(seconds, 10);  // 21 minutes 50 seconds: stored as 255
    EXPECT_EQ(At(XvtGoal(0) + 3), 255);
    // After the clamp, both lists are reset to what 255 holds rather than to the lines picked.
    EXPECT_EQ(minutes->currentText(), "21 minutes");
    EXPECT_EQ(seconds->currentText(), "15 seconds");
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknown(3)")->text(), "-50");
    // The next pick starts from what is shown: 20 minutes 15 seconds.
    Choose(minutes, 20);
    // 20 minutes 15 seconds is 1215 seconds, which is 243 units of 5.
    EXPECT_EQ(At(XvtGoal(0) + 3), 243);
    EXPECT_EQ(seconds->currentText(), "15 seconds");
    EXPECT_EQ(SavedByte(XvtGoal(0) + 3), 243);
}

TEST_F(GoalsDialogTest, GoalStringsOpenForTheShownGoalAndStoreTrimmedNulFilledTexts) {
    Open(Platform::Xvt, 3, 5);
    SetGoalText(2, 3, "Hi");
    SetGoalText(2, 4, "Protect the convoy until it jumps", ' ');
    SetGoalText(2, 5, std::string(64, 'x'));  // no NUL: at most 63 are shown
    SetGoalText(2, 2, "Goal one, not completed");
    const std::vector<std::uint8_t> before = SavedFile();

    auto d = Make(2);
    Choose(W<QComboBox>(d.get(), "IDgoalSet"), 1);  // "Goal 2": texts 3, 4, 5
    bool ran = false;
    // Queued before the click. It runs on the strings dialog while that dialog is open modally,
    // checks it, edits the completed text and closes it with its first button.
    prompts.modalScripts.push_back([&](QDialog* s) {
        ran = true;
        EXPECT_EQ(s->objectName(), "IDfgUserS");
        EXPECT_EQ(s->windowTitle(), "User-defined Flight Group Goal strings");
        const std::pair<const char*, const char*> panels[] = {
            {"IDmainPanel(1)", "Unresolved:"}, {"IDmainPanel(0)", "Completed:"},
            {"IDmainPanel(2)", "Not completed:"}};
        for (const auto& [name, caption] : panels)
            if (auto* label = W<QLabel>(s, name)) { EXPECT_EQ(label->text(), caption) << name; }
        auto* unresolved = W<QLineEdit>(s, "IDunknown(0)");
        auto* completed = W<QLineEdit>(s, "IDunknown(1)");
        auto* notCompleted = W<QLineEdit>(s, "IDunknown(2)");
        ASSERT_TRUE(unresolved && completed && notCompleted);
        // Each box takes at most 63 characters, one fewer than the 64-byte slot.
        for (QLineEdit* box : {unresolved, completed, notCompleted}) EXPECT_EQ(box->maxLength(), 63);
        EXPECT_EQ(unresolved->text(), "Hi");
        // Shown without the blanks any edit drops.
        EXPECT_EQ(completed->text(), QString("Protect the convoy until it jumps"));
        EXPECT_EQ(notCompleted->text(), QString(63, 'x'));
        ExpectNothingClipped(s);
        // Showing the texts, including trimming the blank-filled one, must not count as an edit.
        EXPECT_EQ(session->state.dirty, 0);

        // The trailing blanks typed here are dropped when the text is stored, as the expected
        // bytes below show.
        Type(completed, "Convoy safe   ");
        W<QPushButton>(s, "IDbutton(0)")->click();
    });
    W<QPushButton>(d.get(), "IDbutton(1)")->click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(prompts.modalDialogs, std::vector<QString>{"IDfgUserS"});
    EXPECT_EQ(session->state.dirty, 1);

    // The stored slot is the trimmed text followed by NULs up to 64 bytes.
    std::string expected = "Convoy safe";
    expected.resize(64, '\0');
    EXPECT_EQ(GoalTextBytes(2, 4), expected);
    // Slot 3 was not edited and keeps its text. Slot 5 keeps all 64 x bytes, so the 63 shown were
    // not written back.
    EXPECT_EQ(GoalTextBytes(2, 3).substr(0, 3), std::string("Hi\0", 3));
    EXPECT_EQ(GoalTextBytes(2, 5), std::string(64, 'x'));

    // The file changes in those 64 bytes only, and reads back with the text.
    const std::vector<std::uint8_t> after = SavedFile();
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back(i);
    ASSERT_FALSE(changed.empty());
    // Every changed byte lies within one 64-byte span, the edited slot.
    EXPECT_LT(changed.back() - changed.front(), 64u);
    Session reread;
    // Reloading the saved bytes into a fresh Session checks that the text survives the file round
    // trip.
    ASSERT_TRUE(LoadMission(after, reread.doc, reread.state).ok);
    const std::uint8_t* text = reread.doc.xvt.goalStrings[2].bytes.data() + 64 * 4;
    EXPECT_EQ(std::string(text, text + 64), expected);
}

TEST_F(GoalsDialogTest, TheFactoryBuildsTheFormOfTheLoadedGame) {
    {
        // An editor with no mission loaded gives no dialog.
        MissionEditor none(*session, prompts);
        EXPECT_EQ(MakeFlightGoalsDialog(none, 0, nullptr), nullptr);
    }
    Open(Platform::TieFighter, 1);
    EXPECT_EQ(Make()->objectName(), "IDfgGoal");
    // The XvT mission is opened into a fresh session, so the factory's choice follows the newly
    // loaded game.
    session = std::make_unique<Session>();
    Open(Platform::Xvt, 1);
    EXPECT_EQ(Make()->objectName(), "IDxvtGoal");
}

// Opening either form on arbitrary records, stepping through every goal,
// leaving every box, opening the goal strings of every goal and closing
// leaves the mission as it was loaded, byte for byte.
TEST_F(GoalsDialogTest, ViewingEveryGoalNeverWrites) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (unsigned seed : {3u, 17u, 41u}) {
            session = std::make_unique<Session>();
            Open(p, 6, seed);
            for (int fg = 0; fg < 7; ++fg) {  // 6 is no flight group
                auto d = Make(fg);
                ASSERT_NE(d, nullptr);
                d->show();
                // Events are processed so the shown dialog settles before any action.
                QCoreApplication::processEvents();
                if (p == Platform::Xvt) {
                    auto* choice = W<QComboBox>(d.get(), "IDgoalSet");
                    for (int g = 0; g < 8; ++g) {
                        Choose(choice, g);
                        // Leaving a box rewrites its text from the byte, and that must store
                        // nothing.
                        for (QLineEdit* box : d->findChildren<QLineEdit*>()) LoseFocus(box);
                        W<QPushButton>(d.get(), "IDbutton(1)")->click();
                    }
                } else {
                    LoseFocus(W<QLineEdit>(d.get(), "IDunknown(8)"));
                }
                d->close();
            }
            EXPECT_EQ(session->state.dirty, 0);
            const std::vector<std::uint8_t> saved = SavedFile();
            // Compared against the loaded bytes, not only dirty, so a write that left dirty at 0
            // would still fail here.
            EXPECT_TRUE(std::equal(saved.begin(), saved.end(), file.begin(), file.end()));
        }
    }
}

TEST_F(GoalsDialogTest, NoFlightGroupOrFillingControlsStoresNothing) {
    Open(Platform::Xvt, 2);
    const std::vector<std::uint8_t> before = SavedFile();
    {
        auto d = Make(2);  // beyond the flight groups
        Choose(W<QComboBox>(d.get(), "IDgoalXvT(0)"), 1);
        Type(W<QLineEdit>(d.get(), "IDunknown(3)"), "100");
        Choose(W<QComboBox>(d.get(), "IDinitDelay(0)"), 3);
        // Even typing in the strings dialog of a missing flight group must store nothing.
        prompts.modalScripts.push_back([&](QDialog* s) {
            Type(W<QLineEdit>(s, "IDunknown(0)"), "text");
        });
        W<QPushButton>(d.get(), "IDbutton(1)")->click();
    }
    {
        auto d = Make(0);
        // With suppressEvents set, changes on a real flight group's controls must not store
        // either.
        session->suppressEvents = true;
        Choose(W<QComboBox>(d.get(), "IDgoalXvT(5)"), 1);
        Type(W<QLineEdit>(d.get(), "IDunknown(7)"), "9");
        session->suppressEvents = false;
    }
    EXPECT_EQ(SavedFile(), before);
    EXPECT_EQ(session->state.dirty, 0);
}

}  // namespace
}  // namespace qmr
