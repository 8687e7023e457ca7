// What a briefing shows at a given clock tick, as a pure function of its
// events and strings: the title and the caption, the map's centre and
// zoom, the boxes and the tags; and how an event reads in a list. The
// briefing player draws the frames; the map animation editor's event list
// takes each event's time and object from here.
//
// Playing a briefing: the events play in the order of the list. An event
// waits for its time, unless the event before it played later; then it
// plays right after that one (its play time is the largest time up to it).
// "Center Map" and "Zoom Map" read their x and y as the editor shows them
// (kilometres, 1/160 km per unit): the centre is that map point, and the
// zoom values magnify the default view of kDefaultSpanKm across and down,
// x across and y down, each limited to kMinZoom .. kMaxZoom; their sign
// does not count, and 0 keeps the axis unmagnified.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/mission_document.h"

namespace qmr {

inline constexpr int kBriefingSlots = 8;         // Box #1..#8, Tag #1..#8
inline constexpr int kBriefingTagStrings = 32;   // strings 0..31 are the tags
inline constexpr int kBriefingTextBase = 32;     // text t is string 32 + t
inline constexpr int kBriefingTagColours = 6;    // "Green" .. "White"
inline constexpr double kDefaultSpanKm = 50.0;   // the view before any zoom
inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 50.0;
inline constexpr int kLongestRunningTime = 32767;

// What an event's command does in a briefing.
enum class BriefingAction : std::uint8_t {
    Unknown,      // a command the editor does not offer: shown as a mark only
    ClearText,
    TitleText,
    MainText,
    CenterMap,
    ZoomMap,
    ClearBoxes,
    Box,          // slot = command - 9
    ClearTags,
    Tag,          // slot = command - 18
};

struct BriefingCommandUse {
    BriefingAction action = BriefingAction::Unknown;
    int slot = -1;  // Box and Tag: 0..7
};
BriefingCommandUse UseOfBriefingCommand(std::int16_t command);

// One event as the timeline shows it.
struct BriefingMark {
    int event = 0;       // row in the list
    int time = 0;        // its "Clock Ticks:" (negative counts as 0)
    int playTime = 0;    // when it plays: the largest time up to it
    std::int16_t command = 0;
    bool known = false;  // a command the editor offers
};

// The events of `b` in list order with their play times.
std::vector<BriefingMark> BriefingMarks(const Briefing& b);
// "Total Running Time:" as a timeline length: 0 .. 32767 (negative is 0).
int BriefingTimelineEnd(const Briefing& b);
// The play time of the closest event before `tick` / after `tick`, or -1.
int PreviousEventTick(const std::vector<BriefingMark>& marks, int tick);
int NextEventTick(const std::vector<BriefingMark>& marks, int tick);
// The last event that has played by `tick`, or -1.
int LastEventAt(const std::vector<BriefingMark>& marks, int tick);

// A text shown as title or caption.
struct BriefingText {
    bool shown = false;
    int string = -1;     // the string number, -1 when the object names none
    std::string text;    // the string's bytes (Windows-1252)
    int event = -1;
    bool operator==(const BriefingText&) const = default;
};

struct BriefingBox {
    bool shown = false;
    int flightGroup = -1;  // as stored; it may name no flight group
    int event = -1;
    bool operator==(const BriefingBox&) const = default;
};

struct BriefingTag {
    bool shown = false;
    int string = -1;       // the tag string, -1 when the object names none
    std::string text;
    double xKm = 0.0;      // stored orientation: y grows downward
    double yKm = 0.0;
    int colour = 0;        // as stored; may be beyond the six colours
    int event = -1;
    bool operator==(const BriefingTag&) const = default;
};

// What the briefing shows at `tick`.
struct BriefingFrame {
    int tick = 0;
    int played = 0;        // events played: rows 0 .. played - 1
    int lastEvent = -1;    // the last event played, -1 before the first
    int lastPlayTime = 0;  // when it played
    BriefingText title;
    BriefingText caption;
    double centreXKm = 0.0;  // stored orientation
    double centreYKm = 0.0;
    double zoomX = 1.0;      // magnification of the default span
    double zoomY = 1.0;
    std::array<BriefingBox, kBriefingSlots> boxes{};
    std::array<BriefingTag, kBriefingSlots> tags{};
    int unknownPlayed = 0;   // events of unknown commands played so far

    double spanXKm() const { return kDefaultSpanKm / zoomX; }
    double spanYKm() const { return kDefaultSpanKm / zoomY; }
    bool operator==(const BriefingFrame&) const = default;
};

// The frame of `b` at `tick`, from the start.
BriefingFrame BriefingFrameAt(const Briefing& b, int tick);
// Plays on from `frame` (a frame of the same events of `b`) to `tick`: the events that play
// after frame.played up to `tick` are applied. A `tick` before frame.tick
// starts again from the beginning, so the result always equals
// BriefingFrameAt(b, tick).
void AdvanceBriefingFrame(const Briefing& b, BriefingFrame& frame, int tick);

// The number of events of `b`, limited to the rows there are (the end
// marker needs the row after the last event).
int EventCountOf(const Briefing& b);

// The line an event of `command` shows: its name in `names` (codes 0..25),
// or "(??? nn)" with the code in at least two digits for any other code.
std::string BriefingCommandLine(const std::vector<std::string>& names, std::int16_t command);

// The text an event's coordinate box shows for a stored word: kilometres
// in their shortest decimal form with no zero before the point (".5",
// "-.25"), with the opposite sign for y.
std::string ShownEventCoordinate(std::int16_t word, bool opposite);

// The kilometres of a stored coordinate word, as the editor shows them.
double BriefingWordKm(std::int16_t word);

// The line beside an event's command in the event list: its object and
// parameters, e.g. "Operation Daybreak", "Alpha 1", "2, 1.5",
// "Convoy at 3, 2 in Red". `flightGroupName` names flight group i, or
// returns nothing when there is none; `colours` are the tag colour names.
std::string BriefingEventDetail(const Briefing& b, int event,
                                const std::function<std::string(int)>& flightGroupName,
                                const std::vector<std::string>& colours);

}  // namespace qmr
