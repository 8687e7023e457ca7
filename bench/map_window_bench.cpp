// The mission map window with a real-looking 100-flight-group mission of
// either game open in the main window, every path shown: the window opened
// to its first paint, a repaint, a step of the view (labels placed again,
// repainted), and a step of a marker drag (the words stored, the main
// window's map and this window repainted). Offscreen platform unless
// another is chosen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

#include "document/mission_file.h"
#include "mainwindow/main_window.h"
#include "showcase_mission.h"
#include "views/map_window.h"

namespace {

// The main window with the showcase mission of the benchmark's game (its
// argument: 1 TIE Fighter, 2 XvT) opened from a file, shown and painted.
class OpenShowcase {
public:
    explicit OpenShowcase(benchmark::State& state) {
        const auto platform = static_cast<qmr::Platform>(state.range(0));
        qmr::Session made;
        qmr::bench::MakeShowcaseMission(made, platform, 100);
        const qmr::SaveResult saved = qmr::BuildMissionFile(made.doc, made.state);
        prompts_.path = dir_.filePath("showcase.tie");
        QFile f(prompts_.path);
        if (!saved.ok || !f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the mission file");
            return;
        }
        f.write(reinterpret_cast<const char*>(saved.bytes.data()),
                static_cast<qint64>(saved.bytes.size()));
        f.close();
        session_ = std::make_unique<qmr::Session>();
        session_->programFolder = QFile::encodeName(dir_.path()).toStdString();
        window_ = std::make_unique<qmr::MainWindow>(*session_, prompts_);
        window_->move(0, 0);
        window_->show();
        if (!window_->OpenMission() || session_->doc.flightGroupCount(platform) != 100) {
            state.SkipWithError("the mission did not open");
            return;
        }
        window_->editor().selectFlightGroup(4);
        state.SetLabel(platform == qmr::Platform::Xvt ? "XvT" : "TIE Fighter");
        Settle();
        ok_ = true;
    }
    ~OpenShowcase() {
        if (window_) {
            session_->state.dirty = 0;  // nothing to ask on the way out
            window_->close();
        }
    }

    bool ok() const { return ok_; }
    qmr::MainWindow& window() { return *window_; }

    // The map window made and shown with every path, as the View menu and
    // "All Paths" make it.
    qmr::MapWindow* OpenMap() {
        window_->findChild<QAction*>(QStringLiteral("viewMissionMap"))->trigger();
        auto* map = window_->findChild<qmr::MapWindow*>(QStringLiteral("missionMap"));
        if (!map) return nullptr;
        map->allPathsBox()->setChecked(true);
        map->Fit();
        Settle(map);
        return map;
    }

    // Delivers the posted events, then paints whatever is dirty in the main
    // window and in `other`, as the window system's next update request would.
    void Settle(QWidget* other = nullptr) {
        QCoreApplication::processEvents();
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window_.get(), &update);
        if (other) {
            QEvent again(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(other, &again);
        }
    }

private:
    QTemporaryDir dir_;
    qmr::bench::QuietPrompts prompts_;
    std::unique_ptr<qmr::Session> session_;
    std::unique_ptr<qmr::MainWindow> window_;
    bool ok_ = false;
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
