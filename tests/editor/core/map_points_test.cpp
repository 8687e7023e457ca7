// A flight group's points on the maps without the toolkit: the point a
// layout shows, where its words lie, reading and writing them, the path,
// the tags and names, the next point to place and the pointer read-out.
#include "editor/core/map_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/records.h"

namespace qmr {
namespace {

// Little-endian: the low byte goes first. For example, 0xC17F is stored as 0x7F and then 0xC1, as
// the read and write test below checks.
void SetWord(std::span<std::uint8_t> record, int offset, std::uint16_t word) {
    record[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(word & 0xFF);
    record[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(word >> 8);
}

// Goes through PointWordOffset for all four words, so the tests plant points in the same layout
// the code under test reads.
void SetPoint(std::span<std::uint8_t> record, Platform p, int point, std::uint16_t x,
              std::uint16_t y, std::uint16_t z, std::uint16_t flag) {
    SetWord(record, PointWordOffset(p, point, Axis::X), x);
    SetWord(record, PointWordOffset(p, point, Axis::Y), y);
    SetWord(record, PointWordOffset(p, point, Axis::Z), z);
    SetWord(record, PointWordOffset(p, point, Axis::Enabled), flag);
}

// Layout 0 shows point 0, and each team t from 1 shows briefing point 13 + t: team 1 gives 14,
// team 8 gives 21. TIE has two layouts, XvT nine, and no game none.
TEST(MapPoints, LayoutsShowTheInitialOrATeamsBriefingPoint) {
    struct Case {
        Platform platform;
        int team;
        int point;
    };
    const Case cases[] = {{Platform::TieFighter, 0, 0}, {Platform::TieFighter, 1, 14},
                          {Platform::Xvt, 0, 0},        {Platform::Xvt, 1, 14},
                          {Platform::Xvt, 3, 16},       {Platform::Xvt, 8, 21}};
    for (const Case& c : cases)
        EXPECT_EQ(LayoutPointOf(c.platform, c.team), c.point) << c.team;
    EXPECT_EQ(LayoutCountOf(Platform::TieFighter), 2);
    EXPECT_EQ(LayoutCountOf(Platform::Xvt), 9);
    EXPECT_EQ(LayoutCountOf(Platform::None), 0);
}

// TIE has four arrays of 15 words, 30 bytes apart from X at 168: point 14 Y is 198 + 28 = 226, and
// point 13 Enabled is 258 + 26 = 284. XvT has 22 words per array, 44 bytes apart from 1126: point
// 21 Y is 1170 + 42 = 1212. Points outside the array give -1.
TEST(MapPoints, PointWordsLieInTheWaypointArrays) {
    struct Case {
        Platform platform;
        int point;
        Axis axis;
        int offset;
    };
    const Case cases[] = {
        {Platform::TieFighter, 0, Axis::X, 168},        {Platform::TieFighter, 0, Axis::Y, 198},
        {Platform::TieFighter, 4, Axis::X, 176},        {Platform::TieFighter, 14, Axis::Y, 226},
        {Platform::TieFighter, 14, Axis::Z, 256},       {Platform::TieFighter, 13, Axis::Enabled, 284},
        {Platform::TieFighter, 15, Axis::X, -1},        {Platform::Xvt, 0, Axis::X, 1126},
        {Platform::Xvt, 16, Axis::X, 1158},             {Platform::Xvt, 12, Axis::Enabled, 1282},
        {Platform::Xvt, 21, Axis::Y, 1212},             {Platform::Xvt, 22, Axis::X, -1},
        {Platform::Xvt, -1, Axis::X, -1},               {Platform::None, 0, Axis::X, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointWordOffset(c.platform, c.point, c.axis), c.offset) << c.point;
}

TEST(MapPoints, PointsReadInKilometresAndOnlyInsideTheRecord) {
    TieFlightGroup fg;
    // Words are read as kilometres at 160 per km. X 49535 is -16001 as a signed word, which gives
    // -100.00625, and Z 65535 is -1, which gives -0.00625.
    SetPoint(fg.bytes, Platform::TieFighter, 4, 49535, 49534, 65535, 1);
    const std::optional<SpacePoint> p = ReadSpacePoint(fg.bytes, Platform::TieFighter, 4);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, -100.00625);
    EXPECT_DOUBLE_EQ(p->y, 309.5875);
    EXPECT_DOUBLE_EQ(p->z, -0.00625);
    // A record cut short holds no point; neither does a point past the end.
    EXPECT_FALSE(ReadSpacePoint(std::span(fg.bytes).first(200), Platform::TieFighter, 4));
    EXPECT_FALSE(ReadSpacePoint(fg.bytes, Platform::TieFighter, 15));
    EXPECT_FALSE(ReadSpacePoint(fg.bytes, Platform::None, 0));
}

// TIE counts the whole word, so 0x0100 is on. XvT looks only at the first (low) byte, so 0x0100
// and 0xFF00 are off and 0x00FF is on.
TEST(MapPoints, APointIsOnByTheWholeWordOnTieFighterAndTheFirstByteOnXvt) {
    struct Case {
        Platform platform;
        std::uint16_t flag;
        bool on;
    };
    const Case cases[] = {{Platform::TieFighter, 0, false}, {Platform::TieFighter, 1, true},
                          {Platform::TieFighter, 0x0100, true}, {Platform::Xvt, 0, false},
                          {Platform::Xvt, 1, true},         {Platform::Xvt, 0x0100, false},
                          {Platform::Xvt, 0xFF00, false},   {Platform::Xvt, 0x00FF, true}};
    for (const Case& c : cases) {
        // The XvT record is the longer one, so either game's offsets for point 12 fall inside it.
        XvtFlightGroup fg;  // the larger record serves both games' offsets
        SetWord(fg.bytes, PointWordOffset(c.platform, 12, Axis::Enabled), c.flag);
        EXPECT_EQ(PointOn(fg.bytes, c.platform, 12), c.on) << c.flag;
    }
}

// TIE replaces the whole word with 1 (0x0300 becomes 0x0001). XvT sets only the low byte and keeps
// the high one (0x0300 becomes 0x0301).
TEST(MapPoints, TurningAPointOnSetsTheWholeWordOnTieFighterAndTheFirstByteOnXvt) {
    struct Case {
        Platform platform;
        std::uint16_t before;
        std::uint16_t after;
    };
    const Case cases[] = {{Platform::TieFighter, 0x0000, 0x0001}, {Platform::TieFighter, 0x0300, 0x0001},
                          {Platform::Xvt, 0x0000, 0x0001},        {Platform::Xvt, 0x0300, 0x0301}};
    for (const Case& c : cases) {
        XvtFlightGroup fg;
        const int offset = PointWordOffset(c.platform, 12, Axis::Enabled);
        SetWord(fg.bytes, offset, c.before);
        EXPECT_TRUE(TurnPointOn(fg.bytes, c.platform, 12));
        EXPECT_EQ(ReadPointWord(fg.bytes, c.platform, 12, Axis::Enabled), std::optional<std::uint16_t>(c.after))
            << c.before;
        EXPECT_TRUE(PointOn(fg.bytes, c.platform, 12));
    }
    TieFlightGroup fg;
    const TieFlightGroup before = fg;
    // Point 15 does not exist on TIE. A span cut at 284 ends just where point 13's flag word
    // starts. No game has no points. Each call must fail and leave every byte unchanged.
    EXPECT_FALSE(TurnPointOn(fg.bytes, Platform::TieFighter, 15));
    EXPECT_FALSE(TurnPointOn(std::span(fg.bytes).first(284), Platform::TieFighter, 13));
    EXPECT_FALSE(TurnPointOn(fg.bytes, Platform::None, 0));
    EXPECT_EQ(fg.bytes, before.bytes);
}

TEST(MapPoints, ThePathIsThePointsThatAreOnInTheOrderFlown) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        XvtFlightGroup fg;
        // Points are set out of order, with X = 160 × point, so that each stop's X in km equals
        // its point number.
        for (int point : {13, 5, 0, 12, 4, 14}) SetPoint(fg.bytes, p, point, 160 * point, 0, 0, 1);
        const std::vector<PathStop> path = FlightPath(fg.bytes, p);
        std::vector<int> points;
        for (const PathStop& s : path) points.push_back(s.point);
        // The path is sorted by point number and leaves out the briefing point 14, even though it
        // is on.
        EXPECT_EQ(points, (std::vector<int>{0, 4, 5, 12, 13}));  // the briefing point is no stop
        ASSERT_EQ(path.size(), 5u);
        // The third stop is point 5, whose X word 800 reads as 5.0 km.
        EXPECT_DOUBLE_EQ(path[2].at.x, 5.0);
    }
}

TEST(MapPoints, PointsHaveTagsAndNames) {
    struct Case {
        int point;
        const char* tag;
        const char* name;
    };
    const Case cases[] = {{0, "A1", "Arrival 1"}, {3, "A4", "Arrival 4"}, {4, "1", "Waypoint 1"},
                          {11, "8", "Waypoint 8"}, {12, "R", "Rendezvous"},
                          {13, "D", "Departure"},  {14, "B", "Briefing Map"},
                          {21, "B", "Briefing Map"}, {22, "", ""}, {-1, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(PointTag(c.point), c.tag) << c.point;
        EXPECT_EQ(PointName(c.point), c.name) << c.point;
    }
}

TEST(MapPoints, TheNextPointToPlaceFollowsTheLastOneOn) {
    struct Case {
        std::vector<int> on;
        int next;
    };
    // The chain is 0, 4…11, 12, 13. The next point follows the highest one on and never fills a
    // gap. Points 1-3 are ignored. 12 and 13 are taken in either order, and -1 means the chain is
    // full.
    const Case cases[] = {
        {{}, 0},
        {{0}, 4},
        {{0, 4, 5}, 6},
        {{0, 7}, 8},  // after the last one on, not into a gap
        {{1, 2}, 0},  // alternative arrival points are not the chain
        {{0, 4, 5, 6, 7, 8, 9, 10, 11}, 12},
        {{0, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13},
        {{0, 4, 5, 6, 7, 8, 9, 10, 11, 13}, 12},
        {{0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, -1},
        {{0, 11}, 12},
    };
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (const Case& c : cases) {
            XvtFlightGroup fg;
            for (int point : c.on) SetPoint(fg.bytes, p, point, 0, 0, 0, 1);
            EXPECT_EQ(NextPointToPlace(fg.bytes, p), c.next) << c.on.size();
        }
    }
    // XvT: a flag whose first byte is 0 is off, whatever its second byte.
    XvtFlightGroup fg;
    // The flag 0x0100 has a low byte of 0, so XvT treats point 0 as off and offers it again.
    SetPoint(fg.bytes, Platform::Xvt, 0, 0, 0, 0, 0x0100);
    EXPECT_EQ(NextPointToPlace(fg.bytes, Platform::Xvt), 0);
    EXPECT_EQ(NextPointToPlace(fg.bytes, Platform::None), -1);
}

TEST(MapPoints, PointWordsAreReadAndWrittenOnlyInsideTheRecord) {
    XvtFlightGroup fg;
    // XvT point 16's Y word is at 1170 + 32 = 1202, so the low byte 0x7F lands there and 0xC1 at
    // 1203.
    EXPECT_TRUE(WritePointWord(fg.bytes, Platform::Xvt, 16, Axis::Y, 0xC17F));
    EXPECT_EQ(fg.bytes[1202], 0x7F);
    EXPECT_EQ(fg.bytes[1203], 0xC1);
    EXPECT_EQ(ReadPointWord(fg.bytes, Platform::Xvt, 16, Axis::Y), std::optional<std::uint16_t>(0xC17F));

    // No such point, no game, or a record cut short: nothing read or stored.
    const XvtFlightGroup before = fg;
    EXPECT_FALSE(WritePointWord(fg.bytes, Platform::Xvt, 22, Axis::X, 1));
    EXPECT_FALSE(WritePointWord(fg.bytes, Platform::None, 0, Axis::X, 1));
    // A span cut at 1203 holds only the word's low byte, so the write is refused whole rather than
    // done by half.
    EXPECT_FALSE(WritePointWord(std::span(fg.bytes).first(1203), Platform::Xvt, 16, Axis::Y, 1));
    EXPECT_EQ(fg.bytes, before.bytes);
    EXPECT_FALSE(ReadPointWord(fg.bytes, Platform::TieFighter, 15, Axis::X));
    EXPECT_FALSE(ReadPointWord(std::span(fg.bytes).first(1203), Platform::Xvt, 16, Axis::Y));
}

TEST(MapPoints, ThePointerReadsTruncatedWithUpPositive) {
    struct Case {
        double x;
        double y;
        double shownX;
        double shownUp;
        const char* text;
    };
    // Both axes are cut to two decimals toward zero, and y is negated into "up": 3.07 gives up
    // -3.07, and 0.001 gives 0, shown as "0". NaN and infinity show as 0.
    const Case cases[] = {{0, 0, 0, 0, "(0, 0)"},
                          {12.5, 3.07, 12.5, -3.07, "(12.5, -3.07)"},
                          {3.4567, -3.4567, 3.45, 3.45, "(3.45, 3.45)"},
                          {-3.4567, 0.001, -3.45, 0, "(-3.45, 0)"},
                          {NAN, INFINITY, 0, 0, "(0, 0)"}};
    for (const Case& c : cases) {
        const PointerReading r = ReadPointer(c.x, c.y);
        EXPECT_DOUBLE_EQ(r.x, c.shownX) << c.text;
        EXPECT_DOUBLE_EQ(r.up, c.shownUp) << c.text;
        EXPECT_EQ(r.text, c.text);
    }
}

}  // namespace
}  // namespace qmr
