/*
 * Unit tests for the briefing event editing functions: inserting, deleting and re-commanding
 * events, counting the bytes each event takes in the 800-byte event area, overflow checks, command
 * labels, and reading and showing the number and coordinate boxes. Make builds a briefing whose
 * rows can each be told apart, with filler after the end marker so that a misplaced or uncleared
 * row shows up. WrittenAreaBytes runs the real writer, so the size table can be checked against
 * what is actually written. Most tests copy the briefing first and compare every affected row with
 * that copy afterwards.
 */
#include "briefing/core/briefing_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/codecs.h"
#include "document/coordinates.h"
#include "editor/core/waypoint_rules.h"

namespace qmr {
namespace {

using Row = Briefing::EventRow;

// Tests compare whole rows against this, so a marker that moves carries time and command together
// and leaves zero parameters.
constexpr Row kEnd{kEndEventTime, kEndEventCommand, 0, 0, 0, 0};

// A briefing whose events have the given commands; event r is
// {10 + r, command, 100 + r, 200 + r, 300 + r, r % 6}; the end marker
// follows, and the rows after it hold 0x5555 so that a row moved too far or
// not cleared shows.
std::unique_ptr<Briefing> Make(const std::vector<std::int16_t>& commands) {
    auto b = std::make_unique<Briefing>();
    // Rows start as 0x5555 rather than zero, so a row that was cleared (Row{}) differs from one
    // that was never touched.
    for (auto& row : b->events) row.fill(0x5555);
    const int n = static_cast<int>(commands.size());
    // For example, row 2 with command 6 becomes {12, 6, 102, 202, 302, 2}.
    for (int r = 0; r < n; ++r)
        b->events[static_cast<std::size_t>(r)] = {static_cast<std::int16_t>(10 + r), commands[static_cast<std::size_t>(r)],
                                                  static_cast<std::int16_t>(100 + r), static_cast<std::int16_t>(200 + r),
                                                  static_cast<std::int16_t>(300 + r), static_cast<std::int16_t>(r % 6)};
    // The marker sits at index n, right after the last event; eventCount counts events only, not
    // the marker.
    b->events[static_cast<std::size_t>(n)] = kEnd;
    b->eventCount = static_cast<std::int16_t>(n);
    return b;
}

// Returns the row by value, so it can be compared with a row from the copy taken before an edit.
Row At(const Briefing& b, int r) { return b.events[static_cast<std::size_t>(r)]; }

// The bytes the writer's event stream for `b` takes, end marker included
// (-1 when it refuses the briefing).
int WrittenAreaBytes(Briefing& b) {
    Bytes out;
    if (WriteBriefing(out, b, false) != BriefingWriteError::None) return -1;
    const std::uint8_t end[4] = {0x0F, 0x27, 0x22, 0x00};  // 9999, 34
    // The stream is taken to start at byte 10 and to fit in 800 bytes; the scan steps by words.
    // One Clear Text event puts the marker at 14, giving 14 + 4 - 10 = 8.
    for (std::size_t p = 10; p + 4 <= 810 && p + 4 <= out.size(); p += 2)
        if (std::equal(end, end + 4, out.begin() + static_cast<std::ptrdiff_t>(p)))
            return static_cast<int>(p + 4 - 10);
    return -1;
}

// Selection -1 on an empty briefing puts the new event at row 0 with time 9999 and command 3. Row
// 2 keeps its filler, so only one row moved.
TEST(BriefingEvents, InsertIntoAnEmptyBriefingMakesAClearTextBeforeTheEndMarker) {
    auto b = Make({});
    EXPECT_EQ(InsertBriefingEvent(*b, -1), 0);
    EXPECT_EQ(b->eventCount, 1);
    EXPECT_EQ(At(*b, 0), (Row{9999, 3, 0, 0, 0, 0}));
    EXPECT_EQ(At(*b, 1), kEnd);
    EXPECT_EQ(At(*b, 2), (Row{0x5555, 0x5555, 0x5555, 0x5555, 0x5555, 0x5555}));
}

TEST(BriefingEvents, InsertCopiesTheSelectedEventAfterIt) {
    struct Case {
        int selected;
        int newRow;
    };
    // Selecting row r puts the copy at r + 1. Both -1 and 9 (past the last event, 5) append a copy
    // of row 5.
    for (const Case c : {Case{3, 4}, Case{0, 1}, Case{5, 6}, Case{-1, 6}, Case{9, 6}}) {
        SCOPED_TRACE(c.selected);
        auto b = Make({3, 4, 6, 9, 18, 25});
        const auto before = std::make_unique<Briefing>(*b);
        const int copied = c.newRow - 1;
        EXPECT_EQ(InsertBriefingEvent(*b, c.selected), c.newRow);
        EXPECT_EQ(b->eventCount, 7);
        for (int r = 0; r < c.newRow; ++r) EXPECT_EQ(At(*b, r), At(*before, r)) << r;
        EXPECT_EQ(At(*b, c.newRow), At(*before, copied));
        // Rows past the copy are the old rows shifted down by one, so the old marker at row 6 ends
        // up at row 7.
        for (int r = c.newRow + 1; r <= 7; ++r) EXPECT_EQ(At(*b, r), At(*before, r - 1)) << r;
        EXPECT_EQ(At(*b, 7), kEnd);
    }
}

TEST(BriefingEvents, DeleteMovesTheEndMarkerDownAndBlanksTheFreedRow) {
    struct Case {
        std::vector<std::int16_t> commands;
        int selected;
        int select;  // the line selected afterwards
    };
    // The selection stays on the same index, moves up one when the last event goes, and is -1 when
    // no event is left.
    const std::vector<Case> cases = {
        {{3, 4, 6}, 1, 1}, {{3, 4, 6}, 0, 0}, {{3, 4, 6}, 2, 1}, {{7}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        auto b = Make(c.commands);
        const auto before = std::make_unique<Briefing>(*b);
        const int n = static_cast<int>(c.commands.size());
        EXPECT_EQ(DeleteBriefingEvent(*b, c.selected), c.select);
        EXPECT_EQ(b->eventCount, n - 1);
        for (int r = 0; r < c.selected; ++r) EXPECT_EQ(At(*b, r), At(*before, r));
        for (int r = c.selected; r < n; ++r) EXPECT_EQ(At(*b, r), At(*before, r + 1));
        EXPECT_EQ(At(*b, n - 1), kEnd);
        // The row the marker left is zeroed, not left as filler.
        EXPECT_EQ(At(*b, n), Row{});
    }
}

TEST(BriefingEvents, DeleteOfALineThatIsNoEventChangesNothing) {
    // -1 selects nothing, 2 is the end marker of a two-event briefing, and 5 is filler; each
    // returns -1 and leaves the whole briefing equal to the copy.
    for (int selected : {-1, 2, 5}) {
        auto b = Make({3, 4});
        const auto before = std::make_unique<Briefing>(*b);
        EXPECT_EQ(DeleteBriefingEvent(*b, selected), -1);
        EXPECT_EQ(*b, *before);
    }
}

TEST(BriefingEvents, InsertThenDeleteGivesTheRowsBack) {
    auto b = Make({5, 9, 21});
    const auto before = std::make_unique<Briefing>(*b);
    const int row = InsertBriefingEvent(*b, 1);
    // Deleting the inserted row keeps the selection on the same index.
    EXPECT_EQ(DeleteBriefingEvent(*b, row), row);
    // The row after the end marker was 0x5555 and is blank now.
    for (int r = 0; r <= 3; ++r) EXPECT_EQ(At(*b, r), At(*before, r));
    EXPECT_EQ(b->eventCount, 3);
}

TEST(BriefingEvents, CommandChangeKeepsTimeAndCoordinates) {
    auto b = Make({3, 18});  // "Tag #1" at row 1
    ChangeEventCommand(*b, 1, 9);  // "Box #1"
    // Time 11 and the words 201 and 301 stay; the column that held 101 and the last column, which
    // held 1, become 0.
    EXPECT_EQ(At(*b, 1), (Row{11, 9, 0, 201, 301, 0}));
    ChangeEventCommand(*b, 2, 4);  // the end marker is no event
    EXPECT_EQ(At(*b, 2), kEnd);
}

TEST(BriefingEvents, AreaBytesPerCommand) {
    struct Case {
        std::int16_t command;
        int bytes;
    };
    // Each event takes 4 bytes for time and command plus 2 per parameter. Commands 18 and 25 take
    // 12 bytes, 6 and 7 take 8, and unknown commands such as 200 or -5 take 4.
    const Case cases[] = {{0, 4},  {1, 4},  {2, 6},   {3, 4},  {4, 6},    {5, 6},  {6, 8},
                          {7, 8},  {8, 4},  {9, 6},   {16, 6}, {17, 4},   {18, 12}, {25, 12},
                          {26, 4}, {33, 4}, {34, 4},  {35, 4}, {200, 4},  {-5, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(BriefingEventBytes(c.command), c.bytes) << c.command;
        // What the writer puts into the area for one such event and the end.
        auto b = Make({c.command});
        if (c.command != kEndEventCommand) {
            // The writer also adds 4 bytes for the end marker after the single event.
            EXPECT_EQ(WrittenAreaBytes(*b), c.bytes + 4) << c.command;
        }
    }
}

TEST(BriefingEvents, AreaUsedCountsEveryEventAndTheEndMarker) {
    EXPECT_EQ(BriefingAreaUsed(*Make({})), 4);
    // Commands 3, 4, 6, 9, 18 and 31 take 4, 6, 8, 6, 12 and 4 bytes; with the 4-byte marker that
    // is 44.
    EXPECT_EQ(BriefingAreaUsed(*Make({3, 4, 6, 9, 18, 31})), 4 + 4 + 6 + 8 + 6 + 12 + 4);
    EXPECT_EQ(BriefingAreaLine(612), "612 of 800 bytes");
    EXPECT_EQ(BriefingAreaLine(BriefingAreaUsed(*Make({}))), "4 of 800 bytes");
}

TEST(BriefingEvents, InsertOverflowsOnlyBeyondTheArea) {
    // 66 tag events (792 bytes) and the end marker fill 796 of 800 bytes.
    auto b = Make(std::vector<std::int16_t>(66, 18));
    EXPECT_EQ(BriefingAreaUsed(*b), 796);
    // 796 + 12 = 808 exceeds 800.
    EXPECT_TRUE(InsertWouldOverflow(*b, 0));  // a copy of a tag: 12 more
    b->events[10][Briefing::Command] = 3;     // now 788 used
    EXPECT_EQ(BriefingAreaUsed(*b), 788);
    EXPECT_FALSE(InsertWouldOverflow(*b, 10));  // a Clear Text copy: 792
    EXPECT_FALSE(InsertWouldOverflow(*b, 11));  // a tag copy: exactly 800
    // This is the size of the copy that an insert at that selection would add.
    EXPECT_EQ(InsertedEventBytes(*b, 11), 12);

    // 199 parameterless events fill the area exactly; no room for another.
    auto full = Make(std::vector<std::int16_t>(199, 3));
    EXPECT_EQ(BriefingAreaUsed(*full), 800);
    EXPECT_TRUE(InsertWouldOverflow(*full, 0));
    EXPECT_FALSE(InsertWouldOverflow(*Make({}), -1));
    // An insert into an empty briefing adds a 4-byte Clear Text event.
    EXPECT_EQ(InsertedEventBytes(*Make({}), -1), 4);
}

TEST(BriefingEvents, CommandChangeOverflowsOnlyWhenItGrowsBeyondTheArea) {
    struct Case {
        std::vector<std::int16_t> commands;
        int event;
        std::int16_t command;
        bool overflows;
    };
    std::vector<std::int16_t> tags(66, 18);  // 796 bytes with the end marker
    std::vector<std::int16_t> roomy = tags;
    roomy[0] = 3;  // 788 bytes
    const std::vector<std::int16_t> full(199, 3);  // 800 bytes
    const std::vector<Case> cases = {
        {roomy, 0, 25, false},  // +8: 796
        {roomy, 0, 6, false},   // +4
        {tags, 0, 31, false},   // shrinks
        {tags, 0, 6, false},    // shrinks
        {tags, 0, 18, false},   // same size
        {full, 5, 17, false},   // same size
        {full, 5, 4, true},     // +2: 802
        {full, 198, 18, true},  // +8
        {full, 199, 18, false}, // the end marker is no event
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.commands.size() << " events, event " << c.event
                                        << " to " << c.command);
        // Each case builds a fresh briefing. The check compares the used bytes plus the size
        // difference between the old and new command with 800; for example, 3 to 4 on the full
        // area is 800 + 2 = 802.
        EXPECT_EQ(CommandChangeWouldOverflow(*Make(c.commands), c.event, c.command), c.overflows);
    }
}

TEST(BriefingEvents, CommandLines) {
    std::vector<std::string> names = {"(??? 00)", "(??? 01)", "(??? 02)", "Clear Text"};
    EXPECT_EQ(BriefingCommandLine(names, 0), "(??? 00)");
    EXPECT_EQ(BriefingCommandLine(names, 3), "Clear Text");
    EXPECT_EQ(BriefingCommandLine(names, 31), "(??? 31)");
    EXPECT_EQ(BriefingCommandLine(names, 4), "(??? 04)");  // beyond the table given
    EXPECT_EQ(BriefingCommandLine(names, 200), "(??? 200)");
    EXPECT_EQ(BriefingCommandLine(names, -5), "(??? -5)");
}

TEST(BriefingEvents, NumberBoxes) {
    struct Case {
        const char* text;
        std::int16_t value;
        const char* replacement;  // null: the text stays
    };
    // Values are clamped to 0..32767, and a replacement text is given only when clamping changed
    // the value. A leading number is read from "12ab". Halves go to the even neighbour: 2.5 gives
    // 2 and 3.5 gives 4. Empty text or "-" alone gives 0 and keeps the text.
    const Case cases[] = {
        {"0", 0, nullptr},         {"120", 120, nullptr},  {"32767", 32767, nullptr},
        {"32768", 32767, "32767"}, {"99999", 32767, "32767"}, {"-1", 0, "0"},
        {"-", 0, nullptr},         {"", 0, nullptr},       {"12ab", 12, nullptr},
        {"2.5", 2, nullptr},       {"3.5", 4, nullptr},    {"32766.6", 32767, nullptr},
        {"abc", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const EventNumberReading r = ReadEventNumberBox(c.text);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.replacement.value_or("(none)"), c.replacement ? c.replacement : "(none)");
    }
}

TEST(BriefingEvents, CoordinateBoxes) {
    struct Case {
        const char* text;
        bool y;
        std::uint16_t word;
        const char* replacement;
    };
    // One km is 160 units, so 2.5 gives 400 and .5 gives 80, and y is negated. Values are limited
    // to ±100 km, and a replacement is given when clamped. Empty text gives 0 and "0". Text that
    // is not wholly a number gives 0 with no replacement. 0.003 km is 0.48 units and rounds to 0.
    const Case cases[] = {
        {"150", false, 16000, "100"},   // the design's case
        {"-2.5", true, 400, nullptr},   // y = +2.5 km
        {"2.5", false, 400, nullptr},   {"-2.5", false, 65136, nullptr},
        {"100", false, 16000, nullptr}, {"-150", false, 65536 - 16000, "-100"},
        {"-150", true, 16000, "-100"},  {"", false, 0, "0"},
        {"", true, 0, "0"},             {"-", false, 0, nullptr},
        {".5", false, 80, nullptr},     {"-.5", true, 80, nullptr},
        {"2.", false, 320, nullptr},    {"2.5x", false, 0, nullptr},  // not wholly a number
        {"abc", false, 0, nullptr},     {" 1 ", false, 160, nullptr},
        {"0.003", false, 0, nullptr},   {"0.00625", false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.y ? " y" : " x"));
        const EventCoordinateReading r = ReadEventCoordinateBox(c.text, c.y);
        EXPECT_EQ(r.word, c.word);
        EXPECT_EQ(r.replacement.value_or("(none)"), c.replacement ? c.replacement : "(none)");
    }
}

TEST(BriefingEvents, CoordinatesShowTheShortestFormWithoutALeadingZero) {
    struct Case {
        std::int16_t word;
        bool y;
        const char* shown;
    };
    // Words up to 49534 are shown as unsigned (49534 / 160 = 309.5875), and from 49535 up as
    // negative (49535 - 65536 = -16001, which is -100.00625).
    const Case cases[] = {
        {80, false, ".5"},      {80, true, "-.5"},      {400, true, "-2.5"},
        {400, false, "2.5"},    {-400, false, "-2.5"},  {-400, true, "2.5"},
        {0, false, "0"},        {0, true, "0"},         {16000, false, "100"},
        {1, false, ".00625"},   {-40, false, "-.25"},   {1974, false, "12.3375"},
        {static_cast<std::int16_t>(49534), false, "309.5875"},  // the signed form's edge
        {static_cast<std::int16_t>(49535), false, "-100.00625"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownEventCoordinate(c.word, c.y), c.shown) << c.word;
}

TEST(BriefingEvents, WhatIsTypedIsShownAgain) {
    // These values lie within ±100 km, so no clamping interferes with the round trip.
    for (const char* text : {"2.5", "-2.5", ".5", "-.75", "100", "-100", "12.3375", "0"}) {
        for (bool y : {false, true}) {
            const EventCoordinateReading r = ReadEventCoordinateBox(text, y);
            EXPECT_EQ(ShownEventCoordinate(static_cast<std::int16_t>(r.word), y), text) << text << y;
        }
    }
}

// Every word, either way round, fits the coordinate box and, within the
// typed limit, types back into the same word.
TEST(BriefingEvents, EveryStoredCoordinateFitsItsBoxAndTypesBackToItself) {
    // All 65536 words are tried on both axes.
    for (int word = 0; word <= 0xFFFF; ++word) {
        for (bool y : {false, true}) {
            const auto stored = static_cast<std::int16_t>(static_cast<std::uint16_t>(word));
            const std::string text = ShownEventCoordinate(stored, y);
            ASSERT_LE(text.size(), static_cast<std::size_t>(kCoordinateBoxChars)) << text;
            // This uses the same signed and unsigned split as the shown form.
            const int read = word >= 49535 ? word - 65536 : word;
            // Beyond 16000 units (100 km) reading clamps, so those words are only checked for
            // fitting the box.
            if (std::abs(read) > 16000) continue;
            const EventCoordinateReading r = ReadEventCoordinateBox(text, y);
            ASSERT_EQ(r.word, word) << text << (y ? " y" : " x");
            ASSERT_FALSE(r.replacement.has_value()) << text;
        }
    }
}

TEST(BriefingEvents, WholeNumbers) {
    EXPECT_EQ(WholeNumber("12"), 12.0);
    EXPECT_EQ(WholeNumber("-.5"), -0.5);
    EXPECT_EQ(WholeNumber("+3"), 3.0);
    EXPECT_EQ(WholeNumber("3."), 3.0);
    // An optional sign and digits with at most one point are accepted; "3." passes, but a bare
    // point, exponents, inf, nan, trailing letters and inner spaces are rejected.
    for (const char* text : {"", "-", ".", "-.", "1e2", "inf", "nan", "1.2.3", "12a", "- 1"})
        EXPECT_FALSE(WholeNumber(text).has_value()) << text;
}

}  // namespace
}  // namespace qmr
