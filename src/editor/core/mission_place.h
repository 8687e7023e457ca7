// Where in a mission a finding or a reference lies, read off its path in
// the names of the JSON dump (`flightGroups[3].arrivalTriggerA.target`), and
// the words the editor shows for it ("Flight group 4 Beta · arrival
// trigger A").
#pragma once

#include <string>
#include <string_view>

#include "document/mission_document.h"

namespace qmr {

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

// The place in words, numbered from 1, with the flight group's or team's
// name where it has one: "Flight group 3 Beta · arrival trigger A",
// "Message 2", "Briefing 1 · event 4", "Team 1 Rebels · global goal 2 ·
// trigger C". Indexes beyond the mission's records are shown as numbers.
std::string PlaceWords(const MissionPlace& place, const MissionDocument& doc, Platform platform);

// The words for a field of an owner: "arrival trigger A", "order 2",
// "mother ship" ... (the key itself when it has no words of its own).
std::string KeyWords(std::string_view key, int item, Platform platform);

}  // namespace qmr
