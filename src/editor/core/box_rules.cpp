#include "editor/core/box_rules.h"

#include <algorithm>
#include <cmath>

#include "document/coordinates.h"
#include "mainwindow/core/panel_rules.h"

namespace qmr {

BoxReading ReadByteBox(std::string_view text) {
    const NumberBoxReading r = ReadNumberBox(text, NegativeRule::ShowZero);
    return BoxReading{r.value, r.replacement};
}

int ShownPoints(std::uint8_t stored) {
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
    const int units = 12 * std::max(0, minutesLine) + std::max(0, secondsLine);
    return static_cast<std::uint8_t>(std::min(units, 255));
}

void StoreFixedText(std::span<std::uint8_t> field, std::string_view typed) {
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    const std::size_t n = std::min(field.size(), typed.size());
    std::copy_n(typed.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), std::uint8_t{' '});
    for (auto it = field.rbegin(); it != field.rend(); ++it) {
        if (*it == ' ') *it = 0;
        else if (*it != 0) break;
    }
}

std::string ShownFixedText(std::span<const std::uint8_t> field) {
    auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

}  // namespace qmr
