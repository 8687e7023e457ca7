// Editor start-up, opening a large mission in the main window, and the
// single steps of editing flight groups in it (a key typed into the name,
// a hover over the roster, a map scroll step, a zoom change), on the
// offscreen platform unless another is chosen. Each step is timed with the
// events it posts processed and the windows it dirtied painted.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <memory>

#include "key_press.h"
#include "bench_missions.h"
#include "window_on_mission.h"
#include "common/mission_builder.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recovery.h"
#include "views/problems_window.h"
#include "editor/mission_editor.h"
#include "editor/prompts.h"
#include "editor/session.h"

namespace {

// Start-up: the session, the main window with all its parts, shown and
// painted once.
void BM_StartMainWindow(benchmark::State& state) {
    qmr::bench::QuietPrompts prompts;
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
    qmr::bench::QuietPrompts prompts;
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

// ---------------------------------------------------------------- editing steps

// A TIE Fighter mission as large as the game allows: 100 flight groups,
// 100 messages, full briefing event area, strings of 200 characters.
const qmr::Bytes& LargeTieMissionBytes() {
    static const qmr::Bytes bytes = [] {
        const auto b = qmr::testing::BuildMission({.xvt = false, .flightGroups = 100,
                                                   .messages = 100, .seed = 100,
                                                   .fullEventAreas = true,
                                                   .stringLength = 200});
        return qmr::Bytes(b.begin(), b.end());
    }();
    return bytes;
}

// Counts the paint events delivered, so that a report shows that the
// timed steps include their painting.
class PaintCounter : public QObject {
public:
    long long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The main window with a 100-flight-group mission of one game open (the
// benchmark's argument: 1 TIE Fighter, 2 XvT), shown and painted, with the
// paint events counted from then on.
class OpenMission : public qmr::bench::WindowOnMission {
public:
    explicit OpenMission(benchmark::State& state)
        : WindowOnMission(state,
                          state.range(0) == 2 ? qmr::bench::LargeXvtMissionBytes() : LargeTieMissionBytes(),
                          100) {
        qApp->installEventFilter(&counter_);
    }
    ~OpenMission() { qApp->removeEventFilter(&counter_); }

    template <class T>
    T* find(const QString& name) { return window().findChild<T*>(name); }

    void ShowTab(int index) {
        find<QTabWidget>(QStringLiteral("IDmainTabs"))->setCurrentIndex(index);
        Settle();
    }

    // Reports the paint events per step.
    void Report(benchmark::State& state) {
        state.counters["paints"] =
            benchmark::Counter(static_cast<double>(counter_.paints),
                               benchmark::Counter::kAvgIterations);
    }

private:
    PaintCounter counter_;
};

// The timed loop of the flight name benchmarks: 'a' and 'b' in turn in
// place of the name's last character. Null when the box is not found.
QLineEdit* TypeFlightNameKeys(benchmark::State& state, OpenMission& m) {
    m.ShowTab(1);
    QLineEdit* box = m.find<QLineEdit>(QStringLiteral("IDcargo(0)"));
    if (!box) {
        state.SkipWithError("IDcargo(0) not found");
        return nullptr;
    }
    m.window().activateWindow();  // the keys go to the main window, before any other
    box->setFocus();
    box->setText(QStringLiteral("Gold Leader"));
    m.Settle();
    bool second = false;
    for (auto _ : state) {
        const Qt::Key key = second ? Qt::Key_B : Qt::Key_A;
        const QString text = second ? QStringLiteral("b") : QStringLiteral("a");
        second = !second;
        box->setSelection(box->text().size() - 1, 1);
        qmr::bench::SendKey(box, key, text);
        m.Settle();
    }
    m.Report(state);
    return box;
}

// One key typed into "Flight Name:" (IDcargo(0)): press and release, the
// name stored, the roster row and both ship lists rebuilt, painted. The
// last character is replaced by 'a' and 'b' in turn, so the text keeps
// its length.
void BM_TypeFlightNameKey(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    QLineEdit* box = TypeFlightNameKeys(state, m);
    if (!box) return;
    auto* row = m.find<QLabel>(QStringLiteral("IDflightName(0)"));
    if (!box->text().startsWith(QStringLiteral("Gold Leade")) || !row ||
        !row->text().startsWith(QStringLiteral("Gold Leade")))
        state.SkipWithError("the name box did not take the keys");
}
BENCHMARK(BM_TypeFlightNameKey)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same key with crash recovery on: the key starts the recovery's timer
// when it is not running; a step in which the timer runs out also takes the
// copy of the mission that the recovery's thread then writes (about one
// step a second).
void BM_TypeFlightNameKeyWithRecovery(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    qmr::MissionRecovery recovery(m.window(), m.path(QStringLiteral("state")));
    if (!recovery.active()) {
        state.SkipWithError("recovery is off");
        return;
    }
    QLineEdit* box = TypeFlightNameKeys(state, m);
    if (!box) return;
    recovery.Flush();
    if (!QFile::exists(recovery.copyPath())) state.SkipWithError("no recovery copy was written");
}
BENCHMARK(BM_TypeFlightNameKeyWithRecovery)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The recovery copy's own write, from the moment it is due until it is on
// disk: the mission copied on the editor's thread, then, on the recovery's
// thread, the file built by the writer, written to a temporary file,
// flushed to disk and renamed over the copy before.
void BM_RecoveryWrite(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    qmr::MissionRecovery recovery(m.window(), m.path(QStringLiteral("state")));
    QLineEdit* box = m.find<QLineEdit>(QStringLiteral("IDcargo(0)"));
    if (!recovery.active() || !box) {
        state.SkipWithError("recovery is off, or IDcargo(0) not found");
        return;
    }
    box->setText(QStringLiteral("Gold Leader"));
    bool second = false;
    for (auto _ : state) {
        state.PauseTiming();
        second = !second;
        box->setSelection(box->text().size() - 1, 1);
        qmr::bench::SendKey(box, second ? Qt::Key_B : Qt::Key_A,
                            second ? QStringLiteral("b") : QStringLiteral("a"));
        state.ResumeTiming();
        recovery.Flush();
    }
    if (!QFile::exists(recovery.copyPath())) state.SkipWithError("no recovery copy was written");
}
BENCHMARK(BM_RecoveryWrite)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of the write on the editor's thread: the copy of the mission
// the recovery's thread works from.
void BM_RecoverySnapshot(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    for (auto _ : state) {
        auto copy = std::make_unique<qmr::MissionDocument>(m.session().doc);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_RecoverySnapshot)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same keys with the "Problems" window open beside the main window: a
// key only restarts the window's recheck timer; the mission is checked when
// the typing pauses.
void BM_TypeFlightNameKeyWithProblemsOpen(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    m.ShowTab(1);
    auto* command = m.window().findChild<QAction*>(QStringLiteral("mnuProblems"));
    if (!command) {
        state.SkipWithError("the Problems command not found");
        return;
    }
    command->trigger();
    auto* problems = m.window().findChild<qmr::ProblemsWindow*>();
    if (!problems || !problems->isVisible()) {
        state.SkipWithError("the Problems window did not open");
        return;
    }
    if (!TypeFlightNameKeys(state, m)) return;
    if (!problems->recheckPending()) state.SkipWithError("the keys did not reach the Problems window");
}
BENCHMARK(BM_TypeFlightNameKeyWithProblemsOpen)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the pause after typing costs: the mission checked and the Problems
// list filled again, on the 100-flight-group mission.
void BM_ProblemsRecheck(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    auto* command = m.window().findChild<QAction*>(QStringLiteral("mnuProblems"));
    if (!command) {
        state.SkipWithError("the Problems command not found");
        return;
    }
    command->trigger();
    auto* problems = m.window().findChild<qmr::ProblemsWindow*>();
    for (auto _ : state) {
        problems->Refresh();
        m.Settle();
    }
    state.counters["rows"] = problems->list()->topLevelItemCount();
}
BENCHMARK(BM_ProblemsRecheck)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A Remove that shifts 300 references, until the Problems window shows
// their rows: every flight group's arrival triggers A and B and every radio
// message's trigger A name flight groups after the first, which is removed
// (IDbutton(1) on flight group 1). Second argument 0: the window is closed
// and comes up by itself; 1: it is open already. Each step is undone before
// the next, outside the timing.
int ChangedRows(const QTreeWidget& list) {
    int n = 0;
    while (n < list.topLevelItemCount() && list.topLevelItem(n)->text(0) == QStringLiteral("Changed")) ++n;
    return n;
}

void BM_RemoveShowsShiftedReferences(benchmark::State& state) {
    // Flight groups 2 .. 100 name two each, the messages one each.
    constexpr int kShifted = 2 * 99 + 100;
    OpenMission m(state);
    if (!m.ok()) return;
    qmr::MissionEditor& editor = m.window().editor();
    const bool xvt = state.range(0) == 2;
    {
        const auto edit = editor.edit(qmr::EditedRecord::mission());
        qmr::MissionDocument& doc = m.session().doc;
        const auto name = [](std::uint8_t* trigger, int target) {
            trigger[0] = 1;  // "must have arrived"
            trigger[1] = 1;  // Flight Group
            trigger[2] = static_cast<std::uint8_t>(target);
            trigger[3] = 0;
        };
        for (int i = 0; i < 100; ++i) {
            std::uint8_t* fg = xvt ? doc.xvt.flightGroups[static_cast<std::size_t>(i)].bytes.data()
                                   : doc.tie.flightGroups[static_cast<std::size_t>(i)].bytes.data();
            name(fg + (xvt ? qmr::XvtFlightGroup::arrivalTriggerA.offset : qmr::TieFlightGroup::arrivalTriggerA.offset),
                 1 + i % 99);
            name(fg + (xvt ? qmr::XvtFlightGroup::arrivalTriggerB.offset : qmr::TieFlightGroup::arrivalTriggerB.offset),
                 99 - i % 99);
            std::uint8_t* message = xvt ? doc.xvt.messages[static_cast<std::size_t>(i)].bytes.data()
                                        : doc.tie.messages[static_cast<std::size_t>(i)].bytes.data();
            name(message + (xvt ? qmr::XvtMessage::triggerA.offset : qmr::TieMessage::triggerA.offset), 1 + i % 99);
        }
    }
    auto* command = m.window().findChild<QAction*>(QStringLiteral("mnuProblems"));
    auto* remove = m.find<QWidget>(QStringLiteral("IDbutton(1)"));
    if (!command || !remove) {
        state.SkipWithError("the Problems command or the Remove button not found");
        return;
    }
    command->trigger();
    auto* problems = m.window().findChild<qmr::ProblemsWindow*>();
    problems->Refresh();
    m.Settle(problems);
    const bool open = state.range(1) == 1;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!open) problems->hide();
        editor.selectFlightGroup(0);
        m.Settle(problems);
        state.ResumeTiming();
        QMetaObject::invokeMethod(remove, "click");
        // Until the rows are in the list, then painted.
        while (ChangedRows(*problems->list()) < kShifted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        m.Settle(problems);
        state.PauseTiming();
        rows = ChangedRows(*problems->list());
        editor.undo();
        problems->Refresh();
        m.Settle(problems);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RemoveShowsShiftedReferences)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"platform", "open"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The pointer moved onto the next roster row (IDflightName(i), rows taken
// in turn): the hover highlight, the craft type in the status panel and
// the map icons' colours, painted.
void BM_HoverRosterRow(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    m.ShowTab(0);
    std::array<QPoint, 10> centres{};
    for (int i = 0; i < 10; ++i) {
        auto* row = m.find<QLabel>(QStringLiteral("IDflightName(%1)").arg(i));
        if (!row || !row->isVisible()) {
            state.SkipWithError("roster row not shown");
            return;
        }
        centres[static_cast<std::size_t>(i)] = row->mapToGlobal(row->rect().center());
    }
    int i = 0;
    for (auto _ : state) {
        QCursor::setPos(centres[static_cast<std::size_t>(i)]);
        i = (i + 1) % 10;
        m.Settle();
    }
    m.Report(state);
    if (m.session().roster.hoverIndex != (i + 9) % 10)
        state.SkipWithError("the rows were not hovered");
}
BENCHMARK(BM_HoverRosterRow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One step of the map's horizontal scroll bar (IDvscroll), sweeping from
// one end to the other and back: grid lines and icons placed, painted.
void BM_ScrollMapStep(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    m.ShowTab(0);
    auto* bar = m.find<QScrollBar>(QStringLiteral("IDvscroll"));
    if (!bar) {
        state.SkipWithError("IDvscroll not found");
        return;
    }
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) direction = -1;
        if (bar->value() <= bar->minimum()) direction = 1;
        bar->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd
                                         : QAbstractSlider::SliderSingleStepSub);
        m.Settle();
    }
    m.Report(state);
}
BENCHMARK(BM_ScrollMapStep)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One zoom change through the "&Grid" menu (zoomItem(2..6) in turn):
// scale and scroll steps recomputed, lines and icons placed, painted.
void BM_ZoomMap(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    m.ShowTab(0);
    std::array<QAction*, 7> zoomItem{};
    for (int i = 2; i <= 6; ++i)
        zoomItem[static_cast<std::size_t>(i)] = m.find<QAction>(QStringLiteral("zoomItem(%1)").arg(i));
    int k = 2;
    for (auto _ : state) {
        zoomItem[static_cast<std::size_t>(k)]->trigger();
        k = k == 6 ? 2 : k + 1;
        m.Settle();
    }
    m.Report(state);
}
BENCHMARK(BM_ZoomMap)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One key typed into a text box, alternating between "Flight Name:" and
// "Cargo:" so that every key is a step of the undo history of its own: the
// bytes it changed read off the document and recorded, plus everything the
// key shows, painted.
void BM_RecordTypedKeyAsStep(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    m.ShowTab(1);
    std::array<QLineEdit*, 2> boxes{m.find<QLineEdit>(QStringLiteral("IDcargo(0)")),
                                    m.find<QLineEdit>(QStringLiteral("IDcargo(1)"))};
    if (!boxes[0] || !boxes[1]) {
        state.SkipWithError("IDcargo(0) or IDcargo(1) not found");
        return;
    }
    for (QLineEdit* box : boxes) box->setText(QStringLiteral("Gold Leader"));
    const int before = m.window().editor().history().count();
    int i = 0;
    for (auto _ : state) {
        QLineEdit* box = boxes[static_cast<std::size_t>(i % 2)];
        const bool second = (i / 2) % 2 != 0;
        ++i;
        const Qt::Key key = second ? Qt::Key_B : Qt::Key_A;
        const QString text = second ? QStringLiteral("b") : QStringLiteral("a");
        box->setSelection(box->text().size() - 1, 1);
        qmr::bench::SendKey(box, key, text);
        m.Settle();
    }
    m.Report(state);
    if (m.window().editor().history().count() - before < i)
        state.SkipWithError("the keys were not recorded as steps");
}
BENCHMARK(BM_RecordTypedKeyAsStep)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Undo and redo of one step that rewrote all 100 flight groups (flight
// group 0 pasted over every one): the bytes put back, then the roster, the
// panel and the map refreshed and painted, each way.
void BM_UndoRedoPasteOf100FlightGroups(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    m.ShowTab(0);
    qmr::MissionEditor& editor = m.window().editor();
    qmr::MissionDocument& doc = m.session().doc;
    {
        const qmr::MissionEditor::Edit edit = editor.edit(qmr::EditedRecord::mission());
        if (state.range(0) == 2)
            for (auto& fg : doc.xvt.flightGroups) fg = doc.xvt.flightGroups[0];
        else
            for (auto& fg : doc.tie.flightGroups) fg = doc.tie.flightGroups[0];
    }
    editor.flightGroupsReplaced();
    m.Settle();
    for (auto _ : state) {
        editor.undo();
        m.Settle();
        editor.redo();
        m.Settle();
    }
    m.Report(state);
    if (!editor.history().canUndo()) state.SkipWithError("nothing was recorded");
}
BENCHMARK(BM_UndoRedoPasteOf100FlightGroups)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The memory of a history of 10,000 typed keys, every one a step of its
// own (two boxes in turn): the heap the history gives back when it is
// cleared, in MB (the boxes' own undo of their typing is not counted).
void BM_HistoryMemoryOf10000Keys(benchmark::State& state) {
    OpenMission m(state);
    if (!m.ok()) return;
    m.ShowTab(1);
    std::array<QLineEdit*, 2> boxes{m.find<QLineEdit>(QStringLiteral("IDcargo(0)")),
                                    m.find<QLineEdit>(QStringLiteral("IDcargo(1)"))};
    if (!boxes[0] || !boxes[1]) {
        state.SkipWithError("IDcargo(0) or IDcargo(1) not found");
        return;
    }
    double megabytes = 0;
    for (auto _ : state) {
        m.window().editor().history().clear();
        m.Settle();
        for (int i = 0; i < 10000; ++i) {
            QLineEdit* box = boxes[static_cast<std::size_t>(i % 2)];
            const QString text = (i / 2) % 2 ? QStringLiteral("b") : QStringLiteral("a");
            box->setSelection(box->text().size() - 1, 1);
            qmr::bench::SendKey(box, Qt::Key_A, text);
        }
        QCoreApplication::processEvents();
        if (m.window().editor().history().count() < 10000) state.SkipWithError("fewer steps than keys");
        const std::size_t full = mallinfo2().uordblks;
        m.window().editor().history().clear();
        megabytes = (static_cast<double>(full) - static_cast<double>(mallinfo2().uordblks)) / 1e6;
    }
    state.counters["historyMB"] = megabytes;
}
BENCHMARK(BM_HistoryMemoryOf10000Keys)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
