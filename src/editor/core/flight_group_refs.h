// Every field of a mission that names a flight group by its index, in one
// table for both games: triggers whose target kind is "Flight Group"
// (arrival, departure, radio messages, global goals), order targets of that
// kind, XvT flight group goals, mother ships whose method is not
// hyperspace, and the flight group events of the briefings.
//
// The mission keeps these references by index, and inserting, removing or
// pasting a flight group does not renumber them. FlightGroupShift tells
// what such an operation moved, and ChangedReferences lists the references
// that now name another flight group than before it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/mission_place.h"
#include "document/mission_document.h"

namespace qmr {

struct FlightGroupReference {
    enum class Kind : std::uint8_t {
        ArrivalTrigger,
        DepartureTrigger,
        OrderTarget,
        Goal,        // an XvT flight group goal's flight group
        MotherShip,
        MessageTrigger,
        GlobalGoalTrigger,
        BriefingEvent,
    };
    Kind kind = Kind::ArrivalTrigger;
    PlaceOwner owner = PlaceOwner::FlightGroup;
    int number = 0;  // the owner's index
    int sub = -1;    // TeamGlobalGoal: the goal
    std::string_view key;  // the owner's field: "arrivalTriggerA", "orders", "events", ...
    int item = -1;         // orders[item], goals[item], events[item]
    std::string_view field;  // "target", "target3", "flightGroup", "object"; empty for a mother ship
    int offset = 0;  // the byte in the owner's record (a briefing event: the event's index)
    // The byte that says whether the site names a flight group: a target
    // kind ("Flight Group") or a method (not hyperspace); -1: always does.
    int guard = -1;
    int value = 0;   // the flight group it names
    int condition = -1;  // a trigger's condition; an order target's order code

    // The path in the names of the JSON dump: `flightGroups[2].orders[1].target3`.
    std::string Path() const;
    MissionPlace Place() const;
    bool SameSite(const FlightGroupReference& other) const {
        return owner == other.owner && number == other.number && sub == other.sub && offset == other.offset &&
               kind == other.kind;
    }
};

// Every reference to a flight group in the live half `platform` of `doc`,
// in record order. Counts beyond the slots are taken as the slots.
std::vector<FlightGroupReference> ListFlightGroupReferences(const MissionDocument& doc, Platform platform);

// The value a reference's site holds now, or -1 when the site no longer
// names a flight group (its target kind or method changed, or its owner is
// gone).
int ReadFlightGroupReference(const MissionDocument& doc, Platform platform, const FlightGroupReference& ref);
// Writes `value` into the site; false (nothing written) when the site no
// longer names a flight group or `value` is no byte.
bool WriteFlightGroupReference(MissionDocument& doc, Platform platform, const FlightGroupReference& ref,
                               int value);

// The names of the live flight groups (up to the first NUL, trailing blanks
// dropped), Windows-1252.
std::vector<std::string> FlightGroupNames(const MissionDocument& doc, Platform platform);

// An operation that moved flight groups: Insert put a new one at `at`;
// Remove took out the one at `at`; Paste replaced the one at `at`.
struct FlightGroupShift {
    enum class Kind : std::uint8_t { Insert, Remove, Paste };
    Kind kind = Kind::Insert;
    int at = 0;
    std::vector<std::string> namesBefore;  // the flight groups' names before it

    // Where flight group `before` stands after the operation (-1: gone).
    int IndexAfter(int before) const;
    // The operation's name as the rows quote it: "Insert", "Remove", "Paste".
    std::string_view Name() const;
};

// A reference that names another flight group after a shift than before.
struct ChangedReference {
    FlightGroupReference ref;  // its site and value after the shift
    std::string ownerName;     // the owning flight group's name after the shift (flight group owners)
    std::string nameBefore;    // the flight group it named before
    std::string nameNow;       // the flight group it names now (empty: none, see namesNothing)
    std::vector<std::string> namesNow;  // the flight groups' names after the shift
    bool namesNothing = false;  // its value is beyond the flight groups now
    int pointBack = -1;        // the value that names the old flight group again; -1: it is gone
    FlightGroupShift::Kind shift = FlightGroupShift::Kind::Insert;

    // ChangedReferenceText of the change; UTF-8.
    std::string Text() const;
};

// The references of `doc` (as it stands after `shift`) that now name a
// different flight group than before. The flight group the shift put in
// (Insert, Paste) brings its own references and is left out.
std::vector<ChangedReference> ChangedReferences(const MissionDocument& doc, Platform platform,
                                                const FlightGroupShift& shift);

// A flight group's name as a row quotes it: "Alpha", or flight group 3 for
// one without a name; UTF-8.
std::string QuotedFlightGroup(const std::string& cp1252Name, int index);
// A flight group by its roster number and name: flight group 3 "Alpha"; UTF-8.
std::string NumberedFlightGroup(const std::string& cp1252Name, int index);

// What a changed-reference row says about a reference that a shift made
// name another flight group than the one the designer chose.
struct ReferenceChange {
    FlightGroupShift::Kind shift;         // the last shift that moved it (or took the chosen one out)
    int value;                            // the byte it holds now
    const std::vector<std::string>& namesNow;  // the flight groups' names now
    const std::string& chosenName;        // the flight group chosen, by its name
    int chosenSlot;                       // and its place when it was chosen
    int chosenNow;                        // its place now; -1: gone
};
// `names flight group 3 "Delta"; before Remove it named "Gamma", now flight
// group 2`, or, the chosen one gone, `named flight group 2 "Beta", which
// Remove took out; now names flight group 2 "Gamma"`; a byte beyond the
// flight groups names `no flight group (its box shows 3)`. UTF-8.
std::string ChangedReferenceText(const ReferenceChange& change);

}  // namespace qmr
