/*
 * Checks the rules that turn text typed into editor boxes into stored values and back. Number and
 * byte boxes read a leading number, round halves to even and clamp to 0..255. A point box stores
 * fiftieths as a signed byte, a time value splits into a minute line and a seconds line, and
 * fixed-width text is trimmed, cut and filled with NULs. Each table pairs typed text with the
 * stored value and, where the box must be corrected, the text it shows instead; a null or empty
 * optional means the typed text stays.
 */
#include "editor/core/box_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qmr {
namespace {

struct BoxCase {
    const char* typed;
    std::uint8_t stored;
    std::optional<std::string> shown;  // the text the box must show instead
};

// ---------------------------------------------------------------- number boxes

TEST(BoxRulesTest, NumberBoxReadsLeadingNumberRoundedHalfToEven) {
    struct Case {
        const char* typed;
        int stored;
        const char* replacement;  // null: the box keeps what was typed
    };
    // Reading stops at the first character that cannot continue the number, so "12a" and "1e2"
    // keep 12 and 1. A minus sign is dropped, so "-99" stores 99. A half goes to the even
    // neighbour: "2.5" gives 2 and "3.5" gives 4. Anything above 255 after rounding stores 255 and
    // shows "255", including "255.5", which rounds to 256.
    const Case cases[] = {
        {"0", 0, nullptr},     {"7", 7, nullptr},      {"255", 255, nullptr},
        {"256", 255, "255"},   {"300", 255, "255"},    {"999", 255, "255"},
        {"-7", 7, nullptr},    {"-99", 99, nullptr},   {"abc", 0, nullptr},
        {"", 0, nullptr},      {"-", 0, nullptr},      {"12a", 12, nullptr},
        {"2.5", 2, nullptr},   {"3.5", 4, nullptr},    {"0.5", 0, nullptr},
        {"1.5", 2, nullptr},   {".5", 0, nullptr},     {"-.5", 0, nullptr},
        {"2.6", 3, nullptr},   {"+5", 5, nullptr},     {" 42", 42, nullptr},
        {"1e2", 1, nullptr},   {"254.5", 254, nullptr}, {"255.5", 255, "255"},
        {"-300", 255, "255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const NumberBoxReading r = ReadNumberBox(c.typed);
        EXPECT_EQ(r.value, c.stored);
        if (c.replacement)
            EXPECT_EQ(r.replacement, std::string(c.replacement));
        else
            EXPECT_FALSE(r.replacement.has_value());
    }
}

TEST(BoxRulesTest, NumberBoxThatShowsZeroForNegatives) {
    struct Case {
        const char* typed;
        int stored;
        const char* replacement;
    };
    // With ShowZero a negative number stores 0 and shows "0". "-0" and a lone "-" already read as
    // zero, so they keep their text.
    const Case cases[] = {
        {"-5", 0, "0"}, {"-0", 0, nullptr}, {"-", 0, nullptr},
        {"12", 12, nullptr}, {"300", 255, "255"}, {"2.5", 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const NumberBoxReading r = ReadNumberBox(c.typed, NegativeRule::ShowZero);
        EXPECT_EQ(r.value, c.stored);
        if (c.replacement)
            EXPECT_EQ(r.replacement, std::string(c.replacement));
        else
            EXPECT_FALSE(r.replacement.has_value());
    }
}

TEST(BoxRulesTest, ByteBoxClampsAndRoundsHalvesToEven) {
    // A byte box stores 0 for a negative and shows "0". "--3" reads as no number at all, so it
    // stores 0 with no correction.
    const BoxCase cases[] = {
        {"-5", 0, "0"},   {"300", 255, "255"}, {"255", 255, std::nullopt}, {"2.5", 2, std::nullopt},
        {"3.5", 4, std::nullopt}, {"abc", 0, std::nullopt}, {"--3", 0, std::nullopt},
        {"", 0, std::nullopt},    {"42", 42, std::nullopt},  {"-0", 0, std::nullopt},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const BoxReading r = ReadByteBox(c.typed);
        EXPECT_EQ(r.value, c.stored);
        EXPECT_EQ(r.replacement, c.shown);
    }
}

TEST(BoxRulesTest, PointBoxStoresOneFiftiethAndShowsItBack) {
    // The stored byte is the typed points divided by 50, with halves going to even: 125 is 2.5 and
    // stores 2, 75 is 1.5 and stores 2, and 130 is 2.6 and stores 3. Values are kept in -128..127
    // and negatives are stored in two's complement, so -100 stores 254. The table also expects -10
    // to store 255, as -50 does. Values out of range are replaced by the limit: 7000 shows 6350
    // and -7000 shows -6400.
    const BoxCase cases[] = {
        {"125", 2, std::nullopt},    {"100", 2, std::nullopt},   {"75", 2, std::nullopt},
        {"25", 0, std::nullopt},     {"130", 3, std::nullopt},   {"6350", 127, std::nullopt},
        {"7000", 127, "6350"},       {"6400", 127, "6350"},      {"-6400", 128, std::nullopt},
        {"-7000", 128, "-6400"},     {"-50", 255, std::nullopt}, {"-10", 255, std::nullopt},
        {"-100", 254, std::nullopt}, {"abc", 0, std::nullopt},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const BoxReading r = ReadPointBox(c.typed);
        EXPECT_EQ(r.value, c.stored);
        EXPECT_EQ(r.replacement, c.shown);
    }
    // ShownPoints reads the byte as signed and multiplies it by 50, so 200 reads as -56 and shows
    // as -2800.
    const std::pair<std::uint8_t, int> shown[] = {
        {0, 0}, {2, 100}, {127, 6350}, {128, -6400}, {200, -2800}, {254, -100}, {255, -50}};
    for (const auto& [stored, points] : shown) EXPECT_EQ(ShownPoints(stored), points) << int{stored};
}

TEST(BoxRulesTest, TimeUnitsSplitIntoMinuteAndSecondLines) {
    struct Case {
        std::uint8_t stored;
        int minutes;
        int seconds;
    };
    // The byte holds minutes times 12 plus the seconds line: 30 is 2 × 12 + 6 and 255 is 21 × 12 +
    // 3. Each split must therefore store back to the same byte.
    for (const Case& c : {Case{30, 2, 6}, Case{0, 0, 0}, Case{11, 0, 11}, Case{255, 21, 3}}) {
        const TimeLines lines = ShowTimeUnits(c.stored);
        EXPECT_EQ(lines.minutes, c.minutes) << int{c.stored};
        EXPECT_EQ(lines.seconds, c.seconds) << int{c.stored};
        EXPECT_EQ(StoreTimeUnits(c.minutes, c.seconds), c.stored);
    }
    EXPECT_EQ(StoreTimeUnits(1, 6), 18);
    EXPECT_EQ(StoreTimeUnits(21, 11), 255);  // 21 min 55 s is beyond the byte
    EXPECT_EQ(StoreTimeUnits(-1, 4), 4);     // an unselected list counts as 0
}

TEST(BoxRulesTest, FixedTextIsTrimmedCutAndFilledWithNuls) {
    struct Case {
        const char* name;
        std::string typed;
        std::string kept;  // the characters before the NUL fill
    };
    const std::string seventy(70, 'x');
    // Blanks are dropped only from the end, and only after the cut to 63 bytes. For example, 62
    // 'y' followed by two blanks and "zz" is cut to 62 'y' and one blank, and that blank is then
    // trimmed.
    const Case cases[] = {
        {"sixteen characters", "0123456789abcdef", "0123456789abcdef"},
        {"trailing blanks", "Red leader   ", "Red leader"},
        {"inner blanks", "  a  b  ", "  a  b"},
        {"longer than the field", seventy, std::string(63, 'x')},
        {"blank at the cut", std::string(62, 'y') + "  zz", std::string(62, 'y')},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::uint8_t, 63> field;
        // A non-zero fill shows that StoreFixedText writes every byte of the field, the NUL
        // padding included.
        field.fill(0xAB);
        StoreFixedText(field, c.typed);
        ASSERT_LE(c.kept.size(), field.size());
        EXPECT_EQ(std::string(field.begin(), field.begin() + static_cast<long>(c.kept.size())), c.kept);
        for (std::size_t i = c.kept.size(); i < field.size(); ++i) ASSERT_EQ(field[i], 0) << i;
        EXPECT_EQ(ShownFixedText(field), c.kept);
    }
}

TEST(BoxRulesTest, AnEditedFixedTextDropsTheBlanksAnyStoreWouldDrop) {
    struct Case {
        std::string field;  // 12 bytes
        std::string edited;
    };
    // EditedFixedText reads up to the first NUL and then drops trailing blanks, so "Red \0 xyz  "
    // gives "Red". A field of only blanks or only NULs gives empty text.
    const Case cases[] = {
        {std::string(12, ' '), ""},
        {"Rebels" + std::string(6, ' '), "Rebels"},
        {"  a b " + std::string(6, '\0'), "  a b"},
        {std::string("Red \0 xyz  ", 12), "Red"},
        {"TwelveChars!", "TwelveChars!"},
        {std::string(12, '\0'), ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.field.size(), 12u);
        std::array<std::uint8_t, 12> field;
        std::copy(c.field.begin(), c.field.end(), field.begin());
        const std::string edited = EditedFixedText(field);
        EXPECT_EQ(edited, c.edited) << c.field;
        // Storing what the box shows gives what storing the shown text gives.
        std::array<std::uint8_t, 12> a{}, b{};
        StoreFixedText(a, edited);
        StoreFixedText(b, ShownFixedText(field));
        EXPECT_EQ(a, b) << c.field;
    }
}

}  // namespace
}  // namespace qmr
