// Loading and saving missions in-process.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_missions.h"
#include "document/mission_file.h"

namespace {

using qmr::Bytes;

const Bytes& Mission(int which) {
    switch (which) {
        case 0: return qmr::bench::NewTieMissionBytes();
        case 1: return qmr::bench::NewXvtMissionBytes();
        default: return qmr::bench::LargeXvtMissionBytes();
    }
}

const char* kNames[] = {"new TIE Fighter mission", "new XvT mission", "large XvT mission"};

void BM_Load(benchmark::State& st) {
    const Bytes& bytes = Mission(static_cast<int>(st.range(0)));
    auto doc = std::make_unique<qmr::MissionDocument>();
    for (auto _ : st) {
        qmr::SessionState state;
        auto r = qmr::LoadMission(bytes, *doc, state);
        if (!r.ok) st.SkipWithError("load refused");
        benchmark::DoNotOptimize(doc.get());
    }
    st.SetLabel(kNames[st.range(0)]);
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes.size()));
}

void BM_Save(benchmark::State& st) {
    const Bytes& bytes = Mission(static_cast<int>(st.range(0)));
    auto doc = std::make_unique<qmr::MissionDocument>();
    qmr::SessionState state;
    qmr::LoadMission(bytes, *doc, state);
    for (auto _ : st) {
        auto r = qmr::BuildMissionFile(*doc, state);
        benchmark::DoNotOptimize(r.bytes.data());
    }
    st.SetLabel(kNames[st.range(0)]);
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes.size()));
}

void BM_LoadAndSave(benchmark::State& st) {
    const Bytes& bytes = Mission(static_cast<int>(st.range(0)));
    auto doc = std::make_unique<qmr::MissionDocument>();
    for (auto _ : st) {
        qmr::SessionState state;
        qmr::LoadMission(bytes, *doc, state);
        auto r = qmr::BuildMissionFile(*doc, state);
        benchmark::DoNotOptimize(r.bytes.data());
    }
    st.SetLabel(kNames[st.range(0)]);
}

BENCHMARK(BM_Load)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndSave)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
