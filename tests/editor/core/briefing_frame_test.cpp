/*
 * Tests how a briefing's event list becomes the frame shown at a given tick: title, caption, map
 * centre and zoom, eight box slots and eight tag slots. Make builds a briefing from rows, an end
 * marker and numbered strings, and kScript is played through a table of ticks. Further tests check
 * that moving a frame forward or back matches building it afresh, and that an out-of-order list
 * gives different event times and play times. They also check that malformed rows stay within
 * limits and how each event is described.
 */
#include "editor/core/briefing_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/coordinates.h"

namespace qmr {
namespace {

using Row = Briefing::EventRow;

// Map words hold 160 per kilometre, so W(-1.5) is -240.
constexpr std::int16_t W(double km) { return static_cast<std::int16_t>(km * 160); }

// A briefing with these events, the end marker after them, its tags
// "tag 0" .. "tag 31" and texts "text 0" .. "text 31".
std::unique_ptr<Briefing> Make(const std::vector<Row>& events, std::int16_t runningTime = 300) {
    auto b = std::make_unique<Briefing>();
    for (std::size_t r = 0; r < events.size(); ++r) b->events[r] = events[r];
    // The marker row follows the last event and is not counted in eventCount, so index
    // events.size() is the marker; BriefingEventDetail on it returns empty text.
    b->events[events.size()] = {9999, kEndEventCommand, 0, 0, 0, 0};
    b->eventCount = static_cast<std::int16_t>(events.size());
    b->setRunningTime(runningTime);
    // Strings 0..31 are tags and 32..63 are texts, so a title or caption naming 1 shows "text 1"
    // from strings[33].
    for (int s = 0; s < 32; ++s) {
        b->strings[static_cast<std::size_t>(s)] = "tag " + std::to_string(s);
        b->strings[static_cast<std::size_t>(32 + s)] = "text " + std::to_string(s);
    }
    return b;
}

// A briefing as a designer writes one.
const std::vector<Row> kScript = {
    {0, 4, 0, 0, 0, 0},                 // 0 title: text 0
    {0, 5, 1, 0, 0, 0},                 // 1 caption: text 1
    {10, 6, 0, W(2), W(-1.5), 0},       // 2 centre (2, -1.5)
    {10, 7, 0, W(2), W(0.5), 0},        // 3 zoom 2 x 0.5
    {40, 9, 3, 0, 0, 0},                // 4 Box #1 around flight group 3
    {40, 11, 1, 0, 0, 0},               // 5 Box #3 around flight group 1
    {60, 18, 2, W(3), W(-4), 1},        // 6 Tag #1: tag 2 at (3, -4), Red
    {60, 25, 5, W(-1), W(6), 5},        // 7 Tag #8: tag 5 at (-1, 6), White
    {90, 8, 0, 0, 0, 0},                // 8 clear boxes
    {100, 3, 0, 0, 0, 0},               // 9 clear text
    {120, 17, 0, 0, 0, 0},              // 10 clear tags
    {150, 4, 7, 0, 0, 0},               // 11 title: text 7
};

// lastEvent is the index of the last row played by that tick, counting from 0.
struct FrameCase {
    int tick;
    std::string title;      // "" when none shows
    std::string caption;
    double centreX, centreY, zoomX, zoomY;
    std::vector<int> boxes;  // flight groups boxed, by slot ("-1" when empty)
    std::vector<std::string> tags;  // texts by slot, "" when empty
    int lastEvent;
};

class FrameTable : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTable, HoldsWhatTheEventsShowByThen) {
    const FrameCase c = GetParam();
    const auto b = Make(kScript);
    const BriefingFrame f = BriefingFrameAt(*b, c.tick);
    EXPECT_EQ(f.tick, c.tick);
    EXPECT_EQ(f.title.shown ? f.title.text : "", c.title);
    EXPECT_EQ(f.caption.shown ? f.caption.text : "", c.caption);
    EXPECT_DOUBLE_EQ(f.centreXKm, c.centreX);
    EXPECT_DOUBLE_EQ(f.centreYKm, c.centreY);
    EXPECT_DOUBLE_EQ(f.zoomX, c.zoomX);
    EXPECT_DOUBLE_EQ(f.zoomY, c.zoomY);
    std::vector<int> boxes;
    std::vector<std::string> tags;
    // Slots are flattened into lists that can be compared, with -1 or "" standing for a hidden
    // slot.
    for (const BriefingBox& box : f.boxes) boxes.push_back(box.shown ? box.flightGroup : -1);
    for (const BriefingTag& tag : f.tags) tags.push_back(tag.shown ? tag.text : "");
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(tags, c.tags);
    EXPECT_EQ(f.lastEvent, c.lastEvent);
}

const std::vector<int> kNoBoxes(8, -1);
const std::vector<std::string> kNoTags(8, "");
// Box #1 (command 9) fills slot 0 and Box #3 (command 11) fills slot 2. Tags #1 and #8 (commands
// 18 and 25) fill slots 0 and 7.
const std::vector<int> kTwoBoxes = {3, -1, 1, -1, -1, -1, -1, -1};
const std::vector<std::string> kTwoTags = {"tag 2", "", "", "", "", "", "", "tag 5"};

// At tick 9 only the tick-0 rows have played, and at 10 the centre and zoom apply. The clear rows
// at 90, 100 and 120 empty the boxes, then the title and caption, then the tags. At 32767 the last
// title shows again while the caption stays cleared.
INSTANTIATE_TEST_SUITE_P(
    Script, FrameTable,
    ::testing::Values(
        FrameCase{0, "text 0", "text 1", 0, 0, 1, 1, kNoBoxes, kNoTags, 1},
        FrameCase{9, "text 0", "text 1", 0, 0, 1, 1, kNoBoxes, kNoTags, 1},
        FrameCase{10, "text 0", "text 1", 2, -1.5, 2, 0.5, kNoBoxes, kNoTags, 3},
        FrameCase{40, "text 0", "text 1", 2, -1.5, 2, 0.5, kTwoBoxes, kNoTags, 5},
        FrameCase{75, "text 0", "text 1", 2, -1.5, 2, 0.5, kTwoBoxes, kTwoTags, 7},
        FrameCase{90, "text 0", "text 1", 2, -1.5, 2, 0.5, kNoBoxes, kTwoTags, 8},
        FrameCase{100, "", "", 2, -1.5, 2, 0.5, kNoBoxes, kTwoTags, 9},
        FrameCase{149, "", "", 2, -1.5, 2, 0.5, kNoBoxes, kNoTags, 10},
        FrameCase{32767, "text 7", "", 2, -1.5, 2, 0.5, kNoBoxes, kNoTags, 11}));

TEST(BriefingFrame, ATagKeepsItsPositionAndColour) {
    const auto b = Make(kScript);
    const BriefingFrame f = BriefingFrameAt(*b, 60);
    EXPECT_EQ(f.tags[0].string, 2);
    EXPECT_DOUBLE_EQ(f.tags[0].xKm, 3);
    EXPECT_DOUBLE_EQ(f.tags[0].yKm, -4);
    EXPECT_EQ(f.tags[0].colour, 1);
    EXPECT_EQ(f.tags[0].event, 6);
    EXPECT_EQ(f.tags[7].colour, 5);
}

TEST(BriefingFrame, SeekingBackwardEqualsPlayingForward) {
    const auto b = Make(kScript);
    // For each step size the frame is advanced forward through the ticks. It is also moved from
    // the tick-200 frame straight back to each earlier tick. Both results must equal
    // BriefingFrameAt, so a backward move has to bring back boxes, tags and titles that clear rows
    // removed in between.
    for (int step : {1, 7, 50}) {
        BriefingFrame played;
        for (int t = 0; t <= 200; t += step) {
            AdvanceBriefingFrame(*b, played, t);
            EXPECT_EQ(played, BriefingFrameAt(*b, t)) << "step " << step << " tick " << t;
        }
        // Back to every tick from the end.
        for (int t = 200; t >= 0; t -= step) {
            BriefingFrame seeked = BriefingFrameAt(*b, 200);
            AdvanceBriefingFrame(*b, seeked, t);
            EXPECT_EQ(seeked, BriefingFrameAt(*b, t)) << "back to " << t;
        }
    }
}

TEST(BriefingFrame, EventsPlayInListOrderAndWaitForTheOneBefore) {
    // The second event's time is earlier than the first's: it plays right
    // after it, not before.
    const auto b = Make({{50, 4, 1, 0, 0, 0}, {20, 4, 2, 0, 0, 0}, {60, 5, 3, 0, 0, 0}});
    EXPECT_FALSE(BriefingFrameAt(*b, 30).title.shown);
    EXPECT_EQ(BriefingFrameAt(*b, 50).title.text, "text 2");
    const std::vector<BriefingMark> marks = BriefingMarks(*b);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[1].time, 20);
    EXPECT_EQ(marks[1].playTime, 50);
    EXPECT_EQ(PreviousEventTick(marks, 60), 50);
    EXPECT_EQ(PreviousEventTick(marks, 50), -1);
    EXPECT_EQ(NextEventTick(marks, 0), 50);
    EXPECT_EQ(NextEventTick(marks, 50), 60);
    EXPECT_EQ(NextEventTick(marks, 60), -1);
    EXPECT_EQ(LastEventAt(marks, 55), 1);
    EXPECT_EQ(LastEventAt(marks, 10), -1);
}

// Input the game would never hold: every case shows what it can and reads
// nothing outside the briefing.
struct HostileCase {
    const char* name;
    std::vector<Row> events;
    std::int16_t runningTime;
};

class HostileFrames : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFrames, ShowWhatTheyCan) {
    const HostileCase c = GetParam();
    const auto b = Make(c.events, c.runningTime);
    // Whatever the running time or event times, the end of the timeline stays within 0..32767 and
    // there is one mark per event row.
    const int end = BriefingTimelineEnd(*b);
    EXPECT_GE(end, 0);
    EXPECT_LE(end, 32767);
    const std::vector<BriefingMark> marks = BriefingMarks(*b);
    EXPECT_EQ(marks.size(), c.events.size());
    for (int t : {0, 1, end / 2, end, 32767}) {
        const BriefingFrame f = BriefingFrameAt(*b, t);
        EXPECT_GE(f.zoomX, kMinZoom);
        EXPECT_LE(f.zoomX, kMaxZoom);
        EXPECT_GE(f.zoomY, kMinZoom);
        EXPECT_LE(f.zoomY, kMaxZoom);
        for (const BriefingTag& tag : f.tags) {
            // A tag whose string index lies outside the list reports a negative index and must
            // show no text.
            if (tag.shown && tag.string < 0) {
                EXPECT_TRUE(tag.text.empty());
            }
        }
    }
}

// Builds rows of one command whose time, object, coordinates and colour all come from the row
// index.
std::vector<Row> Many(int n, std::int16_t command) {
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({static_cast<std::int16_t>(i), command, static_cast<std::int16_t>(i),
                        static_cast<std::int16_t>(i * 97), static_cast<std::int16_t>(-i * 89),
                        static_cast<std::int16_t>(i)});
    return rows;
}

// FillsTheArea leaves exactly one row for the end marker. The other cases use unknown command
// numbers, objects outside their lists, extreme coordinates, and running times of zero, the
// longest value and a negative value.
INSTANTIATE_TEST_SUITE_P(
    Bad, HostileFrames,
    ::testing::Values(
        HostileCase{"UnknownCommands", {{0, 0, 0, 0, 0, 0}, {5, 26, 1, 1, 1, 1}, {6, -7, 0, 0, 0, 0},
                                        {7, 34, 0, 0, 0, 0}, {8, 32767, 9, 9, 9, 9}}, 100},
        HostileCase{"ObjectsBeyondAnyList", {{0, 4, 32, 0, 0, 0}, {0, 5, -1, 0, 0, 0},
                                             {0, 18, 999, 0, 0, 77}, {0, 16, -32768, 0, 0, 0}}, 10},
        HostileCase{"FarOutside", {{0, 6, 32767, -32768, 0, 0}, {1, 7, -1, 32767, 0, 0},
                                   {2, 7, 0, 0, 0, 0}, {3, 25, 1, 32767, -32768, -1}}, 10},
        HostileCase{"RunningTimeZero", {{0, 4, 0, 0, 0, 0}, {500, 5, 1, 0, 0, 0}}, 0},
        HostileCase{"RunningTimeLongest", {{32767, 4, 0, 0, 0, 0}}, 32767},
        HostileCase{"RunningTimeNegative", {{-5, 4, 0, 0, 0, 0}, {-32768, 3, 0, 0, 0, 0}}, -20},
        HostileCase{"FillsTheArea", Many(kBriefingEventRows - 1, 18), 1000}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(BriefingFrame, ObjectsBeyondTheirListsShowNothingButStillCount) {
    // Title string 32 lies past the 32 texts and tag string -3 is negative, so both report string
    // -1 and no text, and the title is still shown. Box flight group 57 is kept as it is. Command
    // 1 counts in unknownPlayed and still moves lastEvent to 3.
    const auto b = Make({{0, 4, 32, 0, 0, 0}, {0, 9, 57, 0, 0, 0}, {0, 18, -3, W(1), W(1), 9},
                         {0, 1, 0, 0, 0, 0}});
    const BriefingFrame f = BriefingFrameAt(*b, 0);
    EXPECT_TRUE(f.title.shown);
    EXPECT_EQ(f.title.string, -1);
    EXPECT_EQ(f.title.text, "");
    EXPECT_TRUE(f.boxes[0].shown);
    EXPECT_EQ(f.boxes[0].flightGroup, 57);
    EXPECT_EQ(f.tags[0].string, -1);
    EXPECT_EQ(f.tags[0].colour, 9);
    EXPECT_EQ(f.unknownPlayed, 1);
    EXPECT_EQ(f.lastEvent, 3);
}

TEST(BriefingFrame, ZoomValuesMagnifyTheDefaultViewWithinLimits) {
    struct Z {
        std::int16_t word;
        double zoom;
    };
    // The zoom is the magnitude of the word in kilometres, and 0 means 1: W(-3) gives 3. W(0.1) is
    // clamped to kMinZoom and W(200) to kMaxZoom, and the span is kDefaultSpanKm divided by the
    // zoom.
    for (const Z z : {Z{W(2), 2.0}, Z{W(0.5), 0.5}, Z{0, 1.0}, Z{W(-3), 3.0}, Z{W(0.1), kMinZoom},
                      Z{W(200), kMaxZoom}}) {
        const auto b = Make({{0, 7, 0, z.word, z.word, 0}});
        const BriefingFrame f = BriefingFrameAt(*b, 0);
        EXPECT_DOUBLE_EQ(f.zoomX, z.zoom) << z.word;
        EXPECT_DOUBLE_EQ(f.spanXKm(), kDefaultSpanKm / z.zoom);
    }
}

TEST(BriefingFrame, EventDetailsNameTheObject) {
    const auto b = Make({{0, 4, 3, 0, 0, 0}, {0, 6, 0, W(2), W(-1.5), 0}, {0, 9, 1, 0, 0, 0},
                         {0, 9, 7, 0, 0, 0}, {0, 20, 4, W(3), W(0.5), 1}, {0, 8, 0, 0, 0, 0},
                         {0, 5, 40, 0, 0, 0}, {0, 18, 0, 0, 0, 9}});
    b->strings[35] = "Escort the\r\nconvoy";
    const std::vector<std::string> colours = {"Green", "Red", "Purple", "Blue", "Purple", "White"};
    // Only flight groups 0..2 have names; an empty name makes the detail read "no flight group"
    // followed by the number.
    auto names = [](int fg) { return fg >= 0 && fg < 3 ? "Alpha " + std::to_string(fg + 1) : ""; };
    // A line break becomes two blanks. Y is shown with its sign reversed and without a leading
    // zero, so -1.5 shows as 1.5 and 0.5 as -.5. A clear row has no detail, text 40 lies beyond
    // the list, and colour 9 lies beyond the colour names.
    const std::vector<std::string> expected = {"Escort the  convoy", "2, 1.5",   "Alpha 2",
                                               "no flight group 7",  "tag 4 at 3, -.5, Red",
                                               "",                   "no text 40", "tag 0 at 0, 0, colour 9"};
    for (int e = 0; e < static_cast<int>(expected.size()); ++e)
        EXPECT_EQ(BriefingEventDetail(*b, e, names, colours), expected[static_cast<std::size_t>(e)]) << e;
    // Index 8 is the end marker and -1 lies before the list, so both describe as empty text.
    EXPECT_EQ(BriefingEventDetail(*b, 8, names, colours), "");
    EXPECT_EQ(BriefingEventDetail(*b, -1, names, colours), "");
}

}  // namespace
}  // namespace qmr
