// Where in a mission a finding or a reference lies, read off its path in
// the names of the JSON dump (`flightGroups[3].arrivalTriggerA.target`), and
// the words the editor shows for it (`Flight group 4 "Beta" · arrival
// condition A`).
//
// One rule for every number in these words: a thing is called by the number
// the editor itself puts on screen for it.
// - A record that a list numbers goes by that number, from 1: a flight group
//   by its roster number (and its name, so two of one name are told apart),
//   "Briefing #2", "Team 3", "Goal 4", "Target 2"; records that a list names
//   go by that name ("Secondary Orders", "Primary Goals", "Accomplish
//   Primary") and fields by their captions ("Ship Class", "Condition A").
// - A line of a list that shows no number (a radio message, a briefing
//   event) goes by its place from the top, from 1, and what the line shows.
// - A stored number goes as its box shows it: a map tag or map text by the
//   number an event's "Object:" holds for it (from 0, as the event list and
//   the overflow box show it), a byte that names no flight group by the
//   number its overflow box shows (from 0). A stored number is never turned
//   into a record number.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "document/mission_document.h"

namespace qmr {

struct LookupTables;

// Whose record a place belongs to.
enum class PlaceOwner : std::uint8_t {
    Mission,         // the mission as a whole ("flightGroups", "messages")
    FlightGroup,     // flightGroups[n], goalStrings[n]
    Message,         // messages[n]
    TieGlobalGoal,   // globalGoals[n] of a TIE Fighter mission
    TeamGlobalGoal,  // globalGoals[n].goals[sub] (team n), globalGoalStrings[n]
    Briefing,        // briefings[n]
    PreQuestion,     // preMissionQuestions[n]
    PostQuestion,    // postMissionQuestions[n]
};

struct MissionPlace {
    PlaceOwner owner = PlaceOwner::Mission;
    int number = -1;      // the owner's index (0-based)
    int sub = -1;         // TeamGlobalGoal: the goal's index
    std::string top;      // the first key of the path ("flightGroups", "goalStrings", ...)
    std::string key;      // the owner's field ("arrivalTriggerA", "orders", "events"); empty: the owner
    int item = -1;        // the index after the key (orders[1], events[4]); -1: none
    std::string field;    // what follows inside it ("target", "condition"); may hold dots
    bool operator==(const MissionPlace&) const = default;
};

// The place a path names. A path that names nothing known is the mission.
MissionPlace PlaceOfPath(std::string_view path);

// The place in words (UTF-8), by the rule above: `Flight group 3 "Beta" ·
// arrival condition A`, `Flight group 1 "Alpha" · Secondary Orders · Target
// 3`, `Radio message 2 "Hold your fire"`, `Briefing #1 · map text 0`, `Team 1
// "Rebels" · Preven Primary · Condition C`. Indexes beyond the mission's
// records are shown as numbers.
std::string PlaceWords(const MissionPlace& place, const MissionDocument& doc, Platform platform);

// The words for a field of an owner, in the captions of its dialog:
// "arrival condition A", "Ship Class", "AI Skill", "arrival mother ship"
// (a field with no caption: its name in words, "unknown 19").
std::string KeyWords(std::string_view key, int item, Platform platform);

// A flight group by its roster number and name: `flight group 3 "Beta"`
// (no name: `flight group 3`); UTF-8.
std::string FlightGroupWords(int index, const MissionDocument& doc, Platform platform);

// What a stored flight group byte names: the flight group in the words
// above, or, for a byte beyond them, `no flight group: its box shows 47, and
// the mission's 47 flight groups are 0 to 46 there`.
std::string NamedFlightGroupWords(int value, const MissionDocument& doc, Platform platform);

// A trigger's four bytes (condition, target kind, target, amount) in words,
// as a row of the Problems window says what a trigger waits for: `100% of
// flight group 3 "Beta" must be destroyed`, `at least one of Craft Type
// "X-wing" must arrive`. Bytes beyond their lists show as numbers.
std::string TriggerWords(std::span<const std::uint8_t> trigger, const MissionDocument& doc, Platform platform,
                         const LookupTables& tables);

// The caption (without its colon) of general panel control k (0..29) on the
// platform: "Special Ship", "Ship Class", "AI Skill"; empty beyond them.
std::string_view PanelCaption(Platform platform, int k);

}  // namespace qmr
