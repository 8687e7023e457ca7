// Toolkit-free geometry of the mission's map views: which point of a flight
// group each layout shows, the points of a flight group's path in the order
// flown, where a view puts a kilometre on the screen (zoom about a point,
// fit, grid spacing, the pointer read-out), and where the labels of the
// flight groups go so that they do not pile on each other.
//
// Points are read from a flight group record's bytes (every read checked
// against the record's size) with the signed form of ReadCoordinate: 160
// units to the kilometre, stored words of 49535 and above negative.
//
// Two planes: the top view shows x to the right and the stored y downward
// (the main map's orientation; the read-out shows -y, up positive); the
// side view shows x to the right and z upward. A view works in "plane
// kilometres" (a, b) where b grows downward on the screen: (x, y) in the
// top view, (x, -z) in the side view.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/mission_document.h"

namespace qmr {

// ---------------------------------------------------------------- points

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

// ---------------------------------------------------------------- views

enum class MapPlane { Top, Side };

struct PlanePoint {
    double a = 0.0;  // to the right
    double b = 0.0;  // downward on the screen
    bool operator==(const PlanePoint&) const = default;
};

// Where a point lies in a plane: (x, y) in the top view, (x, -z) in the
// side view.
PlanePoint ToPlane(const SpacePoint& p, MapPlane plane);
// A point moved to plane position `to`: x and y (top view) or x and z
// (side view) change, the third coordinate stays.
SpacePoint WithPlanePosition(const SpacePoint& p, MapPlane plane, PlanePoint to);

inline constexpr double kMinSpanKm = 1.0;
inline constexpr double kMaxSpanKm = 400.0;

// A view of a plane on a canvas of width x height pixels: the plane point
// at the canvas centre and the kilometres across the canvas's shorter side
// (kMinSpanKm..kMaxSpanKm).
struct MapView {
    PlanePoint centre;
    double span = 50.0;
    int width = 1;
    int height = 1;

    double kmPerPixel() const;
    PlanePoint toPixel(PlanePoint km) const;
    PlanePoint toKm(PlanePoint pixel) const;
};

// The view with its span multiplied by `factor` (limited to the span's
// range) about the canvas pixel `pixel`: the plane point under it stays.
MapView ZoomedAbout(const MapView& view, PlanePoint pixel, double factor);
// The view centred on the points' bounding box with `margin` (a fraction of
// the box) around it; a single point or none keeps the span as it is,
// centred on the point or the origin. Values beyond a million kilometres
// are ignored.
MapView Fitted(const MapView& view, std::span<const PlanePoint> points, double margin);

// The grid spacing in kilometres: the smallest of 1, 2, 5 x 10^k whose
// lines lie at least `minPixels` apart.
double GridStep(double kmPerPixel, double minPixels);

// The pointer read-out of a plane point: "(" a ", " -b ")", each truncated
// toward zero to two decimals and written in its shortest form, as the
// main window's map writes it: (12.5, -3.07), (0, 0).
std::string PointerReadout(PlanePoint km);

// A value clamped into the range a drag may store: -100..100 km, widened to
// `from` when the point already lay outside it (a drag never pulls a point
// in or out by a jump), and never beyond what a coordinate word reads back
// (-16001..49534 units).
double DragLimited(double km, double from);

// ---------------------------------------------------------------- labels

struct ScreenRect {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    bool intersects(const ScreenRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// A label to place beside its marker: the marker's centre and radius and
// the label's size, in pixels.
struct LabelRequest {
    PlanePoint anchor;
    double radius = 4.0;
    double width = 0.0;
    double height = 0.0;
};

// Places the labels in the order given (the first wins): each goes to the
// first of its candidate places (right, left, above, below, the four
// corners, then rows further up and down on either side) that overlaps no
// label placed before it and no other marker. A label with no free place
// is left out (nullopt).
std::vector<std::optional<ScreenRect>> PlaceLabels(std::span<const LabelRequest> requests);

}  // namespace qmr
