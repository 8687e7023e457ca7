/*
 * Tests the global goals dialog of both games on a ConditionsFixture session. Each test loads a
 * mission, writes goal bytes straight into the document, and builds the dialog with Make. It then
 * reads back either the controls or a freshly built file, compared byte for byte with one taken
 * before the edit. A control named IDcondition(k) maps to goal byte k, and beside it a read-only
 * overflow box shows any stored number its list has no line for. XvT adds a team and goal-type
 * choice that picks one of 30 records, plus text dialogs for each trigger.
 */
#include "mission/global_goals_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <algorithm>
#include <cstring>
#include <string>

#include "editor/blocks.h"
#include "editor/trigger_row.h"
#include "flightgroup/conditions_fixture.h"

namespace qmr {
namespace {

class GlobalGoalsDialogTest : public testing::ConditionsFixture {
protected:
    // Four flight groups fix the file offsets below and the length of the flight-group target
    // list.
    static constexpr int kFlightGroups = 4;

    std::unique_ptr<QDialog> Make() { return MakeGlobalGoalsDialog(*editor, nullptr); }

    static void LoseFocus(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // The event is sent directly, so the box runs its leave handling without a real change of
        // focus.
        QApplication::sendEvent(box, &out);
    }
    static QComboBox* List(const QWidget* d, int k) {
        return W<QComboBox>(d, QStringLiteral("IDcondition(%1)").arg(k));
    }
    static QLineEdit* Overflow(const QWidget* d, int k) {
        return testing::OverflowBox(d, QStringLiteral("IDoverflow(%1)").arg(k));
    }

    // TIE Fighter: byte b of goal set r.
    std::uint8_t& Tie(int r, int b) { return session->doc.tie.globalGoals[r].bytes[b]; }
    // XvT: byte b of goal g of team t (goal bytes count from the goal's start).
    std::uint8_t& Xvt(int t, int g, int b) {
        // A team record starts with two bytes, followed by three 42-byte goals, so byte 0 of goal
        // 1 is record byte 44.
        return session->doc.xvt.globalGoals[t].bytes[2 + 42 * g + b];
    }
    // Where those bytes lie in the saved file of a mission without messages.
    std::size_t TieFileOffset(int r, int b) const {
        // Goal sets are 28 bytes each and follow the flight groups. With four groups, byte 5 of
        // set 1 is at 458 + 1168 + 28 + 5 = 1659.
        return 458 + 292 * kFlightGroups + 28 * r + b;
    }
    std::size_t XvtFileOffset(int t, int g, int b) const {
        // Each team takes 128 bytes, which is 2 + 3 * 42. With four groups, byte 0 of team 3, goal
        // 2 is at 164 + 5512 + 384 + 2 + 84 = 6146.
        return 164 + 1378 * kFlightGroups + 128 * t + 2 + 42 * g + b;
    }
    // Text n of team t's global goal strings.
    std::uint8_t* GoalText(int t, int n) {
        return session->doc.xvt.globalGoalStrings[t].bytes.data() + 64 * n;
    }
    void SetGoalText(int t, int n, const std::string& text) {
        std::uint8_t* p = GoalText(t, n);
        // Zero-filling first leaves a text shorter than 64 NUL-terminated. A 64-character text
        // gets no NUL.
        std::fill(p, p + 64, 0);
        std::memcpy(p, text.data(), std::min<std::size_t>(text.size(), 64));
    }
    std::vector<std::uint8_t> SavedFile() {
        const SaveResult saved = BuildMissionFile(session->doc, session->state);
        EXPECT_TRUE(saved.ok) << saved.error;
        return {saved.bytes.begin(), saved.bytes.end()};
    }
    // The saved file differs from `before` at `offset` only, where it holds `value`.
    void ExpectSavedChange(const std::vector<std::uint8_t>& before, std::size_t offset,
                           std::uint8_t value, const std::string& what) {
        std::vector<std::uint8_t> expected = before;
        ASSERT_LT(offset, expected.size());
        expected[offset] = value;
        // Comparing the whole file catches a byte written anywhere else, not only a wrong value at
        // the offset.
        EXPECT_EQ(SavedFile(), expected) << what;
    }
    QStringList UnknownLines() const {
        QStringList lines;
        // There is one line per byte value, so the line index equals the stored byte.
        for (int n = 0; n < 256; ++n) lines << QStringLiteral("Unknown %1").arg(n);
        return lines;
    }
};

// ---------------------------------------------------------------- TIE Fighter

TEST_F(GlobalGoalsDialogTest, TieFighterOpensOnThePrimaryGoalsWithEveryList) {
    Open(Platform::TieFighter, kFlightGroups);
    for (int i = 0; i < kFlightGroups; ++i)
        session->doc.tie.flightGroups[i].setRawText(TieFlightGroup::name, "Alpha " + std::to_string(i));
    const std::uint8_t primary[8] = {2, 1, 3, 0, 30, 5, 4, 9};  // A: of FG 3; B: condition 30
    for (int b = 0; b < 8; ++b) Tie(0, b) = primary[b];
    Tie(0, 25) = 1;

    auto d = Make();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "IDtieGGed");
    EXPECT_EQ(d->windowTitle(), "Global Goals Editor");
    auto* set = W<QComboBox>(d.get(), "IDlbGoalSet");
    EXPECT_EQ(Items(set), QStringList({"Primary Goals", "Secondary Goals", "Bonus Goals"}));
    EXPECT_EQ(set->currentIndex(), 0);
    EXPECT_EQ(W<QPushButton>(d.get(), "IDbutton(0)")->text(), "Finished / Close Me");
    QStringList captions;
    for (QLabel* label : d->findChildren<QLabel*>())
        if (label->isVisibleTo(d.get())) captions << label->text();
    EXPECT_TRUE(captions.contains("Goal Set:"));
    EXPECT_TRUE(captions.contains("Condition A:"));
    EXPECT_TRUE(captions.contains("Condition B:"));

    const QStringList conditions = Rows(session->tables.tieConditions);
    const QStringList kinds = Rows(session->tables.tieTargetKinds);
    const QStringList amounts = Rows(session->tables.tieAmounts);
    // Trigger A uses controls 0..3 and trigger B uses 4..7. The condition, kind and amount lists
    // are fixed, while the target list depends on the kind byte.
    for (int base : {0, 4}) {
        EXPECT_EQ(Items(List(d.get(), base)), conditions);
        EXPECT_EQ(Items(List(d.get(), base + 1)), kinds);
        EXPECT_EQ(Items(List(d.get(), base + 3)), amounts);
    }
    EXPECT_EQ(Items(List(d.get(), 25)), Rows(session->tables.tieLogic));
    // Kind 1 at byte 1 gives the flight-group list, filled with the names set above. Kind 5 at
    // byte 5 gives the IFF list.
    EXPECT_EQ(Items(List(d.get(), 2)),
              QStringList({"Alpha 0", "Alpha 1", "Alpha 2", "Alpha 3"}));
    EXPECT_EQ(Items(List(d.get(), 6)), Rows(session->tables.tieIffs));

    // Line = byte, condition 30 beyond the 24 conditions in its overflow box.
    const int shown[8] = {2, 1, 3, 0, -1, 5, 4, 9};
    // Every list selects its byte as its line except condition 30. It has no line among 24, so the
    // list shows index -1 and its overflow box appears.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(List(d.get(), k)->currentIndex(), shown[k]) << k;
        EXPECT_EQ(Overflow(d.get(), k)->isVisibleTo(d.get()), shown[k] < 0) << k;
    }
    EXPECT_EQ(Overflow(d.get(), 4)->text(), "30");
    EXPECT_EQ(List(d.get(), 25)->currentIndex(), 1);
    d->show();
    // Left to right: amount, target kind, target, condition; A above B.
    auto x = [&](int k) { return List(d.get(), k)->mapTo(d.get(), QPoint(0, 0)).x(); };
    auto y = [&](int k) { return List(d.get(), k)->mapTo(d.get(), QPoint(0, 0)).y(); };
    EXPECT_LT(x(3), x(1));
    EXPECT_LT(x(1), x(2));
    EXPECT_LT(x(2), x(0));
    EXPECT_LT(y(0), y(25));
    EXPECT_LT(y(25), y(4));
    ExpectNothingClipped(d.get());
    // Opening and laying out the dialog must not mark the mission changed.
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(GlobalGoalsDialogTest, TieFighterBonusGoalsShowRecordTwoWithItsOwnTargetLists) {
    Open(Platform::TieFighter, kFlightGroups);
    const std::uint8_t primary[8] = {2, 1, 3, 0, 2, 1, 0, 0};
    const std::uint8_t bonus[8] = {7, 23, 200, 2, 4, 12, 17, 1};
    for (int b = 0; b < 8; ++b) {
        Tie(0, b) = primary[b];
        Tie(2, b) = bonus[b];
    }
    Tie(0, 25) = 0;
    Tie(2, 25) = 9;

    auto d = Make();
    EXPECT_EQ(Items(List(d.get(), 2)).size(), kFlightGroups);
    // Switching to set 2 only reads another record, so it must not mark the mission changed.
    Choose(W<QComboBox>(d.get(), "IDlbGoalSet"), 2);
    EXPECT_EQ(session->state.dirty, 0);
    // Kinds 23 and 12 list "Unknown 0" .. "Unknown 255"; the target byte
    // selects the line of its own number.
    EXPECT_EQ(Items(List(d.get(), 2)), UnknownLines());
    EXPECT_EQ(List(d.get(), 2)->currentIndex(), 200);
    EXPECT_EQ(Items(List(d.get(), 6)), UnknownLines());
    EXPECT_EQ(List(d.get(), 6)->currentIndex(), 17);
    for (int k : {0, 3, 4, 7}) EXPECT_EQ(List(d.get(), k)->currentIndex(), bonus[k]) << k;
    // The kinds themselves are beyond the 9 kinds of TIE Fighter.
    EXPECT_EQ(Overflow(d.get(), 1)->text(), "23");
    EXPECT_EQ(Overflow(d.get(), 5)->text(), "12");
    EXPECT_TRUE(Overflow(d.get(), 5)->isVisibleTo(d.get()));
    EXPECT_TRUE(Overflow(d.get(), 25)->isVisibleTo(d.get()));
    EXPECT_EQ(Overflow(d.get(), 25)->text(), "9");
    // Logic 9 has no line, so the list shows index -1 and the overflow box shows "9".
    EXPECT_EQ(List(d.get(), 25)->currentIndex(), -1);

    // Back to the primary goals: their flight group list again.
    Choose(W<QComboBox>(d.get(), "IDlbGoalSet"), 0);
    EXPECT_EQ(Items(List(d.get(), 2)).size(), kFlightGroups);
    // The target list is rebuilt from the primary record's kind 1, so target 3 is selected again.
    EXPECT_EQ(List(d.get(), 2)->currentIndex(), 3);
    EXPECT_FALSE(Overflow(d.get(), 25)->isVisibleTo(d.get()));
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(GlobalGoalsDialogTest, TieFighterListsStoreIntoTheChosenGoalSetOnly) {
    Open(Platform::TieFighter, kFlightGroups, 11);
    Tie(1, 1) = 1;  // secondary A: flight group target
    Tie(1, 2) = 2;
    auto d = Make();
    Choose(W<QComboBox>(d.get(), "IDlbGoalSet"), 1);
    struct Case {
        int k;
        int line;
        std::uint8_t stored;
    };
    // Each case picks a line and expects only that byte of set 1 to change in the file, becoming
    // the line number.
    const Case cases[] = {{0, 5, 5}, {3, 8, 8}, {2, 3, 3}, {4, 23, 23}, {7, 6, 6}, {25, 1, 1}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> before = SavedFile();
        Choose(List(d.get(), c.k), c.line);
        ExpectSavedChange(before, TieFileOffset(1, c.k), c.stored, "IDcondition(" + std::to_string(c.k) + ")");
    }
    EXPECT_EQ(session->state.dirty, 1);

    // A new target kind resets the target to 0 and selects line 0 of the
    // rebuilt list.
    Tie(1, 6) = 77;
    const std::vector<std::uint8_t> before = SavedFile();
    Choose(List(d.get(), 5), 2);  // "Ship Type"
    std::vector<std::uint8_t> expected = before;
    expected[TieFileOffset(1, 5)] = 2;
    expected[TieFileOffset(1, 6)] = 0;
    EXPECT_EQ(SavedFile(), expected);
    EXPECT_EQ(Items(List(d.get(), 6)).first(), Rows(session->tables.tieCraftTypes).at(1));
    EXPECT_EQ(List(d.get(), 6)->currentIndex(), 0);
}

TEST_F(GlobalGoalsDialogTest, GlobalGroupTargetsShowTheirLineOrTheUnusedNumberInTheOverflowBox) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        session = std::make_unique<Session>();
        Open(p, kFlightGroups, 5);
        // The flight groups use global groups 3, 0, 3 and 7, and in XvT global units 9, 9, 2 and
        // 4. The lists show each number once, in ascending order.
        SetGlobalNumbers({3, 0, 3, 7}, {9, 9, 2, 4});
        // Trigger A: global group 5 (no flight group uses it); trigger B:
        // global group 3 (XvT: C global unit 6, D global unit 4).
        std::uint8_t* goal = p == Platform::Xvt ? &Xvt(0, 0, 0) : &Tie(0, 0);
        const std::uint8_t bytes[] = {2, 8, 5, 0, 2, 8, 3, 0};
        std::copy(std::begin(bytes), std::end(bytes), goal);
        if (p == Platform::Xvt) {
            // The XvT pair starting at goal byte 11 uses kind 23, which gives the global unit
            // list.
            const std::uint8_t units[] = {2, 23, 6, 0, 2, 23, 4, 0};
            std::copy(std::begin(units), std::end(units), goal + 11);
        }
        auto d = Make();
        const QStringList groups = {"Global Group 0", "Global Group 3", "Global Group 7"};
        EXPECT_EQ(Items(List(d.get(), 2)), groups);
        // No flight group uses 5, so no line matches and the box shows the raw number.
        EXPECT_EQ(List(d.get(), 2)->currentIndex(), -1);
        EXPECT_TRUE(Overflow(d.get(), 2)->isVisibleTo(d.get()));
        EXPECT_EQ(Overflow(d.get(), 2)->text(), "5");
        EXPECT_EQ(List(d.get(), 6)->currentIndex(), 1);
        EXPECT_FALSE(Overflow(d.get(), 6)->isVisibleTo(d.get()));
        if (p == Platform::Xvt) {
            EXPECT_EQ(Items(List(d.get(), 13)),
                      QStringList({"Global Unit 2", "Global Unit 4", "Global Unit 9"}));
            EXPECT_EQ(Overflow(d.get(), 13)->text(), "6");
            EXPECT_TRUE(Overflow(d.get(), 13)->isVisibleTo(d.get()));
            EXPECT_EQ(List(d.get(), 17)->currentIndex(), 1);
        }
        EXPECT_EQ(session->state.dirty, 0);

        // Picking the third line stores the number it shows and hides the box.
        Choose(List(d.get(), 2), 2);
        EXPECT_EQ(goal[2], 7);
        EXPECT_FALSE(Overflow(d.get(), 2)->isVisibleTo(d.get()));
        if (p == Platform::Xvt) {
            Choose(List(d.get(), 13), 2);
            EXPECT_EQ(goal[13], 9);
        }
        EXPECT_EQ(session->state.dirty, 1);
    }
}

TEST_F(GlobalGoalsDialogTest, AGlobalGroupOrUnitKindStoresTheNumberItsFirstLineShows) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        SCOPED_TRACE(p == Platform::Xvt ? "XvT" : "TIE");
        Open(p, kFlightGroups);
        if (p == Platform::Xvt)
            SetGlobalNumbers({5, 8, 5, 9}, {7, 3, 7, 3});
        else
            SetGlobalNumbers({5, 8, 5, 9});
        auto d = Make();
        std::uint8_t& kind = p == Platform::Xvt ? Xvt(0, 0, 1) : Tie(0, 1);
        std::uint8_t& target = p == Platform::Xvt ? Xvt(0, 0, 2) : Tie(0, 2);
        // Choosing kind 8 fills the target with the smallest group in use, 5, so the target never
        // names a group that no flight group uses.
        Choose(List(d.get(), 1), 8);
        EXPECT_EQ(kind, 8);
        EXPECT_EQ(target, 5);
        EXPECT_EQ(List(d.get(), 2)->currentText(), "Global Group 5");
        EXPECT_FALSE(Overflow(d.get(), 2)->isVisibleTo(d.get()));
        if (p == Platform::Xvt) {
            // In XvT, kind 23 switches to the units {3, 7} and stores 3.
            Choose(List(d.get(), 1), 23);
            EXPECT_EQ(target, 3);
            EXPECT_EQ(List(d.get(), 2)->currentText(), "Global Unit 3");
        }
        const QString shown = List(d.get(), 2)->currentText();
        d->close();
        // Reopening the dialog proves that the stored byte changed, not only the control.
        d = Make();
        EXPECT_EQ(List(d.get(), 2)->currentText(), shown);
    }
}

TEST_F(GlobalGoalsDialogTest, TypingIntoAnOverflowBoxChangesNothing) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        session = std::make_unique<Session>();
        Open(p, kFlightGroups);
        std::uint8_t* goal = p == Platform::Xvt ? &Xvt(0, 0, 0) : &Tie(0, 0);
        goal[0] = 200;
        const std::vector<std::uint8_t> before = SavedFile();
        auto d = Make();
        QLineEdit* box = Overflow(d.get(), 0);
        ASSERT_TRUE(box->isVisibleTo(d.get()));
        QTest::keyClicks(box, "999");
        EXPECT_EQ(box->text(), "200");  // typing is refused
        // The file is unchanged and the mission stays unmarked.
        EXPECT_EQ(SavedFile(), before);
        EXPECT_EQ(session->state.dirty, 0);
    }
}

// ---------------------------------------------------------------- XvT

TEST_F(GlobalGoalsDialogTest, XvtOpensOnTeamOnesFirstGoalWithEveryControl) {
    Open(Platform::Xvt, kFlightGroups);
    // The area bytes feed controls 0..21 in order.
    const std::uint8_t area[22] = {1, 1, 2, 0, 5, 2, 3, 4, 17, 250, 1,
                                   3, 5, 1, 2, 80, 12, 9, 40, 0, 255, 0};
    std::copy(std::begin(area), std::end(area), &Xvt(0, 0, 0));
    // Byte 39 is the set logic, byte 40 is shown in IDunknownB(0), and byte 41 holds the point
    // value.
    Xvt(0, 0, 39) = 1;
    Xvt(0, 0, 40) = 66;
    Xvt(0, 0, 41) = 200;  // -2800 points

    auto d = Make();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "IDggXvT");
    EXPECT_EQ(d->windowTitle(), "Global Goals Editor");
    QStringList teams;
    for (int t = 1; t <= 10; ++t) teams << QStringLiteral("Team %1 (Goal Set %1)").arg(t);
    EXPECT_EQ(Items(W<QComboBox>(d.get(), "IDlbGoalSet")), teams);
    EXPECT_EQ(Items(W<QComboBox>(d.get(), "IDlbGoalType")),
              QStringList({"Accomplish Primary", "Preven Primary", "Accomplish Other"}));
    EXPECT_EQ(W<QComboBox>(d.get(), "IDlbGoalSet")->currentIndex(), 0);
    EXPECT_EQ(W<QComboBox>(d.get(), "IDlbGoalType")->currentIndex(), 0);
    const char* buttons[] = {"Condition A:", "Condition B:", "Condition C:", "Condition D:"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(W<QPushButton>(d.get(), QStringLiteral("IDbutton(%1)").arg(i + 2))->text(),
                  buttons[i]);
    QStringList captions;
    for (QLabel* label : d->findChildren<QLabel*>())
        if (label->isVisibleTo(d.get()) && !label->text().isEmpty()) captions << label->text();
    captions.sort();
    EXPECT_EQ(captions, QStringList({"Goal Set:", "Goal Type:", "Point Value:", "Unknown:",
                                     "Unknown:", "Unknown:", "Unknown:", "Unknown:"}));

    const QStringList conditions = Rows(session->tables.xvtConditions);
    const QStringList kinds = Rows(session->tables.xvtTargetKinds);
    const QStringList amounts = Rows(session->tables.xvtAmounts);
    // XvT has four triggers, at controls 0, 4, 11 and 15, with the pair logic lists at 10 and 21.
    for (int base : {0, 4, 11, 15}) {
        EXPECT_EQ(Items(List(d.get(), base)), conditions) << base;
        EXPECT_EQ(Items(List(d.get(), base + 1)), kinds) << base;
        EXPECT_EQ(Items(List(d.get(), base + 3)), amounts) << base;
    }
    for (int k : {10, 21}) EXPECT_EQ(Items(List(d.get(), k)), Rows(session->tables.xvtLogic));
    EXPECT_EQ(Items(W<QComboBox>(d.get(), "IDconditionB")),
              QStringList({"Condition Set A -=And=- Condition Set B",
                           "Condition Set A -=Or=- Condition Set B"}));
    EXPECT_EQ(Items(List(d.get(), 13)), Rows(session->tables.xvtIffs));   // kind 5
    EXPECT_EQ(Items(List(d.get(), 17)), Rows(session->tables.xvtTeams));  // kind 12

    // Lists: line = byte; beyond the lines in the overflow box.
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21}) {
        // A byte at or beyond the list's line count has no line, so the list shows none and the
        // overflow box shows the number.
        const int lines = List(d.get(), k)->count();
        const bool over = area[k] >= lines;
        EXPECT_EQ(List(d.get(), k)->currentIndex(), over ? -1 : area[k]) << k;
        EXPECT_EQ(Overflow(d.get(), k)->isVisibleTo(d.get()), over) << k;
        if (over) {
            EXPECT_EQ(Overflow(d.get(), k)->text(), QString::number(area[k])) << k;
        }
    }
    EXPECT_TRUE(Overflow(d.get(), 15)->isVisibleTo(d.get()));  // condition 80 of 71
    // Bytes 8, 9, 19 and 20 have no list and appear as plain numbers in boxes of at most three
    // characters.
    for (int k : {8, 9, 19, 20})
        EXPECT_EQ(W<QLineEdit>(d.get(), QStringLiteral("IDunknown(%1)").arg(k))->text(),
                  QString::number(area[k]));
    EXPECT_EQ(W<QComboBox>(d.get(), "IDconditionB")->currentIndex(), 1);
    EXPECT_FALSE(Overflow(d.get(), 22)->isVisibleTo(d.get()));
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknownB(0)")->text(), "66");
    auto* points = W<QLineEdit>(d.get(), "IDunknownB(1)");
    // The point byte is read as signed and multiplied by 50: 200 reads as -56, giving -2800.
    EXPECT_EQ(points->text(), "-2800");
    EXPECT_EQ(points->maxLength(), 6);
    for (int k : {8, 9, 19, 20})
        EXPECT_EQ(W<QLineEdit>(d.get(), QStringLiteral("IDunknown(%1)").arg(k))->maxLength(), 3);
    d->show();
    ExpectNothingClipped(d.get());
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(GlobalGoalsDialogTest, XvtTeamAndGoalTypeChooseTheRecordShown) {
    Open(Platform::Xvt, kFlightGroups);
    // Team 7, "Preven Primary": A targets team 4, C targets the IFF list.
    Xvt(6, 1, 0) = 3;
    Xvt(6, 1, 1) = 12;
    Xvt(6, 1, 2) = 3;
    Xvt(6, 1, 12) = 5;
    Xvt(6, 1, 13) = 2;
    Xvt(6, 1, 9) = 42;
    Xvt(6, 1, 39) = 4;  // set logic beyond its two lines
    Xvt(6, 1, 40) = 8;
    Xvt(6, 1, 41) = 3;
    auto d = Make();
    // Team 7 and goal type 1 select team record 6, goal 1.
    Choose(W<QComboBox>(d.get(), "IDlbGoalSet"), 6);
    Choose(W<QComboBox>(d.get(), "IDlbGoalType"), 1);
    EXPECT_EQ(session->state.dirty, 0);
    // Kind 12 at byte 1 gives the team list, and target 3 is its fourth line.
    EXPECT_EQ(Items(List(d.get(), 2)), Rows(session->tables.xvtTeams));
    EXPECT_EQ(List(d.get(), 2)->currentIndex(), 3);
    EXPECT_EQ(Items(List(d.get(), 13)), Rows(session->tables.xvtIffs));
    EXPECT_EQ(List(d.get(), 13)->currentIndex(), 2);
    EXPECT_EQ(List(d.get(), 0)->currentIndex(), 3);
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknown(9)")->text(), "42");
    EXPECT_EQ(W<QComboBox>(d.get(), "IDconditionB")->currentIndex(), -1);
    EXPECT_TRUE(Overflow(d.get(), 22)->isVisibleTo(d.get()));
    EXPECT_EQ(Overflow(d.get(), 22)->text(), "4");
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknownB(0)")->text(), "8");
    // Point byte 3 shows as 3 * 50 = 150.
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknownB(1)")->text(), "150");

    // Edits land in team 7's second goal.
    const std::vector<std::uint8_t> before = SavedFile();
    Choose(List(d.get(), 14), 3);
    ExpectSavedChange(before, XvtFileOffset(6, 1, 14), 3, "amount C");
}

TEST_F(GlobalGoalsDialogTest, XvtEveryControlStoresIntoItsGoalByte) {
    Open(Platform::Xvt, kFlightGroups, 13);
    // The goal is zeroed so that every choice below is a change from a known value. The four kind
    // bytes are set to 1, and byte 19 to 5 so that storing 0 there still changes it.
    for (int b = 0; b < 42; ++b) Xvt(3, 2, b) = 0;
    Xvt(3, 2, 1) = 1;
    Xvt(3, 2, 5) = 1;
    Xvt(3, 2, 12) = 1;
    Xvt(3, 2, 16) = 1;
    Xvt(3, 2, 19) = 5;
    auto d = Make();
    Choose(W<QComboBox>(d.get(), "IDlbGoalSet"), 3);
    Choose(W<QComboBox>(d.get(), "IDlbGoalType"), 2);
    struct ListCase {
        int k;
        int line;
    };
    // Each line differs from the byte it replaces, so every pick shows up in the file.
    const ListCase lists[] = {{0, 40}, {2, 3}, {3, 17}, {4, 70}, {6, 1},  {7, 40}, {10, 1},
                              {11, 9}, {13, 2}, {14, 5}, {15, 2}, {17, 0}, {18, 1}, {21, 1}};
    for (const ListCase& c : lists) {
        const std::vector<std::uint8_t> before = SavedFile();
        Choose(List(d.get(), c.k), c.line);
        ExpectSavedChange(before, XvtFileOffset(3, 2, c.k), static_cast<std::uint8_t>(c.line),
                          "IDcondition(" + std::to_string(c.k) + ")");
    }
    struct BoxCase {
        const char* name;
        const char* typed;
        int byte;
        std::uint8_t stored;
        const char* shown;
    };
    const BoxCase boxes[] = {
        {"IDunknown(8)", "12", 8, 12, "12"},     {"IDunknown(9)", "300", 9, 255, "255"},
        {"IDunknown(19)", "-4", 19, 0, "0"},     {"IDunknown(20)", "77", 20, 77, "77"},
        {"IDunknownB(0)", "254", 40, 254, "254"}, {"IDunknownB(0)", "2.5", 40, 2, "2.5"},
    };
    for (const BoxCase& c : boxes) {
        const std::vector<std::uint8_t> before = SavedFile();
        auto* box = W<QLineEdit>(d.get(), c.name);
        Type(box, c.typed);
        EXPECT_EQ(box->text(), c.shown) << c.name;
        ExpectSavedChange(before, XvtFileOffset(3, 2, c.byte), c.stored, c.name);
    }
    {
        const std::vector<std::uint8_t> before = SavedFile();
        Choose(W<QComboBox>(d.get(), "IDconditionB"), 1);
        ExpectSavedChange(before, XvtFileOffset(3, 2, 39), 1, "IDconditionB");
    }
    // A new target kind resets the target to 0 and selects line 0.
    Xvt(3, 2, 13) = 2;
    const std::vector<std::uint8_t> before = SavedFile();
    Choose(List(d.get(), 12), 12);  // "Team"
    std::vector<std::uint8_t> expected = before;
    expected[XvtFileOffset(3, 2, 12)] = 12;
    expected[XvtFileOffset(3, 2, 13)] = 0;
    EXPECT_EQ(SavedFile(), expected);
    EXPECT_EQ(Items(List(d.get(), 13)), Rows(session->tables.xvtTeams));
    EXPECT_EQ(List(d.get(), 13)->currentIndex(), 0);
    EXPECT_EQ(session->state.dirty, 1);
}

TEST_F(GlobalGoalsDialogTest, XvtPointValueStoresTheSignedByteAndShowsTheStoredValueOnLeaving) {
    struct Case {
        const char* typed;
        const char* textAfterTyping;
        std::uint8_t stored;
        const char* textAfterLeaving;
    };
    // While typing, values beyond one signed byte are cut: 6400 becomes 6350 (127 * 50) and -7000
    // becomes -6400 (-128 * 50). On leaving, the box shows stored * 50. For example, 75 stores 2
    // and then shows 100, and 130 stores 3 and shows 150.
    const Case cases[] = {
        {"100", "100", 2, "100"},     {"75", "75", 2, "100"},        // 1.5 rounds to 2
        {"25", "25", 0, "0"},         {"-100", "-100", 254, "-100"},
        {"-10", "-10", 255, "-50"},   {"6400", "6350", 127, "6350"},
        {"-7000", "-6400", 128, "-6400"}, {"130", "130", 3, "150"},
        {"-6400", "-6400", 128, "-6400"},
    };
    Open(Platform::Xvt, kFlightGroups);
    for (const Case& c : cases) {
        // The byte and the changed flag are reset in each case, so every typed value is a change
        // from 77.
        Xvt(9, 0, 41) = 77;
        session->state.dirty = 0;
        auto d = Make();
        Choose(W<QComboBox>(d.get(), "IDlbGoalSet"), 9);
        const std::vector<std::uint8_t> before = SavedFile();
        auto* box = W<QLineEdit>(d.get(), "IDunknownB(1)");
        Type(box, c.typed);
        EXPECT_EQ(box->text(), c.textAfterTyping) << c.typed;
        EXPECT_EQ(session->state.dirty, 1) << c.typed;
        LoseFocus(box);
        EXPECT_EQ(box->text(), c.textAfterLeaving) << c.typed;
        ExpectSavedChange(before, XvtFileOffset(9, 0, 41), c.stored, c.typed);
    }
}

TEST_F(GlobalGoalsDialogTest, XvtALinePickedOverTheSetLogicOverflowStoresItAndHidesTheBox) {
    Open(Platform::Xvt, kFlightGroups);
    // Set logic 5 and pair logic 3 are both beyond their lists' lines.
    Xvt(0, 0, 39) = 5;
    Xvt(0, 0, 10) = 3;
    auto d = Make();
    auto* setLogic = W<QComboBox>(d.get(), "IDconditionB");
    ASSERT_TRUE(Overflow(d.get(), 22)->isVisibleTo(d.get()));
    EXPECT_EQ(Overflow(d.get(), 22)->text(), "5");
    Choose(setLogic, 0);
    EXPECT_EQ(Xvt(0, 0, 39), 0);
    EXPECT_FALSE(Overflow(d.get(), 22)->isVisibleTo(d.get()));
    EXPECT_EQ(setLogic->currentIndex(), 0);
    // The same for a pair's logic list.
    ASSERT_TRUE(Overflow(d.get(), 10)->isVisibleTo(d.get()));
    Choose(List(d.get(), 10), 1);
    EXPECT_EQ(Xvt(0, 0, 10), 1);
    EXPECT_FALSE(Overflow(d.get(), 10)->isVisibleTo(d.get()));
    EXPECT_EQ(session->state.dirty, 1);
}

// ---------------------------------------------------------------- IDggUserS

TEST_F(GlobalGoalsDialogTest, StringsOfConditionCOnTeamFourAccomplishOtherAreTextsThirtyToThirtyTwo) {
    Open(Platform::Xvt, kFlightGroups);
    // Team 4, Accomplish Other, condition C uses texts 30, 31 and 32. Text 29 belongs to the
    // trigger before it and must stay untouched.
    SetGoalText(3, 30, "Destroy the platform");
    SetGoalText(3, 31, "Platform destroyed");
    SetGoalText(3, 32, std::string(64, 'x'));  // no NUL: 63 are shown
    SetGoalText(3, 29, "not this one");
    const std::vector<std::uint8_t> before = SavedFile();
    auto d = Make();
    Choose(W<QComboBox>(d.get(), "IDlbGoalSet"), 3);
    Choose(W<QComboBox>(d.get(), "IDlbGoalType"), 2);

    const QString typed(63, QLatin1Char('q'));
    bool ran = false;
    // The script runs when the text dialog opens modally and does the edits inside it.
    prompts.modalScripts.push_back([&](QDialog* s) {
        ran = true;
        EXPECT_EQ(s->objectName(), "IDggUserS");
        EXPECT_EQ(s->windowTitle(), "Global Goals, User-defined Strings");
        QStringList captions;
        for (QLabel* label : s->findChildren<QLabel*>()) captions << label->text();
        EXPECT_EQ(captions, QStringList({"Unresolved:", "Completed:", "Not completed:"}));
        auto* unresolved = W<QLineEdit>(s, "IDunknown(0)");
        auto* completed = W<QLineEdit>(s, "IDunknown(1)");
        auto* notCompleted = W<QLineEdit>(s, "IDunknown(2)");
        ASSERT_TRUE(unresolved && completed && notCompleted);
        for (QLineEdit* box : {unresolved, completed, notCompleted}) EXPECT_EQ(box->maxLength(), 63);
        EXPECT_EQ(unresolved->text(), "Destroy the platform");
        EXPECT_EQ(completed->text(), "Platform destroyed");
        EXPECT_EQ(notCompleted->text(), QString(63, QLatin1Char('x')));
        EXPECT_EQ(W<QPushButton>(s, "IDbutton(0)")->text(), "Finished / Close Me");
        s->show();
        ExpectNothingClipped(s);
        EXPECT_EQ(session->state.dirty, 0);
        // The 63 characters fill the box to its limit, so no NUL fits before the 64th byte.
        Type(completed, typed);
        Type(unresolved, "Destroy it  ");
        W<QPushButton>(s, "IDbutton(0)")->click();
    });
    W<QPushButton>(d.get(), "IDbutton(4)")->click();  // "Condition C:"
    ASSERT_TRUE(ran);
    EXPECT_EQ(prompts.modalDialogs, std::vector<QString>{"IDggUserS"});
    EXPECT_EQ(session->state.dirty, 1);

    // The 63 characters fill positions 1..63 and position 64 is NUL; the
    // trimmed text is NUL-filled.
    std::string full(63, 'q');
    full.push_back('\0');
    std::string trimmed = "Destroy it";
    trimmed.resize(64, '\0');
    EXPECT_EQ(std::string(GoalText(3, 31), GoalText(3, 31) + 64), full);
    EXPECT_EQ(std::string(GoalText(3, 30), GoalText(3, 30) + 64), trimmed);

    // In the file: team record 3 of the global goal strings, before the
    // 1024-byte description.
    const std::vector<std::uint8_t> after = SavedFile();
    ASSERT_EQ(after.size(), before.size());
    // The description ends the file, and before it lie ten 5376-byte team string records. Team 3's
    // record therefore starts 5376 * 7 + 1024 bytes from the end.
    const std::size_t strings = after.size() - 1024 - 5376 * 10 + 5376 * 3;
    std::vector<std::uint8_t> expected = before;
    std::copy(full.begin(), full.end(), expected.begin() + static_cast<std::ptrdiff_t>(strings + 64 * 31));
    std::copy(trimmed.begin(), trimmed.end(), expected.begin() + static_cast<std::ptrdiff_t>(strings + 64 * 30));
    EXPECT_EQ(after, expected);
}

TEST_F(GlobalGoalsDialogTest, EachConditionButtonOpensTheTextsOfItsTrigger) {
    Open(Platform::Xvt, kFlightGroups);
    for (int n = 0; n < 36; ++n) SetGoalText(5, n, "text " + std::to_string(n));
    auto d = Make();
    Choose(W<QComboBox>(d.get(), "IDlbGoalSet"), 5);
    for (int g = 0; g < 3; ++g) {
        Choose(W<QComboBox>(d.get(), "IDlbGoalType"), g);
        for (int c = 0; c < 4; ++c) {
            QString shown;
            prompts.modalScripts.push_back(
                [&](QDialog* s) { shown = W<QLineEdit>(s, "IDunknown(0)")->text(); });
            W<QPushButton>(d.get(), QStringLiteral("IDbutton(%1)").arg(c + 2))->click();
            // Goal type g and condition c open texts starting at 12 * g + 3 * c; for example, goal
            // type 2, condition C starts at text 30.
            EXPECT_EQ(shown, QStringLiteral("text %1").arg(12 * g + 3 * c)) << g << " " << c;
        }
    }
    EXPECT_EQ(session->state.dirty, 0);
}

// ---------------------------------------------------------------- both

TEST_F(GlobalGoalsDialogTest, TheFactoryBuildsTheFormOfTheLoadedGame) {
    {
        MissionEditor none(*session, prompts);
        // A mission with no game loaded gets no dialog.
        EXPECT_EQ(MakeGlobalGoalsDialog(none), nullptr);
    }
    Open(Platform::TieFighter, 1);
    EXPECT_EQ(Make()->objectName(), "IDtieGGed");
    session = std::make_unique<Session>();
    Open(Platform::Xvt, 1);
    EXPECT_EQ(Make()->objectName(), "IDggXvT");
}

// Opening either form on arbitrary records, stepping through every goal set,
// team and goal type, leaving every box, opening the texts of every trigger
// and closing leaves the mission as loaded, byte for byte.
TEST_F(GlobalGoalsDialogTest, ViewingEveryGoalNeverWrites) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (unsigned seed : {3u, 17u, 41u}) {
            session = std::make_unique<Session>();
            Open(p, 6, seed);
            // Global numbers are set so that the group and unit target lists have lines to show.
            SetGlobalNumbers({1, 4, 4, 9, 0, 2}, {3, 3, 8, 1, 0, 0});
            session->state.dirty = 0;
            const std::vector<std::uint8_t> loaded = SavedFile();
            auto d = Make();
            ASSERT_NE(d, nullptr);
            d->show();
            QCoreApplication::processEvents();
            auto* set = W<QComboBox>(d.get(), "IDlbGoalSet");
            auto leaveEveryBox = [&](QWidget* w) {
                for (QLineEdit* box : w->findChildren<QLineEdit*>()) LoseFocus(box);
            };
            if (p == Platform::Xvt) {
                auto* type = W<QComboBox>(d.get(), "IDlbGoalType");
                for (int t = 0; t < 10; ++t) {
                    Choose(set, t);
                    for (int g = 0; g < 3; ++g) {
                        Choose(type, g);
                        leaveEveryBox(d.get());
                        for (int c = 0; c < 4; ++c) {
                            // Every text dialog also has all its boxes left, so their leave
                            // handling runs as well.
                            prompts.modalScripts.push_back([&](QDialog* s) { leaveEveryBox(s); });
                            W<QPushButton>(d.get(), QStringLiteral("IDbutton(%1)").arg(c + 2))->click();
                        }
                    }
                }
            } else {
                // The TIE set list is walked back to 0, so the first record is shown a second
                // time.
                for (int r : {0, 1, 2, 0}) {
                    Choose(set, r);
                    leaveEveryBox(d.get());
                }
            }
            d->close();
            EXPECT_EQ(session->state.dirty, 0);
            EXPECT_EQ(SavedFile(), loaded);
        }
    }
}

TEST_F(GlobalGoalsDialogTest, FillingControlsStoresNothing) {
    Open(Platform::Xvt, kFlightGroups);
    const std::vector<std::uint8_t> before = SavedFile();
    auto d = Make();
    // While suppressEvents is set, control changes must store nothing, and the condition button
    // must open no dialog.
    session->suppressEvents = true;
    Choose(List(d.get(), 0), 3);
    Choose(List(d.get(), 10), 1);
    Choose(W<QComboBox>(d.get(), "IDconditionB"), 1);
    Type(W<QLineEdit>(d.get(), "IDunknown(8)"), "9");
    Type(W<QLineEdit>(d.get(), "IDunknownB(1)"), "300");
    W<QPushButton>(d.get(), "IDbutton(2)")->click();
    session->suppressEvents = false;
    EXPECT_EQ(SavedFile(), before);
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_TRUE(prompts.modalDialogs.empty());
}

}  // namespace
}  // namespace qmr
