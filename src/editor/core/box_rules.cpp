/*
 * Turns the text of the dialogs' boxes into the bytes they store, and stored bytes back into what
 * boxes and lists show: plain numbers, points, time units and fixed-width text fields.
 * LeadingNumber feeds every number reading. ReadByteBox and ReadPointBox also return the text to
 * put back into the box whenever the typed value had to be limited.
 */
#include "editor/core/box_rules.h"

#include <algorithm>
#include <cmath>

#include "document/coordinates.h"

namespace qmr {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Skips leading blanks and tabs, then reads an optional sign and decimal digits, ignoring whatever
// follows; "  -12.5x" gives -12.5, while "-", "." or "abc" give no number.
std::optional<double> LeadingNumber(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
        negative = text[p] == '-';
        ++p;
    }
    double value = 0.0;
    bool anyDigit = false;
    while (p < text.size() && IsDigit(text[p])) {
        value = value * 10.0 + (text[p] - '0');
        anyDigit = true;
        ++p;
    }
    if (p < text.size() && text[p] == '.') {
        ++p;
        double scale = 0.1;
        while (p < text.size() && IsDigit(text[p])) {
            value += (text[p] - '0') * scale;
            scale /= 10.0;
            anyDigit = true;
            ++p;
        }
    }
    if (!anyDigit) return std::nullopt;
    return negative ? -value : value;
}

NumberBoxReading ReadNumberBox(std::string_view text, NegativeRule negative) {
    NumberBoxReading r;
    const double number = LeadingNumber(text).value_or(0.0);
    // Only under ShowZero is a negative replaced by 0; under any other rule its magnitude is kept,
    // so "-3" stores 3.
    if (number < 0.0 && negative == NegativeRule::ShowZero) {
        r.replacement = "0";
        r.value = 0;
        return r;
    }
    const double rounded = RoundHalfEven(std::fabs(number));
    // Written as a negated test so that a value that is not a number also ends up as 255.
    if (!(rounded <= 255.0)) {
        r.replacement = "255";
        r.value = 255;
        return r;
    }
    r.value = static_cast<std::uint8_t>(rounded);
    return r;
}

BoxReading ReadByteBox(std::string_view text) {
    const NumberBoxReading r = ReadNumberBox(text, NegativeRule::ShowZero);
    return BoxReading{r.value, r.replacement};
}

int ShownPoints(std::uint8_t stored) {
    // Bytes 128 to 255 stand for negative points: 200 shows 50 * 200 - 12800 = -2800.
    return stored < 128 ? 50 * stored : 50 * stored - 12800;
}

BoxReading ReadPointBox(std::string_view text) {
    BoxReading r;
    double number = LeadingNumber(text).value_or(0.0);
    if (number > 6350.0) {
        number = 6350.0;
        r.replacement = "6350";
    } else if (number < -6400.0) {
        number = -6400.0;
        r.replacement = "-6400";
    }
    const double n = RoundHalfEven(number);
    // A negative count wraps below 256: -2800 gives 256 - 56 = 200, and -6400 gives 128. A small
    // negative such as -10 gives 255.8, which rounds to 256 and is then limited to 255.
    double b = n >= 0.0 ? RoundHalfEven(n / 50.0) : RoundHalfEven(256.0 - std::fabs(n) / 50.0);
    if (b >= 256.0) b = 255.0;
    if (b < 0.0) b = 0.0;
    r.value = static_cast<std::uint8_t>(b);
    return r;
}

TimeLines ShowTimeUnits(std::uint8_t stored) {
    return TimeLines{stored / 12, stored % 12};
}

std::uint8_t StoreTimeUnits(int minutesLine, int secondsLine) {
    // A list with no line selected (-1) counts as 0; the last lines give 12 * 21 + 11 = 263, which
    // is stored as 255.
    const int units = 12 * std::max(0, minutesLine) + std::max(0, secondsLine);
    return static_cast<std::uint8_t>(std::min(units, 255));
}

void StoreFixedText(std::span<std::uint8_t> field, std::string_view typed) {
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    const std::size_t n = std::min(field.size(), typed.size());
    std::copy_n(typed.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), std::uint8_t{' '});
    // After padding, the trailing blanks become NULs up to the last other byte, so "AB" in four
    // bytes is stored as A, B, 0, 0.
    for (auto it = field.rbegin(); it != field.rend(); ++it) {
        if (*it == ' ') *it = 0;
        else if (*it != 0) break;
    }
}

std::string ShownFixedText(std::span<const std::uint8_t> field) {
    auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

std::string EditedFixedText(std::span<const std::uint8_t> field) {
    std::string text = ShownFixedText(field);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace qmr
