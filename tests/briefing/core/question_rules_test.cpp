#include "briefing/core/question_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "document/codecs.h"

namespace qmr {
namespace {

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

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
    EXPECT_EQ(QuestionPageByteLimit(kBriefingSession), 65535u);
    EXPECT_EQ(QuestionPageByteLimit(kDebriefingSession), 65527u);
    for (int session : {kBriefingSession, kDebriefingSession}) {
        const std::size_t limit = QuestionPageByteLimit(session);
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
    for (int i = 0; i < 65535 / 2; ++i) text += "a\r\n";
    text += 'a';  // 65535 bytes in the file, 98302 characters in memory
    EXPECT_TRUE(QuestionTextFits(text, kBriefingSession));
    EXPECT_FALSE(QuestionTextFits(text, kDebriefingSession));
}

TEST(QuestionRulesTest, FilesTooLargeToReadAreKnownByTheirSize) {
    EXPECT_FALSE(QuestionFileTooLarge(2 * 65535, kBriefingSession));  // all CR LF: may fit
    EXPECT_TRUE(QuestionFileTooLarge(2 * 65535 + 1, kBriefingSession));
    EXPECT_TRUE(QuestionFileTooLarge(2 * 65527 + 1, kDebriefingSession));
    EXPECT_FALSE(QuestionFileTooLarge(0, kDebriefingSession));
}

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

TEST(QuestionRulesTest, SessionPicksTheSet) {
    TieHalf tie;
    EXPECT_EQ(&SessionQuestions(tie, kBriefingSession), &tie.preMissionQuestions);
    EXPECT_EQ(&SessionQuestions(tie, kDebriefingSession), &tie.postMissionQuestions);
}

}  // namespace
}  // namespace qmr
