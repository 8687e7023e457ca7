// Toolkit-free rules of the general flight data panel, shared with the
// mission check: which block byte a control edits and which list fills it,
// how a typed text is stored into a flight group's fixed-width field, and
// how the special and player's ship lists are built and kept consistent
// when the ship count changes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/mission_document.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

// ------------------------------------------------------------ general block

// Controls IDgeneral(k) / IDgeneralB(k) / IDoverflow(k) use k = 0..29.
inline constexpr int kPanelControlCount = 30;
// IDunknownA(0..6) edit seven bytes in a row.
inline constexpr int kPanelUnknownACount = 7;

// Where the panel's controls lie in one game's flight group record.
struct PanelRecordTable {
    int blockOffset;  // record offset of block byte 0
    int blockSize;    // one-byte fields in the block
    // The block byte control index k edits; -1 where k has none on the game.
    std::array<std::int8_t, kPanelControlCount> blockByte;
    // The lookup table that fills IDgeneral(k); null where the panel builds
    // the list itself (0, 1, 22) or the game has no list there.
    std::array<NameTable LookupTables::*, kPanelControlCount> listTable;
    // The text fields IDcargo(0..3), and the characters a text box takes.
    std::array<Field, 4> textFields;
    int textBoxLength;
    // Record offsets of the fields only XvT has; -1 on a game without them.
    int unknownAOffset;          // IDunknownA(0..6)
    int countermeasuresOffset;   // IDgeneralD
    int globalUnitOffset;        // IDgeneralC(2)
};

// The table of the platform's records, or null with no platform.
const PanelRecordTable* PanelTable(Platform platform);

// Number of one-byte fields in the general block: 26 TIE Fighter, 30 XvT.
int PanelBlockSize(Platform platform);
// Offset of block byte 0 in the flight group record: 48 TIE Fighter, 80 XvT.
int PanelBlockOffset(Platform platform);
// The block byte that control index k edits, or -1 when k has no byte on
// the platform (TIE Fighter 8, 18, 19, 20).
int PanelBlockByte(Platform platform, int k);
// The control index that shows block byte i, or -1 when i is out of range.
int PanelControlIndex(Platform platform, int i);

// The lookup table that fills IDgeneral(k) on the platform, or null when the
// list is not filled from a table (lists 0, 1, 22 are built by the panel;
// the TIE Fighter lists 8 and 20 stay empty; XvT list 29 is not used).
const NameTable* PanelListTable(const LookupTables& tables, Platform platform, int k);

// The "CM Class:" list: the first three rows of the countermeasures table.
std::vector<std::string> CountermeasureEntries(const LookupTables& tables);

// ------------------------------------------------------------ text fields

// The text a box shows for a field: its bytes up to the first NUL, without
// trailing spaces.
std::string ShownFieldText(std::span<const std::uint8_t> field);

// Stores a typed text (Windows-1252 bytes) into a fixed-width text field.
// TIE Fighter: the text as typed, cut or padded with spaces to the width;
// trailing spaces become NULs scanning from the second-to-last character,
// so the last character keeps its padding space. XvT: the text without
// leading and trailing spaces, cut or padded to the width; trailing spaces
// become NULs scanning from the last character.
void StoreTypedText(std::span<std::uint8_t> field, std::string_view typed, Platform platform);

// ------------------------------------------------------------ ship lists

// A flight group name as the ship lists use it: up to the first NUL,
// without leading and trailing spaces.
std::string ShipListName(std::span<const std::uint8_t> nameField);

// "Special Ship:" entries: one per ship (the name alone for one ship, else
// "<j> <name>"), then "None". With no ships: "None" only.
std::vector<std::string> SpecialShipEntries(std::string_view name, int craftCount);

// "Player's Ship:" entries: on TIE Fighter "None" first, then one per ship
// as in the special ship list; on XvT the per-ship entries only.
std::vector<std::string> PlayerShipEntries(std::string_view name, int craftCount,
                                           Platform platform);

// Number of entries of each ship list for a ship count.
int SpecialShipEntryCount(int craftCount);
int PlayerShipEntryCount(int craftCount, Platform platform);

// The list selections taken before a ship count change (-1 = none).
struct ShipListSelections {
    int special = -1;        // selected position of "Special Ship:"
    int player = -1;         // selected position of "Player's Ship:"
    int playerEntries = 0;   // entry count of "Player's Ship:"
};

struct ShipBytes {
    std::uint8_t specialCraft = 0;
    std::uint8_t randomizeSpecial = 0;
    std::uint8_t craftCount = 0;
    std::uint8_t playerCraft = 0;
};

// The bytes after "Ship Count:" stores `newCount`: a count of 0 becomes 1;
// with randomizing off, a special ship whose selection was the player's
// list's entry count, or lies beyond the new count, becomes the new count
// ("None"); with randomizing on, the special ship becomes 0; a player's ship
// selection beyond the new player's list moves to its last entry.
ShipBytes ApplyShipCount(Platform platform, ShipBytes before, std::uint8_t newCount,
                         const ShipListSelections& selections);

// What the ship lists select while the panel shows these bytes: "Special
// Ship:" its line for the stored ship ("None" with randomizing on), nothing
// where the overflow box shows the byte; "Player's Ship:" the stored line,
// nothing beyond the list.
ShipListSelections ShownShipSelections(Platform platform, const ShipBytes& bytes);

// ------------------------------------------------------------ one control's store

// What control k of the panel is on a game: a list whose picked line stores
// its own number, a number box, or nothing that stores one byte by itself
// (no byte on the game, or a list whose lines follow the flight group: the
// special ship, randomize and the player's ship).
enum class PanelControlKind : std::uint8_t { None, List, Number };
PanelControlKind PanelControlKindOf(Platform platform, const LookupTables& tables, int k);

// Stores into a flight group record what the panel stores when line `value`
// of list k is picked, or when number box k is typed to read `value` (the
// reading of ReadNumberBox): the block byte, and after "Ship Count:" the
// special and player's ship bytes the panel derives from the lists it shows.
// False, with nothing written, for what the panel cannot store: no such
// control on the game, a line beyond the list, a value beyond a byte, or a
// record too short.
bool StorePanelValue(std::span<std::uint8_t> record, Platform platform, const LookupTables& tables, int k,
                     int value);

}  // namespace qmr
