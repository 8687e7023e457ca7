/*
 * Checks the rules between the description box, the in-memory text and the fixed file field. Each
 * parameterised case takes one box text through its size count, room left and fit, then through
 * StoreDescription into a stale, longer buffer, EncodeDescription, and back through
 * DecodeDescription and ShownDescription. A line break is "\n" in the box, "\r\n" in memory and
 * "$" in the file. Trailing spaces count toward the size but are neither kept nor shown.
 */
#include "mission/core/description_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/codecs.h"

namespace qmr {
namespace {

using namespace std::string_literals;

// A text of `length` box characters with a line break every `every`
// characters (none for 0).
std::string Filled(std::size_t length, std::size_t every) {
    std::string text;
    // Letters cycle a to z by position; position i is a break when i % every == every - 1, so
    // Filled(8, 4) is "abc\nefg\n".
    for (std::size_t i = 0; i < length; ++i)
        text += (every && i % every == every - 1) ? '\n' : static_cast<char>('a' + i % 26);
    return text;
}

std::string FileText(const std::array<std::uint8_t, kDescriptionSize>& field) {
    // The field's text ends at its first NUL, or at the array's end when there is none.
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

// One box text and what the rules should derive from it; the last three fields apply only when it
// fits.
struct StoreCase {
    const char* name;
    std::string box;          // as typed into the box
    std::size_t size;         // file bytes it takes
    int room;                 // characters left
    bool fits;
    std::string memory;       // the description's characters before the NUL fill
    std::string file;         // the field's bytes before its NULs
    std::string shownAgain;   // the box after save and load
};

class StoreDescriptionTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreDescriptionTest, StoresSizesAndComesBackAfterSaveAndLoad) {
    const StoreCase& c = GetParam();
    EXPECT_EQ(BoxDescriptionSize(c.box), c.size);
    EXPECT_EQ(DescriptionRoomLeft(c.box), c.room);
    EXPECT_EQ(DescriptionFits(c.box), c.fits);
    if (!c.fits) return;

    // A longer stale text shows that storing overwrites it and NUL-fills the rest.
    std::string stored = "old text that is longer than the new one" + std::string(1100, 'z');
    StoreDescription(stored, c.box);
    ASSERT_GE(stored.size(), static_cast<std::size_t>(kDescriptionSize));
    EXPECT_EQ(stored.substr(0, c.memory.size()), c.memory);
    EXPECT_EQ(stored.find_first_not_of('\0', c.memory.size()), std::string::npos)
        << "NULs after the last character";
    EXPECT_GT(stored.size(), c.memory.size()) << "at least one NUL ends the text";
    // What the writer puts in the file is what the rule counts.
    EXPECT_EQ(EncodedDescriptionSize(stored), c.file.size());

    const auto field = EncodeDescription(stored);
    EXPECT_EQ(FileText(field), c.file);
    EXPECT_EQ(ShownDescription(DecodeDescription(field)), c.shownAgain);
}

const std::string kThreeLines = "First line\nSecond line\nThird";
// Breaks at 3, 7, ..., 1019 make 255; in memory each takes two characters, 1278 in all, yet the
// file needs only 1023 bytes.
const std::string kFull = Filled(1023, 4);  // 1023 characters, 255 of them line breaks
std::string Stored(const std::string& box) {
    std::string s;
    for (char ch : box) s += ch == '\n' ? "\r\n"s : std::string(1, ch);
    return s;
}
std::string Dollars(std::string box) {
    std::replace(box.begin(), box.end(), '\n', '$');
    return box;
}

// An empty box leaves 1023; ThreeLines counts each break once, so its 28 characters leave 995; one
// past 1023 reports 0 left, not a negative count.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoreDescriptionTest,
    ::testing::Values(
        StoreCase{"Empty", "", 0, 1023, true, "", "", ""},
        StoreCase{"ThreeLines", kThreeLines, 28, 995, true,
                  "First line\r\nSecond line\r\nThird", "First line$Second line$Third", kThreeLines},
        StoreCase{"TrailingSpacesCountButAreNotKept", "Ends here   ", 12, 1011, true, "Ends here",
                  "Ends here", "Ends here"},
        StoreCase{"TrailingLineBreakIsKept", "Last\n", 5, 1018, true, "Last\r\n", "Last$", "Last\n"},
        StoreCase{"TypedDollarIsALineBreakAfterLoad", "Cost: 5$", 8, 1015, true, "Cost: 5$",
                  "Cost: 5$", "Cost: 5\n"},
        StoreCase{"FullWithManyLineBreaksIsKeptWhole", kFull, 1023, 0, true, Stored(kFull),
                  Dollars(kFull), kFull},
        StoreCase{"OneMoreDoesNotFit", Filled(1024, 4), 1024, 0, false, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShowCase {
    const char* name;
    std::string stored;
    std::string shown;
    std::size_t encoded;  // what the writer counts of the stored text
};

class ShownDescriptionTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShownDescriptionTest, ShowsUpToTheFirstNulWithoutTrailingSpaces) {
    const ShowCase& c = GetParam();
    EXPECT_EQ(ShownDescription(c.stored), c.shown);
    EXPECT_EQ(EncodedDescriptionSize(c.stored), c.encoded);
}

// "  lead  \r\n  " is 12 characters but 11 encoded, the pair counting once; spaces after the break
// leave the shown text but still count.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownDescriptionTest,
    ::testing::Values(
        ShowCase{"NewMission", "Mission Summary goes here." + std::string(998, ' '),
                 "Mission Summary goes here.", 1024},
        ShowCase{"LineBreaksOfEveryKind", "a\r\nb\rc\nd", "a\nb\nc\nd", 6},
        ShowCase{"StopsAtTheFirstNul", "ab\0cd  "s, "ab", 2},
        ShowCase{"LeadingSpacesStay", "  lead  \r\n  ", "  lead  \n", 11},
        ShowCase{"AllSpaces", std::string(1024, ' '), "", 1024}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DescriptionRulesTest, ALoadedDescriptionAlwaysFitsTheBoxWhole) {
    // 1023 file bytes, every other one a "$": in memory 1535 characters.
    std::array<std::uint8_t, kDescriptionSize> field{};
    // Even bytes x, odd bytes $: 512 letters and 511 breaks.
    for (std::size_t i = 0; i < 1023; ++i) field[i] = i % 2 ? '$' : 'x';
    const std::string loaded = DecodeDescription(field);
    ASSERT_GT(loaded.size(), static_cast<std::size_t>(kDescriptionSize));
    const std::string shown = ShownDescription(loaded);
    // Each break shows as a single "\n", so the shown text is back to 1023 characters.
    EXPECT_EQ(shown.size(), 1023u);
    EXPECT_TRUE(DescriptionFits(shown));
    EXPECT_EQ(DescriptionRoomLeft(shown), 0);
    std::string stored = loaded;
    // Storing the unchanged shown text must reproduce the field byte for byte.
    StoreDescription(stored, shown);
    EXPECT_EQ(EncodeDescription(stored), field);
}

TEST(DescriptionRulesTest, RoomLeftCaptions) {
    // Singular only for 1.
    EXPECT_EQ(RoomLeftCaption(1023), "1023 characters left");
    EXPECT_EQ(RoomLeftCaption(1), "1 character left");
    EXPECT_EQ(RoomLeftCaption(0), "0 characters left");
}

}  // namespace
}  // namespace qmr
