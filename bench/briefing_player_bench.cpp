// The briefing player on a briefing of 150 events of every kind with a
// 100-flight-group showcase mission open, on either game: seeking to any
// tick (the frame made anew, and through the window with its timeline and
// read-out), painting a frame of the map, and one second of playing at the
// default rate (the timer's steps and every paint they cause), whose time
// over a second is the share of one core that playing takes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <random>

#include "editor/core/briefing_frame.h"
#include "dialog_bench_support.h"
#include "views/briefing_player.h"

namespace {

struct Shown : qmr::bench::EditorOnShowcase {
    explicit Shown(qmr::Platform platform) : EditorOnShowcase(platform) {
        qmr::bench::FillBusyBriefing(session->doc.briefings[0], true);
        session->state.fileNumber = 1;
        player = std::make_unique<qmr::BriefingPlayer>(editor);
        player->resize(720, 640);
        player->show();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<qmr::BriefingPlayer> player;
};

// The frame of 150 events at any tick, from the start (what a backward
// seek does).
void BM_FrameAtAnyTick(benchmark::State& state) {
    auto b = std::make_unique<qmr::Briefing>();
    qmr::bench::FillBusyBriefing(*b, true);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> ticks(0, qmr::bench::kBusyRunningTime);
    for (auto _ : state) benchmark::DoNotOptimize(qmr::BriefingFrameAt(*b, ticks(random)));
}
BENCHMARK(BM_FrameAtAnyTick)->Unit(benchmark::kMicrosecond);

// A seek through the window to any tick, with the paints it causes.
// Argument: platform (1 TIE Fighter, 2 XvT).
void BM_SeekAnyTick(benchmark::State& state) {
    Shown shown(static_cast<qmr::Platform>(state.range(0)));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> ticks(0, qmr::bench::kBusyRunningTime);
    for (auto _ : state) {
        shown.player->seek(ticks(random));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SeekAnyTick)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One paint of the map with titles, caption, boxes and tags shown, into a
// picture of the map's usual size.
void BM_PaintFrame(benchmark::State& state) {
    Shown shown(static_cast<qmr::Platform>(state.range(0)));
    shown.player->seek(2100);
    QImage image(560, 460, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        shown.player->paintFrame(painter, QRectF(0, 0, 560, 460));
    }
}
BENCHMARK(BM_PaintFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One second of playing at the default rate: the timer's steps and every
// paint of the window they cause. Time per iteration over one second is
// the share of a core playing takes.
void BM_PlayOneSecond(benchmark::State& state) {
    Shown shown(static_cast<qmr::Platform>(state.range(0)));
    const int rate = qmr::BriefingPlayer::kDefaultTicksPerSecond;
    const int step = 1000 / rate;
    for (auto _ : state) {
        shown.player->seek(0);
        for (int t = 0; t < rate; ++t) {
            shown.player->advanceClock(step);
            QCoreApplication::processEvents();
        }
    }
}
BENCHMARK(BM_PlayOneSecond)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
