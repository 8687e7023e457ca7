/*
 * Tests the flight group arrival dialog for both games against the record bytes of the opened
 * mission. TIE Fighter shows one trigger pair from byte 74: triggers at 74 and 78, logic at 82, a
 * plain byte at 83, and minutes and seconds at 84 and 85. Xvt shows two pairs from byte 110, where
 * each control named with index k stores byte 110 + k. The tests cover which frames and captions
 * each game shows, which byte each list and box writes, clamping to 0..255, overflow boxes for
 * stored values beyond a list, and new target kinds storing the value of the line they show. Cases
 * in a loop start a fresh Session before Open, so no dirty state or bytes carry from one case to
 * the next.
 */
#include "flightgroup/arrival_dialog.h"

#include <QGroupBox>
#include <memory>

#include "flightgroup/conditions_fixture.h"

namespace qmr {
namespace {

// Start of the arrival trigger block within a TIE Fighter flight group record.
constexpr int kTieBlock = 74;
// Start of the arrival trigger block within an Xvt flight group record.
constexpr int kXvtBlock = 110;

class ArrivalDialogTest : public testing::ConditionsFixture {
protected:
    // Builds the dialog over the fixture's editor for flight group fg of the mission opened last.
    std::unique_ptr<ArrivalDialog> Dialog(int fg = 0) {
        return std::make_unique<ArrivalDialog>(*editor, fg);
    }
    // Lists, number boxes, overflow boxes and captions are found by object name, so these helpers
    // tie each name index to the byte tests below.
    QComboBox* List(const QWidget* d, int k) {
        return W<QComboBox>(d, QStringLiteral("IDcondition(%1)").arg(k));
    }
    QLineEdit* Box(const QWidget* d, int k) {
        return W<QLineEdit>(d, QStringLiteral("IDunknown(%1)").arg(k));
    }
    QLineEdit* Overflow(const QWidget* d, int k) {
        return testing::OverflowBox(d, QStringLiteral("IDoverflow(%1)").arg(k));
    }
    QString Caption(const QWidget* d, int n) {
        return W<QLabel>(d, QStringLiteral("IDmainPanel(%1)").arg(n))->text();
    }
};

TEST_F(ArrivalDialogTest, TieFighterShowsOnePairAndTheArrivalTime) {
    // The 5 sets the flight group count, which is why the target list below has five lines.
    Open(Platform::TieFighter, 5);
    SetTrigger(kTieBlock, 2, 1, 3, 4);
    // Kind 6 with target 200 makes the second trigger's target list hold 256 "Unknown n" lines, so
    // 200 is selectable rather than an overflow.
    SetTrigger(kTieBlock + 4, 5, 6, 200, 1);
    At(82) = 1;   // logic
    At(83) = 9;   // plain byte
    At(84) = 2;   // minutes
    At(85) = 30;  // seconds
    auto d = Dialog();
    EXPECT_EQ(d->objectName(), "IDarrivalFa");
    EXPECT_EQ(d->windowTitle(), "Flight Group Arrival Conditions");
    EXPECT_EQ(d->height(), 3345 / 15);

    EXPECT_TRUE(W<QWidget>(d.get(), "IDmainFrame(0)")->isVisibleTo(d.get()));
    EXPECT_FALSE(W<QWidget>(d.get(), "IDmainFrame(1)")->isVisibleTo(d.get()));
    EXPECT_FALSE(W<QWidget>(d.get(), "SSPanel2(1)")->isVisibleTo(d.get()));
    EXPECT_TRUE(W<QWidget>(d.get(), "IDunknownTF")->isVisibleTo(d.get()));
    EXPECT_TRUE(W<QWidget>(d.get(), "IDbutton(0)")->isVisibleTo(d.get()));
    EXPECT_EQ(W<QPushButton>(d.get(), "IDbutton(0)")->text(), "Finished / Close Me");
    EXPECT_EQ(Caption(d.get(), 0), "Arrival Time:");
    EXPECT_EQ(Caption(d.get(), 1), "");
    EXPECT_EQ(Caption(d.get(), 6), "Condition A:");
    EXPECT_EQ(Caption(d.get(), 7), "Condition B:");
    EXPECT_EQ(Caption(d.get(), 10), "Unknown:");

    // Minutes then seconds, side by side.
    d->show();
    EXPECT_LT(Box(d.get(), 8)->x(), Box(d.get(), 9)->x());
    EXPECT_EQ(Box(d.get(), 8)->y(), Box(d.get(), 9)->y());
    EXPECT_EQ(Box(d.get(), 8)->text(), "2");
    EXPECT_EQ(Box(d.get(), 9)->text(), "30");
    EXPECT_EQ(W<QLineEdit>(d.get(), "IDunknownTF")->text(), "9");
    ExpectNothingClipped(d.get());

    const LookupTables& t = session->tables;
    // Both triggers of the one pair read the TIE Fighter tables.
    for (int base : {0, 4}) {
        EXPECT_EQ(Items(List(d.get(), base)), Rows(t.tieConditions));
        EXPECT_EQ(Items(List(d.get(), base + 1)), Rows(t.tieTargetKinds));
        EXPECT_EQ(Items(List(d.get(), base + 3)), Rows(t.tieAmounts));
    }
    EXPECT_EQ(Items(List(d.get(), 10)), (QStringList{"And", "Or"}));
    EXPECT_EQ(List(d.get(), 10)->currentIndex(), 1);
    EXPECT_EQ(List(d.get(), 0)->currentIndex(), 2);
    EXPECT_EQ(List(d.get(), 2)->count(), 5);  // the flight groups
    EXPECT_EQ(List(d.get(), 2)->currentIndex(), 3);
    EXPECT_EQ(List(d.get(), 6)->count(), 256);  // "Unknown n" lines of kind 6
    EXPECT_EQ(List(d.get(), 6)->currentText(), "Unknown 200");
    EXPECT_EQ(List(d.get(), 3)->currentIndex(), 4);
    EXPECT_EQ(List(d.get(), 11)->count(), 0);  // the second pair stays empty
    d->close();
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(ArrivalDialogTest, XvtShowsTwoPairsTheSetLogicAndTheirNumbers) {
    Open(Platform::Xvt, 3);
    for (int b = 0; b < 26; ++b) At(kXvtBlock + b) = 1;
    At(kXvtBlock + 22) = 1;
    // Each number box gets a distinct 100 + k, so a box wired to the wrong byte shows the wrong
    // text.
    for (int k : {8, 9, 19, 20, 23, 24, 25}) At(kXvtBlock + k) = static_cast<std::uint8_t>(100 + k);
    auto d = Dialog();
    for (const char* shown : {"IDmainFrame(0)", "IDmainFrame(1)", "SSPanel2(1)", "IDunknown(25)"})
        EXPECT_TRUE(W<QWidget>(d.get(), shown)->isVisibleTo(d.get())) << shown;
    EXPECT_FALSE(W<QWidget>(d.get(), "IDunknownTF")->isVisibleTo(d.get()));
    EXPECT_FALSE(W<QWidget>(d.get(), "IDmainPanel(10)")->isVisibleTo(d.get()));
    for (int n : {0, 1, 2, 3, 5}) EXPECT_EQ(Caption(d.get(), n), "Unknown:") << n;
    EXPECT_EQ(Caption(d.get(), 4), "Arrival Time:");
    EXPECT_EQ(Caption(d.get(), 8), "Condition A:");
    EXPECT_EQ(Caption(d.get(), 9), "Condition B:");
    EXPECT_EQ(Items(List(d.get(), 22)),
              (QStringList{"Condition Set A -=And=- Condition Set B",
                           "Condition Set A -=Or=- Condition Set B"}));
    EXPECT_EQ(List(d.get(), 22)->currentIndex(), 1);
    const LookupTables& t = session->tables;
    // Bases 0, 4, 11 and 15 start the four triggers of the two pairs, and each of them reads the
    // Xvt tables.
    for (int base : {0, 4, 11, 15}) {
        EXPECT_EQ(Items(List(d.get(), base)), Rows(t.xvtConditions));
        EXPECT_EQ(Items(List(d.get(), base + 1)), Rows(t.xvtTargetKinds));
        EXPECT_EQ(Items(List(d.get(), base + 3)), Rows(t.xvtAmounts));
        EXPECT_EQ(List(d.get(), base + 2)->currentIndex(), 1);
    }
    for (int k : {10, 21}) EXPECT_EQ(Items(List(d.get(), k)), (QStringList{"And", "Or"}));
    for (int k : {8, 9, 19, 20, 23, 24, 25})
        EXPECT_EQ(Box(d.get(), k)->text(), QString::number(100 + k)) << k;
    d->show();
    QCoreApplication::processEvents();
    ExpectNothingClipped(d.get());
}

TEST_F(ArrivalDialogTest, TieFighterSecondsBoxStoresItsOwnByte) {
    Open(Platform::TieFighter, 2);
    At(84) = 3;
    At(85) = 0;
    auto d = Dialog();
    // Typing seconds must write only byte 85, with byte 84 (minutes) left at 3.
    Type(Box(d.get(), 9), "75");
    EXPECT_EQ(At(85), 75);
    EXPECT_EQ(At(84), 3);
    EXPECT_EQ(session->state.dirty, 1);
    Type(Box(d.get(), 8), "4");
    Type(W<QLineEdit>(d.get(), "IDunknownTF"), "17");
    EXPECT_EQ(At(84), 4);
    EXPECT_EQ(At(83), 17);
    d->close();
    // SavedByte checks the value after close, not only in the live record.
    EXPECT_EQ(SavedByte(85), 75);
    EXPECT_EQ(SavedByte(84), 4);
    EXPECT_EQ(SavedByte(83), 17);
}

TEST_F(ArrivalDialogTest, NumberBoxesClampTheirTextAndStoreTheirByte) {
    struct Case {
        Platform platform;
        const char* box;
        int offset;
    };
    const Case cases[] = {
        {Platform::TieFighter, "IDunknown(8)", 84}, {Platform::TieFighter, "IDunknown(9)", 85},
        {Platform::TieFighter, "IDunknownTF", 83},  {Platform::Xvt, "IDunknown(8)", 118},
        {Platform::Xvt, "IDunknown(9)", 119},       {Platform::Xvt, "IDunknown(19)", 129},
        {Platform::Xvt, "IDunknown(20)", 130},      {Platform::Xvt, "IDunknown(23)", 133},
        {Platform::Xvt, "IDunknown(24)", 134},      {Platform::Xvt, "IDunknown(25)", 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        session = std::make_unique<Session>();
        Open(c.platform, 2);
        // Seeding 77 shows that the box reads its own byte on opening. Typing -5 then clamps to 0,
        // and typing 300 clamps to 255.
        At(c.offset) = 77;
        const std::vector<std::uint8_t> before = RecordCopy(0);
        auto d = Dialog();
        QLineEdit* box = W<QLineEdit>(d.get(), c.box);
        EXPECT_EQ(box->text(), "77");
        Type(box, "-5");
        EXPECT_EQ(box->text(), "0");
        EXPECT_EQ(At(c.offset), 0);
        Type(box, "300");
        EXPECT_EQ(box->text(), "255");
        EXPECT_EQ(At(c.offset), 255);
        // No other byte moved.
        std::vector<std::uint8_t> after = RecordCopy(0);
        // Only the box's own byte may change, so that byte is put back to 77 before the whole
        // record is compared with the copy taken before opening.
        after[static_cast<std::size_t>(c.offset)] = 77;
        EXPECT_EQ(after, before);
        EXPECT_EQ(SavedByte(c.offset), 255);
    }
}

TEST_F(ArrivalDialogTest, XvtHidesTheTieFighterBoxWhichStoresNothing) {
    Open(Platform::Xvt, 2);
    const std::vector<std::uint8_t> before = RecordCopy(0);
    auto d = Dialog();
    // In Xvt this box is hidden, and typing into it still changes no byte and leaves the session
    // clean.
    Type(W<QLineEdit>(d.get(), "IDunknownTF"), "12");
    EXPECT_EQ(RecordCopy(0), before);
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(ArrivalDialogTest, LogicListsStoreIntoTheirBytes) {
    struct Case {
        Platform platform;
        int list;
        int offset;
        // For TIE Fighter, the logic byte 82 sits next to the minutes at 84. For Xvt each logic
        // byte sits beside a number or logic byte. The untouched byte catches an index mapped one
        // place off.
        int untouched;  // a byte a wrong mapping would hit
    };
    const Case cases[] = {
        {Platform::TieFighter, 10, 82, 84},  // not the minutes byte
        {Platform::Xvt, 10, 120, 118},
        {Platform::Xvt, 21, 131, 129},
        {Platform::Xvt, 22, 132, 131},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        session = std::make_unique<Session>();
        Open(c.platform, 2);
        At(c.offset) = 0;
        At(c.untouched) = 9;
        auto d = Dialog();
        Choose(List(d.get(), c.list), 1);
        EXPECT_EQ(At(c.offset), 1);
        EXPECT_EQ(At(c.untouched), 9);
        EXPECT_EQ(session->state.dirty, 1);
        EXPECT_EQ(SavedByte(c.offset), 1);
    }
}

TEST_F(ArrivalDialogTest, StoredValuesBeyondTheListsShowInTheOverflowBoxes) {
    Open(Platform::TieFighter, 5);
    // With five flight groups, target 7 is beyond the list. Condition 30 and amount 10 are also
    // beyond their tables, and logic 2 is beyond And/Or. Kind 1 stays in range, which is why
    // overflow box 1 stays hidden.
    SetTrigger(kTieBlock, 30, 1, 7, 10);  // condition, target flight group and amount beyond
    At(82) = 2;
    auto d = Dialog();
    for (auto [k, text] : {std::pair{0, "30"}, {2, "7"}, {3, "10"}, {10, "2"}}) {
        EXPECT_TRUE(Overflow(d.get(), k)->isVisibleTo(d.get())) << k;
        EXPECT_EQ(Overflow(d.get(), k)->text(), text);
        EXPECT_EQ(List(d.get(), k)->currentIndex(), -1);
    }
    EXPECT_FALSE(Overflow(d.get(), 1)->isVisibleTo(d.get()));

    // An overflow box refuses typing and stores nothing.
    const std::vector<std::uint8_t> before = RecordCopy(0);
    // The keystrokes must leave the box text at "7" and leave the record and dirty state
    // unchanged.
    QTest::keyClicks(Overflow(d.get(), 2), "300");
    EXPECT_EQ(Overflow(d.get(), 2)->text(), "7");
    EXPECT_EQ(RecordCopy(0), before);
    EXPECT_EQ(session->state.dirty, 0);

    // Picking a line stores it and hides the box.
    Choose(List(d.get(), 2), 4);
    // Trigger A's target byte is 74 + 2.
    EXPECT_EQ(At(76), 4);
    EXPECT_FALSE(Overflow(d.get(), 2)->isVisibleTo(d.get()));
    Choose(List(d.get(), 10), 0);
    EXPECT_EQ(At(82), 0);
    EXPECT_FALSE(Overflow(d.get(), 10)->isVisibleTo(d.get()));
}

TEST_F(ArrivalDialogTest, NewTargetKindStoresTheNumberOfTheLineItShows) {
    Open(Platform::Xvt, 3);
    // Global groups 3, 5, 3 give the two lines Global Group 3 and Global Group 5, and the second
    // set gives the unit lines starting at Global Unit 4.
    SetGlobalNumbers({3, 5, 3}, {4, 6, 4});
    SetTrigger(kXvtBlock, 0, 1, 40, 0);    // overflow target in trigger A
    SetTrigger(kXvtBlock + 4, 0, 1, 0, 0);   // trigger B
    SetTrigger(kXvtBlock + 11, 0, 2, 9, 0);  // trigger C
    auto d = Dialog();
    ASSERT_TRUE(Overflow(d.get(), 2)->isVisibleTo(d.get()));
    Choose(List(d.get(), 1), 8);
    EXPECT_EQ(At(kXvtBlock + 1), 8);
    EXPECT_EQ(At(kXvtBlock + 2), 3);  // "Global Group 3", the line shown
    EXPECT_EQ(Items(List(d.get(), 2)), (QStringList{"Global Group 3", "Global Group 5"}));
    EXPECT_EQ(List(d.get(), 2)->currentIndex(), 0);
    EXPECT_FALSE(Overflow(d.get(), 2)->isVisibleTo(d.get()));
    Choose(List(d.get(), 5), 23);
    EXPECT_EQ(At(kXvtBlock + 6), 4);  // "Global Unit 4"
    EXPECT_EQ(List(d.get(), 6)->currentText(), "Global Unit 4");
    // Opened again, the dialog shows the same lines: they are what the file holds.
    d->close();
    // Reopening rebuilds every list from the record, so the same text can only come from the
    // stored bytes.
    d = Dialog();
    EXPECT_EQ(List(d.get(), 2)->currentText(), "Global Group 3");
    EXPECT_EQ(List(d.get(), 6)->currentText(), "Global Unit 4");
    EXPECT_EQ(SavedByte(kXvtBlock + 2), 3);
    EXPECT_EQ(SavedByte(kXvtBlock + 6), 4);

    // The second pair's rows keep their own bytes.
    Choose(List(d.get(), 12), 4);
    EXPECT_EQ(At(kXvtBlock + 12), 4);
    EXPECT_EQ(At(kXvtBlock + 13), 0);
    EXPECT_EQ(Items(List(d.get(), 13)), (QStringList{"Space Craft", "Weapons", "Satellites"}));
    // Choosing a global group line stores its number.
    Choose(List(d.get(), 2), 1);
    EXPECT_EQ(At(kXvtBlock + 2), 5);
    EXPECT_EQ(SavedByte(kXvtBlock + 2), 5);
    EXPECT_EQ(SavedByte(kXvtBlock + 13), 0);
}

TEST_F(ArrivalDialogTest, GlobalGroupTargetNoLineStandsForShowsItsNumber) {
    Open(Platform::TieFighter, 3);
    // Global groups 3, 0 and 7 are in use. Trigger A's target 7 has a line, but trigger B's target
    // 5 has none and must appear in the overflow box.
    SetGlobalNumbers({3, 0, 7});
    SetTrigger(kTieBlock, 0, 8, 7, 0);
    SetTrigger(kTieBlock + 4, 0, 8, 5, 0);
    auto d = Dialog();
    EXPECT_EQ(List(d.get(), 2)->currentText(), "Global Group 7");
    EXPECT_FALSE(Overflow(d.get(), 2)->isVisibleTo(d.get()));
    EXPECT_EQ(List(d.get(), 6)->currentIndex(), -1);
    EXPECT_TRUE(Overflow(d.get(), 6)->isVisibleTo(d.get()));
    EXPECT_EQ(Overflow(d.get(), 6)->text(), "5");
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(ArrivalDialogTest, OpeningAndClosingChangesNothing) {
    // Opens and closes the dialog for each listed flight group and expects the mission bytes to
    // stay unchanged.
    ExpectViewingWritesNothing([this](int fg) { return Dialog(fg); }, {11u, 12u, 13u});
}

}  // namespace
}  // namespace qmr
