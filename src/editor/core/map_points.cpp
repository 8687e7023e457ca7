/*
 * Turns a flight group record's bytes into the points the maps show, and back again, with every
 * read and write checked against the record's size. WaypointArraysOf gives each game's word
 * arrays, and PointWordOffset turns a point and an axis into a record offset. The readers, the
 * writers and the on-flag functions all go through PointWordOffset and Inside, so a point the game
 * lacks, or a record too short, gives nullopt, false or -1 and no memory is touched. FlightPath
 * and NextPointToPlace are built on the on-flags. ReadPointer turns a map position into the
 * read-out's truncated numbers and its text.
 */
#include "editor/core/map_points.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "document/bytes.h"
#include "document/coordinates.h"
#include "document/records.h"

namespace qmr {

namespace {

// Stored units per kilometre: a word of 320 reads as 2 km, and 65376, whose signed form is -160,
// reads as -1 km.
constexpr double kUnitsPerKm = 160.0;

// A negative offset, which is what PointWordOffset returns for a missing point, fails the first
// test. The sum is taken in size_t, so it cannot overflow int.
bool Inside(std::span<const std::uint8_t> record, int offset, int width) {
    return offset >= 0 && static_cast<std::size_t>(offset) + static_cast<std::size_t>(width) <=
                              record.size();
}

// A number of hundredths in its shortest decimal form: 1250 -> "12.5",
// -307 -> "-3.07", 0 -> "0".
std::string ShortestHundredths(long long n) {
    const bool negative = n < 0;
    // The negation is done in unsigned arithmetic so that the smallest long long works too: no
    // positive long long can hold its magnitude.
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(n)
                                          : static_cast<unsigned long long>(n);
    std::string s = negative ? "-" : "";
    s += std::to_string(a / 100);
    // frac is 0..99. For 307 the whole part is 3 and frac is 7, which gives '0' then '7'. For 1250
    // frac is 50, and its trailing 0 is dropped.
    const unsigned long long frac = a % 100;
    if (frac != 0) {
        s += '.';
        s += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) s += static_cast<char>('0' + frac % 10);
    }
    return s;
}

// A value truncated toward zero to two decimals, in hundredths; a decimal
// such as 3.07, held as 3.0699999.., counts as whole hundredths.
long long TruncatedHundredths(double value) {
    const double product = value * 100.0;
    // An infinite or NaN position shows as 0.
    if (!std::isfinite(product)) return 0;
    const double nearest = std::round(product);
    // 3.07 * 100 comes out just under 307 but within 1e-7 of it, so 307 is kept. 12.349 * 100 is
    // 1234.9, far from 1235, so it truncates to 1234. -0.019 gives -1.
    const double scaled = std::fabs(product - nearest) < 1e-7 ? nearest : std::trunc(product);
    // The clamp keeps the conversion to long long defined for huge values.
    return static_cast<long long>(std::clamp(scaled, -1.0e15, 1.0e15));
}

}  // namespace

std::optional<WaypointArrays> WaypointArraysOf(Platform platform) {
    switch (platform) {
        case Platform::TieFighter:
            return WaypointArrays{TieFlightGroup::waypointX.offset, TieFlightGroup::waypointY.offset,
                                  TieFlightGroup::waypointZ.offset,
                                  TieFlightGroup::waypointEnabled.offset,
                                  TieFlightGroup::kWaypointCount};
        case Platform::Xvt:
            return WaypointArrays{XvtFlightGroup::waypointX.offset, XvtFlightGroup::waypointY.offset,
                                  XvtFlightGroup::waypointZ.offset,
                                  XvtFlightGroup::waypointEnabled.offset,
                                  XvtFlightGroup::kWaypointCount};
        case Platform::None: break;
    }
    return std::nullopt;
}

int LayoutPointOf(Platform platform, int team) {
    // Team 0, and any negative team, shows the initial position.
    if (team <= 0) return 0;
    // XvT caps the team at 8: team 1 gives point 14, and team 8 or above gives point 21. TIE
    // Fighter shows its one briefing point for every team above 0.
    if (platform == Platform::Xvt) return kBriefingPoint - 1 + std::min(team, 8);
    return kBriefingPoint;
}

int LayoutCountOf(Platform platform) {
    switch (platform) {
        case Platform::TieFighter: return 2;
        case Platform::Xvt: return 9;
        case Platform::None: break;
    }
    return 0;
}

int PointWordOffset(Platform platform, int point, Axis axis) {
    const std::optional<WaypointArrays> arrays = WaypointArraysOf(platform);
    if (!arrays || point < 0 || point >= arrays->points) return -1;
    int base = arrays->x;
    switch (axis) {
        case Axis::X: base = arrays->x; break;
        case Axis::Y: base = arrays->y; break;
        case Axis::Z: base = arrays->z; break;
        case Axis::Enabled: base = arrays->enabled; break;
    }
    // Each point has one 16-bit word in each array, so point 3 on the Y axis lies at y + 6.
    return base + 2 * point;
}

std::optional<std::uint16_t> ReadPointWord(std::span<const std::uint8_t> record, Platform platform,
                                           int point, Axis axis) {
    const int offset = PointWordOffset(platform, point, axis);
    if (!Inside(record, offset, 2)) return std::nullopt;
    return ReadU16(record.data() + offset);
}

bool WritePointWord(std::span<std::uint8_t> record, Platform platform, int point, Axis axis,
                    std::uint16_t word) {
    const int offset = PointWordOffset(platform, point, axis);
    if (!Inside(record, offset, 2)) return false;
    WriteU16(record.data() + offset, word);
    return true;
}

std::optional<SpacePoint> ReadSpacePoint(std::span<const std::uint8_t> record, Platform platform,
                                         int point) {
    std::array<double, 3> km{};
    for (int axis = 0; axis < 3; ++axis) {
        const int offset = PointWordOffset(platform, point, static_cast<Axis>(axis));
        // A single axis out of reach makes the whole point nullopt.
        if (!Inside(record, offset, 2)) return std::nullopt;
        const CoordinateReading r =
            ReadCoordinate(record, static_cast<std::size_t>(offset), 1, true);
        if (!r.ok) return std::nullopt;
        // The signed form of the reading, kept at double precision.
        const long value = r.value >= 49535 ? static_cast<long>(r.value) - 65536
                                            : static_cast<long>(r.value);
        // A stored 320 gives 2 km. 65216 becomes -320, which gives -2 km.
        km[static_cast<std::size_t>(axis)] = static_cast<double>(value) / kUnitsPerKm;
    }
    return SpacePoint{km[0], km[1], km[2]};
}

bool PointOn(std::span<const std::uint8_t> record, Platform platform, int point) {
    const int offset = PointWordOffset(platform, point, Axis::Enabled);
    if (!Inside(record, offset, 2)) return false;
    const auto o = static_cast<std::size_t>(offset);
    // XvT's flag is its first byte alone. TIE Fighter counts a nonzero byte anywhere in the word.
    if (platform == Platform::Xvt) return record[o] != 0;
    return record[o] != 0 || record[o + 1] != 0;
}

bool TurnPointOn(std::span<std::uint8_t> record, Platform platform, int point) {
    const int offset = PointWordOffset(platform, point, Axis::Enabled);
    if (!Inside(record, offset, 2)) return false;
    const auto o = static_cast<std::size_t>(offset);
    record[o] = 1;
    // TIE Fighter's word becomes exactly 1. XvT's second byte keeps its old value.
    if (platform != Platform::Xvt) record[o + 1] = 0;
    return true;
}

std::vector<PathStop> FlightPath(std::span<const std::uint8_t> record, Platform platform) {
    std::vector<PathStop> path;
    // Point numbers 0..13 are already in the order flown. A point that is on but cannot be read is
    // left out.
    for (int p = 0; p < kPathPointCount; ++p) {
        if (!PointOn(record, platform, p)) continue;
        if (const std::optional<SpacePoint> at = ReadSpacePoint(record, platform, p))
            path.push_back({p, *at});
    }
    return path;
}

std::string PointTag(int point) {
    // Tags count from 1: point 0 is "A1", point 4 is "1" and point 11 is "8". All briefing points
    // 14..21 share "B".
    if (point >= 0 && point < kFirstWaypointPoint) return "A" + std::to_string(point + 1);
    if (point >= kFirstWaypointPoint && point < kRendezvousPoint)
        return std::to_string(point - kFirstWaypointPoint + 1);
    if (point == kRendezvousPoint) return "R";
    if (point == kDeparturePoint) return "D";
    if (point >= kBriefingPoint && point < kBriefingPoint + 8) return "B";
    return {};
}

std::string PointName(int point) {
    if (point >= 0 && point < kFirstWaypointPoint) return "Arrival " + std::to_string(point + 1);
    if (point >= kFirstWaypointPoint && point < kRendezvousPoint)
        return "Waypoint " + std::to_string(point - kFirstWaypointPoint + 1);
    if (point == kRendezvousPoint) return "Rendezvous";
    if (point == kDeparturePoint) return "Departure";
    if (point >= kBriefingPoint && point < kBriefingPoint + 8) return "Briefing Map";
    return {};
}

int NextPointToPlace(std::span<const std::uint8_t> record, Platform platform) {
    if (!WaypointArraysOf(platform)) return -1;
    // Arrival 1, then waypoints 1..8.
    std::array<int, 9> chain{};
    chain[0] = 0;
    // The chain holds point numbers: 0, then 4..11.
    for (int k = 1; k < 9; ++k) chain[static_cast<std::size_t>(k)] = kFirstWaypointPoint + k - 1;
    int last = -1;
    // last is the highest chain entry that is on, not the end of an unbroken run. With arrival 1
    // and waypoint 3 on (k = 3), the next is waypoint 4 (point 7), even though waypoints 1 and 2
    // are off. With none on, last stays -1 and the next is arrival 1.
    for (int k = 0; k < 9; ++k)
        if (PointOn(record, platform, chain[static_cast<std::size_t>(k)])) last = k;
    if (last < 8) {
        const int next = chain[static_cast<std::size_t>(last + 1)];
        // A record too short to hold the flag has nothing to place.
        return PointWordOffset(platform, next, Axis::Enabled) >= 0 &&
                       Inside(record, PointWordOffset(platform, next, Axis::Enabled), 2)
                   ? next
                   : -1;
    }
    // This is reached only once waypoint 8 is on. The result is the first of rendezvous and
    // departure that is off and lies inside the record.
    for (int p : {kRendezvousPoint, kDeparturePoint}) {
        const int offset = PointWordOffset(platform, p, Axis::Enabled);
        if (Inside(record, offset, 2) && !PointOn(record, platform, p)) return p;
    }
    return -1;
}

// ---------------------------------------------------------------- read-out

PointerReading ReadPointer(double x, double y) {
    // x passes through with its own sign, while y is flipped. ReadPointer(12.5, 3.07) gives x
    // 12.5, up -3.07 and the text "(12.5, -3.07)".
    const long long shownX = TruncatedHundredths(x);
    const long long shownUp = TruncatedHundredths(-y);
    return {static_cast<double>(shownX) / 100.0, static_cast<double>(shownUp) / 100.0,
            "(" + ShortestHundredths(shownX) + ", " + ShortestHundredths(shownUp) + ")"};
}

}  // namespace qmr
