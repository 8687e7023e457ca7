// `qmr check` in-process: 1,000 new-mission-sized files of both games in one
// call, as the command does them (load into one scratch document, check,
// format the finding lines), without the file reads. Reports missions a
// second; the two parts are measured apart as well.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_missions.h"
#include "editor/core/mission_check.h"
#include "document/mission_file.h"

namespace {

using qmr::Bytes;

constexpr int kFiles = 1000;

// Half TIE Fighter, half XvT, alternating.
const Bytes& FileBytes(int i) {
    return i % 2 == 0 ? qmr::bench::NewTieMissionBytes() : qmr::bench::NewXvtMissionBytes();
}

const std::vector<std::string>& FileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < kFiles; ++i) n.push_back("missions/m" + std::to_string(i) + ".tie");
        return n;
    }();
    return names;
}

// One call of `qmr check` over all the files: a new checker and scratch
// document, as a fresh process has.
void BM_CheckCall(benchmark::State& st) {
    const auto& names = FileNames();
    for (auto _ : st) {
        auto doc = std::make_unique<qmr::MissionDocument>();
        qmr::MissionChecker checker;
        qmr::CheckTally tally;
        std::string out, err;
        for (int i = 0; i < kFiles; ++i)
            qmr::CheckMissionBytes(names[static_cast<std::size_t>(i)], FileBytes(i), *doc, checker, tally, out,
                                   err);
        out += qmr::FormatCheckSummary(tally);
        benchmark::DoNotOptimize(out.data());
        if (tally.refused != 0) st.SkipWithError("a mission was refused");
    }
    st.SetItemsProcessed(st.iterations() * kFiles);
    st.SetLabel("1,000 new missions, both games, load + check + lines");
}

// The checker alone on a loaded mission (0 TIE Fighter, 1 XvT).
void BM_CheckOnly(benchmark::State& st) {
    const Bytes& bytes = FileBytes(static_cast<int>(st.range(0)));
    auto doc = std::make_unique<qmr::MissionDocument>();
    qmr::SessionState state;
    qmr::LoadMission(bytes, *doc, state);
    qmr::MissionChecker checker;
    for (auto _ : st) {
        auto findings = checker.Check(*doc, state.platform);
        benchmark::DoNotOptimize(findings.data());
    }
    st.SetItemsProcessed(st.iterations());
    st.SetLabel(st.range(0) == 0 ? "new TIE Fighter mission" : "new XvT mission");
}

// The load alone, for comparison (0 TIE Fighter, 1 XvT).
void BM_LoadOnly(benchmark::State& st) {
    const Bytes& bytes = FileBytes(static_cast<int>(st.range(0)));
    auto doc = std::make_unique<qmr::MissionDocument>();
    for (auto _ : st) {
        qmr::SessionState state;
        auto r = qmr::LoadMission(bytes, *doc, state);
        benchmark::DoNotOptimize(r.ok);
    }
    st.SetItemsProcessed(st.iterations());
    st.SetLabel(st.range(0) == 0 ? "new TIE Fighter mission" : "new XvT mission");
}

// The checker on a loaded 100-flight-group, 100-message XvT mission of
// random records (full event areas, long strings): the worst a designer's
// mission could give, with a finding in most records.
void BM_CheckLargeXvtMission(benchmark::State& st) {
    auto doc = std::make_unique<qmr::MissionDocument>();
    qmr::SessionState state;
    if (!qmr::LoadMission(qmr::bench::LargeXvtMissionBytes(), *doc, state).ok) {
        st.SkipWithError("the mission was refused");
        return;
    }
    qmr::MissionChecker checker;
    std::size_t found = 0;
    for (auto _ : st) {
        auto findings = checker.Check(*doc, state.platform);
        found = findings.size();
        benchmark::DoNotOptimize(findings.data());
    }
    st.counters["findings"] = static_cast<double>(found);
    st.SetLabel("100 flight groups, 100 messages, XvT");
}

BENCHMARK(BM_CheckCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLargeXvtMission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckOnly)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadOnly)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
