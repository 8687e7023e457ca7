// Toolkit-free rules of a flight group's points, shared by every map of the
// mission (the main window's grid, the map window, the briefing player):
// which point each layout shows, where a point's words lie in a game's
// record, a point read in kilometres, the path flown, and the pointer
// read-out.
//
// Points are read from a flight group record's bytes (every read checked
// against the record's size) with the signed form of ReadCoordinate: 160
// units to the kilometre, stored words of 49535 and above negative.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/mission_document.h"

namespace qmr {

// Points of a flight group: arrival 1..4, waypoints 1..8, rendezvous,
// departure, then the briefing map position (XvT: one per team 1..8).
inline constexpr int kFirstWaypointPoint = 4;
inline constexpr int kRendezvousPoint = 12;
inline constexpr int kDeparturePoint = 13;
inline constexpr int kBriefingPoint = 14;
// Points 0..13 make up the path flown.
inline constexpr int kPathPointCount = 14;

// The record offsets of a game's waypoint word arrays and their length.
struct WaypointArrays {
    int x = 0;
    int y = 0;
    int z = 0;
    int enabled = 0;
    int points = 0;
};
// Nullopt for a platform without flight groups.
std::optional<WaypointArrays> WaypointArraysOf(Platform platform);

// The point a layout shows: team 0 is the initial position (point 0);
// team 1..8 the briefing position (TIE Fighter point 14 for its one
// briefing, XvT point 13 + team).
int LayoutPointOf(Platform platform, int team);
// Layouts a game offers: TIE Fighter 2 (initial, its briefing), XvT 9.
int LayoutCountOf(Platform platform);

enum class Axis { X = 0, Y = 1, Z = 2, Enabled = 3 };
// The record offset of a point's word on an axis; -1 when the game has no
// such point.
int PointWordOffset(Platform platform, int point, Axis axis);
// A point's stored word on an axis; nullopt when the game has no such
// point or the record is too short to hold it.
std::optional<std::uint16_t> ReadPointWord(std::span<const std::uint8_t> record, Platform platform,
                                           int point, Axis axis);
// Stores a point's word on an axis; false (and nothing stored) when the
// game has no such point or the record is too short to hold it.
bool WritePointWord(std::span<std::uint8_t> record, Platform platform, int point, Axis axis,
                    std::uint16_t word);

struct SpacePoint {
    double x = 0.0;
    double y = 0.0;  // stored orientation: the read-out shows -y
    double z = 0.0;
    bool operator==(const SpacePoint&) const = default;
};

// A point of the record in kilometres; nullopt when the record is too short
// or the game has no such point.
std::optional<SpacePoint> ReadSpacePoint(std::span<const std::uint8_t> record, Platform platform,
                                         int point);
// Whether a point is on: TIE Fighter the whole flag word is not 0, XvT its
// first byte is not 0 (the second byte is not the flag's). False when the
// record has no such point.
bool PointOn(std::span<const std::uint8_t> record, Platform platform, int point);
// Turns a point on as the waypoints editor stores the flag: TIE Fighter
// the whole word becomes 1, XvT its first byte (the second byte stays).
// False (and nothing stored) when the record has no such point.
bool TurnPointOn(std::span<std::uint8_t> record, Platform platform, int point);

struct PathStop {
    int point = 0;
    SpacePoint at;
};
// The points of the path that are on, in the order flown: arrival 1..4,
// waypoints 1..8, rendezvous, departure. Points that are off are left out.
std::vector<PathStop> FlightPath(std::span<const std::uint8_t> record, Platform platform);

// A point's short tag on the map ("A1".."A4", "1".."8", "R", "D", "B") and
// its name ("Arrival 1", "Waypoint 3", "Rendezvous", "Departure",
// "Briefing Map"); empty for a point that is not one of these.
std::string PointTag(int point);
std::string PointName(int point);

// The point that "place the next point" turns on: after the last point
// that is on among arrival 1 and waypoints 1..8 comes the next of them,
// then the rendezvous, then the departure, each only while it is off (when
// none of them is on, arrival 1). -1 when there is none left to place.
int NextPointToPlace(std::span<const std::uint8_t> record, Platform platform);

// ---------------------------------------------------------------- read-out

// Where the pointer is, as a map's read-out shows it, for a position in
// stored orientation (x to the right, y downward): each value truncated
// toward zero to two decimals, y with the opposite sign (up positive), and
// the text "(" x ", " -y ")" with each number in its shortest form:
// (12.5, -3.07), (0, 0).
struct PointerReading {
    double x = 0.0;
    double up = 0.0;
    std::string text;
};
PointerReading ReadPointer(double x, double y);

}  // namespace qmr
