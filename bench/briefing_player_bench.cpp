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

constexpr int kEvents = 150;
constexpr int kRunningTime = 3200;

// 150 events in the 800 bytes: texts, map moves, boxes and tags among
// parameterless events, one every 20 ticks.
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
        } else if (e % 5 == 1) {
            command = static_cast<std::int16_t>(4 + e % 2);  // title or main text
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
    b.setRunningTime(kRunningTime);
    for (int s = 0; s < 32; ++s) b.strings[static_cast<std::size_t>(s)] = "Tag " + std::to_string(s + 1);
    for (int s = 32; s < 64; ++s)
        b.strings[static_cast<std::size_t>(s)] =
            "Briefing text line " + std::to_string(s - 31) + ": escort the convoy past the minefield";
}

struct Shown : qmr::bench::EditorOnShowcase {
    explicit Shown(qmr::Platform platform) : EditorOnShowcase(platform) {
        FillBriefing(session->doc.briefings[0]);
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
    FillBriefing(*b);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> ticks(0, kRunningTime);
    for (auto _ : state) benchmark::DoNotOptimize(qmr::BriefingFrameAt(*b, ticks(random)));
}
BENCHMARK(BM_FrameAtAnyTick)->Unit(benchmark::kMicrosecond);

// A seek through the window to any tick, with the paints it causes.
// Argument: platform (1 TIE Fighter, 2 XvT).
void BM_SeekAnyTick(benchmark::State& state) {
    Shown shown(static_cast<qmr::Platform>(state.range(0)));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> ticks(0, kRunningTime);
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
