/*
 * Checks how a flight-group panel maps its controls onto record bytes on TIE Fighter and XvT.
 * Control index k maps to block byte i and back, and PanelBlockOffset plus i gives the record
 * field's offset. The tests also cover each platform's text field layout and list tables, how
 * typed text is padded and how stored text is shown, the special-ship and player's-ship list
 * entries, and how a ship-count change rewrites the special, randomize and player bytes. The last
 * test ties these together through StorePanelValue, which writes one control's value into a record
 * or leaves the record untouched.
 */
#include "editor/core/panel_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qmr {
namespace {

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------- block indices

TEST(PanelRulesTest, ControlIndexNamesTheRecordFieldOnEachPlatform) {
    // Each case pairs a control index k on one platform with the record field that control is
    // expected to edit.
    struct Case {
        Platform platform;
        int k;
        Field field;
    };
    const Case cases[] = {
        {Platform::TieFighter, 0, TieFlightGroup::specialCraft},
        {Platform::TieFighter, 3, TieFlightGroup::craftCount},
        {Platform::TieFighter, 7, TieFlightGroup::iff},
        {Platform::TieFighter, 9, TieFlightGroup::aiSkill},
        {Platform::TieFighter, 15, TieFlightGroup::globalGroup},
        {Platform::TieFighter, 17, TieFlightGroup::waves},
        {Platform::TieFighter, 21, TieFlightGroup::unknown2},
        {Platform::TieFighter, 22, TieFlightGroup::playerCraft},
        {Platform::TieFighter, 28, TieFlightGroup::unknown9},
        {Platform::TieFighter, 29, TieFlightGroup::difficultyLevels},
        {Platform::Xvt, 0, XvtFlightGroup::specialCraft},
        {Platform::Xvt, 8, XvtFlightGroup::team},
        {Platform::Xvt, 15, XvtFlightGroup::globalGroup},
        {Platform::Xvt, 18, XvtFlightGroup::unknown10},
        {Platform::Xvt, 19, XvtFlightGroup::unknown1},
        {Platform::Xvt, 20, XvtFlightGroup::playerFlight},
        {Platform::Xvt, 22, XvtFlightGroup::playerCraft},
        {Platform::Xvt, 29, XvtFlightGroup::unknown29},
    };
    // The mapping must round-trip: k gives block byte i, the block offset plus i lands on the
    // field's offset, and i maps back to k. For example, TIE control 3 must land on craftCount.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field.name));
        const int i = PanelBlockByte(c.platform, c.k);
        // ASSERT returns from the whole test, so one unmapped control ends the loop before a -1
        // byte is added to the block offset.
        ASSERT_GE(i, 0);
        EXPECT_EQ(PanelBlockOffset(c.platform) + i, c.field.offset);
        EXPECT_EQ(PanelControlIndex(c.platform, i), c.k);
    }
}

TEST(PanelRulesTest, XvtOnlyControlsHaveNoTieFighterByte) {
    // On XvT these controls edit team, unknown10, unknown1 and playerFlight, as the previous test
    // shows; TIE Fighter reports -1 for each.
    for (int k : {8, 18, 19, 20}) EXPECT_EQ(PanelBlockByte(Platform::TieFighter, k), -1) << k;
    // The four controls TIE lacks account for the size gap: 30 - 4 = 26 block bytes.
    EXPECT_EQ(PanelBlockSize(Platform::TieFighter), 26);
    EXPECT_EQ(PanelBlockSize(Platform::Xvt), 30);
    // One past each block's end yields -1 in both directions.
    EXPECT_EQ(PanelControlIndex(Platform::TieFighter, 26), -1);
    EXPECT_EQ(PanelBlockByte(Platform::Xvt, 30), -1);
    // Every TIE Fighter block byte has exactly one control.
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(PanelBlockByte(Platform::TieFighter, PanelControlIndex(Platform::TieFighter, i)),
                  i);
}

TEST(PanelRulesTest, TextFieldsAndXvtOnlyFieldsFollowThePlatform) {
    const PanelRecordTable* tie = PanelTable(Platform::TieFighter);
    const PanelRecordTable* xvt = PanelTable(Platform::Xvt);
    ASSERT_NE(tie, nullptr);
    ASSERT_NE(xvt, nullptr);
    // Platform::None has no table, so callers must check for null before dereferencing.
    EXPECT_EQ(PanelTable(Platform::None), nullptr);
    // Four text fields are packed back to back: 12 bytes wide on TIE, starting at 0, 12, 24 and
    // 36, and 20 wide on XvT, starting at 0, 20, 40 and 60.
    const int tieOffsets[] = {0, 12, 24, 36};
    const int xvtOffsets[] = {0, 20, 40, 60};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(tie->textFields[j].offset, tieOffsets[j]);
        EXPECT_EQ(tie->textFields[j].width, 12);
        EXPECT_EQ(xvt->textFields[j].offset, xvtOffsets[j]);
        EXPECT_EQ(xvt->textFields[j].width, 20);
    }
    // Each edit box's length is one less than its field width: 11 of 12 and 19 of 20.
    EXPECT_EQ(tie->textBoxLength, 11);
    EXPECT_EQ(xvt->textBoxLength, 19);
    EXPECT_EQ(xvt->unknownAOffset, 147);
    EXPECT_EQ(xvt->countermeasuresOffset, 1315);
    EXPECT_EQ(xvt->globalUnitOffset, 1318);
    // An offset of -1 marks a field the TIE record does not have.
    EXPECT_EQ(tie->unknownAOffset, -1);
    EXPECT_EQ(tie->countermeasuresOffset, -1);
    EXPECT_EQ(tie->globalUnitOffset, -1);
}

TEST(PanelRulesTest, ListTablesFollowThePlatform) {
    // Only the addresses of the members are compared, so a default, empty LookupTables is enough.
    LookupTables t;
    EXPECT_EQ(PanelListTable(t, Platform::TieFighter, 2), &t.tieCraftTypes);
    EXPECT_EQ(PanelListTable(t, Platform::Xvt, 2), &t.xvtCraftTypes);
    EXPECT_EQ(PanelListTable(t, Platform::Xvt, 8), &t.xvtTeams);
    // A control with no list on a platform yields nullptr. TIE has no team (8) or player-flight
    // (20) list, and XvT has no difficulty list (29).
    EXPECT_EQ(PanelListTable(t, Platform::TieFighter, 8), nullptr);
    EXPECT_EQ(PanelListTable(t, Platform::TieFighter, 20), nullptr);
    EXPECT_EQ(PanelListTable(t, Platform::Xvt, 20), &t.xvtPlayerFlights);
    EXPECT_EQ(PanelListTable(t, Platform::TieFighter, 29), &t.tieDifficulties);
    EXPECT_EQ(PanelListTable(t, Platform::Xvt, 29), nullptr);
    EXPECT_EQ(PanelListTable(t, Platform::Xvt, 11), &t.xvtRadio);
    for (int k : {0, 1, 3, 22}) EXPECT_EQ(PanelListTable(t, Platform::Xvt, k), nullptr) << k;

    // Only the three named entries are shown; the two "Unused" entries are left out.
    t.xvtCountermeasures = {"None", "Chaff", "Flare", "Unused", "Unused"};
    EXPECT_EQ(CountermeasureEntries(t), (Strings{"None", "Chaff", "Flare"}));
}

// ---------------------------------------------------------------- text fields

std::string Bytes(std::span<const std::uint8_t> s) { return std::string(s.begin(), s.end()); }
// Builds n NUL bytes, used to spell out the padding in expected field contents.
std::string Nuls(int n) { return std::string(static_cast<std::size_t>(n), '\0'); }

TEST(PanelRulesTest, TypedTextIsStoredByThePlatformsRule) {
    struct Case {
        Platform platform;
        std::string typed;
        std::string stored;
    };
    // TIE "Red Leader" has 10 characters, so it gets one NUL plus the kept space to fill 12. A
    // 13-character TIE name keeps its first 12 and loses the space. XvT "Red  Leader" keeps its
    // inner double space and gets 9 NULs to reach 20.
    const Case cases[] = {
        // TIE Fighter: as typed, padded to 12; the twelfth character keeps
        // its padding space.
        {Platform::TieFighter, "Alpha", "Alpha" + Nuls(6) + " "},
        {Platform::TieFighter, "", Nuls(11) + " "},
        {Platform::TieFighter, " Alpha ", " Alpha" + Nuls(5) + " "},
        {Platform::TieFighter, "A B", "A B" + Nuls(8) + " "},
        {Platform::TieFighter, "Red Leader", "Red Leader" + Nuls(1) + " "},
        {Platform::TieFighter, "ABCDEFGHIJKLM", "ABCDEFGHIJKL"},
        // XvT: trimmed, padded to 20, every trailing space a NUL.
        {Platform::Xvt, " Alpha ", "Alpha" + Nuls(15)},
        {Platform::Xvt, "Alpha", "Alpha" + Nuls(15)},
        {Platform::Xvt, "", Nuls(20)},
        {Platform::Xvt, "   ", Nuls(20)},
        {Platform::Xvt, "Red  Leader", "Red  Leader" + Nuls(9)},
        {Platform::Xvt, "ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The buffer is the platform's full text width, matching the layouts checked above.
        const std::size_t width = c.platform == Platform::Xvt ? 20 : 12;
        std::vector<std::uint8_t> field(width, 'x');  // old contents are replaced
        StoreTypedText(field, c.typed, c.platform);
        EXPECT_EQ(Bytes(field), c.stored);
    }
}

TEST(PanelRulesTest, ShownTextStopsAtNulAndDropsTrailingSpaces) {
    // The bytes after the NUL must not appear in either result.
    const std::string raw = std::string("  Alpha  ") + '\0' + "zz";
    const std::vector<std::uint8_t> field(raw.begin(), raw.end());
    // ShownFieldText keeps leading spaces, while ShipListName also drops them. A field of only
    // spaces shows as empty.
    EXPECT_EQ(ShownFieldText(field), "  Alpha");
    EXPECT_EQ(ShipListName(field), "Alpha");
    const std::vector<std::uint8_t> spaces(12, ' ');
    EXPECT_EQ(ShownFieldText(spaces), "");
}

// ---------------------------------------------------------------- ship lists

TEST(PanelRulesTest, ShipListsHaveOneEntryPerShip) {
    // With more than one ship, each is numbered from 1, and a single ship is shown by name alone.
    // "None" follows the ships, so its line index equals the ship count: 3 here, 1 for one ship.
    EXPECT_EQ(SpecialShipEntries("Alpha", 3), (Strings{"1 Alpha", "2 Alpha", "3 Alpha", "None"}));
    EXPECT_EQ(SpecialShipEntries("Alpha", 1), (Strings{"Alpha", "None"}));
    EXPECT_EQ(SpecialShipEntries("Alpha", 0), (Strings{"None"}));
    // TIE's player list puts "None" first, so ship n is on line n. XvT has no "None" line, so ship
    // n is on line n - 1.
    EXPECT_EQ(PlayerShipEntries("Alpha", 3, Platform::TieFighter),
              (Strings{"None", "1 Alpha", "2 Alpha", "3 Alpha"}));
    EXPECT_EQ(PlayerShipEntries("Alpha", 3, Platform::Xvt),
              (Strings{"1 Alpha", "2 Alpha", "3 Alpha"}));
    EXPECT_EQ(PlayerShipEntries("Alpha", 1, Platform::Xvt), (Strings{"Alpha"}));
    EXPECT_EQ(PlayerShipEntries("Alpha", 0, Platform::TieFighter), (Strings{"None"}));
    // 255 ships plus "None" give 256 entries.
    EXPECT_EQ(SpecialShipEntries("Alpha", 255).size(), 256u);
    // The count helpers agree with the list sizes without building the lists.
    EXPECT_EQ(SpecialShipEntryCount(3), 4);
    EXPECT_EQ(PlayerShipEntryCount(3, Platform::TieFighter), 4);
    EXPECT_EQ(PlayerShipEntryCount(3, Platform::Xvt), 3);
}

TEST(PanelRulesTest, ShipCountChangeKeepsSpecialAndPlayersShipConsistent) {
    struct Case {
        const char* what;
        Platform platform;
        ShipBytes before;  // special, randomize, count, player
        int newCount;
        ShipListSelections sel;  // special, player, player entries
        ShipBytes after;
    };
    const Case cases[] = {
        {"XvT: None stays None when raising", Platform::Xvt, {3, 0, 3, 0}, 5, {3, 0, 3},
         {5, 0, 5, 0}},
        {"XvT: None stays None when lowering", Platform::Xvt, {5, 0, 5, 0}, 2, {5, 0, 5},
         {2, 0, 2, 0}},
        {"XvT: a ship within the count stays", Platform::Xvt, {1, 0, 3, 2}, 5, {1, 2, 3},
         {1, 0, 5, 2}},
        {"XvT: a ship beyond the count becomes None", Platform::Xvt, {4, 0, 5, 0}, 2,
         {4, 0, 5}, {2, 0, 2, 0}},
        {"TIE: None keeps its value when raising", Platform::TieFighter, {3, 0, 3, 0}, 5,
         {3, 0, 4}, {3, 0, 5, 0}},
        {"TIE: None beyond the new count becomes None", Platform::TieFighter, {5, 0, 5, 5}, 2,
         {5, 5, 6}, {2, 0, 2, 2}},
        {"randomizing on: special ship 0", Platform::TieFighter, {3, 1, 3, 0}, 4, {3, 0, 4},
         {0, 1, 4, 0}},
        {"randomize above 1: special ship kept", Platform::Xvt, {7, 2, 3, 0}, 4, {-1, 0, 3},
         {7, 2, 4, 0}},
        {"count 0 becomes 1", Platform::Xvt, {0, 0, 3, 0}, 0, {0, 0, 3}, {0, 0, 1, 0}},
        {"XvT: player's ship beyond the list moves to the last", Platform::Xvt, {0, 0, 5, 4}, 2,
         {0, 4, 5}, {0, 0, 2, 1}},
        {"player's ship shown in the overflow box is kept", Platform::TieFighter,
         {0, 0, 5, 200}, 2, {0, -1, 6}, {0, 0, 2, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is cast to a byte, matching the single record byte it replaces.
        const ShipBytes r = ApplyShipCount(c.platform, c.before,
                                           static_cast<std::uint8_t>(c.newCount), c.sel);
        EXPECT_EQ(r.specialCraft, c.after.specialCraft);
        EXPECT_EQ(r.randomizeSpecial, c.after.randomizeSpecial);
        EXPECT_EQ(r.craftCount, c.after.craftCount);
        EXPECT_EQ(r.playerCraft, c.after.playerCraft);
    }
}

// One control's store into a whole record: the byte of a list's line or a
// box's number, the ship bytes derived from what the ship lists showed, and
// nothing at all for what the panel cannot store.
TEST(PanelRulesTest, OneControlStoresWhatThePanelStores) {
    // Both platforms' lists go into one LookupTables, so each case can use either platform.
    LookupTables tables;
    MissionDocument doc;
    FillLookupTables(tables, doc, Platform::TieFighter, 1);
    FillLookupTables(tables, doc, Platform::Xvt, 2);
    struct Case {
        const char* what;
        Platform platform;
        int k;
        int value;
        bool stored;
        ShipBytes after;  // special, randomize, count, player
    };
    const ShipBytes start{3, 0, 3, 2};  // "None" special ship, the player's ship 2
    // Case "ships 0 stores 1" shows a zero count is raised to 1 before the other ship bytes are
    // adjusted. TIE's player byte 2 then falls to the last line, 1. IFF value 5 is within the
    // filled list, while 6 is past its end and refused.
    const Case cases[] = {
        {"TIE ships raised: None stays None", Platform::TieFighter, 3, 5, true, {3, 0, 5, 2}},
        {"XvT ships raised: None follows the count", Platform::Xvt, 3, 5, true, {5, 0, 5, 2}},
        {"XvT ships lowered: the player's ship moves to the last", Platform::Xvt, 3, 1, true, {1, 0, 1, 0}},
        {"ships 0 stores 1", Platform::TieFighter, 3, 0, true, {1, 0, 1, 1}},
        {"a line of the IFF list", Platform::TieFighter, 7, 5, true, start},
        {"a line beyond the IFF list", Platform::TieFighter, 7, 6, false, start},
        {"the team is XvT's", Platform::TieFighter, 8, 1, false, start},
        {"the special ship's lines follow the flight group", Platform::Xvt, 0, 1, false, start},
        {"a number beyond a byte", Platform::Xvt, 17, 256, false, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PanelRecordTable& table = *PanelTable(c.platform);
        // The record is full-sized and zero-filled, so bytes outside the ship group start known.
        std::vector<std::uint8_t> record(c.platform == Platform::Xvt ? XvtFlightGroup::kSize : TieFlightGroup::kSize);
        // Reaches control k's byte through the block offset, the same route the first test
        // verified.
        const auto at = [&](int k) -> std::uint8_t& {
            return record[static_cast<std::size_t>(table.blockOffset + PanelBlockByte(c.platform, k))];
        };
        at(0) = start.specialCraft;
        at(1) = start.randomizeSpecial;
        at(3) = start.craftCount;
        at(22) = start.playerCraft;
        // A refused store must leave every byte of the record as it was.
        const std::vector<std::uint8_t> before = record;
        EXPECT_EQ(StorePanelValue(record, c.platform, tables, c.k, c.value), c.stored);
        if (!c.stored) {
            EXPECT_EQ(record, before);
            continue;
        }
        EXPECT_EQ(at(0), c.after.specialCraft);
        EXPECT_EQ(at(1), c.after.randomizeSpecial);
        EXPECT_EQ(at(3), c.after.craftCount);
        EXPECT_EQ(at(22), c.after.playerCraft);
        // The ship count is skipped because a 0 is stored as 1; for every other stored control,
        // the byte equals the value.
        if (c.k != 3) {
            EXPECT_EQ(at(c.k), c.value);
        }
    }
}

}  // namespace
}  // namespace qmr
