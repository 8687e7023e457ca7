/*
 * Converts between kilometres and stored coordinate words, which hold units of 1/160 km. The
 * byte-span reader combines up to four bytes into an unsigned value and scales it. The document
 * reader picks a record by `state.coordinateRecord` (and `state.coordinateRow` for briefing rows),
 * then passes the byte span that starts at that source's first coordinate byte to the byte-span
 * reader. The writer goes the other way, rounding and clamping kilometres into one word.
 */
#include "document/coordinates.h"

#include <cmath>

#include "document/mission_document.h"

namespace qmr {

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4; for -2.5, floor is
    // -3, which is odd, so the result is -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

CoordinateReading ReadCoordinate(std::span<const std::uint8_t> bytes, std::size_t offset,
                                 int lastByte, bool signedForm) {
    CoordinateReading r;
    if (lastByte < 0 || lastByte > 3) return r;
    const std::size_t n = static_cast<std::size_t>(lastByte) + 1;
    // Comparing against `size - offset` keeps `offset + n` from overflowing.
    if (offset > bytes.size() || n > bytes.size() - offset) return r;
    std::uint32_t value = 0;
    // Runs from the last byte down, so the byte at `offset` is the lowest: 0x10, 0x27 with
    // lastByte 1 gives 0x2710 = 10000, which is 62.5 km.
    for (std::size_t i = n; i-- > 0;) value = (value << 8) | bytes[offset + i];
    r.value = value;
    // In the signed form, for example, 65376 becomes -160, which is -1 km.
    const double units = (signedForm && value >= 49535) ? static_cast<double>(value) - 65536.0
                                                         : static_cast<double>(value);
    r.km = static_cast<float>(units / 160.0);
    r.ok = true;
    return r;
}

CoordinateReading ReadCoordinate(const MissionDocument& doc, const SessionState& state,
                                 CoordinateSource source, int position, int lastByte,
                                 bool signedForm) {
    if (position < 0) return {};
    const std::size_t pos = static_cast<std::size_t>(position);
    switch (source) {
        case CoordinateSource::BriefingEventRow: {
            if (state.coordinateRecord >= doc.briefings.size()) return {};
            const Briefing& b = doc.briefings[state.coordinateRecord];
            if (state.coordinateRow >= b.events.size()) return {};
            const auto& row = b.events[state.coordinateRow];
            std::array<std::uint8_t, 12> raw{};
            for (int w = 0; w < 6; ++w) WriteI16(raw.data() + 2 * w, row[static_cast<std::size_t>(w)]);
            // Skipping 6 bytes passes over the Time, Command and Object words, so position 0 is
            // the X word.
            return ReadCoordinate(std::span<const std::uint8_t>(raw).subspan(6), pos, lastByte,
                                  signedForm);
        }
        case CoordinateSource::TieFlightGroup: {
            if (state.coordinateRecord >= doc.tie.flightGroups.size()) return {};
            const auto& fg = doc.tie.flightGroups[state.coordinateRecord];
            return ReadCoordinate(std::span<const std::uint8_t>(fg.bytes).subspan(
                                      TieFlightGroup::waypointX.offset),
                                  pos, lastByte, signedForm);
        }
        case CoordinateSource::XvtFlightGroup: {
            if (state.coordinateRecord >= doc.xvt.flightGroups.size()) return {};
            const auto& fg = doc.xvt.flightGroups[state.coordinateRecord];
            return ReadCoordinate(std::span<const std::uint8_t>(fg.bytes).subspan(
                                      XvtFlightGroup::waypointX.offset),
                                  pos, lastByte, signedForm);
        }
    }
    // Only reached for a source value outside the enumeration.
    return {};
}

std::uint16_t WriteCoordinateWord(double km) {
    if (std::isnan(km)) return 0;
    // Worked values: 1.5 km gives 240, and -1 km gives 65536 - 160 = 65376, which the signed read
    // turns back into -1 km.
    double v = km >= 0 ? RoundHalfEven(km * 160.0) : RoundHalfEven(65536.0 - std::fabs(km) * 160.0);
    // The clamps catch negative infinity (0) and -0.001 km, whose 65535.84 rounds to 65536 and is
    // held at 65535.
    if (v < 0) v = 0;
    if (v > 65535) v = 65535;
    return static_cast<std::uint16_t>(v);
}

}  // namespace qmr
