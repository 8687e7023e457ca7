// The radio messages of a mission as the messages editor changes them:
// where each control of the editor keeps its byte in a message record of
// either game, inserting a fresh message after the selected one, deleting
// one, keeping the XvT messages' own index in step, the delay read as
// minutes and seconds, and the part of a text field a box shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/mission_document.h"
#include "editor/core/game_limits.h"  // kTieGameMessages

namespace qmr {

// The control numbering of the trigger area: IDcondition(k), IDoverflow(k)
// and IDunknown(k) edit byte k of the area (k = 0 .. 21); pair p starts at
// 11 p.
inline constexpr int kMessageTriggerControls = 22;
inline constexpr int kMessagePairStride = 11;
inline constexpr int kMessageNoField = -1;

// Where a message record of one game keeps what the editor shows (record
// offsets; kMessageNoField where the game has no such field).
struct MessageLayout {
    int size = 0;
    int pairs = 0;            // trigger pairs: 1 on TIE Fighter, 2 on XvT
    int index = kMessageNoField;
    int text = kMessageNoField;
    int textWidth = 64;
    int sentToTeam = kMessageNoField;
    int shortId = kMessageNoField;
    int shortIdWidth = 16;
    int delay = kMessageNoField;
    int setLogic = kMessageNoField;  // IDconLogic (TIE Fighter: the pair's logic byte)
    std::array<int, kMessageTriggerControls> trigger{};  // control index -> offset
};

// The layout of the live game's message records (size 0 with no game).
const MessageLayout& MessageLayoutOf(Platform platform);

// The number of messages in use, limited to 0 .. 100.
int MessageCount(const MissionDocument& doc, Platform platform);

// The bytes of message `index` (empty outside 0 .. count - 1).
std::span<std::uint8_t> MessageBytes(MissionDocument& doc, Platform platform, int index);
std::span<const std::uint8_t> MessageBytes(const MissionDocument& doc, Platform platform,
                                           int index);

// Inserts a blank message after message `selected` (-1: at the front of an
// empty list). Returns the new message's index, or -1 when the list already
// holds 100 messages (nothing changes then). Renumbers the XvT messages.
int InsertMessage(MissionDocument& doc, Platform platform, int selected);

// Deletes message `selected`; the freed last slot gets the blank record.
// Returns the line to select afterwards (`selected`, or the new last line,
// -1 once the list is empty), or -1 without a change for a `selected`
// outside the list. Renumbers the XvT messages.
int DeleteMessage(MissionDocument& doc, Platform platform, int selected);

// XvT: every message in use gets its own index; TIE Fighter: nothing.
void RenumberMessages(MissionDocument& doc, Platform platform);

// The delay byte counts 5-second units: the minutes line and the seconds
// line it shows, and the byte a choice of the two stores (at most 255).
struct DelayLines {
    int minutes = 0;
    int seconds = 0;
};
DelayLines ShowDelay(std::uint8_t stored);
std::uint8_t StoreDelay(int minutesLine, int secondsLine);

// The part of a text field its box shows: the characters up to the first
// NUL, at most `maxChars`, without trailing blanks.
std::span<const std::uint8_t> ShownTextPart(std::span<const std::uint8_t> field,
                                            std::size_t maxChars);

}  // namespace qmr
