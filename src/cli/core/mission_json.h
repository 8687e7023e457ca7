// A mission as JSON and back: `qmr dump` and `qmr build`.
//
// The dump holds every byte the writer would write, each in one place:
// record fields by their names from the record field tables (in record
// order), bytes no field names as "unknown<offset>" numbers, reserved areas
// as hex strings, coded bytes with their names from the lookup tables as
// read-only "<field>@" siblings, and fixed texts with any non-NUL fill after
// their first NUL as a "<field>#raw" hex string. Building from a dump gives
// the document back, so that saving it writes the same bytes as saving the
// mission the dump was made from.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "document/mission_document.h"

namespace qmr {

using MissionJson = nlohmann::ordered_json;

// The live half of `doc` (platform TIE Fighter or XvT) as JSON.
MissionJson DumpMission(const MissionDocument& doc, Platform platform);
// The same as text: two-space indentation, UTF-8, a final line break.
std::string DumpMissionText(const MissionDocument& doc, Platform platform);

// Fills `doc` and `state` from a dump (state.platform set, the counts taken
// from the arrays). On refusal `doc` and `state` are unchanged and the
// result is "<json path>: <reason>".
struct MissionFromJsonResult {
    bool ok = false;
    std::string error;
};
MissionFromJsonResult MissionFromJson(const MissionJson& json, MissionDocument& doc,
                                      SessionState& state);
// The same from the text of a dump; text that is not JSON is refused too.
MissionFromJsonResult MissionFromJsonText(std::string_view text, MissionDocument& doc,
                                          SessionState& state);

// Loads a mission file for a command; on refusal writes
// "<file name>: <title>: <text>" to `err` and returns false.
bool LoadMissionForCommand(const std::string& path, MissionDocument& doc, SessionState& state,
                           std::ostream& err);

// `qmr dump FILE [-o OUT]`: the dump to `out`, or to the file `outPath`
// (written atomically) when it is not empty. Exit status 0, or 2 when the
// mission is refused or the output cannot be written.
int RunDump(const std::string& file, const std::string& outPath, std::ostream& out,
            std::ostream& err);

// `qmr build IN OUT`: the mission file from a dump (IN "-" reads `in`),
// through the writer that saves missions, written atomically. Exit status 0,
// or 2 with nothing written when the dump is refused.
int RunBuild(const std::string& inPath, const std::string& outPath, std::istream& in,
             std::ostream& err);

}  // namespace qmr
