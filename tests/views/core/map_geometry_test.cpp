// The map views' geometry without the toolkit: the points a layout and a
// path show, where a view puts them, the grid, the read-out, the limits of
// a drag and where labels go.
#include "views/core/map_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/records.h"

namespace qmr {
namespace {

void SetWord(std::span<std::uint8_t> record, int offset, std::uint16_t word) {
    record[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(word & 0xFF);
    record[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(word >> 8);
}

void SetPoint(std::span<std::uint8_t> record, Platform p, int point, std::uint16_t x,
              std::uint16_t y, std::uint16_t z, std::uint16_t flag) {
    SetWord(record, PointWordOffset(p, point, Axis::X), x);
    SetWord(record, PointWordOffset(p, point, Axis::Y), y);
    SetWord(record, PointWordOffset(p, point, Axis::Z), z);
    SetWord(record, PointWordOffset(p, point, Axis::Enabled), flag);
}

TEST(MapGeometry, LayoutsShowTheInitialOrATeamsBriefingPoint) {
    struct Case {
        Platform platform;
        int team;
        int point;
    };
    const Case cases[] = {{Platform::TieFighter, 0, 0}, {Platform::TieFighter, 1, 14},
                          {Platform::Xvt, 0, 0},        {Platform::Xvt, 1, 14},
                          {Platform::Xvt, 3, 16},       {Platform::Xvt, 8, 21}};
    for (const Case& c : cases)
        EXPECT_EQ(LayoutPointOf(c.platform, c.team), c.point) << c.team;
    EXPECT_EQ(LayoutCountOf(Platform::TieFighter), 2);
    EXPECT_EQ(LayoutCountOf(Platform::Xvt), 9);
    EXPECT_EQ(LayoutCountOf(Platform::None), 0);
}

TEST(MapGeometry, PointWordsLieInTheWaypointArrays) {
    struct Case {
        Platform platform;
        int point;
        Axis axis;
        int offset;
    };
    const Case cases[] = {
        {Platform::TieFighter, 0, Axis::X, 168},        {Platform::TieFighter, 0, Axis::Y, 198},
        {Platform::TieFighter, 4, Axis::X, 176},        {Platform::TieFighter, 14, Axis::Y, 226},
        {Platform::TieFighter, 14, Axis::Z, 256},       {Platform::TieFighter, 13, Axis::Enabled, 284},
        {Platform::TieFighter, 15, Axis::X, -1},        {Platform::Xvt, 0, Axis::X, 1126},
        {Platform::Xvt, 16, Axis::X, 1158},             {Platform::Xvt, 12, Axis::Enabled, 1282},
        {Platform::Xvt, 21, Axis::Y, 1212},             {Platform::Xvt, 22, Axis::X, -1},
        {Platform::Xvt, -1, Axis::X, -1},               {Platform::None, 0, Axis::X, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointWordOffset(c.platform, c.point, c.axis), c.offset) << c.point;
}

TEST(MapGeometry, PointsReadInKilometresAndOnlyInsideTheRecord) {
    TieFlightGroup fg;
    SetPoint(fg.bytes, Platform::TieFighter, 4, 49535, 49534, 65535, 1);
    const std::optional<SpacePoint> p = ReadSpacePoint(fg.bytes, Platform::TieFighter, 4);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, -100.00625);
    EXPECT_DOUBLE_EQ(p->y, 309.5875);
    EXPECT_DOUBLE_EQ(p->z, -0.00625);
    // A record cut short holds no point; neither does a point past the end.
    EXPECT_FALSE(ReadSpacePoint(std::span(fg.bytes).first(200), Platform::TieFighter, 4));
    EXPECT_FALSE(ReadSpacePoint(fg.bytes, Platform::TieFighter, 15));
    EXPECT_FALSE(ReadSpacePoint(fg.bytes, Platform::None, 0));
}

TEST(MapGeometry, APointIsOnByTheWholeWordOnTieFighterAndTheFirstByteOnXvt) {
    struct Case {
        Platform platform;
        std::uint16_t flag;
        bool on;
    };
    const Case cases[] = {{Platform::TieFighter, 0, false}, {Platform::TieFighter, 1, true},
                          {Platform::TieFighter, 0x0100, true}, {Platform::Xvt, 0, false},
                          {Platform::Xvt, 1, true},         {Platform::Xvt, 0x0100, false},
                          {Platform::Xvt, 0xFF00, false},   {Platform::Xvt, 0x00FF, true}};
    for (const Case& c : cases) {
        XvtFlightGroup fg;  // the larger record serves both games' offsets
        SetWord(fg.bytes, PointWordOffset(c.platform, 12, Axis::Enabled), c.flag);
        EXPECT_EQ(PointOn(fg.bytes, c.platform, 12), c.on) << c.flag;
    }
}

TEST(MapGeometry, ThePathIsThePointsThatAreOnInTheOrderFlown) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        XvtFlightGroup fg;
        for (int point : {13, 5, 0, 12, 4, 14}) SetPoint(fg.bytes, p, point, 160 * point, 0, 0, 1);
        const std::vector<PathStop> path = FlightPath(fg.bytes, p);
        std::vector<int> points;
        for (const PathStop& s : path) points.push_back(s.point);
        EXPECT_EQ(points, (std::vector<int>{0, 4, 5, 12, 13}));  // the briefing point is no stop
        ASSERT_EQ(path.size(), 5u);
        EXPECT_DOUBLE_EQ(path[2].at.x, 5.0);
    }
}

TEST(MapGeometry, PointsHaveTagsAndNames) {
    struct Case {
        int point;
        const char* tag;
        const char* name;
    };
    const Case cases[] = {{0, "A1", "Arrival 1"}, {3, "A4", "Arrival 4"}, {4, "1", "Waypoint 1"},
                          {11, "8", "Waypoint 8"}, {12, "R", "Rendezvous"},
                          {13, "D", "Departure"},  {14, "B", "Briefing Map"},
                          {21, "B", "Briefing Map"}, {22, "", ""}, {-1, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(PointTag(c.point), c.tag) << c.point;
        EXPECT_EQ(PointName(c.point), c.name) << c.point;
    }
}

TEST(MapGeometry, TheNextPointToPlaceFollowsTheLastOneOn) {
    struct Case {
        std::vector<int> on;
        int next;
    };
    const Case cases[] = {
        {{}, 0},
        {{0}, 4},
        {{0, 4, 5}, 6},
        {{0, 7}, 8},  // after the last one on, not into a gap
        {{1, 2}, 0},  // alternative arrival points are not the chain
        {{0, 4, 5, 6, 7, 8, 9, 10, 11}, 12},
        {{0, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13},
        {{0, 4, 5, 6, 7, 8, 9, 10, 11, 13}, 12},
        {{0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, -1},
        {{0, 11}, 12},
    };
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (const Case& c : cases) {
            XvtFlightGroup fg;
            for (int point : c.on) SetPoint(fg.bytes, p, point, 0, 0, 0, 1);
            EXPECT_EQ(NextPointToPlace(fg.bytes, p), c.next) << c.on.size();
        }
    }
    // XvT: a flag whose first byte is 0 is off, whatever its second byte.
    XvtFlightGroup fg;
    SetPoint(fg.bytes, Platform::Xvt, 0, 0, 0, 0, 0x0100);
    EXPECT_EQ(NextPointToPlace(fg.bytes, Platform::Xvt), 0);
    EXPECT_EQ(NextPointToPlace(fg.bytes, Platform::None), -1);
}

TEST(MapGeometry, PlanesShowXYFromAboveAndXZFromTheSide) {
    const SpacePoint p{1.0, 2.0, 3.0};
    EXPECT_EQ(ToPlane(p, MapPlane::Top), (PlanePoint{1.0, 2.0}));
    EXPECT_EQ(ToPlane(p, MapPlane::Side), (PlanePoint{1.0, -3.0}));  // z up
    EXPECT_EQ(WithPlanePosition(p, MapPlane::Top, {5, 6}), (SpacePoint{5, 6, 3}));
    EXPECT_EQ(WithPlanePosition(p, MapPlane::Side, {5, 6}), (SpacePoint{5, 2, -6}));
}

TEST(MapGeometry, AViewMapsKilometresToPixelsAndBack) {
    MapView v;
    v.centre = {10, -5};
    v.span = 50;
    v.width = 500;
    v.height = 400;
    EXPECT_DOUBLE_EQ(v.kmPerPixel(), 50.0 / 400);  // across the shorter side
    EXPECT_EQ(v.toPixel({10, -5}), (PlanePoint{250, 200}));
    EXPECT_EQ(v.toPixel({15, 0}), (PlanePoint{290, 240}));
    const PlanePoint back = v.toKm({290, 240});
    EXPECT_DOUBLE_EQ(back.a, 15);
    EXPECT_DOUBLE_EQ(back.b, 0);
    v.span = 1e9;  // out of range: read as the limit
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
    const std::vector<PlanePoint> points = {{-10, 0}, {30, 5}, {1e12, 0}};
    const MapView f = Fitted(v, points, 0.1);
    EXPECT_EQ(f.centre, (PlanePoint{10, 2.5}));
    // 40 km across 400 pixels with 10% either side: 0.12 km a pixel, 200 high.
    EXPECT_NEAR(f.span, 24.0, 1e-9);
    const std::vector<PlanePoint> one = {{3, 4}};
    EXPECT_EQ(Fitted(v, one, 0.1).centre, (PlanePoint{3, 4}));
    EXPECT_DOUBLE_EQ(Fitted(v, one, 0.1).span, 50);
    EXPECT_EQ(Fitted(v, {}, 0.1).centre, (PlanePoint{0, 0}));
    const std::vector<PlanePoint> far = {{-1000, 0}, {1000, 0}};
    EXPECT_DOUBLE_EQ(Fitted(v, far, 0.1).span, kMaxSpanKm);
}

TEST(MapGeometry, TheGridStepIsOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double kmPerPixel;
        double step;
    };
    const Case cases[] = {{0.025, 1}, {0.1, 5}, {0.06, 5}, {1, 50}, {0.5, 20},
                          {0.0025, 0.1}, {0.005, 0.2}, {10, 500}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(GridStep(c.kmPerPixel, 40), c.step) << c.kmPerPixel;
}

TEST(MapGeometry, TheReadoutTruncatesAndShowsUpAsPositive) {
    struct Case {
        PlanePoint km;
        const char* shown;
    };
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
    const Case cases[] = {{150, 0, 100},          {-150, 0, -100},        {50, 0, 50},
                          {250, 300, 250},        {400, 300, 300},        {-120, -100.00625, -100.00625},
                          {400, 309.5875, 309.5875}, {400, 1e9, 309.5875}, {NAN, 5, 5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DragLimited(c.km, c.from), c.limited) << c.km << " " << c.from;
}

bool AnyOverlap(const std::vector<std::optional<ScreenRect>>& placed) {
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i] && placed[j] && placed[i]->intersects(*placed[j])) return true;
    return false;
}

TEST(MapGeometry, LabelsGoRightOfTheirMarkerUnlessThatPlaceIsTaken) {
    const std::vector<LabelRequest> requests = {
        {{100, 100}, 4, 60, 14},  // alone: to the right
        {{300, 100}, 4, 60, 14},  // same spot twice: the second moves
        {{300, 100}, 4, 60, 14},
        {{380, 100}, 4, 60, 14},  // close to the right of the pair
    };
    const auto placed = PlaceLabels(requests);
    ASSERT_EQ(placed.size(), 4u);
    ASSERT_TRUE(placed[0] && placed[1] && placed[2] && placed[3]);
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
