/*
 * Checks the name tables that FillLookupTables builds and the sorted global group and unit lists
 * it rebuilds inside a mission document. FillLookupTables works by selector: 1 fills the TIE
 * Fighter tables, 2 the XvT tables, 3 the briefing commands, and -1 and -2 rebuild the document's
 * global group and global unit lists; other values change nothing. The table tests pair each
 * LookupTables member with its name so one loop can check many tables and still name the one that
 * fails. The global list tests fill every derived list with a marker byte first, so a write past
 * the live flight groups, or to a list that was not selected, shows up as a changed marker.
 */
#include "vocabulary/lookup_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qmr {
namespace {

using Member = NameTable LookupTables::*;

// A pointer to one NameTable member of LookupTables, kept with its spelled-out name so a failed
// expectation can report which table it was.
struct NamedTable {
    const char* name;
    Member member;
};

// Stringizes the member so the name and the pointer cannot drift apart; QMR_TABLE(tieOrders) gives
// {"tieOrders", &LookupTables::tieOrders}.
#define QMR_TABLE(m) \
    NamedTable { #m, &LookupTables::m }

// All three table selectors are run in turn on an empty document, because each selector fills only
// its own group of tables, as SelectorFillsOnlyItsTables shows; after the three calls every table
// the tests below read has its rows.
LookupTables FilledTables() {
    LookupTables tables;
    auto doc = std::make_unique<MissionDocument>();
    FillLookupTables(tables, *doc, Platform::TieFighter, 1);
    FillLookupTables(tables, *doc, Platform::Xvt, 2);
    FillLookupTables(tables, *doc, Platform::TieFighter, 3);
    return tables;
}

// ---------------------------------------------------------------- tables

TEST(LookupTablesTest, EveryTableHasItsRowCount) {
    struct Case {
        NamedTable table;
        std::size_t rows;
    };
    // Expected row counts, one per table; the TIE and XvT tables of the same kind can differ in
    // length, as with the 21 and 34 formations.
    const Case cases[] = {
        {QMR_TABLE(tieCraftTypes), 88},
        {QMR_TABLE(xvtCraftTypes), 88},
        {QMR_TABLE(tieCraftStatus), 21},
        {QMR_TABLE(xvtCraftStatus), 21},
        {QMR_TABLE(tieWarheads), 8},
        {QMR_TABLE(xvtWarheads), 9},
        {QMR_TABLE(tieBeams), 4},
        {QMR_TABLE(xvtBeams), 7},
        {QMR_TABLE(tieIffs), 6},
        {QMR_TABLE(xvtIffs), 6},
        {QMR_TABLE(tieSkills), 6},
        {QMR_TABLE(xvtSkills), 6},
        {QMR_TABLE(tieMarkings), 4},
        {QMR_TABLE(xvtMarkings), 4},
        {QMR_TABLE(tieRadio), 2},
        {QMR_TABLE(xvtRadio), 17},
        {QMR_TABLE(tieFormations), 21},
        {QMR_TABLE(xvtFormations), 34},
        {QMR_TABLE(tieConditions), 24},
        {QMR_TABLE(xvtConditions), 71},
        {QMR_TABLE(tieTargetKinds), 9},
        {QMR_TABLE(xvtTargetKinds), 24},
        {QMR_TABLE(tieCraftCategories), 8},
        {QMR_TABLE(xvtCraftCategories), 8},
        {QMR_TABLE(tieObjectCategories), 3},
        {QMR_TABLE(xvtObjectCategories), 3},
        {QMR_TABLE(tieAmounts), 10},
        {QMR_TABLE(xvtAmounts), 41},
        {QMR_TABLE(tieLogic), 2},
        {QMR_TABLE(xvtLogic), 2},
        {QMR_TABLE(tieOrders), 40},
        {QMR_TABLE(xvtOrders), 40},
        {QMR_TABLE(tieTagColours), 6},
        {QMR_TABLE(xvtTagColours), 6},
        {QMR_TABLE(tieDifficulties), 6},
        {QMR_TABLE(tieFullStopConditions), 6},
        {QMR_TABLE(xvtTeams), 10},
        {QMR_TABLE(xvtPlayerFlights), 9},
        {QMR_TABLE(xvtGoalTypes), 4},
        {QMR_TABLE(xvtCountermeasures), 5},
        {QMR_TABLE(xvtOptionalCraft), 5},
        {QMR_TABLE(briefingCommands), 26},
    };
    const LookupTables tables = FilledTables();
    for (const Case& c : cases) {
        // The .* operator reads the member through its pointer; the streamed name says which
        // table's count is off.
        EXPECT_EQ((tables.*c.table.member).size(), c.rows) << c.table.name;
    }
}

TEST(LookupTablesTest, RowsHoldTheirExactNames) {
    struct Case {
        NamedTable table;
        std::size_t row;
        const char* text;
    };
    // Each row's exact text is pinned, character for character, including spellings such as
    // "Dreadnaut", "sheilds" and "Innulnerable", the trailing quote in "Super Ace'" and the two
    // spaces after "Cap:", so any change to a table's text shows up here.
    const Case cases[] = {
        // first and last rows, odd spellings
        {QMR_TABLE(tieCraftTypes), 0, "Unassigned"},
        {QMR_TABLE(tieCraftTypes), 48, "Dreadnaut"},
        {QMR_TABLE(tieCraftTypes), 51, "Interdicter Cruiser"},
        {QMR_TABLE(tieCraftTypes), 72, "Unused 72"},
        {QMR_TABLE(tieCraftTypes), 74, "Unused 74"},
        {QMR_TABLE(tieCraftTypes), 75, "Mine /A"},
        {QMR_TABLE(tieCraftTypes), 87, "Planet"},
        {QMR_TABLE(xvtCraftTypes), 48, "Dreadnaut"},
        {QMR_TABLE(xvtCraftTypes), 87, "Planet"},
        {QMR_TABLE(tieCraftStatus), 9, "Unknown 9"},
        {QMR_TABLE(tieCraftStatus), 19, "Unknown 19"},
        {QMR_TABLE(tieCraftStatus), 20, "100% Shields (Innulnerable)"},
        {QMR_TABLE(xvtCraftStatus), 20, "100% Shields (Innulnerable)"},
        {QMR_TABLE(tieSkills), 5, "Super Ace'"},
        {QMR_TABLE(tieConditions), 21, "must have 0% sheilds"},
        {QMR_TABLE(tieConditions), 23, "must launch all projectiles"},
        {QMR_TABLE(xvtConditions), 1, "*must arrive"},
        {QMR_TABLE(xvtConditions), 21, "must have 0% shields"},
        {QMR_TABLE(xvtConditions), 24, "Unknown 24"},
        {QMR_TABLE(xvtConditions), 29, "Unknown 29"},
        {QMR_TABLE(xvtConditions), 30, "must dock with"},
        {QMR_TABLE(xvtConditions), 42, "Unknown 42"},
        {QMR_TABLE(xvtConditions), 43, "*must enter and leave"},
        {QMR_TABLE(xvtConditions), 46, "*must be carried away"},
        {QMR_TABLE(xvtConditions), 47, "Unknown 47"},
        {QMR_TABLE(xvtConditions), 70, "Unknown 70"},
        {QMR_TABLE(tieFormations), 9, "High 'X'"},
        {QMR_TABLE(tieFormations), 12, "Review: High Victory"},
        {QMR_TABLE(tieFormations), 20, "Double Bottom"},
        {QMR_TABLE(xvtFormations), 16, "Unknown 16"},
        {QMR_TABLE(xvtFormations), 19, "Double Top"},
        {QMR_TABLE(xvtFormations), 20, "Unknown 20"},
        {QMR_TABLE(xvtFormations), 33, "Unknown 33"},
        {QMR_TABLE(tieTargetKinds), 8, "Global Group"},
        {QMR_TABLE(xvtTargetKinds), 0, "Unknown 0"},
        {QMR_TABLE(xvtTargetKinds), 11, "Unknown 11"},
        {QMR_TABLE(xvtTargetKinds), 12, "Team"},
        {QMR_TABLE(xvtTargetKinds), 13, "Unknown 13"},
        {QMR_TABLE(xvtTargetKinds), 22, "Unknown 22"},
        {QMR_TABLE(xvtTargetKinds), 23, "Global Unit"},
        {QMR_TABLE(xvtAmounts), 15, "---"},
        {QMR_TABLE(xvtAmounts), 17, "33% of"},
        {QMR_TABLE(xvtAmounts), 18, "Unknown 18"},
        {QMR_TABLE(xvtAmounts), 40, "Unknown 40"},
        {QMR_TABLE(tieOrders), 21, "Cap:  Fly Loop"},
        {QMR_TABLE(tieOrders), 39, "Cap:  Disabled"},
        {QMR_TABLE(xvtOrders), 5, "await boarding (ignore all attacks)"},
        {QMR_TABLE(xvtOrders), 22, "Cap:  Await return of"},
        {QMR_TABLE(xvtOrders), 37, "Kamikaze assault"},
        {QMR_TABLE(xvtOrders), 39, "Unknown 39"},
        {QMR_TABLE(tieFullStopConditions), 2, "Unknown 02"},
        {QMR_TABLE(tieDifficulties), 5, "< Hard"},
        {QMR_TABLE(xvtRadio), 8, "Team 8 pilots only"},
        {QMR_TABLE(xvtRadio), 9, "Player Flight 1"},
        {QMR_TABLE(xvtRadio), 16, "Player Flight 8"},
        {QMR_TABLE(xvtTeams), 0, "Team 1"},
        {QMR_TABLE(xvtTeams), 9, "Team 10"},
        {QMR_TABLE(xvtPlayerFlights), 0, "AI Flight Roster only"},
        {QMR_TABLE(xvtPlayerFlights), 8, "Player Flight 8"},
        {QMR_TABLE(xvtWarheads), 8, "Ion Pulse"},
        {QMR_TABLE(xvtBeams), 6, "Unused"},
        {QMR_TABLE(xvtCountermeasures), 2, "Flare"},
        {QMR_TABLE(xvtCountermeasures), 4, "Unused"},
        {QMR_TABLE(xvtOptionalCraft), 4, "User-defined starfighters"},
        {QMR_TABLE(xvtGoalTypes), 3, "prevent (award bonus points)"},
        {QMR_TABLE(briefingCommands), 0, "(??? 00)"},
        {QMR_TABLE(briefingCommands), 9, "Box #1"},
        {QMR_TABLE(briefingCommands), 17, "Clear All Tags"},
        {QMR_TABLE(briefingCommands), 25, "Tag #8"},
        // names that repeat are still separate rows
        {QMR_TABLE(tieTagColours), 2, "Purple"},
        {QMR_TABLE(tieTagColours), 4, "Purple"},
        {QMR_TABLE(xvtTagColours), 5, "White"},
        {QMR_TABLE(tieCraftCategories), 0, "Starfighters"},
        {QMR_TABLE(tieCraftCategories), 4, "Starfighters"},
        {QMR_TABLE(tieOrders), 24, "Cap:  Wait"},
        {QMR_TABLE(tieOrders), 30, "Cap:  Wait"},
        {QMR_TABLE(tieOrders), 31, "Cap:  Board Targets"},
        {QMR_TABLE(tieOrders), 32, "Cap:  Board Targets"},
        {QMR_TABLE(xvtOrders), 24, "Cap:  Wait"},
        {QMR_TABLE(xvtOrders), 30, "Cap:  Wait"},
        {QMR_TABLE(xvtOrders), 31, "Cap:  Board Targets"},
        {QMR_TABLE(xvtOrders), 32, "Cap:  Board Targets"},
    };
    const LookupTables tables = FilledTables();
    for (const Case& c : cases) {
        const NameTable& t = tables.*c.table.member;
        // Checked before indexing, so a table that is too short stops this case instead of reading
        // past its end.
        ASSERT_LT(c.row, t.size()) << c.table.name;
        EXPECT_EQ(t[c.row], c.text) << c.table.name << " row " << c.row;
    }
}

// The XvT tables that mirror a TIE Fighter table match it everywhere
// except the rows that name something else.
TEST(LookupTablesTest, XvtTablesDifferFromTieOnlyInTheirOwnRows) {
    // One row where the two tables differ on purpose, with the text each of them holds there.
    struct Row {
        std::size_t row;
        const char* tie;
        const char* xvt;
    };
    // A TIE table, its XvT counterpart, and the only rows at which they may differ; an empty list
    // means the two tables must be equal.
    struct Case {
        NamedTable tie, xvt;
        std::vector<Row> differences;
    };
    const Case cases[] = {
        {QMR_TABLE(tieCraftTypes), QMR_TABLE(xvtCraftTypes), {{4, "B-wing", "Z-95 Headhunter"}}},
        {QMR_TABLE(tieCraftStatus),
         QMR_TABLE(xvtCraftStatus),
         {{9, "Unknown 9", "Hyperdrive Added"},
          {12, "Unknown 12", "200% Shields"},
          {18, "Unknown 18", "200% Shields"},
          {19, "Unknown 19", "50% Shields"}}},
        {QMR_TABLE(tieSkills), QMR_TABLE(xvtSkills), {{5, "Super Ace'", "Super Ace"}}},
        {QMR_TABLE(tieMarkings), QMR_TABLE(xvtMarkings), {{3, "Black", "Green"}}},
        {QMR_TABLE(tieIffs), QMR_TABLE(xvtIffs), {}},
        {QMR_TABLE(tieCraftCategories), QMR_TABLE(xvtCraftCategories), {}},
        {QMR_TABLE(tieObjectCategories), QMR_TABLE(xvtObjectCategories), {}},
        {QMR_TABLE(tieLogic), QMR_TABLE(xvtLogic), {}},
        {QMR_TABLE(tieTagColours), QMR_TABLE(xvtTagColours), {}},
    };
    const LookupTables tables = FilledTables();
    for (const Case& c : cases) {
        // Copies are taken because the loop below overwrites XvT rows, and the filled tables are
        // const.
        NameTable tie = tables.*c.tie.member;
        NameTable xvt = tables.*c.xvt.member;
        // Without this an empty TIE table would pass the final comparison whenever the XvT table
        // were empty too.
        ASSERT_FALSE(tie.empty()) << c.tie.name;
        for (const Row& d : c.differences) {
            ASSERT_LT(d.row, tie.size()) << c.tie.name;
            ASSERT_LT(d.row, xvt.size()) << c.xvt.name;
            EXPECT_EQ(tie[d.row], d.tie) << c.tie.name << " row " << d.row;
            EXPECT_EQ(xvt[d.row], d.xvt) << c.xvt.name << " row " << d.row;
            // Once a listed difference has been checked, the XvT row is made equal to the TIE row,
            // so the whole-table comparison that follows fails only on differences that are not
            // listed; for craft types, row 4 "Z-95 Headhunter" becomes "B-wing" and the two tables
            // must then match.
            xvt[d.row] = tie[d.row];
        }
        // Vector equality also compares sizes, so an extra or missing row in either table fails
        // here.
        EXPECT_EQ(tie, xvt) << c.tie.name << " vs " << c.xvt.name;
    }
}

// Each block starts from fresh tables, so an empty table can only mean that this selector left it
// alone.
TEST(LookupTablesTest, SelectorFillsOnlyItsTables) {
    auto doc = std::make_unique<MissionDocument>();
    {
        LookupTables tables;
        FillLookupTables(tables, *doc, Platform::TieFighter, 1);
        EXPECT_EQ(tables.tieOrders.size(), 40u);
        EXPECT_EQ(tables.tieFullStopConditions.size(), 6u);
        EXPECT_TRUE(tables.xvtOrders.empty());
        EXPECT_TRUE(tables.xvtTeams.empty());
        EXPECT_TRUE(tables.briefingCommands.empty());
    }
    {
        LookupTables tables;
        FillLookupTables(tables, *doc, Platform::Xvt, 2);
        EXPECT_EQ(tables.xvtOrders.size(), 40u);
        EXPECT_EQ(tables.xvtOptionalCraft.size(), 5u);
        EXPECT_TRUE(tables.tieOrders.empty());
        EXPECT_TRUE(tables.tieDifficulties.empty());
        EXPECT_TRUE(tables.briefingCommands.empty());
    }
    {
        // Selector 3 fills the briefing commands even under Platform::Xvt, and neither craft type
        // table.
        LookupTables tables;
        FillLookupTables(tables, *doc, Platform::Xvt, 3);
        EXPECT_EQ(tables.briefingCommands.size(), 26u);
        EXPECT_TRUE(tables.tieCraftTypes.empty());
        EXPECT_TRUE(tables.xvtCraftTypes.empty());
    }
}

// A second fill restores row 1 to "X-wing" and drops the appended row, leaving 88 rows, so a fill
// replaces a table rather than adding to it.
TEST(LookupTablesTest, FillingAgainReplacesEditedRows) {
    auto doc = std::make_unique<MissionDocument>();
    LookupTables tables;
    FillLookupTables(tables, *doc, Platform::TieFighter, 1);
    tables.tieCraftTypes[1] = "changed";
    tables.tieCraftTypes.push_back("extra");
    FillLookupTables(tables, *doc, Platform::TieFighter, 1);
    EXPECT_EQ(tables.tieCraftTypes.size(), 88u);
    EXPECT_EQ(tables.tieCraftTypes[1], "X-wing");
}

// The document has live global groups 9 and 4, which a -1 rebuild would sort into place 0 as 4;
// both table sizes and the first two list places must stay at 0 for every other selector.
TEST(LookupTablesTest, OtherSelectorsDoNothing) {
    auto doc = std::make_unique<MissionDocument>();
    doc->xvt.header.setInt16(XvtHeader::flightGroupCount, 2);
    doc->xvt.flightGroups[0].setByte(XvtFlightGroup::globalGroup, 9);
    doc->xvt.flightGroups[1].setByte(XvtFlightGroup::globalGroup, 4);
    for (int selector : {0, 4, 5, -3, 100}) {
        LookupTables tables;
        FillLookupTables(tables, *doc, Platform::Xvt, selector);
        EXPECT_EQ(tables.tieCraftTypes.size() + tables.xvtCraftTypes.size() +
                      tables.briefingCommands.size(),
                  0u)
            << selector;
        EXPECT_EQ(doc->xvt.globalGroupList[0], 0) << selector;
        EXPECT_EQ(doc->xvt.globalGroupList[1], 0) << selector;
    }
}

// With groups 9 and 4, selector -1 writes the sorted list 4, 9 and leaves the unit list at 0; with
// units 6 and 6, selector -2 writes 6, then 0 for the place the duplicate would have taken.
TEST(LookupTablesTest, NegativeSelectorsRebuildTheGlobalLists) {
    auto doc = std::make_unique<MissionDocument>();
    doc->xvt.header.setInt16(XvtHeader::flightGroupCount, 2);
    doc->xvt.flightGroups[0].setByte(XvtFlightGroup::globalGroup, 9);
    doc->xvt.flightGroups[1].setByte(XvtFlightGroup::globalGroup, 4);
    doc->xvt.flightGroups[0].setByte(XvtFlightGroup::globalUnit, 6);
    doc->xvt.flightGroups[1].setByte(XvtFlightGroup::globalUnit, 6);
    LookupTables tables;

    FillLookupTables(tables, *doc, Platform::Xvt, -1);
    EXPECT_EQ(doc->xvt.globalGroupList[0], 4);
    EXPECT_EQ(doc->xvt.globalGroupList[1], 9);
    EXPECT_EQ(doc->xvt.globalUnitList[0], 0);

    FillLookupTables(tables, *doc, Platform::Xvt, -2);
    EXPECT_EQ(doc->xvt.globalUnitList[0], 6);
    EXPECT_EQ(doc->xvt.globalUnitList[1], 0);
    // The negative selectors rebuild lists only and fill no name table.
    EXPECT_TRUE(tables.xvtCraftTypes.empty());
}

// Index 4 reads a different name on each platform; 88, 255 and -1 fall outside the 88 rows and
// yield an empty string, as does Platform::None.
TEST(LookupTablesTest, CraftTypeNameReadsThePlatformTable) {
    EXPECT_EQ(CraftTypeName(Platform::TieFighter, 4), "B-wing");
    EXPECT_EQ(CraftTypeName(Platform::Xvt, 4), "Z-95 Headhunter");
    EXPECT_EQ(CraftTypeName(Platform::TieFighter, 0), "Unassigned");
    EXPECT_EQ(CraftTypeName(Platform::Xvt, 87), "Planet");
    EXPECT_EQ(CraftTypeName(Platform::TieFighter, 88), "");
    EXPECT_EQ(CraftTypeName(Platform::Xvt, 255), "");
    EXPECT_EQ(CraftTypeName(Platform::Xvt, -1), "");
    EXPECT_EQ(CraftTypeName(Platform::None, 1), "");
}

// ---------------------------------------------------------------- global lists

constexpr std::uint8_t kUntouched = 0xEE;

using ByteList = std::vector<std::uint8_t>;
using DerivedList = std::array<std::uint8_t, kMaxFlightGroups + 1>;

// A list that RebuildGlobalLists can rebuild: its platform and the negative selector that picks
// it.
struct Target {
    const char* name;
    Platform platform;
    int selector;
};

// Only these three pairings rebuild a list; TIE Fighter has no global unit list.
const Target kTargets[] = {
    {"TIE global groups", Platform::TieFighter, -1},
    {"XvT global groups", Platform::Xvt, -1},
    {"XvT global units", Platform::Xvt, -2},
};

// A document whose live flight groups carry `values` in the target's byte
// and whose derived lists all hold kUntouched.
std::unique_ptr<MissionDocument> DocumentWith(const Target& target, const ByteList& values) {
    // All three derived lists start as kUntouched, so any place the rebuild writes can be told
    // apart from one it never reaches.
    auto doc = std::make_unique<MissionDocument>();
    doc->tie.globalGroupList.fill(kUntouched);
    doc->xvt.globalGroupList.fill(kUntouched);
    doc->xvt.globalUnitList.fill(kUntouched);
    // The header keeps the flight group count as a 16-bit field, so the size is narrowed to
    // std::int16_t; the tests pass at most 100 values.
    const auto count = static_cast<std::int16_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (target.platform == Platform::TieFighter) {
            doc->tie.flightGroups[i].setByte(TieFlightGroup::globalGroup, values[i]);
        } else {
            // On XvT the selector decides which byte is seeded: -1 the global group, anything else
            // here the global unit.
            doc->xvt.flightGroups[i].setByte(
                target.selector == -1 ? XvtFlightGroup::globalGroup : XvtFlightGroup::globalUnit,
                values[i]);
        }
    }
    if (target.platform == Platform::TieFighter) {
        doc->tie.header.setInt16(TieHeader::flightGroupCount, count);
    } else {
        doc->xvt.header.setInt16(XvtHeader::flightGroupCount, count);
    }
    return doc;
}

// The derived list that the target's rebuild writes, so a test can read the result without a
// branch of its own.
const DerivedList& ListOf(const MissionDocument& doc, const Target& target) {
    if (target.platform == Platform::TieFighter) return doc.tie.globalGroupList;
    return target.selector == -1 ? doc.xvt.globalGroupList : doc.xvt.globalUnitList;
}

// A rebuild writes exactly as many places as there are live flight groups: the distinct values in
// ascending order, then 0 for each remaining place. For 3, 0, 3, 7 the distinct values are 0, 3,
// 7, so places 0 to 3 become 0, 3, 7, 0, and places 4 onward keep kUntouched.
TEST(GlobalListsTest, SortsDistinctValuesToTheFrontAndLeavesLaterPlaces) {
    struct Case {
        ByteList values;
        ByteList expected;  // places 0..n-1
    };
    const Case cases[] = {
        {{3, 0, 3, 7}, {0, 3, 7, 0}},
        {{5}, {5}},
        {{0}, {0}},
        {{9, 9, 9}, {9, 0, 0}},
        {{255, 0, 128, 1, 128}, {0, 1, 128, 255, 0}},
        {{7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7}},
        {{2, 1, 2, 1, 2, 1}, {1, 2, 0, 0, 0, 0}},
    };
    for (const Target& target : kTargets) {
        for (const Case& c : cases) {
            auto doc = DocumentWith(target, c.values);
            RebuildGlobalLists(*doc, target.platform, target.selector);
            const DerivedList& list = ListOf(*doc, target);
            // The iterator offset is converted to a signed type, as iterator arithmetic takes one.
            const ByteList front(list.begin(), list.begin() + static_cast<long>(c.values.size()));
            EXPECT_EQ(front, c.expected) << target.name;
            for (std::size_t i = c.values.size(); i < list.size(); ++i) {
                ASSERT_EQ(list[i], kUntouched) << target.name << " place " << i;
            }
        }
    }
}

// Values 99 down to 0 across 100 flight groups come out as 0 to 99 in places 0 to 99, and place
// 100, one past the live groups, keeps its marker.
TEST(GlobalListsTest, FullMissionUsesAllHundredFlightGroups) {
    ByteList values(100);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::uint8_t>(99 - i);
    for (const Target& target : kTargets) {
        auto doc = DocumentWith(target, values);
        RebuildGlobalLists(*doc, target.platform, target.selector);
        const DerivedList& list = ListOf(*doc, target);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(list[i], i) << target.name;
        EXPECT_EQ(list[100], kUntouched) << target.name;
    }
}

// Each document also carries data for a list that is not selected, here an XvT count on the TIE
// document, so a rebuild that strayed into the wrong list would overwrite a marker.
TEST(GlobalListsTest, OnlyTheSelectedListChanges) {
    const ByteList values{4, 2};
    auto tie = DocumentWith(kTargets[0], values);
    tie->xvt.header.setInt16(XvtHeader::flightGroupCount, 2);
    RebuildGlobalLists(*tie, Platform::TieFighter, -1);
    EXPECT_EQ(tie->tie.globalGroupList[0], 2);
    EXPECT_EQ(tie->xvt.globalGroupList[0], kUntouched);
    EXPECT_EQ(tie->xvt.globalUnitList[0], kUntouched);

    auto groups = DocumentWith(kTargets[1], values);
    RebuildGlobalLists(*groups, Platform::Xvt, -1);
    EXPECT_EQ(groups->xvt.globalGroupList[0], 2);
    EXPECT_EQ(groups->xvt.globalUnitList[0], kUntouched);
    EXPECT_EQ(groups->tie.globalGroupList[0], kUntouched);

    auto units = DocumentWith(kTargets[2], values);
    RebuildGlobalLists(*units, Platform::Xvt, -2);
    EXPECT_EQ(units->xvt.globalUnitList[0], 2);
    EXPECT_EQ(units->xvt.globalGroupList[0], kUntouched);
}

// Selector -2 names the global unit list, which only XvT has; on TIE Fighter neither the rebuild
// nor the fill writes any list, even though the XvT half holds a unit value of 8.
TEST(GlobalListsTest, GlobalUnitsOnTieFighterChangeNothing) {
    auto doc = DocumentWith(kTargets[0], {3, 1});
    doc->xvt.header.setInt16(XvtHeader::flightGroupCount, 2);
    doc->xvt.flightGroups[0].setByte(XvtFlightGroup::globalUnit, 8);
    LookupTables tables;
    RebuildGlobalLists(*doc, Platform::TieFighter, -2);
    FillLookupTables(tables, *doc, Platform::TieFighter, -2);
    for (const DerivedList* list :
         {&doc->tie.globalGroupList, &doc->xvt.globalGroupList, &doc->xvt.globalUnitList}) {
        for (std::uint8_t b : *list) ASSERT_EQ(b, kUntouched);
    }
}

// Platform::None, and the non-negative selectors 0 and 1, leave every list as it was.
TEST(GlobalListsTest, NoPlatformOrUnknownSelectorChangesNothing) {
    auto doc = DocumentWith(kTargets[1], {3, 1});
    doc->tie.header.setInt16(TieHeader::flightGroupCount, 2);
    RebuildGlobalLists(*doc, Platform::None, -1);
    RebuildGlobalLists(*doc, Platform::None, -2);
    RebuildGlobalLists(*doc, Platform::Xvt, 0);
    RebuildGlobalLists(*doc, Platform::Xvt, 1);
    for (const DerivedList* list :
         {&doc->tie.globalGroupList, &doc->xvt.globalGroupList, &doc->xvt.globalUnitList}) {
        for (std::uint8_t b : *list) ASSERT_EQ(b, kUntouched);
    }
}

// A count of 300 is read as the 100 flight group slots and no more: the two set values 5 and 1
// plus 98 slots of 0 give the distinct values 0, 1, 5, then 0 through place 99, and place 100
// keeps its marker.
TEST(GlobalListsTest, DamagedCountsStayInsideTheSlots) {
    for (const Target& target : kTargets) {
        // A count beyond the capacity reads the 100 slots and no more.
        auto big = DocumentWith(target, {5, 1});
        if (target.platform == Platform::TieFighter) {
            big->tie.header.setInt16(TieHeader::flightGroupCount, 300);
        } else {
            big->xvt.header.setInt16(XvtHeader::flightGroupCount, 300);
        }
        RebuildGlobalLists(*big, target.platform, target.selector);
        const DerivedList& list = ListOf(*big, target);
        EXPECT_EQ(list[0], 0) << target.name;
        EXPECT_EQ(list[1], 1) << target.name;
        EXPECT_EQ(list[2], 5) << target.name;
        EXPECT_EQ(list[99], 0) << target.name;
        EXPECT_EQ(list[100], kUntouched) << target.name;

        // Zero and negative counts touch nothing.
        for (std::int16_t count : {std::int16_t{0}, std::int16_t{-4}}) {
            auto small = DocumentWith(target, {5, 1});
            if (target.platform == Platform::TieFighter) {
                small->tie.header.setInt16(TieHeader::flightGroupCount, count);
            } else {
                small->xvt.header.setInt16(XvtHeader::flightGroupCount, count);
            }
            RebuildGlobalLists(*small, target.platform, target.selector);
            for (std::uint8_t b : ListOf(*small, target)) ASSERT_EQ(b, kUntouched) << target.name;
        }
    }
}

}  // namespace
}  // namespace qmr
