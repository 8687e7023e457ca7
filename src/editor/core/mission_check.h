// The mission checker behind `qmr check`: findings a designer can act on
// before a play test. References to flight groups that do not exist or to
// a flight group's own (its mother ship), coded values no list has a name
// for, briefings that break their event area or show empty strings, empty
// radio messages, texts the game reads on past, XvT messages it files out
// of their place, and the games' own limits where they are stricter than
// the file's (question pages and their lines among them).
//
// A finding has a path in the names of the JSON dump (0-based indexes, record
// field names: `flightGroups[3].arrivalTriggerA.target`), its place in the
// words and numbers of the editor's dialogs (`Flight group 4 "Beta" ·
// arrival condition A`, see mission_place.h) and a text that says what is
// wrong there.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "document/mission_document.h"
#include "editor/core/trigger_rules.h"
#include "editor/core/game_limits.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

enum class Severity : std::uint8_t { Warning, Error };

struct Finding {
    Severity severity = Severity::Warning;
    std::string path;
    // Where it is, in the editor's words (PlaceWords of the path), and what
    // is wrong there, not saying the place again; both UTF-8.
    std::string place;
    std::string text;
    bool operator==(const Finding&) const = default;
};

// An event stream that uses more than this many bytes of its 800-byte area is
// near its end: fewer than 80 bytes (a handful of events) are left.
inline constexpr int kEventAreaNearlyFull = 720;

// Checks missions one after another. It keeps the name tables and the target
// lists that do not depend on the mission, so that checking many missions
// builds them once.
class MissionChecker {
public:
    MissionChecker();
    ~MissionChecker();
    MissionChecker(const MissionChecker&) = delete;
    MissionChecker& operator=(const MissionChecker&) = delete;

    // The findings of the live half `platform` of `doc`: record by record,
    // then those of the rules that look across records (flight groups that
    // wait on themselves or on each other).
    // Rebuilds the document's derived global group and unit lists first, as
    // the editor does after a load; nothing else of the document changes.
    std::vector<Finding> Check(MissionDocument& doc, Platform platform);

private:
    struct Run;
    const LookupTables& Tables(Platform platform, MissionDocument& doc);
    const ChoiceList& FixedTargetList(Platform platform, int kind, bool teamKindsUnknown,
                                      const MissionDocument& doc);

    std::array<LookupTables, 2> tables_;
    std::array<bool, 2> filled_{};
    // [platform][teamKindsUnknown][kind], built when first needed.
    std::array<std::array<std::array<std::unique_ptr<ChoiceList>, 256>, 2>, 2> fixedLists_;
};

// One finding as `qmr check` prints it: "FILE: warning: PATH: PLACE: TEXT"
// (a place the mission as a whole: "FILE: warning: PATH: TEXT").
std::string FormatFinding(std::string_view file, const Finding& finding);

// What a run of `qmr check` found, over all its files.
struct CheckTally {
    int files = 0;
    int errors = 0;
    int warnings = 0;
    int refused = 0;
    // 2 when a file was refused, else 1 when anything was found, else 0.
    int ExitCode() const;
};

// "3 files checked: 1 error, 2 warnings" (and ", 1 refused" when a file was).
std::string FormatCheckSummary(const CheckTally& tally);

// Loads the bytes of `file` into `doc` (a scratch document reused from file
// to file), checks the mission and appends its finding lines to `out`; a
// refused file appends "FILE: TITLE: TEXT" to `err` instead. Counts into
// `tally`.
void CheckMissionBytes(std::string_view file, std::span<const std::uint8_t> bytes,
                       MissionDocument& doc, MissionChecker& checker, CheckTally& tally,
                       std::string& out, std::string& err);

// One finding of `file` as `qmr check --format json` lists it: file,
// severity, path, place and text, then the number (from 1, as the editor shows
// it) of the flight group, message, briefing or team it is about.
nlohmann::ordered_json FindingJson(std::string_view file, const Finding& finding);

enum class CheckFormat : std::uint8_t { Text, Json };

// `qmr check FILE...`: every file in turn, its findings on `out`, refusals
// on `err`, then the summary line on `out`; in the JSON format, all the
// findings, refusals and the counts as one document on `out` (refusals on
// `err` as well). Returns the exit code.
int RunCheckCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
                    CheckFormat format = CheckFormat::Text);

}  // namespace qmr
