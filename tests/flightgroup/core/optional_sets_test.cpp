/*
 * Tests the configuration-set and payload-slot helpers on plain byte arrays, with no mission or
 * dialog behind them. Area lays up to ten (type, count, waves) sets out as a record stores them,
 * ten types then ten counts then ten waves. It hands the three ten-byte spans to the function
 * under test as a ConfigurationSets view and reads all ten sets back for comparison. Each test
 * runs a table of cases through one function and streams the case's description into every failing
 * expectation.
 */
#include "flightgroup/core/optional_sets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qmr {
namespace {

// One set as (type, count, waves).
using Set = std::array<std::uint8_t, 3>;
using Sets = std::vector<Set>;  // sets 0.. ; the rest of the ten are zeros

// The 30 bytes as a record holds them: ten types, ten counts, ten waves.
struct Area {
    // Zero-initialised, so every set the constructor does not write reads back as Z.
    std::array<std::uint8_t, 30> bytes{};

    // Field f of set k goes to byte 10 * f + k; for example, the waves of set 2 land at byte 22.
    explicit Area(const Sets& sets) {
        for (std::size_t k = 0; k < sets.size(); ++k)
            for (std::size_t f = 0; f < 3; ++f) bytes[10 * f + k] = sets[k][f];
    }
    // The three spans alias `bytes`, so whatever the function under test writes through the view
    // shows up in this Area.
    ConfigurationSets view() {
        return {std::span(bytes).subspan(0, 10), std::span(bytes).subspan(10, 10),
                std::span(bytes).subspan(20, 10)};
    }
    // Reverses the constructor's layout and always returns all ten sets, which is why expectations
    // are padded with Ten before they are compared.
    Sets all() const {
        Sets out(10);
        for (std::size_t k = 0; k < 10; ++k)
            for (std::size_t f = 0; f < 3; ++f) out[k][f] = bytes[10 * f + k];
        return out;
    }
};

// The ten sets, `sets` followed by zeros.
Sets Ten(Sets sets) {
    sets.resize(10, Set{0, 0, 0});
    return sets;
}

// Set k is (k + 2, 10 * k, k), so no type byte is zero and all ten sets are in use; set 0 is (2,
// 0, 0) and is kept by its type alone.
Sets Full() {
    Sets s;
    for (std::uint8_t k = 0; k < 10; ++k)
        s.push_back({static_cast<std::uint8_t>(k + 2), static_cast<std::uint8_t>(10 * k),
                     static_cast<std::uint8_t>(k)});
    return s;
}

constexpr Set A{4, 2, 1};
constexpr Set B{9, 0, 0};
constexpr Set C{0, 0, 3};
constexpr Set Z{0, 0, 0};
// The set that InsertConfigurationSet writes into the opened slot, as the insert cases below
// expect.
constexpr Set New{1, 1, 1};

// Zero sets below the highest non-zero set still count, so {A, Z, B} gives 3; a set is in use if
// any one of its three bytes is non-zero.
TEST(ConfigurationSets, CountIsOneMoreThanTheHighestSetInUse) {
    struct Case {
        const char* what;
        Sets sets;
        int n;
    } cases[] = {
        {"all zero", {}, 0},
        {"one set of a craft type only", {B}, 1},
        {"one set of waves only", {C}, 1},
        {"only set 4 in use", {Z, Z, Z, Z, A}, 5},
        {"a zero set below the highest counts", {A, Z, B}, 3},
        {"a count alone keeps a set", {Z, Set{0, 7, 0}}, 2},
        {"all ten", Full(), 10},
        {"only set 9 in use", {Z, Z, Z, Z, Z, Z, Z, Z, Z, C}, 10},
    };
    for (const Case& c : cases) {
        Area area(c.sets);
        EXPECT_EQ(CountConfigurationSets(area.view()), c.n) << c.what;
    }
}

// `select` is the line the edit leaves selected, and -1 whenever nothing changes or no set is
// left.
TEST(ConfigurationSets, InsertAndDelete) {
    // Nine sets, so an insert still has room to shift set 8 into set 9.
    Sets tenMinusLast = Full();
    tenMinusLast.pop_back();
    const Sets full = Full();
    // Deleting set 0 moves sets 1 to 9 down one place and leaves set 9 zero, which Ten supplies.
    Sets fullAfterDelete0(full.begin() + 1, full.end());
    Sets fullAfterDelete9 = tenMinusLast;
    struct Case {
        const char* what;
        bool insert;
        Sets before;
        int selected;
        bool changed;
        Sets after;
        int select;
    } cases[] = {
        {"insert at the third of three sets", true, {A, B, C}, 2, true, {A, B, New, C}, 2},
        {"insert at the first set", true, {A, B, C}, 0, true, {New, A, B, C}, 0},
        {"insert with none selected appends", true, {A, B, C}, -1, true, {A, B, C, New}, 3},
        {"insert with a line beyond the sets appends", true, {A, B}, 7, true, {A, B, New}, 2},
        {"insert into no sets makes set 0", true, {}, -1, true, {New}, 0},
        {"insert keeps a zero set below it", true, {A, Z, B}, 2, true, {A, Z, New, B}, 2},
        {"insert at ten sets does nothing", true, Full(), 3, false, Full(), -1},
        {"insert at nine sets fills set 9", true, tenMinusLast, 0, true,
         [&] {
             // Inserting at 0 puts New first and moves the nine sets up, filling all ten.
             Sets s{New};
             s.insert(s.end(), tenMinusLast.begin(), tenMinusLast.end());
             return s;
         }(),
         0},
        {"delete restores the order an insert changed", false, {A, B, New, C}, 2, true,
         {A, B, C}, 2},
        {"delete the only set", false, {A}, 0, true, {}, -1},
        {"delete the last set selects the new last", false, {A, B, C}, 2, true, {A, B}, 1},
        {"delete drops zero sets left on top", false, {A, Z, B}, 2, true, {A}, 0},
        {"delete keeps a zero set below another", false, {A, Z, B, C}, 0, true, {Z, B, C}, 0},
        {"delete the first of ten", false, Full(), 0, true, fullAfterDelete0, 0},
        {"delete the last of ten", false, Full(), 9, true, fullAfterDelete9, 8},
        {"delete with none selected does nothing", false, {A, B}, -1, false, {A, B}, -1},
        {"delete beyond the sets does nothing", false, {A, B}, 2, false, {A, B}, -1},
        {"delete in no sets does nothing", false, {}, 0, false, {}, -1},
    };
    for (const Case& c : cases) {
        Area area(c.before);
        const SetEdit edit = c.insert ? InsertConfigurationSet(area.view(), c.selected)
                                      : DeleteConfigurationSet(area.view(), c.selected);
        EXPECT_EQ(edit.changed, c.changed) << c.what;
        EXPECT_EQ(edit.select, c.select) << c.what;
        EXPECT_EQ(area.all(), Ten(c.after)) << c.what;
    }
}

// The third span is nine bytes long, so valid() is false; every call must leave all 29 bytes at 5.
// A default-constructed view is rejected as well.
TEST(ConfigurationSets, ArraysOfAnotherSizeAreLeftAlone) {
    std::array<std::uint8_t, 29> bytes{};
    bytes.fill(5);
    const ConfigurationSets shortSets{std::span(bytes).subspan(0, 10),
                                      std::span(bytes).subspan(10, 10),
                                      std::span(bytes).subspan(20, 9)};
    EXPECT_FALSE(shortSets.valid());
    EXPECT_EQ(CountConfigurationSets(shortSets), 0);
    EXPECT_FALSE(InsertConfigurationSet(shortSets, 0).changed);
    EXPECT_FALSE(DeleteConfigurationSet(shortSets, 0).changed);
    EXPECT_FALSE(InsertConfigurationSet(ConfigurationSets{}, -1).changed);
    for (std::uint8_t b : bytes) EXPECT_EQ(b, 5);
}

// A selected line L is stored as slot value L + 1. Values are written in ascending line order from
// slot 0 and the remaining slots are cleared, so lines {7, 2} still give {3, 8, 0, ...}.
TEST(PayloadSlots, SelectedLinesFillTheFirstSlotsInListOrder) {
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        const char* what;
        Bytes before;
        std::vector<int> lines;
        Bytes after;
    } cases[] = {
        {"Missiles then Ion Pulse", Bytes(8, 9), {2, 7}, {3, 8, 0, 0, 0, 0, 0, 0}},
        {"Ion Pulse then Missiles", Bytes(8, 9), {7, 2}, {3, 8, 0, 0, 0, 0, 0, 0}},
        {"nothing selected", {5, 3, 0, 0, 0, 0}, {}, Bytes(6, 0)},
        {"all four countermeasures", {0, 0, 0, 0}, {3, 0, 2, 1}, {1, 2, 3, 4}},
        {"a line twice counts once", Bytes(4, 0), {1, 1}, {2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bytes slots = c.before;
        StorePayloadSlots(slots, c.lines);
        EXPECT_EQ(slots, c.after) << c.what;
    }
}

// Slot value v stands for line v - 1 and 0 means empty. A value above lineCount is skipped, and
// lines come back sorted with duplicates removed: {5, 255, 4, 1} with four lines drops 5 and 255
// and yields {0, 3}.
TEST(PayloadSlots, StoredSlotsSelectTheirLinesAndSkipValuesBeyondTheList) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> slots;
        int lineCount;
        std::vector<int> lines;
    } cases[] = {
        {"empty slots", {0, 0, 0, 0}, 4, {}},
        {"in slot order", {3, 8, 0, 0, 0, 0, 0, 0}, 8, {2, 7}},
        {"out of order, with gaps and twice", {0, 6, 0, 2, 6, 0}, 6, {1, 5}},
        {"beyond the list", {5, 255, 4, 1}, 4, {0, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownPayloadLines(c.slots, c.lineCount), c.lines) << c.what;
}

}  // namespace
}  // namespace qmr
