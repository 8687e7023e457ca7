// Waypoint boxes without the toolkit: how a stored word shows in km and
// what a typed text stores.
#include "editor/core/waypoint_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

namespace qmr {
namespace {

TEST(WaypointRules, StoredWordsShowInTheirShortestKilometres) {
    struct Case {
        std::uint16_t word;
        bool opposite;
        const char* shown;
    };
    const Case cases[] = {
        {0, false, "0"},           {0, true, "0"},  // never "-0"
        {160, false, "1"},         {160, true, "-1"},
        {1974, false, "12.3375"},  {400, false, "2.5"},
        {65136, false, "-2.5"},    {65136, true, "2.5"},
        {65535, false, "-0.00625"}, {16000, false, "100"},
        {49535, false, "-100.00625"}, {49534, false, "309.5875"},
        {49536, true, "100"},      {1, false, "0.00625"},
        {63561, false, "-12.34375"}, {20481, false, "128.00625"},  // not 128.00626
        {32767, true, "-204.79375"}, {32768, false, "204.8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownCoordinateWord(c.word, c.opposite), c.shown) << c.word << " " << c.opposite;
    EXPECT_EQ(ShownKilometres(-0.0), "0");
    EXPECT_EQ(ShownKilometres(0.1), "0.1");
}

// Every word, either way round: the text is the stored value exactly (at
// most five decimals, times 160 the word's whole number of units), it fits
// the box, and within the typed limit it types back into the same word.
TEST(WaypointRules, EveryStoredWordShowsExactlyAndTypesBackToItself) {
    std::size_t longest = 0;
    for (int word = 0; word <= 0xFFFF; ++word) {
        for (bool opposite : {false, true}) {
            const int read = word >= 49535 ? word - 65536 : word;
            const int units = opposite ? -read : read;
            const std::string text = ShownCoordinateWord(static_cast<std::uint16_t>(word), opposite);
            longest = std::max(longest, text.size());
            const std::size_t point = text.find('.');
            ASSERT_TRUE(point == std::string::npos || text.size() - point - 1 <= 5) << text;
            double km = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), km);
            ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
            ASSERT_NEAR(km * 160.0, units, 1e-6) << word << " " << text;
            if (std::abs(units) <= 16000) {
                ASSERT_EQ(ReadWaypointBox(text, false, opposite).word, word) << text;
            }
        }
    }
    EXPECT_EQ(longest, static_cast<std::size_t>(kCoordinateBoxChars));
}

TEST(WaypointRules, TypedTextsStoreTheirLeadingNumberLimitedTo100Km) {
    struct Case {
        const char* text;
        bool letterKey;
        bool opposite;
        std::uint16_t word;
        std::optional<std::string> replacement;
    };
    const Case cases[] = {
        {"12.34", false, false, 1974, std::nullopt},   // round(1974.4)
        {"2.5", false, true, 65136, std::nullopt},     // y: -2.5 km
        {"-2.5", false, true, 400, std::nullopt},
        {"150", false, false, 16000, "100"},
        {"150", false, true, 49536, "100"},            // y: -100 km
        {"-150", false, false, 49536, "-100"},
        {"-150", false, true, 16000, "-100"},
        {"100", false, false, 16000, std::nullopt},
        {"-0.001", false, false, 65535, std::nullopt}, // the word's upper limit
        {"0.01", false, false, 2, std::nullopt},
        {"-0.01", false, false, 65534, std::nullopt},
        {"", false, false, 0, "0"},
        {"", false, true, 0, "0"},
        {"12a", true, false, 0, "0"},                  // a letter key resets the box
        {"a", true, true, 0, "0"},
        {"1,5", false, false, 160, std::nullopt},      // the number at the start
        {"--3", false, false, 0, std::nullopt},        // not a number: 0
        {"-", false, false, 0, std::nullopt},
        {".", false, false, 0, std::nullopt},
        {" 7", false, false, 1120, std::nullopt},
        {"1e5", false, false, 160, std::nullopt},
        {"99999999999999999999999999999999999999999999", false, false, 16000, "100"},
    };
    for (const Case& c : cases) {
        const WaypointBoxReading r = ReadWaypointBox(c.text, c.letterKey, c.opposite);
        EXPECT_EQ(r.word, c.word) << c.text << " " << c.opposite;
        EXPECT_EQ(r.replacement, c.replacement) << c.text << " " << c.opposite;
    }
}

}  // namespace
}  // namespace qmr
