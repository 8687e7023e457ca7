// Loading with header checks and refusals; saving; byte-exact round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "document/templates.h"

namespace qmr {
namespace {

using testing::BuildMission;
using testing::MissionSpec;

struct Loaded {
    std::unique_ptr<MissionDocument> doc = std::make_unique<MissionDocument>();
    SessionState state;
    LoadResult result;
};

// Loads into a brand-new document and state, so the result never depends on an earlier load. Tests
// that load over an existing document call LoadMission directly instead.
Loaded Load(const Bytes& bytes) {
    Loaded l;
    l.result = LoadMission(bytes, *l.doc, l.state);
    return l;
}

// A failed build is recorded as a test failure with the builder's error text. Whatever bytes came
// back are still returned, so the caller's own comparison fails as well.
Bytes Save(Loaded& l) {
    auto r = BuildMissionFile(*l.doc, l.state);
    EXPECT_TRUE(r.ok) << r.error;
    return r.bytes;
}

// Builds the template mission for the given game and saves it. The header, truncation and
// malformed-briefing tests patch these bytes at fixed offsets.
Bytes NewMissionBytes(Platform p) {
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    MakeNewMission(*doc, state, p, "untitled.tie");
    return BuildMissionFile(*doc, state).bytes;
}

// --------------------------------------------------------------- header checks

struct HeaderCase {
    // Each case names itself, lists byte patches to apply to an unmodified template file, and
    // gives the error code and exact message text the load must report.
    const char* what;
    std::vector<std::pair<int, int>> patches;  // offset, byte
    int code;
    const char* text;
};

// The cases with two bad fields show the order of the checks, because the earlier field's code
// wins. For example, byte 1 zero together with 101 flight groups reports code 2, not 3. Counts are
// little-endian 16-bit words, so 0xFF,0xFF reads as -1 and 0xFE,0xFF as -2.
TEST(Loader, HeaderChecksInOrderWithExactMessages) {
    const Bytes tie = NewMissionBytes(Platform::TieFighter);
    const Bytes xvt = NewMissionBytes(Platform::Xvt);
    const char* personnel =
        "An unrecognized value has been detected for \"\"Briefing Personnel\"\"; variable corrected.";
    const char* pilot =
        "An unrecognized value has been detected for \"\"Pilot Survival\"\"; variable corrected.";
    const HeaderCase tieCases[] = {
        {"byte 1 not 255", {{1, 0}}, 2, "Illegal value specified in file header @fLOC:02"},
        {"byte 1 bad and 101 flight groups", {{1, 0}, {2, 101}}, 2, "Illegal value specified in file header @fLOC:02"},
        {"101 flight groups", {{2, 101}}, 3, "Unable to recognize the specified number of Flight Groups"},
        {"101 flight groups and 101 messages", {{2, 101}, {4, 101}}, 3, "Unable to recognize the specified number of Flight Groups"},
        {"0 flight groups", {{2, 0}}, 3, "Unable to recognize the specified number of Flight Groups"},
        {"negative flight groups", {{2, 0xFF}, {3, 0xFF}}, 3, "Unable to recognize the specified number of Flight Groups"},
        {"101 messages", {{4, 101}}, 4, "Unable to recognize the specified number of Radio Messages."},
        {"negative messages", {{4, 0xFE}, {5, 0xFF}}, 4, "Unable to recognize the specified number of Radio Messages."},
        {"reserved6 not 3", {{6, 2}}, 5, "Illegal value specified in file header @fLOC:07"},
        {"personnel 4 and pilot 2", {{10, 4}, {13, 2}}, 6, personnel},
        {"pilot 2", {{13, 2}}, 7, pilot},
        {"negative personnel", {{10, 0xFF}, {11, 0xFF}}, 6, personnel},
        {"first byte 0", {{0, 0}}, 990, "Unable to recognize file header structure."},
    };
    // Every case starts from a fresh copy of the template, so patches never carry over from one
    // case to the next.
    for (const auto& c : tieCases) {
        Bytes b = tie;
        for (auto [off, v] : c.patches) b[static_cast<std::size_t>(off)] = static_cast<std::uint8_t>(v);
        auto l = Load(b);
        EXPECT_FALSE(l.result.ok) << c.what;
        EXPECT_EQ(l.state.errorCode, c.code) << c.what;
        EXPECT_EQ(l.result.message.code, c.code) << c.what;
        EXPECT_EQ(l.result.message.title, "Unrecognized File Format") << c.what;
        EXPECT_EQ(l.result.message.text, c.text) << c.what;
        EXPECT_EQ(l.state.platform, Platform::None) << c.what;  // no mission open
        EXPECT_EQ(l.state.fileNumber, -1) << c.what;
    }
    // The XvT header is checked with the same codes and texts for its byte 1 and its two counts.
    // Here only the code and the text are compared.
    const HeaderCase xvtCases[] = {
        {"byte 1 is 1", {{1, 1}}, 2, "Illegal value specified in file header @fLOC:02"},
        {"101 flight groups", {{2, 101}}, 3, "Unable to recognize the specified number of Flight Groups"},
        {"101 messages", {{4, 101}}, 4, "Unable to recognize the specified number of Radio Messages."},
    };
    for (const auto& c : xvtCases) {
        Bytes b = xvt;
        for (auto [off, v] : c.patches) b[static_cast<std::size_t>(off)] = static_cast<std::uint8_t>(v);
        auto l = Load(b);
        EXPECT_EQ(l.state.errorCode, c.code) << c.what;
        EXPECT_EQ(l.result.message.text, c.text) << c.what;
    }
}

// Calls TransferSections directly rather than LoadMission, so the test can see what a failing
// header check leaves in the document. A LoadMission refusal keeps the document unchanged, which
// would hide it.
TEST(Loader, SectionLoopStopsAfterAFailingHeaderAndCorrectsTheField) {
    Bytes b = NewMissionBytes(Platform::TieFighter);
    b[10] = 4;  // personnel
    b[13] = 2;  // pilot survival
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    FileTransfer t{*doc, state, b, {}, {}, {}};
    TransferSections(t);
    EXPECT_EQ(state.errorCode, 6);
    EXPECT_EQ(state.platform, Platform::TieFighter);  // set also when a check failed
    EXPECT_EQ(state.filePosition, 459);               // and no further section read
    // Briefing personnel was read as 4 and has been reset to zero by its failing check. Pilot
    // survival keeps the 2 it read, because the checks stop at the first failure, before the pilot
    // check runs.
    EXPECT_EQ(doc->tie.header.int16(TieHeader::briefingPersonnel), 0);
    EXPECT_EQ(doc->tie.header.byte(TieHeader::pilotCapture), 2);  // only the first is corrected
    // The flight group count comes from the header, which was read. Flight group 0 still has a
    // zero craft type because its section was never transferred.
    EXPECT_EQ(doc->flightGroupCount(Platform::TieFighter), 1);
    EXPECT_EQ(doc->tie.flightGroups[0].byte(TieFlightGroup::craftType), 0);
}

// First a successful XvT load. Then a TIE template cut to 1000 bytes, which ends inside its
// briefing (bytes 924 to 1862). The refusal must leave the XvT mission open with its template
// flight group name.
TEST(Loader, RefusalLeavesTheDocumentAsItWas) {
    auto l = Load(NewMissionBytes(Platform::Xvt));
    ASSERT_TRUE(l.result.ok);
    SessionState before = l.state;
    Bytes bad = NewMissionBytes(Platform::TieFighter);
    bad.resize(1000);
    const auto r = LoadMission(bad, *l.doc, l.state);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(l.state.platform, before.platform);
    EXPECT_EQ(l.doc->xvt.flightGroups[0].text(XvtFlightGroup::name), "New Flight          ");
}

// ------------------------------------------------------------ malformed files

// Every part of two documents, compared whole (the blank slots and what lies
// beyond the counts included).
void ExpectSameDocument(const MissionDocument& a, const MissionDocument& b, const std::string& what) {
    EXPECT_TRUE(a.tie.header == b.tie.header) << what;
    EXPECT_TRUE(a.tie.flightGroups == b.tie.flightGroups) << what;
    EXPECT_TRUE(a.tie.messages == b.tie.messages) << what;
    EXPECT_TRUE(a.tie.globalGoals == b.tie.globalGoals) << what;
    // Both question sets go through one body via pointers to members, and each set is compared
    // field by field rather than as a whole.
    for (auto set : {&TieHalf::preMissionQuestions, &TieHalf::postMissionQuestions}) {
        const QuestionSet& x = a.tie.*set;
        const QuestionSet& y = b.tie.*set;
        EXPECT_TRUE(x.texts == y.texts && x.lengths == y.lengths && x.conditions == y.conditions &&
                    x.goals == y.goals && x.session == y.session && x.officer == y.officer &&
                    x.question == y.question)
            << what;
    }
    EXPECT_TRUE(a.tie.globalGroupList == b.tie.globalGroupList) << what;
    EXPECT_TRUE(a.xvt.header == b.xvt.header) << what;
    EXPECT_TRUE(a.xvt.flightGroups == b.xvt.flightGroups) << what;
    EXPECT_TRUE(a.xvt.goalStrings == b.xvt.goalStrings) << what;
    EXPECT_TRUE(a.xvt.messages == b.xvt.messages) << what;
    EXPECT_TRUE(a.xvt.globalGoals == b.xvt.globalGoals) << what;
    EXPECT_TRUE(a.xvt.teams == b.xvt.teams) << what;
    EXPECT_TRUE(a.xvt.globalGoalStrings == b.xvt.globalGoalStrings) << what;
    EXPECT_TRUE(a.xvt.description == b.xvt.description) << what;
    EXPECT_TRUE(a.xvt.globalGroupList == b.xvt.globalGroupList && a.xvt.globalUnitList == b.xvt.globalUnitList)
        << what;
    EXPECT_TRUE(a.briefings == b.briefings) << what;
    EXPECT_TRUE(a.trailingBytes == b.trailingBytes) << what;
}

TEST(Loader, EveryRefusalLeavesEveryByteOfTheDocument) {
    // A document holding a mission of each game (the XvT one live), with
    // derived lists and view state set as the editor sets them.
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    // Loading the TIE mission and then the XvT one leaves both halves of the document filled. A
    // refusal that touched either half would then show up in the comparison.
    ASSERT_TRUE(LoadMission(BuildMission({.xvt = false, .flightGroups = 9, .messages = 4, .seed = 31}), *doc, state).ok);
    ASSERT_TRUE(LoadMission(BuildMission({.xvt = true, .flightGroups = 6, .messages = 5, .seed = 32}), *doc, state).ok);
    // These are set after loading, as the editor sets them. A refusal that reset them would differ
    // from the snapshot.
    doc->xvt.globalGroupList[0] = 4;
    doc->tie.postMissionQuestions.session = 1;
    // A full copy taken before any refusal. Every case below is compared against this one
    // snapshot.
    const auto before = std::make_unique<MissionDocument>(*doc);
    const SessionState stateBefore = state;

    const Bytes tie = BuildMission({.xvt = false, .flightGroups = 3, .messages = 2, .seed = 33});
    const Bytes xvt = BuildMission({.xvt = true, .flightGroups = 3, .messages = 2, .seed = 34});
    // Each corruption fails at a different stage. Byte 1 fails the first header check, personnel 9
    // fails a later header check, and the post-mission length is refused only at the very end of
    // the load.
    Bytes badHeader = tie;
    badHeader[1] = 0;
    Bytes badPersonnel = tie;
    badPersonnel[10] = 9;
    Bytes badPost = NewMissionBytes(Platform::TieFighter);
    badPost[2006] = 1;  // post-mission entry 0 of length 1: the very last step refuses
    badPost[2007] = 0;
    Bytes badString = xvt;
    // For three flight groups and two messages this is 164 + 4134 + 232 + 1280 + 4870 = 10680.
    const std::size_t firstBriefing = 164 + 1378 * 3 + 116 * 2 + 1280 + 4870;
    // Each briefing has 820 fixed bytes before its strings, and each string begins with a
    // little-endian length word. So offset +821 is the high byte of the first string's length.
    badString[firstBriefing + 820 + 1] = 0x80;  // string 0 of briefing 1: negative length
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"unknown first byte", Bytes{7, 0, 0}},
        {"TIE header byte 1", badHeader},
        {"TIE briefing personnel", badPersonnel},
        {"TIE cut in its flight groups", tie.substr(0, 458 + 292 * 3 - 1)},
        {"TIE cut in its post-mission questions", tie.substr(0, tie.size() - 1)},
        {"TIE post-mission length", badPost},
        {"XvT cut in its briefings", xvt.substr(0, firstBriefing + 5000)},
        {"XvT negative string length", badString},
        {"XvT cut in its description", xvt.substr(0, xvt.size() - 1)},
    };
    // All cases load into the same document one after another. Damage left by one refusal would
    // therefore also make every later case fail its comparison.
    for (const auto& c : cases) {
        const auto r = LoadMission(c.bytes, *doc, state);
        ASSERT_FALSE(r.ok) << c.what;
        ExpectSameDocument(*doc, *before, c.what);
        EXPECT_EQ(state.platform, stateBefore.platform) << c.what;
        EXPECT_EQ(state.filePosition, stateBefore.filePosition) << c.what;
        EXPECT_EQ(state.dirty, stateBefore.dirty) << c.what;
    }
}

TEST(Loader, LoadingOverAnotherMissionGivesWhatAFreshDocumentGets) {
    // What a load does not clear (records beyond the counts, rows after the
    // end events, the other game's half) is never saved; everything a load
    // does write is as a load into a fresh document leaves it.
    const Bytes large[] = {
        BuildMission({.xvt = true, .flightGroups = 100, .messages = 100, .seed = 41, .fullEventAreas = true,
                      .stringLength = 40}),
        BuildMission({.xvt = false, .flightGroups = 100, .messages = 100, .seed = 42, .fullEventAreas = true}),
    };
    const Bytes small[] = {
        NewMissionBytes(Platform::TieFighter),
        NewMissionBytes(Platform::Xvt),
        BuildMission({.xvt = false, .flightGroups = 2, .messages = 0, .seed = 43, .emptyQuestions = true}),
        BuildMission({.xvt = true, .flightGroups = 1, .messages = 1, .seed = 44}),
    };
    // Each large mission (100 flight groups, 100 messages, full event areas) is followed by each
    // small one. The second load therefore writes far less than the first one left behind.
    for (const Bytes& first : large) {
        for (const Bytes& next : small) {
            const std::string what = std::to_string(first.size()) + " then " + std::to_string(next.size());
            auto used = std::make_unique<MissionDocument>();
            SessionState usedState;
            ASSERT_TRUE(LoadMission(first, *used, usedState).ok);
            // These are dirtied between the loads. The second load must rebuild the TIE group list
            // and reset the question index, which is checked below against a fresh load.
            used->tie.globalGroupList.fill(7);
            used->tie.preMissionQuestions.question = 3;
            ASSERT_TRUE(LoadMission(next, *used, usedState).ok) << what;
            auto fresh = Load(next);
            ASSERT_TRUE(fresh.result.ok);

            EXPECT_EQ(usedState.platform, fresh.state.platform);
            EXPECT_EQ(usedState.filePosition, fresh.state.filePosition);
            auto saved = BuildMissionFile(*used, usedState);
            ASSERT_TRUE(saved.ok);
            // Saving the reused document must give exactly the small file's bytes, so nothing left
            // over from the large mission can reach the file.
            EXPECT_TRUE(saved.bytes == next) << what;

            const MissionDocument& u = *used;
            const MissionDocument& f = *fresh.doc;
            const bool xvt = usedState.platform == Platform::Xvt;
            // Only the briefings the game saves are compared: all kXvtBriefingCount of them for
            // XvT, and briefing 0 alone for TIE.
            for (int b = 0; b < (xvt ? kXvtBriefingCount : 1); ++b) {
                const auto& x = u.briefings[static_cast<std::size_t>(b)];
                const auto& y = f.briefings[static_cast<std::size_t>(b)];
                EXPECT_EQ(x.eventCount, y.eventCount) << what;
                EXPECT_EQ(x.header, y.header) << what;
                // Rows 0 through eventCount are compared, the last one being the end row. Rows
                // after it may still hold the large mission's events, which are never saved.
                for (int r = 0; r <= y.eventCount; ++r)
                    EXPECT_EQ(x.events[static_cast<std::size_t>(r)], y.events[static_cast<std::size_t>(r)])
                        << what << " briefing " << b << " row " << r;
                EXPECT_EQ(x.teamVisibility, y.teamVisibility) << what;
                EXPECT_EQ(x.strings, y.strings) << what;
            }
            if (xvt) {
                EXPECT_EQ(u.xvt.description, f.xvt.description) << what;
                EXPECT_EQ(u.xvt.globalGroupList, f.xvt.globalGroupList) << what;
                EXPECT_EQ(u.xvt.globalUnitList, f.xvt.globalUnitList) << what;
            } else {
                for (auto set : {&TieHalf::preMissionQuestions, &TieHalf::postMissionQuestions}) {
                    EXPECT_EQ((u.tie.*set).texts, (f.tie.*set).texts) << what;
                    EXPECT_EQ((u.tie.*set).lengths, (f.tie.*set).lengths) << what;
                    EXPECT_EQ((u.tie.*set).conditions, (f.tie.*set).conditions) << what;
                    EXPECT_EQ((u.tie.*set).goals, (f.tie.*set).goals) << what;
                    // The question index must be zero after the load, in both sets, even though
                    // the pre-mission one was set to 3 before it.
                    EXPECT_EQ((u.tie.*set).question, 0) << what;
                }
                EXPECT_EQ(u.tie.globalGroupList, f.tie.globalGroupList) << what;
            }
            // The blank slots stay blank.
            EXPECT_TRUE(u.tie.flightGroups[kBlankSlot] == TieFlightGroup{} && u.tie.messages[kBlankSlot] == TieMessage{});
            EXPECT_TRUE(u.xvt.flightGroups[kBlankSlot] == XvtFlightGroup{} &&
                        u.xvt.goalStrings[kBlankSlot] == XvtGoalStrings{} && u.xvt.messages[kBlankSlot] == XvtMessage{});
            EXPECT_TRUE(u.briefings[kBlankBriefing] == Briefing{});
        }
    }
}


TEST(Loader, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    for (bool xvt : {false, true}) {
        const Bytes full = BuildMission({.xvt = xvt, .flightGroups = 2, .messages = 2, .seed = 7});
        ASSERT_TRUE(Load(full).result.ok);
        // Every cut point inside the file is refused (a sampling step keeps
        // this quick; the step is coprime with every record size).
        for (std::size_t cut = 1; cut < full.size(); cut += (cut < 1200 ? 1 : 37)) {
            // Each prefix loads into a fresh document. Only refusal, the title and a non-empty
            // text are checked, because which section the message names depends on the cut.
            auto l = Load(full.substr(0, cut));
            ASSERT_FALSE(l.result.ok) << (xvt ? "xvt " : "tie ") << cut;
            EXPECT_EQ(l.result.message.title, "Unrecognized File Format");
            EXPECT_FALSE(l.result.message.text.empty());
        }
    }
    // An empty file has no first byte to check. It is refused with code 990, the same code as an
    // unknown first byte.
    auto empty = Load(Bytes{});
    EXPECT_EQ(empty.state.errorCode, 990);
}

// Sections of a template TIE file with one flight group and one message: header 0–458, flight
// group 458–750, message 750–840, global goals 840–924, briefing 924–1862, pre-mission questions
// 1862–2006, and post-mission questions from 2006 to the end at 2155. Each cut below falls inside
// one of them.
TEST(Loader, TruncationMessagesNameTheSection) {
    const Bytes tie = NewMissionBytes(Platform::TieFighter);
    struct Case {
        std::size_t cut;
        const char* text;
    } cases[] = {
        {100, "The file ends inside its header."},
        {458 + 100, "The file ends inside its flight groups."},
        {458 + 292 + 10, "The file ends inside its radio messages."},
        {840 + 10, "The file ends inside its global goals."},
        {924 + 900, "The file ends inside its briefing."},
        {1862 + 10, "The file ends inside its pre-mission questions."},
        {2006 + 10, "The file ends inside its post-mission questions."},
    };
    for (const auto& c : cases) EXPECT_EQ(Load(tie.substr(0, c.cut)).result.message.text, c.text) << c.cut;
    const Bytes xvt = NewMissionBytes(Platform::Xvt);
    // The description is the last XvT section, so cutting one byte ends the file inside it.
    EXPECT_EQ(Load(xvt.substr(0, xvt.size() - 1)).result.message.text, "The file ends inside its description.");
}

TEST(Loader, MalformedBriefingsAndQuestionsAreRefused) {
    const Bytes tie = NewMissionBytes(Platform::TieFighter);
    // Where the briefing starts in a template TIE file. Its event area covers briefing bytes 10 to
    // 810, and its strings follow from 810.
    const std::size_t brief = 924;
    Bytes negative = tie;
    // Each string starts with a two-byte length word. Offset +6 being string 3's word means
    // strings 0 to 2 are empty here.
    negative[brief + 810 + 6] = 0x00;
    negative[brief + 810 + 7] = 0x80;  // string 3 length -32768
    auto l1 = Load(negative);
    EXPECT_EQ(l1.state.errorCode, kNegativeStringLength);
    EXPECT_EQ(l1.result.message.text, "A briefing text has a negative length.");

    Bytes overflow = tie;
    // With no end event in the area, the parser must stop at the 800-byte limit and refuse, rather
    // than carry on into the strings.
    for (std::size_t i = brief + 10; i < brief + 810; ++i) overflow[i] = 0;  // 200 events of command 0, no end
    auto l2 = Load(overflow);
    EXPECT_EQ(l2.state.errorCode, kBriefingAreaOverflow);
    EXPECT_EQ(l2.result.message.text, "The events of a briefing run past its 800-byte event area.");

    Bytes badPost = tie;
    // A length word of 1 for the first post-mission entry is refused with kBadQuestionLength,
    // while the template's own lengths load.
    badPost[2006] = 1;  // post-mission entry 0 with length 1
    badPost[2007] = 0;
    auto l3 = Load(badPost);
    EXPECT_EQ(l3.state.errorCode, kBadQuestionLength);
}

// The file's bytes placed so that they end where readable memory ends: a
// read past the last byte faults at once instead of reading what follows.
class BytesAtTheEdge {
public:
    // Rounds the size up to whole pages and adds one guard page. For example, with 4096-byte pages
    // and 1734 bytes: (1734 + 4095) / 4096 × 4096 = 4096, plus 4096 gives 8192. The page at
    // 4096–8191 is made unreadable, and the data starts at 8192 − 4096 − 1734 = 2362.
    explicit BytesAtTheEdge(const Bytes& bytes) {
#ifndef _WIN32
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        size_ = (bytes.size() + page - 1) / page * page + page;
        void* area = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) return;
        base_ = static_cast<std::uint8_t*>(area);
        ::mprotect(base_ + size_ - page, page, PROT_NONE);
        // The last byte of the file sits immediately before the unreadable page.
        data_ = base_ + size_ - page - bytes.size();
#else
        // Without the guard page, this path only copies the bytes, so a read past the end is not
        // caught here.
        copy_.assign(bytes.begin(), bytes.end());
        data_ = copy_.data();
#endif
        std::memcpy(data_, bytes.data(), bytes.size());
        length_ = bytes.size();
    }
    // Unmaps the whole area, guard page included.
    ~BytesAtTheEdge() {
#ifndef _WIN32
        if (base_) ::munmap(base_, size_);
#endif
    }
    BytesAtTheEdge(const BytesAtTheEdge&) = delete;
    BytesAtTheEdge& operator=(const BytesAtTheEdge&) = delete;
    // Covers only the file's bytes, not the padding before them.
    std::span<const std::uint8_t> span() const { return {data_, length_}; }

private:
    std::uint8_t* base_ = nullptr;
    std::size_t size_ = 0;
    std::uint8_t* data_ = nullptr;
    std::size_t length_ = 0;
#ifdef _WIN32
    std::vector<std::uint8_t> copy_;
#endif
};

TEST(Loader, AnEventWhoseParametersCrossTheEventAreaEndIsRefusedWithoutReadingOn) {
    const Bytes tie = NewMissionBytes(Platform::TieFighter);
    const std::size_t brief = 924;
    // 199 events without parameters, then in the area's last four bytes an
    // event whose four parameter words would lie after the area; the file
    // ends with the area.
    Bytes cut = tie.substr(0, brief + 810);
    // 199 four-byte events fill briefing bytes 10 through 805: (806 − 10) / 4 = 199.
    for (std::size_t at = brief + 10; at < brief + 806; at += 4) {
        cut[at] = 1;  // time
        cut[at + 1] = 0;
        cut[at + 2] = 0;  // command 0: no parameters
        cut[at + 3] = 0;
    }
    // Bytes 806–807 keep their template values as this event's time word, and bytes 808–809 are
    // its command word.
    cut[brief + 808] = 18;  // four parameter words
    cut[brief + 809] = 0;
    // The file is 924 + 810 = 1734 bytes and ends against the guard page. Reading even the first
    // parameter word would crash the test instead of letting the loader refuse.
    const BytesAtTheEdge edge(cut);
    ASSERT_EQ(edge.span().size(), cut.size());
    Loaded l;
    l.result = LoadMission(edge.span(), *l.doc, l.state);
    EXPECT_FALSE(l.result.ok);
    EXPECT_EQ(l.state.errorCode, kBriefingAreaOverflow);
    EXPECT_EQ(l.result.message.text, "The events of a briefing run past its 800-byte event area.");
}

// ------------------------------------------------------------ section offsets

TEST(Loader, SectionOffsetsFollowTheCounts) {
    // TIE, F = 1, M = 0: global goals at 750, briefing at 834.
    Bytes tie = BuildMission({.xvt = false, .flightGroups = 1, .messages = 0, .seed = 3});
    // Global goals start at 458 + 292 × 1 = 750, and the briefing at 750 + 84 = 834.
    auto l = Load(tie);
    ASSERT_TRUE(l.result.ok);
    EXPECT_EQ(Bytes(l.doc->tie.globalGoals[0].bytes.begin(), l.doc->tie.globalGoals[0].bytes.end()),
              tie.substr(750, 28));
    // The running time is the briefing's first two bytes, read as a little-endian signed word.
    EXPECT_EQ(l.doc->briefings[0].runningTime(), static_cast<std::int16_t>(tie[834] | (tie[835] << 8)));

    // XvT, F = 1, M = 1: global goals at 1658, teams at 2938, first briefing at 7808.
    Bytes xvt = BuildMission({.xvt = true, .flightGroups = 1, .messages = 1, .seed = 4});
    // Global goals start at 164 + 1378 + 116 = 1658, teams at 1658 + 1280 = 2938, and the first
    // briefing at 2938 + 4870 = 7808.
    auto x = Load(xvt);
    ASSERT_TRUE(x.result.ok);
    EXPECT_EQ(Bytes(x.doc->xvt.globalGoals[0].bytes.begin(), x.doc->xvt.globalGoals[0].bytes.end()),
              xvt.substr(1658, 128));
    EXPECT_EQ(Bytes(x.doc->xvt.teams[0].bytes.begin(), x.doc->xvt.teams[0].bytes.end()), xvt.substr(2938, 487));
    EXPECT_EQ(x.doc->briefings[0].runningTime(), static_cast<std::int16_t>(xvt[7808] | (xvt[7809] << 8)));
}

TEST(Loader, GoalStringsFollowTheLastBriefing) {
    Bytes xvt = BuildMission({.xvt = true, .flightGroups = 3, .messages = 0, .seed = 9});
    auto l = Load(xvt);
    ASSERT_TRUE(l.result.ok);
    // Counted back from the end: the 1024-byte description, the 53760 bytes before it, then three
    // 1536-byte goal string records, one per flight group.
    const std::size_t goalStrings = xvt.size() - 1024 - 53760 - 3 * 1536;
    for (int k = 0; k < 3; ++k) {
        const auto& g = l.doc->xvt.goalStrings[static_cast<std::size_t>(k)].bytes;
        EXPECT_EQ(Bytes(g.begin(), g.end()), xvt.substr(goalStrings + 1536 * static_cast<std::size_t>(k), 1536));
    }
    EXPECT_EQ(l.doc->xvt.goalStrings[3], XvtGoalStrings{});  // beyond the count: blank
}

// ------------------------------------------------------------ saving

TEST(Writer, NewMissionsHaveTheirExactSizesAndTemplateBytes) {
    // The template TIE mission with one flight group, one message, one briefing and both question
    // sets.
    const Bytes tie = NewMissionBytes(Platform::TieFighter);
    ASSERT_EQ(tie.size(), 2155u);
    EXPECT_EQ(tie.substr(0, 8), (Bytes{255, 255, 1, 0, 1, 0, 3, 0}));
    // Header bytes 410 to 457 are all spaces.
    EXPECT_EQ(tie.substr(410, 48), Bytes(48, ' '));
    EXPECT_EQ(tie.substr(458, 12), Bytes(reinterpret_cast<const std::uint8_t*>("New Flight  "), 12));
    EXPECT_EQ(tie[458 + 48], 1);  // special craft
    EXPECT_EQ(tie[458 + 50], 5);  // TIE Fighter
    EXPECT_EQ(tie[458 + 51], 1);
    // The message text starts at 750, and zero padding follows it through byte 813.
    EXPECT_EQ(tie.substr(750, 18), Bytes(reinterpret_cast<const std::uint8_t*>("New radio message."), 18));
    EXPECT_EQ(tie.substr(768, 46), Bytes(46, 0));
    // Briefing: running time 72, eventWords 8, two display events and the end.
    EXPECT_EQ(tie.substr(924, 28), (Bytes{72, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 5, 0, 0, 0,
                                         0x0F, 0x27, 34, 0, 0, 0}));
    // Post-mission entry 6 ends with the marker, and nothing follows entry 9.
    EXPECT_EQ(tie.substr(tie.size() - 9), (Bytes{0x20, 0x20, 0xFF, 0, 0, 0, 0, 0, 0}));

    // The template XvT mission with one flight group and one message.
    const Bytes xvt = NewMissionBytes(Platform::Xvt);
    ASSERT_EQ(xvt.size(), 71712u);
    EXPECT_EQ(xvt.substr(0, 6), (Bytes{12, 0, 1, 0, 1, 0}));
    EXPECT_EQ(xvt.substr(164, 20), Bytes(reinterpret_cast<const std::uint8_t*>("New Flight          "), 20));
    EXPECT_EQ(xvt[164 + 82], 1);  // X-wing
    EXPECT_EQ(xvt.substr(1542 + 2, 64), Bytes(reinterpret_cast<const std::uint8_t*>(
                                                   "New radio message.                                              "),
                                               64));
    EXPECT_EQ(xvt.substr(1658, 2), (Bytes{3, 0}));   // global goal reserved0
    EXPECT_EQ(xvt.substr(2938, 2), (Bytes{1, 0}));   // team reserved0
    // The second briefing starts 948 bytes after the first. That is the first briefing's 820 fixed
    // bytes plus 128 bytes of string length words and texts.
    EXPECT_EQ(xvt.substr(7808 + 948, 8), (Bytes{200, 0, 0, 0, 0, 0, 2, 0}));  // briefing 2
    // The description is the final 1024 bytes: a 27-byte text ending in its zero, then 997 zero
    // bytes.
    EXPECT_EQ(xvt.substr(xvt.size() - 1024, 27), Bytes(reinterpret_cast<const std::uint8_t*>("Mission Summary goes here.\0"), 27));
    EXPECT_EQ(xvt.substr(xvt.size() - 997), Bytes(997, 0));
}

// The second MakeNewMission must wipe every edit made after the first, including a briefing time,
// a global goal byte and a tenth pre-mission text. It also marks the session dirty.
TEST(Writer, NewMissionTwiceGivesTheSameMission) {
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    MakeNewMission(*doc, state, Platform::TieFighter, "a.tie");
    doc->briefings[0].events[0][Briefing::Time] = 77;
    doc->tie.globalGoals[1].bytes[3] = 9;
    doc->tie.preMissionQuestions.texts[9] = "left over";
    MakeNewMission(*doc, state, Platform::TieFighter, "a.tie");
    EXPECT_EQ(BuildMissionFile(*doc, state).bytes, NewMissionBytes(Platform::TieFighter));
    EXPECT_EQ(state.dirty, 1);
    EXPECT_EQ(state.fileTitle, "untitled.tie");
}

// The buffer is empty, too small, exactly sized or three times too large, and filled with 0xAB
// each time. The result must still equal the file, so neither the buffer's bytes nor its size
// reach the output.
TEST(Writer, BuildsInAHandedOverBufferWithoutItsBytes) {
    for (const Bytes& file : {NewMissionBytes(Platform::TieFighter),
                              BuildMission({.xvt = true, .flightGroups = 4, .messages = 3, .seed = 51})}) {
        auto l = Load(file);
        ASSERT_TRUE(l.result.ok);
        for (std::size_t size : {std::size_t{0}, std::size_t{10}, file.size(), 3 * file.size()}) {
            const auto r = BuildMissionFile(*l.doc, l.state, Bytes(size, 0xAB));
            ASSERT_TRUE(r.ok);
            EXPECT_TRUE(r.bytes == file) << size;
        }
    }
}

// 200 rows plus the end row take at least 201 × 4 = 804 bytes, which is more than the 800-byte
// event area.
TEST(Writer, RefusesWhatDoesNotFitAndNamesIt) {
    auto l = Load(NewMissionBytes(Platform::Xvt));
    for (int r = 0; r < 200; ++r) l.doc->briefings[2].events[static_cast<std::size_t>(r)] = {0, 3, 0, 0, 0, 0};
    l.doc->briefings[2].events[200] = {9999, 34, 0, 0, 0, 0};
    auto r = BuildMissionFile(*l.doc, l.state);
    EXPECT_FALSE(r.ok);
    // A refused build returns no bytes at all.
    EXPECT_TRUE(r.bytes.empty());
    // Briefing index 2 is reported with 1-based numbering.
    EXPECT_EQ(r.error, "Briefing 3 (Team 3) has more events than fit in its 800-byte event area. Remove some events and save again.");

    auto t = Load(NewMissionBytes(Platform::TieFighter));
    // 70000 characters, far more than the 32767-character strings the round trips save
    // successfully.
    t.doc->tie.postMissionQuestions.texts[4] = std::string(70000, 'x');
    auto r2 = BuildMissionFile(*t.doc, t.state);
    EXPECT_FALSE(r2.ok);
    // texts[4] is named question 5, again with 1-based numbering.
    EXPECT_EQ(r2.error, "Post-mission question 5 is too long to be saved. Shorten it and save again.");
}

// ------------------------------------------------------------ round trips

TEST(RoundTrip, GeneratedMissionsComeBackByteIdentical) {
    // The cases cover one and 100 flight groups, zero and 100 messages, empty question sets, full
    // event areas, and strings up to 32767 characters, for both games.
    struct Case {
        MissionSpec shape;
    } cases[] = {
        {{.xvt = false, .flightGroups = 1, .messages = 0, .seed = 11}},
        {{.xvt = false, .flightGroups = 100, .messages = 100, .seed = 12}},
        {{.xvt = false, .flightGroups = 1, .messages = 100, .seed = 13, .emptyQuestions = true}},
        {{.xvt = false, .flightGroups = 5, .messages = 3, .seed = 14, .fullEventAreas = true, .stringLength = 32767}},
        {{.xvt = true, .flightGroups = 1, .messages = 0, .seed = 21}},
        {{.xvt = true, .flightGroups = 100, .messages = 100, .seed = 22}},
        {{.xvt = true, .flightGroups = 100, .messages = 0, .seed = 23, .fullEventAreas = true, .stringLength = 200}},
    };
    for (const auto& c : cases) {
        const Bytes file = BuildMission(c.shape);
        auto l = Load(file);
        ASSERT_TRUE(l.result.ok) << l.result.message.text;
        EXPECT_EQ(l.state.platform, c.shape.xvt ? Platform::Xvt : Platform::TieFighter);
        EXPECT_EQ(l.doc->flightGroupCount(l.state.platform), c.shape.flightGroups);
        const Bytes saved = Save(l);
        ASSERT_EQ(saved.size(), file.size()) << c.shape.seed;
        // On a mismatch, the message reports the offset of the first differing byte.
        EXPECT_TRUE(saved == file) << "seed " << c.shape.seed << " first difference at "
                                   << std::mismatch(saved.begin(), saved.end(), file.begin()).first - saved.begin();
    }
}

TEST(RoundTrip, XvtFileSizeFollowsTheFormula) {
    auto l = Load(BuildMission({.xvt = true, .flightGroups = 7, .messages = 9, .seed = 5}));
    ASSERT_TRUE(l.result.ok);
    std::size_t blocks = 0;
    // Each of the eight XvT briefings adds its 820 fixed bytes plus, for each string, a two-byte
    // length and the text.
    for (int b = 0; b < 8; ++b) {
        blocks += 820;
        for (const auto& s : l.doc->briefings[static_cast<std::size_t>(b)].strings) blocks += 2 + s.size();
    }
    // 164, plus 1378 per flight group, 116 per message, 1280 and 4870, the briefings, 1536 per
    // flight group, 53760, and finally the 1024-byte description.
    EXPECT_EQ(Save(l).size(), 164 + 1378 * 7 + 116 * 9 + 1280 + 4870 + blocks + 1536 * 7 + 53760 + 1024);
}

TEST(RoundTrip, BytesAfterTheLastSectionAreCarried) {
    Bytes file = NewMissionBytes(Platform::TieFighter);
    // Bytes past the last post-mission question, including a zero and a 0xFF, are kept in
    // trailingBytes and written back unchanged.
    file += Bytes{1, 2, 3, 0, 0xFF};
    auto l = Load(file);
    ASSERT_TRUE(l.result.ok);
    EXPECT_EQ(l.doc->trailingBytes, (Bytes{1, 2, 3, 0, 0xFF}));
    EXPECT_EQ(Save(l), file);
}

// With text in the tenth post-mission slot followed by trailing bytes, the loader must read the
// tenth entry as a question and treat only the three bytes after it as trailing.
TEST(RoundTrip, MarkedTenthQuestionFollowedByCarriedBytes) {
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    MakeNewMission(*doc, state, Platform::TieFighter, "x");
    doc->tie.postMissionQuestions.texts[9] = "tenth";
    doc->trailingBytes = Bytes{'+', 1, 2};
    const Bytes first = BuildMissionFile(*doc, state).bytes;
    auto l = Load(first);
    ASSERT_TRUE(l.result.ok);
    EXPECT_EQ(l.doc->tie.postMissionQuestions.texts[9], "tenth");
    EXPECT_EQ(l.doc->trailingBytes, (Bytes{'+', 1, 2}));
    EXPECT_EQ(Save(l), first);
}

}  // namespace
}  // namespace qmr
