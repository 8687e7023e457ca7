// The dialogs and the windows of the View menu, through the real main
// window on both games: a dialog is modal to the main window, which takes no
// click while it is open, and the mission map and the briefing player beside
// it take clicks and drags as the window system delivers them. What they
// edit goes through the editor object: the open dialog shows it, and undo
// inside the dialog reaches it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "briefing/briefing_editors.h"
#include "document/coordinates.h"
#include "editor/core/map_points.h"
#include "flightgroup/detail_editors.h"
#include "mission/mission_editors.h"
#include "support/main_window_harness.h"
#include "views/briefing_player.h"
#include "views/map_window.h"

namespace qmr {
namespace {

using Maker = std::function<std::unique_ptr<QDialog>(MissionEditor&, QWidget*)>;

Maker Detail(int k) {
    return [k](MissionEditor& e, QWidget* parent) { return MakeDetailEditor(e, k, parent); };
}
Maker MissionItem(int item) {
    return [item](MissionEditor& e, QWidget* parent) { return MakeMissionEditor(e, item, parent); };
}
Maker BriefingItem(int item) {
    return [item](MissionEditor& e, QWidget* parent) { return MakeBriefingEditor(e, item, parent); };
}

struct DialogCase {
    const char* form;
    Maker make;
};

// Every dialog the main window's buttons and menus open, as they open it;
// one the game has not is made as null and left out.
const DialogCase kDialogs[] = {
    {"arrival", Detail(6)},
    {"departure", Detail(7)},
    {"travel", Detail(8)},
    {"orders", Detail(9)},
    {"goals", Detail(10)},
    {"full stop", Detail(11)},
    {"waypoints", Detail(12)},
    {"optional solutions", Detail(13)},
    {"completion", MissionItem(3)},
    {"radio", MissionItem(4)},
    {"IFF codes", MissionItem(6)},
    {"global goals", MissionItem(7)},
    {"mission class", MissionItem(9)},
    {"description", [](MissionEditor& e, QWidget* parent) { return MakeDescriptionEditor(e, parent); }},
    {"map animation", BriefingItem(2)},
    {"map texts", BriefingItem(3)},
    {"questions", BriefingItem(5)},
};

class ModalWallTest : public testing::MainWindowHarness,
                      public ::testing::TestWithParam<Platform> {
protected:
    // Two flight groups; the first starts at (0, 0, 0) with its start
    // point on. The map shows 0.05 km to the pixel.
    void SetUp() override {
        ASSERT_TRUE(StartWindow());
        ASSERT_TRUE(NewMissionOf(GetParam()));
        add = window->findChild<QPushButton*>("IDbutton(0)");
        ASSERT_NE(add, nullptr);
        add->click();  // a new mission has one flight group
        ASSERT_EQ(editor().flightGroupCount(), 2);
        editor().selectFlightGroup(0);
        for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) PutWord(axis, WriteCoordinateWord(0));
        PutWord(Axis::Enabled, 1);
        editor().startHistory();
        session->state.dirty = 0;
        Trigger("viewMissionMap");
        map = window->findChild<MapWindow*>("missionMap");
        ASSERT_NE(map, nullptr);
        QCoreApplication::processEvents();
        MapView view;
        view.width = map->canvas()->width();
        view.height = map->canvas()->height();
        view.span = 0.05 * std::min(view.width, view.height);
        map->setView(view);
    }

    MissionEditor& editor() { return window->editor(); }
    std::size_t Offset(Axis axis) const {
        return static_cast<std::size_t>(PointWordOffset(GetParam(), 0, axis));
    }
    void PutWord(Axis axis, std::uint16_t word) {
        const std::span<std::uint8_t> r = editor().flightGroupBytes(0);
        r[Offset(axis)] = static_cast<std::uint8_t>(word & 0xFF);
        r[Offset(axis) + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    std::uint16_t Word(Axis axis) {
        const std::span<std::uint8_t> r = editor().flightGroupBytes(0);
        return static_cast<std::uint16_t>(r[Offset(axis)] | (r[Offset(axis) + 1] << 8));
    }

    // A click on `w` as the window system delivers it to its window.
    static void Click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QWidget* top = w->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
    }
    // A left drag on the map's canvas, from the window system.
    void DragOnMap(QPointF from, QPointF by) {
        QWindow* w = map->windowHandle();
        const auto at = [this](QPointF p) { return map->canvas()->mapTo(map, p.toPoint()); };
        QTest::mousePress(w, Qt::LeftButton, {}, at(from));
        for (int k = 1; k <= 4; ++k) QTest::mouseMove(w, at(from + by * (k / 4.0)));
        QTest::mouseRelease(w, Qt::LeftButton, {}, at(from + by));
    }

    QPushButton* add = nullptr;
    MapWindow* map = nullptr;
};

TEST_P(ModalWallTest, WithEachDialogOpenTheMapDragsAndTheDialogFollowsWhileTheMainWindowWaits) {
    int opened = 0;
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<QDialog> dialog = c.make(editor(), window.get());
        if (!dialog) continue;
        ++opened;
        dialog->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeModalWidget(), dialog.get());
        // The main window takes no click: "Add" adds nothing.
        Click(add);
        EXPECT_EQ(editor().flightGroupCount(), 2);

        // Flight group 1's marker dragged 2 km east on the map beside it.
        DragOnMap(map->scene().toPixel({0, 0}), QPointF(40, 0));
        EXPECT_EQ(Word(Axis::X), WriteCoordinateWord(2));
        auto* x = dialog->findChild<QLineEdit*>("IDwaypoint(0)");  // x of "Arrival 1:"
        if (x) {
            EXPECT_EQ(x->text(), "2");
        }
        // Undo inside the dialog reaches the drag, and nothing before it.
        EXPECT_TRUE(editor().canUndo());
        editor().undo();
        EXPECT_EQ(Word(Axis::X), WriteCoordinateWord(0));
        if (x) {
            EXPECT_EQ(x->text(), "0");
        }
        EXPECT_FALSE(editor().canUndo());
        dialog->close();
        dialog.reset();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(opened, 14);
    // With no dialog open the main window takes clicks again.
    Click(add);
    EXPECT_EQ(editor().flightGroupCount(), 3);
}

// Counts the presses that reach a widget.
class Presses : public QObject {
public:
    explicit Presses(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // (A second click at one place may come as a double click.)
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            ++count;
        return false;
    }
};

// The widget under the middle of a window, which a click there reaches.
QWidget* Under(QWidget* window) {
    QWidget* child = window->childAt(window->rect().center());
    return child != nullptr ? child : window;
}

TEST_P(ModalWallTest, EveryWindowOfTheViewMenuTakesClicksBesideADialog) {
    for (const char* item : {"mnuProblems", "viewBriefingPlayer", "viewFlightGroups"}) Trigger(item);
    QCoreApplication::processEvents();
    std::unique_ptr<QDialog> dialog = MissionItem(4)(editor(), window.get());  // radio messages
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    QCoreApplication::processEvents();
    for (const char* name : {"missionMap", "frmProblems", "IDbriefingPlayer", "frmFlightGroups"}) {
        SCOPED_TRACE(name);
        auto* view = window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
        QWidget* under = Under(view);
        auto* presses = new Presses(under);
        Click(under);
        EXPECT_EQ(presses->count, 1);
    }
    // The main window's "Add" adds nothing until the dialog closes.
    Click(add);
    EXPECT_EQ(editor().flightGroupCount(), 2);
    dialog.reset();
    Click(add);
    EXPECT_EQ(editor().flightGroupCount(), 3);
}

TEST_P(ModalWallTest, ACurrentFlightGroupStaysWhileADialogIsOpen) {
    std::unique_ptr<QDialog> dialog = Detail(12)(editor(), window.get());
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    QCoreApplication::processEvents();
    // A window beside it (a click on the map, the problems list) does not
    // make flight group 2 current under flight group 1's waypoints.
    editor().selectFlightGroup(1);
    EXPECT_EQ(editor().currentFlightGroup(), 0);
    dialog.reset();
    editor().selectFlightGroup(1);
    EXPECT_EQ(editor().currentFlightGroup(), 1);
}

TEST_P(ModalWallTest, PlayInTheMapAnimationEditorOpensAPlayerThatStepsAndPlays) {
    Briefing& b = session->doc.briefings[0];
    b.events[0] = {0, 4, 0, 0, 0, 0};
    b.events[1] = {30, 3, 0, 0, 0, 0};
    b.events[2] = {45, 3, 0, 0, 0, 0};
    b.events[3] = {9999, kEndEventCommand, 0, 0, 0, 0};
    b.eventCount = 3;
    b.setRunningTime(60);
    editor().startHistory();
    session->state.dirty = 0;
    std::unique_ptr<QDialog> dialog = BriefingItem(2)(editor(), window.get());
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    QCoreApplication::processEvents();
    dialog->findChild<QListWidget*>("IDcommands")->setCurrentRow(1);
    Click(dialog->findChild<QPushButton*>("IDplay"));
    auto* player = window->findChild<BriefingPlayer*>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isVisible());
    // It plays from the chosen event.
    EXPECT_TRUE(player->playing());
    EXPECT_GE(player->tick(), 30);
    EXPECT_EQ(player->chosenEvent(), 1);

    // Its buttons take clicks beside the dialog.
    auto* playPause = player->findChild<QPushButton*>("IDplayPause");
    Click(playPause);
    EXPECT_FALSE(player->playing());
    player->seek(30);
    Click(player->findChild<QPushButton*>("IDnextEvent"));
    EXPECT_EQ(player->tick(), 45);
    Click(player->findChild<QPushButton*>("IDpreviousEvent"));
    EXPECT_EQ(player->tick(), 30);
    Click(playPause);
    EXPECT_TRUE(player->playing());
    player->advanceClock(1000);  // 20 ticks a second
    EXPECT_GE(player->tick(), 50);
    // The main window still waits for the dialog.
    Click(add);
    EXPECT_EQ(editor().flightGroupCount(), 2);
    dialog.reset();
    EXPECT_EQ(session->state.dirty, 0);
}

INSTANTIATE_TEST_SUITE_P(BothGames, ModalWallTest,
                         ::testing::Values(Platform::TieFighter, Platform::Xvt),
                         [](const ::testing::TestParamInfo<Platform>& info) {
                             return std::string(info.param == Platform::Xvt ? "Xvt" : "Tie");
                         });

}  // namespace
}  // namespace qmr
