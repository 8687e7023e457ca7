// The rules of an XvT flight group's optional solutions: the configuration
// sets of craft type, craft count and waves the player may fly instead (how
// many are in use, inserting and deleting one), and the payload slots that
// hold the optional warheads, beams and countermeasures.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qmr {

inline constexpr int kConfigurationSets = 10;

// The three parallel arrays of the configuration sets: set k is
// (types[k], counts[k], waves[k]). Each array must hold kConfigurationSets
// bytes; arrays of another size make every operation a no-op.
struct ConfigurationSets {
    std::span<std::uint8_t> types;
    std::span<std::uint8_t> counts;
    std::span<std::uint8_t> waves;

    bool valid() const;
};

// The number of sets in use: one more than the highest set whose three
// bytes are not all zero (0 when all are zero). Zero sets below it count.
int CountConfigurationSets(const ConfigurationSets& sets);

// What an insertion or deletion did: whether any byte changed, and the
// line of the set list to select afterwards (-1: none).
struct SetEdit {
    bool changed = false;
    int select = -1;
};

// Inserts the set (1, 1, 1) at the selected set, moving it and the sets
// above it one place up; with no set selected (selected outside the sets
// in use) the new set goes after the last one. Nothing happens when all
// ten sets are in use. The new set is to be selected.
SetEdit InsertConfigurationSet(const ConfigurationSets& sets, int selected);

// Deletes the selected set, moving the sets above it one place down and
// zeroing the last one. Nothing happens when `selected` names no set in
// use. The same line is to be selected afterwards, or the last one when it
// is now beyond the sets, or none when no set remains.
SetEdit DeleteConfigurationSet(const ConfigurationSets& sets, int selected);

// Payload slots: list line i stands for table row i + 1, and the used
// slots come first, in list order, the rest holding 0.
//
// Writes the selected lines (in any order; duplicates and lines that do
// not fit a byte are dropped) as line + 1 into the slots from the first,
// in ascending line order, and 0 into the remaining slots. Lines beyond
// the number of slots are dropped.
void StorePayloadSlots(std::span<std::uint8_t> slots, std::vector<int> selectedLines);

// The lines of a list of `lineCount` lines that the slots select: v - 1 for
// each slot holding v != 0 with v - 1 inside the list, ascending, each once.
std::vector<int> ShownPayloadLines(std::span<const std::uint8_t> slots, int lineCount);

}  // namespace qmr
