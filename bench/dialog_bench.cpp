// The flight group dialogs with a 100-flight-group mission open on either
// game: opening each dialog to its first paint, and a choice in a target
// kind list (the target list rebuilt and the dialog repainted). Offscreen
// platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <memory>

#include "editor/mission_editor.h"
#include "flightgroup/detail_editors.h"
#include "showcase_mission.h"

namespace {


struct Open {
    explicit Open(qmr::Platform platform) {
        qmr::bench::MakeShowcaseMission(*session, platform, 100);
        session->roster.currentIndex = 50;
    }
    std::unique_ptr<qmr::Session> session = std::make_unique<qmr::Session>();
    qmr::bench::QuietPrompts prompts;
    qmr::MissionEditor editor{*session, prompts};
};

// Arguments: platform (1 TIE Fighter, 2 XvT), button index k.
void BM_OpenDialog(benchmark::State& state) {
    Open open(static_cast<qmr::Platform>(state.range(0)));
    const int k = static_cast<int>(state.range(1));
    for (auto _ : state) {
        std::unique_ptr<QDialog> dialog = qmr::MakeDetailEditor(open.editor, k, nullptr);
        if (!dialog) {
            state.SkipWithError("no dialog");
            break;
        }
        dialog->show();
        QCoreApplication::processEvents();  // the first paint
        benchmark::DoNotOptimize(dialog->isVisible());
    }
}
BENCHMARK(BM_OpenDialog)
    ->ArgNames({"platform", "button"})
    ->ArgsProduct({{1, 2}, {6, 7, 8, 9}})
    ->Args({1, 11})
    ->Unit(benchmark::kMillisecond);

// A target kind chosen in a trigger row of the arrival dialog (arguments:
// platform) or the orders dialog: alternately "Flight Group" (100 lines) and
// a kind with 256 "Unknown" lines.
void BM_ChooseTargetKind(benchmark::State& state) {
    Open open(static_cast<qmr::Platform>(state.range(0)));
    const int k = static_cast<int>(state.range(1));
    const QString listName = k == 6 ? QStringLiteral("IDcondition(1)") : QStringLiteral("IDordersList(12)");
    std::unique_ptr<QDialog> dialog = qmr::MakeDetailEditor(open.editor, k, nullptr);
    QComboBox* kind = dialog ? dialog->findChild<QComboBox*>(listName) : nullptr;
    if (!kind) {
        state.SkipWithError("no target kind list");
        return;
    }
    dialog->show();
    QCoreApplication::processEvents();
    int line = 1;
    for (auto _ : state) {
        line = line == 1 ? 6 : 1;
        kind->setCurrentIndex(line);
        emit kind->activated(line);
        dialog->repaint();
        benchmark::DoNotOptimize(kind->currentIndex());
    }
}
BENCHMARK(BM_ChooseTargetKind)
    ->ArgNames({"platform", "button"})
    ->ArgsProduct({{1, 2}, {6, 9}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
