/*
 * Works out what a briefing shows at a clock tick by replaying its events in list order, and gives
 * the timeline and the event list their helpers. BriefingMarks gives each row a play time that is
 * the running maximum of the times so far, and the tick helpers scan those marks, relying on play
 * times never decreasing. AdvanceBriefingFrame resumes from a frame's played count and
 * lastPlayTime, applying each due event through Apply, and starts from an empty frame when the
 * tick moves back. BriefingFrameAt is that call on a fresh frame. Stored coordinate words become
 * kilometres through BriefingWordKm.
 */
#include "editor/core/briefing_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/coordinates.h"
#include "editor/core/waypoint_rules.h"

namespace qmr {

namespace {

constexpr double kUnitsPerKm = 160.0;
// Unsigned word values from this one up read as negative: 49535 gives (49535 - 65536) / 160 =
// -100.00625 km, while 49534 gives 309.5875 km.
constexpr int kFirstNegativeWord = 49535;

// There is no bounds check here: every caller keeps r below EventCountOf(b).
const Briefing::EventRow& Row(const Briefing& b, int r) {
    return b.events[static_cast<std::size_t>(r)];
}

// A string of the briefing, or -1 when `number` (an event's object, from
// `base`) names none of the 32 of its kind.
int StringNumber(int base, std::int16_t object) {
    // For example, text 5 is string 32 + 5 = 37, tag 5 is string 5, and an object of 32 or -1
    // gives -1.
    return object >= 0 && object < kBriefingTagStrings ? base + object : -1;
}

const std::string& StringOf(const Briefing& b, int string) {
    static const std::string kNone;
    // A number out of range yields a static empty string, so the returned reference stays valid
    // after the call.
    return string < 0 || string >= kBriefingStringCount ? kNone
                                                        : b.strings[static_cast<std::size_t>(string)];
}

// A zoom value in kilometres as a magnification, kept in its limits. The
// sign does not count (the "Y coordinate:" box shows y with the opposite
// sign, so a designer typing 2 in both boxes stores 2 and -2).
double Magnification(std::int16_t word) {
    const double value = std::abs(BriefingWordKm(word));
    // For example, word -320 is -2 km and magnifies by 2, while word 8 is 0.05 km and is raised to
    // kMinZoom.
    if (value == 0.0) return 1.0;
    return std::clamp(value, kMinZoom, kMaxZoom);
}

// Applies event e to the frame and records it as the last event played; the caller applies the
// events in list order.
void Apply(const Briefing& b, BriefingFrame& f, int e) {
    const Briefing::EventRow& row = Row(b, e);
    const BriefingCommandUse use = UseOfBriefingCommand(row[Briefing::Command]);
    const std::int16_t object = row[Briefing::Object];
    switch (use.action) {
        case BriefingAction::Unknown: ++f.unknownPlayed; break;
        case BriefingAction::ClearText:
            // Assigning {} resets each text to not shown, with string -1 and an empty text.
            f.title = {};
            f.caption = {};
            break;
        case BriefingAction::TitleText:
        case BriefingAction::MainText: {
            BriefingText& t = use.action == BriefingAction::TitleText ? f.title : f.caption;
            t.shown = true;
            t.string = StringNumber(kBriefingTextBase, object);
            t.text = StringOf(b, t.string);
            t.event = e;
            break;
        }
        case BriefingAction::CenterMap:
            f.centreXKm = BriefingWordKm(row[Briefing::X]);
            f.centreYKm = BriefingWordKm(row[Briefing::Y]);
            break;
        case BriefingAction::ZoomMap:
            f.zoomX = Magnification(row[Briefing::X]);
            f.zoomY = Magnification(row[Briefing::Y]);
            break;
        case BriefingAction::ClearBoxes: f.boxes.fill(BriefingBox{}); break;
        case BriefingAction::Box:
            // For Box, slot is 0..7, so it indexes one of the eight boxes.
            f.boxes[static_cast<std::size_t>(use.slot)] = {true, object, e};
            break;
        case BriefingAction::ClearTags: f.tags.fill(BriefingTag{}); break;
        case BriefingAction::Tag: {
            BriefingTag& t = f.tags[static_cast<std::size_t>(use.slot)];
            t.shown = true;
            // Tags use strings 0..31 directly, with no base added.
            t.string = StringNumber(0, object);
            t.text = StringOf(b, t.string);
            t.xKm = BriefingWordKm(row[Briefing::X]);
            t.yKm = BriefingWordKm(row[Briefing::Y]);
            t.colour = row[Briefing::Colour];
            t.event = e;
            break;
        }
    }
    f.lastEvent = e;
}

std::string Km(std::int16_t word, bool opposite) { return ShownEventCoordinate(word, opposite); }

}  // namespace

int EventCountOf(const Briefing& b) {
    // The result is at most one less than the number of rows, which leaves a row for the end
    // marker; a negative count gives 0.
    return std::clamp<int>(b.eventCount, 0, kBriefingEventRows - 1);
}

std::string BriefingCommandLine(const std::vector<std::string>& names, std::int16_t command) {
    if (command >= 0 && static_cast<std::size_t>(command) < names.size())
        return names[static_cast<std::size_t>(command)];
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "(??? %02d)", static_cast<int>(command));
    return buffer;
}

std::string ShownEventCoordinate(std::int16_t word, bool opposite) {
    std::string shown = ShownCoordinateWord(static_cast<std::uint16_t>(word), opposite);
    // The zero before the point is dropped: "0.5" becomes ".5" and "-0.25" becomes "-.25".
    if (shown.starts_with("0.")) shown.erase(0, 1);
    else if (shown.starts_with("-0.")) shown.erase(1, 1);
    return shown;
}

BriefingCommandUse UseOfBriefingCommand(std::int16_t command) {
    switch (command) {
        case 3: return {BriefingAction::ClearText};
        case 4: return {BriefingAction::TitleText};
        case 5: return {BriefingAction::MainText};
        case 6: return {BriefingAction::CenterMap};
        case 7: return {BriefingAction::ZoomMap};
        case 8: return {BriefingAction::ClearBoxes};
        case 17: return {BriefingAction::ClearTags};
        default: break;
    }
    // For example, command 12 is Box slot 3 and command 25 is Tag slot 7.
    if (command >= 9 && command <= 16) return {BriefingAction::Box, command - 9};
    if (command >= 18 && command <= 25) return {BriefingAction::Tag, command - 18};
    return {};
}

double BriefingWordKm(std::int16_t word) {
    const int u = static_cast<std::uint16_t>(word);
    return (u >= kFirstNegativeWord ? u - 65536 : u) / kUnitsPerKm;
}

std::vector<BriefingMark> BriefingMarks(const Briefing& b) {
    const int n = EventCountOf(b);
    std::vector<BriefingMark> marks;
    marks.reserve(static_cast<std::size_t>(n));
    int latest = 0;
    for (int e = 0; e < n; ++e) {
        const Briefing::EventRow& row = Row(b, e);
        // Here the play time is a running maximum: times 10, 5 and 20 play at 10, 10 and 20.
        const int time = std::max<int>(row[Briefing::Time], 0);
        latest = std::max(latest, time);
        const std::int16_t command = row[Briefing::Command];
        marks.push_back({e, time, latest, command,
                         UseOfBriefingCommand(command).action != BriefingAction::Unknown});
    }
    return marks;
}

int BriefingTimelineEnd(const Briefing& b) {
    return std::clamp<int>(b.runningTime(), 0, kLongestRunningTime);
}

int PreviousEventTick(const std::vector<BriefingMark>& marks, int tick) {
    int found = -1;
    for (const BriefingMark& m : marks)
        if (m.playTime < tick) found = std::max(found, m.playTime);
    return found;
}

int NextEventTick(const std::vector<BriefingMark>& marks, int tick) {
    // Play times never decrease along the list.
    for (const BriefingMark& m : marks)
        if (m.playTime > tick) return m.playTime;
    return -1;
}

int LastEventAt(const std::vector<BriefingMark>& marks, int tick) {
    int last = -1;
    for (const BriefingMark& m : marks) {
        // The break relies on play times never decreasing, so the result is the last event with a
        // play time no later than tick. With play times 10, 10, 20 and tick 10 it is event 1.
        if (m.playTime > tick) break;
        last = m.event;
    }
    return last;
}

BriefingFrame BriefingFrameAt(const Briefing& b, int tick) {
    BriefingFrame f;
    AdvanceBriefingFrame(b, f, tick);
    return f;
}

void AdvanceBriefingFrame(const Briefing& b, BriefingFrame& f, int tick) {
    tick = std::max(tick, 0);
    const int n = EventCountOf(b);
    // The frame starts again when the tick moves back, or when it has played more events than the
    // briefing now has.
    if (tick < f.tick || f.played > n) f = BriefingFrame{};
    // The next event plays no earlier than the last one played.
    int latest = f.lastPlayTime;
    int e = f.played;
    for (; e < n; ++e) {
        latest = std::max<int>(latest, Row(b, e)[Briefing::Time]);
        // Breaking here leaves e at the first event not yet played; it is stored in played, so the
        // next call resumes from that event.
        if (latest > tick) break;
        Apply(b, f, e);
        f.lastPlayTime = latest;
    }
    f.played = e;
    f.tick = tick;
}

std::string BriefingEventDetail(const Briefing& b, int event,
                                const std::function<std::string(int)>& flightGroupName,
                                const std::vector<std::string>& colours) {
    // An event outside the list has no detail, so the result is empty.
    if (event < 0 || event >= EventCountOf(b)) return {};
    const Briefing::EventRow& row = Row(b, event);
    const BriefingCommandUse use = UseOfBriefingCommand(row[Briefing::Command]);
    const std::int16_t object = row[Briefing::Object];
    // Line breaks in a string become spaces, so the detail fits on one list row.
    auto oneLine = [](std::string text) {
        std::replace(text.begin(), text.end(), '\r', ' ');
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    switch (use.action) {
        case BriefingAction::TitleText:
        case BriefingAction::MainText: {
            const int s = StringNumber(kBriefingTextBase, object);
            if (s < 0) return "no text " + std::to_string(object);
            return oneLine(StringOf(b, s));
        }
        case BriefingAction::CenterMap:
        case BriefingAction::ZoomMap:
            // The y coordinate is shown with its sign flipped, as in the "Y coordinate:" box.
            return Km(row[Briefing::X], false) + ", " + Km(row[Briefing::Y], true);
        case BriefingAction::Box: {
            // If there is no callback, or the callback returns an empty name, the line reads "no
            // flight group n".
            const std::string name = flightGroupName ? flightGroupName(object) : std::string();
            if (name.empty()) return "no flight group " + std::to_string(object);
            return name;
        }
        case BriefingAction::Tag: {
            const int s = StringNumber(0, object);
            std::string line = s < 0 ? "no tag " + std::to_string(object) : oneLine(StringOf(b, s));
            line += " at " + Km(row[Briefing::X], false) + ", " + Km(row[Briefing::Y], true);
            const std::int16_t c = row[Briefing::Colour];
            // A colour that has no name in colours is shown as its stored number.
            if (c >= 0 && static_cast<std::size_t>(c) < colours.size())
                line += ", " + colours[static_cast<std::size_t>(c)];
            else
                line += ", colour " + std::to_string(c);
            return line;
        }
        // Clear commands and unknown commands have no detail.
        default: return {};
    }
}

}  // namespace qmr
