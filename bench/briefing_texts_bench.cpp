// The briefing map texts editor with a 100-flight-group mission open on
// either game, every briefing's tags and texts filled: opening it to its
// first paint, and a key typed into a map text (the string stored, its
// list line updated, the dialog repainted). Offscreen platform unless
// another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <string>

#include "key_press.h"
#include "briefing/map_texts_dialog.h"
#include "editor/mission_editor.h"
#include "dialog_bench_support.h"

namespace {

struct Open : qmr::bench::EditorOnShowcase {
    explicit Open(qmr::Platform platform) : EditorOnShowcase(platform) {
        for (int k = 0; k < qmr::kXvtBriefingCount; ++k) {
            qmr::Briefing& b = session->doc.briefings[static_cast<std::size_t>(k)];
            for (int t = 0; t < 32; ++t) {
                b.strings[static_cast<std::size_t>(t)] = "Nav Buoy " + std::to_string(t + 1);
                b.strings[static_cast<std::size_t>(32 + t)] =
                    "Intercept the freighters before they reach the jump point " +
                    std::to_string(t + 1);
            }
        }
    }
};

// Argument: platform (1 TIE Fighter, 2 XvT).
void BM_OpenMapTexts(benchmark::State& state) {
    Open open(static_cast<qmr::Platform>(state.range(0)));
    qmr::bench::OpenToFirstPaint(state,
                                 [&] { return std::make_unique<qmr::MapTextsDialog>(open.editor); });
}
BENCHMARK(BM_OpenMapTexts)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Alternately "x" typed at the end of map text 0 and deleted again.
// Argument: platform.
void BM_TypeMapText(benchmark::State& state) {
    Open open(static_cast<qmr::Platform>(state.range(0)));
    qmr::MapTextsDialog dialog(open.editor);
    auto* text = dialog.findChild<QLineEdit*>("Text1(0)");
    if (!text) {
        state.SkipWithError("no map text box");
        return;
    }
    dialog.show();
    text->setFocus();
    text->end(false);
    QCoreApplication::processEvents();
    bool add = true;
    for (auto _ : state) {
        const int key = add ? Qt::Key_X : Qt::Key_Backspace;
        const QString typed = add ? QStringLiteral("x") : QString();
        qmr::bench::SendKey(text, key, typed);
        QCoreApplication::processEvents();  // the repaint
        add = !add;
    }
}
BENCHMARK(BM_TypeMapText)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
