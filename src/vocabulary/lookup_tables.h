// The per-platform name tables through which coded bytes are shown, and the
// derived lists of global group and global unit numbers. A list shows a
// table in table order, so row r is the name of stored value r.
#pragma once

#include <string>
#include <vector>

#include "document/mission_document.h"

namespace qmr {

using NameTable = std::vector<std::string>;

struct LookupTables {
    NameTable tieCraftTypes, xvtCraftTypes;
    NameTable tieCraftStatus, xvtCraftStatus;
    NameTable tieWarheads, xvtWarheads;
    NameTable tieBeams, xvtBeams;
    NameTable tieIffs, xvtIffs;
    NameTable tieSkills, xvtSkills;
    NameTable tieMarkings, xvtMarkings;
    NameTable tieRadio, xvtRadio;
    NameTable tieFormations, xvtFormations;
    NameTable tieConditions, xvtConditions;
    NameTable tieTargetKinds, xvtTargetKinds;
    NameTable tieCraftCategories, xvtCraftCategories;
    NameTable tieObjectCategories, xvtObjectCategories;
    NameTable tieAmounts, xvtAmounts;
    NameTable tieLogic, xvtLogic;
    NameTable tieOrders, xvtOrders;
    NameTable tieTagColours, xvtTagColours;
    NameTable tieDifficulties;
    NameTable tieFullStopConditions;
    NameTable xvtTeams;
    NameTable xvtPlayerFlights;
    NameTable xvtGoalTypes;
    NameTable xvtCountermeasures;
    NameTable xvtOptionalCraft;
    NameTable briefingCommands;
};

// Selector 1 fills every TIE Fighter table, 2 every XvT table, 3 the
// briefing commands; -1 rebuilds the global group list and -2 the global
// unit list of the live platform's flight groups; any other does nothing.
void FillLookupTables(LookupTables& tables, MissionDocument& doc, Platform live, int selector);

// Selector -1: global groups (TIE Fighter or XvT list); -2: XvT global units
// (nothing on TIE Fighter).
void RebuildGlobalLists(MissionDocument& doc, Platform live, int selector);

// The craft type name of a stored byte on a platform ("" when out of range).
std::string CraftTypeName(Platform platform, int craftType);

// The XvT team names ("Team 1" .. "Team 10"), also while the tables are
// filled for TIE Fighter.
const NameTable& XvtTeamNames();

}  // namespace qmr
