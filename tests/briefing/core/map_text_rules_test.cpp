/*
 * Checks the pure rules behind the briefing map texts: how a line of the tags or texts list maps
 * to one of a briefing's strings, how a typed string loses its trailing spaces before it is
 * stored, and how StoreMapString writes a string or refuses an index outside the briefing's
 * strings.
 */
#include "briefing/core/map_text_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace qmr {
namespace {

using namespace std::string_literals;

TEST(MapTextRulesTest, ListLinesStandForTheirStrings) {
    struct Case {
        MapStringSet set;
        int line;
        int index;
    };
    const Case cases[] = {
        {MapStringSet::Tags, 0, 0},    {MapStringSet::Tags, 31, 31},
        {MapStringSet::Texts, 0, 32},  {MapStringSet::Texts, 31, 63},
        {MapStringSet::Tags, 32, -1},  {MapStringSet::Texts, 32, -1},
        {MapStringSet::Tags, -1, -1},  {MapStringSet::Texts, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapStringIndex(c.set, c.line), c.index) << static_cast<int>(c.set) << " " << c.line;
}

TEST(MapTextRulesTest, OnlyTrailingSpacesAreDropped) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    // Only trailing 0x20 spaces go; leading spaces, tabs, NUL and high bytes stay. The s suffix
    // keeps the embedded NUL inside the string.
    const Case cases[] = {
        {"Alpha  ", "Alpha"},
        {"", ""},
        {"   ", ""},
        {"  Red Two", "  Red Two"},
        {"A B ", "A B"},
        {"Tab\t", "Tab\t"},
        {"Nul\0 "s, "Nul\0"s},
        {"\xE9t\xE9 ", "\xE9t\xE9"},
    };
    for (const Case& c : cases) EXPECT_EQ(StoredMapString(c.typed), c.stored) << c.typed;
}

TEST(MapTextRulesTest, StoringSetsTheLengthToTheStoredCharacters) {
    Briefing b;
    b.strings[40] = "old text";
    EXPECT_TRUE(StoreMapString(b, 40, "Alpha  "));
    EXPECT_EQ(b.strings[40], "Alpha");
    EXPECT_EQ(b.strings[40].size(), 5u);
    EXPECT_TRUE(StoreMapString(b, 0, ""));
    EXPECT_EQ(b.strings[0].size(), 0u);

    // The refused stores are checked against the whole briefing, not just one string.
    const Briefing before = b;
    EXPECT_FALSE(StoreMapString(b, -1, "x"));
    EXPECT_FALSE(StoreMapString(b, kBriefingStringCount, "x"));
    EXPECT_EQ(b, before);
}

}  // namespace
}  // namespace qmr
