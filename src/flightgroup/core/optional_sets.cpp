/*
 * Implements the configuration-set and payload-slot rules on byte spans owned by the caller,
 * writing through them in place. Insertion and deletion first count the sets in use, then shift
 * whole sets across the three parallel arrays and report which line to select. The payload pair
 * converts between a list's selected lines and 1-based slot bytes.
 */
#include "flightgroup/core/optional_sets.h"

#include <algorithm>
#include <cstddef>

namespace qmr {

namespace {

constexpr std::size_t kSets = static_cast<std::size_t>(kConfigurationSets);

bool IsZeroSet(const ConfigurationSets& sets, std::size_t k) {
    return sets.types[k] == 0 && sets.counts[k] == 0 && sets.waves[k] == 0;
}

void CopySet(const ConfigurationSets& sets, std::size_t from, std::size_t to) {
    sets.types[to] = sets.types[from];
    sets.counts[to] = sets.counts[from];
    sets.waves[to] = sets.waves[from];
}

void SetTo(const ConfigurationSets& sets, std::size_t k, std::uint8_t value) {
    sets.types[k] = value;
    sets.counts[k] = value;
    sets.waves[k] = value;
}

}  // namespace

bool ConfigurationSets::valid() const {
    return types.size() == kSets && counts.size() == kSets && waves.size() == kSets;
}

int CountConfigurationSets(const ConfigurationSets& sets) {
    if (!sets.valid()) return 0;
    // Scans from the top down, so the first set that is not all zero gives the count; zero sets
    // below it are counted.
    for (std::size_t k = kSets; k > 0; --k)
        if (!IsZeroSet(sets, k - 1)) return static_cast<int>(k);
    return 0;
}

SetEdit InsertConfigurationSet(const ConfigurationSets& sets, int selected) {
    const int n = CountConfigurationSets(sets);
    if (!sets.valid() || n >= kConfigurationSets) return {};
    // Example: with n = 3, selected = 1 inserts at 1, while selected = -1 or 3 appends at 3.
    const int at = selected >= 0 && selected < n ? selected : n;
    // Sets at..8 move up; the old set 9 is all zeros since n < 10.
    for (std::size_t k = kSets - 1; k > static_cast<std::size_t>(at); --k) CopySet(sets, k - 1, k);
    SetTo(sets, static_cast<std::size_t>(at), 1);
    return {true, at};
}

SetEdit DeleteConfigurationSet(const ConfigurationSets& sets, int selected) {
    const int n = CountConfigurationSets(sets);
    if (!sets.valid() || selected < 0 || selected >= n) return {};
    for (std::size_t k = static_cast<std::size_t>(selected); k + 1 < kSets; ++k)
        CopySet(sets, k + 1, k);
    SetTo(sets, kSets - 1, 0);
    const int left = CountConfigurationSets(sets);
    return {true, left == 0 ? -1 : std::min(selected, left - 1)};
}

void StorePayloadSlots(std::span<std::uint8_t> slots, std::vector<int> selectedLines) {
    std::sort(selectedLines.begin(), selectedLines.end());
    selectedLines.erase(std::unique(selectedLines.begin(), selectedLines.end()),
                        selectedLines.end());
    std::size_t slot = 0;
    for (const int line : selectedLines) {
        // Lines above 254 would not fit line + 1 in a byte. Example: lines {3, 0, 3} stored into
        // four slots become 1, 4, 0, 0.
        if (line < 0 || line > 254 || slot >= slots.size()) continue;
        slots[slot++] = static_cast<std::uint8_t>(line + 1);
    }
    for (; slot < slots.size(); ++slot) slots[slot] = 0;
}

std::vector<int> ShownPayloadLines(std::span<const std::uint8_t> slots, int lineCount) {
    std::vector<int> lines;
    for (const std::uint8_t v : slots)
        if (v != 0 && v - 1 < lineCount) lines.push_back(v - 1);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

}  // namespace qmr
