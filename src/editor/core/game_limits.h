// The games' own limits, where they are stricter than the file's: what the
// mission checker holds a mission to and the radio messages dialog warns of.
#pragma once

namespace qmr {

// TIE Fighter.
inline constexpr int kTieGameFlightGroups = 48;
inline constexpr int kTieGameMessages = 16;         // the game reads no more than these
inline constexpr int kTieGameTagLength = 40;        // a tag of this many characters is too long
inline constexpr int kTieGameTextLength = 160;      // likewise a map text
inline constexpr int kTieGameQuestionBytes = 1024;  // likewise a question page's length word
inline constexpr int kTieGameQuestionLineBytes = 80;  // likewise a line of a question page

// XvT: the game has no room for more.
inline constexpr int kXvtGameFlightGroups = 48;
inline constexpr int kXvtGameMessages = 64;
inline constexpr int kXvtGameTagBytes = 40;    // a map tag of this many bytes is too long
inline constexpr int kXvtGameTextBytes = 320;  // likewise a map text

}  // namespace qmr
