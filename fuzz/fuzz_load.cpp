// Feeds arbitrary bytes to the loader. When a load succeeds the mission is
// saved, loaded again and saved again: both saves must be equal. The JSON
// dump of the mission must build back to the same bytes as well. The
// checker runs on every mission loaded: each finding names a record of the
// mission, and so does each reference to a flight group.
//
// The two documents live for the whole run, as the editor's one document
// does: every input is loaded over whatever the inputs before it left, so
// that what a load does not clear can never reach a save.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "editor/core/flight_group_refs.h"
#include "editor/core/mission_check.h"
#include "cli/core/mission_json.h"
#include "editor/core/mission_place.h"
#include "document/mission_file.h"

namespace {

// Whether a place lies among the records of the live half `p` of `doc`.
bool Inside(const qmr::MissionPlace& place, const qmr::MissionDocument& doc, qmr::Platform p) {
    using qmr::PlaceOwner;
    const bool xvt = p == qmr::Platform::Xvt;
    int count = 0;
    switch (place.owner) {
        case PlaceOwner::Mission: return place.number == -1;
        case PlaceOwner::FlightGroup: count = doc.flightGroupCount(p); break;
        case PlaceOwner::Message: count = doc.messageCount(p); break;
        case PlaceOwner::TieGlobalGoal: count = xvt ? 0 : 3; break;
        case PlaceOwner::TeamGlobalGoal: count = xvt ? qmr::kTeamCount : 0; break;
        case PlaceOwner::Briefing: count = xvt ? qmr::kXvtBriefingCount : 1; break;
        case PlaceOwner::PreQuestion:
        case PlaceOwner::PostQuestion: count = xvt ? 0 : qmr::kQuestionCount; break;
    }
    return place.number >= 0 && place.number < count;
}

void CheckMission(qmr::MissionDocument& doc, qmr::Platform p) {
    static qmr::MissionChecker checker;
    for (const qmr::Finding& f : checker.Check(doc, p))
        if (f.text.empty() || !Inside(qmr::PlaceOfPath(f.path), doc, p)) std::abort();
    const auto refs = qmr::ListFlightGroupReferences(doc, p);
    for (const auto& ref : refs)
        if (!Inside(ref.Place(), doc, p) || qmr::ReadFlightGroupReference(doc, p, ref) != ref.value) std::abort();
    // What a Remove of the first flight group would list.
    const qmr::FlightGroupShift shift{qmr::FlightGroupShift::Kind::Remove, 0, qmr::FlightGroupNames(doc, p)};
    for (const auto& changed : qmr::ChangedReferences(doc, p, shift))
        if (changed.Text().empty()) std::abort();
}

}  // namespace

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
    CheckMission(*again, againState.platform);
    return 0;
}
