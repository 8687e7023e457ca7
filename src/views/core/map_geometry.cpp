#include "views/core/map_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "document/coordinates.h"
#include "document/records.h"

namespace qmr {

namespace {

constexpr double kUnitsPerKm = 160.0;
// What a coordinate word reads back as, in the signed form.
constexpr double kLowestKm = -16001.0 / kUnitsPerKm;
constexpr double kHighestKm = 49534.0 / kUnitsPerKm;
constexpr double kDragLimitKm = 100.0;
// Plane values beyond this are not positions anyone can look at.
constexpr double kFarKm = 1.0e6;

bool Inside(std::span<const std::uint8_t> record, int offset, int width) {
    return offset >= 0 && static_cast<std::size_t>(offset) + static_cast<std::size_t>(width) <=
                              record.size();
}

// A number of hundredths in its shortest decimal form: 1250 -> "12.5",
// -307 -> "-3.07", 0 -> "0".
std::string ShortestHundredths(long long n) {
    const bool negative = n < 0;
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(n)
                                          : static_cast<unsigned long long>(n);
    std::string s = negative ? "-" : "";
    s += std::to_string(a / 100);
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
    if (!std::isfinite(product)) return 0;
    const double nearest = std::round(product);
    const double scaled = std::fabs(product - nearest) < 1e-7 ? nearest : std::trunc(product);
    return static_cast<long long>(std::clamp(scaled, -1.0e15, 1.0e15));
}

double Finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// ---------------------------------------------------------------- points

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
    if (team <= 0) return 0;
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
    return base + 2 * point;
}

std::optional<SpacePoint> ReadSpacePoint(std::span<const std::uint8_t> record, Platform platform,
                                         int point) {
    std::array<double, 3> km{};
    for (int axis = 0; axis < 3; ++axis) {
        const int offset = PointWordOffset(platform, point, static_cast<Axis>(axis));
        if (!Inside(record, offset, 2)) return std::nullopt;
        const CoordinateReading r =
            ReadCoordinate(record, static_cast<std::size_t>(offset), 1, true);
        if (!r.ok) return std::nullopt;
        // The signed form of the reading, kept at double precision.
        const long value = r.value >= 49535 ? static_cast<long>(r.value) - 65536
                                            : static_cast<long>(r.value);
        km[static_cast<std::size_t>(axis)] = static_cast<double>(value) / kUnitsPerKm;
    }
    return SpacePoint{km[0], km[1], km[2]};
}

bool PointOn(std::span<const std::uint8_t> record, Platform platform, int point) {
    const int offset = PointWordOffset(platform, point, Axis::Enabled);
    if (!Inside(record, offset, 2)) return false;
    const auto o = static_cast<std::size_t>(offset);
    if (platform == Platform::Xvt) return record[o] != 0;
    return record[o] != 0 || record[o + 1] != 0;
}

std::vector<PathStop> FlightPath(std::span<const std::uint8_t> record, Platform platform) {
    std::vector<PathStop> path;
    for (int p = 0; p < kPathPointCount; ++p) {
        if (!PointOn(record, platform, p)) continue;
        if (const std::optional<SpacePoint> at = ReadSpacePoint(record, platform, p))
            path.push_back({p, *at});
    }
    return path;
}

std::string PointTag(int point) {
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
    for (int k = 1; k < 9; ++k) chain[static_cast<std::size_t>(k)] = kFirstWaypointPoint + k - 1;
    int last = -1;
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
    for (int p : {kRendezvousPoint, kDeparturePoint}) {
        const int offset = PointWordOffset(platform, p, Axis::Enabled);
        if (Inside(record, offset, 2) && !PointOn(record, platform, p)) return p;
    }
    return -1;
}

// ---------------------------------------------------------------- views

PlanePoint ToPlane(const SpacePoint& p, MapPlane plane) {
    return plane == MapPlane::Top ? PlanePoint{p.x, p.y} : PlanePoint{p.x, -p.z};
}

SpacePoint WithPlanePosition(const SpacePoint& p, MapPlane plane, PlanePoint to) {
    SpacePoint moved = p;
    moved.x = to.a;
    if (plane == MapPlane::Top) {
        moved.y = to.b;
    } else {
        moved.z = -to.b;
    }
    return moved;
}

double MapView::kmPerPixel() const {
    const int shorter = std::max(1, std::min(width, height));
    return std::clamp(Finite(span, 50.0), kMinSpanKm, kMaxSpanKm) / shorter;
}

PlanePoint MapView::toPixel(PlanePoint km) const {
    const double k = kmPerPixel();
    return {(km.a - centre.a) / k + width / 2.0, (km.b - centre.b) / k + height / 2.0};
}

PlanePoint MapView::toKm(PlanePoint pixel) const {
    const double k = kmPerPixel();
    return {centre.a + (pixel.a - width / 2.0) * k, centre.b + (pixel.b - height / 2.0) * k};
}

MapView ZoomedAbout(const MapView& view, PlanePoint pixel, double factor) {
    MapView zoomed = view;
    const double f = std::isfinite(factor) && factor > 0 ? factor : 1.0;
    zoomed.span = std::clamp(Finite(view.span, 50.0) * f, kMinSpanKm, kMaxSpanKm);
    // The plane point under the pointer stays under it.
    const PlanePoint under = view.toKm(pixel);
    const double k = zoomed.kmPerPixel();
    zoomed.centre = {under.a - (pixel.a - view.width / 2.0) * k,
                     under.b - (pixel.b - view.height / 2.0) * k};
    return zoomed;
}

MapView Fitted(const MapView& view, std::span<const PlanePoint> points, double margin) {
    MapView fitted = view;
    double minA = 0, maxA = 0, minB = 0, maxB = 0;
    bool any = false;
    for (const PlanePoint& p : points) {
        if (!std::isfinite(p.a) || !std::isfinite(p.b) || std::fabs(p.a) > kFarKm ||
            std::fabs(p.b) > kFarKm)
            continue;
        if (!any) {
            minA = maxA = p.a;
            minB = maxB = p.b;
            any = true;
        } else {
            minA = std::min(minA, p.a);
            maxA = std::max(maxA, p.a);
            minB = std::min(minB, p.b);
            maxB = std::max(maxB, p.b);
        }
    }
    fitted.centre = any ? PlanePoint{(minA + maxA) / 2, (minB + maxB) / 2} : PlanePoint{};
    const double boxA = maxA - minA;
    const double boxB = maxB - minB;
    if (boxA <= 0 && boxB <= 0) return fitted;
    const double m = 1.0 + 2.0 * std::max(0.0, Finite(margin, 0.0));
    const double w = std::max(1, view.width);
    const double h = std::max(1, view.height);
    const double kmPerPixel = std::max(boxA / w, boxB / h) * m;
    fitted.span = std::clamp(kmPerPixel * std::min(w, h), kMinSpanKm, kMaxSpanKm);
    return fitted;
}

double GridStep(double kmPerPixel, double minPixels) {
    const double wanted = std::max(1e-9, Finite(kmPerPixel, 1.0) * std::max(1.0, minPixels));
    double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (int i = 0; i < 4; ++i, decade *= 10.0) {
        for (double m : {1.0, 2.0, 5.0}) {
            if (m * decade >= wanted * (1 - 1e-12)) return m * decade;
        }
    }
    return decade;
}

std::string PointerReadout(PlanePoint km) {
    return "(" + ShortestHundredths(TruncatedHundredths(km.a)) + ", " +
           ShortestHundredths(TruncatedHundredths(-km.b)) + ")";
}

double DragLimited(double km, double from) {
    const double f = std::clamp(Finite(from, 0.0), kLowestKm, kHighestKm);
    const double lo = std::max(kLowestKm, std::min(-kDragLimitKm, f));
    const double hi = std::min(kHighestKm, std::max(kDragLimitKm, f));
    return std::clamp(Finite(km, f), lo, hi);
}

// ---------------------------------------------------------------- labels

namespace {

// Rectangles filed by the cells of a coarse grid over the area the labels
// can reach (anything beyond it is filed in the edge cells), so that a
// candidate place is checked against its neighbours only.
class RectIndex {
public:
    RectIndex(double minX, double minY, double maxX, double maxY) : x0_(minX), y0_(minY) {
        columns_ = static_cast<int>(std::clamp(std::ceil((maxX - minX) / kCell) + 1, 1.0, 256.0));
        rows_ = static_cast<int>(std::clamp(std::ceil((maxY - minY) / kCell) + 1, 1.0, 256.0));
        cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    }
    void add(const ScreenRect& r) {
        const int id = static_cast<int>(rects_.size());
        rects_.push_back(r);
        forCells(r, [&](std::vector<int>& cell) { cell.push_back(id); return false; });
    }
    // True when `r` overlaps a filed rectangle other than `ignore`.
    bool overlaps(const ScreenRect& r, int ignore) {
        return forCells(r, [&](std::vector<int>& cell) {
            for (int id : cell)
                if (id != ignore && rects_[static_cast<std::size_t>(id)].intersects(r)) return true;
            return false;
        });
    }

private:
    static constexpr double kCell = 64.0;

    static int Cell(double v, double origin, int count) {
        const double c = std::floor((v - origin) / kCell);
        if (!std::isfinite(c)) return 0;  // a rectangle of no place: overlaps nothing anyway
        return static_cast<int>(std::clamp(c, 0.0, count - 1.0));
    }
    int column(double x) const { return Cell(x, x0_, columns_); }
    int row(double y) const { return Cell(y, y0_, rows_); }
    // Calls f on every cell `r` touches until f returns true.
    template <class F>
    bool forCells(const ScreenRect& r, F f) {
        const int c0 = column(r.x), c1 = column(r.x + r.w);
        const int r0 = row(r.y), r1 = row(r.y + r.h);
        for (int c = c0; c <= c1; ++c)
            for (int k = r0; k <= r1; ++k)
                if (f(cells_[static_cast<std::size_t>(k) * static_cast<std::size_t>(columns_) +
                             static_cast<std::size_t>(c)]))
                    return true;
        return false;
    }

    double x0_, y0_;
    int columns_ = 1, rows_ = 1;
    std::vector<ScreenRect> rects_;
    std::vector<std::vector<int>> cells_;
};

}  // namespace

std::vector<std::optional<ScreenRect>> PlaceLabels(std::span<const LabelRequest> requests) {
    constexpr double kGap = 3.0;
    constexpr int kRowsFurther = 4;
    std::vector<std::optional<ScreenRect>> placed(requests.size());

    // The area the index covers: every finite anchor, a label's reach
    // around it.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const LabelRequest& r : requests) {
        if (!std::isfinite(r.anchor.a) || !std::isfinite(r.anchor.b)) continue;
        const double a = std::clamp(r.anchor.a, -1.0e7, 1.0e7);
        const double b = std::clamp(r.anchor.b, -1.0e7, 1.0e7);
        minX = any ? std::min(minX, a) : a;
        maxX = any ? std::max(maxX, a) : a;
        minY = any ? std::min(minY, b) : b;
        maxY = any ? std::max(maxY, b) : b;
        any = true;
    }
    RectIndex index(minX - 256, minY - 128, maxX + 256, maxY + 128);
    // Markers first: a label covers no other flight group's marker. Marker
    // i is rectangle i of the index.

    for (const LabelRequest& r : requests) {
        const double rad = std::max(0.0, r.radius);
        index.add({r.anchor.a - rad, r.anchor.b - rad, 2 * rad, 2 * rad});
    }

    std::vector<ScreenRect> candidates;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const LabelRequest& r = requests[i];
        if (!std::isfinite(r.anchor.a) || !std::isfinite(r.anchor.b) || r.width <= 0 ||
            r.height <= 0)
            continue;
        const double cx = r.anchor.a, cy = r.anchor.b, w = r.width, h = r.height;
        const double rad = std::max(0.0, r.radius);
        const double d = rad * 0.7;
        const double right = cx + rad + kGap, left = cx - rad - kGap - w;
        const double middle = cy - h / 2;
        candidates = {
            {right, middle, w, h},                    // right
            {left, middle, w, h},                     // left
            {cx - w / 2, cy - rad - kGap - h, w, h},  // above
            {cx - w / 2, cy + rad + kGap, w, h},      // below
            {cx + d + kGap, cy - d - h, w, h},        // up right
            {cx + d + kGap, cy + d, w, h},            // down right
            {cx - d - kGap - w, cy - d - h, w, h},    // up left
            {cx - d - kGap - w, cy + d, w, h},        // down left
        };
        for (int k = 1; k <= kRowsFurther; ++k) {
            candidates.push_back({right, middle - k * h, w, h});
            candidates.push_back({right, middle + k * h, w, h});
            candidates.push_back({left, middle - k * h, w, h});
            candidates.push_back({left, middle + k * h, w, h});
        }
        for (const ScreenRect& c : candidates) {
            if (index.overlaps(c, static_cast<int>(i))) continue;
            placed[i] = c;
            index.add(c);
            break;
        }
    }
    return placed;
}

}  // namespace qmr
