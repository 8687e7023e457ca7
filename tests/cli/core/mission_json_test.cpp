// A mission as JSON and back: exact round trips through the writer, edits
// at their names, and refusals that name the JSON path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "cli/core/mission_json.h"
#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "document/templates.h"

namespace qmr {
namespace {

using Json = MissionJson;
using testing::BuildMission;
using testing::MissionSpec;

// A document and its session state kept together, as LoadMission and MissionFromJson fill both.
struct Mission {
    std::unique_ptr<MissionDocument> doc = std::make_unique<MissionDocument>();
    SessionState state;
};

// Uses EXPECT rather than ASSERT, so a failed load is reported with its message while the test
// goes on with whatever the document holds.
Mission Load(const Bytes& bytes) {
    Mission m;
    const auto r = LoadMission(bytes, *m.doc, m.state);
    EXPECT_TRUE(r.ok) << r.message.text;
    return m;
}

// Returns the builder's bytes whether or not the build succeeded; the failure itself is reported
// through r.error.
Bytes Save(Mission& m) {
    const auto r = BuildMissionFile(*m.doc, m.state);
    EXPECT_TRUE(r.ok) << r.error;
    return r.bytes;
}

// The same placeholder file name is passed for both platforms.
Mission NewMission(Platform p) {
    Mission m;
    MakeNewMission(*m.doc, m.state, p, "untitled.tie");
    return m;
}

// The file `build` writes from the dump of `bytes`, through the dump's text.
Bytes BuildFromDumpOf(const Bytes& bytes) {
    Mission loaded = Load(bytes);
    const std::string text = DumpMissionText(*loaded.doc, loaded.state.platform);
    Mission built;
    const auto r = MissionFromJsonText(text, *built.doc, built.state);
    EXPECT_TRUE(r.ok) << r.error;
    return Save(built);
}

// Adds two kinds of content a plain built mission lacks. TIE question texts get brackets, \r\n
// breaks and trailing empty lines, and both games get four bytes appended after the saved file.
Bytes WithQuestionsAndTrailer(const Bytes& file, bool xvt) {
    Mission m = Load(file);
    if (!xvt) {
        m.doc->tie.preMissionQuestions.texts[0] = "What is [the target]?\r\nA convoy.\r\n\r\n";
        m.doc->tie.postMissionQuestions.texts[3] = "[Well done]\r\nThe [convoy] is gone.";
    }
    Bytes out = Save(m);
    // Appended after saving, so these bytes lie past every section. Load must keep them as
    // trailingBytes, which the test asserts before going on.
    out += Bytes{0x00, 0x7F, 0xFF, 0x0A};
    return out;
}

// Runs 2 x 2 x 2 x 2 = 16 shapes. The seed is fgs + msgs + xvt; for example XvT with 100 flight
// groups and 100 messages gives 201.
TEST(MissionJson, BuildOfDumpWritesTheBytesOfResave) {
    for (bool xvt : {false, true}) {
        for (int fgs : {1, 100}) {
            for (int msgs : {0, 100}) {
                for (bool full : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "xvt " << xvt << " fgs " << fgs << " msgs " << msgs
                                                      << " full " << full);
                    const Bytes file = WithQuestionsAndTrailer(
                        BuildMission(MissionSpec{.xvt = xvt, .flightGroups = fgs, .messages = msgs,
                                                 .seed = static_cast<unsigned>(fgs + msgs + xvt),
                                                 .fullEventAreas = full}),
                        xvt);
                    Mission loaded = Load(file);
                    // Without this, a shape whose trailer was dropped on load would pass without
                    // testing trailing bytes at all.
                    ASSERT_FALSE(loaded.doc->trailingBytes.empty());
                    const Bytes resaved = Save(loaded);
                    const Bytes built = BuildFromDumpOf(file);
                    // Sizes are compared first so a mismatch reports two lengths. The bytes are
                    // then compared with EXPECT_TRUE, so a failure does not print both whole
                    // files.
                    ASSERT_EQ(built.size(), resaved.size());
                    // The target is the writer's resave of the file, not the file itself, so dump
                    // and build must match exactly what the writer produces.
                    EXPECT_TRUE(built == resaved);
                }
            }
        }
    }
}

// Template missions must come back as the very file saved, not only as its resave.
TEST(MissionJson, NewMissionsOfBothGamesRoundTrip) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        Mission m = NewMission(p);
        const Bytes file = Save(m);
        EXPECT_TRUE(BuildFromDumpOf(file) == file);
    }
}

// Top-level keys follow the order of the sections in the file. A key ending in "@" carries the
// name of the code beside it, so craftType 5 sits next to "craftType@": "TIE Fighter".
TEST(MissionJson, DumpHasSectionsInFileOrderAndNamedFields) {
    Mission tie = NewMission(Platform::TieFighter);
    const Json t = DumpMission(*tie.doc, Platform::TieFighter);
    std::vector<std::string> keys;
    for (auto it = t.begin(); it != t.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"format", "version", "platform", "header", "flightGroups", "messages",
                                              "globalGoals", "briefings", "preMissionQuestions",
                                              "postMissionQuestions"}));
    EXPECT_EQ(t["format"], "quillmar-mission");
    EXPECT_EQ(t["version"], 1);
    EXPECT_EQ(t["platform"], "TIE Fighter");
    const Json& fg = t["flightGroups"][0];
    EXPECT_EQ(fg["craftType"], 5);
    EXPECT_EQ(fg["craftType@"], "TIE Fighter");
    EXPECT_EQ(fg.begin().key(), "name");
    EXPECT_EQ(fg["waypointX"].size(), 15u);
    EXPECT_EQ(fg["orders"].size(), 3u);
    EXPECT_TRUE(fg["arrivalTriggerA"].contains("condition@"));
    EXPECT_EQ(t["header"]["endMessages"].size(), 6u);
    // The header holds no flight group count; the refusals below check the length of the
    // flightGroups array instead (1 to 100).
    EXPECT_FALSE(t["header"].contains("flightGroupCount"));
    // The new briefing: two one-word events and the end event.
    const Json& events = t["briefings"][0]["events"];
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2]["command"], 34);
    EXPECT_EQ(events[2]["time"], 9999);
    // The end event holds only its command and time (34 and 9999), so it has two keys, where other
    // events carry named words as well.
    EXPECT_EQ(events[2].size(), 2u);
    EXPECT_EQ(t["briefings"][0]["tags"].size(), 32u);

    Mission xvt = NewMission(Platform::Xvt);
    const Json x = DumpMission(*xvt.doc, Platform::Xvt);
    keys.clear();
    for (auto it = x.begin(); it != x.end(); ++it) keys.push_back(it.key());
    // XvT has teams, goal strings and a description, and no question sections, so its key list
    // differs from TIE's after globalGoals.
    EXPECT_EQ(keys, (std::vector<std::string>{"format", "version", "platform", "header", "flightGroups", "messages",
                                              "globalGoals", "teams", "briefings", "goalStrings",
                                              "globalGoalStrings", "description"}));
    EXPECT_EQ(x["flightGroups"][0]["goals"].size(), 8u);
    EXPECT_EQ(x["globalGoals"][0]["goals"].size(), 3u);
    EXPECT_EQ(x["goalStrings"][0]["texts"].size(), 24u);
    EXPECT_EQ(x["briefings"][0]["teamVisibility"].size(), 10u);
}

TEST(MissionJson, ACommandTwoEventKeepsItsWordThroughDumpAndBuild) {
    Mission m = NewMission(Platform::TieFighter);
    Briefing& b = m.doc->briefings[0];
    // The end event is copied down to index 3 first, so it stays last once the new event takes
    // index 2.
    b.events[3] = b.events[2];  // the end event moves down
    b.events[2] = {7, 2, -1234, 0, 0, 0};
    // With eventCount 3 and the end event at index 3, the end event lies past the counted events.
    b.eventCount = 3;
    const Bytes file = Save(m);
    const Json dumped = DumpMission(*Load(file).doc, Platform::TieFighter);
    const Json& event = dumped["briefings"][0]["events"][2];
    EXPECT_EQ(event["command"], 2);
    EXPECT_EQ(event["command@"], "(??? 02)");
    EXPECT_EQ(event["object"], -1234);
    // The end event keeps command 34 after the insertion, and the saved file survives dump and
    // build exactly.
    EXPECT_EQ(dumped["briefings"][0]["events"][3]["command"], 34);
    EXPECT_TRUE(BuildFromDumpOf(file) == file);
}

// Every byte of each record must belong to exactly one field. A count of 0 is an unnamed byte and
// 2 is an overlap. A field with offset 4 and end 6 marks bytes 4 and 5.
TEST(MissionJson, EveryRecordByteHasANamedField) {
    // With every byte named, no "unknown<offset>" key can meet a field name.
    auto check = [](const char* record, auto fields, std::size_t size) {
        std::vector<int> cover(size, 0);
        // The bound on size keeps a field that runs past kSize from writing outside cover.
        for (const Field& f : fields)
            for (int i = f.offset; i < f.end() && static_cast<std::size_t>(i) < size; ++i) ++cover[static_cast<std::size_t>(i)];
        for (std::size_t i = 0; i < size; ++i) EXPECT_EQ(cover[i], 1) << record << " byte " << i;
    };
    check("TieHeader", TieHeader::fields, TieHeader::kSize);
    check("TieFlightGroup", TieFlightGroup::fields, TieFlightGroup::kSize);
    check("TieOrder", TieOrder::fields, TieOrder::kSize);
    check("TieMessage", TieMessage::fields, TieMessage::kSize);
    check("TieGlobalGoal", TieGlobalGoal::fields, TieGlobalGoal::kSize);
    check("XvtHeader", XvtHeader::fields, XvtHeader::kSize);
    check("XvtFlightGroup", XvtFlightGroup::fields, XvtFlightGroup::kSize);
    check("XvtOrder", XvtOrder::fields, XvtOrder::kSize);
    check("XvtGoal", XvtGoal::fields, XvtGoal::kSize);
    check("XvtMessage", XvtMessage::fields, XvtMessage::kSize);
    check("XvtGlobalGoal", XvtGlobalGoal::fields, XvtGlobalGoal::kSize);
    check("XvtGlobalGoalEntry", XvtGlobalGoalEntry::fields, XvtGlobalGoalEntry::kSize);
    check("XvtTeam", XvtTeam::fields, XvtTeam::kSize);
    check("XvtGoalStrings", XvtGoalStrings::fields, XvtGoalStrings::kSize);
    check("XvtGlobalGoalStrings", XvtGlobalGoalStrings::fields, XvtGlobalGoalStrings::kSize);
}

// A 12-byte name of "Red", its zero, and then the bytes x, y, five zeros and 1. The dump shows the
// text as "Red" and puts the 8 bytes after the text and its first zero (12 - 3 - 1) in name#raw as
// 16 hex digits.
TEST(MissionJson, TextFillAndQuestionsAreShownAsTheDesignerReadsThem) {
    Mission m = NewMission(Platform::TieFighter);
    auto& fg = m.doc->tie.flightGroups[0];
    const std::uint8_t name[12] = {'R', 'e', 'd', 0, 'x', 'y', 0, 0, 0, 0, 0, 1};
    std::copy(std::begin(name), std::end(name), fg.span(TieFlightGroup::name).begin());
    m.doc->tie.preMissionQuestions.texts[1] = "Who [leads]?\r\nRed.";
    const Json j = DumpMission(*m.doc, Platform::TieFighter);
    EXPECT_EQ(j["flightGroups"][0]["name"], "Red");
    EXPECT_EQ(j["flightGroups"][0]["name#raw"], "7879000000000001");
    // The cargo field was not edited here, and its dump has no #raw key.
    EXPECT_FALSE(j["flightGroups"][0].contains("cargo#raw"));
    // The dump shows question texts with brackets kept and \r\n turned into \n.
    EXPECT_EQ(j["preMissionQuestions"][1], "Who [leads]?\nRed.");

    Mission back;
    // Builds from the Json object itself, not from text. The name's 12 bytes, fill included, and
    // the \r\n line break must come back exactly.
    ASSERT_TRUE(MissionFromJson(j, *back.doc, back.state).ok);
    EXPECT_TRUE(back.doc->tie.flightGroups[0].span(TieFlightGroup::name).size() == 12);
    EXPECT_TRUE(std::equal(std::begin(name), std::end(name),
                           back.doc->tie.flightGroups[0].span(TieFlightGroup::name).begin()));
    EXPECT_EQ(back.doc->tie.preMissionQuestions.texts[1], "Who [leads]?\r\nRed.");
}

TEST(MissionJson, AnEditMadeWithBuildShowsAtItsName) {
    const Bytes file = BuildMission(MissionSpec{.xvt = true, .flightGroups = 4, .messages = 2, .seed = 5});
    Mission loaded = Load(file);
    Json j = DumpMission(*loaded.doc, Platform::Xvt);
    j["flightGroups"][3]["name"] = "Beta";
    // name#raw describes the fill after the old name. Erasing it leaves the new name without that
    // fill, and the later dump has no name#raw either, so it can still equal j.
    j["flightGroups"][3].erase("name#raw");
    j["flightGroups"][2]["waypointX"][4] = -320;
    j["flightGroups"][1]["orders"][2]["throttle"] = 7;
    j["description"] = "Line one\nLine two";

    Mission edited;
    const auto r = MissionFromJson(j, *edited.doc, edited.state);
    ASSERT_TRUE(r.ok) << r.error;
    Mission reread = Load(Save(edited));
    const auto& fgs = reread.doc->xvt.flightGroups;
    EXPECT_EQ(fgs[3].text(XvtFlightGroup::name), "Beta");
    EXPECT_EQ(fgs[2].int16(XvtFlightGroup::waypointX, 4), -320);
    EXPECT_EQ(fgs[1].byte(XvtFlightGroup::orderField(2, TieOrder::throttle)), 7);

    const Json again = DumpMission(*reread.doc, Platform::Xvt);
    EXPECT_EQ(again["flightGroups"][3]["name"], "Beta");
    EXPECT_FALSE(again["flightGroups"][3].contains("name#raw"));
    EXPECT_EQ(again["flightGroups"][2]["waypointX"][4], -320);
    EXPECT_EQ(again["flightGroups"][1]["orders"][2]["throttle"], 7);
    EXPECT_EQ(again["description"], "Line one\nLine two");
    // Nothing else moved.
    EXPECT_EQ(again, j);
}

// One refusal case: a label for the trace, which game's new mission to dump, the edit that breaks
// the dump, and the start of the error expected.
struct BrokenDump {
    const char* what;
    bool xvt;
    std::function<void(Json&)> edit;
    const char* error;
};

// Each case must be refused. The error must begin with the expected text, which names the JSON
// path, and the target document and state must be left as they were.
TEST(MissionJson, BrokenDumpsAreRefusedNamingTheirPath) {
    // Range errors give the range of the field's storage: bytes 0..255, signed bytes -128..127,
    // words -32768..32767. Length errors count entries; for example, erasing one of 15 waypoints
    // gives "14 entries, expected 15".
    const std::vector<BrokenDump> cases = {
        {"text too long", false, [](Json& j) { j["flightGroups"][0]["name"] = "ABCDEFGHIJKLMN"; },
         "flightGroups[0].name: text of 14 characters, at most 12 fit"},
        {"wrong type", false, [](Json& j) { j["flightGroups"][0]["craftType"] = "five"; },
         "flightGroups[0].craftType: expected a whole number, found a string"},
        {"byte out of range", false, [](Json& j) { j["flightGroups"][0]["craftType"] = 256; },
         "flightGroups[0].craftType: 256 is out of range 0..255"},
        {"signed byte out of range", false, [](Json& j) { j["flightGroups"][0]["bonusPoints"] = -129; },
         "flightGroups[0].bonusPoints: -129 is out of range -128..127"},
        {"word out of range", false, [](Json& j) { j["flightGroups"][0]["waypointY"][2] = 40000; },
         "flightGroups[0].waypointY[2]: 40000 is out of range -32768..32767"},
        {"fraction", false, [](Json& j) { j["flightGroups"][0]["waypointY"][2] = 2.5; },
         "flightGroups[0].waypointY[2]: expected a whole number, found 2.5"},
        {"missing key", false, [](Json& j) { j["flightGroups"][0].erase("iff"); },
         "flightGroups[0]: missing key \"iff\""},
        {"unknown key", false, [](Json& j) { j["flightGroups"][0]["colour"] = 1; },
         "flightGroups[0].colour: unknown key"},
        {"short array", false, [](Json& j) { j["flightGroups"][0]["waypointX"].erase(0); },
         "flightGroups[0].waypointX: 14 entries, expected 15"},
        {"trigger byte", false, [](Json& j) { j["flightGroups"][0]["arrivalTriggerA"]["condition"] = -1; },
         "flightGroups[0].arrivalTriggerA.condition: -1 is out of range 0..255"},
        {"order key", false, [](Json& j) { j["flightGroups"][0]["orders"][2].erase("order"); },
         "flightGroups[0].orders[2]: missing key \"order\""},
        {"message text", false, [](Json& j) { j["messages"][0]["text"] = std::string(65, 'm'); },
         "messages[0].text: text of 65 characters, at most 64 fit"},
        {"text list", false, [](Json& j) { j["header"]["endMessages"].erase(5); },
         "header.endMessages: 5 entries, expected 6"},
        {"reserved bytes", false, [](Json& j) { j["header"]["reserved14"] = "00"; },
         "header.reserved14: expected 10 bytes as 20 hex digits"},
        {"header value the loader refuses", false, [](Json& j) { j["header"]["reserved6"] = 4; },
         "header.reserved6: must be 3"},
        {"fill of the wrong length", false, [](Json& j) { j["flightGroups"][0]["name#raw"] = "0102"; },
         "flightGroups[0].name#raw: 2 bytes of fill after a text of 12 characters"},
        {"no flight group", false, [](Json& j) { j["flightGroups"] = Json::array(); },
         "flightGroups: 0 entries, expected 1 to 100"},
        {"no end event", false, [](Json& j) { j["briefings"][0]["events"].erase(2); },
         "briefings[0].events: the last event must be the end event (command 34)"},
        {"event word missing", false, [](Json& j) { j["briefings"][0]["events"][0].erase("object"); },
         "briefings[0].events[0]: missing key \"object\""},
        {"event word the command lacks", false, [](Json& j) { j["briefings"][0]["events"][2]["x"] = 4; },
         "briefings[0].events[2].x: unknown key"},
        {"character outside the code page", false,
         [](Json& j) { j["briefings"][0]["tags"][3] = "\xE4\xB8\xAD"; },
         "briefings[0].tags[3]: a character of the text has no Windows-1252 code"},
        {"question code", false, [](Json& j) { j["postMissionQuestions"][2]["goal"] = 300; },
         "postMissionQuestions[2].goal: 300 is out of range 0..255"},
        {"question of another game", false, [](Json& j) { j["description"] = ""; },
         "description: unknown key"},
        {"platform", false, [](Json& j) { j["platform"] = "X-Wing"; },
         "platform: expected \"TIE Fighter\" or \"XvT\", found \"X-Wing\""},
        {"format", false, [](Json& j) { j["format"] = "other"; }, "format: expected \"quillmar-mission\""},
        {"goal strings per flight group", true, [](Json& j) { j["goalStrings"].push_back(j["goalStrings"][0]); },
         "goalStrings: 2 entries, expected one per flight group (1)"},
        {"flight group goal", true, [](Json& j) { j["flightGroups"][0]["goals"][7]["points"] = 128; },
         "flightGroups[0].goals[7].points: 128 is out of range -128..127"},
        {"global goal trigger", true,
         [](Json& j) { j["globalGoals"][9]["goals"][2]["triggerD"]["amount"] = "all"; },
         "globalGoals[9].goals[2].triggerD.amount: expected a whole number, found a string"},
        {"description too long", true, [](Json& j) { j["description"] = std::string(1024, 'd'); },
         "description: text longer than the 1023 characters that fit"},
        {"team name", true, [](Json& j) { j["teams"][4]["name"] = std::string(17, 't'); },
         "teams[4].name: text of 17 characters, at most 16 fit"},
        {"trailing bytes", true, [](Json& j) { j["trailingBytes"] = "abc"; },
         "trailingBytes: expected bytes as pairs of hex digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh mission and dump for each case, so one case's edit never carries into the next.
        Mission m = NewMission(c.xvt ? Platform::Xvt : Platform::TieFighter);
        Json j = DumpMission(*m.doc, m.state.platform);
        c.edit(j);
        Mission out;
        // Marks a byte of the target before the build. If a refused build wrote into the document,
        // this byte would change.
        out.doc->tie.header.bytes[0] = 0x42;  // must stay as it was
        const auto r = MissionFromJson(j, *out.doc, out.state);
        EXPECT_FALSE(r.ok);
        // rfind at position 0 is a prefix test: the error must start with the expected text, and
        // more may follow it.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        EXPECT_EQ(out.doc->tie.header.bytes[0], 0x42);
        // The state's platform stays None, so a refused build does not leave the state set to
        // either game.
        EXPECT_EQ(out.state.platform, Platform::None);
    }
}

TEST(MissionJson, TextThatIsNotJsonIsRefused) {
    Mission out;
    // The text ends after a key and its colon, so parsing fails, and the error starts with "not
    // JSON: parse error".
    const auto r = MissionFromJsonText("{\"format\": ", *out.doc, out.state);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind("not JSON: parse error", 0), 0u) << r.error;
}

}  // namespace
}  // namespace qmr
