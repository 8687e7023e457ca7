// The flight group dialogs with a 100-flight-group mission open on either
// game: opening each dialog to its first paint, and a choice in a target
// kind list (the target list rebuilt and the dialog repainted). Offscreen
// platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "key_press.h"
#include "editor/core/mission_check.h"
#include "document/mission_file.h"
#include "mainwindow/main_window.h"
#include "mission/mission_editors.h"

#include "editor/mission_editor.h"
#include "flightgroup/detail_editors.h"
#include "dialog_bench_support.h"

namespace {


struct Open : qmr::bench::EditorOnShowcase {
    explicit Open(qmr::Platform platform, int messages = 12) : EditorOnShowcase(platform, 100, messages) {
        session->roster.currentIndex = 50;
    }
};

using qmr::bench::OpenToFirstPaint;

// Arguments: platform (1 TIE Fighter, 2 XvT), button index k.
// The mission checker, as the "Problems" window runs it after a pause in
// the edits, on the real-looking mission of 100 flight groups and 100 radio
// messages (argument: 1 TIE Fighter, 2 XvT).
void BM_CheckShowcaseMission(benchmark::State& state) {
    const auto platform = static_cast<qmr::Platform>(state.range(0));
    auto session = std::make_unique<qmr::Session>();
    qmr::bench::MakeShowcaseMission(*session, platform, 100, 100);
    qmr::MissionChecker checker;
    std::size_t found = 0;
    for (auto _ : state) {
        auto findings = checker.Check(session->doc, platform);
        found = findings.size();
        benchmark::DoNotOptimize(findings.data());
    }
    state.counters["findings"] = static_cast<double>(found);
}
BENCHMARK(BM_CheckShowcaseMission)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_OpenDialog(benchmark::State& state) {
    Open open(static_cast<qmr::Platform>(state.range(0)));
    const int k = static_cast<int>(state.range(1));
    OpenToFirstPaint(state, [&] { return qmr::MakeDetailEditor(open.editor, k, nullptr); });
}
BENCHMARK(BM_OpenDialog)
    ->ArgNames({"platform", "button"})
    ->ArgsProduct({{1, 2}, {6, 7, 8, 9, 10, 12}})
    ->Args({1, 11})
    ->Args({2, 13})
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

// Arguments: platform, Mission menu entry (3 completion messages, 4 radio
// messages with 100 messages, 6 IFF codes, 7 global goals, 9 mission class).
void BM_OpenMissionDialog(benchmark::State& state) {
    Open open(static_cast<qmr::Platform>(state.range(0)), 100);
    const int item = static_cast<int>(state.range(1));
    OpenToFirstPaint(state, [&] { return qmr::MakeMissionEditor(open.editor, item, nullptr); });
}
BENCHMARK(BM_OpenMissionDialog)
    ->ArgNames({"platform", "item"})
    ->ArgsProduct({{1, 2}, {3, 4, 7}})
    ->Args({1, 6})
    ->Args({2, 9})
    ->Unit(benchmark::kMillisecond);

// The radio messages editor on 100 messages, message 0 shown.
struct RadioOpen : Open {
    explicit RadioOpen(qmr::Platform platform, int messages) : Open(platform, messages) {
        dialog = qmr::MakeMissionEditor(editor, 4, nullptr);
        list = dialog ? dialog->findChild<QListWidget*>("IDradioList") : nullptr;
        if (!list) return;
        dialog->show();
        Pick(0);
    }
    void Pick(int row) {
        list->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QDialog> dialog;
    QListWidget* list = nullptr;
};

// A key typed into the message text: the text stored, its list line
// updated, the dialog repainted. Argument: platform.
void BM_TypeMessageText(benchmark::State& state) {
    RadioOpen radio(static_cast<qmr::Platform>(state.range(0)), 100);
    QLineEdit* text = radio.list ? radio.dialog->findChild<QLineEdit*>("IDunknown(0)") : nullptr;
    if (!text) {
        state.SkipWithError("no radio messages editor");
        return;
    }
    text->setFocus();
    text->end(false);
    bool add = true;
    for (auto _ : state) {
        const int key = add ? Qt::Key_X : Qt::Key_Backspace;
        const QString typed = add ? QStringLiteral("x") : QString();
        qmr::bench::SendKey(text, key, typed);
        QCoreApplication::processEvents();
        add = !add;
    }
}
BENCHMARK(BM_TypeMessageText)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Insert with message 0 of 99 chosen: the messages after it moved, the new
// one shown and the dialog repainted. The new message is deleted again
// outside the timing. Argument: platform.
void BM_InsertMessageAtZero(benchmark::State& state) {
    RadioOpen radio(static_cast<qmr::Platform>(state.range(0)), 99);
    auto* insert = radio.list ? radio.dialog->findChild<QPushButton*>("IDbutton(0)") : nullptr;
    auto* remove = radio.list ? radio.dialog->findChild<QPushButton*>("IDbutton(1)") : nullptr;
    if (!insert || !remove) {
        state.SkipWithError("no radio messages editor");
        return;
    }
    for (auto _ : state) {
        insert->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        remove->click();
        radio.Pick(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertMessageAtZero)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A key typed into the x box of the point the map shows, with the main
// window open on the mission: the value stored, the flight group's map
// icon moved and the map repainted. Argument: platform.
void BM_TypeWaypoint(benchmark::State& state) {
    const auto platform = static_cast<qmr::Platform>(state.range(0));
    QTemporaryDir dir;
    auto session = std::make_unique<qmr::Session>();
    qmr::bench::MakeShowcaseMission(*session, platform, 100);
    const qmr::SaveResult saved = qmr::BuildMissionFile(session->doc, session->state);
    qmr::bench::QuietPrompts prompts;
    prompts.path = dir.filePath("waypoints.tie");
    QFile file(prompts.path);
    if (!saved.ok || !file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(saved.bytes.data()),
                   static_cast<qint64>(saved.bytes.size())) < 0) {
        state.SkipWithError("cannot write the mission");
        return;
    }
    file.close();
    session = std::make_unique<qmr::Session>();
    qmr::MainWindow window(*session, prompts);
    window.show();
    if (!window.OpenMission()) {
        state.SkipWithError("cannot open the mission");
        return;
    }
    window.editor().selectFlightGroup(50);
    QCoreApplication::processEvents();
    std::unique_ptr<QDialog> dialog = qmr::MakeDetailEditor(window.editor(), 12, &window);
    QLineEdit* x = dialog ? dialog->findChild<QLineEdit*>("IDwaypoint(0)") : nullptr;
    if (!x) {
        state.SkipWithError("no waypoints dialog");
        return;
    }
    dialog->show();
    x->setFocus();
    x->setText("1");
    x->end(false);
    QCoreApplication::processEvents();
    bool add = true;
    for (auto _ : state) {
        // Alternately "12" and "1": one key each, stored at its release.
        const int key = add ? Qt::Key_2 : Qt::Key_Backspace;
        const QString text = add ? QStringLiteral("2") : QString();
        qmr::bench::SendKey(x, key, text);
        QCoreApplication::processEvents();  // the map's repaint
        add = !add;
    }
}
BENCHMARK(BM_TypeWaypoint)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
