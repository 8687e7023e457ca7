// What the dialog benchmarks share: a real-looking mission open in an
// editor object, the loop that opens a dialog to its first paint, and the
// benchmark programs' main (qt_bench_main.cpp: the offscreen platform
// unless another is chosen).
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDialog>
#include <memory>

#include "editor/mission_editor.h"
#include "showcase_mission.h"

namespace qmr::bench {

// A showcase mission of `platform` with `flightGroups` flight groups and
// `messages` radio messages, and the editor object a dialog is built on.
struct EditorOnShowcase {
    explicit EditorOnShowcase(Platform platform, int flightGroups = 100, int messages = 12) {
        MakeShowcaseMission(*session, platform, flightGroups, messages);
    }
    std::unique_ptr<Session> session = std::make_unique<Session>();
    QuietPrompts prompts;
    MissionEditor editor{*session, prompts};
};

// Each iteration builds the dialog `make` makes, shows it and lets it paint.
template <class Make>
void OpenToFirstPaint(benchmark::State& state, Make make) {
    for (auto _ : state) {
        std::unique_ptr<QDialog> dialog = make();
        if (!dialog) {
            state.SkipWithError("no dialog");
            break;
        }
        dialog->show();
        QCoreApplication::processEvents();  // the first paint
        benchmark::DoNotOptimize(dialog->isVisible());
    }
}

}  // namespace qmr::bench
