/*
 * Serialises the benchmark missions once each and returns references to the cached bytes. The two
 * new missions go through the editor's new-mission path and the save builder, and the large one
 * goes through the test mission builder.
 */
#include "bench_missions.h"

#include <memory>

#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "document/templates.h"

namespace qmr::bench {
namespace {

Bytes NewMission(Platform p) {
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    MakeNewMission(*doc, state, p, "untitled.tie");
    return BuildMissionFile(*doc, state).bytes;
}

}  // namespace

// The function-local static is built on the first call only, and every later call returns the same
// buffer.
const Bytes& NewTieMissionBytes() {
    static const Bytes bytes = NewMission(Platform::TieFighter);
    return bytes;
}

const Bytes& NewXvtMissionBytes() {
    static const Bytes bytes = NewMission(Platform::Xvt);
    return bytes;
}

const Bytes& LargeXvtMissionBytes() {
    static const Bytes bytes = [] {
        const auto b = testing::BuildMission(
            {.xvt = true, .flightGroups = 100, .messages = 100, .seed = 100, .fullEventAreas = true,
             .stringLength = 200});
        return Bytes(b.begin(), b.end());
    }();
    return bytes;
}

}  // namespace qmr::bench
