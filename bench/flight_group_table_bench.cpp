// The flight group table with a real-looking 100-flight-group mission of
// either game open in the main window: the window opened to its first paint
// (problems counted), a sort by another column, a key typed into the filter,
// and one column set for all 100 rows (stored as one step, the main window
// and the table repainted). Offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <memory>
#include <numeric>
#include <vector>

#include "document/mission_file.h"
#include "key_press.h"
#include "mainwindow/main_window.h"
#include "showcase_mission.h"
#include "views/flight_group_table.h"
#include "window_on_mission.h"

namespace {

using qmr::FlightGroupColumn;

class OpenShowcase : public qmr::bench::ShowcaseWindow {
public:
    using ShowcaseWindow::ShowcaseWindow;

    // The table as the View menu opens it, painted.
    qmr::FlightGroupTable* OpenTable() {
        window().findChild<QAction*>(QStringLiteral("viewFlightGroups"))->trigger();
        auto* table = window().findChild<qmr::FlightGroupTable*>(QStringLiteral("frmFlightGroups"));
        if (table) Settle(table);
        return table;
    }
};

// Made, shown and painted for the first time (its problems counted). Taking
// it down again (which writes its size and place to the settings file) is
// not timed: it happens when the window is closed, not when it opens.
void BM_FlightGroupTableOpen(benchmark::State& state) {
    OpenShowcase open(state);
    if (!open.ok()) return;
    for (auto _ : state) {
        auto table = std::make_unique<qmr::FlightGroupTable>(open.window().editor(), &open.window());
        table->show();
        open.Settle(table.get());
        benchmark::DoNotOptimize(table->isVisible());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlightGroupTableOpen)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Sorted by craft, then by name, in turn: each a sort and a repaint.
void BM_FlightGroupTableSort(benchmark::State& state) {
    OpenShowcase open(state);
    if (!open.ok()) return;
    qmr::FlightGroupTable* table = open.OpenTable();
    if (!table) return state.SkipWithError("no table");
    bool craft = true;
    for (auto _ : state) {
        table->view()->sortByColumn(static_cast<int>(craft ? FlightGroupColumn::Craft : FlightGroupColumn::Name),
                                    Qt::AscendingOrder);
        open.Settle(table);
        craft = !craft;
    }
}
BENCHMARK(BM_FlightGroupTableSort)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A key typed into the filter box and taken back, in turn.
void BM_FlightGroupTableFilterKey(benchmark::State& state) {
    OpenShowcase open(state);
    if (!open.ok()) return;
    qmr::FlightGroupTable* table = open.OpenTable();
    if (!table) return state.SkipWithError("no table");
    QLineEdit* box = table->filterBox();
    box->setFocus();
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            qmr::bench::SendKey(box, Qt::Key_Backspace, QString());
        else
            qmr::bench::SendKey(box, Qt::Key_A, QStringLiteral("a"));
        open.Settle(table);
        typed = !typed;
    }
}
BENCHMARK(BM_FlightGroupTableFilterKey)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The craft of all 100 flight groups set at once: stored as one step, every
// view told, the main window and the table repainted.
void BM_FlightGroupTableSetHundredRows(benchmark::State& state) {
    OpenShowcase open(state);
    if (!open.ok()) return;
    qmr::FlightGroupTable* table = open.OpenTable();
    if (!table) return state.SkipWithError("no table");
    std::vector<int> all(100);
    std::iota(all.begin(), all.end(), 0);
    int craft = 1;
    for (auto _ : state) {
        if (!table->SetColumn(FlightGroupColumn::Craft, craft, all)) return state.SkipWithError("refused");
        open.Settle(table);
        craft = craft == 1 ? 2 : 1;
    }
}
BENCHMARK(BM_FlightGroupTableSetHundredRows)->ArgName("platform")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
