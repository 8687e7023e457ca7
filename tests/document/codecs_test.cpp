// Briefing blocks, question entries and the description.
#include <gtest/gtest.h>

#include <memory>

#include "document/codecs.h"

namespace qmr {
namespace {

// Keeps only the low byte of each value, so byte lists can be written as ints.
Bytes B(std::initializer_list<int> v) {
    Bytes b;
    for (int x : v) b.push_back(static_cast<std::uint8_t>(x));
    return b;
}

// A briefing whose only event is the end event, with arbitrary header values; its fourth header
// value 0 is not what gets written.
std::unique_ptr<Briefing> EndOnlyBriefing() {
    auto b = std::make_unique<Briefing>();
    b->header = {45, 7, -2, 0, 300};
    b->events[0] = {9999, 34, 0, 0, 0, 0};
    return b;
}

TEST(BriefingCodec, EndOnlyBriefingIsHeaderEndEventZerosAndStrings) {
    auto b = EndOnlyBriefing();
    b->strings[0] = "ab";
    Bytes out;
    ASSERT_EQ(WriteBriefing(out, *b, false), BriefingWriteError::None);
    // 810 bytes of header and event area, 64 length words, then the two bytes of string 0.
    ASSERT_EQ(out.size(), 810u + 64 * 2 + 2);
    // The fourth header word reads 2, not the stored 0, because the writer counts event words from
    // the events; -2 is FE FF, 300 is 2C 01 and the end event's 9999 is 0F 27.
    EXPECT_EQ(out.substr(0, 14), B({45, 0, 7, 0, 0xFE, 0xFF, 2, 0, 0x2C, 1, 0x0F, 0x27, 34, 0}));
    EXPECT_EQ(out.substr(14, 796), Bytes(796, 0));
    EXPECT_EQ(out.substr(810, 4), B({2, 0, 'a', 'b'}));
    EXPECT_EQ(b->eventWords(), 2);
}

TEST(BriefingCodec, EventWordsCountEachCommandKind) {
    auto b = std::make_unique<Briefing>();
    const std::int16_t commands[] = {3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 25, 0, 1, 2, 26, 33, 35, -1};
    int row = 0;
    for (auto c : commands) b->events[static_cast<std::size_t>(row++)] = {10, c, 1, 2, 3, 4};
    b->events[static_cast<std::size_t>(row)] = {9999, 34, 0, 0, 0, 0};
    Bytes out;
    ASSERT_EQ(WriteBriefing(out, *b, true), BriefingWriteError::None);
    // 2 + 3*5 (4, 5, 9, 16, 2) + 4*2 (6, 7) + 2*2 (18, 25)
    EXPECT_EQ(b->eventWords(), 2 + 15 + 8 + 4);
    // Center Map writes x and y, a tag writes object, x, y, colour.
    EXPECT_EQ(out.substr(10 + 4 + 6 + 6, 8), B({10, 0, 6, 0, 2, 0, 3, 0}));

    ByteCursor in(out);
    auto back = std::make_unique<Briefing>();
    ASSERT_EQ(ReadBriefing(in, *back, true), BriefingReadError::None);
    // eventCount is the number of rows before the end event, 18 here.
    EXPECT_EQ(back->eventCount, row);
    // Reading back keeps only the fields a command stores: Center Map loses the 1 and the 4,
    // command 0 loses all four and command 2 keeps only its first.
    EXPECT_EQ(back->events[3], (Briefing::EventRow{10, 6, 0, 2, 3, 0}));
    EXPECT_EQ(back->events[9], (Briefing::EventRow{10, 18, 1, 2, 3, 4}));
    EXPECT_EQ(back->events[11], (Briefing::EventRow{10, 0, 0, 0, 0, 0}));
    EXPECT_EQ(back->events[13], (Briefing::EventRow{10, 2, 1, 0, 0, 0}));
    EXPECT_EQ(in.position(), out.size());
}

TEST(BriefingCodec, ParameterWordsAndEventWordsByCommand) {
    struct Case {
        std::int16_t first, last;  // commands first..last
        int parameters;
        int eventWords;
    };
    // Every command from -1 to 40 is checked, so negative and unlisted codes must take no
    // parameters and add no event words.
    const Case cases[] = {
        {-1, 1, 0, 0},  {2, 2, 1, 3},   {3, 3, 0, 0},   {4, 5, 1, 3},    {6, 7, 2, 4},
        {8, 8, 0, 0},   {9, 16, 1, 3},  {17, 17, 0, 0}, {18, 25, 4, 2},  {26, 40, 0, 0},
    };
    for (const Case& c : cases) {
        for (int command = c.first; command <= c.last; ++command) {
            EXPECT_EQ(BriefingParameterCount(static_cast<std::int16_t>(command)), c.parameters) << command;
            EXPECT_EQ(BriefingEventWordCount(static_cast<std::int16_t>(command)), c.eventWords) << command;
        }
    }
}

TEST(BriefingCodec, ACommandTwoEventCarriesItsWordAndTheEventsAfterItAreReadInStep) {
    // A TIE Fighter block: header (eventWords 2 + 3 + 3 = 8), command 2 with
    // word 0x1234, "Display Title Text" of string 3, the end event, zeros
    // to offset 810, then 64 strings of which string 1 is "ab".
    Bytes block = B({40, 0, 1, 0, 2, 0, 8, 0, 4, 0,
                     5, 0, 2, 0, 0x34, 0x12,
                     6, 0, 4, 0, 3, 0,
                     0x0F, 0x27, 34, 0});
    // Zeros fill the rest of the event area up to offset 810, where the strings start.
    block.resize(810, 0);
    for (int s = 0; s < 64; ++s) {
        const Bytes string = s == 1 ? B({2, 0, 'a', 'b'}) : B({0, 0});
        block += string;
    }
    ByteCursor in(block);
    auto b = std::make_unique<Briefing>();
    ASSERT_EQ(ReadBriefing(in, *b, false), BriefingReadError::None);
    // The cursor stops right after string 63, so a section that follows is read in step.
    EXPECT_EQ(in.position(), block.size());
    EXPECT_EQ(b->eventCount, 2);
    EXPECT_EQ(b->events[0], (Briefing::EventRow{5, 2, 0x1234, 0, 0, 0}));
    EXPECT_EQ(b->events[1], (Briefing::EventRow{6, 4, 3, 0, 0, 0}));
    EXPECT_EQ(b->events[2], (Briefing::EventRow{9999, 34, 0, 0, 0, 0}));
    EXPECT_EQ(b->strings[1], "ab");

    Bytes out;
    ASSERT_EQ(WriteBriefing(out, *b, false), BriefingWriteError::None);
    EXPECT_EQ(out, block);
    EXPECT_EQ(b->eventWords(), 8);
}

TEST(BriefingCodec, WriterRefusesWhatDoesNotFit) {
    auto b = std::make_unique<Briefing>();
    for (int r = 0; r < 67; ++r) b->events[static_cast<std::size_t>(r)] = {0, 18, 0, 0, 0, 0};  // 67 * 12 = 804
    b->events[67] = {9999, 34, 0, 0, 0, 0};
    Bytes out = B({1, 2});
    // Twelve bytes per tag leave no room for the 4-byte end event within 800 bytes; on refusal the
    // writer leaves out as it was.
    EXPECT_EQ(WriteBriefing(out, *b, false), BriefingWriteError::EventAreaOverflow);
    EXPECT_EQ(out, B({1, 2}));

    auto fits = std::make_unique<Briefing>();
    for (int r = 0; r < 66; ++r) fits->events[static_cast<std::size_t>(r)] = {0, 18, 0, 0, 0, 0};  // 792 + 4
    fits->events[66] = {9999, 34, 0, 0, 0, 0};
    EXPECT_EQ(WriteBriefing(out, *fits, false), BriefingWriteError::None);

    auto noEnd = std::make_unique<Briefing>();
    // A default briefing holds no end event row, which the writer refuses.
    EXPECT_EQ(WriteBriefing(out, *noEnd, false), BriefingWriteError::NoEndEvent);

    auto longString = EndOnlyBriefing();
    // A length word holds at most 32767, so one byte more is refused and the string's index comes
    // back through the last argument.
    longString->strings[40] = std::string(32768, 'x');
    int bad = -1;
    EXPECT_EQ(WriteBriefing(out, *longString, false, &bad), BriefingWriteError::StringTooLong);
    EXPECT_EQ(bad, 40);
    longString->strings[40].resize(32767);
    EXPECT_EQ(WriteBriefing(out, *longString, false), BriefingWriteError::None);
}

TEST(BriefingCodec, ReaderRefusesMalformedBlocks) {
    auto good = EndOnlyBriefing();
    Bytes ok;
    WriteBriefing(ok, *good, false);
    struct Case {
        const char* what;
        Bytes bytes;
        BriefingReadError expected;
    };
    Bytes negative = ok;
    negative[810 + 2 * 5] = 0xFF;  // string 5 length -1
    negative[810 + 2 * 5 + 1] = 0xFF;
    Bytes noEnd(810 + 128, 0);  // 200 zero events of command 0 fill the area
    Bytes overflow = ok;
    for (int i = 10; i < 810; i += 4) overflow[static_cast<std::size_t>(i + 2)] = 3;  // 200 "Clear Text" events
    Bytes tagAcrossEnd = ok;
    // Tags at 10, 22, ..., 790 end at 802; the one at 802 would end at 814. The first of them
    // overwrites the end event's command.
    for (int i = 10; i < 802; i += 12) tagAcrossEnd[static_cast<std::size_t>(i + 2)] = 18;  // 66 tags, then a tag past 810
    tagAcrossEnd[802 + 2] = 18;
    // 700 bytes end inside the event area and 900 inside the 128 bytes of length words that start
    // at 810.
    Case cases[] = {
        {"short block", ok.substr(0, 700), BriefingReadError::Truncated},
        {"missing strings", ok.substr(0, 900), BriefingReadError::Truncated},
        {"negative string length", negative, BriefingReadError::NegativeStringLength},
        {"no end event within the area", noEnd, BriefingReadError::EventAreaOverflow},
        {"parameterless events past the area", overflow, BriefingReadError::EventAreaOverflow},
        {"tag event across the area's end", tagAcrossEnd, BriefingReadError::EventAreaOverflow},
    };
    for (const auto& c : cases) {
        ByteCursor in(c.bytes);
        auto b = std::make_unique<Briefing>();
        EXPECT_EQ(ReadBriefing(in, *b, false), c.expected) << c.what;
        ByteCursor check(c.bytes);  // the check before a load finds the same
        EXPECT_EQ(SkipBriefing(check, false), c.expected) << c.what;
    }
    ByteCursor in(ok);
    auto b = std::make_unique<Briefing>();
    EXPECT_EQ(ReadBriefing(in, *b, false), BriefingReadError::None);
    ByteCursor check(ok);
    EXPECT_EQ(SkipBriefing(check, false), BriefingReadError::None);
    // The check walks exactly the block's length.
    EXPECT_EQ(check.position(), ok.size());
}

TEST(BriefingCodec, ReadingOverABriefingStoresWholeRowsUpToTheEndEvent) {
    // A briefing that held other events: a load over it leaves in rows
    // 0..end exactly what a load into a fresh briefing leaves, and all 64
    // strings and the team bytes come from the block.
    auto written = std::make_unique<Briefing>();
    written->events[0] = {5, 4, 7, 0, 0, 0};      // one parameter: object
    written->events[1] = {6, 6, 0, 100, -200, 0};  // Center Map: x, y
    written->events[2] = {9999, 34, 0, 0, 0, 0};
    written->strings[3] = "tag";
    Bytes block;
    ASSERT_EQ(WriteBriefing(block, *written, true), BriefingWriteError::None);

    auto used = std::make_unique<Briefing>();
    // Rows, strings, team bytes and header all hold values the block does not, so any field the
    // read fails to overwrite shows up.
    for (auto& row : used->events) row = {1, 18, 2, 3, 4, 5};
    for (auto& s : used->strings) s = "old";
    used->teamVisibility.fill(1);
    used->header = {9, 9, 9, 9, 9};
    auto fresh = std::make_unique<Briefing>();
    for (Briefing* b : {used.get(), fresh.get()}) {
        ByteCursor in(block);
        ASSERT_EQ(ReadBriefing(in, *b, true), BriefingReadError::None);
    }
    EXPECT_EQ(used->eventCount, 2);
    EXPECT_EQ(used->header, fresh->header);
    for (std::size_t r = 0; r <= 2; ++r) EXPECT_EQ(used->events[r], fresh->events[r]) << r;
    EXPECT_EQ(used->events[0], (Briefing::EventRow{5, 4, 7, 0, 0, 0}));
    EXPECT_EQ(used->events[1], (Briefing::EventRow{6, 6, 0, 100, -200, 0}));
    EXPECT_EQ(used->events[3], (Briefing::EventRow{1, 18, 2, 3, 4, 5}));  // after the end: left
    EXPECT_EQ(used->strings, fresh->strings);
    EXPECT_EQ(used->teamVisibility, fresh->teamVisibility);
}

TEST(QuestionCodec, PreMissionEntries) {
    QuestionSet set;
    set.texts[1] = "ab[cd]e\r\n";
    Bytes out;
    ASSERT_FALSE(WritePreMissionQuestions(out, set).has_value());
    // Entry 1 is nine characters and eight bytes: '[' becomes 02, ']' becomes 01 and CR LF one 0A;
    // entry 0 is a bare zero word.
    Bytes expected = B({0, 0, 8, 0, 0x61, 0x62, 0x02, 0x63, 0x64, 0x01, 0x65, 0x0A});
    for (int k = 2; k < 10; ++k) expected += B({0, 0});
    EXPECT_EQ(out, expected);

    QuestionSet back;
    ByteCursor in(out);
    ASSERT_EQ(ReadPreMissionQuestions(in, back), QuestionReadError::None);
    EXPECT_EQ(back.texts[0], "");
    EXPECT_EQ(back.texts[1], "ab[cd]e\r\n");
}

TEST(QuestionCodec, DecodingRulesAndUnsignedLength) {
    EXPECT_EQ(DecodeQuestionText(B({'a', 'b', 'c', 0xFF, 'd'})), "ad");
    EXPECT_EQ(DecodeQuestionText(B({'x', 0x0A, 0xFF})), "x");
    EXPECT_EQ(DecodeQuestionText(B({0xFF, 'a'})), "a");
    EXPECT_EQ(EncodeQuestionText("a\nb\r"), B({'a', 'b', 0x0A}));
    // A length word FF FF is 65535, not -1: the entry needs 65535 bytes.
    Bytes big = B({0xFF, 0xFF});
    big += Bytes(65535, 'z');
    for (int k = 1; k < 10; ++k) big += B({0, 0});
    QuestionSet set;
    ByteCursor in(big);
    ASSERT_EQ(ReadPreMissionQuestions(in, set), QuestionReadError::None);
    // lengths keeps the raw count from the file.
    EXPECT_EQ(set.lengths[0], 65535u);
    EXPECT_EQ(set.texts[0].size(), 65535u);
}

TEST(QuestionCodec, AllEmptyPostMissionSectionMarksEntryZero) {
    QuestionSet set;
    set.conditions[0] = 4;
    set.goals[0] = 2;
    Bytes out;
    ASSERT_FALSE(WritePostMissionQuestions(out, set).has_value());
    // Even with no text, entry 0 gets the 20 20 FF marker and its condition and goal; its word 8
    // is 3 marker bytes plus 2 code bytes plus the 3 extra the marked entry always counts.
    Bytes expected = B({8, 0, 4, 2, 0x20, 0x20, 0xFF});
    for (int k = 1; k < 10; ++k) expected += B({0, 0});
    EXPECT_EQ(out, expected);

    QuestionSet back;
    ByteCursor in(out);
    ASSERT_EQ(ReadPostMissionQuestions(in, back), QuestionReadError::None);
    // The reader takes only the 5 bytes that follow, not all 8 the word counts, and ends exactly
    // at the section's end.
    EXPECT_EQ(in.remaining(), 0u);
    for (const auto& t : back.texts) EXPECT_EQ(t, "");
    EXPECT_EQ(back.conditions[0], 4);
    EXPECT_EQ(back.goals[0], 2);
}

// The last non-empty entry's length word counts three bytes more than follow
// it; the reader must take only its own text, wherever that entry stands.
TEST(QuestionCodec, MarkedEntryReadsBackExactlyAtEveryPosition) {
    // The marked entry moves from 0 to 9; the even entries before it carry text with brackets and
    // CR LF, and codes of their own.
    for (int last = 0; last < 10; ++last) {
        QuestionSet set;
        for (int k = 0; k <= last; k += 2) {
            set.texts[static_cast<std::size_t>(k)] = "Q" + std::to_string(k) + " [x]\r\nline";
            set.conditions[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k);
            set.goals[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(200 + k);
        }
        // Its trailing spaces look like the start of the 20 20 FF marker and must still read back.
        set.texts[static_cast<std::size_t>(last)] = "last one  ";
        Bytes out;
        ASSERT_FALSE(WritePostMissionQuestions(out, set).has_value());
        QuestionSet back;
        ByteCursor in(out);
        ASSERT_EQ(ReadPostMissionQuestions(in, back), QuestionReadError::None) << last;
        EXPECT_EQ(in.remaining(), 0u) << last;
        for (int k = 0; k < 10; ++k) {
            const auto i = static_cast<std::size_t>(k);
            EXPECT_EQ(back.texts[i], set.texts[i]) << last << "/" << k;
            if (!set.texts[i].empty()) {
                EXPECT_EQ(back.conditions[i], set.conditions[i]);
                EXPECT_EQ(back.goals[i], set.goals[i]);
            }
        }
        Bytes again;
        WritePostMissionQuestions(again, back);
        // Writing what was read gives the same bytes, so the three extra counted bytes are
        // produced again.
        EXPECT_EQ(again, out) << last;
    }
}

TEST(QuestionCodec, PostMissionTextThatMerelyEndsLikeTheMarkerIsReadWhole) {
    // Entry 0 is not the last non-empty one: its bytes happen to hold 20 20 FF
    // three bytes before the end; all its counted bytes are its own.
    Bytes file = B({11, 0, 1, 1, 'a', 'b', 'c', 0x20, 0x20, 0xFF, 'x', 'y', 'z', 3, 0, 1, 1, 'q'});
    for (int k = 2; k < 10; ++k) file += B({0, 0});
    QuestionSet set;
    ByteCursor in(file);
    ASSERT_EQ(ReadPostMissionQuestions(in, set), QuestionReadError::None);
    // The 20 20 FF inside entry 0 is dropped by decoding but does not end the entry early; x, y
    // and z still belong to it.
    EXPECT_EQ(set.texts[0], "abcxyz");
    EXPECT_EQ(set.texts[1], "q");
}

TEST(QuestionCodec, WriterRefusesTextsTooLongForTheLengthWord) {
    QuestionSet pre;
    // 65536 bytes cannot fit a 16-bit length word; the writer returns the entry's index and writes
    // nothing.
    pre.texts[3] = std::string(65536, 'a');
    Bytes out;
    EXPECT_EQ(WritePreMissionQuestions(out, pre), std::optional<int>(3));
    EXPECT_TRUE(out.empty());
    pre.texts[3].resize(65535);
    EXPECT_FALSE(WritePreMissionQuestions(out, pre).has_value());

    QuestionSet post;
    post.texts[2] = std::string(65531, 'a');  // + marker 3 + codes 2 + 3 = 65539
    // Entry 1 comes first, so entry 2 is the last non-empty one and carries the marker.
    post.texts[1] = std::string(10, 'b');
    Bytes out2;
    EXPECT_EQ(WritePostMissionQuestions(out2, post), std::optional<int>(2));
    EXPECT_TRUE(out2.empty());
    post.texts[2].resize(65527);  // 65527 + 3 + 2 + 3 = 65535
    EXPECT_FALSE(WritePostMissionQuestions(out2, post).has_value());
}

TEST(QuestionCodec, TruncatedAndMalformedEntriesAreRefused) {
    QuestionSet set;
    // Word 5 with only 2 bytes after it.
    Bytes cut = B({5, 0, 'a', 'b'});
    ByteCursor in1(cut);
    EXPECT_EQ(ReadPreMissionQuestions(in1, set), QuestionReadError::Truncated);
    // Length 1 is shorter than the 2 code bytes every post-mission entry carries.
    Bytes one = B({1, 0, 7});
    ByteCursor in2(one);
    EXPECT_EQ(ReadPostMissionQuestions(in2, set), QuestionReadError::BadLength);
    // Word 9, but only 3 bytes follow.
    Bytes post = B({9, 0, 1, 1, 'a'});
    ByteCursor in3(post);
    EXPECT_EQ(ReadPostMissionQuestions(in3, set), QuestionReadError::Truncated);
    // The check before a load finds the same.
    ByteCursor skip1(cut), skip2(one), skip3(post);
    EXPECT_EQ(SkipPreMissionQuestions(skip1), QuestionReadError::Truncated);
    EXPECT_EQ(SkipPostMissionQuestions(skip2), QuestionReadError::BadLength);
    EXPECT_EQ(SkipPostMissionQuestions(skip3), QuestionReadError::Truncated);
}

TEST(QuestionCodec, ReadingOverASetClearsWhatEmptyEntriesHeld) {
    QuestionSet written;
    written.texts[0] = "first";
    written.texts[4] = "[last]\r\n";
    written.conditions[0] = 3;
    written.goals[4] = 2;
    Bytes pre, post;
    ASSERT_FALSE(WritePreMissionQuestions(pre, written).has_value());
    ASSERT_FALSE(WritePostMissionQuestions(post, written).has_value());

    for (int section = 0; section < 2; ++section) {
        const Bytes& bytes = section == 0 ? pre : post;
        QuestionSet used, fresh;
        used.texts.fill("old text");
        used.conditions.fill(9);
        used.goals.fill(9);
        // Every array starts nonzero, so a read must leave nothing of a previous set, empty
        // entries included.
        used.lengths.fill(99);
        for (QuestionSet* set : {&used, &fresh}) {
            ByteCursor in(bytes);
            const auto e = section == 0 ? ReadPreMissionQuestions(in, *set) : ReadPostMissionQuestions(in, *set);
            ASSERT_EQ(e, QuestionReadError::None);
            EXPECT_EQ(in.position(), bytes.size());
        }
        EXPECT_EQ(used.texts, fresh.texts) << section;
        EXPECT_EQ(used.lengths, fresh.lengths) << section;
        if (section == 1) {
            EXPECT_EQ(used.conditions, fresh.conditions);
            EXPECT_EQ(used.goals, fresh.goals);
            EXPECT_EQ(used.conditions[0], 3);
            EXPECT_EQ(used.goals[4], 2);
            // Entry 7 is empty, so its old 9 is cleared to 0.
            EXPECT_EQ(used.conditions[7], 0);
        }
        ByteCursor check(bytes);
        EXPECT_EQ(section == 0 ? SkipPreMissionQuestions(check) : SkipPostMissionQuestions(check),
                  QuestionReadError::None);
        EXPECT_EQ(check.position(), bytes.size());
    }
}

TEST(DescriptionCodec, DollarIsALineBreakAndNothingIsCut) {
    Bytes field(1024, 0);
    // 1023 bytes, every other one a line break: 1535 characters in memory.
    for (int i = 0; i < 1023; ++i) field[static_cast<std::size_t>(i)] = (i % 2) ? '$' : 'a';
    const std::string text = DecodeDescription(field);
    // 512 'a' plus two characters, CR and LF, for each of the 511 '$'.
    EXPECT_EQ(text.size(), 512u + 511u * 2u);
    EXPECT_EQ(text.substr(0, 5), "a\r\na\r");
    const auto back = EncodeDescription(text);
    // The decoded text is longer than 1024 characters yet encodes back to the same 1024 bytes.
    EXPECT_EQ(Bytes(back.begin(), back.end()), field);

    const auto typed = EncodeDescription("Go$now");
    // A '$' typed in text is stored as is and reads as a line break; the NUL after "now" reads
    // back as a space.
    EXPECT_EQ(DecodeDescription(typed).substr(0, 8), "Go\r\nnow ");
}

TEST(DescriptionCodec, TrailingSpacesBecomeNulAndByte1024IsAlwaysNul) {
    std::string text = "Mission Summary goes here.";
    text.resize(1024, ' ');
    // The 998 trailing spaces become NUL.
    const auto field = EncodeDescription(text);
    EXPECT_EQ(std::string(field.begin(), field.begin() + 26), "Mission Summary goes here.");
    for (std::size_t i = 26; i < 1024; ++i) EXPECT_EQ(field[i], 0) << i;
    // Longer text keeps only 1023 bytes, byte 1023 being NUL.
    const auto full = EncodeDescription(std::string(2000, 'x'));
    EXPECT_EQ(full[1022], 'x');
    EXPECT_EQ(full[1023], 0);
}

}  // namespace
}  // namespace qmr
