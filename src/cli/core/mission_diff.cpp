/*
 * Compares two loaded missions by turning each into its JSON dump with DumpMission and walking the
 * two trees side by side. Compare recurses through objects and arrays, building a dotted and
 * indexed path, and reports removed keys, added keys, array length changes and changed leaves as
 * one text line each. Keys ending in "@" hold names for coded values: they are never compared
 * themselves, only appended to the values they belong to. RunDiff loads both files through
 * LoadMissionForCommand, prints the lines and turns their presence into the exit status.
 */
#include "cli/core/mission_diff.h"

#include <iostream>
#include <memory>

#include "cli/core/mission_json.h"

namespace qmr {
namespace {

using Json = MissionJson;

// Renders a value as JSON text and, only when its name is a string, appends that name in
// parentheses. For example, value 3 with name "X" gives "3 (X)"; a null or array name adds
// nothing.
std::string Shown(const Json& value, const Json& name) {
    std::string s = value.dump();
    if (name.is_string()) s += " (" + name.get<std::string>() + ")";
    return s;
}

// Walks two dumps side by side. `nameA` / `nameB` are the "@" names of the
// values, when they have one.
void Compare(const std::string& path, const Json& a, const Json& nameA, const Json& b, const Json& nameB,
             std::vector<std::string>& lines) {
    // Objects take two passes: keys of `a` yield removals or recursion, then keys present only in
    // `b` yield additions. The "@" keys are skipped in both passes because they only annotate a
    // sibling key.
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string& key = it.key();
            if (key.ends_with("@")) continue;
            const std::string sub = path.empty() ? key : path + "." + key;
            const auto nA = a.find(key + "@");
            // A key "k" takes its name from "k@" in the same object; an absent name becomes null,
            // which Shown ignores.
            const Json& na = nA != a.end() ? *nA : Json();
            const auto other = b.find(key);
            if (other == b.end()) {
                lines.push_back(sub + ": " + Shown(it.value(), na) + " -> (none)");
                continue;
            }
            const auto nB = b.find(key + "@");
            Compare(sub, it.value(), na, *other, nB != b.end() ? *nB : Json(), lines);
        }
        for (auto it = b.begin(); it != b.end(); ++it) {
            const std::string& key = it.key();
            if (key.ends_with("@") || a.contains(key)) continue;
            const auto nB = b.find(key + "@");
            lines.push_back((path.empty() ? key : path + "." + key) + ": (none) -> " +
                            Shown(it.value(), nB != b.end() ? *nB : Json()));
        }
        return;
    }
    // For arrays, a length change is reported once and only the common prefix is compared by
    // index, so entries past the shorter length are not listed on their own. Names for entry i
    // come from entry i of the parallel "@" array, when there is one.
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            lines.push_back(path + ": " + std::to_string(a.size()) + " -> " + std::to_string(b.size()) + " entries");
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i) {
            const Json& na = nameA.is_array() && i < nameA.size() ? nameA[i] : Json();
            const Json& nb = nameB.is_array() && i < nameB.size() ? nameB[i] : Json();
            Compare(path + "[" + std::to_string(i) + "]", a[i], na, b[i], nb, lines);
        }
        return;
    }
    // Reached for leaves and for values whose types differ, such as an object against a number;
    // any inequality becomes one line showing both whole values.
    if (a != b) lines.push_back(path + ": " + Shown(a, nameA) + " -> " + Shown(b, nameB));
}

// Every platform other than Xvt is named "TIE Fighter" here.
std::string GameName(Platform p) { return p == Platform::Xvt ? "XvT" : "TIE Fighter"; }

}  // namespace

std::vector<std::string> DiffMissions(const MissionDocument& a, Platform platformA, const MissionDocument& b,
                                      Platform platformB) {
    // Missions of different platforms are not dumped at all; this single line is the whole result.
    if (platformA != platformB)
        return {"missions of different games: " + GameName(platformA) + " -> " + GameName(platformB)};
    std::vector<std::string> lines;
    // The root path is empty, so top-level keys appear bare ("header") and nested ones dotted
    // ("header.x").
    Compare("", DumpMission(a, platformA), Json(), DumpMission(b, platformB), Json(), lines);
    return lines;
}

int RunDiff(const std::string& pathA, const std::string& pathB, std::ostream& out, std::ostream& err) {
    auto a = std::make_unique<MissionDocument>();
    auto b = std::make_unique<MissionDocument>();
    SessionState stateA, stateB;
    // On a failed load the loader has already written its message to `err`; status 2 matches the
    // refusal case of RunDump and RunBuild.
    if (!LoadMissionForCommand(pathA, *a, stateA, err)) return 2;
    if (!LoadMissionForCommand(pathB, *b, stateB, err)) return 2;
    const auto lines = DiffMissions(*a, stateA.platform, *b, stateB.platform);
    for (const auto& line : lines) out << line << '\n';
    out.flush();
    // Status 0 when no line was produced, 1 when at least one difference was found.
    return lines.empty() ? 0 : 1;
}

}  // namespace qmr
