/*
 * Maps the flight group dialog's general panel onto the TIE Fighter and XvT flight group records
 * and stores what its controls edit. Each platform's PanelRecordTable places a byte block in the
 * record. For each of the 30 controls it gives the control's byte in the block and the lookup
 * table its list shows. The accessors read these tables and return -1, 0 or null for other
 * platforms. The text helpers read and write blank- and NUL-padded fields, and the ship list
 * helpers build the Special Ship and Player's Ship lists from the craft count. StorePanelValue
 * writes one control's byte and routes a Ship Count change through ApplyShipCount.
 */
#include "editor/core/panel_rules.h"

#include <algorithm>

namespace qmr {

// ------------------------------------------------------------ general block

namespace {

using T = TieFlightGroup;
using X = XvtFlightGroup;
using L = LookupTables;

// TIE's block is 26 bytes from specialCraft. blockByte gives control k's byte or -1, and the list
// tables line up with k. The three trailing -1s stand where XvT gives the unknown12,
// countermeasures and globalUnit offsets.
constexpr PanelRecordTable kTiePanel{
    T::specialCraft.offset,
    26,
    // k = 8, 18, 19 and 20 are XvT's.
    {0, 1, 2, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12, 13, 14, 15, 16, -1, -1,
     -1, 17, 18, 19, 20, 21, 22, 23, 24, 25},
    {nullptr, nullptr, &L::tieCraftTypes, nullptr, &L::tieCraftStatus, &L::tieWarheads,
     &L::tieBeams, &L::tieIffs, nullptr, &L::tieSkills, &L::tieMarkings, &L::tieRadio, nullptr,
     &L::tieFormations, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &L::tieDifficulties},
    {T::name, T::passengers, T::cargo, T::altCargo},
    T::kTextWidth - 1,
    -1,
    -1,
    -1,
};

// XvT's block is 30 bytes, with control k at byte k.
constexpr PanelRecordTable kXvtPanel{
    X::specialCraft.offset,
    30,
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
     20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
    {nullptr, nullptr, &L::xvtCraftTypes, nullptr, &L::xvtCraftStatus, &L::xvtWarheads,
     &L::xvtBeams, &L::xvtIffs, &L::xvtTeams, &L::xvtSkills, &L::xvtMarkings, &L::xvtRadio,
     nullptr, &L::xvtFormations, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     &L::xvtPlayerFlights, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {X::name, X::goalString, X::cargo, X::altCargo},
    X::kTextWidth - 1,
    X::unknown12.offset,
    X::countermeasures.offset,
    X::globalUnit.offset,
};

// These checks tie the block's end, and the unknown12 run of kPanelUnknownACount bytes, to the
// record layouts. A shifted field offset then fails to compile instead of moving the controls'
// bytes.
static_assert(kTiePanel.blockOffset + 25 == T::difficultyLevels.offset);
static_assert(kXvtPanel.blockOffset + 29 == X::unknown29.offset);
static_assert(X::unknown12.offset + kPanelUnknownACount - 1 == X::unknown18.offset);

}  // namespace

// Only TIE Fighter and XvT have a general panel; any other platform gets null.
const PanelRecordTable* PanelTable(Platform platform) {
    switch (platform) {
        case Platform::TieFighter: return &kTiePanel;
        case Platform::Xvt: return &kXvtPanel;
        default: return nullptr;
    }
}

int PanelBlockSize(Platform platform) {
    const PanelRecordTable* table = PanelTable(platform);
    return table ? table->blockSize : 0;
}

int PanelBlockOffset(Platform platform) {
    const PanelRecordTable* table = PanelTable(platform);
    return table ? table->blockOffset : 0;
}

int PanelBlockByte(Platform platform, int k) {
    const PanelRecordTable* table = PanelTable(platform);
    // A control out of range or missing on the platform gives -1, as k = 8 does on TIE Fighter.
    if (!table || k < 0 || k >= kPanelControlCount) return -1;
    return table->blockByte[static_cast<std::size_t>(k)];
}

int PanelControlIndex(Platform platform, int i) {
    const PanelRecordTable* table = PanelTable(platform);
    // The inverse of PanelBlockByte: the first control whose byte is i, found by a linear search,
    // or -1.
    if (!table || i < 0 || i >= table->blockSize) return -1;
    const auto& bytes = table->blockByte;
    const auto it = std::find(bytes.begin(), bytes.end(), i);
    return it == bytes.end() ? -1 : static_cast<int>(it - bytes.begin());
}

const NameTable* PanelListTable(const LookupTables& tables, Platform platform, int k) {
    const PanelRecordTable* table = PanelTable(platform);
    if (!table || k < 0 || k >= kPanelControlCount) return nullptr;
    const auto member = table->listTable[static_cast<std::size_t>(k)];
    // The stored entry is a pointer to a LookupTables member, applied to the tables passed in; it
    // is null for controls without a list.
    return member ? &(tables.*member) : nullptr;
}

std::vector<std::string> CountermeasureEntries(const LookupTables& tables) {
    // At most the first three countermeasure lines, fewer when the table is shorter.
    const auto n = std::min<std::size_t>(3, tables.xvtCountermeasures.size());
    return {tables.xvtCountermeasures.begin(),
            tables.xvtCountermeasures.begin() + static_cast<std::ptrdiff_t>(n)};
}

// ------------------------------------------------------------ text fields

std::string ShownFieldText(std::span<const std::uint8_t> field) {
    // The text ends at the first NUL or the field's end. Trailing blanks are dropped, leading ones
    // kept, and no encoding is converted.
    auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    std::string s(field.begin(), end);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

namespace {
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
}  // namespace

void StoreTypedText(std::span<std::uint8_t> field, std::string_view typed, Platform platform) {
    if (field.empty()) return;
    const bool xvt = platform == Platform::Xvt;
    // XvT drops blanks at both ends of the typed text; TIE Fighter keeps it as typed.
    const std::string_view text = xvt ? TrimSpaces(typed) : typed;
    // Text longer than the field is cut to fit, and the rest of the field is padded with blanks.
    const std::size_t n = std::min(field.size(), text.size());
    std::copy_n(text.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), std::uint8_t{' '});
    // Trailing spaces become NULs; on TIE Fighter the last character keeps
    // its padding.
    std::size_t start = field.size() - 1;
    // Example: an 8-byte TIE Fighter field given "Red" becomes "Red", four NULs and a blank,
    // because the scan starts at the next-to-last byte; on XvT all five trailing bytes become NUL.
    if (!xvt) {
        // A one-byte TIE field keeps its byte as copied or padded.
        if (field.size() < 2) return;
        start = field.size() - 2;
    }
    // Going down from `start`, blanks turn into NUL and NULs are passed over; the first other byte
    // stops the scan, so blanks inside the text stay.
    for (std::size_t p = start + 1; p-- > 0;) {
        if (field[p] == ' ')
            field[p] = 0;
        else if (field[p] != 0)
            break;
    }
}

// ------------------------------------------------------------ ship lists

std::string ShipListName(std::span<const std::uint8_t> nameField) {
    auto end = std::find(nameField.begin(), nameField.end(), std::uint8_t{0});
    std::string s(nameField.begin(), end);
    // Unlike ShownFieldText, the name loses blanks at both ends.
    return std::string(TrimSpaces(s));
}

std::vector<std::string> SpecialShipEntries(std::string_view name, int craftCount) {
    std::vector<std::string> entries;
    const int n = std::max(0, craftCount);
    entries.reserve(static_cast<std::size_t>(n) + 1);
    // Count 3 and name "Red" give "1 Red", "2 Red", "3 Red", "None"; count 1 gives "Red", "None";
    // a zero or negative count gives only "None".
    for (int j = 1; j <= n; ++j)
        entries.push_back(n == 1 ? std::string(name) : std::to_string(j) + " " + std::string(name));
    entries.push_back("None");
    return entries;
}

std::vector<std::string> PlayerShipEntries(std::string_view name, int craftCount,
                                           Platform platform) {
    std::vector<std::string> entries = SpecialShipEntries(name, craftCount);
    entries.pop_back();  // the special ship list's "None"
    // Count 2 gives "None", "1 Red", "2 Red" on TIE Fighter and "1 Red", "2 Red" on XvT.
    if (platform == Platform::TieFighter) entries.insert(entries.begin(), "None");
    return entries;
}

// Matches the size of SpecialShipEntries without building it.
int SpecialShipEntryCount(int craftCount) { return std::max(0, craftCount) + 1; }

int PlayerShipEntryCount(int craftCount, Platform platform) {
    return std::max(0, craftCount) + (platform == Platform::TieFighter ? 1 : 0);
}

ShipBytes ApplyShipCount(Platform platform, ShipBytes before, std::uint8_t newCount,
                         const ShipListSelections& sel) {
    ShipBytes b = before;
    // A count of 0 is stored as 1.
    b.craftCount = newCount == 0 ? 1 : newCount;
    // With randomizeSpecial 0 the byte is the list line. It moves to line craftCount, the new
    // list's "None", when the shown line was past the new count or equalled sel.playerEntries.
    // With 1 the byte becomes 0.
    if (b.randomizeSpecial == 0) {
        if (sel.special == sel.playerEntries || sel.special > b.craftCount)
            b.specialCraft = b.craftCount;
        b.randomizeSpecial = 0;
    } else if (b.randomizeSpecial == 1) {
        b.specialCraft = 0;
    }
    const int lastPlayer = PlayerShipEntryCount(b.craftCount, platform) - 1;
    if (sel.player > lastPlayer) b.playerCraft = static_cast<std::uint8_t>(std::max(0, lastPlayer));
    return b;
}

ShipListSelections ShownShipSelections(Platform platform, const ShipBytes& bytes) {
    ShipListSelections sel;
    const int special = SpecialShipEntryCount(bytes.craftCount);
    // randomizeSpecial 1 shows the last line, "None", when the stored byte is within the list. 0
    // or 1 with the byte in range shows that line; anything else leaves sel.special at its
    // default.
    if (bytes.randomizeSpecial == 1 && bytes.specialCraft < special)
        sel.special = special - 1;
    else if (bytes.randomizeSpecial <= 1 && bytes.specialCraft < special)
        sel.special = bytes.specialCraft;
    sel.playerEntries = PlayerShipEntryCount(bytes.craftCount, platform);
    // A player byte past the list leaves sel.player at its default.
    if (bytes.playerCraft < sel.playerEntries) sel.player = bytes.playerCraft;
    return sel;
}

// ------------------------------------------------------------ one control's store

namespace {

// The number boxes of the panel's two pages.
constexpr std::array kPanelNumberBoxes = {3, 12, 14, 15, 16, 17, 18, 19, 21, 23, 24, 25, 26, 27, 28, 29};

}  // namespace

PanelControlKind PanelControlKindOf(Platform platform, const LookupTables& tables, int k) {
    // Without a byte on the platform a control is None; with a list table it is a List; a number
    // box is a Number; anything else is None, which StorePanelValue refuses.
    if (PanelBlockByte(platform, k) < 0) return PanelControlKind::None;
    if (PanelListTable(tables, platform, k) != nullptr) return PanelControlKind::List;
    if (std::find(kPanelNumberBoxes.begin(), kPanelNumberBoxes.end(), k) != kPanelNumberBoxes.end())
        return PanelControlKind::Number;
    return PanelControlKind::None;
}

bool StorePanelValue(std::span<std::uint8_t> record, Platform platform, const LookupTables& tables, int k,
                     int value) {
    const PanelRecordTable* table = PanelTable(platform);
    const PanelControlKind kind = PanelControlKindOf(platform, tables, k);
    // Values must fit one byte, and the record must reach the end of the block.
    if (table == nullptr || kind == PanelControlKind::None || value < 0 || value > 255) return false;
    if (record.size() < static_cast<std::size_t>(table->blockOffset + table->blockSize)) return false;
    if (kind == PanelControlKind::List) {
        const NameTable* lines = PanelListTable(tables, platform, k);
        // A list value must name one of the table's lines.
        if (static_cast<std::size_t>(value) >= lines->size()) return false;
    }
    const auto block = record.subspan(static_cast<std::size_t>(table->blockOffset),
                                      static_cast<std::size_t>(table->blockSize));
    const auto at = [&](int k2) -> std::uint8_t& {
        return block[static_cast<std::size_t>(PanelBlockByte(platform, k2))];
    };
    // Every control except Ship Count (k = 3) writes its own byte alone.
    if (k != 3) {
        at(k) = static_cast<std::uint8_t>(value);
        return true;
    }
    // "Ship Count:" keeps the ship lists consistent, from what they showed
    // for the count before.
    ShipBytes shown;
    // `shown` holds the old bytes, so ShownShipSelections can find which lines both lists showed
    // before the count changed.
    shown.specialCraft = at(0);
    shown.randomizeSpecial = at(1);
    shown.craftCount = at(3);
    shown.playerCraft = at(22);
    // `before` is the same bytes with the new count; ApplyShipCount stores that count (0 becomes
    // 1) and adjusts the special and player bytes to match.
    ShipBytes before;
    before.specialCraft = at(0);
    before.randomizeSpecial = at(1);
    before.craftCount = static_cast<std::uint8_t>(value);
    before.playerCraft = at(22);
    const ShipBytes after = ApplyShipCount(platform, before, before.craftCount, ShownShipSelections(platform, shown));
    // All four ship bytes are written back together, including the randomize byte.
    at(0) = after.specialCraft;
    at(1) = after.randomizeSpecial;
    at(3) = after.craftCount;
    at(22) = after.playerCraft;
    return true;
}

}  // namespace qmr
