// The mission map window through the real main window on both games: a
// mission of three flight groups with known points is opened, the window is
// opened from the View menu, and the pointer works it as a person does.
// Every edit is checked in the bytes Save writes, in the undo history and
// on the main window's map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QLineF>
#include <QMenu>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/mission_builder.h"
#include "document/coordinates.h"
#include "mainwindow/map_grid.h"
#include "support/main_window_harness.h"
#include "views/map_window.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {
namespace {

using testing::ReadFileBytes;

// Byte layout of one game's mission file; each parameterised test runs once with the TIE Fighter
// values and once with the XvT values.
struct Game {
    const char* name;
    Platform platform;
    std::size_t header;  // the first flight group starts here
    std::size_t record;  // flight group record size
    // Number of name bytes at the start of a flight group record; SetUp writes the five letters of
    // the name and zeroes the rest of this width.
    int nameWidth;
    // Offset of the IFF byte within a flight group record.
    int iff;
    // Offset of the craft type byte within a flight group record; SetUp sets it to 1 in all three
    // groups.
    int craftType;
    int briefingTeam;  // the briefing layout the test shows (its list line)
};

const Game kTie{"Tie", Platform::TieFighter, 458, 292, 12, 55, 50, 1};
const Game kXvt{"Xvt", Platform::Xvt, 164, 1378, 20, 87, 82, 3};

// Tests compare stored words rather than kilometres, so an expected value goes through the same
// conversion the editor uses when it writes.
std::uint16_t Km(double km) { return WriteCoordinateWord(km); }

class MapWindowTest : public testing::MainWindowHarness,
                      public ::testing::TestWithParam<const Game*> {
protected:
    // The game this run is parameterised with, as given to INSTANTIATE_TEST_SUITE_P.
    const Game& g() const { return *GetParam(); }
    Platform platform() const { return g().platform; }

    // File offset of a word of flight group `fg`.
    std::size_t Offset(int fg, int point, Axis axis) const {
        // Flight groups follow the header back to back, so group `fg` starts `record * fg` bytes
        // in; PointWordOffset then gives the word's place inside that record.
        return g().header + g().record * static_cast<std::size_t>(fg) +
               static_cast<std::size_t>(PointWordOffset(platform(), point, axis));
    }
    // Words are stored little-endian, low byte first; `at` and `at + 1` must both lie inside
    // `bytes`.
    static void Put(testing::FileBytes& bytes, std::size_t at, std::uint16_t word) {
        bytes[at] = static_cast<std::uint8_t>(word & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    // Reads a little-endian word from saved file bytes; `at` throws if the offset runs past the
    // end, so a short file fails the test instead of reading past it.
    static std::uint16_t WordIn(const std::vector<std::uint8_t>& bytes, std::size_t at) {
        return static_cast<std::uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
    }
    // Reads from the editor's live flight group record, not from the file, so it sees an edit as
    // soon as it is made and before any Save.
    std::uint16_t Word(int fg, int point, Axis axis) {
        const std::span<std::uint8_t> r = window->editor().flightGroupBytes(fg);
        const auto o = static_cast<std::size_t>(PointWordOffset(platform(), point, axis));
        return static_cast<std::uint16_t>(r[o] | (r[o + 1] << 8));
    }
    // Writes x, y and z in kilometres and the enabled flag word for one point into the test's file
    // bytes; nothing reaches the editor until the file is opened.
    void PutPoint(int fg, int point, double x, double y, double z, std::uint16_t flag) {
        Put(bytes, Offset(fg, point, Axis::X), Km(x));
        Put(bytes, Offset(fg, point, Axis::Y), Km(y));
        Put(bytes, Offset(fg, point, Axis::Z), Km(z));
        Put(bytes, Offset(fg, point, Axis::Enabled), flag);
    }

    // Three flight groups "Alpha", "Beta", "Gamma" of IFF 0, 1, 2, each at
    // (8i, -4i, 1) km and on the briefing maps at (-10 - team, 5i); the
    // first has waypoints 1 and 2 on at (2, -6) and (4, -8). Every other
    // point is off; on XvT waypoint 3's flag has 0x37 in its second byte.
    void SetUp() override {
        // The main window must exist before the mission is built and opened through it.
        ASSERT_TRUE(StartWindow());
        bytes = testing::BuildMission({.xvt = platform() == Platform::Xvt, .flightGroups = 3,
                                       .messages = 1, .seed = 7});
        const char* const names[] = {"Alpha", "Beta", "Gamma"};
        // XvT records hold 22 points and TIE records 15; every one of them is cleared below so
        // that only the points the test names are on.
        const int points = platform() == Platform::Xvt ? 22 : 15;
        for (int fg = 0; fg < 3; ++fg) {
            const std::size_t base = g().header + g().record * static_cast<std::size_t>(fg);
            for (int c = 0; c < g().nameWidth; ++c)
                bytes[base + static_cast<std::size_t>(c)] =
                    c < 5 ? static_cast<std::uint8_t>(names[fg][c]) : 0;
            bytes[base + static_cast<std::size_t>(g().iff)] = static_cast<std::uint8_t>(fg);
            bytes[base + static_cast<std::size_t>(g().craftType)] = 1;
            // Clears every point first so the ones switched on afterwards are the only points the
            // map can draw.
            for (int p = 0; p < points; ++p) PutPoint(fg, p, 0, 0, 0, 0);
            // Start point 0 at (8·fg, −4·fg, 1): Alpha at (0, 0), Beta at (8, −4), Gamma at (16,
            // −8).
            PutPoint(fg, 0, 8 * fg, -4 * fg, 1, 1);
            for (int p = kBriefingPoint; p < points; ++p)
                PutPoint(fg, p, -10 - (p - kBriefingPoint + 1), 5 * fg, 0, 1);
        }
        // Points 4 and 5 are the ones the tooltips and path checks call Waypoint 1 and Waypoint 2.
        PutPoint(0, 4, 2, -6, 0, 1);
        PutPoint(0, 5, 4, -8, 0, 1);
        // The low byte of this flag is zero, so the point stays off; the test for the right button
        // expects this high byte to survive when the point is switched on.
        if (platform() == Platform::Xvt) Put(bytes, Offset(0, 6, Axis::Enabled), 0x3700);
        path = dir.filePath("sortie.tie");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        f.close();
        // The harness's file prompt answers the Open dialog with this path.
        prompts.fileAnswers.push_back(path);
        ASSERT_TRUE(window->OpenMission());
        // An error message or a dirty mark at this point would spoil every later check on saved
        // bytes and on the dirty count.
        ASSERT_TRUE(prompts.messages.empty());
        ASSERT_EQ(session->state.dirty, 0);

        // Opens the map through the same View menu action a user would choose.
        Trigger("viewMissionMap");
        map = window->findChild<MapWindow*>("missionMap");
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->isVisible());
        // Lets pending events run before the canvas size is read by ResetView.
        QCoreApplication::processEvents();
        canvas = map->canvas();
        // Gives every test the same known scale and centre, so kilometres map to fixed pixels.
        ResetView();
        mainMap = window->findChild<MapGrid*>();
        ASSERT_NE(mainMap, nullptr);
        // The baseline history count; tests check the steps they add against it.
        steps = window->editor().history().count();
    }

    // The mission's file written again from `bytes` (changed by the test)
    // and opened in its place.
    void Reopen() {
        // Overwrites the mission file with the current `bytes` so a change made by a test is read
        // back through OpenMission.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        f.close();
        // The mission must be closed before the same path can be opened again in its place.
        ASSERT_TRUE(window->CloseMission());
        prompts.fileAnswers.push_back(path);
        ASSERT_TRUE(window->OpenMission());
        QCoreApplication::processEvents();
        // Reopening can leave a different view, so the known scale is set again; the history
        // baseline is also taken again.
        ResetView();
        steps = window->editor().history().count();
    }
    // Every flight group's label as placed, by flight group.
    std::vector<std::optional<QRectF>> Labels() {
        // One entry per flight group, in group order rather than marker order; an entry is empty
        // where the scene draws no label.
        std::vector<std::optional<QRectF>> labels;
        for (int fg = 0; fg < 3; ++fg) labels.push_back(map->scene().labelRect(MarkerOf(fg)));
        return labels;
    }
    void Click(QPointF at) {
        // A press and release at the same spot with no move in between, which the map takes as a
        // click rather than a drag.
        Press(at);
        Release(at);
    }

    // 0.05 km to the pixel, the origin in the middle.
    void ResetView() {
        // span is the kilometres across the shorter side: a 600-pixel side gives 30 km, which is
        // 0.05 km or 20 pixels per km. With this scale, a 20-pixel drag moves a point 1 km.
        MapView view;
        view.width = canvas->width();
        view.height = canvas->height();
        view.span = 0.05 * std::min(view.width, view.height);
        map->setView(view);
    }
    // Converts map-plane kilometres to canvas pixels; b grows downwards on screen, which is why
    // the tooltips show y as −b.
    QPointF Pixel(double a, double b) { return map->scene().toPixel({a, b}); }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        // Events are built with a global position too and sent straight to the canvas; sendEvent
        // delivers them at once, so each check can follow the call that triggered it.
        QMouseEvent e(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }
    void Press(QPointF at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void MoveHeld(QPointF at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Release(QPointF at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    // A left drag in four steps.
    void Drag(QPointF from, QPointF to) {
        Press(from);
        // Moves to 1/4, 1/2, 3/4 and the whole way while the button is held, so the window sees a
        // drag in progress before the release.
        for (int k = 1; k <= 4; ++k) MoveHeld(from + (to - from) * (k / 4.0));
        Release(to);
    }
    // The current marker is moved to the end of the list, so a marker's index is not its flight
    // group number; this searches by group and gives −1 if none is found.
    int MarkerOf(int fg) {
        const auto& markers = map->scene().picture().markers;
        for (std::size_t i = 0; i < markers.size(); ++i)
            if (markers[i].flightGroup == fg) return static_cast<int>(i);
        return -1;
    }
    PlanePoint MarkerAt(int fg) {
        const int m = MarkerOf(fg);
        // A missing marker fails the test, but a default point is returned so that no index of −1
        // is used.
        EXPECT_GE(m, 0);
        return m < 0 ? PlanePoint{} : map->scene().picture().markers[static_cast<std::size_t>(m)].at;
    }
    std::vector<int> PathPoints() {
        std::vector<int> points;
        // Faded paths belong to groups that are not current, so this lists only the point numbers
        // along the current group's path.
        for (const MapPath& p : map->scene().picture().paths)
            if (!p.faded)
                for (const MapPathStop& s : p.stops) points.push_back(s.point);
        return points;
    }
    std::vector<std::uint8_t> Saved() {
        // Saves through the main window to the mission's path and returns what was written there.
        EXPECT_TRUE(window->SaveMission());
        return ReadFileBytes(path);
    }
    // The bytes as last written to the file by SetUp or Reopen, for whole-file comparisons with
    // Saved().
    std::vector<std::uint8_t> Original() const { return {bytes.begin(), bytes.end()}; }

    testing::FileBytes bytes;
    QString path;
    MapWindow* map = nullptr;
    QWidget* canvas = nullptr;
    MapGrid* mainMap = nullptr;
    int steps = 0;
};

// Checks the picture built on opening: markers and labels, which path is drawn, tooltips and the
// pointer read-out, with nothing marked as changed.
TEST_P(MapWindowTest, ShowsEveryFlightGroupWithItsNumberAndNameAndTheCurrentPath) {
    const MapPicture& picture = map->scene().picture();
    ASSERT_EQ(picture.markers.size(), 3u);
    EXPECT_EQ(picture.markers[MarkerOf(1)].label, "2 Beta");
    // Gamma's start point (16, −8) is where the marker is drawn in the top view.
    EXPECT_EQ(MarkerAt(2), (PlanePoint{16, -8}));
    EXPECT_EQ(picture.markers.back().flightGroup, 0);  // the current one, drawn last
    EXPECT_TRUE(picture.markers.back().current);
    // Beta and Gamma have different IFF codes, so their markers must differ in colour.
    EXPECT_NE(picture.markers[MarkerOf(1)].colour, picture.markers[MarkerOf(2)].colour);
    // Only Alpha's path, since Alpha is current: its start point and waypoints 4 and 5, the only
    // points switched on.
    EXPECT_EQ(PathPoints(), (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(picture.paths.size(), 1u);
    // With all paths shown, the two groups that are not current get faded paths.
    map->allPathsBox()->setChecked(true);
    EXPECT_EQ(map->scene().picture().paths.size(), 3u);
    int faded = 0;
    for (const MapPath& p : map->scene().picture().paths) faded += p.faded ? 1 : 0;
    EXPECT_EQ(faded, 2);
    // Hovering names the flight group, its craft, IFF and coordinates (y up).
    const QString craft = ToQString(CraftTypeName(platform(), 1));
    EXPECT_EQ(map->ToolTipAt(Pixel(8, -4)),
              QStringLiteral("2 Beta\n%1, Imperial\nx 8, y 4, z 1 km").arg(craft));
    EXPECT_EQ(map->ToolTipAt(Pixel(4, -8)), "1 Alpha: Waypoint 2\nx 4, y 8, z 0 km");
    // An empty spot far from every marker and stop gives no tooltip.
    EXPECT_EQ(map->ToolTipAt(Pixel(-30, 30)), "");
    // The read-out shows y up positive.
    Mouse(QEvent::MouseMove, Pixel(3.25, -1.5), Qt::NoButton, Qt::NoButton);
    // Pixel(3.25, −1.5) is read back as (3.25, 1.5), with b negated.
    EXPECT_EQ(map->readoutLabel()->text(), "(3.25, 1.5)");
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_P(MapWindowTest, ADragStoresTheWordsAsOneStepTheMainMapFollowsAndUndoPutsThemBack) {
    // With 20 pixels per km, 40 pixels right and 20 up move Beta from (8, −4) to (10, −5).
    Drag(Pixel(8, -4), Pixel(8, -4) + QPointF(40, -20));  // 2 km right, 1 km up
    EXPECT_EQ(session->roster.currentIndex, 1);  // the pressed flight group became current
    EXPECT_EQ(Word(1, 0, Axis::X), Km(10));
    EXPECT_EQ(Word(1, 0, Axis::Y), Km(-5));
    // z is not in the top view's plane, so it keeps its 1 km.
    EXPECT_EQ(Word(1, 0, Axis::Z), Km(1));
    EXPECT_EQ(window->editor().history().count(), steps + 1);
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_EQ(MarkerAt(1), (PlanePoint{10, -5}));
    // The main window's map shows the new position without a save or reopen.
    EXPECT_EQ(mainMap->iconCentreKm(1), QPointF(10, -5));

    std::vector<std::uint8_t> saved = Saved();
    EXPECT_EQ(WordIn(saved, Offset(1, 0, Axis::X)), Km(10));
    EXPECT_EQ(WordIn(saved, Offset(1, 0, Axis::Y)), Km(-5));
    // Nothing else moved.
    std::vector<std::uint8_t> expected = Original();
    for (Axis a : {Axis::X, Axis::Y}) {
        expected[Offset(1, 0, a)] = saved[Offset(1, 0, a)];
        expected[Offset(1, 0, a) + 1] = saved[Offset(1, 0, a) + 1];
    }
    EXPECT_EQ(saved, expected);

    window->editor().undo();
    EXPECT_EQ(MarkerAt(1), (PlanePoint{8, -4}));
    EXPECT_EQ(mainMap->iconCentreKm(1), QPointF(8, -4));
    // After undo, the saved file matches the original byte for byte.
    EXPECT_EQ(Saved(), Original());
    window->editor().redo();
    EXPECT_EQ(MarkerAt(1), (PlanePoint{10, -5}));
}

TEST_P(MapWindowTest, EscapeDuringADragPutsThePointBackAndRecordsNothing) {
    // Gamma's marker; the moves below total 60 pixels right and 10 down, that is 3 km and 0.5 km,
    // which gives (19, −7.5) while the drag lasts.
    const QPointF from = Pixel(16, -8);
    Press(from);
    MoveHeld(from + QPointF(30, 0));
    MoveHeld(from + QPointF(60, 10));
    ASSERT_TRUE(map->dragging());
    EXPECT_EQ(mainMap->iconCentreKm(2), QPointF(19, -7.5));  // the main map follows the drag
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(canvas, &escape);
    EXPECT_FALSE(map->dragging());
    // Once Escape has ended the drag, further moves and the release must not start a new one.
    MoveHeld(from + QPointF(80, 10));  // the rest of the drag moves nothing
    Release(from + QPointF(80, 10));
    EXPECT_EQ(Word(2, 0, Axis::X), Km(16));
    EXPECT_EQ(Word(2, 0, Axis::Y), Km(-8));
    EXPECT_EQ(mainMap->iconCentreKm(2), QPointF(16, -8));
    EXPECT_EQ(window->editor().history().count(), steps);
    EXPECT_EQ(session->state.dirty, 0);
    // Nothing was recorded, so Save writes the file unchanged.
    EXPECT_EQ(Saved(), Original());
}

TEST_P(MapWindowTest, UndoWaitsUntilADragHasEnded) {
    // Alpha's start point moves 20 pixels, 1 km east, giving one step in the history to undo
    // later.
    Drag(Pixel(0, 0), Pixel(0, 0) + QPointF(20, 0));  // an earlier step: Alpha 1 km east
    ASSERT_EQ(window->editor().history().count(), steps + 1);
    const QPointF from = Pixel(8, -4);
    Press(from);
    MoveHeld(from + QPointF(40, 0));
    // Undo during a live drag must change nothing: the drag goes on and Alpha's earlier step is
    // not undone.
    window->editor().undo();  // refused while the drag lasts
    EXPECT_TRUE(map->dragging());
    EXPECT_EQ(Word(0, 0, Axis::X), Km(1));
    MoveHeld(from + QPointF(60, 0));
    Release(from + QPointF(60, 0));
    // The whole 60-pixel drag is stored at release: 8 + 3 = 11 km.
    EXPECT_EQ(Word(1, 0, Axis::X), Km(11));
    EXPECT_EQ(window->editor().history().count(), steps + 2);
    window->editor().undo();
    // The first undo takes back only the Beta drag; Alpha's earlier step stays.
    EXPECT_EQ(Word(1, 0, Axis::X), Km(8));
    EXPECT_EQ(Word(0, 0, Axis::X), Km(1));
}

TEST_P(MapWindowTest, DraggingAPathStopMovesThatPointInTheViewsPlane) {
    struct Case {
        int plane;
        QPointF by;  // pixels
        // The expected stored words for waypoint 2's x, y and z after the drag.
        std::uint16_t x, y, z;
    };
    // Waypoint 2 lies at (4, -8, 0): from above x and y change, from the side x and z.
    const Case cases[] = {{0, {20, 20}, Km(5), Km(-7), Km(0)},
                          {1, {-20, -40}, Km(3), Km(-8), Km(2)}};
    for (const Case& c : cases) {
        // Switching the plane changes the scene, so the view is reset to the known scale before
        // the pixel for waypoint 2 is taken.
        map->planeList()->setCurrentIndex(c.plane);
        ResetView();
        // In the side view waypoint 2 is drawn at (x, −z), which is (4, 0).
        const QPointF from = c.plane == 0 ? Pixel(4, -8) : Pixel(4, 0);
        Drag(from, from + c.by);
        EXPECT_EQ(Word(0, 5, Axis::X), c.x) << c.plane;
        EXPECT_EQ(Word(0, 5, Axis::Y), c.y) << c.plane;
        EXPECT_EQ(Word(0, 5, Axis::Z), c.z) << c.plane;
        EXPECT_EQ(Word(0, 0, Axis::X), Km(0)) << c.plane;  // the marker stays
        EXPECT_EQ(window->editor().history().count(), steps + 1) << c.plane;
        // Each case is undone so the next one starts from (4, −8, 0) with the same history
        // baseline.
        window->editor().undo();
        EXPECT_EQ(Word(0, 5, Axis::X), Km(4));
    }
}

TEST_P(MapWindowTest, AClickMakesAFlightGroupCurrentAndWritesNothing) {
    Press(Pixel(16, -8));
    Release(Pixel(16, -8));
    EXPECT_EQ(session->roster.currentIndex, 2);
    // The clicked group becomes current and so is drawn last; its path is only its start point,
    // since all its other points are off.
    EXPECT_EQ(map->scene().picture().markers.back().flightGroup, 2);
    EXPECT_EQ(PathPoints(), (std::vector<int>{0}));
    EXPECT_EQ(window->editor().history().count(), steps);
    EXPECT_EQ(session->state.dirty, 0);
    // A drag on empty map moves the view, not the mission.
    const MapView before = map->view();
    Drag(Pixel(-10, 10), Pixel(-10, 10) + QPointF(40, 0));
    // Dragging empty map 40 pixels right pans the view by 2 km, so the centre moves 2 km the other
    // way.
    EXPECT_NEAR(map->view().centre.a, before.centre.a - 2, 1e-9);
    EXPECT_EQ(window->editor().history().count(), steps);
    EXPECT_EQ(Saved(), Original());
}

TEST_P(MapWindowTest, AWaypointTypedInTheWaypointsEditorMovesThePathStop) {
    // The second tab of the main window, where the waypoints editor's button lives.
    window->findChild<QTabWidget*>("IDmainTabs")->setCurrentIndex(1);
    auto* button = window->findChild<QPushButton*>("IDbutton(12)");
    ASSERT_NE(button, nullptr);
    bool seen = false;
    // The waypoints editor opens as a modal dialog, so its checks run inside the script the
    // harness calls when that dialog appears.
    prompts.modalScripts.push_back([&](QDialog* d) {
        auto* x = d->findChild<QLineEdit*>("IDwaypoint(4)");  // x of "Waypoint 1:"
        ASSERT_NE(x, nullptr);
        // Typing a new x for point 4 must show on the map while the dialog is still open, before
        // anything is applied or saved.
        testing::Retype(x, "7.5");
        for (const MapPath& p : map->scene().picture().paths) {
            if (p.faded) continue;
            ASSERT_EQ(p.stops.size(), 3u);
            EXPECT_EQ(p.stops[1].point, 4);
            EXPECT_EQ(p.stops[1].at, (PlanePoint{7.5, -6}));
            seen = true;
        }
        // Switching the point off takes it out of the path.
        d->findChild<QCheckBox*>("IDenable(4)")->click();
        EXPECT_EQ(PathPoints(), (std::vector<int>{0, 5}));
        d->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Confirms the dialog script ran and found the current path at all.
    EXPECT_TRUE(seen);
}

TEST_P(MapWindowTest, TheRightButtonPlacesTheNextPointThatIsOff) {
    // Waypoint 3's flag word, which SetUp leaves off; on XvT its high byte was set there.
    const std::size_t flag = Offset(0, 6, Axis::Enabled);
    QString offered;
    // The context menu script records the offered text and picks the place-next action, as a user
    // choosing it would.
    prompts.menuScripts.push_back([&](QMenu* menu) -> QAction* {
        auto* place = menu->findChild<QAction*>("mapPlaceNext");
        if (place) offered = place->text();
        return place;
    });
    const QPointF at = Pixel(6, -2);
    Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    // Points 4 and 5 are on, so the next point that is off is 6, named Waypoint 3.
    EXPECT_EQ(offered, "Place Waypoint 3 Here");
    EXPECT_EQ(Word(0, 6, Axis::X), Km(6));
    EXPECT_EQ(Word(0, 6, Axis::Y), Km(-2));
    // The placed point joins the current path after the points already on.
    EXPECT_EQ(PathPoints(), (std::vector<int>{0, 4, 5, 6}));
    EXPECT_EQ(window->editor().history().count(), steps + 1);
    const std::vector<std::uint8_t> saved = Saved();
    // TIE Fighter: the whole flag word; XvT: its first byte, the second kept.
    EXPECT_EQ(WordIn(saved, flag), platform() == Platform::Xvt ? 0x3701 : 0x0001);
    window->editor().undo();
    EXPECT_EQ(PathPoints(), (std::vector<int>{0, 4, 5}));
    // Undo restores the flag and the coordinates, so Save writes the original file.
    EXPECT_EQ(Saved(), Original());
}

TEST_P(MapWindowTest, TheLayoutListShowsBriefingPositionsWithoutTouchingTheMainMap) {
    const int team = g().briefingTeam;
    const QStringList lines = testing::Items(map->layoutList());
    ASSERT_EQ(lines.size(), platform() == Platform::Xvt ? 9 : 2);
    EXPECT_EQ(lines[0], "Initial");
    EXPECT_EQ(lines[team], platform() == Platform::Xvt ? QStringLiteral("Team 3 Briefing")
                                                       : QStringLiteral("Imperial Briefing"));
    map->layoutList()->setCurrentIndex(team);
    ResetView();
    // SetUp placed briefing layout `team` at x = −10 − team: −11 for TIE's team 1 and −13 for
    // XvT's team 3.
    for (int fg = 0; fg < 3; ++fg) EXPECT_EQ(MarkerAt(fg), (PlanePoint{-10.0 - team, 5.0 * fg}));
    // Choosing a briefing layout changes only this window; the main map still shows Beta's start
    // point.
    EXPECT_EQ(mainMap->iconCentreKm(1), QPointF(8, -4));
    // A marker dragged here moves that briefing position.
    Drag(Pixel(-10.0 - team, 5), Pixel(-10.0 - team, 5) + QPointF(20, 0));
    const int point = LayoutPointOf(platform(), team);
    EXPECT_EQ(Word(1, point, Axis::X), Km(-9.0 - team));
    EXPECT_EQ(Word(1, 0, Axis::X), Km(8));
}

TEST_P(MapWindowTest, TheWheelZoomsAboutThePointerAndFitShowsEveryFlightGroup) {
    const QPointF at = Pixel(8, -4);
    const double span = map->view().span;
    // An angle delta of 240 is two notches of Qt's 120 units; the test expects the span to shrink
    // to 0.64 of its value.
    QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    EXPECT_NEAR(map->view().span, span * 0.64, 1e-9);
    // Zooming keeps the point under the pointer fixed, so the same pixel still reads (8, −4) km.
    const PlanePoint under = map->scene().toKm(at);
    EXPECT_NEAR(under.a, 8, 1e-9);
    EXPECT_NEAR(under.b, -4, 1e-9);
    map->fitButton()->click();
    for (int fg = 0; fg < 3; ++fg)
        EXPECT_TRUE(QRectF(canvas->rect()).contains(Pixel(MarkerAt(fg).a, MarkerAt(fg).b))) << fg;
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(window->editor().history().count(), steps);
}

TEST_P(MapWindowTest, SaveImageWritesWhatTheMapShowsAsPng) {
    const QString image = dir.filePath("map.png");
    prompts.fileAnswers.push_back(image);
    map->saveImageButton()->click();
    // The harness logs every file prompt; the first was the Open in SetUp.
    ASSERT_EQ(prompts.fileRequests.size(), 2u);  // the Open, then this
    const FileDialogRequest& asked = prompts.fileRequests.back();
    EXPECT_EQ(asked.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(asked.title, "Save Image");
    EXPECT_EQ(asked.defaultExtension, "png");
    // The suggested file name is the mission's base name followed by " map.png".
    EXPECT_EQ(asked.initialFileName, "sortie map.png");
    QImage read(image, "png");
    ASSERT_FALSE(read.isNull());
    // The image has the canvas's size in pixels.
    EXPECT_EQ(read.size(), canvas->size());
    EXPECT_TRUE(prompts.messages.empty());
    // Cancelled: nothing written; refused: said so.
    EXPECT_FALSE(map->SaveImage());
    prompts.fileAnswers.push_back(dir.filePath("no such folder/map.png"));
    // A path in a folder that does not exist cannot be written: false, one message titled Save
    // Image, and no file.
    EXPECT_FALSE(map->SaveImage());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Save Image");
    EXPECT_FALSE(QFile::exists(dir.filePath("no such folder/map.png")));
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_P(MapWindowTest, ClosingTheMissionEmptiesTheWindowWhichKeepsItsSizeAndPlace) {
    ASSERT_TRUE(window->CloseMission());
    // With no mission, the scene is empty and the layout list and image button are disabled.
    EXPECT_TRUE(map->scene().picture().markers.empty());
    EXPECT_FALSE(map->layoutList()->isEnabled());
    EXPECT_FALSE(map->saveImageButton()->isEnabled());
    map->resize(640, 480);
    map->close();
    // A new window built after the first was closed must take the size the closed one was given.
    MapWindow again(window->editor());
    EXPECT_EQ(again.size(), QSize(640, 480));
    // Opening the mission again fills it.
    prompts.fileAnswers.push_back(path);
    ASSERT_TRUE(window->OpenMission());
    // The new window follows the editor, so opening a mission fills it without any call on the
    // window.
    EXPECT_EQ(again.scene().picture().markers.size(), 3u);
    EXPECT_TRUE(again.layoutList()->isEnabled());
}

TEST_P(MapWindowTest, LabelsKeepTheirPlaceOnHoverClickAndOtherEditsAndSitBesideTheirMarker) {
    const std::vector<std::optional<QRectF>> before = Labels();
    for (int fg = 0; fg < 3; ++fg) {
        // Each of the three groups must have its label drawn in the opening view.
        ASSERT_TRUE(before[static_cast<std::size_t>(fg)]) << fg;
        // Beside its own marker, nearer to it than to any other: no line needed.
        const QRectF r = *before[static_cast<std::size_t>(fg)];
        const PlanePoint at = MarkerAt(fg);
        const QPointF c = Pixel(at.a, at.b);
        // The point of the label rectangle nearest to the marker's centre; within the current
        // marker's radius plus 6 pixels counts as beside it.
        const QPointF nearest(std::clamp(c.x(), r.left(), r.right()),
                              std::clamp(c.y(), r.top(), r.bottom()));
        EXPECT_LE(QLineF(c, nearest).length(), MapScene::kCurrentRadius + 6) << fg;
        EXPECT_FALSE(map->scene().leaderLine(MarkerOf(fg))) << fg;
    }
    // The pointer over Beta, Alpha's second waypoint dragged under the
    // labels, Gamma made current: no label moves.
    Mouse(QEvent::MouseMove, Pixel(8, -4), Qt::NoButton, Qt::NoButton);
    // Hovering sets the marker's hovered state but must not move any label.
    EXPECT_EQ(map->scene().picture().markers[MarkerOf(1)].hovered, true);
    EXPECT_EQ(Labels(), before);
    // Drags Alpha's waypoint 2 to 30 pixels right of Beta, near the labels; one step is recorded.
    Drag(Pixel(4, -8), Pixel(8, -4) + QPointF(30, 0));
    ASSERT_EQ(window->editor().history().count(), steps + 1);
    EXPECT_EQ(Labels(), before);
    // Clicking Gamma makes it current and reorders the markers; labels still keep their
    // rectangles.
    Click(Pixel(16, -8));
    ASSERT_EQ(session->roster.currentIndex, 2);
    EXPECT_EQ(Labels(), before);
    // The side view labels its markers too.
    map->planeList()->setCurrentIndex(1);
    ResetView();
    for (int fg = 0; fg < 3; ++fg) {
        EXPECT_TRUE(map->scene().labelRect(MarkerOf(fg))) << fg;
        // The side view uses the same labels, the group number and its name.
        const QStringList names{"1 Alpha", "2 Beta", "3 Gamma"};
        EXPECT_EQ(map->scene().labelText(MarkerOf(fg)), names[fg]);
    }
}

TEST_P(MapWindowTest, AStackShowsOneMarkerWithItsCountAndTheChosenFlightGroupIsDragged) {
    // Gamma's start point is written onto Beta's (8, −4, 1) and the file is reopened, so the two
    // share one spot.
    PutPoint(2, 0, 8, -4, 1, 1);  // Gamma on Beta's spot
    Reopen();
    const int beta = MarkerOf(1), gamma = MarkerOf(2);
    // Both groups form one stack, listed with Beta's marker first, and a hit on the spot finds
    // Beta.
    EXPECT_EQ(map->scene().stackOf(beta), (std::vector<int>{beta, gamma}));
    EXPECT_EQ(map->scene().markerAt(Pixel(8, -4)), beta);
    // Only the shown member has a label, which carries the stack's count; Gamma's own label is not
    // drawn.
    EXPECT_EQ(map->scene().labelText(beta), QStringLiteral("2 Beta ×2"));
    EXPECT_FALSE(map->scene().labelRect(gamma));
    const QString craft = ToQString(CraftTypeName(platform(), 1));
    EXPECT_EQ(map->ToolTipAt(Pixel(8, -4)),
              QStringLiteral("2 Beta\n%1, Imperial\nx 8, y 4, z 1 km\nAlso here: 3 Gamma").arg(craft));

    // A click makes the shown one current, each further click the next.
    const QPointF spot = Pixel(8, -4);
    // Beta is current after the first click, then each click moves to the next member, wrapping:
    // 1, 2, 1, 2.
    for (int expected : {1, 2, 1, 2}) {
        Click(spot);
        EXPECT_EQ(session->roster.currentIndex, expected);
    }
    // After the loop Gamma is shown, so its label now carries the count and its tooltip lists Beta
    // as also here.
    EXPECT_EQ(map->scene().labelText(MarkerOf(2)), QStringLiteral("3 Gamma ×2"));
    const QString tip = map->ToolTipAt(spot);
    EXPECT_TRUE(tip.startsWith("3 Gamma\n" + craft + ", ")) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith("\nx 8, y 4, z 1 km\nAlso here: 2 Beta")) << tip.toStdString();
    // Choosing a member of the stack does not change the mission, so no step is recorded.
    EXPECT_EQ(window->editor().history().count(), steps);

    // The drag moves Gamma alone, as one step.
    Drag(spot, spot + QPointF(20, 0));
    // 20 pixels right is 1 km: Gamma goes to 9 and Beta keeps 8.
    EXPECT_EQ(Word(2, 0, Axis::X), Km(9));
    EXPECT_EQ(Word(1, 0, Axis::X), Km(8));
    EXPECT_EQ(window->editor().history().count(), steps + 1);
    window->editor().undo();
    // Undo puts the stack back together before the menu test.
    EXPECT_EQ(Word(2, 0, Axis::X), Km(8));

    // The right button lists the stack; the one chosen is the one dragged.
    QStringList listed;
    // The menu shows each member with an asterisk on the current one; choosing "2 Beta" makes Beta
    // the member dragged next.
    prompts.menuScripts.push_back([&](QMenu* menu) -> QAction* {
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            listed << a->text() + (a->isChecked() ? "*" : "");
            if (a->text() == "2 Beta") chosen = a;
        }
        return chosen;
    });
    Mouse(QEvent::MouseButtonPress, spot, Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, spot, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(listed, (QStringList{"2 Beta", "3 Gamma*"}));
    EXPECT_EQ(session->roster.currentIndex, 1);
    Drag(spot, spot + QPointF(0, 20));
    // 20 pixels down raises b by 1 km: Beta goes from −4 to −3 while Gamma keeps −4.
    EXPECT_EQ(Word(1, 0, Axis::Y), Km(-3));
    EXPECT_EQ(Word(2, 0, Axis::Y), Km(-4));
    // The earlier drag was undone, so the history is one step past the baseline.
    EXPECT_EQ(window->editor().history().count(), steps + 1);
    // Only Beta's y word may differ from the original file.
    std::vector<std::uint8_t> expected = Original();
    const std::vector<std::uint8_t> saved = Saved();
    expected[Offset(1, 0, Axis::Y)] = saved[Offset(1, 0, Axis::Y)];
    expected[Offset(1, 0, Axis::Y) + 1] = saved[Offset(1, 0, Axis::Y) + 1];
    EXPECT_EQ(saved, expected);
}

TEST_P(MapWindowTest, TheCurrentMarkerShowsItsFullTooltipWithTheMissionsIffNames) {
    if (platform() == Platform::TieFighter) {
        // On TIE, the twelve bytes from 410, padded with spaces, are expected to be shown as
        // Gamma's IFF name.
        const char name[] = "Smugglers";
        for (std::size_t c = 0; c < 12; ++c)
            bytes[410 + c] = c < 9 ? static_cast<std::uint8_t>(name[c]) : ' ';
        // The name has to be in the file, so it is written there and the mission is opened again.
        Reopen();
    }
    const QString craft = ToQString(CraftTypeName(platform(), 1));
    // Alpha's start point lies on its marker: the marker answers.
    EXPECT_EQ(map->ToolTipAt(Pixel(0, 0)),
              QStringLiteral("1 Alpha\n%1, Alliance\nx 0, y 0, z 1 km").arg(craft));
    EXPECT_EQ(map->ToolTipAt(Pixel(16, -8)),
              QStringLiteral("3 Gamma\n%1, %2\nx 16, y 8, z 1 km")
                  .arg(craft, platform() == Platform::TieFighter ? "Smugglers" : "Neutral 1"));
    // Waypoint 2 is not on any marker, so its path stop answers.
    EXPECT_EQ(map->ToolTipAt(Pixel(4, -8)), "1 Alpha: Waypoint 2\nx 4, y 8, z 0 km");
}

TEST_P(MapWindowTest, GridValuesAreWrittenWholeWithTheirMinusSign) {
    // Views whose lines fall on and near the left and top edges.
    bool negativeTop = false, negativeLeft = false;
    // Shifts from 0 to 0.3 move the view by 0 to 1.5 km, so grid lines fall on and just inside the
    // left and top edges.
    for (double shift : {0.0, 0.02, 0.06, 0.1, 0.15, 0.2, 0.3}) {
        MapView view = map->view();
        // The centre is set half a view away from the −20 km edge minus the shift, so the left
        // edge lies at −20 − 5·shift km.
        view.centre = {-20 + view.width / 2.0 * view.kmPerPixel() - shift * 5,
                       20 - view.height / 2.0 * view.kmPerPixel() + shift * 5};
        map->setView(view);
        const std::vector<MapScene::GridLabel> labels = map->scene().gridLabels();
        ASSERT_FALSE(labels.empty());
        for (const MapScene::GridLabel& l : labels) {
            // Each grid value must lie wholly within the canvas and must not use an ASCII hyphen.
            EXPECT_TRUE(QRectF(canvas->rect()).contains(l.rect)) << l.text.toStdString() << shift;
            EXPECT_FALSE(l.text.contains('-')) << l.text.toStdString();
            // Negative values start with U+2212, the Unicode minus sign; the value after it is
            // read back to find its grid line.
            if (l.text.startsWith(QChar(0x2212))) {
                // A value within 4 pixels of the left edge belongs to the left column; any other
                // belongs to the top row.
                const bool left = l.rect.left() < 4;
                (left ? negativeLeft : negativeTop) = true;
                // A value along the top starts just right of its line.
                const double km = -l.text.mid(1).toDouble();
                if (!left) {
                    // A top value's rectangle starts 3 pixels right of its grid line's rounded
                    // pixel, within half a pixel.
                    EXPECT_NEAR(l.rect.left() - 3, std::round(map->scene().toPixel({km, 0}).x()), 0.5);
                }
            }
        }
    }
    // The shifts must have produced negative values along both edges, or the checks above tested
    // nothing.
    EXPECT_TRUE(negativeTop);
    EXPECT_TRUE(negativeLeft);
}

TEST_P(MapWindowTest, TheWindowComesBackAtItsPlaceAndSize) {
    map->setGeometry(QRect(QPoint(130, 95), QSize(700, 500)));
    // The geometry read back after setting, which may differ from the request; later checks
    // compare with this.
    const QRect placed = map->geometry();
    map->close();
    // Opened again in this run, and in the next.
    Trigger("viewMissionMap");
    EXPECT_TRUE(map->isVisible());
    // Reopening from the menu in the same run restores the place and size, and marks the window as
    // moved.
    EXPECT_EQ(map->geometry(), placed);
    EXPECT_TRUE(map->testAttribute(Qt::WA_Moved));
    map->close();
    // A new window, as in a later run, takes the same geometry before it is shown and keeps it
    // once shown.
    MapWindow again(window->editor());
    EXPECT_EQ(again.geometry(), placed);
    again.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.geometry(), placed);
}

// Names each run by the game, so the runs appear as "Tie" and "Xvt".
INSTANTIATE_TEST_SUITE_P(BothGames, MapWindowTest, ::testing::Values(&kTie, &kXvt),
                         [](const auto& info) { return std::string(info.param->name); });

// A hundred flight groups on one spot: the labels that are drawn do not
// cover one another, the current one keeps its label, and the scene draws
// far and odd points without harm.
TEST(MapScene, LabelsOfAHundredFlightGroupsOnOneSpotDoNotPile) {
    MissionDocument doc;
    // One hundred TIE flight groups, none given a position, so every one sits at the same spot.
    doc.tie.header.setInt16(TieHeader::flightGroupCount, 100);
    for (int i = 0; i < 100; ++i) {
        TieFlightGroup& fg = doc.tie.flightGroups[static_cast<std::size_t>(i)];
        fg.setRawText(TieFlightGroup::name, "Flight " + std::to_string(i));
        // Each group gets its own IFF byte, which makes the colours differ.
        fg.setByte(TieFlightGroup::iff, static_cast<std::uint8_t>(i));
        // All 15 points are on, so every group has a path to draw with allPaths set.
        for (int p = 0; p < 15; ++p) fg.setUInt16(TieFlightGroup::waypointEnabled, 1, p);
    }
    // Large raw words for one waypoint's x and y; the paint loop at the end only has to complete
    // with them.
    doc.tie.flightGroups[7].setUInt16(TieFlightGroup::waypointX, 49534, 4);
    doc.tie.flightGroups[7].setUInt16(TieFlightGroup::waypointY, 49535, 5);
    FlightGroupPictureOptions options;
    // Group 42 is current and must be the marker drawn last.
    options.current = 42;
    options.allPaths = true;
    MapScene scene;
    scene.setPicture(FlightGroupPicture(doc, Platform::TieFighter, options));
    MapView view;
    view.width = 800;
    view.height = 600;
    view.span = 20;
    scene.setView(view);
    ASSERT_EQ(scene.picture().markers.size(), 100u);
    ASSERT_EQ(scene.picture().markers.back().flightGroup, 42);
    std::vector<QRectF> drawn;
    // Collects every label the scene chose to draw; at most one group's label may be drawn where
    // rectangles would overlap.
    for (int m = 0; m < 100; ++m)
        if (const std::optional<QRectF> r = scene.labelRect(m)) drawn.push_back(*r);
    // The last marker is the current one, and its label is always drawn.
    EXPECT_TRUE(scene.labelRect(99));
    EXPECT_GT(drawn.size(), 8u);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(drawn[i].intersects(drawn[j])) << i << " " << j;
    // Paints at the smallest and largest spans; the test passes when painting finishes.
    for (double span : {kMinSpanKm, kMaxSpanKm}) {
        view.span = span;
        scene.setView(view);
        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        scene.paint(painter);
    }
}

// Forty flight groups crowded 14 pixels apart: a label that cannot sit
// right beside its own marker, or sits nearer another marker, is joined to
// its own by a line from the marker's edge to the label; the current label
// never vanishes while its marker is dragged across the crowd; a hundred
// and more on one spot make one marker with the count and every member.
TEST(MapScene, CrowdedLabelsAreJoinedToTheirOwnMarkersAndStacksShowTheirCount) {
    MapPicture picture;
    for (int i = 0; i < 40; ++i)
        picture.markers.push_back({i, PlanePoint{(i % 8) * 1.4, (i / 8) * 1.4},
                                   QStringLiteral("%1 Flight %1").arg(i + 1), Qt::green, i == 17, false});
    MapScene scene;
    MapView view;
    view.width = 800;
    view.height = 600;
    view.span = 60;  // 0.1 km to the pixel
    view.centre = {5, 3};
    scene.setView(view);
    scene.setPicture(picture);
    // Distance from a point to the nearest point of a rectangle, zero when the point lies inside
    // it.
    const auto near = [](const QRectF& r, QPointF p) {
        return QLineF(p, QPointF(std::clamp(p.x(), r.left(), r.right()),
                                 std::clamp(p.y(), r.top(), r.bottom()))).length();
    };
    int joined = 0, placed = 0;
    for (int m = 0; m < 40; ++m) {
        const std::optional<QRectF> r = scene.labelRect(m);
        if (!r) continue;
        ++placed;
        const QPointF own = scene.toPixel(picture.markers[static_cast<std::size_t>(m)].at);
        bool nearerOther = false;
        for (int o = 0; o < 40; ++o)
            if (o != m && near(*r, scene.toPixel(picture.markers[static_cast<std::size_t>(o)].at)) <
                              near(*r, own) - 0.5)
                nearerOther = true;
        const std::optional<QLineF> line = scene.leaderLine(m);
        // Such a label, or one more than the current radius plus 6 pixels from its own marker,
        // must have a leader line.
        if (nearerOther || near(*r, own) > MapScene::kCurrentRadius + 6) {
            ASSERT_TRUE(line) << m;
        }
        if (!line) continue;
        ++joined;
        // The line starts one pixel outside its marker's edge; the current marker has the larger
        // radius.
        EXPECT_NEAR(QLineF(own, line->p1()).length(),
                    (m == 17 ? MapScene::kCurrentRadius : MapScene::kMarkerRadius) + 1, 0.01) << m;
        // The line ends on the label's edge, within rounding.
        EXPECT_NEAR(near(*r, line->p2()), 0.0, 1e-9) << m;
        EXPECT_TRUE(QRectF(*r).adjusted(-0.01, -0.01, 0.01, 0.01).contains(line->p2())) << m;
    }
    EXPECT_GT(placed, 10);
    EXPECT_GT(joined, 0);

    // The current one (17) dragged across the crowd, a pixel at a time.
    for (int step = 0; step < 120; ++step) {
        // Steps of 0.1 km are one pixel; b = 2.1 lies between two grid rows, so the marker crosses
        // the crowd from x = −1 to 10.9 km.
        picture.markers[17].at = {-1.0 + step * 0.1, 2.1};
        scene.setPicture(picture);
        ASSERT_TRUE(scene.labelRect(17)) << step;
        std::vector<QRectF> drawn;
        for (int m = 0; m < 40; ++m)
            if (const std::optional<QRectF> r = scene.labelRect(m)) drawn.push_back(*r);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                ASSERT_FALSE(drawn[i].intersects(drawn[j])) << step;
    }

    // 120 on one spot, Flight 6 current: one marker, shown as the current one.
    picture.markers.clear();
    for (int i = 0; i < 120; ++i)
        picture.markers.push_back({i, PlanePoint{1, i < 93 ? 1.0 : 3.0}, QStringLiteral("%1 F").arg(i + 1),
                                   Qt::green, i == 5, false});
    // Markers on the same spot are merged into one stack only when this is set.
    picture.stackMarkers = true;
    scene.setPicture(picture);
    const std::vector<int> stack = scene.stackOf(0);
    ASSERT_EQ(stack.size(), 93u);
    EXPECT_EQ(stack.front(), 0);
    EXPECT_EQ(stack.back(), 92);
    // The hit at the shared spot returns the current member, 5, rather than the first member.
    EXPECT_EQ(scene.markerAt(scene.toPixel({1, 1})), 5);
    EXPECT_EQ(scene.labelText(5), QStringLiteral("6 F ×93"));
    EXPECT_TRUE(scene.labelRect(5));
    // The first member's label is hidden because the current member's label stands for the stack.
    EXPECT_FALSE(scene.labelRect(0));
    EXPECT_EQ(scene.labelText(93), QStringLiteral("94 F ×27"));
    // Marker 100 belongs to the second stack, which has 27 members, the same count as in "94 F
    // ×27".
    EXPECT_EQ(scene.stackOf(100).size(), 27u);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    scene.paint(painter);

    // By the view's edges a label stays whole: its number is not cut off.
    picture.markers.clear();
    // Pixel spots two pixels from the left, right, top and bottom edges and the top-left corner,
    // each converted back to km for a marker.
    const QPointF corners[] = {{2, 300}, {798, 300}, {400, 2}, {400, 598}, {2, 2}};
    for (const QPointF& at : corners)
        picture.markers.push_back({static_cast<int>(picture.markers.size()), scene.toKm(at),
                                   QStringLiteral("12 Long Name Here"), Qt::green, false, false});
    scene.setPicture(picture);
    for (int m = 0; m < 5; ++m) {
        const std::optional<QRectF> r = scene.labelRect(m);
        ASSERT_TRUE(r) << m;
        // Each label is moved as needed to lie wholly inside the 800 by 600 view.
        EXPECT_TRUE(QRectF(0, 0, 800, 600).contains(*r)) << m;
    }
}

// The six IFF codes of either game in colours that a glance tells apart.
TEST(MapScene, EveryIffCodeHasAColourOfItsOwn) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (int a = 0; a < 6; ++a) {
            for (int b = a + 1; b < 6; ++b) {
                const int ha = MapIffColour(p, a).hsvHue(), hb = MapIffColour(p, b).hsvHue();
                // Hue distance around the 360-degree colour wheel, taking the shorter way; each
                // pair of the six codes must be at least 25 degrees apart.
                const int apart = std::min(std::abs(ha - hb), 360 - std::abs(ha - hb));
                EXPECT_GE(apart, 25) << static_cast<int>(p) << " " << a << " " << b;
            }
        }
    }
}

}  // namespace
}  // namespace qmr
