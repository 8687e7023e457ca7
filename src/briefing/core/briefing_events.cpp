/*
 * Edits a briefing's event rows in place and measures them against the mission file's event area.
 * Events fill rows 0..eventCount-1 and the end marker sits in row eventCount, so Insert and Delete
 * shift that marker along with the rows. The area used is each event's bytes plus the end
 * marker's, and the overflow checks add what a change would cost before the caller makes it. The
 * number-box readers turn typed text into a stored value and, when the box must show other text,
 * that text.
 */
#include "briefing/core/briefing_events.h"

#include <algorithm>
#include <charconv>

#include "document/codecs.h"
#include "document/coordinates.h"
#include "editor/core/box_rules.h"

namespace qmr {

namespace {

constexpr double kCoordinateLimitKm = 100.0;
constexpr double kNumberLimit = 32767.0;

Briefing::EventRow& Row(Briefing& b, int r) { return b.events[static_cast<std::size_t>(r)]; }
const Briefing::EventRow& Row(const Briefing& b, int r) {
    return b.events[static_cast<std::size_t>(r)];
}

// The line an Insert copies: the selected one, the last event when the
// selection is off the list, -1 with no events.
int CopiedLine(const Briefing& b, int selected) {
    const int n = EventCountOf(b);
    if (n == 0) return -1;
    return selected >= 0 && selected < n ? selected : n - 1;
}

}  // namespace

// ---------------------------------------------------------------- rows


int InsertBriefingEvent(Briefing& b, int selected) {
    const int n = EventCountOf(b);
    // After the insert the end marker lands in row n+1, which must still be a row, so the new
    // count plus the marker must fit in kBriefingEventRows.
    if (n + 1 > kBriefingEventRows - 1) return -1;
    const int s = CopiedLine(b, selected);
    b.eventCount = static_cast<std::int16_t>(n + 1);
    if (s < 0) {
        // With no events, row 0 holds the end marker: it moves to row 1 and row 0 keeps the
        // marker's other words under the Clear Text command.
        Row(b, 1) = Row(b, 0);
        Row(b, 0)[Briefing::Command] = kClearTextCommand;
        return 0;
    }
    // Walks downward so no row is overwritten before it has moved. Example: n=3, selected=1 moves
    // row 3 (the marker) to 4 and row 2 to 3, copies row 1 into row 2 and returns 2.
    for (int r = n; r >= s + 1; --r) Row(b, r + 1) = Row(b, r);
    Row(b, s + 1) = Row(b, s);
    return s + 1;
}

int DeleteBriefingEvent(Briefing& b, int selected) {
    const int n = EventCountOf(b);
    if (selected < 0 || selected >= n) return -1;
    // Row n is the end marker, so it slides down into row n-1 with the events.
    for (int r = selected + 1; r <= n; ++r) Row(b, r - 1) = Row(b, r);
    Row(b, n) = Briefing::EventRow{};
    b.eventCount = static_cast<std::int16_t>(n - 1);
    if (n - 1 == 0) return -1;
    // Keeps the same line unless the last event went. Example: n=3, selected=2 returns 1.
    return std::min(selected, n - 2);
}

void ChangeEventCommand(Briefing& b, int event, std::int16_t command) {
    if (event < 0 || event >= EventCountOf(b)) return;
    Briefing::EventRow& row = Row(b, event);
    row[Briefing::Command] = command;
    row[Briefing::Object] = 0;
    row[Briefing::Colour] = 0;
}

// ---------------------------------------------------------------- event area

int BriefingEventBytes(std::int16_t command) { return 4 + 2 * BriefingParameterCount(command); }

int BriefingAreaUsed(const Briefing& b) {
    const int n = EventCountOf(b);
    // The end marker takes room even when there are no events.
    int used = BriefingEventBytes(kEndEventCommand);
    for (int r = 0; r < n; ++r) used += BriefingEventBytes(Row(b, r)[Briefing::Command]);
    return used;
}

std::string BriefingAreaLine(int used) {
    return std::to_string(used) + " of " + std::to_string(kBriefingEventAreaSize) + " bytes";
}

int InsertedEventBytes(const Briefing& b, int selected) {
    const int s = CopiedLine(b, selected);
    return BriefingEventBytes(s < 0 ? kClearTextCommand : Row(b, s)[Briefing::Command]);
}

bool InsertWouldOverflow(const Briefing& b, int selected) {
    return BriefingAreaUsed(b) + InsertedEventBytes(b, selected) > kBriefingEventAreaSize;
}

bool CommandChangeWouldOverflow(const Briefing& b, int event, std::int16_t command) {
    if (event < 0 || event >= EventCountOf(b)) return false;
    // Only the size difference between the new and old command matters, since the other events
    // stay as they are.
    const int change =
        BriefingEventBytes(command) - BriefingEventBytes(Row(b, event)[Briefing::Command]);
    return BriefingAreaUsed(b) + change > kBriefingEventAreaSize;
}

// ---------------------------------------------------------------- lines


// ---------------------------------------------------------------- number boxes

EventNumberReading ReadEventNumberBox(std::string_view text) {
    EventNumberReading r;
    double number = LeadingNumber(text).value_or(0.0);
    // Example: "40000" stores 32767 and shows "32767"; "-5" stores 0 and shows "0".
    if (number > kNumberLimit) {
        number = kNumberLimit;
        r.replacement = "32767";
    } else if (number < 0.0) {
        number = 0.0;
        r.replacement = "0";
    }
    // The min keeps the rounded value within the std::int16_t range after the clamp above.
    r.value = static_cast<std::int16_t>(std::min(RoundHalfEven(number), kNumberLimit));
    return r;
}

std::optional<double> WholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string normal;
    std::size_t p = 0;
    // std::from_chars takes no leading '+', so that sign is dropped while '-' is kept.
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
        if (text[p] == '-') normal += '-';
        ++p;
    }
    auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::string whole, fraction;
    while (digit(p)) whole += text[p++];
    if (p < text.size() && text[p] == '.') {
        ++p;
        while (digit(p)) fraction += text[p++];
    }
    // Anything left over, such as "1e3" or "12x", or no digits at all, as in "." or "-", makes the
    // text not a number.
    if (p != text.size() || (whole.empty() && fraction.empty())) return std::nullopt;
    // A missing whole part becomes "0", so " -.5 " is read as "-0.5".
    normal += whole.empty() ? "0" : whole;
    if (!fraction.empty()) normal += "." + fraction;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    return value;
}

EventCoordinateReading ReadEventCoordinateBox(std::string_view text, bool opposite) {
    EventCoordinateReading r;
    if (text.empty()) {
        r.replacement = "0";
        text = "0";
    }
    // Only a leading number outside -100..100 replaces the text.
    const double leading = LeadingNumber(text).value_or(0.0);
    if (leading < -kCoordinateLimitKm) {
        r.replacement = "-100";
        text = "-100";
    } else if (leading > kCoordinateLimitKm) {
        r.replacement = "100";
        text = "100";
    }
    // Text that is not wholly a number, such as "12x", keeps its text when its leading number is
    // in range and stores the word for 0 km.
    const double km = WholeNumber(text).value_or(0.0);
    r.word = WriteCoordinateWord(opposite ? -km : km);
    return r;
}


}  // namespace qmr
