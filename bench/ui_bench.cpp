// Editor start-up and opening a large mission in the main window, on the
// offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "bench_missions.h"
#include "mainwindow/main_window.h"
#include "mainwindow/prompts.h"
#include "mainwindow/session.h"

namespace {

// Answers every file dialog with one path and every other prompt with its
// first button; nothing waits on a person.
class BenchPrompts : public qmr::Prompts {
public:
    QString path;
    QMessageBox::StandardButton showMessage(QWidget*, const QString&, const QString&,
                                            QMessageBox::Icon,
                                            QMessageBox::StandardButtons) override {
        ++messages;
        return QMessageBox::Ok;
    }
    std::optional<QString> chooseFile(QWidget*, const qmr::FileDialogRequest&) override {
        return path;
    }
    int runModal(QDialog*) override { return 0; }
    QAction* popupMenu(QMenu*, const QPoint&) override { return nullptr; }
    int messages = 0;
};

// Start-up: the session, the main window with all its parts, shown and
// painted once.
void BM_StartMainWindow(benchmark::State& state) {
    BenchPrompts prompts;
    for (auto _ : state) {
        auto session = std::make_unique<qmr::Session>();
        qmr::MainWindow window(*session, prompts);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_StartMainWindow)->Unit(benchmark::kMillisecond);

// The floor to compare with: a bare window of the same size started the
// same way.
void BM_StartBareWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto session = std::make_unique<qmr::Session>();
        QWidget window;
        window.setFixedSize(900, 620);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_StartBareWindow)->Unit(benchmark::kMillisecond);

// File > Open of a 100-flight-group XvT mission into a running main window:
// read, load, bind, fill the lists and the panel, place the map icons.
void BM_OpenLargeXvtMission(benchmark::State& state) {
    QTemporaryDir dir;
    const auto bytes = qmr::bench::LargeXvtMissionBytes();
    BenchPrompts prompts;
    prompts.path = dir.filePath("large.tie");
    {
        QFile f(prompts.path);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the mission file");
            return;
        }
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    auto session = std::make_unique<qmr::Session>();
    session->programFolder = QFile::encodeName(dir.path()).toStdString();
    qmr::MainWindow window(*session, prompts);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (!window.OpenMission()) {
            state.SkipWithError("the mission did not open");
            return;
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.CloseMission();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenLargeXvtMission)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
