/*
 * Checks the rules of the briefing question pages. These cover page numbering from officer and
 * question, how imported file text becomes CR LF page text, the per-session byte limits, which
 * typed bytes the box takes, and how the first fault of an import is located. They also cover how
 * a text and its length are stored into a QuestionSet. The limit test runs QuestionTextFits
 * against WritePreMissionQuestions and WritePostMissionQuestions at the same sizes, so the check
 * and the writers must agree on the boundary.
 */
#include "briefing/core/question_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "document/codecs.h"

namespace qmr {
namespace {

// Copies each character into Bytes, so the test files can hold NUL and high bytes.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// With officer 0 or 1 and question 0 to 4 the page is officer*5+question, giving 0 to 9; any
// officer or question out of range gives -1.
TEST(QuestionRulesTest, PageIsOfficerTimesFivePlusQuestion) {
    EXPECT_EQ(QuestionPage(0, 0), 0);
    EXPECT_EQ(QuestionPage(1, 2), 7);  // secret order, question 3
    EXPECT_EQ(QuestionPage(1, 4), 9);
    EXPECT_EQ(QuestionPage(2, 0), -1);
    EXPECT_EQ(QuestionPage(0, 5), -1);
    EXPECT_EQ(QuestionPage(-1, 0), -1);
}

TEST(QuestionRulesTest, ImportedLineBreaksBecomeCrLf) {
    struct Case {
        const char* name;
        std::string file;
        std::string page;
    };
    // A bare LF or bare CR becomes CR LF, and an existing CR LF stays one break. In "a\r\r\nb" the
    // first CR is bare and becomes CR LF, then the real CR LF is kept, giving two breaks. Every
    // other byte passes through.
    const Case cases[] = {
        {"empty", "", ""},
        {"bare line feeds", "Who?\nThe rebels.\n", "Who?\r\nThe rebels.\r\n"},
        {"CR LF kept", "Who?\r\nThem.", "Who?\r\nThem."},
        {"bare CR", "a\rb", "a\r\nb"},
        {"blank lines", "\n\n", "\r\n\r\n"},
        {"CR then CR LF", "a\r\r\nb", "a\r\n\r\nb"},
        {"brackets and high bytes kept", "[Vader]\xE9\x01", "[Vader]\xE9\x01"},
    };
    for (const Case& c : cases) EXPECT_EQ(ImportedQuestionText(ToBytes(c.file)), c.page) << c.name;
}

// The page limits are those of the writer: a page at the limit is written
// in either place of its section, one byte more is refused.
TEST(QuestionRulesTest, PageLimitIsWhatTheLengthWordHolds) {
    // 65535 is the largest 16-bit length word; the debriefing limit is 8 bytes less.
    EXPECT_EQ(QuestionPageByteLimit(kBriefingSession), 65535u);
    EXPECT_EQ(QuestionPageByteLimit(kDebriefingSession), 65527u);
    for (int session : {kBriefingSession, kDebriefingSession}) {
        const std::size_t limit = QuestionPageByteLimit(session);
        // Each limit is tried on the first and last page. A writer returns no value when it
        // succeeds and the refused page's index when it fails.
        for (int page : {0, 9}) {  // page 9: the last non-empty post-mission page
            QuestionSet set;
            set.texts[static_cast<std::size_t>(page)] = std::string(limit, 'a');
            Bytes out;
            const auto bad = session == kBriefingSession ? WritePreMissionQuestions(out, set)
                                                         : WritePostMissionQuestions(out, set);
            EXPECT_FALSE(bad.has_value()) << session << " " << page;
            EXPECT_TRUE(QuestionTextFits(set.texts[static_cast<std::size_t>(page)], session));
            set.texts[static_cast<std::size_t>(page)] += 'a';
            EXPECT_FALSE(QuestionTextFits(set.texts[static_cast<std::size_t>(page)], session));
            Bytes refused;
            const auto tooLong = session == kBriefingSession ? WritePreMissionQuestions(refused, set)
                                                             : WritePostMissionQuestions(refused, set);
            EXPECT_EQ(tooLong, page) << session;
        }
    }
}

// A line break is two characters in the page and one byte in the file.
TEST(QuestionRulesTest, LineBreaksCountOneByteTowardsTheLimit) {
    std::string text;
    // 32767 copies of "a\r\n" plus 'a': counting each CR LF as one byte gives 32767*2+1 = 65535
    // bytes, exactly the briefing limit and over 65527. In memory that is 32767*3+1 = 98302
    // characters.
    for (int i = 0; i < 65535 / 2; ++i) text += "a\r\n";
    text += 'a';  // 65535 bytes in the file, 98302 characters in memory
    EXPECT_TRUE(QuestionTextFits(text, kBriefingSession));
    EXPECT_FALSE(QuestionTextFits(text, kDebriefingSession));
}

TEST(QuestionRulesTest, TypedCharactersArePrintableCodesThePageKeeps) {
    for (int b = 0; b < 256; ++b) {
        // Printable ASCII 0x20 to 0x7E, plus 0x80 to 0xFE except six codes; 0x7F and 0xFF are
        // never typed. The round trip below shows every accepted byte survives encoding.
        const bool expected = (b >= 0x20 && b <= 0x7E) ||
                              (b >= 0x80 && b <= 0xFE && b != 0x81 && b != 0x8D && b != 0x8F &&
                               b != 0x90 && b != 0x9D && b != 0xAD);
        EXPECT_EQ(QuestionCharacterTyped(static_cast<std::uint8_t>(b)), expected) << b;
    }
    // What the box takes is written and read back as itself.
    std::string typed;
    for (int b = 0; b < 256; ++b)
        if (QuestionCharacterTyped(static_cast<std::uint8_t>(b))) typed += static_cast<char>(b);
    EXPECT_EQ(DecodeQuestionText(EncodeQuestionText(typed)), typed);
}

TEST(QuestionRulesTest, AnImportFaultNamesTheFirstCharacterAndWhereItStands) {
    using Kind = QuestionImportFault::Kind;
    struct Case {
        const char* name;
        std::string file;
        bool fault;
        Kind kind;
        int byte;
        std::size_t position, line, column;
    };
    // Both strings are exactly kQuestionBoxChars long in the box, with the CR LF counting as two
    // characters.
    const std::string full(kQuestionBoxChars, 'a');
    const std::string fullWithBreak = std::string(kQuestionBoxChars - 2, 'a') + "\r\n";
    const Case cases[] = {
        {"plain text and line breaks", "Who?\r\nThe [rebels].\nYes\r\xE9", false, Kind::Character, 0, 0, 0, 0},
        {"empty", "", false, Kind::Character, 0, 0, 0, 0},
        {"the page marker", "ab\r\ncd\xFF", true, Kind::Character, 0xFF, 7, 2, 3},
        {"a bracket code", "x\ny\x01", true, Kind::Character, 0x01, 4, 2, 2},
        {"the other bracket code", "\x02", true, Kind::Character, 0x02, 1, 1, 1},
        {"a tab", "a\tb", true, Kind::Character, 0x09, 2, 1, 2},
        {"a NUL", std::string("a\r\r\0", 4), true, Kind::Character, 0, 4, 3, 1},
        {"an unassigned code", "\x81", true, Kind::Character, 0x81, 1, 1, 1},
        {"the box's size", full, false, Kind::Character, 0, 0, 0, 0},
        {"the box's size, a line break counting two", fullWithBreak, false, Kind::Character, 0, 0, 0, 0},
        {"one character more", full + "b", true, Kind::TooLong, 'b', kQuestionBoxChars + 1, 1,
         kQuestionBoxChars + 1},
        {"a line break at the last place", std::string(kQuestionBoxChars - 1, 'a') + "\n", true,
         Kind::TooLong, '\n', kQuestionBoxChars, 1, kQuestionBoxChars},
        {"a bad character beyond the size", full + "\xFF" + "b", true, Kind::Character, 0xFF,
         kQuestionBoxChars + 1, 1, kQuestionBoxChars + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QuestionImportFault> f = FindQuestionImportFault(ToBytes(c.file));
        // A wrong presence ends the test, since the field checks below would read an empty
        // optional.
        ASSERT_EQ(f.has_value(), c.fault);
        if (!f) continue;
        EXPECT_EQ(f->kind, c.kind);
        EXPECT_EQ(f->byte, c.byte);
        EXPECT_EQ(f->position, c.position);
        EXPECT_EQ(f->line, c.line);
        EXPECT_EQ(f->column, c.column);
    }
}

// The length counts the page's characters with CR LF as two, so "Yes.\r\nNo." gives 9. A page
// outside 0 to 9 is ignored and leaves the set as it was.
TEST(QuestionRulesTest, StoringATextSetsItsLengthInCharacters) {
    QuestionSet set;
    set.texts[3] = "old";
    set.lengths[3] = 77;
    StoreQuestionText(set, 3, "Yes.\r\nNo.");
    EXPECT_EQ(set.texts[3], "Yes.\r\nNo.");
    EXPECT_EQ(set.lengths[3], 9u);
    StoreQuestionText(set, 10, "x");  // no such page: nothing changes
    StoreQuestionText(set, -1, "x");
    EXPECT_EQ(set.texts[3], "Yes.\r\nNo.");
}

// Compared by address: SessionQuestions returns a reference into the TieHalf itself.
TEST(QuestionRulesTest, SessionPicksTheSet) {
    TieHalf tie;
    EXPECT_EQ(&SessionQuestions(tie, kBriefingSession), &tie.preMissionQuestions);
    EXPECT_EQ(&SessionQuestions(tie, kDebriefingSession), &tie.postMissionQuestions);
}

}  // namespace
}  // namespace qmr
