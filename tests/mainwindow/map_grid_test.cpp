// The map grid on real widgets: coordinate words, zoom and scroll extents,
// layouts of both platforms, icon states, the read-out and moves by pointer.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "document/coordinates.h"
#include "document/templates.h"
#include "mainwindow/main_window.h"
#include "mainwindow/map_grid.h"
#include "editor/session.h"
#include "support/fake_prompts.h"

namespace qmr {
namespace {

// IDgridBase is laid out at this size in every test.
constexpr int kBaseWidth = 520;
// The 520 by 440 size makes the default 50 km view come to 10.4 pixels per km across and 8.8 down,
// so 10 km is a fifth of either side: 104 and 88 pixels.
constexpr int kBaseHeight = 440;

// The offsets at which two record images differ.
template <std::size_t N>
std::vector<std::size_t> ChangedOffsets(const std::array<std::uint8_t, N>& a,
                                        const std::array<std::uint8_t, N>& b) {
    // The offsets come out in rising order, which lets tests compare them with a sorted literal
    // list.
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < N; ++k)
        if (a[k] != b[k]) out.push_back(k);
    return out;
}

// These are the icon text colours checked below: kNormal for a plain flight group, kHover for the
// one under the pointer, kCurrent for the current one.
const QColor kNormal(128, 128, 255);
const QColor kHover(255, 255, 128);
const QColor kCurrent(192, 255, 255);

class MapGridTest : public ::testing::Test {
protected:
    // A new mission of the platform with `count` flight groups; flight
    // group i (i >= 1) starts as a copy of flight group 0.
    void Build(Platform platform, int count) {
        // platform_ must be set first, since FgBytes, FgSize, X0 and Y0 all choose their record
        // layout by it.
        platform_ = platform;
        session_ = std::make_unique<Session>();
        // The new mission starts with one flight group; the loops below copy it so that every slot
        // up to `count` holds the same record.
        MakeNewMission(session_->doc, session_->state, platform, "/tmp/untitled.tie");
        if (platform == Platform::TieFighter) {
            auto& tie = session_->doc.tie;
            for (int i = 1; i < count; ++i) tie.flightGroups[i] = tie.flightGroups[0];
            // Without the raised count the grid would show only slot 0, because icons beyond the
            // mission's flight group count stay hidden.
            tie.header.setInt16(TieHeader::flightGroupCount, static_cast<std::int16_t>(count));
        } else {
            auto& xvt = session_->doc.xvt;
            for (int i = 1; i < count; ++i) xvt.flightGroups[i] = xvt.flightGroups[0];
            xvt.header.setInt16(XvtHeader::flightGroupCount, static_cast<std::int16_t>(count));
        }
        // dirty is cleared so that a test can tell an edit made by the grid apart from the setup's
        // own writes.
        session_->state.dirty = 0;
        session_->roster.currentIndex = 0;
        // A hover index of -1 means no icon is under the pointer.
        session_->roster.hoverIndex = -1;

        editor_ = std::make_unique<MissionEditor>(*session_, prompts_);
        area_ = std::make_unique<QWidget>();
        // Each action gets an object name and area_ as parent, so findChild can reach it and it is
        // freed with the area.
        for (int k = 0; k < 7; ++k) menus_.zoomItem[k] = MakeAction(QString("zoomItem(%1)").arg(k));
        for (int k = 0; k < 4; ++k) menus_.gridItem[k] = MakeAction(QString("gridItem(%1)").arg(k));
        for (int n = 0; n < 8; ++n) menus_.brfMapItem[n] = MakeAction(QString("brfMapItem(%1)").arg(n));

        // The grid takes area_ as parent, which is why map_ is a raw pointer that is never deleted
        // here.
        map_ = new MapGrid(*editor_, area_.get(), menus_);
        const int extent = map_->verticalBar()->width();
        // The vertical bar's width is added on both axes, on the assumption that the two bars are
        // equally thick, so the inner base comes out at exactly kBaseWidth by kBaseHeight.
        area_->resize(kBaseWidth + extent, kBaseHeight + extent);
        // ChooseInitialLayout runs after InitialiseMap, on the built controls, and sets the
        // initial-point layout with its check mark.
        map_->InitialiseMap();
        map_->ChooseInitialLayout();
    }

    QAction* MakeAction(const QString& name) {
        auto* a = new QAction(name, area_.get());
        a->setObjectName(name);
        return a;
    }

    void Show() {
        area_->move(20, 20);
        area_->show();
        // Real pointer events only reach a window that has been exposed; tests that use QTest
        // mouse calls on widgets call Show first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area_.get()));
    }

    // Moves the pointer onto `pos` of `w` (through a neighbouring pixel, so
    // that the last step is a real movement whatever came before).
    static void PointAt(QWidget* w, QPoint pos) {
        QTest::mouseMove(w, pos + QPoint(1, 1));
        QTest::mouseMove(w, pos);
    }

    // The flight group record's bytes of the live platform.
    std::uint8_t* FgBytes(int i) {
        // Both branches return a pointer into the live document, so writes through it change the
        // mission itself, not a copy.
        return platform_ == Platform::TieFighter ? session_->doc.tie.flightGroups[i].bytes.data()
                                                 : session_->doc.xvt.flightGroups[i].bytes.data();
    }
    std::size_t FgSize() const {
        return platform_ == Platform::TieFighter ? TieFlightGroup::kSize : XvtFlightGroup::kSize;
    }
    static void PutWord(std::uint8_t* p, std::size_t offset, std::uint16_t w) {
        // Words are stored low byte first: 1600 (0x0640) becomes 0x40 then 0x06.
        p[offset] = static_cast<std::uint8_t>(w & 0xFF);
        p[offset + 1] = static_cast<std::uint8_t>(w >> 8);
    }
    static std::uint16_t GetWord(const std::uint8_t* p, std::size_t offset) {
        // This reads back what PutWord wrote, for example 0x40, 0x06 gives 1600.
        return static_cast<std::uint16_t>(p[offset] | (p[offset + 1] << 8));
    }
    // Stores flight group i's point at the given x / y file offsets, in km.
    void PutPointKm(int i, std::size_t xOffset, std::size_t yOffset, double x, double y) {
        // WriteCoordinateWord maps km to a word at 160 per km, so 1.0 km is stored as 160.
        PutWord(FgBytes(i), xOffset, WriteCoordinateWord(x));
        PutWord(FgBytes(i), yOffset, WriteCoordinateWord(y));
    }
    // The initial point's file offsets of the platform.
    std::size_t X0() const { return platform_ == Platform::TieFighter ? 168 : 1126; }
    std::size_t Y0() const { return platform_ == Platform::TieFighter ? 198 : 1170; }

    bool Checked(QAction* a) const { return a->isChecked(); }

    Platform platform_ = Platform::None;
    std::unique_ptr<Session> session_;
    testing::FakePrompts prompts_;
    std::unique_ptr<MissionEditor> editor_;
    MapMenuEntries menus_;
    std::unique_ptr<QWidget> area_;
    MapGrid* map_ = nullptr;  // owned by area_
};

TEST_F(MapGridTest, StartStateHasNamedControlsLinesAndFiftyKilometreView) {
    Build(Platform::TieFighter, 1);
    // The grid's controls are found by object name, so these names are part of what the test
    // checks.
    QWidget* base = area_->findChild<QWidget*>("IDgridBase");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->size(), QSize(kBaseWidth, kBaseHeight));
    EXPECT_EQ(base->palette().color(QPalette::Window), QColor(Qt::black));

    auto* hBar = area_->findChild<QScrollBar*>("IDvscroll");
    // The horizontal bar carries the name IDvscroll and the vertical one IDhscroll; the
    // orientation checks below pin that pairing.
    auto* vBar = area_->findChild<QScrollBar*>("IDhscroll");
    ASSERT_TRUE(hBar && vBar);
    EXPECT_EQ(hBar->orientation(), Qt::Horizontal);
    EXPECT_EQ(vBar->orientation(), Qt::Vertical);
    // Both bars span -100 to 100, matching the ±100 km square the grid lines outline.
    EXPECT_EQ(hBar->minimum(), -100);
    EXPECT_EQ(hBar->maximum(), 100);
    EXPECT_EQ(vBar->minimum(), -100);
    EXPECT_EQ(vBar->maximum(), 100);
    EXPECT_GE(hBar->y(), base->height());  // below the map
    EXPECT_GE(vBar->x(), base->width());   // right of the map

    auto* readout = area_->findChild<QLabel*>("IDohgC");
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->text(), "(0.00, 0.00)");
    EXPECT_EQ(readout->palette().color(QPalette::WindowText), QColor(Qt::white));

    // The start view is 50 km wide, so the visible square runs from -25 to 25 km on each axis
    // around the origin.
    EXPECT_EQ(map_->zoomScale(), 50.0);
    EXPECT_DOUBLE_EQ(map_->scrollStep(), 0.75);
    EXPECT_EQ(map_->visibleKm(), QRectF(-25, -25, 50, 50));
    // Zoom entries 2 to 6 are the visible choices; entry 5 is the 50 km one and must be the only
    // one checked.
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(Checked(menus_.zoomItem[k]), k == 5) << k;
    EXPECT_TRUE(Checked(menus_.gridItem[1]));

    for (int j = 0; j < 42; ++j) {
        QWidget* line = area_->findChild<QWidget*>(QString("IDgridLine(%1)").arg(j));
        ASSERT_NE(line, nullptr) << j;
        EXPECT_FALSE(line->isHidden()) << j;
        const bool bright = j == 0 || j == 10 || j == 20 || j == 21 || j == 31 || j == 41;
        EXPECT_EQ(line->palette().color(QPalette::Window),
                  bright ? QColor(0, 192, 0) : QColor(0, 64, 0))
            << j;
    }
    // The axes cross the centre of the view; line 9 lies at x = -10 km,
    // line 22 at y = 90 km (stored orientation).
    EXPECT_EQ(map_->gridLine(10)->x(), kBaseWidth / 2);
    EXPECT_EQ(map_->gridLine(31)->y(), kBaseHeight / 2);
    EXPECT_EQ(map_->gridLine(9)->x(), kBaseWidth / 2 - kBaseWidth / 5);
    EXPECT_EQ(MapGrid::GridLineKm(22), QLineF(-100, 90, 100, 90));
    EXPECT_EQ(MapGrid::GridLineKm(41), QLineF(-100, -100, 100, -100));
    EXPECT_EQ(MapGrid::GridLineKm(0), QLineF(-100, -100, -100, 100));

    // Front to back: the read-out, the icons from the last slot's down, the lines.
    const QObjectList& stacked = map_->gridBase()->children();
    // Qt lists children from back to front, so the 42 lines come first, then the 100 icon slots,
    // and the read-out last, on top of everything.
    ASSERT_EQ(stacked.size(), 42 + 100 + 1);
    EXPECT_EQ(stacked.back(), map_->readoutLabel());
    for (int j = 0; j < 42; ++j) EXPECT_EQ(stacked[j], map_->gridLine(j)) << j;
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(area_->findChild<QLabel*>(QString("IDshipIcon(%1)").arg(i)), nullptr) << i;
        EXPECT_EQ(stacked[42 + i], map_->icon(i)) << i;
        // Only slot 0 is shown, because the new mission holds a single flight group.
        EXPECT_EQ(map_->iconVisible(i), i == 0) << i;
    }
    EXPECT_EQ(map_->iconCaption(0), "(O)");
}

TEST(MapCoordinateWords, ReadAndWriteTheListedValues) {
    // These bytes are read low first: 0x7F, 0xC1 is the word 49535 and 0x7E, 0xC1 is 49534.
    const std::uint8_t signedLimit[] = {0x7F, 0xC1};
    const std::uint8_t belowLimit[] = {0x7E, 0xC1};
    auto r = ReadCoordinate(signedLimit, 0, 1, true);
    // When read as signed, 49535 counts from 65536: (49535 - 65536) / 160 = -100.00625 km; 49534
    // stays positive at 49534 / 160 = 309.5875, so that pair marks where the sign changes.
    EXPECT_EQ(r.value, 49535u);
    EXPECT_FLOAT_EQ(r.km, -100.00625f);
    r = ReadCoordinate(belowLimit, 0, 1, true);
    EXPECT_EQ(r.value, 49534u);
    EXPECT_FLOAT_EQ(r.km, 309.5875f);
    r = ReadCoordinate(signedLimit, 0, 1, false);
    // When read as unsigned, the same word gives 49535 / 160 = 309.59375 km.
    EXPECT_FLOAT_EQ(r.km, 309.59375f);

    struct Case { double km; std::uint16_t word; };
    // Rounding to the nearest 1/160 km: -0.01 km is -1.6 and rounds to -2, stored as 65534; values
    // outside the word's range land on its ends, 65535 for 1000 km and 0 for -1000 km.
    for (const Case c : {Case{-0.01, 65534}, Case{0.01, 2}, Case{0.0, 0}, Case{1.0, 160},
                         Case{-100.00625, 49535}, Case{309.5875, 49534}, Case{-0.00625, 65535},
                         Case{1000.0, 65535}, Case{-1000.0, 0}}) {
        EXPECT_EQ(WriteCoordinateWord(c.km), c.word) << c.km;
    }
}

TEST_F(MapGridTest, IconsSitAtTheKilometresOfTheirStoredWords) {
    Build(Platform::TieFighter, 5);
    // x words: the listed readings, then the origin and 10 km.
    const std::uint16_t xWords[] = {49535, 49534, 65535, 0, 1600};
    const float xKm[] = {-100.00625f, 309.5875f, -0.00625f, 0.0f, 10.0f};
    const std::uint16_t yWords[] = {65535, 49535, 49534, 0, 1600};
    const float yKm[] = {-0.00625f, -100.00625f, 309.5875f, 0.0f, 10.0f};
    for (int i = 0; i < 5; ++i) {
        PutWord(FgBytes(i), X0(), xWords[i]);
        PutWord(FgBytes(i), Y0(), yWords[i]);
    }
    // The icons are placed from the document's bytes, so a fresh PlaceMapIcons is needed after the
    // words are written.
    map_->PlaceMapIcons();
    for (int i = 0; i < 5; ++i) {
        const QPointF km = map_->iconCentreKm(i);
        EXPECT_FLOAT_EQ(static_cast<float>(km.x()), xKm[i]) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(km.y()), yKm[i]) << i;
        EXPECT_TRUE(map_->iconVisible(i)) << i;  // also far outside the grid
    }
    // Icon 3 lies at the origin, the centre of the view; icon 4 at 10 km
    // right and 10 km down (stored y grows downward), a fifth of the view.
    const QPoint at0 = map_->icon(3)->geometry().center();
    // A tolerance of one pixel allows for rounding when the icon's centre is placed in whole
    // pixels.
    EXPECT_NEAR(at0.x(), kBaseWidth / 2, 1);
    EXPECT_NEAR(at0.y(), kBaseHeight / 2, 1);
    const QPoint at10 = map_->icon(4)->geometry().center();
    EXPECT_NEAR(at10.x(), kBaseWidth / 2 + kBaseWidth / 5, 1);
    EXPECT_NEAR(at10.y(), kBaseHeight / 2 + kBaseHeight / 5, 1);
}

TEST_F(MapGridTest, ZoomSetsScaleStepAndScrollReachesTheGridEdges) {
    Build(Platform::TieFighter, 1);
    // The point sits 2.5 km inside the corner where x = 100 and y = -100, so it is the centre of
    // the 5 km view scrolled there.
    PutPointKm(0, X0(), Y0(), 97.5, -97.5);

    menus_.zoomItem[2]->trigger();  // 5 km
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(Checked(menus_.zoomItem[k]), k == 2) << k;
    EXPECT_EQ(map_->zoomScale(), 5.0);
    // The expected steps fit (200 - zoom) / 200: 0.975 at 5 km, 0.75 at 50 km and 0.625 at 75 km.
    EXPECT_DOUBLE_EQ(map_->scrollStep(), 0.975);

    // With bar value 100 and step 0.975 the centre lies at 97.5 km, so the 5 km view runs from 95
    // to 100; the vertical value -100 gives -100 to -95.
    map_->horizontalBar()->setValue(100);
    map_->verticalBar()->setValue(-100);
    QRectF v = map_->visibleKm();
    EXPECT_NEAR(v.left(), 95.0, 1e-9);
    EXPECT_NEAR(v.right(), 100.0, 1e-9);
    EXPECT_NEAR(v.top(), -100.0, 1e-9);
    EXPECT_NEAR(v.bottom(), -95.0, 1e-9);
    // The icon at (97.5, -97.5) is now in the middle of the view.
    EXPECT_NEAR(map_->icon(0)->geometry().center().x(), kBaseWidth / 2, 1);
    EXPECT_NEAR(map_->icon(0)->geometry().center().y(), kBaseHeight / 2, 1);
    // The border lines 20 (x = 100) and 41 (y = -100) run along the edges.
    EXPECT_EQ(map_->gridLine(20)->x(), kBaseWidth);
    EXPECT_EQ(map_->gridLine(41)->y(), 0);

    // Switching zoom keeps the bar values: 100 × 0.625 = 62.5 km centre, so the 75 km view runs
    // from 25 to 100.
    menus_.zoomItem[6]->trigger();  // 75 km, scroll values kept
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(Checked(menus_.zoomItem[k]), k == 6) << k;
    EXPECT_DOUBLE_EQ(map_->scrollStep(), 0.625);
    v = map_->visibleKm();
    EXPECT_NEAR(v.left(), 25.0, 1e-9);
    EXPECT_NEAR(v.right(), 100.0, 1e-9);
    EXPECT_NEAR(v.top(), -100.0, 1e-9);
    // At -100 and 100 the centre is at -62.5 and 62.5 km, which again puts the view's far edges on
    // the grid's borders.
    map_->ScrollTo(-100, 100);
    v = map_->visibleKm();
    EXPECT_NEAR(v.left(), -100.0, 1e-9);
    EXPECT_NEAR(v.bottom(), 100.0, 1e-9);

    // The hidden entries 0 and 1 only move the check mark.
    map_->ClickZoomItem(1);
    EXPECT_TRUE(Checked(menus_.zoomItem[1]));
    EXPECT_FALSE(Checked(menus_.zoomItem[6]));
    EXPECT_EQ(map_->zoomScale(), 75.0);
}

TEST_F(MapGridTest, TieBriefingLayoutShowsPointFourteen) {
    Build(Platform::TieFighter, 2);
    // Offsets 168 and 198 hold the initial point; 196 and 226 hold point 14, the spot the TIE
    // briefing layout shows.
    PutPointKm(1, 168, 198, 1.0, 2.0);    // initial point
    PutPointKm(1, 196, 226, 3.0, -4.0);   // point 14: the briefing position
    map_->PlaceMapIcons();
    EXPECT_EQ(map_->iconCentreKm(1), QPointF(1.0, 2.0));

    menus_.brfMapItem[0]->trigger();
    EXPECT_EQ(map_->iconCentreKm(1), QPointF(3.0, -4.0));
    EXPECT_TRUE(Checked(menus_.brfMapItem[0]));
    // The layouts are one choice: checking a briefing entry clears the check on the initial-point
    // entry.
    EXPECT_FALSE(Checked(menus_.gridItem[1]));

    menus_.gridItem[0]->trigger();  // submenu titles do nothing
    menus_.gridItem[3]->trigger();
    EXPECT_EQ(map_->iconCentreKm(1), QPointF(3.0, -4.0));

    // The entries of teams 2..8 do not exist on TIE Fighter (hidden): a
    // click on one changes neither the layout nor the check marks.
    map_->ClickBriefingMapItem(3);
    EXPECT_EQ(map_->layoutTeam(), 1);
    EXPECT_EQ(map_->iconCentreKm(1), QPointF(3.0, -4.0));
    EXPECT_TRUE(Checked(menus_.brfMapItem[0]));
    EXPECT_FALSE(Checked(menus_.brfMapItem[3]));

    // Only the one TIE Fighter briefing entry loses its mark; a hidden XvT
    // team entry keeps whatever mark it had.
    menus_.brfMapItem[4]->setChecked(true);
    menus_.gridItem[1]->trigger();
    EXPECT_EQ(map_->iconCentreKm(1), QPointF(1.0, 2.0));
    EXPECT_TRUE(Checked(menus_.gridItem[1]));
    EXPECT_FALSE(Checked(menus_.brfMapItem[0]));
    EXPECT_TRUE(Checked(menus_.brfMapItem[4]));
}

TEST_F(MapGridTest, XvtBriefingLayoutOfTeamNShowsPointThirteenPlusN) {
    Build(Platform::Xvt, 2);
    PutPointKm(1, 1126, 1170, 0.5, 0.5);
    for (int n = 1; n <= 8; ++n)
        PutPointKm(1, 1154 + 2 * (n - 1), 1198 + 2 * (n - 1), n, -n);
    for (int n = 1; n <= 8; ++n) {
        menus_.brfMapItem[n - 1]->trigger();
        EXPECT_EQ(map_->layoutTeam(), n);
        EXPECT_EQ(map_->iconCentreKm(1), QPointF(n, -n)) << n;
        for (int k = 0; k < 8; ++k) EXPECT_EQ(Checked(menus_.brfMapItem[k]), k == n - 1);
        EXPECT_FALSE(Checked(menus_.gridItem[1]));
    }
    // ChooseInitialLayout returns to the initial points and clears every team check.
    map_->ChooseInitialLayout();
    EXPECT_EQ(map_->iconCentreKm(1), QPointF(0.5, 0.5));
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(Checked(menus_.brfMapItem[k]));
}

TEST_F(MapGridTest, IconCaptionsColoursAndTopFollowCurrentAndHover) {
    Build(Platform::Xvt, 4);
    for (int i = 0; i < 4; ++i) PutPointKm(i, X0(), Y0(), 2.0 * i, -3.0 * i);
    session_->roster.currentIndex = 1;
    session_->roster.hoverIndex = 2;
    map_->PlaceMapIcons();
    std::vector<QRect> placed;
    for (int i = 0; i < 4; ++i) placed.push_back(map_->icon(i)->geometry());

    struct Expect { const char* caption; QColor colour; };
    // The current flight group is marked "(O)" in kCurrent; the hovered one keeps "(X)" but is
    // drawn in kHover.
    const Expect first[] = {{"(X)", kNormal}, {"(O)", kCurrent}, {"(X)", kHover}, {"(X)", kNormal}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(map_->iconCaption(i), first[i].caption) << i;
        EXPECT_EQ(map_->iconColour(i), first[i].colour) << i;
        EXPECT_EQ(map_->icon(i)->palette().color(QPalette::WindowText), first[i].colour) << i;
    }
    // Slots from the flight group count up to 99 stay hidden.
    for (int i = 4; i < 100; ++i) EXPECT_FALSE(map_->iconVisible(i)) << i;
    // The current icon is raised above the others so it is not covered.
    EXPECT_EQ(map_->topIcon(), 1);

    // Another current flight group, hovered as well: the current colour wins;
    // positions stay.
    session_->roster.currentIndex = 3;
    session_->roster.hoverIndex = 3;
    // ColourMapIcons only re-marks and re-raises the icons; the geometry check below shows that it
    // does not place them again.
    map_->ColourMapIcons();
    // Flight group 3 is both current and hovered; the current colour takes priority.
    const Expect second[] = {{"(X)", kNormal}, {"(X)", kNormal}, {"(X)", kNormal}, {"(O)", kCurrent}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(map_->iconCaption(i), second[i].caption) << i;
        EXPECT_EQ(map_->iconColour(i), second[i].colour) << i;
        EXPECT_EQ(map_->icon(i)->geometry(), placed[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(map_->topIcon(), 3);
}

TEST_F(MapGridTest, ReadoutTruncatesToTwoDecimalsAndShowsUpAsPositive) {
    Build(Platform::TieFighter, 1);
    struct Case { double x, y; const char* text; };
    const Case cases[] = {
        {3.4567, 0.0, "(3.45, 0)"},     {-3.4567, 0.0, "(-3.45, 0)"},
        {12.5, 3.07, "(12.5, -3.07)"},  {0.0, 0.0, "(0, 0)"},
        {-0.004, 0.009, "(0, 0)"},      {0.1, -100.0, "(0.1, 100)"},
        {-99.999, 55.555, "(-99.99, -55.55)"},
    };
    for (const Case& c : cases) {
        // The flag is cleared before each move, to show that every grid move sets it again.
        session_->state.keepCurrent = false;
        // GridMouseMove takes km in the stored orientation; the read-out cuts each value toward
        // zero to two decimals and shows y with the sign flipped, so 3.07 becomes -3.07 and -0.004
        // becomes 0, not -0.
        map_->GridMouseMove(QPointF(c.x, c.y));
        EXPECT_EQ(map_->readout(), c.text) << c.x << ", " << c.y;
        EXPECT_TRUE(session_->state.keepCurrent);
    }
    map_->GridMouseMove(QPointF(3.4567, -3.4567));
    // pointerKm keeps the truncated, shown values: 3.4567 becomes 3.45, and the stored -3.4567 is
    // shown as 3.45.
    EXPECT_DOUBLE_EQ(map_->pointerKm().x(), 3.45);
    EXPECT_DOUBLE_EQ(map_->pointerKm().y(), 3.45);
}

TEST_F(MapGridTest, RightReleaseMovesCurrentToTheTruncatedReadout) {
    Build(Platform::TieFighter, 3);
    session_->roster.currentIndex = 1;
    // The icons are placed again after zooming so that their pixels match the 75 km view before
    // any pointer event.
    menus_.zoomItem[6]->trigger();  // 75 km: -37.5 .. 37.5 both ways
    map_->PlaceMapIcons();
    Show();
    // The record is copied by value, so this snapshot stays the same when the grid writes the live
    // bytes.
    const std::array<std::uint8_t, 292> before = session_->doc.tie.flightGroups[1].bytes;

    // Pixel (100, 50): x = -37.5 + 100 * 75/520 = -23.0769..,
    // y = -37.5 + 50 * 75/440 = -28.977.. (shown as 28.97).
    QWidget* base = map_->gridBase();
    // The pointer has to move onto the pixel first; the release writes what the last move left in
    // the read-out, not the pixel where it happens.
    PointAt(base, QPoint(100, 50));
    EXPECT_EQ(map_->readout(), "(-23.07, 28.97)");
    EXPECT_TRUE(session_->state.keepCurrent);

    QTest::mousePress(base, Qt::RightButton, {}, QPoint(100, 50));
    QTest::mouseRelease(base, Qt::RightButton, {}, QPoint(100, 50));

    // x = -23.07: round(65536 - 3691.2) = 61845 (0xF195); stored y = -28.97:
    // round(65536 - 4635.2) = 60901 (0xEDE5).
    const auto& after = session_->doc.tie.flightGroups[1].bytes;
    EXPECT_EQ(after[168], 0x95);
    EXPECT_EQ(after[169], 0xF1);
    EXPECT_EQ(after[198], 0xE5);
    EXPECT_EQ(after[199], 0xED);
    // Only the two words of the initial point change; the rest of the 292-byte record is
    // untouched.
    EXPECT_EQ(ChangedOffsets(before, after), (std::vector<std::size_t>{168, 169, 198, 199}));
    EXPECT_EQ(session_->state.dirty, 1);
    // The icon moves to the stored word's km value, -3691 / 160 = -23.06875, not to the -23.07
    // shown, since words hold steps of 1/160 km.
    EXPECT_FLOAT_EQ(static_cast<float>(map_->iconCentreKm(1).x()), (61845 - 65536) / 160.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(map_->iconCentreKm(1).y()), (60901 - 65536) / 160.0f);
    // The other flight groups stay where they were.
    EXPECT_TRUE(session_->doc.tie.flightGroups[0] == session_->doc.tie.flightGroups[2]);
}

TEST_F(MapGridTest, LeftReleaseAndSuppressedReleaseChangeNothing) {
    Build(Platform::Xvt, 2);
    session_->roster.currentIndex = 1;
    Show();
    const auto before = session_->doc.xvt.flightGroups;
    QWidget* base = map_->gridBase();

    PointAt(base, QPoint(400, 300));
    // This proves that the pointer move reached the grid, so the left click below is tested with a
    // live read-out.
    EXPECT_NE(map_->readout(), "(0.00, 0.00)");
    QTest::mouseClick(base, Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_TRUE(session_->doc.xvt.flightGroups == before);
    EXPECT_EQ(session_->state.dirty, 0);

    // While suppressEvents is set, a right click that would otherwise move the flight group is
    // ignored.
    session_->suppressEvents = true;
    QTest::mouseClick(base, Qt::RightButton, {}, QPoint(400, 300));
    EXPECT_TRUE(session_->doc.xvt.flightGroups == before);
    EXPECT_EQ(session_->state.dirty, 0);

    session_->suppressEvents = false;
    QTest::mouseClick(base, Qt::RightButton, {}, QPoint(400, 300));
    EXPECT_FALSE(session_->doc.xvt.flightGroups == before);
    EXPECT_EQ(session_->state.dirty, 1);
}

TEST_F(MapGridTest, MoveInBriefingLayoutChangesOnlyThatTeamsPoint) {
    Build(Platform::Xvt, 2);
    session_->roster.currentIndex = 1;
    PutPointKm(1, 1126, 1170, 5.0, 6.0);
    // Team 3 uses point 16: 1126 + 2 × 16 = 1158 for x and 1170 + 32 = 1202 for y.
    menus_.brfMapItem[2]->trigger();  // team 3: point 16, offsets 1158 / 1202
    const auto before = session_->doc.xvt.flightGroups[1].bytes;

    // These calls feed km values straight into the handlers, without any widget events, so Show is
    // not needed.
    map_->GridMouseMove(QPointF(-1.5, 2.25));
    map_->GridMouseUp(Qt::RightButton);

    const auto& after = session_->doc.xvt.flightGroups[1].bytes;
    // -1.5 km × 160 = -240, stored as 65536 - 240 = 65296.
    EXPECT_EQ(GetWord(after.data(), 1158), 65536 - 240);  // -1.5 km
    EXPECT_EQ(GetWord(after.data(), 1202), 360);          // 2.25 km stored (read-out -2.25)
    EXPECT_EQ(GetWord(after.data(), 1126), WriteCoordinateWord(5.0));
    EXPECT_EQ(GetWord(after.data(), 1170), WriteCoordinateWord(6.0));
    EXPECT_EQ(ChangedOffsets(before, after), (std::vector<std::size_t>{1158, 1159, 1202, 1203}));
    EXPECT_EQ(map_->iconCentreKm(1), QPointF(-1.5, 2.25));
}

TEST_F(MapGridTest, TieBriefingMoveWritesPointFourteen) {
    Build(Platform::TieFighter, 1);
    menus_.brfMapItem[0]->trigger();
    map_->GridMouseMove(QPointF(10.0, -20.0));
    // A middle-button release moves the point as well, so it is not limited to the right button.
    map_->GridMouseUp(Qt::MiddleButton);
    const auto& fg = session_->doc.tie.flightGroups[0].bytes;
    // 10 km × 160 = 1600; -20 km gives 65536 - 3200 = 62336 at point 14's y.
    EXPECT_EQ(GetWord(fg.data(), 196), 1600);
    EXPECT_EQ(GetWord(fg.data(), 226), 65536 - 3200);
    // The initial point stays at the new mission's origin, because the briefing layout writes only
    // point 14.
    EXPECT_EQ(GetWord(fg.data(), 168), 0);
    EXPECT_EQ(GetWord(fg.data(), 198), 0);
}

TEST_F(MapGridTest, PointingAtAnIconHoversItAndClickingMakesItCurrent) {
    Build(Platform::TieFighter, 3);
    PutPointKm(1, X0(), Y0(), -10.0, -10.0);
    PutPointKm(2, X0(), Y0(), 10.0, 10.0);
    map_->PlaceMapIcons();
    Show();

    MapShipIcon* icon = map_->icon(2);
    session_->state.keepCurrent = false;
    // Hovering an icon sets hoverIndex and keepCurrent and recolours it, much as a grid move sets
    // keepCurrent.
    PointAt(icon, icon->rect().center());
    EXPECT_EQ(session_->roster.hoverIndex, 2);
    EXPECT_TRUE(session_->state.keepCurrent);
    EXPECT_EQ(map_->iconColour(2), kHover);
    EXPECT_EQ(map_->readout(), "(0.00, 0.00)");  // the read-out follows the grid only

    // A right click on an icon selects the flight group; unlike a right release on the bare grid,
    // it moves nothing.
    QTest::mouseClick(icon, Qt::RightButton, {}, icon->rect().center());
    EXPECT_EQ(session_->roster.currentIndex, 2);
    EXPECT_EQ(map_->iconCaption(2), "(O)");
    EXPECT_EQ(map_->iconCaption(0), "(X)");
    EXPECT_EQ(map_->iconColour(2), kCurrent);
    EXPECT_EQ(map_->topIcon(), 2);
    EXPECT_EQ(map_->iconCentreKm(2), QPointF(10.0, 10.0));  // clicking moves nothing
    EXPECT_EQ(session_->state.dirty, 0);

    // With no mission open the icons do not react.
    session_->state.fileNumber = -1;
    PointAt(map_->icon(1), map_->icon(1)->rect().center());
    EXPECT_EQ(session_->roster.hoverIndex, 2);
}

TEST_F(MapGridTest, CloseResetsScrollIconsAndReadout) {
    Build(Platform::TieFighter, 2);
    // The view is scrolled and the read-out changed first, so that the reset has something to
    // undo.
    map_->ScrollTo(40, -60);
    map_->GridMouseMove(QPointF(1.0, 1.0));
    map_->ResetForClose();
    EXPECT_EQ(map_->horizontalBar()->value(), 0);
    EXPECT_EQ(map_->verticalBar()->value(), 0);
    // After the reset the bars are at 0, and with the zoom still at 50 km the view is centred
    // again.
    EXPECT_EQ(map_->visibleKm(), QRectF(-25, -25, 50, 50));
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(map_->iconVisible(i)) << i;
    EXPECT_EQ(map_->readout(), "(0.00, 0.00)");
}

// On the real main window: a click on an icon makes that flight group
// current even when no pointer movement over the icon came first (here the
// roster's Add has just cleared keepCurrent, as a key press on it would).
TEST(MapGridOnMainWindow, ClickedIconBecomesCurrentWithoutAPrecedingMove) {
    Session session;
    testing::FakePrompts prompts;
    MainWindow window(session, prompts);
    window.move(30, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The script answers the platform dialog that the New command opens in a modal window.
    prompts.modalScripts.push_back([](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();  // TIE Fighter
    });
    window.findChild<QAction*>(QStringLiteral("fileItem(0)"))->trigger();
    ASSERT_EQ(session.platform(), Platform::TieFighter);
    auto* add = window.findChild<QPushButton*>(QStringLiteral("IDbutton(0)"));
    ASSERT_NE(add, nullptr);
    // Each Add appends a flight group and makes it current, so after two the mission holds three
    // and flight group 2 is current.
    add->click();
    add->click();
    ASSERT_EQ(session.roster.currentIndex, 2);
    ASSERT_FALSE(session.state.keepCurrent);

    // Flight group 1 apart from the others, which stay at the origin.
    auto& fg = session.doc.tie.flightGroups[1];
    // Index 0 selects the first waypoint, which is the one the map shows in the initial-point
    // layout.
    fg.setUInt16(TieFlightGroup::waypointX, WriteCoordinateWord(8.0), 0);
    fg.setUInt16(TieFlightGroup::waypointY, WriteCoordinateWord(-6.0), 0);
    auto* map = window.findChild<MapGrid*>();
    ASSERT_NE(map, nullptr);
    // The icons are placed again because the waypoint was written straight into the document,
    // without the grid's own handlers.
    map->PlaceMapIcons();
    MapShipIcon* icon = map->icon(1);
    const QPoint at = icon->rect().center();
    // Press and release with no move before them: the click must select on its own, even though
    // keepCurrent is still false.
    QTest::mousePress(icon, Qt::LeftButton, {}, at);
    QTest::mouseRelease(icon, Qt::LeftButton, {}, at);

    EXPECT_EQ(session.roster.currentIndex, 1);
    EXPECT_EQ(map->iconCaption(1), "(O)");
    EXPECT_EQ(map->iconCaption(2), "(X)");
    EXPECT_EQ(map->topIcon(), 1);
    EXPECT_EQ(map->iconCentreKm(1), QPointF(8.0, -6.0));
}

}  // namespace
}  // namespace qmr
