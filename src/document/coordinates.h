// Coordinate words: 16-bit little-endian words in units of 1/160 km.
#pragma once

#include <cstdint>
#include <span>

namespace qmr {

struct MissionDocument;
struct SessionState;

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);

struct CoordinateReading {
    std::uint32_t value = 0;  // the bytes combined little-endian, unsigned
    float km = 0.0f;
    bool ok = false;          // false when the bytes lie outside the source
};

// Reads bytes 0..lastByte at `offset` of `bytes` little-endian. With the
// signed form, values of 49535 and above count as value - 65536.
CoordinateReading ReadCoordinate(std::span<const std::uint8_t> bytes, std::size_t offset,
                                 int lastByte, bool signedForm);

// The record sources in memory the map, waypoint and briefing editors read.
enum class CoordinateSource { BriefingEventRow, TieFlightGroup, XvtFlightGroup };

// Reads from the record named by state.coordinateRecord (and for briefing
// rows state.coordinateRow); `position` counts from the source's first
// coordinate byte (the row's x word, or the first waypoint word).
CoordinateReading ReadCoordinate(const MissionDocument& doc, const SessionState& state,
                                 CoordinateSource source, int position, int lastByte,
                                 bool signedForm);

// Kilometres to a stored word: x >= 0 gives round(x * 160), x < 0 gives
// round(65536 - |x| * 160); limited to 0..65535.
std::uint16_t WriteCoordinateWord(double km);

}  // namespace qmr
