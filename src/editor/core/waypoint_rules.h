// Toolkit-free rules of the waypoint boxes: how a coordinate word is shown
// in kilometres and how a typed box text becomes a coordinate word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qmr {

// Typed waypoint values are limited to this many kilometres either way.
inline constexpr double kWaypointLimitKm = 100.0;

// The characters a coordinate box takes: the longest text a stored word
// shows, "-100.00625" or, with the opposite sign, "-204.79375". A box that
// took fewer would cut a stored value, and retyping what it shows would
// store another.
inline constexpr int kCoordinateBoxChars = 10;

// A kilometre value in its shortest decimal form, with no trailing zeros
// and never "-0": 1.0 -> "1", -2.5 -> "-2.5", 12.3375 -> "12.3375".
std::string ShownKilometres(double km);

// The text a box shows for a stored coordinate word (read in the signed
// form); `opposite` shows it with the opposite sign (the y boxes). The text
// is the stored value exactly (a word is a whole number of 1/160 km, at
// most five decimals): 1975 -> "12.34375", 20481 -> "128.00625".
std::string ShownCoordinateWord(std::uint16_t word, bool opposite);

// What a key release in a waypoint box stores: the word and, when the box
// must show another text, that text.
struct WaypointBoxReading {
    std::uint16_t word = 0;
    std::optional<std::string> replacement;
};

// A key release in a waypoint box: a letter key turns the text into "0", an
// empty box becomes "0"; the number at the start of the text (0 when the
// text does not start with one) is limited to -100..100 (the text becomes
// "-100" or "100"), taken with the opposite sign for a y box, held at
// single precision and converted with WriteCoordinateWord.
WaypointBoxReading ReadWaypointBox(std::string_view text, bool letterKey, bool opposite);

}  // namespace qmr
