// The map views' geometry without the toolkit: where a view puts the
// points, the grid, the read-out, the limits of a drag and where labels go.
#include "views/core/map_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qmr {
namespace {

TEST(MapGeometry, PlanesShowXYFromAboveAndXZFromTheSide) {
    const SpacePoint p{1.0, 2.0, 3.0};
    EXPECT_EQ(ToPlane(p, MapPlane::Top), (PlanePoint{1.0, 2.0}));
    // The side view shows x and the negated z, so a larger z is drawn higher on the screen.
    EXPECT_EQ(ToPlane(p, MapPlane::Side), (PlanePoint{1.0, -3.0}));  // z up
    EXPECT_EQ(WithPlanePosition(p, MapPlane::Top, {5, 6}), (SpacePoint{5, 6, 3}));
    // The inverse of ToPlane: on the side plane, {5, 6} sets x to 5 and z to -6, and y stays 2.
    EXPECT_EQ(WithPlanePosition(p, MapPlane::Side, {5, 6}), (SpacePoint{5, 2, -6}));
}

TEST(MapGeometry, AViewMapsKilometresToPixelsAndBack) {
    MapView v;
    v.centre = {10, -5};
    v.span = 50;
    v.width = 500;
    v.height = 400;
    // The span is measured across the shorter side: 50 km over 400 pixels is 0.125 km a pixel.
    EXPECT_DOUBLE_EQ(v.kmPerPixel(), 50.0 / 400);  // across the shorter side
    EXPECT_EQ(v.toPixel({10, -5}), (PlanePoint{250, 200}));
    // {15, 0} lies 5 km past the centre on both axes, which is 40 pixels at 0.125 km a pixel: 250
    // + 40 = 290 and 200 + 40 = 240.
    EXPECT_EQ(v.toPixel({15, 0}), (PlanePoint{290, 240}));
    const PlanePoint back = v.toKm({290, 240});
    EXPECT_DOUBLE_EQ(back.a, 15);
    EXPECT_DOUBLE_EQ(back.b, 0);
    v.span = 1e9;  // out of range: read as the limit
    // A span beyond the range is clamped to kMaxSpanKm before it is divided by the shorter side.
    EXPECT_DOUBLE_EQ(v.kmPerPixel(), kMaxSpanKm / 400);
}

TEST(MapGeometry, TheWheelZoomsAboutThePointerWithinOneTo400Km) {
    MapView v;
    v.span = 50;
    v.width = 400;
    v.height = 300;
    struct Case {
        double factor;
        double span;
    };
    // The factor multiplies the span, which is then clamped to kMinSpanKm..kMaxSpanKm. A negative
    // or NaN factor leaves the span at 50. In every case, the km under the pointer pixel must not
    // move.
    const Case cases[] = {{0.5, 25}, {2, 100}, {1e-6, kMinSpanKm}, {1e6, kMaxSpanKm},
                          {-1, 50},  {NAN, 50}};
    for (const Case& c : cases) {
        const PlanePoint pixel{300, 60};
        const MapView z = ZoomedAbout(v, pixel, c.factor);
        EXPECT_DOUBLE_EQ(z.span, c.span) << c.factor;
        const PlanePoint before = v.toKm(pixel), after = z.toKm(pixel);
        EXPECT_NEAR(after.a, before.a, 1e-9) << c.factor;
        EXPECT_NEAR(after.b, before.b, 1e-9) << c.factor;
    }
}

TEST(MapGeometry, FitCentresTheBoxWithItsMargin) {
    MapView v;
    v.span = 50;
    v.width = 400;
    v.height = 200;
    // The 1e12 point is left out, so the centre comes from the other two: the midpoint of -10..30
    // and 0..5.
    const std::vector<PlanePoint> points = {{-10, 0}, {30, 5}, {1e12, 0}};
    const MapView f = Fitted(v, points, 0.1);
    EXPECT_EQ(f.centre, (PlanePoint{10, 2.5}));
    // 40 km across 400 pixels with 10% either side: 0.12 km a pixel, 200 high.
    EXPECT_NEAR(f.span, 24.0, 1e-9);
    const std::vector<PlanePoint> one = {{3, 4}};
    EXPECT_EQ(Fitted(v, one, 0.1).centre, (PlanePoint{3, 4}));
    EXPECT_DOUBLE_EQ(Fitted(v, one, 0.1).span, 50);
    // With no points, the view centres on the origin.
    EXPECT_EQ(Fitted(v, {}, 0.1).centre, (PlanePoint{0, 0}));
    const std::vector<PlanePoint> far = {{-1000, 0}, {1000, 0}};
    // A 2000 km wide box needs more than the largest span, so the span is clamped to kMaxSpanKm.
    EXPECT_DOUBLE_EQ(Fitted(v, far, 0.1).span, kMaxSpanKm);
}

TEST(MapGeometry, TheGridStepIsOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double kmPerPixel;
        double step;
    };
    const Case cases[] = {{0.025, 1}, {0.1, 5}, {0.06, 5}, {1, 50}, {0.5, 20},
                          {0.0025, 0.1}, {0.005, 0.2}, {10, 500}};
    // 40 is a pixel spacing. At 0.06 km a pixel that spacing covers 2.4 km, which rounds up to the
    // next step of the form 1, 2 or 5 times a power of ten, giving 5. At 0.025 km a pixel it
    // covers exactly 1 km, which stays 1.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(GridStep(c.kmPerPixel, 40), c.step) << c.kmPerPixel;
}

TEST(MapGeometry, TheReadoutTruncatesAndShowsUpAsPositive) {
    struct Case {
        PlanePoint km;
        const char* shown;
    };
    // The second value is shown negated. Both values are cut toward zero at two decimals, never
    // rounded, and trailing zeros are dropped: 3.4567 shows as 3.45, and 0.001 shows as 0.
    const Case cases[] = {{{0, 0}, "(0, 0)"},
                          {{12.5, 3.07}, "(12.5, -3.07)"},
                          {{3.4567, -3.4567}, "(3.45, 3.45)"},
                          {{-3.4567, 0.001}, "(-3.45, 0)"},
                          {{-0.5, -100}, "(-0.5, 100)"}};
    for (const Case& c : cases) EXPECT_EQ(PointerReadout(c.km), c.shown);
}

TEST(MapGeometry, ADragStaysWithin100KmOrWhereThePointAlreadyWas) {
    struct Case {
        double km;
        double from;
        double limited;
    };
    // Within 100 km either side, a move is kept as given. A point already beyond that, such as one
    // at 300, may move inward or stay put, but never further out. A NaN target keeps the old
    // value.
    const Case cases[] = {{150, 0, 100},          {-150, 0, -100},        {50, 0, 50},
                          {250, 300, 250},        {400, 300, 300},        {-120, -100.00625, -100.00625},
                          {400, 309.5875, 309.5875}, {400, 1e9, 309.5875}, {NAN, 5, 5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DragLimited(c.km, c.from), c.limited) << c.km << " " << c.from;
}

// Compares each pair of labels once and skips any label that got no place.
bool AnyOverlap(const std::vector<std::optional<ScreenRect>>& placed) {
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i] && placed[j] && placed[i]->intersects(*placed[j])) return true;
    return false;
}

TEST(MapGeometry, LabelsGoRightOfTheirMarkerUnlessThatPlaceIsTaken) {
    // Each request gives the marker centre, the marker radius, and the label's width and height.
    const std::vector<LabelRequest> requests = {
        {{100, 100}, 4, 60, 14},  // alone: to the right
        {{300, 100}, 4, 60, 14},  // same spot twice: the second moves
        {{300, 100}, 4, 60, 14},
        {{380, 100}, 4, 60, 14},  // close to the right of the pair
    };
    const auto placed = PlaceLabels(requests);
    ASSERT_EQ(placed.size(), 4u);
    ASSERT_TRUE(placed[0] && placed[1] && placed[2] && placed[3]);
    // The left edge is 100 + 4 radius + 3 gap = 107. The top is 100 - 14 / 2 = 93, so the label is
    // centred on the marker.
    EXPECT_DOUBLE_EQ(placed[0]->x, 107);  // radius 4 and a gap of 3
    EXPECT_DOUBLE_EQ(placed[0]->y, 93);
    EXPECT_DOUBLE_EQ(placed[1]->x, 307);
    EXPECT_LT(placed[2]->x, 300);  // the left side
    EXPECT_FALSE(AnyOverlap(placed));
    // No label covers another flight group's marker.
    const ScreenRect marker380{376, 96, 8, 8};
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(placed[static_cast<std::size_t>(i)]->intersects(marker380));
}

TEST(MapGeometry, LabelsWithNoFreePlaceAreLeftOut) {
    // A hundred labels at one spot: only some of them fit without overlap. The NaN position and
    // the zero-width label get no place at all.
    std::vector<LabelRequest> requests(100, LabelRequest{{200, 200}, 4, 50, 14});
    requests.push_back({{NAN, 0}, 4, 50, 14});
    requests.push_back({{0, 0}, 4, 0, 14});  // no text
    const auto placed = PlaceLabels(requests);
    int shown = 0;
    for (const auto& p : placed) shown += p ? 1 : 0;
    EXPECT_GE(shown, 10);
    EXPECT_LT(shown, 100);
    EXPECT_TRUE(placed[0]);  // the first keeps its place
    EXPECT_FALSE(placed[100]);
    EXPECT_FALSE(placed[101]);
    EXPECT_FALSE(AnyOverlap(placed));
}

}  // namespace
}  // namespace qmr
