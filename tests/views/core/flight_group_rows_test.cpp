/*
 * Tests that turn flight group records into table rows: each test builds a mission of a chosen
 * platform and size, fills the lookup tables, writes raw bytes into the records and checks the
 * text of each column cell. The tests also check the IFF name lookup, which columns a game has,
 * and how validation findings are counted per flight group. RowSource binds the document, platform
 * and tables into the source that FlightGroupRows reads. Mission and SetTrigger are helpers shared
 * by the tests.
 */
#include "views/core/flight_group_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/templates.h"
#include "editor/core/roster_ops.h"

namespace qmr {
namespace {

using C = FlightGroupColumn;
using T = TieFlightGroup;
using X = XvtFlightGroup;

// Starts a new mission on the platform and inserts count - 1 more flight groups, passing index i -
// 1 for each, so Mission(p, 2) yields two records; the SessionState is local and thrown away.
std::unique_ptr<MissionDocument> Mission(Platform p, int count) {
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    MakeNewMission(*doc, state, p, "m.tie");
    for (int i = 1; i < count; ++i) InsertFlightGroup(*doc, p, i - 1);
    return doc;
}

// Writes a trigger's four consecutive bytes, in the order condition, kind, target, amount, from
// the given offset; each value is cast to one byte, so anything above 255 wraps.
void SetTrigger(std::span<std::uint8_t> b, std::size_t at, int condition, int kind, int target, int amount) {
    b[at] = static_cast<std::uint8_t>(condition);
    b[at + 1] = static_cast<std::uint8_t>(kind);
    b[at + 2] = static_cast<std::uint8_t>(target);
    b[at + 3] = static_cast<std::uint8_t>(amount);
}

// Indexes the row first, then the cell by the column enum's integer value.
const std::string& Cell(const std::vector<FlightGroupRow>& rows, int row, C c) {
    return rows[static_cast<std::size_t>(row)].text[static_cast<std::size_t>(c)];
}

// The cells of a row word its record through the name tables and the
// mission's own IFF names; a value beyond a list is its number.
TEST(FlightGroupRowsTest, CellsWordTheRecord) {
    LookupTables tables;
    {
        auto doc = Mission(Platform::TieFighter, 2);
        FillLookupTables(tables, *doc, Platform::TieFighter, 1);
        TieFlightGroup& a = doc->tie.flightGroups[0];
        TieFlightGroup& b = doc->tie.flightGroups[1];
        a.setRawText(T::name, "Alpha");
        b.setRawText(T::name, "Beta");
        // 250 lies past the craft name table, so the cell shows the bare number.
        b.setByte(T::craftType, 250);
        b.setByte(T::iff, 3);
        // The first twelve bytes are left empty, so IFF 3 reads "Pirates" while IFF 2 has no name
        // of its own and falls back to its default name, as checked below.
        doc->tie.header.setRawText(TieHeader::iffNames, std::string(12, '\0') + "Pirates");
        b.setByte(T::difficultyLevels, 1);  // Easy
        // Condition 2 with kind 1 and target 0 reads as "100% of 'Alpha' must be destroyed"; the
        // trigger set below uses condition 1 and reads as "At least one of 'Alpha' must arrive".
        SetTrigger(b.bytes, T::arrivalTriggerA.offset, 2, 1, 0, 0);
        SetTrigger(b.bytes, T::arrivalTriggerB.offset, 1, 1, 0, 4);
        b.setByte(T::arrivalLogic, 1);  // Or
        b.setByte(T::arrivalMethod, 1);
        b.setByte(T::arrivalMotherShip, 0);
        b.setByte(T::orderField(0, TieOrder::order), 2);  // Fly Loop
        b.setByte(T::orderField(0, TieOrder::target1Kind), 1);
        b.setByte(T::orderField(0, TieOrder::target1), 0);
        const FlightGroupRowSource source = RowSource(*doc, Platform::TieFighter, tables);
        const auto rows = FlightGroupRows(source, {0, 3});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(Cell(rows, 1, C::Number), "2");
        EXPECT_EQ(Cell(rows, 1, C::Name), "Beta");
        EXPECT_EQ(Cell(rows, 1, C::Craft), "250");
        EXPECT_EQ(Cell(rows, 1, C::Iff), "Pirates");
        EXPECT_EQ(Cell(rows, 1, C::Arrival),
                  "Easy · 100% of 'Alpha' must be destroyed Or At least one of 'Alpha' must arrive");
        EXPECT_EQ(Cell(rows, 1, C::MotherShip), "'Alpha'");
        EXPECT_EQ(Cell(rows, 1, C::FirstOrder), "Fly Loop 'Alpha'");
        EXPECT_EQ(Cell(rows, 1, C::Problems), "3");
        EXPECT_EQ(Cell(rows, 0, C::MotherShip), "");  // hyperspace
        EXPECT_EQ(rows[1].iff, 3);
        EXPECT_EQ(IffName(*doc, Platform::TieFighter, tables, 2), "Neutral 1");  // no name of its own
    }
    {
        auto doc = Mission(Platform::Xvt, 2);
        FillLookupTables(tables, *doc, Platform::Xvt, 2);
        XvtFlightGroup& b = doc->xvt.flightGroups[1];
        b.setByte(X::team, 200);
        b.setByte(X::aiSkill, 3);
        // Target 7 is past the two flight groups, so the cell names it by its one-based number,
        // "flight group 8", rather than by a name.
        SetTrigger(b.bytes, X::departureTriggerA.offset, 2, 1, 7, 0);  // a flight group not in the mission
        const auto rows = FlightGroupRows(RowSource(*doc, Platform::Xvt, tables), {});
        EXPECT_EQ(Cell(rows, 1, C::Team), "200");
        EXPECT_EQ(Cell(rows, 1, C::AiSkill), "Ace");
        EXPECT_EQ(Cell(rows, 1, C::Departure), "100% of flight group 8 must be destroyed");
        EXPECT_EQ(Cell(rows, 1, C::Problems), "");
        EXPECT_TRUE(ColumnOnGame(C::Team, Platform::Xvt));
        EXPECT_FALSE(ColumnOnGame(C::Team, Platform::TieFighter));
    }
}

TEST(FlightGroupRowsTest, FindingsAreCountedByTheirFlightGroup) {
    const std::vector<Finding> findings = {
        {Severity::Error, "flightGroups[1].craftType", "x"},
        {Severity::Warning, "flightGroups[1].arrivalTriggerA.target", "y"},
        {Severity::Warning, "messages[0].triggerA.target", "z"},
        {Severity::Warning, "flightGroups[7].iff", "beyond the count"},
    };
    // Findings are grouped by the index in their "flightGroups[n]" path. Paths under other lists,
    // and indices not below the count of 3, add nothing, so flight group 1 gets 2.
    EXPECT_EQ(ProblemCounts(findings, 3), (std::vector<int>{0, 2, 0}));
}

}  // namespace
}  // namespace qmr
