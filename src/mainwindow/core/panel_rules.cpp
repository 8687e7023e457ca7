/*
 * Pure functions that map the general flight-group panel's control numbers to bytes of each game's
 * flight-group block, and convert between stored bytes and what the panel shows. The block
 * functions translate a control k into a block byte i and back; TIE Fighter has no byte for
 * controls 8, 18, 19 and 20. The number-box readers parse typed text into a byte from 0 to 255.
 * The text helpers handle NUL and space padding. The ship-list helpers build the special and
 * player ship lines from a craft count and settle the ship bytes after that count changes. Nothing
 * here keeps state; each result depends only on the arguments.
 */
#include "mainwindow/core/panel_rules.h"

#include <algorithm>
#include <cmath>

#include "document/coordinates.h"

namespace qmr {

// ------------------------------------------------------------ general block

int PanelBlockSize(Platform platform) {
    // XvT's block is 4 bytes longer than TIE Fighter's, one byte for each of the controls 8, 18,
    // 19 and 20 that only XvT has. Other platforms get 0, so PanelControlIndex rejects every index
    // for them.
    switch (platform) {
        case Platform::TieFighter: return 26;
        case Platform::Xvt: return 30;
        default: return 0;
    }
}

int PanelBlockOffset(Platform platform) {
    // Every platform other than XvT, None included, gets TIE Fighter's offset.
    return platform == Platform::Xvt ? static_cast<int>(XvtFlightGroup::specialCraft.offset)
                                     : static_cast<int>(TieFlightGroup::specialCraft.offset);
}

int PanelBlockByte(Platform platform, int k) {
    if (k < 0 || k >= kPanelControlCount) return -1;
    if (platform == Platform::Xvt) return k;
    if (platform != Platform::TieFighter) return -1;
    // TIE Fighter bytes run 0–7 for controls 0–7, then shift down past the missing controls: k=12
    // gives byte 11, k=21 gives 17, and k=29 gives 25, the last byte of its 26-byte block.
    if (k <= 7) return k;
    if (k >= 9 && k <= 17) return k - 1;
    if (k >= 21) return k - 4;
    return -1;  // 8, 18, 19, 20: XvT only
}

int PanelControlIndex(Platform platform, int i) {
    if (i < 0 || i >= PanelBlockSize(platform)) return -1;
    if (platform == Platform::Xvt) return i;
    if (i <= 7) return i;
    if (i <= 16) return i + 1;
    return i + 4;
}

// Returns nullptr where a control has no name table: team (8) and player flights (20) on TIE
// Fighter, control 29 on XvT, any control not listed, and platforms other than the two games.
const NameTable* PanelListTable(const LookupTables& t, Platform platform, int k) {
    const bool tie = platform == Platform::TieFighter;
    if (!tie && platform != Platform::Xvt) return nullptr;
    switch (k) {
        case 2: return tie ? &t.tieCraftTypes : &t.xvtCraftTypes;
        case 4: return tie ? &t.tieCraftStatus : &t.xvtCraftStatus;
        case 5: return tie ? &t.tieWarheads : &t.xvtWarheads;
        case 6: return tie ? &t.tieBeams : &t.xvtBeams;
        case 7: return tie ? &t.tieIffs : &t.xvtIffs;
        case 8: return tie ? nullptr : &t.xvtTeams;
        case 9: return tie ? &t.tieSkills : &t.xvtSkills;
        case 10: return tie ? &t.tieMarkings : &t.xvtMarkings;
        case 11: return tie ? &t.tieRadio : &t.xvtRadio;
        case 13: return tie ? &t.tieFormations : &t.xvtFormations;
        case 20: return tie ? nullptr : &t.xvtPlayerFlights;
        case 29: return tie ? &t.tieDifficulties : nullptr;
        default: return nullptr;
    }
}

std::vector<std::string> CountermeasureEntries(const LookupTables& tables) {
    // Takes at most the first three entries, or fewer when the table is shorter.
    const auto n = std::min<std::size_t>(3, tables.xvtCountermeasures.size());
    return {tables.xvtCountermeasures.begin(),
            tables.xvtCountermeasures.begin() + static_cast<std::ptrdiff_t>(n)};
}

// ------------------------------------------------------------ number boxes

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Skips leading spaces and tabs, then reads an optional sign, digits and an optional fraction, and
// ignores whatever follows. " -12.5kg" gives -12.5, ".5" gives 0.5 and "5." gives 5. "abc", "-" or
// "." have no digit and give nullopt. Exponents are not read.
std::optional<double> LeadingNumber(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
        negative = text[p] == '-';
        ++p;
    }
    double value = 0.0;
    bool anyDigit = false;
    while (p < text.size() && IsDigit(text[p])) {
        value = value * 10.0 + (text[p] - '0');
        anyDigit = true;
        ++p;
    }
    if (p < text.size() && text[p] == '.') {
        ++p;
        double scale = 0.1;
        while (p < text.size() && IsDigit(text[p])) {
            value += (text[p] - '0') * scale;
            scale /= 10.0;
            anyDigit = true;
            ++p;
        }
    }
    if (!anyDigit) return std::nullopt;
    return negative ? -value : value;
}

// Unreadable text reads as 0 and gets no replacement. Under ShowZero a negative number stores 0
// and writes "0" back. Otherwise only its magnitude counts, so "-7" stores 7. Values above 255
// store 255 and write "255" back: "300" becomes 255.
NumberBoxReading ReadNumberBox(std::string_view text, NegativeRule negative) {
    NumberBoxReading r;
    const double number = LeadingNumber(text).value_or(0.0);
    if (number < 0.0 && negative == NegativeRule::ShowZero) {
        r.replacement = "0";
        r.value = 0;
        return r;
    }
    const double rounded = RoundHalfEven(std::fabs(number));
    // Written as a negated test so that a NaN result also falls into the 255 branch.
    if (!(rounded <= 255.0)) {
        r.replacement = "255";
        r.value = 255;
        return r;
    }
    r.value = static_cast<std::uint8_t>(rounded);
    return r;
}

// ------------------------------------------------------------ text fields

std::string ShownFieldText(std::span<const std::uint8_t> field) {
    // Keeps the bytes up to the first NUL, or the whole field if there is none. It drops trailing
    // spaces and keeps leading ones: "Alpha  " followed by NULs gives "Alpha".
    auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    std::string s(field.begin(), end);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

namespace {
// Only the space character is trimmed; tabs stay.
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
}  // namespace

// XvT stores the typed text trimmed at both ends; TIE Fighter stores it as typed. Text longer than
// the field is cut to fit and the rest is space-filled. The trailing spaces are then turned to
// NULs. Example with a 5-byte field and "AB": TIE gives A,B,0,0,' ' and XvT gives A,B,0,0,0.
void StoreTypedText(std::span<std::uint8_t> field, std::string_view typed, Platform platform) {
    if (field.empty()) return;
    const bool xvt = platform == Platform::Xvt;
    const std::string_view text = xvt ? TrimSpaces(typed) : typed;
    const std::size_t n = std::min(field.size(), text.size());
    std::copy_n(text.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), std::uint8_t{' '});
    // Trailing spaces become NULs; on TIE Fighter the last character keeps
    // its padding.
    std::size_t start = field.size() - 1;
    if (!xvt) {
        // A one-byte TIE field keeps its single byte as copied.
        if (field.size() < 2) return;
        start = field.size() - 2;
    }
    // Counts down on an unsigned index using p-- > 0, so byte 0 is reached without wrapping. The
    // scan stops at the first byte that is neither space nor NUL, so inner spaces such as in "A B"
    // stay.
    for (std::size_t p = start + 1; p-- > 0;) {
        if (field[p] == ' ')
            field[p] = 0;
        else if (field[p] != 0)
            break;
    }
}

// ------------------------------------------------------------ ship lists

std::string ShipListName(std::span<const std::uint8_t> nameField) {
    // Same cut at the first NUL as ShownFieldText, but it trims spaces at both ends.
    auto end = std::find(nameField.begin(), nameField.end(), std::uint8_t{0});
    std::string s(nameField.begin(), end);
    return std::string(TrimSpaces(s));
}

// A count of 0 or less gives only "None". One craft gives the bare name. More craft are numbered:
// "Alpha" with 3 gives "1 Alpha", "2 Alpha", "3 Alpha", "None". The size always equals
// SpecialShipEntryCount.
std::vector<std::string> SpecialShipEntries(std::string_view name, int craftCount) {
    std::vector<std::string> entries;
    const int n = std::max(0, craftCount);
    entries.reserve(static_cast<std::size_t>(n) + 1);
    for (int j = 1; j <= n; ++j)
        entries.push_back(n == 1 ? std::string(name) : std::to_string(j) + " " + std::string(name));
    entries.push_back("None");
    return entries;
}

std::vector<std::string> PlayerShipEntries(std::string_view name, int craftCount,
                                           Platform platform) {
    std::vector<std::string> entries = SpecialShipEntries(name, craftCount);
    entries.pop_back();  // the special ship list's "None"
    if (platform == Platform::TieFighter) entries.insert(entries.begin(), "None");
    return entries;
}

int SpecialShipEntryCount(int craftCount) { return std::max(0, craftCount) + 1; }

int PlayerShipEntryCount(int craftCount, Platform platform) {
    return std::max(0, craftCount) + (platform == Platform::TieFighter ? 1 : 0);
}

// A count of 0 is stored as 1. When randomize is 0, a special selection past the count, or one
// equal to the player list's size, points the special byte at the last craft. When randomize is 1,
// the special byte is cleared. Example: XvT with count 2 and player selection 3 gives lastPlayer
// 1, so playerCraft becomes 1.
ShipBytes ApplyShipCount(Platform platform, ShipBytes before, std::uint8_t newCount,
                         const ShipListSelections& sel) {
    ShipBytes b = before;
    b.craftCount = newCount == 0 ? 1 : newCount;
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

}  // namespace qmr
