// Toolkit-free rules of a briefing's event script as the map animation
// editor edits it: Insert and Delete, which carry the end marker along with
// the rows; the room the events take in the mission file's 800-byte event
// area; the line an event's command shows; and the number boxes of an
// event (clock ticks, running time, map coordinates).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/mission_document.h"
#include "editor/core/briefing_frame.h"

namespace qmr {

// The editor keeps at most this many events in a briefing.
inline constexpr int kMaxBriefingEvents = 200;
// The end marker's time in a row the editor makes.
inline constexpr std::int16_t kEndEventTime = 9999;
// The commands the editor offers; list position = command - 3.
inline constexpr std::int16_t kFirstOfferedCommand = 3;
inline constexpr std::int16_t kLastOfferedCommand = 25;
inline constexpr std::int16_t kClearTextCommand = 3;

// ------------------------------------------------------------ rows


// Inserts an event after line `selected` (-1 when the briefing has none):
// the rows after it, end marker included, move up one row and the new row
// copies the selected one. Into a briefing without events goes a "Clear
// Text" event with the end marker's other words (time 9999). Returns the
// new event's row, or -1 when nothing was inserted (no row left).
int InsertBriefingEvent(Briefing& b, int selected);

// Deletes event `selected`: the rows after it, end marker included, move
// down one row and the row freed becomes blank. Returns the line to select
// afterwards (the same, or the last when it was the last), -1 when no event
// is left or `selected` is not an event (then nothing changes).
int DeleteBriefingEvent(Briefing& b, int selected);

// Gives event `event` another command: its object and colour become 0,
// time and coordinates stay.
void ChangeEventCommand(Briefing& b, int event, std::int16_t command);

// ------------------------------------------------------------ event area

// Bytes one event of `command` takes in the file: time, command and the
// command's parameters.
int BriefingEventBytes(std::int16_t command);
// Bytes the events and the end marker take in the event area.
int BriefingAreaUsed(const Briefing& b);
// "612 of 800 bytes".
std::string BriefingAreaLine(int used);
// What an Insert after line `selected` would add to the area.
int InsertedEventBytes(const Briefing& b, int selected);
// Whether an Insert after `selected` would no longer fit in the area.
bool InsertWouldOverflow(const Briefing& b, int selected);
// Whether giving event `event` the command `command` would no longer fit.
bool CommandChangeWouldOverflow(const Briefing& b, int event, std::int16_t command);

// ------------------------------------------------------------ lines


// ------------------------------------------------------------ number boxes

// What a key release in an event's number box stores and, when the box
// must show another text, that text.
struct EventNumberReading {
    std::int16_t value = 0;
    std::optional<std::string> replacement;
};

// "Clock Ticks:" and "Total Running Time:": the number at the start of the
// text (0 when none); above 32767 the text becomes "32767", below 0 "0";
// the value is the number rounded, halves to even.
EventNumberReading ReadEventNumberBox(std::string_view text);

struct EventCoordinateReading {
    std::uint16_t word = 0;
    std::optional<std::string> replacement;
};

// "X coordinate:" (opposite false) and "Y coordinate:" (opposite true): an
// empty text becomes "0"; a number at the start below -100 turns the text
// into "-100", above 100 into "100"; the kilometres are the whole text's
// number (0 when the whole text is not a number), taken with the opposite
// sign for y, as a coordinate word.
EventCoordinateReading ReadEventCoordinateBox(std::string_view text, bool opposite);


// The decimal number the whole text is (spaces around it allowed), or
// nullopt.
std::optional<double> WholeNumber(std::string_view text);

}  // namespace qmr
