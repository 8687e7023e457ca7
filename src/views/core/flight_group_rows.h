// The flight group table: its columns, the words of each cell read off the
// mission, and which flight groups' problems the checker's findings are.
// Texts are UTF-8; a coded value no list has a line for is shown as its
// number.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/mission_document.h"
#include "editor/core/flight_group_refs.h"
#include "editor/core/mission_check.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

enum class FlightGroupColumn : std::uint8_t {
    Number,
    Name,
    Craft,
    Ships,
    Waves,
    Iff,
    Team,
    AiSkill,
    Arrival,
    MotherShip,
    Departure,
    FirstOrder,
    Problems,
    Status,
    Warheads,
    Beam,
    Markings,
    Radio,
    Formation,
    Spacing,
    GlobalGroup,
    Levels,
};
inline constexpr int kFlightGroupColumns = 22;

struct FlightGroupColumnInfo {
    const char* title;
    // The general panel's control that edits the column (-1: none; the
    // column is only shown).
    int panelControl;
    bool numeric;  // sorted by its number, else by its words
};
const FlightGroupColumnInfo& ColumnInfo(FlightGroupColumn column);
// Whether the game has the column (the team is XvT's, the levels TIE
// Fighter's).
bool ColumnOnGame(FlightGroupColumn column, Platform platform);

struct FlightGroupRow {
    std::array<std::string, kFlightGroupColumns> text;
    // The stored number of a coded or numeric column (what a sort compares).
    std::array<int, kFlightGroupColumns> value{};
    int iff = 0;
};

// What the table of a mission is drawn from: the flight groups' names, the
// references among them and the mission's IFF names, gathered once.
struct FlightGroupRowSource {
    const MissionDocument& doc;
    Platform platform;
    const LookupTables& tables;
    std::vector<std::string> names;  // Windows-1252
    std::vector<FlightGroupReference> references;
};
FlightGroupRowSource RowSource(const MissionDocument& doc, Platform platform, const LookupTables& tables);

// Every live flight group's row; `problems[i]` is flight group i's count
// (missing counts show as empty).
std::vector<FlightGroupRow> FlightGroupRows(const FlightGroupRowSource& source, const std::vector<int>& problems);

// The name of IFF code `iff` as the mission calls it: TIE Fighter's neutral
// codes by the names the mission gives them, when it gives one.
std::string IffName(const MissionDocument& doc, Platform platform, const LookupTables& tables, int iff);

// A trigger (condition, target kind, target, amount) in words, as its four
// lists read: "100% of 'Alpha' must be destroyed".
std::string TriggerWords(std::span<const std::uint8_t> trigger, const FlightGroupRowSource& source);

// The number of findings about each of `count` flight groups.
std::vector<int> ProblemCounts(const std::vector<Finding>& findings, int count);

// The references that name flight group `index`, in record order.
std::vector<FlightGroupReference> ReferencesTo(const std::vector<FlightGroupReference>& references, int index);

}  // namespace qmr
