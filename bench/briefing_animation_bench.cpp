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

constexpr int kEvents = 150;

// 150 events in 792 of the 800 bytes: event 0 a "Clear Text", then texts,
// map moves, 18 boxes and 19 tags among parameterless events.
void FillBriefing(qmr::Briefing& b) {
    int tags = 0, boxes = 0;
    for (int e = 0; e < kEvents; ++e) {
        std::int16_t command = 3;
        if (e > 0 && e % 7 == 0 && tags < 19) {
            command = static_cast<std::int16_t>(18 + tags % 8);
            ++tags;
        } else if (e % 7 == 3 && boxes < 18) {
            command = static_cast<std::int16_t>(9 + boxes % 8);
            ++boxes;
        } else if (e > 0 && e % 11 == 0) {
            command = static_cast<std::int16_t>(8 + 9 * (e % 2));  // clear boxes or tags
        }
        b.events[static_cast<std::size_t>(e)] = {static_cast<std::int16_t>(e * 20), command,
                                                 static_cast<std::int16_t>(e % 12),
                                                 static_cast<std::int16_t>(e * 16 - 1200),
                                                 static_cast<std::int16_t>(800 - e * 8),
                                                 static_cast<std::int16_t>(e % 6)};
    }
    b.events[kEvents] = {9999, qmr::kEndEventCommand, 0, 0, 0, 0};
    b.eventCount = kEvents;
    b.setRunningTime(3200);
    for (int s = 0; s < 32; ++s) b.strings[static_cast<std::size_t>(s)] = "Tag " + std::to_string(s + 1);
    for (int s = 32; s < 64; ++s)
        b.strings[static_cast<std::size_t>(s)] = "Briefing text line " + std::to_string(s - 31);
}

struct Open : qmr::bench::EditorOnShowcase {
    explicit Open(qmr::Platform platform) : EditorOnShowcase(platform) {
        FillBriefing(session->doc.briefings[0]);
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
        if (list->count() != kEvents + 1) {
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
