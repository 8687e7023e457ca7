// What the dialog benchmarks share: a real-looking mission open in an
// editor object, the loop that opens a dialog to its first paint, and the
// benchmark programs' main (qt_bench_main.cpp: the offscreen platform
// unless another is chosen).
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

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

// A busy briefing of kBusyEvents events, one every 20 ticks over a running
// time of kBusyRunningTime: boxes, tags, clears and map moves among
// parameterless events, and with `textEvents` also title and main texts
// (then the texts are long lines, as a briefing's captions are).
inline constexpr int kBusyEvents = 150;
inline constexpr int kBusyRunningTime = 3200;

inline void FillBusyBriefing(Briefing& b, bool textEvents) {
    int tags = 0, boxes = 0;
    for (int e = 0; e < kBusyEvents; ++e) {
        std::int16_t command = 3;
        if (e > 0 && e % 7 == 0 && tags < 19) {
            command = static_cast<std::int16_t>(18 + tags % 8);
            ++tags;
        } else if (e % 7 == 3 && boxes < 18) {
            command = static_cast<std::int16_t>(9 + boxes % 8);
            ++boxes;
        } else if (textEvents && e % 5 == 1) {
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
    b.events[kBusyEvents] = {9999, kEndEventCommand, 0, 0, 0, 0};
    b.eventCount = kBusyEvents;
    b.setRunningTime(kBusyRunningTime);
    for (int s = 0; s < 32; ++s) b.strings[static_cast<std::size_t>(s)] = "Tag " + std::to_string(s + 1);
    for (int s = 32; s < 64; ++s)
        b.strings[static_cast<std::size_t>(s)] =
            "Briefing text line " + std::to_string(s - 31) +
            (textEvents ? ": escort the convoy past the minefield" : "");
}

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
