// Toolkit-free geometry of the mission's map views: where a view puts a
// kilometre on the screen (zoom about a point, fit, grid spacing, the
// pointer read-out), the limits of a drag, and where the labels of the
// flight groups go so that they do not pile on each other. The points of a
// flight group (which point a layout shows, reading and writing a point,
// the path flown) are shared with the main window's map:
// editor/core/map_points.h.
//
// Two planes: the top view shows x to the right and the stored y downward
// (the main map's orientation; the read-out shows -y, up positive); the
// side view shows x to the right and z upward. A view works in "plane
// kilometres" (a, b) where b grows downward on the screen: (x, y) in the
// top view, (x, -z) in the side view.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/core/map_points.h"

namespace qmr {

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
    bool operator==(const MapView&) const = default;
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
    // Shown even when every place is taken: at its first place, over the
    // labels there (which keep their places).
    bool always = false;
};

// Places the labels in the order given (the first wins): each goes to the
// first of its candidate places (right, left, above, below, the four
// corners, then rows further up and down on either side) that overlaps no
// label placed before it and no other marker. A label with no free place
// is left out (nullopt), unless it is to be shown `always`.
// With an `area`, a label goes only to a place wholly inside it (a label
// cut by the view's edge would lose its number).
std::vector<std::optional<ScreenRect>> PlaceLabels(std::span<const LabelRequest> requests,
                                                   const ScreenRect* area = nullptr);

}  // namespace qmr
