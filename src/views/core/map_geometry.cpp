/*
 * Converts between mission space, the two plane views and canvas pixels, and derives view changes
 * from those conversions. A MapView turns plane kilometres into pixels through kmPerPixel, and
 * ZoomedAbout and Fitted rely on it when they set a new span and centre. GridStep and DragLimited
 * are plain helpers over the same kilometres. PlaceLabels first files every request's marker in a
 * grid index. It then tries a fixed list of places for each label in order and files each placed
 * label, so later labels avoid it. Non-finite inputs fall back to defaults throughout.
 */
#include "views/core/map_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>


namespace qmr {

namespace {

// With 160 units per kilometre, the bounds below come to -100.00625 and 309.5875 km.
constexpr double kUnitsPerKm = 160.0;
// What a coordinate word reads back as, in the signed form.
constexpr double kLowestKm = -16001.0 / kUnitsPerKm;
constexpr double kHighestKm = 49534.0 / kUnitsPerKm;
// Half-width of the range a drag may store; DragLimited widens it to take in the starting value.
constexpr double kDragLimitKm = 100.0;
// Plane values beyond this are not positions anyone can look at.
constexpr double kFarKm = 1.0e6;

// Replaces NaN and infinities by the fallback, so one bad value cannot spread through the sums
// that use it.
double Finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// ---------------------------------------------------------------- views

PlanePoint ToPlane(const SpacePoint& p, MapPlane plane) {
    // The side view negates z so that b grows downward on the screen, as the top view's y does;
    // WithPlanePosition undoes the same negation.
    return plane == MapPlane::Top ? PlanePoint{p.x, p.y} : PlanePoint{p.x, -p.z};
}

SpacePoint WithPlanePosition(const SpacePoint& p, MapPlane plane, PlanePoint to) {
    SpacePoint moved = p;
    moved.x = to.a;
    if (plane == MapPlane::Top) {
        moved.y = to.b;
    } else {
        // Negated back: a plane b of 3 stores z = -3, so ToPlane of the result gives b = 3 again.
        moved.z = -to.b;
    }
    return moved;
}

double MapView::kmPerPixel() const {
    // The shorter side is at least 1 pixel, so a zero or negative size cannot divide by zero. For
    // example, span 50 on an 800 x 500 canvas gives 50 / 500 = 0.1 km per pixel.
    const int shorter = std::max(1, std::min(width, height));
    return std::clamp(Finite(span, 50.0), kMinSpanKm, kMaxSpanKm) / shorter;
}

PlanePoint MapView::toPixel(PlanePoint km) const {
    const double k = kmPerPixel();
    // Offsets from the centre are turned into pixels and shifted so the centre lands mid-canvas.
    // At 0.1 km per pixel with centre (0, 0) on an 800 x 500 canvas, the point (10, -5) goes to
    // (500, 200). toKm below is the exact inverse.
    return {(km.a - centre.a) / k + width / 2.0, (km.b - centre.b) / k + height / 2.0};
}

PlanePoint MapView::toKm(PlanePoint pixel) const {
    const double k = kmPerPixel();
    return {centre.a + (pixel.a - width / 2.0) * k, centre.b + (pixel.b - height / 2.0) * k};
}

MapView ZoomedAbout(const MapView& view, PlanePoint pixel, double factor) {
    MapView zoomed = view;
    // A zero, negative or non-finite factor leaves the span unchanged.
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
        // A point with a non-finite coordinate, or one beyond kFarKm, takes no part in the box.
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
    // With no usable point the view centres on the origin. A single point gives an empty box, so
    // it is centred on but the span is kept.
    fitted.centre = any ? PlanePoint{(minA + maxA) / 2, (minB + maxB) / 2} : PlanePoint{};
    const double boxA = maxA - minA;
    const double boxB = maxB - minB;
    // The early return happens only when the box has no extent in either direction. Points lying
    // along one axis still set the span from that axis.
    if (boxA <= 0 && boxB <= 0) return fitted;
    // The margin is added on both sides, so 0.1 gives a factor of 1.2; a negative or non-finite
    // margin counts as 0.
    const double m = 1.0 + 2.0 * std::max(0.0, Finite(margin, 0.0));
    const double w = std::max(1, view.width);
    const double h = std::max(1, view.height);
    // Whichever axis needs more kilometres per pixel decides. For example, a 10 x 4 km box on an
    // 800 x 400 canvas with margin 0.1 gives max(0.0125, 0.01) x 1.2 = 0.015. That makes the span
    // 0.015 x 400 = 6 km.
    const double kmPerPixel = std::max(boxA / w, boxB / h) * m;
    fitted.span = std::clamp(kmPerPixel * std::min(w, h), kMinSpanKm, kMaxSpanKm);
    return fitted;
}

double GridStep(double kmPerPixel, double minPixels) {
    // The kilometres that minPixels must cover. It is kept positive for the logarithm, and a
    // minPixels below 1 counts as 1.
    const double wanted = std::max(1e-9, Finite(kmPerPixel, 1.0) * std::max(1.0, minPixels));
    // The power of ten at or below the wanted step.
    double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (int i = 0; i < 4; ++i, decade *= 10.0) {
        for (double m : {1.0, 2.0, 5.0}) {
            // For example, 0.1 km per pixel and 40 pixels want 4 km; 1 and 2 fall short, so 5 is
            // returned. The tiny tolerance lets a wanted value that equals a step, up to rounding,
            // take that step rather than the next one.
            if (m * decade >= wanted * (1 - 1e-12)) return m * decade;
        }
    }
    // Reached only if no step in four decades is large enough.
    return decade;
}

std::string PointerReadout(PlanePoint km) {
    return ReadPointer(km.a, km.b).text;
}

double DragLimited(double km, double from) {
    // The starting value is itself held within what a coordinate word reads back, and a non-finite
    // one counts as 0.
    const double f = std::clamp(Finite(from, 0.0), kLowestKm, kHighestKm);
    // The range -100..100 is widened to take in from. A from of 150 gives -100..150, so a value of
    // 200 stores 150, while 120 stays 120.
    const double lo = std::max(kLowestKm, std::min(-kDragLimitKm, f));
    const double hi = std::min(kHighestKm, std::max(kDragLimitKm, f));
    // A non-finite value stays at the starting value.
    return std::clamp(Finite(km, f), lo, hi);
}

// ---------------------------------------------------------------- labels

namespace {

// Rectangles filed by the cells of a coarse grid over the area the labels
// can reach (anything beyond it is filed in the edge cells), so that a
// candidate place is checked against its neighbours only.
class RectIndex {
public:
    // One cell per 64 pixels, plus one, at most 256 each way. A width of 1000 pixels gives
    // ceil(15.625) + 1 = 17 columns.
    RectIndex(double minX, double minY, double maxX, double maxY) : x0_(minX), y0_(minY) {
        columns_ = static_cast<int>(std::clamp(std::ceil((maxX - minX) / kCell) + 1, 1.0, 256.0));
        rows_ = static_cast<int>(std::clamp(std::ceil((maxY - minY) / kCell) + 1, 1.0, 256.0));
        cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    }
    void add(const ScreenRect& r) {
        // A rectangle's id is its position in rects_, so ids follow the order of the add calls.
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

    // Coordinates outside the grid clamp to the edge cells, so a rectangle beyond the covered area
    // is still found by its neighbours, only among more entries.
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
        // Cells are stored row by row: cell (c, k) sits at k x columns_ + c.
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

std::vector<std::optional<ScreenRect>> PlaceLabels(std::span<const LabelRequest> requests,
                                                   const ScreenRect* area) {
    // Without an area every place counts as inside. With one, a place must lie wholly within it,
    // touching its edges allowed.
    const auto inside = [area](const ScreenRect& c) {
        return !area || (c.x >= area->x && c.y >= area->y && c.x + c.w <= area->x + area->w &&
                         c.y + c.h <= area->y + area->h);
    };
    constexpr double kGap = 3.0;
    // Rows tried further out on each side: the 8 fixed places plus 4 x 4 give 24 candidates per
    // label.
    constexpr int kRowsFurther = 4;
    std::vector<std::optional<ScreenRect>> placed(requests.size());

    // The area the index covers: every finite anchor, a label's reach
    // around it.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const LabelRequest& r : requests) {
        if (!std::isfinite(r.anchor.a) || !std::isfinite(r.anchor.b)) continue;
        // Clamped so that far-off anchors keep the index's bounds finite; the grid itself is
        // capped at 256 cells each way.
        const double a = std::clamp(r.anchor.a, -1.0e7, 1.0e7);
        const double b = std::clamp(r.anchor.b, -1.0e7, 1.0e7);
        minX = any ? std::min(minX, a) : a;
        maxX = any ? std::max(maxX, a) : a;
        minY = any ? std::min(minY, b) : b;
        maxY = any ? std::max(maxY, b) : b;
        any = true;
    }
    // Padded by a label's reach, 256 pixels across and 128 up and down. With no finite anchor the
    // index covers -256..256 by -128..128.
    RectIndex index(minX - 256, minY - 128, maxX + 256, maxY + 128);
    // Markers first: a label covers no other flight group's marker. Marker
    // i is rectangle i of the index.

    for (const LabelRequest& r : requests) {
        // Every request files a marker, even one whose label is skipped below. This keeps ids
        // 0..n-1 aligned with request indices, so passing i to overlaps ignores only the label's
        // own marker.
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
        // The corner places sit off the marker's diagonal, at 0.7 of the radius.
        const double d = rad * 0.7;
        // For example, anchor (100, 100), radius 4 and a 40 x 12 label give right at x 107 and
        // left at x 53. The first candidate is then (107, 94, 40, 12).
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
            // Labels placed earlier are filed with ids from n upward, so they are never ignored
            // here.
            if (!inside(c) || index.overlaps(c, static_cast<int>(i))) continue;
            placed[i] = c;
            index.add(c);
            break;
        }
        // Not filed: the labels after it keep the places they have without it.
        if (!placed[i] && r.always) placed[i] = candidates.front();
    }
    return placed;
}

}  // namespace qmr
