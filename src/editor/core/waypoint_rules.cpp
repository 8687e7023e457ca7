#include "editor/core/waypoint_rules.h"

#include <array>
#include <charconv>

#include "document/coordinates.h"
#include "editor/core/box_rules.h"

namespace qmr {

std::string ShownKilometres(double km) {
    if (km == 0.0) km = 0.0;  // no "-0"
    std::array<char, 64> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), km, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

std::string ShownCoordinateWord(std::uint16_t word, bool opposite) {
    const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(word & 0xFF),
                                            static_cast<std::uint8_t>(word >> 8)};
    const CoordinateReading r = ReadCoordinate(bytes, 0, 1, true);
    // The reading's single-precision kilometres can miss the value in the
    // last decimal (20481 units would show 128.00626); a double holds each
    // whole number of 1/160 km closely enough that its shortest form is the
    // exact decimal.
    const double units = r.value >= 49535 ? static_cast<double>(r.value) - 65536.0
                                          : static_cast<double>(r.value);
    const double km = units / 160.0;
    return ShownKilometres(opposite ? -km : km);
}

WaypointBoxReading ReadWaypointBox(std::string_view text, bool letterKey, bool opposite) {
    WaypointBoxReading r;
    if (letterKey || text.empty()) {
        r.replacement = "0";
        text = "0";
    }
    double number = LeadingNumber(text).value_or(0.0);
    if (number < -kWaypointLimitKm) {
        number = -kWaypointLimitKm;
        r.replacement = "-100";
    } else if (number > kWaypointLimitKm) {
        number = kWaypointLimitKm;
        r.replacement = "100";
    }
    float km = static_cast<float>(number);
    if (opposite) km = -km;
    r.word = WriteCoordinateWord(km);
    return r;
}

}  // namespace qmr
