// Toolkit-free rules of the boxes and lists every form shares: the leading
// number of a typed text, number boxes of one byte, a point box (a signed
// byte times 50), a time of 5-second units edited as minutes and seconds,
// and a fixed-width text field.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qmr {

// How a number box treats a negative number.
enum class NegativeRule {
    KeepAsTyped,  // shown as typed, its absolute value is stored
    ShowZero,     // the box text becomes "0" and 0 is stored
};

struct NumberBoxReading {
    std::uint8_t value = 0;                  // the byte to store
    std::optional<std::string> replacement;  // the text the box must show instead
};

// The decimal number at the start of `text` (leading spaces skipped, an
// optional sign, digits with an optional fraction); nullopt when the text
// does not start with a number.
std::optional<double> LeadingNumber(std::string_view text);

// Reads a number box: the leading number (0 when none), made positive and
// rounded to the nearest whole number, halves to even. A value above 255
// turns the box text into "255" and stores 255.
NumberBoxReading ReadNumberBox(std::string_view text,
                               NegativeRule negative = NegativeRule::KeepAsTyped);

// What a key release in a box means: the byte to store and, when the box
// must show another text, that text.
struct BoxReading {
    std::uint8_t value = 0;
    std::optional<std::string> replacement;
};

// A number box of one byte: a number below 0 turns the text into "0", one
// above 255 into "255"; the byte is the absolute value rounded to the
// nearest whole number, halves to even. A text that is not a number is 0.
BoxReading ReadByteBox(std::string_view text);

// Points: byte b shows as 50*b below 128 and as 50*b - 12800 from 128 on.
int ShownPoints(std::uint8_t stored);
// A typed point value: limited to -6400..6350 (the text is replaced), then
// rounded (halves to even) to n; n >= 0 stores n/50 rounded, n < 0 stores
// 256 - |n|/50 rounded, and 256 is stored as 255.
BoxReading ReadPointBox(std::string_view text);

// Times of one byte count 5-second units, 12 to the minute, at most 255.
inline constexpr int kTimeMinuteLines = 22;   // 0 .. 21 minutes
inline constexpr int kTimeSecondLines = 12;   // 0 .. 55 seconds
struct TimeLines {
    int minutes = 0;
    int seconds = 0;
};
TimeLines ShowTimeUnits(std::uint8_t stored);
std::uint8_t StoreTimeUnits(int minutesLine, int secondsLine);

// Stores a typed text into a fixed-width field: the text without trailing
// blanks, filled with blanks up to the width; then, from the last character
// back, every blank becomes NUL up to the first character that is neither.
void StoreFixedText(std::span<std::uint8_t> field, std::string_view typed);

// The text a fixed-width field shows: its characters up to the first NUL.
std::string ShownFixedText(std::span<const std::uint8_t> field);

// The text a box that edits a fixed-width field shows: the shown text
// without its trailing blanks. Storing it back gives the field the store
// rule gives it, so a field of blanks shows an empty box to type into.
std::string EditedFixedText(std::span<const std::uint8_t> field);

}  // namespace qmr
