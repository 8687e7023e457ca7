// Feeds arbitrary bytes to the loader. When a load succeeds the mission is
// saved, loaded again and saved again: both saves must be equal. The JSON
// dump of the mission must build back to the same bytes as well.
//
// The two documents live for the whole run, as the editor's one document
// does: every input is loaded over whatever the inputs before it left, so
// that what a load does not clear can never reach a save.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cli/core/mission_json.h"
#include "document/mission_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto doc = std::make_unique<qmr::MissionDocument>();
    static const auto again = std::make_unique<qmr::MissionDocument>();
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

    qmr::SessionState againState;
    const auto reloaded = qmr::LoadMission(first.bytes, *again, againState);
    if (!reloaded.ok) std::abort();
    const auto second = qmr::BuildMissionFile(*again, againState);
    // memcmp, not the byte string's own comparison: that one compares byte by
    // byte through the generic character traits, which the coverage
    // instrumentation turns into the bulk of a run's time.
    auto same = [&](const qmr::Bytes& bytes) {
        return bytes.size() == first.bytes.size() &&
               std::memcmp(bytes.data(), first.bytes.data(), first.bytes.size()) == 0;
    };
    if (!second.ok || !same(second.bytes)) std::abort();

    static const auto built = std::make_unique<qmr::MissionDocument>();
    qmr::SessionState builtState;
    if (!qmr::MissionFromJsonText(dump, *built, builtState).ok) std::abort();
    const auto fromDump = qmr::BuildMissionFile(*built, builtState);
    if (!fromDump.ok || !same(fromDump.bytes)) std::abort();
    return 0;
}
