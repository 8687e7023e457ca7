// The mission map window with a real-looking 100-flight-group mission of
// either game open in the main window, every path shown: the window opened
// to its first paint, a repaint, a step of the view (labels placed again,
// repainted), and a step of a marker drag (the words stored, the main
// window's map and this window repainted; again in the side view with the
// waypoints dialog open and following). Offscreen platform unless
// another is chosen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

#include "document/mission_file.h"
#include "flightgroup/detail_editors.h"
#include "mainwindow/main_window.h"
#include "showcase_mission.h"
#include "window_on_mission.h"
#include "views/map_window.h"

namespace {

class OpenShowcase : public qmr::bench::ShowcaseWindow {
public:
    using ShowcaseWindow::ShowcaseWindow;

    // The map window made and shown with every path, as the View menu and
    // "All Paths" make it.
    qmr::MapWindow* OpenMap() {
        window().findChild<QAction*>(QStringLiteral("viewMissionMap"))->trigger();
        auto* map = window().findChild<qmr::MapWindow*>(QStringLiteral("missionMap"));
        if (!map) return nullptr;
        map->allPathsBox()->setChecked(true);
        map->Fit();
        Settle(map);
        return map;
    }
};

void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The window made, shown and painted for the first time.
void BM_MapWindowFirstPaint(benchmark::State& state) {
    OpenShowcase open(state);
    if (!open.ok()) return;
    for (auto _ : state) {
        auto map = std::make_unique<qmr::MapWindow>(open.window().editor(), &open.window());
        map->allPathsBox()->setChecked(true);
        map->show();
        open.Settle(map.get());
        benchmark::DoNotOptimize(map->isVisible());
    }
}
BENCHMARK(BM_MapWindowFirstPaint)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The map painted again with nothing changed (another window uncovered it).
void BM_MapWindowRepaint(benchmark::State& state) {
    OpenShowcase open(state);
    qmr::MapWindow* map = open.ok() ? open.OpenMap() : nullptr;
    if (!map) return;
    for (auto _ : state) map->canvas()->repaint();
}
BENCHMARK(BM_MapWindowRepaint)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A wheel notch in and out again: the view changes, the labels are placed
// anew, the map is repainted.
void BM_MapWindowZoomStep(benchmark::State& state) {
    OpenShowcase open(state);
    qmr::MapWindow* map = open.ok() ? open.OpenMap() : nullptr;
    if (!map) return;
    const QPointF at(map->canvas()->width() / 3.0, map->canvas()->height() / 3.0);
    bool in = true;
    for (auto _ : state) {
        map->Wheel(at, in ? 1.0 : -1.0);
        map->canvas()->repaint();
        in = !in;
    }
}
BENCHMARK(BM_MapWindowZoomStep)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One step of a drag of the current flight group's marker: the pointer
// moves two pixels (back and forth), the words are stored and announced,
// and both maps are repainted.
void BM_MapWindowDragStep(benchmark::State& state) {
    OpenShowcase open(state);
    qmr::MapWindow* map = open.ok() ? open.OpenMap() : nullptr;
    if (!map) return;
    QWidget* canvas = map->canvas();
    const auto& markers = map->scene().picture().markers;
    if (markers.empty() || !markers.back().current) {
        state.SkipWithError("no current marker");
        return;
    }
    const QPointF from = map->scene().toPixel(markers.back().at);
    SendMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, from + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
    open.Settle(map);
    if (!map->dragging()) {
        state.SkipWithError("the drag did not start");
        return;
    }
    bool right = true;
    for (auto _ : state) {
        SendMouse(canvas, QEvent::MouseMove, from + QPointF(right ? 22 : 20, 0), Qt::NoButton,
                  Qt::LeftButton);
        open.Settle(map);
        right = !right;
    }
    SendMouse(canvas, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_MapWindowDragStep)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same step with the map in the side view, the main window's map (the
// top view) and the flight group's waypoints dialog open beside it, both
// following the drag: the words stored, the three windows repainted.
void BM_MapWindowDragStepFollowed(benchmark::State& state) {
    OpenShowcase open(state);
    qmr::MapWindow* map = open.ok() ? open.OpenMap() : nullptr;
    if (!map) return;
    map->planeList()->setCurrentIndex(1);
    map->Fit();
    open.Settle(map);
    std::unique_ptr<QDialog> dialog = qmr::MakeDetailEditor(open.window().editor(), 12, &open.window());
    if (!dialog) {
        state.SkipWithError("no waypoints dialog");
        return;
    }
    dialog->show();
    const auto settle = [&] {
        open.Settle(map);
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(dialog.get(), &update);
    };
    settle();
    QWidget* canvas = map->canvas();
    const auto& markers = map->scene().picture().markers;
    if (markers.empty() || !markers.back().current) {
        state.SkipWithError("no current marker");
        return;
    }
    auto* x = dialog->findChild<QLineEdit*>(QStringLiteral("IDwaypoint(0)"));
    const QString before = x ? x->text() : QString();
    const QPointF from = map->scene().toPixel(markers.back().at);
    SendMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, from + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
    settle();
    if (!map->dragging() || !x || x->text() == before) {
        state.SkipWithError("the drag did not start or the dialog did not follow");
        return;
    }
    bool up = true;
    for (auto _ : state) {
        SendMouse(canvas, QEvent::MouseMove, from + QPointF(20, up ? -2 : 0), Qt::NoButton,
                  Qt::LeftButton);
        settle();
        up = !up;
    }
    SendMouse(canvas, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_MapWindowDragStepFollowed)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The drawing alone into an image of the window's size (as Save Image draws
// it): the background and grid, every path, the markers and labels.
void BM_MapScenePaint(benchmark::State& state) {
    OpenShowcase open(state);
    qmr::MapWindow* map = open.ok() ? open.OpenMap() : nullptr;
    if (!map) return;
    QImage image(map->canvas()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        map->scene().paint(painter);
    }
}
BENCHMARK(BM_MapScenePaint)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
