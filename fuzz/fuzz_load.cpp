// Feeds arbitrary bytes to the loader. When a load succeeds the mission is
// saved, loaded again and saved again: both saves must be equal. The JSON
// dump of the mission must build back to the same bytes as well.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "cli/core/mission_json.h"
#include "document/mission_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto doc = std::make_unique<qmr::MissionDocument>();
    qmr::SessionState state;
    const auto loaded = qmr::LoadMission({data, size}, *doc, state);
    if (!loaded.ok) {
        if (loaded.message.text.empty() || loaded.message.title.empty()) std::abort();
        return 0;
    }
    // Dumped before the save, as `qmr dump` sees the loaded mission.
    const std::string dump = qmr::DumpMissionText(*doc, state.platform);
    const auto first = qmr::BuildMissionFile(*doc, state);
    if (!first.ok) return 0;  // a limit of the format the file already broke

    auto again = std::make_unique<qmr::MissionDocument>();
    qmr::SessionState againState;
    const auto reloaded = qmr::LoadMission(first.bytes, *again, againState);
    if (!reloaded.ok) std::abort();
    const auto second = qmr::BuildMissionFile(*again, againState);
    if (!second.ok || second.bytes != first.bytes) std::abort();

    auto built = std::make_unique<qmr::MissionDocument>();
    qmr::SessionState builtState;
    if (!qmr::MissionFromJsonText(dump, *built, builtState).ok) std::abort();
    const auto fromDump = qmr::BuildMissionFile(*built, builtState);
    if (!fromDump.ok || fromDump.bytes != first.bytes) std::abort();
    return 0;
}
