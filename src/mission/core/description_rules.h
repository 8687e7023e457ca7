// Toolkit-free rules of the XvT mission description editor: what the box
// shows, how much of the file's description field a text takes, and how a
// typed text is stored.
//
// In memory the description holds CR LF line breaks and is padded (spaces
// from the file, NULs after an edit); in the file every line break is one
// "$" byte and at most 1023 text bytes are kept. The box shows one line
// break as one character, so a text of the box takes one file byte per
// character, line breaks included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "document/mission_document.h"

namespace qmr {

// Text bytes the description field of the file holds (the last byte of the
// 1024 is always NUL).
inline constexpr int kDescriptionTextLimit = kDescriptionSize - 1;

// The text the box shows (Windows-1252, "\n" for a line break): the stored
// description up to its first NUL, without trailing spaces; a CR LF pair,
// a lone CR and a lone LF each become one line break.
std::string ShownDescription(std::string_view stored);

// Bytes the stored (CR LF) form of a text takes in the file's description
// field, counted as the writer counts them: every character up to the first
// NUL except LF, so a CR LF pair takes one byte ("$"). Trailing blanks count.
std::size_t EncodedDescriptionSize(std::string_view stored);

// The same for a text of the box ("\n" line breaks): one byte a character.
std::size_t BoxDescriptionSize(std::string_view boxText);

// Characters the box may still take: the limit less the box text's size,
// never below 0.
int DescriptionRoomLeft(std::string_view boxText);

// Whether a box text fits the file's description field whole.
bool DescriptionFits(std::string_view boxText);

// Stores a box text into the description: "\n" becomes CR LF, trailing
// spaces are dropped, and the text is filled with NULs up to 1024
// characters (a text longer than that in memory, because its line breaks
// take two characters there, keeps every character and gets one NUL).
void StoreDescription(std::string& stored, std::string_view boxText);

// "1023 characters left", "1 character left", "0 characters left".
std::string RoomLeftCaption(int room);

}  // namespace qmr
