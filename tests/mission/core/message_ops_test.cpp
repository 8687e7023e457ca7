/*
 * Tests the message-list operations of both games: the per-game layout table, inserting into and
 * deleting from the fixed array of message slots, reading a message's bytes, and the helpers for
 * the delay byte and fixed-width texts. The fixture gives every byte of each in-use slot a mark
 * naming its original position and fills each spare slot with 0xEE, so after an operation a slot's
 * last byte shows which message moved there. For XvT, whose messages begin with an index word,
 * each change must also leave those words numbered 0, 1, 2 and so on.
 */
#include "mission/core/message_ops.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/core/box_rules.h"

namespace qmr {
namespace {

// The fixture keeps one document and the platform it was built for. MarkOf, Blank and
// ExpectIndexesInStep read the half of the document that the platform selects, so Make must run
// before any of them.
class MessageOpsTest : public ::testing::Test {
protected:
    // A mission of `count` messages whose every byte is 1 + its index
    // (the XvT index word left as it came: 0x0101 * (1 + i)), and the
    // slots beyond the count filled with 0xEE.
    void Make(Platform p, int count) {
        platform = p;
        doc = std::make_unique<MissionDocument>();
        if (p == Platform::Xvt) {
            doc->xvt.header.setInt16(XvtHeader::messageCount, static_cast<std::int16_t>(count));
            for (int i = 0; i < kMaxMessages; ++i)
                doc->xvt.messages[static_cast<std::size_t>(i)].bytes.fill(Mark(i, count));
        } else {
            doc->tie.header.setInt16(TieHeader::messageCount, static_cast<std::int16_t>(count));
            for (int i = 0; i < kMaxMessages; ++i)
                doc->tie.messages[static_cast<std::size_t>(i)].bytes.fill(Mark(i, count));
        }
    }
    // For count 3, slots 0..2 get 1, 2 and 3, and slots 3..99 get 0xEE. A mark is never 0, so a
    // zeroed slot cannot pass for a moved message.
    static std::uint8_t Mark(int i, int count) {
        return i < count ? static_cast<std::uint8_t>(1 + i) : std::uint8_t{0xEE};
    }
    // The mark of message i (its last byte: beyond the index word).
    int MarkOf(int i) const {
        return platform == Platform::Xvt ? doc->xvt.messages[static_cast<std::size_t>(i)].bytes.back()
                                         : doc->tie.messages[static_cast<std::size_t>(i)].bytes.back();
    }
    bool Blank(int i) const {
        auto zero = [](const auto& b) {
            return std::all_of(b.begin(), b.end(), [](std::uint8_t v) { return v == 0; });
        };
        if (platform == Platform::Xvt) {
            // The copy lets the check zero the index word without touching the document.
            auto b = doc->xvt.messages[static_cast<std::size_t>(i)].bytes;
            b[0] = b[1] = 0;  // the index word is renumbered
            return zero(b);
        }
        return zero(doc->tie.messages[static_cast<std::size_t>(i)].bytes);
    }
    void ExpectIndexesInStep() const {
        // TIE messages have no index word (the layout gives index -1), so there is nothing to
        // check.
        if (platform != Platform::Xvt) return;
        for (int i = 0; i < MessageCount(*doc, platform); ++i)
            EXPECT_EQ(doc->xvt.messages[static_cast<std::size_t>(i)].int16(XvtMessage::index), i) << i;
    }

    Platform platform = Platform::None;
    std::unique_ptr<MissionDocument> doc;
};

TEST_F(MessageOpsTest, ControlsMapToTheTriggerAreaOfEachGame) {
    const MessageLayout& tie = MessageLayoutOf(Platform::TieFighter);
    EXPECT_EQ(tie.size, 90);
    EXPECT_EQ(tie.pairs, 1);
    // TIE controls 0..7 sit at bytes 64..71. The controls mapped to -1 have no byte in a TIE
    // message.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(tie.trigger[static_cast<std::size_t>(k)], 64 + k) << k;
    EXPECT_EQ(tie.trigger[10], 89);  // not 74: the logic byte stands after the delay
    for (int k : {8, 9, 11, 15, 19, 20, 21}) EXPECT_EQ(tie.trigger[static_cast<std::size_t>(k)], -1);
    EXPECT_EQ(tie.text, 0);
    EXPECT_EQ(tie.shortId, 72);
    EXPECT_EQ(tie.delay, 88);
    EXPECT_EQ(tie.sentToTeam, -1);
    EXPECT_EQ(tie.index, -1);

    const MessageLayout& xvt = MessageLayoutOf(Platform::Xvt);
    EXPECT_EQ(xvt.size, 116);
    EXPECT_EQ(xvt.pairs, 2);
    // XvT has two trigger pairs, so every control has a byte, running on from byte 76.
    for (int k = 0; k < kMessageTriggerControls; ++k)
        EXPECT_EQ(xvt.trigger[static_cast<std::size_t>(k)], 76 + k) << k;
    EXPECT_EQ(xvt.index, 0);
    EXPECT_EQ(xvt.text, 2);
    EXPECT_EQ(xvt.sentToTeam, 66);
    EXPECT_EQ(xvt.shortId, 98);
    EXPECT_EQ(xvt.delay, 114);
    EXPECT_EQ(xvt.setLogic, 115);

    EXPECT_EQ(MessageLayoutOf(Platform::None).size, 0);
}

TEST_F(MessageOpsTest, InsertPutsABlankMessageAfterTheSelectedOne) {
    struct Case {
        const char* name;
        int count;
        int selected;
        int inserted;  // -1: refused
    };
    // The new message always lands at selected + 1, so selection -1 on an empty list inserts at 0.
    // A list that already holds 100 messages refuses with -1.
    const Case cases[] = {
        {"into an empty list", 0, -1, 0},
        {"after message 3 of 10", 10, 3, 4},
        {"after the last message", 10, 9, 10},
        {"after the first message", 1, 0, 1},
        {"at message 0 of 99", 99, 0, 1},
        {"after the last of 99", 99, 98, 99},
        {"into a full list", 100, 40, -1},
    };
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (p == Platform::Xvt ? " (XvT)" : " (TIE)"));
            Make(p, c.count);
            EXPECT_EQ(InsertMessage(*doc, p, c.selected), c.inserted);
            if (c.inserted < 0) {
                EXPECT_EQ(MessageCount(*doc, p), 100);
                for (int i = 0; i < 100; ++i) ASSERT_EQ(MarkOf(i), 1 + i);
                continue;
            }
            EXPECT_EQ(MessageCount(*doc, p), c.count + 1);
            for (int i = 0; i < c.inserted; ++i) EXPECT_EQ(MarkOf(i), 1 + i) << i;
            EXPECT_TRUE(Blank(c.inserted));
            // Messages after the new one have moved up a slot. After inserting at 4, slot 5 holds
            // the message that was at 4, whose mark is 5, hence MarkOf(i) == i.
            for (int i = c.inserted + 1; i <= c.count; ++i) EXPECT_EQ(MarkOf(i), i) << i;
            EXPECT_TRUE(Blank(kBlankSlot));
            ExpectIndexesInStep();
        }
    }
}

TEST_F(MessageOpsTest, DeleteClosesTheGapAndSelectsTheNextLine) {
    struct Case {
        const char* name;
        int count;
        int selected;
        int select;  // the line selected afterwards
    };
    const Case cases[] = {
        {"the last line", 10, 9, 8},
        {"a middle line", 10, 3, 3},
        {"the first line", 10, 0, 0},
        {"the only message", 1, 0, -1},
        {"from a full list", 100, 0, 0},
    };
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (p == Platform::Xvt ? " (XvT)" : " (TIE)"));
            Make(p, c.count);
            EXPECT_EQ(DeleteMessage(*doc, p, c.selected), c.select);
            EXPECT_EQ(MessageCount(*doc, p), c.count - 1);
            for (int i = 0; i < c.selected; ++i) EXPECT_EQ(MarkOf(i), 1 + i) << i;
            // Past the gap, slot i holds the message that was at i + 1, whose mark is 2 + i.
            for (int i = c.selected; i < c.count - 1; ++i) EXPECT_EQ(MarkOf(i), 2 + i) << i;
            EXPECT_TRUE(Blank(c.count - 1));  // the freed slot
            ExpectIndexesInStep();
        }
    }
}

TEST_F(MessageOpsTest, NothingIsDeletedOutsideTheList) {
    for (int selected : {-1, 5, 100}) {
        Make(Platform::Xvt, 5);
        EXPECT_EQ(DeleteMessage(*doc, platform, selected), -1);
        EXPECT_EQ(MessageCount(*doc, platform), 5);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(MarkOf(i), 1 + i);
        // 0x0101 is the word Make wrote for message 0, so finding it shows that no renumbering
        // ran.
        EXPECT_EQ(doc->xvt.messages[0].int16(XvtMessage::index), 0x0101);  // not renumbered
    }
}

TEST_F(MessageOpsTest, MessageBytesAreThoseOfMessagesInUse) {
    Make(Platform::TieFighter, 3);
    EXPECT_EQ(MessageBytes(*doc, platform, 2).size(), 90u);
    EXPECT_EQ(MessageBytes(*doc, platform, 2)[0], 3);
    EXPECT_TRUE(MessageBytes(*doc, platform, 3).empty());
    EXPECT_TRUE(MessageBytes(*doc, platform, -1).empty());
    EXPECT_TRUE(MessageBytes(*doc, Platform::None, 0).empty());
    // A count beyond the slots is read as 100; a negative one as 0.
    doc->tie.header.setInt16(TieHeader::messageCount, 300);
    EXPECT_EQ(MessageCount(*doc, platform), 100);
    // A count read as 100 makes the list full, so insert refuses.
    EXPECT_EQ(InsertMessage(*doc, platform, 0), -1);
    doc->tie.header.setInt16(TieHeader::messageCount, -4);
    EXPECT_EQ(MessageCount(*doc, platform), 0);
    EXPECT_TRUE(MessageBytes(*doc, platform, 0).empty());
}

TEST(MessageDelayTest, DelayReadsAsMinutesAndSecondsLines) {
    struct Case {
        int stored, minutes, seconds;
    };
    // A stored byte shows as stored / 12 minutes and stored % 12 seconds: 100 is 8 * 12 + 4, and
    // 255 is 21 * 12 + 3.
    const Case shown[] = {{0, 0, 0}, {11, 0, 11}, {12, 1, 0}, {13, 1, 1}, {100, 8, 4}, {255, 21, 3}};
    for (const Case& c : shown) {
        const DelayLines lines = ShowDelay(static_cast<std::uint8_t>(c.stored));
        EXPECT_EQ(lines.minutes, c.minutes) << c.stored;
        EXPECT_EQ(lines.seconds, c.seconds) << c.stored;
    }
    // Storing computes minutes * 12 + seconds and holds the result to one byte. So 21:3 gives 255,
    // while 21:4 (256) and 21:11 (263) are also held at 255.
    const Case stored[] = {{0, 0, 0}, {11, 0, 11}, {13, 1, 1}, {252, 21, 0}, {255, 21, 3},
                           {255, 21, 4}, {255, 21, 11}};
    for (const Case& c : stored)
        EXPECT_EQ(StoreDelay(c.minutes, c.seconds), c.stored) << c.minutes << ":" << c.seconds;
}

// The message text (64 characters, 63 typed) and the short identifier (16,
// 15 typed) follow the fixed-text rule.
TEST(MessageTextTest, TypedTextsAreStoredTrimmedAndNulFilled) {
    struct Case {
        const char* name;
        std::size_t width;
        std::string typed;
        std::string kept;
    };
    // The field width caps what is kept. 64 typed characters fill a 64-byte field with no NUL, and
    // 63 typed into a 16-byte field keep only the first 16.
    const Case cases[] = {
        {"empty text", 64, "", ""},
        {"15 characters", 64, std::string(15, 'r'), std::string(15, 'r')},
        {"63 characters", 64, std::string(63, 'm'), std::string(63, 'm')},
        {"64 characters", 64, std::string(64, 'w'), std::string(64, 'w')},
        {"five letters and three blanks", 64, "Alpha   ", "Alpha"},
        {"only blanks", 64, "    ", ""},
        {"inner blanks kept", 64, "Red 1  is  down ", "Red 1  is  down"},
        {"empty short id", 16, "", ""},
        {"15-character short id", 16, "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"short id with blanks", 16, "Go  ", "Go"},
        {"16-character short id", 16, std::string(16, 's'), std::string(16, 's')},
        {"63 characters into a short id", 16, std::string(63, 'c'), std::string(16, 'c')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 0xAB prefill proves that every byte after the kept text is written as NUL rather
        // than left as it was.
        std::vector<std::uint8_t> field(c.width, 0xAB);
        StoreFixedText(field, c.typed);
        EXPECT_EQ(std::string(field.begin(), field.begin() + static_cast<long>(c.kept.size())), c.kept);
        for (std::size_t i = c.kept.size(); i < field.size(); ++i) ASSERT_EQ(field[i], 0) << i;
    }
}

TEST(MessageTextTest, BoxesShowUpToTheNulAtMostTheirLengthWithoutTrailingBlanks) {
    struct Case {
        const char* name;
        std::string field;  // the whole field, fill included
        std::size_t maxChars;
        std::string shown;
    };
    // The shown part stops at the first NUL or at maxChars, whichever comes first, and then drops
    // trailing blanks. In "blank at the cut", the 15-character cut leaves 14 letters and one
    // blank, and that blank is dropped.
    const Case cases[] = {
        {"empty", std::string(64, '\0'), 63, ""},
        {"15 characters", std::string(15, 'a') + std::string(49, '\0'), 63, std::string(15, 'a')},
        {"63 characters", std::string(63, 'b') + '\0', 63, std::string(63, 'b')},
        {"64 characters, no NUL", std::string(64, 'c'), 63, std::string(63, 'c')},
        {"blank filled from a file", "Hold" + std::string(60, ' '), 63, "Hold"},
        {"blanks before the NUL", "Go  " + std::string(60, '\0'), 63, "Go"},
        {"text after the NUL", std::string("A\0B", 3) + std::string(61, 'x'), 63, "A"},
        {"16-character short id", std::string(16, 'd'), 15, std::string(15, 'd')},
        {"blank at the cut", std::string(14, 'e') + "  ", 15, std::string(14, 'e')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> field(c.field.begin(), c.field.end());
        const auto part = ShownTextPart(field, c.maxChars);
        EXPECT_EQ(std::string(part.begin(), part.end()), c.shown);
    }
}

}  // namespace
}  // namespace qmr
