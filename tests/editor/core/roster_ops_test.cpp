/*
 * Exercises roster operations on a mission's flight-group slots for TIE Fighter and XvT: insert,
 * delete, copy to and paste from a clipboard, and the list-view state shared by the roster and
 * clipboard lists. That state covers the current and top indices, arrow states, row captions and
 * IFF colours. Fixtures fill flight group k with bytes k*7+1 and, on XvT, its goal strings with
 * k*11+3, so every slot's origin can be recognised after a move. ExpectSlots compares every slot
 * up to kBlankSlot, which must stay blank. Clipboard and roster views are set up with
 * ResetListView for their own last row.
 */
#include "editor/core/roster_ops.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qmr {
namespace {

constexpr Platform kTie = Platform::TieFighter;
constexpr Platform kXvt = Platform::Xvt;

// The bytes of one slot: the flight group, followed on XvT by its goal strings.
Bytes SlotImage(const MissionDocument& doc, Platform p, int i) {
    // On XvT, the goal strings are appended to the slot image, so a move that leaves them behind
    // fails the comparison.
    const auto s = static_cast<std::size_t>(i);
    if (p == kTie) {
        const auto& b = doc.tie.flightGroups[s].bytes;
        return Bytes(b.begin(), b.end());
    }
    Bytes out(doc.xvt.flightGroups[s].bytes.begin(), doc.xvt.flightGroups[s].bytes.end());
    out.append(doc.xvt.goalStrings[s].bytes.begin(), doc.xvt.goalStrings[s].bytes.end());
    return out;
}

std::size_t FlightGroupSize(Platform p) {
    return p == kTie ? TieFlightGroup::kSize : XvtFlightGroup::kSize;
}

// Flight group k of a fixture: every byte (k * 7 + 1), goal strings (k * 11 + 3).
Bytes PatternImage(Platform p, int k) {
    // Seven and eleven are odd, so k*7+1 and k*11+3 give a different byte value for each k below
    // 256. For example, k = 2 gives 15 and 25.
    Bytes out(FlightGroupSize(p), static_cast<std::uint8_t>(k * 7 + 1));
    if (p == kXvt) out.append(XvtGoalStrings::kSize, static_cast<std::uint8_t>(k * 11 + 3));
    return out;
}

Bytes BlankImage(Platform p) {
    return Bytes(FlightGroupSize(p) + (p == kXvt ? XvtGoalStrings::kSize : 0), 0);
}

// A freshly inserted flight group: blank but for its name, special craft,
// craft type and count.
Bytes NewFlightImage(Platform p) {
    Bytes out = BlankImage(p);
    const std::string name = "New Flight";
    const std::size_t width = p == kTie ? 12 : 20;
    // The name is padded with spaces to the name field's width: 12 bytes on TIE, 20 on XvT.
    for (std::size_t i = 0; i < width; ++i) out[i] = i < name.size() ? name[i] : ' ';
    // Offsets 48 and 80 are where the four 12- or 20-byte text fields end.
    const std::size_t general = p == kTie ? 48 : 80;
    out[general] = 1;      // specialCraft
    out[general + 2] = 1;  // craftType
    out[general + 3] = 1;  // craftCount
    return out;
}

std::unique_ptr<MissionDocument> MakeDoc(Platform p, int count) {
    auto doc = std::make_unique<MissionDocument>();
    for (int k = 0; k < count; ++k) {
        const auto s = static_cast<std::size_t>(k);
        if (p == kTie) {
            // Only the first count slots are filled; the rest keep their default contents, which
            // ExpectSlots treats as blank.
            doc->tie.flightGroups[s].bytes.fill(static_cast<std::uint8_t>(k * 7 + 1));
        } else {
            doc->xvt.flightGroups[s].bytes.fill(static_cast<std::uint8_t>(k * 7 + 1));
            doc->xvt.goalStrings[s].bytes.fill(static_cast<std::uint8_t>(k * 11 + 3));
        }
    }
    // The count is set after the slots are filled, so the document lists exactly the patterned
    // groups.
    SetFlightGroupCount(*doc, p, count);
    return doc;
}

// Checks all 101 slots against the expected images of the first slots; every
// slot after them, and slot 100, must be blank.
void ExpectSlots(const MissionDocument& doc, Platform p, const std::vector<Bytes>& expected) {
    EXPECT_EQ(FlightGroupCount(doc, p), static_cast<int>(expected.size()));
    // The loop runs through kBlankSlot inclusive, so a shift that spills into the final slot is
    // caught.
    for (int i = 0; i <= kBlankSlot; ++i) {
        const Bytes want =
            i < static_cast<int>(expected.size()) ? expected[static_cast<std::size_t>(i)]
                                                  : BlankImage(p);
        EXPECT_TRUE(SlotImage(doc, p, i) == want) << "slot " << i;
    }
}

std::vector<Bytes> Patterns(Platform p, std::initializer_list<int> ks) {
    std::vector<Bytes> out;
    for (int k : ks) out.push_back(PatternImage(p, k));
    return out;
}

// ---------------------------------------------------------------- insert / delete

struct PositionCase {
    Platform platform;
    int index;  // current flight group of a five-flight-group mission
};

class SlotPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(SlotPositions, InsertGoesDirectlyAfterTheCurrentFlightGroup) {
    // Structured binding unpacks the platform and the current index from the parameter.
    const auto [p, c] = GetParam();
    auto doc = MakeDoc(p, 5);
    // The new group's index is returned. With c = 4 of 5 groups, it is 5 and the new group is
    // appended.
    ASSERT_EQ(InsertFlightGroup(*doc, p, c), c + 1);
    std::vector<Bytes> expected;
    for (int k = 0; k <= c; ++k) expected.push_back(PatternImage(p, k));
    expected.push_back(NewFlightImage(p));
    for (int k = c + 1; k < 5; ++k) expected.push_back(PatternImage(p, k));
    ExpectSlots(*doc, p, expected);
}

TEST_P(SlotPositions, DeleteMovesTheRestDownAndBlanksTheFreedSlot) {
    const auto [p, c] = GetParam();
    auto doc = MakeDoc(p, 5);
    // With c = 2, groups 3 and 4 move down to slots 2 and 3, and slot 4 becomes blank.
    ASSERT_TRUE(DeleteFlightGroup(*doc, p, c));
    std::vector<Bytes> expected;
    for (int k = 0; k < 5; ++k) {
        if (k != c) expected.push_back(PatternImage(p, k));
    }
    ExpectSlots(*doc, p, expected);
}

TEST_P(SlotPositions, CopyAppendsAndPasteOverwritesWithGoalStrings) {
    const auto [p, c] = GetParam();
    auto doc = MakeDoc(p, 5);
    FlightGroupClipboard clipboard;
    RosterView clipView;
    ResetListView(clipView, p, kClipboardLastRow);
    // Entries are appended in copy order: entry 0 copies group 1 and entry 1 copies group c. Each
    // copy makes the newest entry current.
    ASSERT_EQ(CopyFlightGroupToClipboard(*doc, p, 1, clipboard, clipView), CopyResult::Copied);
    ASSERT_EQ(CopyFlightGroupToClipboard(*doc, p, c, clipboard, clipView), CopyResult::Copied);
    EXPECT_EQ(ClipboardCount(clipboard, p), 2);
    EXPECT_EQ(clipView.currentIndex, 1);
    ExpectSlots(*doc, p, Patterns(p, {0, 1, 2, 3, 4}));  // copying leaves the mission alone

    // Paste entry 0 (flight group 2's copy) over flight group c.
    clipView.currentIndex = 0;
    const int target = c;
    // Pasting replaces the whole target slot with entry 0's image and keeps the entry in the
    // clipboard.
    ASSERT_TRUE(PasteFlightGroupFromClipboard(*doc, p, target, clipboard, clipView));
    std::vector<Bytes> expected = Patterns(p, {0, 1, 2, 3, 4});
    expected[static_cast<std::size_t>(target)] = PatternImage(p, 1);
    ExpectSlots(*doc, p, expected);
    EXPECT_EQ(ClipboardCount(clipboard, p), 2);

    // Entry 1 is the copy of flight group c, goal strings included.
    clipView.currentIndex = 1;
    // When c is 4, this puts group 4's own pattern back into slot 4.
    ASSERT_TRUE(PasteFlightGroupFromClipboard(*doc, p, 4, clipboard, clipView));
    expected[4] = PatternImage(p, c);
    ExpectSlots(*doc, p, expected);
}

// Each platform is tested with the first, middle and last of five flight groups.
INSTANTIATE_TEST_SUITE_P(RosterOps, SlotPositions,
                         ::testing::Values(PositionCase{kTie, 0}, PositionCase{kTie, 2},
                                           PositionCase{kTie, 4}, PositionCase{kXvt, 0},
                                           PositionCase{kXvt, 2}, PositionCase{kXvt, 4}));

class BothPlatforms : public ::testing::TestWithParam<Platform> {};

TEST_P(BothPlatforms, InsertIsRefusedAtOneHundredFlightGroups) {
    const Platform p = GetParam();
    auto doc = MakeDoc(p, 100);
    // Slot 51 still holding its own pattern proves nothing was shifted before the refusal.
    EXPECT_EQ(InsertFlightGroup(*doc, p, 50), -1);
    EXPECT_EQ(FlightGroupCount(*doc, p), 100);
    EXPECT_TRUE(SlotImage(*doc, p, 51) == PatternImage(p, 51));
    EXPECT_TRUE(SlotImage(*doc, p, kBlankSlot) == BlankImage(p));
}

TEST_P(BothPlatforms, InsertAfterTheLastOfNinetyNineFillsSlotNinetyNineOnly) {
    const Platform p = GetParam();
    auto doc = MakeDoc(p, 99);
    // Inserting after 98 fills the last usable slot, 99, and leaves kBlankSlot blank.
    EXPECT_EQ(InsertFlightGroup(*doc, p, 98), 99);
    EXPECT_EQ(FlightGroupCount(*doc, p), 100);
    EXPECT_TRUE(SlotImage(*doc, p, 99) == NewFlightImage(p));
    EXPECT_TRUE(SlotImage(*doc, p, kBlankSlot) == BlankImage(p));
}

TEST_P(BothPlatforms, DeleteIsRefusedForTheOnlyFlightGroupAndOutsideTheMission) {
    const Platform p = GetParam();
    auto doc = MakeDoc(p, 1);
    // Refusals cover the only group, an index equal to the count, and -1; each leaves the slots
    // unchanged.
    EXPECT_FALSE(DeleteFlightGroup(*doc, p, 0));
    ExpectSlots(*doc, p, Patterns(p, {0}));
    auto three = MakeDoc(p, 3);
    EXPECT_FALSE(DeleteFlightGroup(*three, p, 3));
    EXPECT_FALSE(DeleteFlightGroup(*three, p, -1));
    ExpectSlots(*three, p, Patterns(p, {0, 1, 2}));
}

TEST_P(BothPlatforms, TheHundredAndFirstCopyIsRefusedAndChangesNothing) {
    const Platform p = GetParam();
    auto doc = MakeDoc(p, 3);
    FlightGroupClipboard clipboard;
    RosterView clipView;
    ResetListView(clipView, p, kClipboardLastRow);
    // This makes 100 copies cycling through groups 0, 1 and 2.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(CopyFlightGroupToClipboard(*doc, p, i % 3, clipboard, clipView),
                  CopyResult::Copied);
    }
    // The clipboard list's last row is 4, so showing entry 99 in that row puts the top at 99 - 4 =
    // 95.
    EXPECT_EQ(clipView.currentIndex, 99);
    EXPECT_EQ(clipView.topIndex, 95);
    // The refused copy leaves entry 99 as a copy of group 0, since 99 % 3 = 0.
    EXPECT_EQ(CopyFlightGroupToClipboard(*doc, p, 0, clipboard, clipView),
              CopyResult::ClipboardFull);
    EXPECT_EQ(ClipboardCount(clipboard, p), 100);
    EXPECT_EQ(clipView.currentIndex, 99);
    EXPECT_EQ(ClipboardName(clipboard, p, 99), FlightGroupName(*doc, p, 0));
}

TEST_P(BothPlatforms, CopyScrollsTheSixthEntryIntoTheLastRow) {
    const Platform p = GetParam();
    auto doc = MakeDoc(p, 6);
    FlightGroupClipboard clipboard;
    RosterView clipView;
    ResetListView(clipView, p, kClipboardLastRow);
    // Five entries fill rows 0 to 4, so the top stays 0.
    for (int i = 0; i < 5; ++i) CopyFlightGroupToClipboard(*doc, p, i, clipboard, clipView);
    EXPECT_EQ(clipView.topIndex, 0);
    // Entry 5 goes into the last row, 4, so the top becomes 5 - 4 = 1.
    CopyFlightGroupToClipboard(*doc, p, 5, clipboard, clipView);
    EXPECT_EQ(clipView.topIndex, 1);
    EXPECT_EQ(clipView.currentIndex, 5);
}

TEST_P(BothPlatforms, ClearingEntriesKeepsOrderAndGoalStrings) {
    const Platform p = GetParam();
    auto doc = MakeDoc(p, 4);
    FlightGroupClipboard clipboard;
    RosterView clipView;
    ResetListView(clipView, p, kClipboardLastRow);
    for (int i = 0; i < 4; ++i) CopyFlightGroupToClipboard(*doc, p, i, clipboard, clipView);

    // "Clear Me" in the middle: the next entry takes the index.
    clipView.currentIndex = 1;
    // Removing entry 1 leaves copies of groups 0, 2 and 3, in that order.
    RemoveClipboardEntry(clipboard, p, clipView);
    EXPECT_EQ(ClipboardCount(clipboard, p), 3);
    EXPECT_EQ(clipView.currentIndex, 1);
    // Paste entries 0..2 over flight groups 0..2: they are copies of 0, 2, 3.
    for (int e = 0; e < 3; ++e) {
        clipView.currentIndex = static_cast<std::int16_t>(e);
        // Slot 3 is not pasted over and keeps pattern 3, hence the trailing 3 in the expected
        // slots.
        ASSERT_TRUE(PasteFlightGroupFromClipboard(*doc, p, e, clipboard, clipView));
    }
    ExpectSlots(*doc, p, Patterns(p, {0, 2, 3, 3}));

    // "Clear Me" on the last entry makes the new last one current.
    clipView.currentIndex = 2;
    // Removing the last entry leaves entry 1 current, the new last one.
    RemoveClipboardEntry(clipboard, p, clipView);
    EXPECT_EQ(ClipboardCount(clipboard, p), 2);
    EXPECT_EQ(clipView.currentIndex, 1);

    // On the only entry it empties the clipboard.
    clipView.currentIndex = 0;
    RemoveClipboardEntry(clipboard, p, clipView);
    // The first call leaves one entry; the second removes it, so the paste below has nothing to
    // use.
    RemoveClipboardEntry(clipboard, p, clipView);
    EXPECT_EQ(ClipboardCount(clipboard, p), 0);
    EXPECT_FALSE(PasteFlightGroupFromClipboard(*doc, p, 0, clipboard, clipView));
}

TEST_P(BothPlatforms, ClearAllResetsTheListButKeepsTheCurrentIndex) {
    const Platform p = GetParam();
    auto doc = MakeDoc(p, 8);
    FlightGroupClipboard clipboard;
    RosterView clipView;
    ResetListView(clipView, p, kClipboardLastRow);
    for (int i = 0; i < 8; ++i) CopyFlightGroupToClipboard(*doc, p, i, clipboard, clipView);
    // The up arrow is enabled before clearing, to show that clearing resets it.
    clipView.upArrow = kUpEnabled;
    ClearClipboardEntries(clipboard, p, clipView);
    EXPECT_EQ(ClipboardCount(clipboard, p), 0);
    EXPECT_EQ(clipView.topIndex, 0);
    EXPECT_EQ(clipView.upArrow, kUpDisabled);
    EXPECT_EQ(clipView.downArrow, kDownDisabled);
    // The current index keeps its value even though no entry is left.
    EXPECT_EQ(clipView.currentIndex, 7);
}

TEST_P(BothPlatforms, EntriesOfTheOtherPlatformAreNotShownAndDroppedOnCopy) {
    const Platform p = GetParam();
    const Platform other = p == kTie ? kXvt : kTie;
    auto doc = MakeDoc(other, 2);
    FlightGroupClipboard clipboard;
    RosterView clipView;
    // Entries of the other platform are not counted for p. The next copy for p drops them, so
    // neither platform counts them afterwards.
    CopyFlightGroupToClipboard(*doc, other, 0, clipboard, clipView);
    EXPECT_EQ(ClipboardCount(clipboard, p), 0);
    auto live = MakeDoc(p, 2);
    ASSERT_EQ(CopyFlightGroupToClipboard(*live, p, 1, clipboard, clipView), CopyResult::Copied);
    EXPECT_EQ(ClipboardCount(clipboard, p), 1);
    EXPECT_EQ(clipView.currentIndex, 0);
    EXPECT_EQ(ClipboardCount(clipboard, other), 0);
}

INSTANTIATE_TEST_SUITE_P(RosterOps, BothPlatforms, ::testing::Values(kTie, kXvt));

// ---------------------------------------------------------------- roster steps

TEST(RosterOpsSteps, AddScrollsOnlyWhenTheCurrentRowWasTheLastVisible) {
    // The roster shows 10 rows, 0 to 9. With top 3 and current 11 in row 8, the first add makes 12
    // current in row 9 without scrolling. The second add would put 13 in row 10, so the top moves
    // to 4.
    for (Platform p : {kTie, kXvt}) {
        auto doc = MakeDoc(p, 20);
        RosterView roster;
        ResetListView(roster, p, kRosterLastRow);
        roster.topIndex = 3;
        roster.currentIndex = 11;  // row 8
        ASSERT_TRUE(AddRosterEntry(*doc, p, roster));
        EXPECT_EQ(roster.currentIndex, 12);
        EXPECT_EQ(roster.topIndex, 3);
        ASSERT_TRUE(AddRosterEntry(*doc, p, roster));  // current was in row 9
        EXPECT_EQ(roster.currentIndex, 13);
        EXPECT_EQ(roster.topIndex, 4);
        EXPECT_EQ(FlightGroupCount(*doc, p), 22);
    }
}

TEST(RosterOpsSteps, RemoveKeepsTheIndexOrFallsBackToTheNewLast) {
    struct Case {
        int count, top, current;
        int wantTop, wantCurrent;
    };
    // In case {15,5,14}, 14 groups remain. Top 5 would show 5 to 14 with row 9 empty, so the top
    // drops to 4. In case {11,1,10}, 10 groups all fit from top 0.
    const Case cases[] = {
        {5, 0, 4, 0, 3},     // last removed: the new last becomes current
        {5, 0, 1, 0, 1},     // the successor takes the index
        {15, 5, 14, 4, 13},  // list scrolled to its end keeps its rows filled
        {15, 2, 7, 2, 7},    // top well above the end stays
        {11, 1, 10, 0, 9},
    };
    for (Platform p : {kTie, kXvt}) {
        for (const Case& c : cases) {
            auto doc = MakeDoc(p, c.count);
            RosterView roster;
            ResetListView(roster, p, kRosterLastRow);
            roster.topIndex = static_cast<std::int16_t>(c.top);
            roster.currentIndex = static_cast<std::int16_t>(c.current);
            ASSERT_TRUE(RemoveRosterEntry(*doc, p, roster));
            EXPECT_EQ(roster.topIndex, c.wantTop) << c.count << "/" << c.current;
            EXPECT_EQ(roster.currentIndex, c.wantCurrent) << c.count << "/" << c.current;
            EXPECT_EQ(FlightGroupCount(*doc, p), c.count - 1);
        }
    }
}

TEST(RosterOpsSteps, RemoveIsRefusedForTheOnlyFlightGroup) {
    auto doc = MakeDoc(kXvt, 1);
    RosterView roster;
    roster.currentIndex = 0;
    // The view is not reset here; a refusal changes neither the count nor the current index.
    EXPECT_FALSE(RemoveRosterEntry(*doc, kXvt, roster));
    EXPECT_EQ(FlightGroupCount(*doc, kXvt), 1);
    EXPECT_EQ(roster.currentIndex, 0);
}

TEST(RosterOpsSteps, NextAndPreviousStopAtTheEnds) {
    RosterView roster;
    roster.currentIndex = 0;
    // StepCurrentEntry clamps the index to 0 through count - 1.
    StepCurrentEntry(roster, 3, -1);
    EXPECT_EQ(roster.currentIndex, 0);
    StepCurrentEntry(roster, 3, +1);
    StepCurrentEntry(roster, 3, +1);
    StepCurrentEntry(roster, 3, +1);
    EXPECT_EQ(roster.currentIndex, 2);
    StepCurrentEntry(roster, 3, -1);
    EXPECT_EQ(roster.currentIndex, 1);
}

// ---------------------------------------------------------------- list view

TEST(RosterOpsView, ResetFillsTheColourTableByPlatform) {
    RosterView view;
    view.currentIndex = 7;
    // ResetListView rebuilds iffColours and the arrow and hover state for the platform, but keeps
    // currentIndex.
    ResetListView(view, kTie, kRosterLastRow);
    EXPECT_EQ(view.iffColours[0][0], Rgb(0, 192, 0));
    EXPECT_EQ(view.iffColours[1][2], Rgb(0, 64, 64));
    EXPECT_EQ(view.iffColours[0][3], Rgb(192, 0, 192));
    EXPECT_EQ(view.iffColours[1][3], Rgb(64, 0, 64));
    EXPECT_EQ(view.iffColours[0][4], Rgb(255, 0, 0));
    EXPECT_EQ(view.iffColours[1][5], Rgb(64, 0, 64));
    EXPECT_EQ(view.currentIndex, 7);
    EXPECT_EQ(view.upArrow, kUpDisabled);
    EXPECT_EQ(view.downArrow, kDownDisabled);
    EXPECT_EQ(view.hoverIndex, 0);
    EXPECT_EQ(view.heldArrow, -1);
    EXPECT_EQ(view.rowHeight, 240);

    // XvT's table differs from TIE's at IFF 3.
    ResetListView(view, kXvt, kClipboardLastRow);
    EXPECT_EQ(view.lastRow, 4);
    EXPECT_EQ(view.iffColours[0][3], Rgb(192, 192, 0));
    EXPECT_EQ(view.iffColours[1][3], Rgb(64, 64, 0));

    ResetListView(view, Platform::None, kRosterLastRow);  // the table stays
    EXPECT_EQ(view.iffColours[0][3], Rgb(192, 192, 0));
    // IFF values outside the table, such as 6 or 200, get the fixed unknown-IFF colours.
    EXPECT_EQ(RowTextColour(view, 6), kUnknownIffText);
    EXPECT_EQ(RowCurrentColour(view, 200), kUnknownIffBackground);
}

TEST(RosterOpsView, ArrowStatesFollowTheVisibleRows) {
    struct Case {
        int count, top;
        std::int16_t up, down;
    };
    // Ten rows are visible. Up is enabled when top > 0, and down when count > top + 10. For
    // example, 100 entries from top 90 show 90 to 99, so down is disabled.
    const Case cases[] = {
        {9, 0, kUpDisabled, kDownDisabled},   {10, 0, kUpDisabled, kDownDisabled},
        {11, 0, kUpDisabled, kDownEnabled},   {11, 1, kUpEnabled, kDownDisabled},
        {100, 0, kUpDisabled, kDownEnabled},  {100, 45, kUpEnabled, kDownEnabled},
        {100, 90, kUpEnabled, kDownDisabled}, {0, 0, kUpDisabled, kDownDisabled},
    };
    for (const Case& c : cases) {
        RosterView view;
        view.topIndex = static_cast<std::int16_t>(c.top);
        UpdateArrowStates(view, c.count);
        EXPECT_EQ(view.upArrow, c.up) << c.count << "/" << c.top;
        EXPECT_EQ(view.downArrow, c.down) << c.count << "/" << c.top;
    }
    RosterView pressed;
    pressed.upArrow = kUpPressed;
    pressed.downArrow = kDownPressed;
    // Pressed arrows are left pressed rather than recomputed.
    UpdateArrowStates(pressed, 3);
    EXPECT_EQ(pressed.upArrow, kUpPressed);
    EXPECT_EQ(pressed.downArrow, kDownPressed);
}

TEST(RosterOpsView, RowCaptionsNumberFromOneAndStopAtTheEnd) {
    RosterView view;
    view.topIndex = 95;
    // Captions number rows from top + row + 1: top 95, row 4 gives "100". Row 5 would be entry
    // 100, past the end, so its caption is empty.
    EXPECT_EQ(RowNumberCaption(view, 0, 100), "96");
    EXPECT_EQ(RowNumberCaption(view, 4, 100), "100");
    EXPECT_EQ(RowNumberCaption(view, 5, 100), "");
    EXPECT_EQ(EntryOfRow(view, 4, 100), 99);
    // Row 10 gives -1 even with 200 entries.
    EXPECT_EQ(EntryOfRow(view, 10, 200), -1);
}

TEST(RosterOpsView, HoldingDownScrollsUntilTheLastEntryIsInTheLastRow) {
    RosterView view;
    ResetListView(view, kTie, kRosterLastRow);
    UpdateArrowStates(view, 11);
    // Held value 1 is the roster's down arrow and 0 its up arrow, each used with a third argument
    // of 0.
    view.heldArrow = 1;
    EXPECT_TRUE(ScrollStep(view, 11, 0));
    EXPECT_EQ(view.topIndex, 1);
    EXPECT_EQ(view.downArrow, kDownPressed);
    // From top 1, entries 1 to 10 fill the view with the last entry in row 9, so no further step
    // scrolls.
    EXPECT_FALSE(ScrollStep(view, 11, 0));
    EXPECT_EQ(view.topIndex, 1);
    // Releasing clears the held arrow and recomputes both arrow states from the count.
    ReleaseArrows(view, 11);
    EXPECT_EQ(view.heldArrow, -1);
    EXPECT_EQ(view.upArrow, kUpEnabled);
    EXPECT_EQ(view.downArrow, kDownDisabled);

    view.heldArrow = 1;  // a disabled arrow does nothing
    EXPECT_FALSE(ScrollStep(view, 11, 0));
    EXPECT_EQ(view.downArrow, kDownDisabled);

    view.heldArrow = 0;
    EXPECT_TRUE(ScrollStep(view, 11, 0));
    EXPECT_EQ(view.topIndex, 0);
    EXPECT_EQ(view.upArrow, kUpPressed);
    EXPECT_FALSE(ScrollStep(view, 11, 0));
}

TEST(RosterOpsView, ClipboardArrowsUseTheirOwnHeldValues) {
    RosterView view;
    ResetListView(view, kXvt, kClipboardLastRow);
    // Seven entries in a five-row list allow the top to reach 7 - 5 = 2.
    UpdateArrowStates(view, 7);
    EXPECT_EQ(view.downArrow, kDownEnabled);
    view.heldArrow = 1;  // a roster arrow value: not this list's
    EXPECT_FALSE(ScrollStep(view, 7, 2));
    // With a third argument of 2, held value 3 scrolls down, while roster value 1 is ignored.
    view.heldArrow = 3;
    EXPECT_TRUE(ScrollStep(view, 7, 2));
    EXPECT_TRUE(ScrollStep(view, 7, 2));
    EXPECT_FALSE(ScrollStep(view, 7, 2));
    EXPECT_EQ(view.topIndex, 2);
}

}  // namespace
}  // namespace qmr
