/*
 * Builds every fixed name table once, from literal rows, generated numbered runs and per-row
 * overrides, and keeps them in a single static instance. FillLookupTables copies a chosen group of
 * those tables into a caller's LookupTables through lists of member pointers, or passes selectors
 * -1 and -2 to RebuildGlobalLists. That function reads one byte per flight group of the live
 * platform into the document's global group or unit list, then sorts the list and removes
 * duplicates in place. CraftTypeName and XvtTeamNames read the static tables directly, so they do
 * not depend on what the caller has filled.
 */
#include "vocabulary/lookup_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace qmr {

namespace {

// One row per number from..to, each the word followed by its own number
// ("Unknown 9" .. "Unknown 19").
NameTable Run(const char* word, int from, int to) {
    // When from > to the result is empty. For example, Run("Unknown", 9, 19) gives 11 rows, so the
    // number in each name matches its row only if exactly 9 rows come before the run.
    NameTable rows;
    for (int i = from; i <= to; ++i) rows.push_back(std::string(word) + " " + std::to_string(i));
    return rows;
}

// Joins literal rows and generated runs in order.
NameTable Join(std::initializer_list<NameTable> parts) {
    NameTable rows;
    // Parts are appended in list order, so a row's index is the total size of the earlier parts
    // plus its place in its own part. A literal part must end exactly where the next Run's
    // numbering starts.
    for (const NameTable& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// A copy of `base` with the given rows replaced; used where the XvT table
// is the TIE Fighter table with a few different names.
NameTable WithRows(NameTable base, std::initializer_list<std::pair<int, const char*>> changes) {
    // `base` is taken by value, so the source table is unchanged. `at` throws std::out_of_range
    // for a row past the end, so every change must name an existing row of `base`.
    for (const auto& [row, name] : changes) base.at(static_cast<std::size_t>(row)) = name;
    return base;
}

// The XvT tables built with WithRows read TIE tables that were already assigned to `t`, so each
// TIE table must be filled before the XvT table derived from it.
LookupTables BuildLiterals() {
    LookupTables t;

    // ------------------------------------------------------------ shared by both platforms
    const NameTable iffs{"Alliance",  "Imperial",  "Neutral 1",
                         "Neutral 2", "Neutral 3", "Neutral 4"};
    // "Starfighters" appears at rows 0 and 4. The row, not the text, is the stored value, so
    // repeated names must stay in their rows.
    const NameTable craftCategories{
        "Starfighters", "Transport Craft", "Freighter Craft", "Capital Ships",
        "Starfighters", "Utility Craft",   "Platforms",       "Mines"};
    const NameTable objectCategories{"Space Craft", "Weapons", "Satellites"};
    const NameTable logic{"And", "Or"};
    // "Purple" appears at rows 2 and 4, for the same reason as above. The animation dialog's
    // colour list offers exactly these six rows.
    const NameTable tagColours{"Green", "Red", "Purple", "Blue", "Purple", "White"};

    // ------------------------------------------------------------ TIE Fighter
    t.tieCraftTypes = Join({
        {"Unassigned",
         "X-wing",
         "Y-wing",
         "A-wing",
         "B-wing",
         "TIE Fighter",
         "TIE Interceptor",
         "TIE Bomber",
         "TIE Advanced",
         "TIE Defender",
         "Unused 10",
         "Unused 11",
         "Missile Boat",
         "T-wing",
         "Z-95 Headhunter",
         "R-41 Starchaser",
         "Assault Gunboat",
         "Tyderian Shuttle",
         "Escort Shuttle",
         "Patrol Craft",
         "Scout Craft",
         "Transport",
         "Assault Transport",
         "Escort Transport",
         "Tug",
         "Combat Utility Vehicle",
         "Container /A",
         "Container /B",
         "Container /C",
         "Container /D",
         "Heavy Lifter",
         "Unused 31",
         "Freighter",
         "Cargo Ferry",
         "Modular Conveyor",
         "Container Transport",
         "Unused 36",
         "Muurian Transport",
         "Corellian Transport",
         "Unused 39",
         "Corellian Corvette",
         "Modified Corvette",
         "Nebulon B Frigate",
         "Modified Frigate",
         "C-3 Passenger Liner",
         "Carrack Cruiser",
         "Strike Cruiser",
         "Escort Carrier",
         "Dreadnaut",
         "Calamari Cruiser",
         "Light Calamari Cruiser",
         "Interdicter Cruiser",
         "Victory Star Destroyer",
         "Imperial Star Destroyer",
         "Unused 54",
         "Container /E",
         "Container /F",
         "Container /G",
         "Container /H",
         "Container /I",
         "Platform /A",
         "Platform /B",
         "Platform /C",
         "Platform /D",
         "Platform /E",
         "Platform /F",
         "Unused 66",
         "Unused 67",
         "Platform /I",
         "X7 Space Factory",
         "SAT 1",
         "SAT 2"},
        Run("Unused", 72, 74),
        {"Mine /A", "Mine /B", "Mine /C", "Unused 78", "Unused 79", "Probe /A", "Probe /B",
         "Unused 82", "Buoy 1", "Buoy 2", "Unused 85", "Asteroid", "Planet"},
    });
    // Rows 0..8 are literal and the run fills rows 9..19, so "Unknown 9" sits at row 9 and the
    // last literal is row 20: 21 rows in all.
    t.tieCraftStatus = Join({
        {"Normal", "200% Missiles", "50% Missiles", "Shields Out (0%)", "Shields Out (50%)",
         "Lasers Out (0%)", "Hyperdrive Out", "Shields Recharging (0%)", "Shields Added"},
        Run("Unknown", 9, 19),
        {"100% Shields (Innulnerable)"},
    });
    t.tieWarheads = {
        "None",      "Heavy Bombs",         "Heavy Rockets",      "Concussion Missiles",
        "Torpedoes", "Advanced Concussion", "Advanced Torpedoes", "Mag Pulse Torpedoes"};
    t.tieBeams = {"None", "Tractor Beam", "Jammer Beam", "Decoy Beam"};
    t.tieIffs = iffs;
    t.tieSkills = {"Rookie", "Officer", "Veteran", "Ace", "Top Ace", "Super Ace'"};
    t.tieMarkings = {"Red", "Gold", "Blue", "Black"};
    t.tieRadio = {"Radio Off", "Respond to Player"};
    t.tieFormations = {"Victory",
                       "Finger Four",
                       "Line Astern",
                       "Line Abreast",
                       "Echelon Right",
                       "Echelon Left",
                       "Double Astern",
                       "Diamond",
                       "Stacked",
                       "High 'X'",
                       "Victory Abreast",
                       "High Victory",
                       "Review: High Victory",
                       "Close Parade",
                       "Spread",
                       "High 'S'",
                       "Tactical 1",
                       "Tactical 2",
                       "Cross",
                       "Double Top",
                       "Double Bottom"};
    // Row 10 is "None" and row 11 has no name of its own. Every later row keeps its index only
    // because both rows are present.
    t.tieConditions = {"must exist",
                       "must arrive",
                       "must be destroyed",
                       "must be attacked",
                       "must be captured",
                       "must be identified",
                       "must be boarded",
                       "must dock",
                       "must be disabled",
                       "must survive",
                       "None",
                       "Unknown 11",
                       "complete mission",
                       "complete primary goal",
                       "fail primary goal",
                       "complete secondary goal",
                       "fail secondary goal",
                       "complete bonus goal",
                       "fail bonus goal",
                       "must be dropped off",
                       "must be requested",
                       "must have 0% sheilds",
                       "must have 50% hull",
                       "must launch all projectiles"};
    t.tieTargetKinds = {"None",         "Flight Group", "Ship Type",        "Ship Class",
                        "Object Class", "IFF Code",     "Flight by Orders", "Specific Ship",
                        "Global Group"};
    t.tieCraftCategories = craftCategories;
    t.tieObjectCategories = objectCategories;
    t.tieAmounts = {"100% of",
                    "75% of",
                    "50% of",
                    "25% of",
                    "At least one of",
                    "All but one of",
                    "Special craft in",
                    "Non-special craft in",
                    "Non-player craft in",
                    "All player craft in"};
    t.tieLogic = logic;
    // "Cap:  Wait", "Cap:  Board Targets", "Cap:  Hold Steady" and "Cap:  Fly Home" each appear
    // twice. Each copy is a different stored value.
    t.tieOrders = {"Stationary",
                   "Fly Home",
                   "Fly Loop",
                   "Fly Loop and Evade",
                   "Rendezvous",
                   "Disabled",
                   "Wait for board",
                   "Attack Target FGs",
                   "Attack Escort FGs",
                   "Respond Target FGs",
                   "Escort",
                   "Disable Target FGs",
                   "Board and Deliver",
                   "Board and Take",
                   "Board and Exchange",
                   "Board and Capture",
                   "Board and Destroy",
                   "Board and Contact",
                   "Board and Take on Passenger(s)",
                   "Board and Deliver Passenger(s)",
                   "Wait",
                   "Cap:  Fly Loop",
                   "Cap:  Wait Return",
                   "Cap:  Wait Arrival",
                   "Cap:  Wait",
                   "Cap:  Protect Targets",
                   "Cap:  Attack Targets",
                   "Cap:  Disable Targets",
                   "Cap:  Hold Steady",
                   "Cap:  Fly Home",
                   "Cap:  Wait",
                   "Cap:  Board Targets",
                   "Cap:  Board Targets",
                   "Cap:  Sit & Fire",
                   "Cap:  Hold Steady",
                   "Cap:  Fly Home",
                   "Cap:  Evade Waypoint",
                   "Cap:  Evade Waypoint 2",
                   "Cap:  Rendezvous with Targets",
                   "Cap:  Disabled"};
    t.tieTagColours = tagColours;
    // Six rows. The last two name ranges of difficulty, not single levels.
    t.tieDifficulties = {"All", "Easy", "Medium", "Hard", "> Easy", "< Hard"};
    t.tieFullStopConditions = {"None",
                               "when shields are at 0%",
                               "Unknown 02",
                               "when all projectiles have been launched",
                               "when hull is at 50%",
                               "when attacked"};

    // ------------------------------------------------------------ XvT
    t.xvtCraftTypes = WithRows(t.tieCraftTypes, {{4, "Z-95 Headhunter"}});
    // Rows 9, 12, 18 and 19 are rows made by the TIE table's run. For example, row 9 "Unknown 9"
    // becomes "Hyperdrive Added", while row 20 is kept from the TIE table.
    t.xvtCraftStatus = WithRows(
        t.tieCraftStatus,
        {{9, "Hyperdrive Added"}, {12, "200% Shields"}, {18, "200% Shields"}, {19, "50% Shields"}});
    // A separate nine-row literal, not derived from the TIE table, so its rows need not line up
    // with the TIE warheads.
    t.xvtWarheads = {"None",
                     "Space Bombs",
                     "Heavy Rockets",
                     "Missiles",
                     "Proton Torpedoes",
                     "Advanced Missiles",
                     "Advanced Torpedoes",
                     "Mag Pulse",
                     "Ion Pulse"};
    t.xvtBeams = {"None",        "Tractor Beam", "Jamming Beam", "Decoy Beam",
                  "Energy Beam", "Unused",       "Unused"};
    t.xvtIffs = iffs;
    // Copies the finished TIE skills table and replaces only row 5. Row 5 exists because the TIE
    // table has six rows.
    t.xvtSkills = WithRows(t.tieSkills, {{5, "Super Ace"}});
    t.xvtMarkings = WithRows(t.tieMarkings, {{3, "Green"}});
    // Rows 0..8 are literal, then "Player Flight 1".."Player Flight 8" fill rows 9..16, so here
    // the number in a run name is not its row.
    t.xvtRadio = Join({
        {"Radio Off", "Team 1 pilots only", "Team 2 pilots only", "Team 3 pilots only",
         "Team 4 pilots only", "Team 5 pilots only", "Team 6 pilots only", "Team 7 pilots only",
         "Team 8 pilots only"},
        Run("Player Flight", 1, 8),
    });
    // The 20 literal rows end at "Double Top" (row 19), and the run fills rows 20..33, giving 34
    // rows.
    t.xvtFormations = Join({
        {"Victory",
         "Finger Four",
         "Line Astern",
         "Line Abreast",
         "Echelon Right",
         "Echelon Left",
         "Double Astern",
         "Diamond",
         "Stacked",
         "High 'X'",
         "Victory Abreast",
         "High Victory",
         "Reverse High Victory",
         "Close Parade",
         "Spread Stacked",
         "High 'S'",
         "Unknown 16",
         "Unknown 17",
         "Cross",
         "Double Top"},
        Run("Unknown", 20, 33),
    });
    // The segments cover rows 0..23 literal, 24..29 run, 30..37 literal, 38..42 run, 43..46
    // literal and 47..70 run: 71 rows. Each literal "Unknown n" sits at row n, like the run rows.
    t.xvtConditions = Join({
        {"must exist",
         "*must arrive",
         "*must be destroyed",
         "*must be attacked",
         "*must be captured",
         "*must be identified",
         "*must be boarded",
         "*must be docked with",
         "*must be disabled",
         "must survive",
         "None",
         "Unknown 11",
         "completes mission",
         "completes primary goals",
         "fails primary goals",
         "completes secondary goals",
         "fails secondary goals",
         "completes bonus goals",
         "fails bonus goals",
         "must be dropped off",
         "must be requested",
         "must have 0% shields",
         "must have 50% hull",
         "launches all projectiles"},
        Run("Unknown", 24, 29),
        {"must dock with", "Unknown 31", "must begin boarding", "Unknown 33",
         "must have 50% shields", "must have 25% shields", "must have 75% hull",
         "must have 25% hull"},
        Run("Unknown", 38, 42),
        {"*must enter and leave", "*must be bagged", "*must withdraw", "*must be carried away"},
        Run("Unknown", 47, 70),
    });
    // "Team" lands at row 12 and "Global Unit" at row 23, because the runs fill rows 9..11 and
    // 13..22 around them.
    t.xvtTargetKinds = Join({
        {"Unknown 0", "Flight Group", "Ship Class", "Ship Category", "Object Category", "IFF Code",
         "Unknown 6", "Unknown 7", "Global Group"},
        Run("Unknown", 9, 11),
        {"Team"},
        Run("Unknown", 13, 22),
        {"Global Unit"},
    });
    t.xvtCraftCategories = craftCategories;
    t.xvtObjectCategories = objectCategories;
    // Rows 10..14 repeat the names of rows 0..4 as different stored values. The 18 literal rows
    // end at 17, and the run covers 18..40.
    t.xvtAmounts = Join({
        {"100% of", "75% of", "50% of", "25% of", "At least one of", "All but one of",
         "Special craft in", "Non-special craft in", "Non-player craft in", "All player craft in",
         "100% of", "75% of", "50% of", "25% of", "At least one of", "---", "66% of", "33% of"},
        Run("Unknown", 18, 40),
    });
    t.xvtLogic = logic;
    t.xvtOrders = {"Stationary",
                   "Fly Home",
                   "Fly once",
                   "Fly once and Evade",
                   "Rendezvous",
                   "await boarding (ignore all attacks)",
                   "await boarding (respond to attacks)",
                   "Attack Targets",
                   "Attack Escort FGs",
                   "Respond to Targets",
                   "Escort Targets",
                   "Disable Target FGs",
                   "Board and Deliver",
                   "Board and Take",
                   "Board and Exchange",
                   "Board and Capture",
                   "Board and Destroy",
                   "Board and Contact",
                   "Board and Take on Passenger(s)",
                   "Board and Deliver Passenger(s)",
                   "Wait",
                   "Cap:  Fly once",
                   "Cap:  Await return of",
                   "Cap:  Await arrival of",
                   "Cap:  Wait",
                   "Cap:  Protect Targets",
                   "Cap:  Attack Targets",
                   "Cap:  Disable Targets",
                   "Cap:  Hold Steady",
                   "Cap:  Fly Home",
                   "Cap:  Wait",
                   "Cap:  Board Targets",
                   "Cap:  Board Targets",
                   "Cap:  Sit & Fire",
                   "Cap:  Hold Steady",
                   "Cap:  Fly Home",
                   "Unknown 36",
                   "Kamikaze assault",
                   "Unknown 38",
                   "Unknown 39"};
    t.xvtTagColours = tagColours;
    // Ten rows, where row 0 is "Team 1". The number in a name is one more than its row.
    t.xvtTeams = Run("Team", 1, 10);
    // Row 0 is the AI roster and rows 1..8 are "Player Flight 1".."Player Flight 8", so here the
    // row equals the number.
    t.xvtPlayerFlights = Join({{"AI Flight Roster only"}, Run("Player Flight", 1, 8)});
    t.xvtGoalTypes = {"accomplish", "prevent", "accomplish (award bonus points)",
                      "prevent (award bonus points)"};
    t.xvtCountermeasures = {"None", "Chaff", "Flare", "Unused", "Unused"};
    t.xvtOptionalCraft = {"No other craft", "All player flyable craft", "All Rebel starfighters",
                          "All Imperial starfighters", "User-defined starfighters"};

    // ------------------------------------------------------------ briefing
    t.briefingCommands = {"(??? 00)",
                          "(??? 01)",
                          "(??? 02)",
                          "Clear Text",
                          "Display Title Text",
                          "Display Main Text",
                          "Center Map",
                          "Zoom Map",
                          "Clear All Boxes",
                          "Box #1",
                          "Box #2",
                          "Box #3",
                          "Box #4",
                          "Box #5",
                          "Box #6",
                          "Box #7",
                          "Box #8",
                          "Clear All Tags",
                          "Tag #1",
                          "Tag #2",
                          "Tag #3",
                          "Tag #4",
                          "Tag #5",
                          "Tag #6",
                          "Tag #7",
                          "Tag #8"};
    return t;
}

// The literal tables, built once.
const LookupTables& Literals() {
    // A function-local static is initialised on the first call only (thread-safely, by the
    // language rules). The returned reference stays valid for the rest of the program.
    static const LookupTables literals = BuildLiterals();
    return literals;
}

using Member = NameTable LookupTables::*;

// Selector 1 copies exactly these 19 TIE members. A TIE table added to LookupTables but not listed
// here is never filled.
constexpr std::array kTieMembers{
    &LookupTables::tieCraftTypes,
    &LookupTables::tieCraftStatus,
    &LookupTables::tieWarheads,
    &LookupTables::tieBeams,
    &LookupTables::tieIffs,
    &LookupTables::tieSkills,
    &LookupTables::tieMarkings,
    &LookupTables::tieRadio,
    &LookupTables::tieFormations,
    &LookupTables::tieConditions,
    &LookupTables::tieTargetKinds,
    &LookupTables::tieCraftCategories,
    &LookupTables::tieObjectCategories,
    &LookupTables::tieAmounts,
    &LookupTables::tieLogic,
    &LookupTables::tieOrders,
    &LookupTables::tieTagColours,
    &LookupTables::tieDifficulties,
    &LookupTables::tieFullStopConditions,
};

// Selector 2 copies exactly these 22 XvT members, including the four tables only XvT has.
constexpr std::array kXvtMembers{
    &LookupTables::xvtCraftTypes,
    &LookupTables::xvtCraftStatus,
    &LookupTables::xvtWarheads,
    &LookupTables::xvtBeams,
    &LookupTables::xvtIffs,
    &LookupTables::xvtSkills,
    &LookupTables::xvtMarkings,
    &LookupTables::xvtRadio,
    &LookupTables::xvtFormations,
    &LookupTables::xvtConditions,
    &LookupTables::xvtTargetKinds,
    &LookupTables::xvtCraftCategories,
    &LookupTables::xvtObjectCategories,
    &LookupTables::xvtAmounts,
    &LookupTables::xvtLogic,
    &LookupTables::xvtOrders,
    &LookupTables::xvtTagColours,
    &LookupTables::xvtTeams,
    &LookupTables::xvtPlayerFlights,
    &LookupTables::xvtGoalTypes,
    &LookupTables::xvtCountermeasures,
    &LookupTables::xvtOptionalCraft,
};

// Each member is replaced by a whole copy of the literal table, so whatever the caller's table
// held before is discarded.
template <std::size_t N>
void CopyMembers(LookupTables& to, const std::array<Member, N>& members) {
    const LookupTables& from = Literals();
    for (Member m : members) to.*m = from.*m;
}

// Sorts the first n places of `list` ascending and moves the distinct values
// to the front, zeros behind them; places n and beyond are left alone.
void CompactDistinct(std::array<std::uint8_t, kMaxFlightGroups + 1>& list, int n) {
    // An empty or negative count leaves the list untouched, so list[0] is never read to seed the
    // run below.
    if (n <= 0) return;
    // Every i is compared with every j, and the pair is swapped when list[i] < list[j]. This
    // leaves places 0..n-1 ascending, for example [3,1,3,0] becomes [0,1,3,3]. The cost is n²
    // steps, with n at most kMaxFlightGroups.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (list[i] < list[j]) std::swap(list[i], list[j]);
        }
    }
    // Zero-filled, so every place after the last distinct value reads 0 when it is copied back.
    std::array<std::uint8_t, kMaxFlightGroups + 1> run{};
    run[0] = list[0];
    int count = 1;
    for (int i = 1; i < n; ++i) {
        // In a sorted list a value differs from all earlier ones exactly when it is larger than
        // its neighbour. [0,1,3,3] gives run [0,1,3,0] with count 3.
        if (list[i - 1] < list[i]) run[count++] = list[i];
    }
    // Only the first n places are written back. A real value 0 stays first among the distinct
    // values and cannot be told apart from the padding zeros.
    std::copy(run.begin(), run.begin() + n, list.begin());
}

}  // namespace

void FillLookupTables(LookupTables& tables, MissionDocument& doc, Platform live, int selector) {
    switch (selector) {
    case 1:
        // Only the TIE tables change. The XvT tables and briefingCommands keep whatever `tables`
        // held before.
        CopyMembers(tables, kTieMembers);
        break;
    case 2:
        CopyMembers(tables, kXvtMembers);
        break;
    case 3:
        // Only the briefing commands change.
        tables.briefingCommands = Literals().briefingCommands;
        break;
    case -1:
    case -2:
        // Selectors -1 and -2 do not touch `tables` at all. They write into `doc`.
        RebuildGlobalLists(doc, live, selector);
        break;
    default:
        break;
    }
}

void RebuildGlobalLists(MissionDocument& doc, Platform live, int selector) {
    // Any platform of None, or any selector other than -1 or -2, returns before the document is
    // read.
    if (live == Platform::None || (selector != -1 && selector != -2)) return;
    // A TIE Fighter document has no global unit list, so -2 only has an effect on XvT.
    if (selector == -2 && live != Platform::Xvt) return;
    // A damaged count must never index past the flight group slots.
    const int n = std::clamp(doc.flightGroupCount(live), 0, kMaxFlightGroups);

    // Only selector -1 reaches this point on TIE Fighter, because -2 returned above.
    if (live == Platform::TieFighter) {
        auto& list = doc.tie.globalGroupList;
        for (int i = 0; i < n; ++i)
            list[i] = doc.tie.flightGroups[i].byte(TieFlightGroup::globalGroup);
        CompactDistinct(list, n);
        return;
    }
    // -1 reads each flight group's global group byte into globalGroupList. -2 reads the global
    // unit byte into globalUnitList.
    const Field& field = selector == -1 ? XvtFlightGroup::globalGroup : XvtFlightGroup::globalUnit;
    auto& list = selector == -1 ? doc.xvt.globalGroupList : doc.xvt.globalUnitList;
    // Places n and beyond keep their old contents, both here and in CompactDistinct.
    for (int i = 0; i < n; ++i) list[i] = doc.xvt.flightGroups[i].byte(field);
    CompactDistinct(list, n);
}

std::string CraftTypeName(Platform platform, int craftType) {
    // The table stays null for any platform other than the two named, and the function then
    // returns "".
    const NameTable* table = nullptr;
    if (platform == Platform::TieFighter) table = &Literals().tieCraftTypes;
    if (platform == Platform::Xvt) table = &Literals().xvtCraftTypes;
    // Negative values and values past the table return "". For example, the TIE table has 88 rows
    // (0..87), so 88 gives "".
    if (table == nullptr || craftType < 0 || craftType >= static_cast<int>(table->size()))
        return "";
    return (*table)[static_cast<std::size_t>(craftType)];
}

// Reads the static literal table, so it is available whichever selector last filled a caller's
// LookupTables.
const NameTable& XvtTeamNames() { return Literals().xvtTeams; }

}  // namespace qmr
