// Loading and saving missions in-process.
//
// The three missions: the new TIE Fighter mission (2,155 bytes), the new XvT
// mission (71,712 bytes) and a large XvT mission (474 KB). A load checks the
// whole file first and then writes only what the file holds into the
// document, so its cost follows the file's size: on the development machine
// BM_Load gave 1.3, 5.4 and 28 us, where loading through a cleared scratch
// document had cost 37, 44 and 127 us (BM_LoadFreshDocument shows what a
// document made for every file still costs).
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

// A document made for every file, as a tool that does not keep one would.
void BM_LoadFreshDocument(benchmark::State& st) {
    const Bytes& bytes = Mission(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        auto doc = std::make_unique<qmr::MissionDocument>();
        qmr::SessionState state;
        auto r = qmr::LoadMission(bytes, *doc, state);
        if (!r.ok) st.SkipWithError("load refused");
        benchmark::DoNotOptimize(doc.get());
    }
    st.SetLabel(kNames[st.range(0)]);
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes.size()));
}

// A file cut one byte short: checked to its last section, then refused.
void BM_LoadRefused(benchmark::State& st) {
    const Bytes& whole = Mission(static_cast<int>(st.range(0)));
    const Bytes bytes = whole.substr(0, whole.size() - 1);
    auto doc = std::make_unique<qmr::MissionDocument>();
    for (auto _ : st) {
        qmr::SessionState state;
        auto r = qmr::LoadMission(bytes, *doc, state);
        if (r.ok) st.SkipWithError("load accepted");
        benchmark::DoNotOptimize(doc.get());
    }
    st.SetLabel(kNames[st.range(0)]);
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes.size()));
}

// Missions of both sizes in turn into one document, as a batch tool loads
// its files: a small file after a large one costs what it costs alone.
void BM_LoadSmallAfterLarge(benchmark::State& st) {
    const Bytes& small = Mission(static_cast<int>(st.range(0)));
    const Bytes& large = qmr::bench::LargeXvtMissionBytes();
    auto doc = std::make_unique<qmr::MissionDocument>();
    for (auto _ : st) {
        st.PauseTiming();
        qmr::SessionState before;
        qmr::LoadMission(large, *doc, before);
        st.ResumeTiming();
        qmr::SessionState state;
        auto r = qmr::LoadMission(small, *doc, state);
        if (!r.ok) st.SkipWithError("load refused");
        benchmark::DoNotOptimize(doc.get());
    }
    st.SetLabel(kNames[st.range(0)]);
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
BENCHMARK(BM_LoadFreshDocument)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadRefused)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSmallAfterLarge)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndSave)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
