// The briefing map animation editor on a briefing of 150 events of every
// kind (tags, boxes, texts, map moves) with a 100-flight-group mission
// open on either game: opening the dialog to its first paint, and Insert
// with event 0 of 150 selected. Offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "briefing/animation_dialog.h"
#include "document/mission_document.h"
#include "editor/mission_editor.h"
#include "dialog_bench_support.h"

namespace {

struct Open : qmr::bench::EditorOnShowcase {
    explicit Open(qmr::Platform platform) : EditorOnShowcase(platform) {
        qmr::bench::FillBusyBriefing(session->doc.briefings[0], false);
    }
};

// Argument: platform (1 TIE Fighter, 2 XvT).
void BM_OpenAnimationEditor(benchmark::State& state) {
    Open open(static_cast<qmr::Platform>(state.range(0)));
    qmr::bench::OpenToFirstPaint(state, [&] {
        return std::make_unique<qmr::BriefingAnimationDialog>(open.editor);
    });
}
BENCHMARK(BM_OpenAnimationEditor)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Insert with event 0 of 150 selected: the rows after it moved, the list
// filled again, the new event shown and the dialog repainted. The new event
// is deleted again outside the timing. Argument: platform.
void BM_InsertEventAtZero(benchmark::State& state) {
    Open open(static_cast<qmr::Platform>(state.range(0)));
    qmr::BriefingAnimationDialog dialog(open.editor);
    auto* list = dialog.findChild<QListWidget*>("IDcommands");
    auto* insert = dialog.findChild<QPushButton*>("IDbutton(0)");
    auto* remove = dialog.findChild<QPushButton*>("IDbutton(1)");
    if (!list || !insert || !remove) {
        state.SkipWithError("no animation editor");
        return;
    }
    dialog.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        insert->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (list->count() != qmr::bench::kBusyEvents + 1) {
            state.SkipWithError("the insert was refused");
            break;
        }
        remove->click();
        list->setCurrentRow(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertEventAtZero)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
