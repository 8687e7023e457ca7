/*
 * Tests the code that finds every record field holding a flight group number, reads and writes
 * through those references, and reports the ones a roster change made point elsewhere. It also
 * tests how dump paths become places and words. Each test builds a mission with Mission, which
 * names the roster as asked, then plants a reference by writing raw record bytes.
 * ListFlightGroupReferences lists the reference and ReadFlightGroupReference or
 * WriteFlightGroupReference go through it. ChangedReferences compares a FlightGroupShift, which
 * must be taken before a Remove, Insert or Paste, with the document after it. PlaceOfPath and
 * PlaceWords turn a path into the text an editor row shows.
 */
#include "editor/core/flight_group_refs.h"

#include <gtest/gtest.h>

#include "vocabulary/lookup_tables.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/mission_place.h"
#include "document/templates.h"
#include "editor/core/roster_ops.h"

namespace qmr {
namespace {

using T = TieFlightGroup;
using X = XvtFlightGroup;

// Writes the first three bytes of a trigger at `at`: condition, target kind, target. The fourth
// (amount) byte is left as the new mission had it. The cases use kind 1 so that the target byte is
// the one the listing reports.
void SetTrigger(std::span<std::uint8_t> record, int at, int condition, int kind, int target) {
    record[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(condition);
    record[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>(kind);
    record[static_cast<std::size_t>(at + 2)] = static_cast<std::uint8_t>(target);
}

// A new mission of `names.size()` flight groups with these names.
std::unique_ptr<MissionDocument> Mission(Platform p, const std::vector<std::string>& names) {
    // The SessionState is thrown away; only the document is kept. The file name "m.tie" is passed
    // for XvT missions too.
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    MakeNewMission(*doc, state, p, "m.tie");
    // Each insert goes after index i - 1, which is the current last record, so the roster grows at
    // its end. For names {"Alpha", "Beta", "Gamma"} this makes two inserts, and with the group a
    // new mission starts with, three groups 0..2.
    for (std::size_t i = 1; i < names.size(); ++i) InsertFlightGroup(*doc, p, static_cast<int>(i) - 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (p == Platform::Xvt) {
            // TIE and XvT keep separate record arrays, so the platform chooses which array gets
            // the name.
            doc->xvt.flightGroups[i].setRawText(X::name, names[i]);
        } else {
            doc->tie.flightGroups[i].setRawText(T::name, names[i]);
        }
    }
    return doc;
}

// Renders each reference as "path=value", for example "flightGroups[1].arrivalTriggerB.target=2",
// so a whole listing compares as one vector and a wrong value shows in the failure text.
std::vector<std::string> Paths(const std::vector<FlightGroupReference>& refs) {
    std::vector<std::string> paths;
    for (const auto& r : refs) paths.push_back(r.Path() + "=" + std::to_string(r.value));
    return paths;
}

// Every kind of field that names a flight group, on both games; a new
// mission names none.
TEST(FlightGroupReferencesTest, EveryFieldThatNamesAFlightGroupIsListed) {
    // One planted reference per case: `change` writes it into a fresh three-group mission and
    // `path` is the only "path=value" the listing may then hold.
    struct Case {
        const char* name;
        Platform platform;
        std::function<void(MissionDocument&)> change;
        std::string path;  // "=value"
    };
    const Platform tie = Platform::TieFighter, xvt = Platform::Xvt;
    // Targets stay within 0..2, the three groups Mission makes, except where the case only checks
    // that a value is listed.
    const Case cases[] = {
        {"TIE arrival trigger B", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.flightGroups[1].bytes, T::arrivalTriggerB.offset, 2, 1, 2); },
         "flightGroups[1].arrivalTriggerB.target=2"},
        {"TIE departure trigger", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.flightGroups[0].bytes, T::departureTrigger.offset, 2, 1, 1); },
         "flightGroups[0].departureTrigger.target=1"},
        {"TIE order target 4", tie,
         [](MissionDocument& d) {
             // The kind byte is set to 1 along with the target; a target whose kind is not "Flight
             // Group" is not listed, as the second test shows.
             d.tie.flightGroups[2].setByte(T::orderField(2, TieOrder::target4Kind), 1);
             d.tie.flightGroups[2].setByte(T::orderField(2, TieOrder::target4), 1);
         },
         "flightGroups[2].orders[2].target4=1"},
        {"TIE mother ship (not hyperspace)", tie,
         [](MissionDocument& d) {
             // Method 1 makes the mother ship byte count. With method 0 (hyperspace, as a later
             // check test notes) the same byte names nothing.
             d.tie.flightGroups[0].setByte(T::altArrivalMethod, 1);
             d.tie.flightGroups[0].setByte(T::altArrivalMotherShip, 2);
         },
         "flightGroups[0].altArrivalMotherShip=2"},
        {"TIE radio message trigger", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.messages[0].bytes, TieMessage::triggerB.offset, 2, 1, 1); },
         "messages[0].triggerB.target=1"},
        {"TIE global goal trigger", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.globalGoals[2].bytes, TieGlobalGoal::triggerA.offset, 2, 1, 2); },
         "globalGoals[2].triggerA.target=2"},
        {"TIE briefing flight group tag", tie,
         [](MissionDocument& d) {
             // Moves the existing third event down one slot and puts a new event before it, then
             // raises the count. The new event's third value is the object byte that the listing
             // reports.
             Briefing& b = d.briefings[0];
             b.events[3] = b.events[2];
             b.events[2] = {10, 9, 1, 0, 0, 0};
             b.eventCount = 3;
         },
         "briefings[0].events[2].object=1"},
        {"XvT arrival trigger D", xvt,
         [](MissionDocument& d) { SetTrigger(d.xvt.flightGroups[2].bytes, X::arrivalTriggerD.offset, 1, 1, 0); },
         "flightGroups[2].arrivalTriggerD.target=0"},
        {"XvT departure trigger B", xvt,
         [](MissionDocument& d) { SetTrigger(d.xvt.flightGroups[1].bytes, X::departureTriggerB.offset, 2, 1, 2); },
         "flightGroups[1].departureTriggerB.target=2"},
        {"XvT order target 2", xvt,
         [](MissionDocument& d) {
             // XvT orders use the same per-order field layout as TIE, through TieOrder, at XvT's
             // own offsets.
             d.xvt.flightGroups[0].setByte(X::orderField(3, TieOrder::target2Kind), 1);
             d.xvt.flightGroups[0].setByte(X::orderField(3, TieOrder::target2), 2);
         },
         "flightGroups[0].orders[3].target2=2"},
        {"XvT goal", xvt,
         [](MissionDocument& d) {
             d.xvt.flightGroups[1].setByte(X::goalField(5, XvtGoal::condition), 2);
             d.xvt.flightGroups[1].setByte(X::goalField(5, XvtGoal::flightGroup), 2);
         },
         "flightGroups[1].goals[5].flightGroup=2"},
        {"XvT mother ship", xvt,
         [](MissionDocument& d) {
             // A target of 0 (Alpha) is listed like any other, so the listing does not treat zero
             // as "none".
             d.xvt.flightGroups[2].setByte(X::departureMethod, 1);
             d.xvt.flightGroups[2].setByte(X::departureMotherShip, 0);
         },
         "flightGroups[2].departureMotherShip=0"},
        {"XvT radio message trigger C", xvt,
         [](MissionDocument& d) { SetTrigger(d.xvt.messages[0].bytes, XvtMessage::triggerC.offset, 2, 1, 1); },
         "messages[0].triggerC.target=1"},
        {"XvT team global goal trigger", xvt,
         [](MissionDocument& d) {
             // The team global goal record holds several goal entries; goalField finds entry 2's
             // trigger B inside team record 4.
             SetTrigger(d.xvt.globalGoals[4].bytes,
                        XvtGlobalGoal::goalField(2, XvtGlobalGoalEntry::triggerB).offset, 2, 1, 2);
         },
         "globalGoals[4].goals[2].triggerB.target=2"},
        {"XvT briefing 6 flight group tag", xvt,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[5];
             // Event 0 is overwritten and an end event follows it at slot 1, which gives briefing
             // 6 a stream of exactly one event.
             b.events[0] = {10, 16, 2, 0, 0, 0};
             b.events[1] = {9999, kEndEventCommand, 0, 0, 0, 0};
             b.eventCount = 1;
         },
         "briefings[5].events[0].object=2"},
    };
    // A fresh mission on each game must list nothing. This way the single path each case expects
    // comes from its change alone.
    for (Platform p : {tie, xvt}) {
        auto doc = Mission(p, {"Alpha", "Beta", "Gamma"});
        EXPECT_EQ(Paths(ListFlightGroupReferences(*doc, p)), std::vector<std::string>{});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Mission(c.platform, {"Alpha", "Beta", "Gamma"});
        c.change(*doc);
        const auto refs = ListFlightGroupReferences(*doc, c.platform);
        // ASSERT rather than EXPECT, since refs[0] is used below and must exist.
        ASSERT_EQ(Paths(refs), std::vector<std::string>{c.path});
        // It reads back, and writes what it reads.
        EXPECT_EQ(ReadFlightGroupReference(*doc, c.platform, refs[0]), refs[0].value);
        // 7 is beyond the three groups, yet the write succeeds. The write stores the byte without
        // checking it against the roster, and the read and a fresh listing both give 7 back.
        ASSERT_TRUE(WriteFlightGroupReference(*doc, c.platform, refs[0], 7));
        EXPECT_EQ(ReadFlightGroupReference(*doc, c.platform, refs[0]), 7);
        EXPECT_EQ(ListFlightGroupReferences(*doc, c.platform)[0].value, 7);
    }
}

// A site whose target kind no longer is "Flight Group" names none: it is
// neither read nor written.
TEST(FlightGroupReferencesTest, ASiteThatNoLongerNamesAFlightGroupIsLeftAlone) {
    auto doc = Mission(Platform::Xvt, {"Alpha", "Beta"});
    // Condition 2, kind 1 ("Flight Group"), target 1: one reference to Beta.
    SetTrigger(doc->xvt.messages[0].bytes, XvtMessage::triggerA.offset, 2, 1, 1);
    ASSERT_EQ(ListFlightGroupReferences(*doc, Platform::Xvt).size(), 1u);
    // The reference is kept from before the kind changes, as an open editor row would keep it.
    const auto ref = ListFlightGroupReferences(*doc, Platform::Xvt).at(0);
    // Only the kind byte changes. The saved reference must now read -1, and the write must fail
    // and leave the target byte at 1.
    doc->xvt.messages[0].bytes[XvtMessage::triggerA.offset + 1u] = 2;  // "Ship Class"
    EXPECT_EQ(ReadFlightGroupReference(*doc, Platform::Xvt, ref), -1);
    EXPECT_FALSE(WriteFlightGroupReference(*doc, Platform::Xvt, ref, 0));
    EXPECT_EQ(doc->xvt.messages[0].bytes[XvtMessage::triggerA.offset + 2u], 1);
    // Nor is a message beyond the count.
    doc->xvt.header.setInt16(XvtHeader::messageCount, 0);
    doc->xvt.messages[0].bytes[XvtMessage::triggerA.offset + 1u] = 1;
    EXPECT_EQ(ReadFlightGroupReference(*doc, Platform::Xvt, ref), -1);
}

// One row per changed reference, written as "place: text [pointBack]". pointBack is the value that
// would name the old flight group again, or -1 when that group was removed or replaced.
std::vector<std::string> Texts(const MissionDocument& doc, Platform p, const FlightGroupShift& shift) {
    std::vector<std::string> rows;
    for (const ChangedReference& c : ChangedReferences(doc, p, shift)) {
        rows.push_back(PlaceWords(c.ref.Place(), doc, p) + ": " + c.Text() + " [" + std::to_string(c.pointBack) +
                       "]");
    }
    return rows;
}

// After Remove, Insert and Paste: the references that now name another
// flight group, with the names before and now, and the value that names
// the old one again.
TEST(FlightGroupReferencesTest, ReferencesThatAShiftChangedAreListed) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        SCOPED_TRACE(p == Platform::Xvt ? "XvT" : "TIE Fighter");
        // The trigger offsets differ between the games, so the lambdas and offsets here pick the
        // platform's record arrays and fields.
        const auto arrivalA = p == Platform::Xvt ? X::arrivalTriggerA.offset : T::arrivalTriggerA.offset;
        auto fg = [&](MissionDocument& d, int i) -> std::span<std::uint8_t> {
            if (p == Platform::Xvt) return d.xvt.flightGroups[static_cast<std::size_t>(i)].bytes;
            return d.tie.flightGroups[static_cast<std::size_t>(i)].bytes;
        };
        auto message = [&](MissionDocument& d) -> std::span<std::uint8_t> {
            if (p == Platform::Xvt) return d.xvt.messages[0].bytes;
            return d.tie.messages[0].bytes;
        };
        const int messageTrigger = p == Platform::Xvt ? XvtMessage::triggerA.offset : TieMessage::triggerA.offset;
        // Builds four groups and three references: the message to Gamma (2), Delta to Beta (1),
        // and Beta to Alpha (0). Each scenario rebuilds it so that no edit carries over.
        const auto build = [&] {
            auto doc = Mission(p, {"Alpha", "Beta", "Gamma", "Delta"});
            SetTrigger(message(*doc), messageTrigger, 2, 1, 2);  // the message waits on Gamma
            SetTrigger(fg(*doc, 3), arrivalA, 1, 1, 1);          // Delta arrives after Beta
            SetTrigger(fg(*doc, 1), arrivalA, 1, 1, 0);          // Beta arrives after Alpha
            return doc;
        };

        // Remove Beta.
        auto doc = build();
        // The names are taken before the delete. The shift records Remove at index 1 and the
        // roster as it was, which ChangedReferences needs to word "before" and "now".
        FlightGroupShift remove{FlightGroupShift::Kind::Remove, 1, FlightGroupNames(*doc, p)};
        ASSERT_TRUE(DeleteFlightGroup(*doc, p, 1));
        // The stored bytes are not renumbered. Delta (now index 2, shown as 3) still holds 1,
        // which now names Gamma; Beta is gone, so its pointBack is -1. The message still holds 2,
        // now Delta, and Gamma moved to index 1, so pointBack is 1. Beta's own reference left with
        // Beta, and the unchanged reference to Alpha is not listed.
        EXPECT_EQ(Texts(*doc, p, remove),
                  (std::vector<std::string>{
                      "Flight group 3 \"Delta\" · arrival condition A: named flight group 2 \"Beta\", which Remove "
                      "took out; now names flight group 2 \"Gamma\" [-1]",
                      "Radio message 1 \"New radio message.\" · Condition A: names flight group 3 \"Delta\"; before "
                      "Remove it named \"Gamma\", now flight group 2 [1]"}));

        // Remove the last one: a reference to it names nothing now.
        doc = build();
        // Alpha also points at Delta (3). After Gamma (index 2) is removed only 0..2 exist, so 3
        // names nothing, and Delta's new index 2 is the pointBack.
        SetTrigger(fg(*doc, 0), arrivalA, 1, 1, 3);
        FlightGroupShift last{FlightGroupShift::Kind::Remove, 2, FlightGroupNames(*doc, p)};
        ASSERT_TRUE(DeleteFlightGroup(*doc, p, 2));
        EXPECT_EQ(Texts(*doc, p, last),
                  (std::vector<std::string>{
                      "Flight group 1 \"Alpha\" · arrival condition A: names no flight group (its box shows 3); "
                      "before Remove it named \"Delta\", now flight group 3 [2]",
                      "Radio message 1 \"New radio message.\" · Condition A: named flight group 3 \"Gamma\", which "
                      "Remove took out; now names flight group 3 \"Delta\" [-1]"}));

        // Insert after Alpha: everything from Beta on moves up by one.
        doc = build();
        // InsertFlightGroup(…, 0) places the new group after Alpha and returns its index, 1.
        // Delta's stored 1 now names "New Flight" while Beta moved to 2. The message's 2 now names
        // Beta while Gamma moved to 3.
        FlightGroupShift insert{FlightGroupShift::Kind::Insert, 1, FlightGroupNames(*doc, p)};
        ASSERT_EQ(InsertFlightGroup(*doc, p, 0), 1);
        EXPECT_EQ(Texts(*doc, p, insert),
                  (std::vector<std::string>{
                      "Flight group 5 \"Delta\" · arrival condition A: names flight group 2 \"New Flight\"; before "
                      "Insert it named \"Beta\", now flight group 3 [2]",
                      "Radio message 1 \"New radio message.\" · Condition A: names flight group 3 \"Beta\"; before "
                      "Insert it named \"Gamma\", now flight group 4 [3]"}));

        // Paste over Gamma: what named Gamma names the pasted one; the
        // pasted one's own references are its own.
        doc = build();
        // Paste keeps the roster size and only replaces slot 2 with a copy of Delta, renamed
        // Epsilon. Only the message's reference to Gamma changes meaning. The copy's own trigger
        // to Beta still names Beta and is not listed.
        FlightGroupShift paste{FlightGroupShift::Kind::Paste, 2, FlightGroupNames(*doc, p)};
        if (p == Platform::Xvt) {
            doc->xvt.flightGroups[2] = doc->xvt.flightGroups[3];
            doc->xvt.flightGroups[2].setRawText(X::name, "Epsilon");
        } else {
            doc->tie.flightGroups[2] = doc->tie.flightGroups[3];
            doc->tie.flightGroups[2].setRawText(T::name, "Epsilon");
        }
        EXPECT_EQ(Texts(*doc, p, paste),
                  (std::vector<std::string>{
                      "Radio message 1 \"New radio message.\" · Condition A: named flight group 3 \"Gamma\", which "
                      "Paste replaced; now names flight group 3 \"Epsilon\" [-1]"}));
    }
}

// Every kind of place in words, by one rule: a record by the number and
// name its list shows (the roster from 1, "Briefing #", "Goal", "Team"),
// named records and fields by their dialogs' captions, unnumbered lines by
// their place from 1, and stored numbers (map tags and texts) as their box
// shows them, from 0.
TEST(MissionPlaceTest, PathsBecomePlacesAndWords) {
    // Two groups share the name "Alpha", so the words must tell them apart by number. The long
    // message text shows how a text is cut short with "..." in the words.
    auto doc = Mission(Platform::Xvt, {"Alpha", "Beta", "Alpha"});
    doc->xvt.teams[0].setRawText(XvtTeam::name, "Rebels");
    doc->xvt.messages[0].setRawText(XvtMessage::text, "Hold your fire until the convoy has passed the buoy");
    // number is the record's index from 0, or -1 for a place that belongs to the mission as a
    // whole; words is the text PlaceWords must give on XvT.
    struct Case {
        const char* path;
        PlaceOwner owner;
        int number;
        const char* words;
    };
    // Roster and message numbers show from 1, but map tags and texts keep their stored number from
    // 0. A record beyond the roster ("flightGroups[7]") still gets a number with no name. Goal
    // strings belong to their flight group, global goal strings to their team, and an unknown path
    // falls back to the mission.
    const Case cases[] = {
        {"flightGroups[2].arrivalTriggerA.target", PlaceOwner::FlightGroup, 2,
         "Flight group 3 \"Alpha\" · arrival condition A"},
        {"flightGroups[0].arrivalTriggerD.condition", PlaceOwner::FlightGroup, 0,
         "Flight group 1 \"Alpha\" · arrival condition D"},
        {"flightGroups[0].departureTriggerB", PlaceOwner::FlightGroup, 0,
         "Flight group 1 \"Alpha\" · departure condition B"},
        {"flightGroups[0].departureTrigger", PlaceOwner::FlightGroup, 0,
         "Flight group 1 \"Alpha\" · departure condition"},
        {"flightGroups[0].orders[3].target2", PlaceOwner::FlightGroup, 0,
         "Flight group 1 \"Alpha\" · Secret Orders · Target 2"},
        {"flightGroups[0].orders[2].throttle", PlaceOwner::FlightGroup, 0, "Flight group 1 \"Alpha\" · Tertiary orders"},
        {"flightGroups[1].craftType", PlaceOwner::FlightGroup, 1, "Flight group 2 \"Beta\" · Ship Class"},
        {"flightGroups[1].aiSkill", PlaceOwner::FlightGroup, 1, "Flight group 2 \"Beta\" · AI Skill"},
        {"flightGroups[1].randomizeSpecial", PlaceOwner::FlightGroup, 1, "Flight group 2 \"Beta\" · Randomize"},
        {"flightGroups[1].countermeasures", PlaceOwner::FlightGroup, 1, "Flight group 2 \"Beta\" · CM Class"},
        {"flightGroups[1].goalString", PlaceOwner::FlightGroup, 1, "Flight group 2 \"Beta\" · Goal String"},
        {"flightGroups[1].altDepartureMotherShip", PlaceOwner::FlightGroup, 1,
         "Flight group 2 \"Beta\" · alternate departure mother ship"},
        {"flightGroups[1].goals[7].flightGroup", PlaceOwner::FlightGroup, 1, "Flight group 2 \"Beta\" · Goal 8"},
        {"flightGroups[7]", PlaceOwner::FlightGroup, 7, "Flight group 8"},
        {"goalStrings[1].texts[4]", PlaceOwner::FlightGroup, 1,
         "Flight group 2 \"Beta\" · Goal 2 · \"Completed:\" string"},
        {"messages[0].triggerD.condition", PlaceOwner::Message, 0,
         "Radio message 1 \"Hold your fire until the convoy has...\" · Condition D"},
        {"messages[3]", PlaceOwner::Message, 3, "Radio message 4"},
        {"briefings[0].events[3].object", PlaceOwner::Briefing, 0, "Briefing #1 · event 4"},
        {"briefings[2].tags[5]", PlaceOwner::Briefing, 2, "Briefing #3 · map tag 5"},
        {"briefings[2].texts[0]", PlaceOwner::Briefing, 2, "Briefing #3 · map text 0"},
        {"briefings[1].runningTime", PlaceOwner::Briefing, 1, "Briefing #2 · Total Running Time"},
        {"globalGoals[0].goals[1].triggerC.target", PlaceOwner::TeamGlobalGoal, 0,
         "Team 1 \"Rebels\" · Preven Primary · Condition C"},
        {"globalGoalStrings[1].texts[16]", PlaceOwner::TeamGlobalGoal, 1,
         "Team 2 · Preven Primary · Condition B · \"Completed:\" string"},
        {"postMissionQuestions[6]", PlaceOwner::PostQuestion, 6,
         "Post-mission question 2 of the secret order officer"},
        {"flightGroups", PlaceOwner::Mission, -1, "Flight groups"},
        {"messages", PlaceOwner::Mission, -1, "Radio messages"},
        {"nonsense[x].y", PlaceOwner::Mission, -1, "Mission"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // PlaceOfPath only parses the path; PlaceWords then looks up names and captions in the
        // document for the given game.
        const MissionPlace place = PlaceOfPath(c.path);
        EXPECT_EQ(place.owner, c.owner);
        EXPECT_EQ(place.number, c.number);
        EXPECT_EQ(PlaceWords(place, *doc, Platform::Xvt), c.words);
    }
    // Besides owner and number, a place keeps the sub-list key, the item index within it and the
    // field name.
    const MissionPlace order = PlaceOfPath("flightGroups[0].orders[3].target2");
    EXPECT_EQ(order.key, "orders");
    EXPECT_EQ(order.item, 3);
    EXPECT_EQ(order.field, "target2");
    // On TIE the global goal records are numbered by goal kind ("Secondary Goals") rather than by
    // team, and some captions differ from XvT's.
    auto tie = Mission(Platform::TieFighter, {"Alpha"});
    EXPECT_EQ(PlaceWords(PlaceOfPath("globalGoals[1].triggerA"), *tie, Platform::TieFighter),
              "Secondary Goals · Condition A");
    EXPECT_EQ(PlaceWords(PlaceOfPath("flightGroups[0].passengers"), *tie, Platform::TieFighter),
              "Flight group 1 \"Alpha\" · Passenger(s)");
    EXPECT_EQ(PlaceWords(PlaceOfPath("flightGroups[0].difficultyLevels"), *tie, Platform::TieFighter),
              "Flight group 1 \"Alpha\" · Level(s)");
}

// A stored flight group byte in words: the flight group by its roster
// number and name, or the number its box shows when it names none; and a
// whole trigger as a row says what it waits for.
TEST(MissionPlaceTest, StoredFlightGroupsAndTriggersInWords) {
    // The second group's name is empty, so its words carry only the roster number.
    auto doc = Mission(Platform::TieFighter, {"Alpha", ""});
    EXPECT_EQ(NamedFlightGroupWords(0, *doc, Platform::TieFighter), "flight group 1 \"Alpha\"");
    EXPECT_EQ(NamedFlightGroupWords(1, *doc, Platform::TieFighter), "flight group 2");
    // 47 is beyond the two groups, so the words give the stored value and the valid range 0 to 1.
    EXPECT_EQ(NamedFlightGroupWords(47, *doc, Platform::TieFighter),
              "no flight group: its box shows 47, and the mission's 2 flight groups are 0 to 1 there");
    LookupTables tables;
    // TriggerWords takes the names of conditions and target kinds from these tables.
    FillLookupTables(tables, *doc, Platform::TieFighter, 1);
    FillLookupTables(tables, *doc, Platform::TieFighter, 3);
    // Trigger bytes are condition, target kind, target and amount. Amount 0 reads "100%", and
    // target 0 names Alpha.
    const std::uint8_t destroyed[] = {2, 1, 0, 0};
    EXPECT_EQ(TriggerWords(destroyed, *doc, Platform::TieFighter, tables),
              "100% of flight group 1 \"Alpha\" must be destroyed");
    // Target 9 names no group, so the box value is quoted inside the sentence.
    const std::uint8_t missing[] = {1, 1, 9, 0};
    EXPECT_EQ(TriggerWords(missing, *doc, Platform::TieFighter, tables),
              "100% of no flight group (its box shows 9) must arrive");
    const std::uint8_t craft[] = {2, 2, 0, 0};
    // Only the prefix is checked for target kind 2; the rest comes from the tables.
    EXPECT_EQ(TriggerWords(craft, *doc, Platform::TieFighter, tables).substr(0, 8), "100% of ");
}

}  // namespace
}  // namespace qmr
