/*
 * Tests MissionChecker, which reads a mission document and returns findings, each with a severity,
 * a dump path, a place in words and a text. Most tests start from CleanMission, apply one change,
 * and compare the findings as rows of severity, path and "place: text". Cases lists one change per
 * kind of finding, and JustInsideTheLimitsNothingIsFound puts each limit's value just short of a
 * finding. Further tests check that checking leaves records unchanged and that one checker serves
 * many missions. Others cover the JSON fields, the summary line and exit code, the byte-level
 * CheckMissionBytes path through one scratch document, and random missions.
 */
#include "editor/core/mission_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/core/mission_place.h"
#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "document/templates.h"

namespace qmr {
namespace {

using T = TieFlightGroup;
using X = XvtFlightGroup;
using Findings = std::vector<Finding>;

// Short names that keep each case's expected row on a few lines.
constexpr Severity W = Severity::Warning;
constexpr Severity E = Severity::Error;

std::unique_ptr<MissionDocument> NewMission(Platform platform) {
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    // The name "untitled.tie" is passed for both games.
    MakeNewMission(*doc, state, platform, "untitled.tie");
    return doc;
}

// A new mission with what the checker finds in it mended: the briefing's
// texts are written, (XvT) team 1 may view it, and (TIE Fighter) the primary
// goal needs flight group 1 destroyed.
std::unique_ptr<MissionDocument> CleanMission(Platform platform) {
    // A case's change must not bring out a finding that the new mission escapes only by being
    // untouched. So the briefing is given a written text, XvT team 1 may view it, and the TIE
    // primary goal gets a real condition.
    auto doc = NewMission(platform);
    // strings[32] is map text 0, the text that a new briefing's first two events show as title and
    // main text.
    doc->briefings[0].strings[32] = "Title";
    if (platform == Platform::Xvt) doc->briefings[0].teamVisibility[0] = 1;
    if (platform == Platform::TieFighter) {
        auto& trigger = doc->tie.globalGoals[0].bytes;
        trigger[TieGlobalGoal::triggerA.offset] = 2;      // "must be destroyed"
        trigger[TieGlobalGoal::triggerA.offset + 1] = 1;  // "Flight Group"
    }
    return doc;
}

// Unlike the reference tests' helper, this one takes the Field and also writes the fourth byte,
// the amount, which defaults to 0.
void SetTrigger(std::span<std::uint8_t> record, const Field& at, int condition, int kind, int target,
                int amount = 0) {
    record[at.offset] = static_cast<std::uint8_t>(condition);
    record[at.offset + 1u] = static_cast<std::uint8_t>(kind);
    record[at.offset + 2u] = static_cast<std::uint8_t>(target);
    record[at.offset + 3u] = static_cast<std::uint8_t>(amount);
}

Findings Check(MissionDocument& doc, Platform platform) {
    // A fresh checker for each call, so no list a checker keeps can carry over between calls.
    // OneCheckerForManyMissions tests reuse separately.
    MissionChecker checker;
    return checker.Check(doc, platform);
}

// A finding as a row shows it: where, then what ("PLACE: TEXT").
struct Shown {
    // Severity, path and row are compared together, so a case fails on a wrong level or path even
    // when the words match.
    Severity severity;
    std::string path;
    std::string row;
    bool operator==(const Shown&) const = default;
};

// A finding with an empty place shows its text alone; otherwise the row is "place: text".
Shown RowOf(const Finding& f) { return {f.severity, f.path, f.place.empty() ? f.text : f.place + ": " + f.text}; }

std::vector<Shown> Rows(const Findings& findings) {
    std::vector<Shown> rows;
    for (const Finding& f : findings) rows.push_back(RowOf(f));
    return rows;
}

std::string Show(const Findings& findings) {
    std::string s;
    // The file name is only needed to give the failure output the checker's line format.
    for (const Finding& f : findings) s += FormatFinding("m.tie", f) + "\n";
    return s;
}

TEST(MissionCheckTest, TheFixturesStartClean) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        // Any finding on a fixture would show up in every case below as an extra row, so this test
        // guards them all.
        auto doc = CleanMission(p);
        EXPECT_EQ(Check(*doc, p), Findings{}) << Show(Check(*doc, p));
    }
}

// A new mission opens with nothing found on either game. Its briefing
// shows map text 0, which is empty, as title and main text: a briefing with
// no string written is one not written yet. Once a string is written, the
// empty one is found, once, with both events; on XvT once a team may view
// it. Its TIE Fighter primary goal asks nothing (condition 0), as no flight
// group has a primary goal; once one has, the goal met at once is found.
TEST(MissionCheckTest, NewMissionsOpenWithNothingFound) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        auto doc = NewMission(p);
        EXPECT_EQ(Check(*doc, p), Findings{}) << Show(Check(*doc, p));
    }
    const std::vector<Shown> emptyText{
        {W, "briefings[0].events[0].object",
         "Briefing #1 · event 1: Display Title Text shows map text 0, which is empty; so does event 2 (Display Main "
         "Text)"}};
    // Writing any string, here a tag, makes the briefing count as written. Map text 0 is still
    // empty, and it is found once at event 1, with event 2 named in the same row.
    auto tie = NewMission(Platform::TieFighter);
    tie->briefings[0].strings[0] = "Tag";
    EXPECT_EQ(Rows(Check(*tie, Platform::TieFighter)), emptyText);
    tie = NewMission(Platform::TieFighter);
    // Fresh mission: giving group 1 a primary goal brings out the global primary goal whose
    // conditions are both still 0.
    tie->tie.flightGroups[0].setByte(T::primaryGoalCondition, 2);
    EXPECT_EQ(Rows(Check(*tie, Platform::TieFighter)),
              (std::vector<Shown>{{W, "globalGoals[0]",
                                   "Primary Goals: both conditions are 0 (\"must exist\"), so the game counts the "
                                   "primary goals met at once, though flight group 1 \"New Flight\" has a primary "
                                   "goal"}}));

    auto xvt = NewMission(Platform::Xvt);
    // XvT finds nothing while team 1 may view the still unwritten briefing. The empty text is
    // found only once a string is written.
    xvt->briefings[0].teamVisibility[0] = 1;
    EXPECT_EQ(Check(*xvt, Platform::Xvt), Findings{});
    xvt->briefings[0].strings[1] = "Tag";
    EXPECT_EQ(Rows(Check(*xvt, Platform::Xvt)), emptyText);
    // With no team chosen and the briefing written, the one finding is the visibility one, which
    // counts the new briefing's 2 events.
    xvt->briefings[0].teamVisibility[0] = 0;
    xvt->briefings[0].strings[32] = "Title";
    EXPECT_EQ(Rows(Check(*xvt, Platform::Xvt)),
              (std::vector<Shown>{{W, "briefings[0].teamVisibility",
                                   "Briefing #1 · teams that may view it: no team is chosen, though the briefing has "
                                   "2 events"}}));
}

// A question page of `bytes` bytes in the file, in lines of 79 characters.
std::string Page(std::size_t bytes) {
    std::string s;
    // Every 80th character is a "\r\n", so lines hold 79 'q's. The string is longer than `bytes`
    // by one per break, since the file stores each break as one byte. For example, Page(1022) has
    // 13 breaks, at n = 79, 159, … 1019.
    for (std::size_t n = 0; n < bytes; ++n) s += n % 80 == 79 ? "\r\n" : "q";
    return s;
}

// `count` radio messages, each numbered by its place.
void FillMessages(MissionDocument& d, Platform platform, int count) {
    if (platform == Platform::Xvt) {
        // XvT messages carry their own stored index, so each copy is renumbered to its place to
        // avoid the index finding. TIE messages are copied as they are.
        d.xvt.header.setInt16(XvtHeader::messageCount, static_cast<std::int16_t>(count));
        for (int i = 1; i < count; ++i) {
            d.xvt.messages[static_cast<std::size_t>(i)] = d.xvt.messages[0];
            d.xvt.messages[static_cast<std::size_t>(i)].setInt16(XvtMessage::index, static_cast<std::int16_t>(i));
        }
    } else {
        d.tie.header.setInt16(TieHeader::messageCount, static_cast<std::int16_t>(count));
        for (int i = 1; i < count; ++i) d.tie.messages[static_cast<std::size_t>(i)] = d.tie.messages[0];
    }
}

struct Case {
    const char* name;
    Platform platform;
    std::function<void(MissionDocument&)> change;
    // The single row the change must produce, and nothing more.
    Shown expected;
};


std::vector<Case> Cases() {
    const Platform tie = Platform::TieFighter;
    const Platform xvt = Platform::Xvt;
    // The cases run in EachFindingIsFoundAlone, which starts each one from CleanMission. A case
    // that produces a second finding fails.
    std::vector<Case> cases = {
        // ---- references to flight groups beyond the list
        {"arrival trigger names a missing flight group", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.flightGroups[0].bytes, T::arrivalTriggerA, 1, 1, 5); },
         {E, "flightGroups[0].arrivalTriggerA.target",
          "Flight group 1 \"New Flight\" · arrival condition A: names no flight group: its box shows 5, and "
          "the mission's one flight group is 0 there"}},
        {"XvT departure trigger names a missing flight group", xvt,
         [](MissionDocument& d) { SetTrigger(d.xvt.flightGroups[0].bytes, X::departureTriggerB, 2, 1, 1); },
         {E, "flightGroups[0].departureTriggerB.target",
          "Flight group 1 \"New Flight\" · departure condition B: names no flight group: its box shows 1, "
          "and the mission's one flight group is 0 there"}},
        {"order target names a missing flight group", xvt,
         [](MissionDocument& d) {
             auto& fg = d.xvt.flightGroups[0];
             // The kind byte set to 1 makes the target byte a flight group reference; without it
             // the 9 would not be checked against the roster.
             fg.setByte(X::orderField(1, TieOrder::target3Kind), 1);
             fg.setByte(X::orderField(1, TieOrder::target3), 9);
         },
         {E, "flightGroups[0].orders[1].target3",
          "Flight group 1 \"New Flight\" · Secondary Orders · Target 3: names no flight group: its box "
          "shows 9, and the mission's one flight group is 0 there"}},
        {"mother ship is a missing flight group", tie,
         [](MissionDocument& d) {
             // Method 1 makes the mother ship byte count. With method 0, a mother ship byte of 9
             // is accepted, as a later case shows.
             d.tie.flightGroups[0].setByte(T::altDepartureMethod, 1);
             d.tie.flightGroups[0].setByte(T::altDepartureMotherShip, 3);
         },
         {E, "flightGroups[0].altDepartureMotherShip",
          "Flight group 1 \"New Flight\" · alternate departure mother ship: names no flight group: its box "
          "shows 3, and the mission's one flight group is 0 there"}},
        {"XvT goal names a missing flight group", xvt,
         [](MissionDocument& d) { d.xvt.flightGroups[0].setByte(X::goalField(7, XvtGoal::flightGroup), 4); },
         {E, "flightGroups[0].goals[7].flightGroup",
          "Flight group 1 \"New Flight\" · Goal 8: names no flight group: its box shows 4, and the "
          "mission's one flight group is 0 there"}},
        {"radio message trigger names a missing flight group", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.messages[0].bytes, TieMessage::triggerB, 2, 1, 2); },
         {E, "messages[0].triggerB.target",
          "Radio message 1 \"New radio message.\" · Condition B: names no flight group: its box shows 2, "
          "and the mission's one flight group is 0 there"}},
        {"XvT global goal trigger names a missing flight group", xvt,
         [](MissionDocument& d) {
             // The team is named so that its name appears in the place words.
             d.xvt.teams[2].setRawText(XvtTeam::name, "Rebels");
             SetTrigger(d.xvt.globalGoals[2].bytes, XvtGlobalGoal::goalField(1, XvtGlobalGoalEntry::triggerD), 2, 1,
                        50);
         },
         {E, "globalGoals[2].goals[1].triggerD.target",
          "Team 3 \"Rebels\" · Preven Primary · Condition D: names no flight group: its box shows 50, and "
          "the mission's one flight group is 0 there"}},
        {"briefing box names a missing flight group", tie,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[0];
             b.events[3] = b.events[2];
             // The same insert-before-the-third-event pattern as in the reference test. Here the
             // object 4 is beyond the one group.
             b.events[2] = {10, 9, 4, 0, 0, 0};
             b.eventCount = 3;
         },
         {E, "briefings[0].events[2].object",
          "Briefing #1 · event 3: Box #1 names no flight group: its box shows 4, and the mission's one "
          "flight group is 0 there"}},
        // ---- message and global goal targets beyond their lists
        {"global goal target beyond its list", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.globalGoals[1].bytes, TieGlobalGoal::triggerA, 2, 5, 9); },
         {W, "globalGoals[1].triggerA.target",
          "Secondary Goals · Condition A: target 9 is beyond the 6 lines of target kind \"IFF Code\""}},
        {"XvT message target beyond its list", xvt,
         [](MissionDocument& d) { SetTrigger(d.xvt.messages[0].bytes, XvtMessage::triggerC, 2, 12, 12); },
         {W, "messages[0].triggerC.target",
          "Radio message 1 \"New radio message.\" · Condition C: target 12 is beyond the 10 lines of target "
          "kind \"Team\""}},
        // ---- global groups and units no flight group uses
        {"global group no flight group is in", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.flightGroups[0].bytes, T::arrivalTriggerB, 2, 8, 3); },
         {W, "flightGroups[0].arrivalTriggerB.target",
          "Flight group 1 \"New Flight\" · arrival condition B: names Global Group 3, which no flight group "
          "is in"}},
        {"XvT global unit no flight group is in", xvt,
         [](MissionDocument& d) {
             // The flight group is in global unit 4 while the order names unit 7, which no group
             // is in.
             d.xvt.flightGroups[0].setByte(X::globalUnit, 4);
             d.xvt.flightGroups[0].setByte(X::orderField(0, TieOrder::target1Kind), 23);
             d.xvt.flightGroups[0].setByte(X::orderField(0, TieOrder::target1), 7);
         },
         {W, "flightGroups[0].orders[0].target1",
          "Flight group 1 \"New Flight\" · Primary Orders · Target 1: names Global Unit 7, which no flight "
          "group is in"}},
        // ---- values beyond their tables
        {"craft type beyond its table", tie,
         [](MissionDocument& d) { d.tie.flightGroups[0].setByte(T::craftType, 95); },
         {W, "flightGroups[0].craftType",
          "Flight group 1 \"New Flight\" · Ship Class: value 95 has no name (its list ends at 87)"}},
        {"special craft beyond the ship list", xvt,
         [](MissionDocument& d) { d.xvt.flightGroups[0].setByte(X::specialCraft, 5); },
         {W, "flightGroups[0].specialCraft",
          "Flight group 1 \"New Flight\" · Special Ship: value 5 has no name (its list ends at 1)"}},
        {"XvT countermeasures beyond the CM Class list", xvt,
         [](MissionDocument& d) { d.xvt.flightGroups[0].setByte(X::countermeasures, 3); },
         {W, "flightGroups[0].countermeasures",
          "Flight group 1 \"New Flight\" · CM Class: value 3 has no name (its list ends at 2)"}},
        {"trigger condition beyond its table", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.flightGroups[0].bytes, T::departureTrigger, 30, 0, 0); },
         {W, "flightGroups[0].departureTrigger.condition",
          "Flight group 1 \"New Flight\" · departure condition: condition 30 has no name (its list ends at "
          "23)"}},
        {"trigger target kind beyond its table", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.messages[0].bytes, TieMessage::triggerA, 0, 12, 0); },
         {W, "messages[0].triggerA.targetKind",
          "Radio message 1 \"New radio message.\" · Condition A: target kind 12 has no name (its list ends "
          "at 8)"}},
        {"XvT trigger amount beyond its table", xvt,
         [](MissionDocument& d) { SetTrigger(d.xvt.flightGroups[0].bytes, X::arrivalTriggerD, 0, 0, 0, 41); },
         {W, "flightGroups[0].arrivalTriggerD.amount",
          "Flight group 1 \"New Flight\" · arrival condition D: amount 41 has no name (its list ends at 40)"}},
        {"order code beyond its table", tie,
         [](MissionDocument& d) { d.tie.flightGroups[0].setByte(T::orderField(2, TieOrder::order), 45); },
         {W, "flightGroups[0].orders[2].order",
          "Flight group 1 \"New Flight\" · Tertiary orders: order 45 has no name (its list ends at 39)"}},
        {"XvT message set logic beyond And/Or", xvt,
         [](MissionDocument& d) { d.xvt.messages[0].setByte(XvtMessage::setLogic, 2); },
         {W, "messages[0].setLogic",
          "Radio message 1 \"New radio message.\" · And/Or of the pairs: value 2 has no name (its list ends "
          "at 1)"}},
        {"briefing tag colour beyond its table", tie,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[0];
             b.strings[0] = "Target";
             b.events[3] = b.events[2];
             b.events[2] = {10, 18, 0, 0, 0, 6};
             b.eventCount = 3;
         },
         {W, "briefings[0].events[2].colour",
          "Briefing #1 · event 3: Tag Color 6 has no name (its list ends at 5)"}},
        {"post-mission condition beyond its menu", tie,
         [](MissionDocument& d) { d.tie.postMissionQuestions.conditions[1] = 6; },
         {W, "postMissionQuestions[1].condition",
          "Post-mission question 2 of the flight officer · condition: value 6 has no name (its list ends "
          "at 5)"}},
        // ---- briefings
        {"event stream near the end of its area", xvt,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[4];
             b.teamVisibility[1] = 1;
             // 180 identical events with an end event after them. The row gives the bytes they
             // take in the 800-byte area, a warning while still under the limit.
             for (int e = 0; e < 180; ++e) b.events[static_cast<std::size_t>(e)] = {0, 17, 0, 0, 0, 0};
             b.events[180] = {9999, kEndEventCommand, 0, 0, 0, 0};
             b.eventCount = 180;
         },
         {W, "briefings[4].events",
          "Briefing #5 · events: take 724 of the 800 bytes of the briefing's event area"}},
        {"event stream over its area", tie,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[0];
             // Events 0 and 1 stay, and 198 more are added with an end event at 200. The stream
             // takes 808 bytes, over the area, so this is an error rather than the warning above.
             for (int e = 2; e < 200; ++e) b.events[static_cast<std::size_t>(e)] = {0, 8, 0, 0, 0, 0};
             b.events[200] = {9999, kEndEventCommand, 0, 0, 0, 0};
             b.eventCount = 200;
         },
         {E, "briefings[0].events",
          "Briefing #1 · events: take 808 bytes, more than the 800 of the briefing's event area"}},
        {"event with an empty tag", tie,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[0];
             b.events[3] = b.events[2];
             // The object 2 is the tag number the event shows, and the tag has no text.
             b.events[2] = {10, 19, 2, 0, 0, 0};
             b.eventCount = 3;
         },
         {W, "briefings[0].events[2].object",
          "Briefing #1 · event 3: Tag #2 shows map tag 2, which is empty"}},
        {"events after the running time", xvt,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[0];
             // The new briefing's running time is 72, as the row shows. Both events are moved past
             // it, and the row names the first of them.
             b.events[0][Briefing::Time] = 80;
             b.events[1][Briefing::Time] = 73;
         },
         {W, "briefings[0].runningTime",
          "Briefing #1 · Total Running Time: is 72, but 2 events come after it (event 1 at 80 clock ticks)"}},
        // ---- the game's limits
        {"more than 48 flight groups on TIE Fighter", tie,
         [](MissionDocument& d) { d.tie.header.setInt16(TieHeader::flightGroupCount, 49); },
         {E, "flightGroups",
          "Flight groups: the mission has 49 flight groups; the game takes at most 48"}},
        {"more than 16 radio messages on TIE Fighter", tie,
         [](MissionDocument& d) { FillMessages(d, Platform::TieFighter, 17); },
         {E, "messages",
          "Radio messages: the mission has 17 radio messages; the game reads only the first 16"}},
        {"map tag of 40 characters", tie,
         [](MissionDocument& d) { d.briefings[0].strings[5] = std::string(40, 't'); },
         {E, "briefings[0].tags[5]",
          "Briefing #1 · map tag 5: has 40 characters; the game takes at most 39"}},
        {"map text of 160 characters", tie,
         [](MissionDocument& d) { d.briefings[0].strings[33] = std::string(160, 't'); },
         {E, "briefings[0].texts[1]",
          "Briefing #1 · map text 1: has 160 characters; the game takes at most 159"}},
        {"question page of 1024 bytes", tie,
         [](MissionDocument& d) { d.tie.preMissionQuestions.texts[7] = Page(1022) + "[]"; },
         {E, "preMissionQuestions[7]",
          "Pre-mission question 3 of the secret order officer: the page takes 1024 bytes in the file; the "
          "game takes at most 1023"}},
        {"post-mission page whose length word counts 1024 bytes", tie,
         [](MissionDocument& d) { d.tie.postMissionQuestions.texts[2] = Page(1022); },
         {E, "postMissionQuestions[2]",
          "Post-mission question 3 of the flight officer: the page takes 1024 bytes in the file, counting "
          "its condition and goal bytes; the game takes at most 1023"}},
        {"last post-mission page whose length word counts 1024 bytes", tie,
         [](MissionDocument& d) { d.tie.postMissionQuestions.texts[9] = Page(1016); },
         {E, "postMissionQuestions[9]",
          "Post-mission question 5 of the secret order officer: the page takes 1024 bytes in the file, "
          "counting its condition and goal bytes and the end mark after the last page; the game takes at "
          "most 1023"}},
        {"question line of 80 characters", tie,
         [](MissionDocument& d) { d.tie.preMissionQuestions.texts[3] = std::string(80, 'q'); },
         {E, "preMissionQuestions[3]",
          "Pre-mission question 4 of the flight officer: line 1 has 80 characters; the game holds at most "
          "79 in a line"}},
        {"answer lines of 80 and 85 characters", tie,
         [](MissionDocument& d) {
             d.tie.postMissionQuestions.texts[5] = "Why?\r\n" + std::string(79, 'a') + "]\r\n" + std::string(85, 'a');
         },
         {E, "postMissionQuestions[5]",
          "Post-mission question 1 of the secret order officer: line 2 has 80 characters; the game holds "
          "at most 79 in a line (2 lines of the page are too long)"}},
        // ---- radio messages
        {"radio message with an empty text", tie,
         [](MissionDocument& d) { d.tie.messages[0].setRawText(TieMessage::text, ""); },
         {W, "messages[0].text",
          "Radio message 1 · text: is empty; the game sends a radio message that says nothing"}},
        {"XvT radio message of blanks", xvt,
         [](MissionDocument& d) { d.xvt.messages[0].setRawText(XvtMessage::text, "", ' '); },
         {W, "messages[0].text",
          "Radio message 1 · text: is empty; the game sends a radio message that says nothing"}},
        {"XvT message index not its place", xvt,
         [](MissionDocument& d) {
             FillMessages(d, Platform::Xvt, 3);
             // Three messages numbered 0, 1, 2; message 2's index is set to 2, which is message
             // 3's slot.
             d.xvt.messages[1].setInt16(XvtMessage::index, 2);
         },
         {E, "messages[1].index",
          "Radio message 2 \"New radio message.\" · stored index: is 2, but its place in the list is index "
          "1; the game files each message by this index, so it takes the slot of radio message 3. "
          "Inserting or deleting a radio message renumbers them all"}},
        {"XvT message index 64", xvt,
         [](MissionDocument& d) { d.xvt.messages[0].setInt16(XvtMessage::index, 64); },
         {E, "messages[0].index",
          "Radio message 1 \"New radio message.\" · stored index: is 64, outside the game's 64 message "
          "slots (0 to 63); the game files each message by this index. Inserting or deleting a radio "
          "message renumbers them all"}},
        {"XvT message index -1", xvt,
         [](MissionDocument& d) { d.xvt.messages[0].setInt16(XvtMessage::index, -1); },
         {E, "messages[0].index",
          "Radio message 1 \"New radio message.\" · stored index: is -1, outside the game's 64 message "
          "slots (0 to 63); the game files each message by this index. Inserting or deleting a radio "
          "message renumbers them all"}},
        // ---- mother ships
        {"arrival mother ship is its own flight group", tie,
         [](MissionDocument& d) {
             d.tie.flightGroups[0].setByte(T::arrivalMethod, 1);
             d.tie.flightGroups[0].setByte(T::arrivalMotherShip, 0);
         },
         {W, "flightGroups[0].arrivalMotherShip",
          "Flight group 1 \"New Flight\" · arrival mother ship: names its own flight group; it cannot "
          "arrive from itself"}},
        {"XvT alternate departure mother ship is its own flight group", xvt,
         [](MissionDocument& d) {
             d.xvt.header.setInt16(XvtHeader::flightGroupCount, 2);
             // The copied record is renamed so that the row can name "Beta". Its alternate
             // departure mother ship 1 is itself.
             d.xvt.flightGroups[1] = d.xvt.flightGroups[0];
             d.xvt.flightGroups[1].setRawText(X::name, "Beta");
             d.xvt.flightGroups[1].setByte(X::altDepartureMethod, 1);
             d.xvt.flightGroups[1].setByte(X::altDepartureMotherShip, 1);
         },
         {W, "flightGroups[1].altDepartureMotherShip",
          "Flight group 2 \"Beta\" · alternate departure mother ship: names its own flight group; it cannot "
          "depart into itself"}},
        // ---- TIE Fighter texts with no end mark
        {"TIE cargo of 12 bytes before an Alt. Cargo", tie,
         [](MissionDocument& d) {
             // setRawText pads with a blank here, so the 12 bytes hold 11 characters and a blank
             // and no NUL.
             d.tie.flightGroups[0].setRawText(T::cargo, "Rebel Agent", ' ');  // typed 11, a blank kept last
             d.tie.flightGroups[0].setRawText(T::altCargo, "Weapons");
         },
         {W, "flightGroups[0].cargo",
          "Flight group 1 \"New Flight\" · Cargo: \"Rebel Agent\" fills all 12 bytes with no end mark (NUL); "
          "the game reads on and shows the text of Alt. Cargo after it"}},
        {"TIE cargo of 12 blanks before an Alt. Cargo", tie,
         [](MissionDocument& d) {
             d.tie.flightGroups[0].setRawText(T::cargo, "", ' ');
             d.tie.flightGroups[0].setRawText(T::altCargo, "Weapons");
         },
         {W, "flightGroups[0].cargo",
          "Flight group 1 \"New Flight\" · Cargo: blanks fill all 12 bytes with no end mark (NUL); "
          "the game reads on and shows the text of Alt. Cargo after it"}},
        {"TIE name of 12 bytes before Passenger(s)", tie,
         [](MissionDocument& d) { d.tie.flightGroups[0].setRawText(T::passengers, "Luke"); },
         {W, "flightGroups[0].name",
          "Flight group 1 \"New Flight\" · Flight Name: \"New Flight\" fills all 12 bytes with no end mark "
          "(NUL); the game reads on and shows the text of Passenger(s) after it"}},
        {"TIE Alt. Cargo of 12 bytes before a Special Ship of 1", tie,
         [](MissionDocument& d) { d.tie.flightGroups[0].setRawText(T::altCargo, "Heavy Lasers"); },
         {W, "flightGroups[0].altCargo",
          "Flight group 1 \"New Flight\" · Alt. Cargo: \"Heavy Lasers\" fills all 12 bytes with no end mark "
          "(NUL); the game reads on into the bytes after it (Special Ship and on) and shows them as "
          "characters"}},
        // ---- the XvT game's limits
        {"more than 48 flight groups on XvT", xvt,
         [](MissionDocument& d) {
             d.xvt.header.setInt16(XvtHeader::flightGroupCount, 49);
             // On XvT the limit finding needs the records as well as the header count.
             for (int i = 1; i < 49; ++i) d.xvt.flightGroups[static_cast<std::size_t>(i)] = d.xvt.flightGroups[0];
         },
         {E, "flightGroups",
          "Flight groups: the mission has 49 flight groups; the game has room for at most 48"}},
        {"more than 64 radio messages on XvT", xvt,
         [](MissionDocument& d) { FillMessages(d, Platform::Xvt, 65); },
         {E, "messages",
          "Radio messages: the mission has 65 radio messages; the game has room for at most 64"}},
        {"XvT map tag of 40 bytes", xvt,
         [](MissionDocument& d) { d.briefings[3].strings[5] = std::string(40, 't'); },
         {E, "briefings[3].tags[5]",
          "Briefing #4 · map tag 5: has 40 bytes; the game takes at most 39"}},
        {"XvT map text of 320 bytes", xvt,
         [](MissionDocument& d) { d.briefings[0].strings[33] = std::string(320, 't'); },
         {E, "briefings[0].texts[1]",
          "Briefing #1 · map text 1: has 320 bytes; the game takes at most 319"}},
        {"flight group goal string with no NUL", xvt,
         [](MissionDocument& d) {
             // Each goal string is 64 bytes; text 4 takes bytes 256..319 of the texts field, and
             // all 64 are filled with no NUL.
             auto text = d.xvt.goalStrings[0].span(XvtGoalStrings::texts).subspan(4 * 64, 64);
             std::fill(text.begin(), text.end(), std::uint8_t{'x'});
         },
         {W, "goalStrings[0].texts[4]",
          "Flight group 1 \"New Flight\" · Goal 2 · \"Completed:\" string: fills all 64 bytes with no end "
          "mark (NUL); the game reads on into the next text"}},
        {"global goal string with no NUL", xvt,
         [](MissionDocument& d) {
             // Text 13 of team 3's strings is filled completely.
             auto text = d.xvt.globalGoalStrings[2].span(XvtGlobalGoalStrings::texts).subspan(13 * 64, 64);
             std::fill(text.begin(), text.end(), std::uint8_t{'x'});
         },
         {W, "globalGoalStrings[2].texts[13]",
          "Team 3 · Preven Primary · Condition A · \"Completed:\" string: fills all 64 bytes with no end "
          "mark (NUL); the game reads on into the next text"}},
        // ---- flight groups that wait on themselves or on each other
        {"arrival when itself is destroyed", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.flightGroups[0].bytes, T::arrivalTriggerA, 2, 1, 0); },
         {W, "flightGroups[0].arrivalTriggerA.target",
          "Flight group 1 \"New Flight\" · arrival condition A: waits until its own flight group \"must be "
          "destroyed\", which cannot happen before it arrives"}},
        {"XvT arrival when itself is attacked", xvt,
         [](MissionDocument& d) { SetTrigger(d.xvt.flightGroups[0].bytes, X::arrivalTriggerC, 3, 1, 0); },
         {W, "flightGroups[0].arrivalTriggerC.target",
          "Flight group 1 \"New Flight\" · arrival condition C: waits until its own flight group \"must be "
          "attacked\", which cannot happen before it arrives"}},
        {"XvT departure when itself is destroyed", xvt,
         [](MissionDocument& d) { SetTrigger(d.xvt.flightGroups[0].bytes, X::departureTriggerB, 2, 1, 0); },
         {W, "flightGroups[0].departureTriggerB.target",
          "Flight group 1 \"New Flight\" · departure condition B: waits until its own flight group \"must be "
          "destroyed\"; a destroyed flight group departs no more"}},
        {"order on its own flight group", xvt,
         [](MissionDocument& d) {
             auto& fg = d.xvt.flightGroups[0];
             fg.setByte(X::orderField(1, TieOrder::order), 1);
             fg.setByte(X::orderField(1, TieOrder::target1Kind), 1);
             fg.setByte(X::orderField(1, TieOrder::target1), 0);
         },
         {W, "flightGroups[0].orders[1].target1",
          "Flight group 1 \"New Flight\" · Secondary Orders · Target 1: names its own flight group, which "
          "cannot carry out an order on itself"}},
        {"arrivals waiting on each other", tie,
         [](MissionDocument& d) {
             d.tie.header.setInt16(TieHeader::flightGroupCount, 3);
             // The copies share group 1's triggers until the lines below write their own.
             for (int i : {1, 2}) d.tie.flightGroups[i] = d.tie.flightGroups[0];
             d.tie.flightGroups[0].setRawText(T::name, "Alpha");
             d.tie.flightGroups[1].setRawText(T::name, "Beta");
             d.tie.flightGroups[2].setRawText(T::name, "Gamma");
             SetTrigger(d.tie.flightGroups[0].bytes, T::arrivalTriggerB, 1, 1, 2);  // Alpha after Gamma
             // Condition 8 ("disabled") still counts as waiting on Beta, which closes the circle
             // Alpha → Gamma → Beta → Alpha.
             SetTrigger(d.tie.flightGroups[2].bytes, T::arrivalTriggerA, 8, 1, 1);  // Gamma after Beta disabled
             // The row is reported at the first group of the circle, Alpha's trigger B.
             SetTrigger(d.tie.flightGroups[1].bytes, T::arrivalTriggerA, 1, 1, 0);  // Beta after Alpha
         },
         {W, "flightGroups[0].arrivalTriggerB.target",
          "Flight group 1 \"Alpha\" · arrival condition B: waits in a circle, so none of them can arrive: "
          "it waits on flight group 3 \"Gamma\", which waits on flight group 2 \"Beta\", which waits on it"}},
        {"XvT arrivals waiting on each other", xvt,
         [](MissionDocument& d) {
             d.xvt.header.setInt16(XvtHeader::flightGroupCount, 2);
             d.xvt.flightGroups[1] = d.xvt.flightGroups[0];
             d.xvt.flightGroups[1].setRawText(X::name, "Beta");
             SetTrigger(d.xvt.flightGroups[0].bytes, X::arrivalTriggerD, 1, 1, 1);
             // A circle of two: group 1 waits on Beta through trigger D, and Beta waits on group 1
             // through trigger A.
             SetTrigger(d.xvt.flightGroups[1].bytes, X::arrivalTriggerA, 2, 1, 0);
         },
         {W, "flightGroups[0].arrivalTriggerD.target",
          "Flight group 1 \"New Flight\" · arrival condition D: waits in a circle, so none of them can "
          "arrive: it waits on flight group 2 \"Beta\", which waits on it"}},
        // ---- XvT briefings no team may view
        {"XvT briefing with events no team may view", xvt,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[1];
             // Briefing 2 gets one event and no team may view it. Unlike CleanMission's briefing
             // 1, none is chosen for it.
             b.events[0] = {5, 3, 0, 0, 0, 0};
             b.events[1] = {9999, kEndEventCommand, 0, 0, 0, 0};
             b.eventCount = 1;
         },
         {W, "briefings[1].teamVisibility",
          "Briefing #2 · teams that may view it: no team is chosen, though the briefing has 1 event"}},
        // ---- the primary goal met at once
        {"primary goal with condition 0 in every trigger, a flight group with a primary goal", tie,
         [](MissionDocument& d) {
             SetTrigger(d.tie.globalGoals[0].bytes, TieGlobalGoal::triggerA, 0, 1, 0);
             // Trigger A is put back to condition 0 while group 1 has a primary goal, so the goal
             // is met at once.
             d.tie.flightGroups[0].setByte(T::primaryGoalCondition, 9);  // "must survive"
         },
         {W, "globalGoals[0]",
          "Primary Goals: both conditions are 0 (\"must exist\"), so the game counts the primary goals met at "
          "once, though flight group 1 \"New Flight\" has a primary goal"}},
    };
    return cases;
}

TEST(MissionCheckTest, EachFindingIsFoundAlone) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto doc = CleanMission(c.platform);
        c.change(*doc);
        const Findings found = Check(*doc, c.platform);
        EXPECT_EQ(Rows(found), std::vector<Shown>{c.expected}) << Show(found);
        // Setting QMR_PRINT_ROWS prints every finding as "@@name, E or W, path, row",
        // tab-separated, so the expected rows can be copied from the output.
        if (std::getenv("QMR_PRINT_ROWS") != nullptr)
            for (const Finding& f : found)
                std::cout << "@@" << c.name << "\t" << (f.severity == E ? "E" : "W") << "\t" << f.path << "\t"
                          << RowOf(f).row << "\n";
    }
}

// Just inside the limits nothing is found; the limits that are TIE Fighter's
// do not apply to XvT.
TEST(MissionCheckTest, JustInsideTheLimitsNothingIsFound) {
    struct Near {
        const char* name;
        Platform platform;
        std::function<void(MissionDocument&)> change;
    };
    // Each entry is the value just short of a finding in Cases. Any finding here means a limit
    // moved by one.
    const Near cases[] = {
        {"48 flight groups", Platform::TieFighter,
         [](MissionDocument& d) { d.tie.header.setInt16(TieHeader::flightGroupCount, 48); }},
        {"16 messages", Platform::TieFighter,
         [](MissionDocument& d) { FillMessages(d, Platform::TieFighter, 16); }},
        {"tag of 39, text of 159", Platform::TieFighter,
         [](MissionDocument& d) {
             d.briefings[0].strings[0] = std::string(39, 't');
             // strings[0] is map tag 0 and strings[63] is the last map text, both one character
             // under the limit.
             d.briefings[0].strings[63] = std::string(159, 't');
         }},
        {"a page of 1023 bytes, whose line breaks are one byte in the file", Platform::TieFighter,
         [](MissionDocument& d) {
             // Page(1023) is exactly the limit for a pre-mission page.
             d.tie.preMissionQuestions.texts[9] = Page(1023);
             d.tie.preMissionQuestions.texts[8] = Page(1022);
         }},
        {"post-mission pages whose length words count 1022 and 1023 bytes", Platform::TieFighter,
         [](MissionDocument& d) {
             // As noted in Cases, post-mission pages add their condition and goal bytes, and the
             // last page also adds the end mark.
             d.tie.postMissionQuestions.texts[2] = Page(1020);  // and its condition and goal
             d.tie.postMissionQuestions.texts[3] = Page(1021);
             d.tie.postMissionQuestions.texts[9] = Page(1015);  // and the end mark of the last page
         }},
        {"the last post-mission page of 1014 bytes", Platform::TieFighter,
         [](MissionDocument& d) { d.tie.postMissionQuestions.texts[8] = Page(1014); }},
        {"question and answer lines of 79 characters", Platform::TieFighter,
         [](MissionDocument& d) {
             // The "]" counts toward the line, so 78 'a's plus "]" make 79.
             d.tie.preMissionQuestions.texts[0] = std::string(79, 'q') + "\r\n" + std::string(78, 'a') + "]";
             d.tie.postMissionQuestions.texts[6] = "[" + std::string(78, 'a') + "\r\n\r\n";
         }},
        {"a radio message of one character, an XvT message index 63 in its place", Platform::Xvt,
         [](MissionDocument& d) {
             // Sixty-four messages, the last with index 63, the highest slot. A one-character text
             // is not empty.
             FillMessages(d, Platform::Xvt, 64);
             d.xvt.messages[5].setRawText(XvtMessage::text, "x");
         }},
        {"a TIE radio message of one character", Platform::TieFighter,
         [](MissionDocument& d) { d.tie.messages[0].setRawText(TieMessage::text, "x"); }},
        {"mother ships on either side of its own flight group, and itself by hyperspace", Platform::Xvt,
         [](MissionDocument& d) {
             d.xvt.header.setInt16(XvtHeader::flightGroupCount, 3);
             for (int i : {1, 2}) d.xvt.flightGroups[static_cast<std::size_t>(i)] = d.xvt.flightGroups[0];
             auto& fg = d.xvt.flightGroups[1];
             fg.setByte(X::arrivalMethod, 1);
             fg.setByte(X::arrivalMotherShip, 0);
             fg.setByte(X::departureMethod, 1);
             fg.setByte(X::departureMotherShip, 2);
             // The alternate arrival mother ship names itself, but its method byte is left at 0
             // (hyperspace), so the byte names nothing.
             fg.setByte(X::altArrivalMotherShip, 1);  // method: hyperspace
         }},
        {"TIE texts with an end mark, or with nothing to read after them", Platform::TieFighter,
         [](MissionDocument& d) {
             // The name fills 12 bytes without a NUL, but empty passengers give the game nothing
             // to run into.
             auto& fg = d.tie.flightGroups[0];  // its name "New Flight  " has no NUL; its passengers are empty
             fg.setRawText(T::cargo, "Rebel Agent");  // 11 characters and a NUL
             fg.setRawText(T::altCargo, "Weapons");
         }},
        {"a TIE Alt. Cargo of 12 bytes before a Special Ship of 0", Platform::TieFighter,
         [](MissionDocument& d) {
             d.tie.flightGroups[0].setRawText(T::altCargo, "Heavy Lasers");
             // With Special Ship 0 the game finds an end right after the Alt. Cargo bytes, so no
             // warning.
             d.tie.flightGroups[0].setByte(T::specialCraft, 0);
         }},
        {"XvT map strings just inside the game's limits", Platform::Xvt,
         [](MissionDocument& d) {
             d.briefings[3].strings[0] = std::string(39, 't');
             // strings[40] is a map text of XvT briefing 4, at 319 bytes, one under the limit.
             d.briefings[3].strings[40] = std::string(319, 't');
         }},
        {"48 flight groups and 64 messages on XvT", Platform::Xvt,
         [](MissionDocument& d) {
             d.xvt.header.setInt16(XvtHeader::flightGroupCount, 48);
             for (int i = 1; i < 48; ++i) d.xvt.flightGroups[static_cast<std::size_t>(i)] = d.xvt.flightGroups[0];
             FillMessages(d, Platform::Xvt, 64);
         }},
        {"a goal string of 63 bytes and its NUL", Platform::Xvt,
         [](MissionDocument& d) {
             auto text = d.xvt.goalStrings[0].span(XvtGoalStrings::texts).subspan(0, 64);
             // Only the first 63 bytes are filled; the last stays 0 and ends the text.
             std::fill(text.begin(), text.end() - 1, std::uint8_t{'x'});
         }},
        {"global goal strings no dialog shows (texts 36 and 83) with no NUL", Platform::Xvt,
         [](MissionDocument& d) {
             auto texts = d.xvt.globalGoalStrings[9].span(XvtGlobalGoalStrings::texts);
             // Texts 36 and 83 (the last 64 bytes) are filled with no NUL. No dialog shows them,
             // so they are not checked.
             std::fill(texts.begin() + 36 * 64, texts.begin() + 37 * 64, std::uint8_t{'x'});
             std::fill(texts.end() - 64, texts.end(), std::uint8_t{'x'});
         }},
        {"an arrival on its own flight group's existence, an order of code 0 on itself", Platform::Xvt,
         [](MissionDocument& d) {
             // Condition 0 ("must exist") on itself is not a self-wait. An order with code 0 is
             // not checked against its own group even when its target kind is "Flight Group".
             SetTrigger(d.xvt.flightGroups[0].bytes, X::arrivalTriggerA, 0, 1, 0);
             d.xvt.flightGroups[0].setByte(X::orderField(0, TieOrder::target2Kind), 1);
         }},
        {"a circle another trigger leads out of (Or)", Platform::TieFighter,
         [](MissionDocument& d) {
             d.tie.header.setInt16(TieHeader::flightGroupCount, 2);
             d.tie.flightGroups[1] = d.tie.flightGroups[0];
             SetTrigger(d.tie.flightGroups[0].bytes, T::arrivalTriggerA, 1, 1, 1);
             SetTrigger(d.tie.flightGroups[1].bytes, T::arrivalTriggerA, 1, 1, 0);
             // Trigger B with condition 0 and Or logic lets group 2 arrive without group 1, so the
             // circle does not trap them.
             SetTrigger(d.tie.flightGroups[1].bytes, T::arrivalTriggerB, 0, 0, 0);
             d.tie.flightGroups[1].setByte(T::arrivalLogic, 1);
         }},
        {"an XvT briefing a team may view", Platform::Xvt,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[1];
             b.events[0] = {5, 3, 0, 0, 0, 0};
             b.events[1] = {9999, kEndEventCommand, 0, 0, 0, 0};
             b.eventCount = 1;
             // Team 10 is chosen, which is enough.
             b.teamVisibility[9] = 1;
         }},
        {"a flight group target inside the list", Platform::Xvt,
         [](MissionDocument& d) {
             d.xvt.header.setInt16(XvtHeader::flightGroupCount, 2);
             d.xvt.flightGroups[1] = d.xvt.flightGroups[0];
             SetTrigger(d.xvt.flightGroups[0].bytes, X::arrivalTriggerA, 2, 1, 1);
         }},
        {"a mother ship with hyperspace as its method", Platform::TieFighter,
         [](MissionDocument& d) { d.tie.flightGroups[0].setByte(T::arrivalMotherShip, 9); }},
        {"a global group a flight group is in", Platform::TieFighter,
         [](MissionDocument& d) {
             // Group 1 is in global group 3, so a message trigger on global group 3 names a group
             // that exists.
             d.tie.flightGroups[0].setByte(T::globalGroup, 3);
             SetTrigger(d.tie.messages[0].bytes, TieMessage::triggerA, 2, 8, 3);
         }},
        {"a target kind of 256 numbered lines takes any target", Platform::TieFighter,
         [](MissionDocument& d) { SetTrigger(d.tie.globalGoals[2].bytes, TieGlobalGoal::triggerB, 2, 7, 200); }},
        {"an event area filled to 720 bytes", Platform::TieFighter,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[0];
             // Events 0 and 1 stay, and 176 events are added with an end event after them. This
             // fills 720 bytes, under the 724 that drew the warning above.
             for (int e = 2; e < 178; ++e) b.events[static_cast<std::size_t>(e)] = {72, 3, 0, 0, 0, 0};
             b.events[178] = {9999, kEndEventCommand, 0, 0, 0, 0};
             b.eventCount = 178;
         }},
    };
    for (const Near& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = CleanMission(c.platform);
        c.change(*doc);
        const Findings found = Check(*doc, c.platform);
        EXPECT_EQ(found, Findings{}) << Show(found);
    }
}

// Checking reads the mission: every record byte stays as it was.
TEST(MissionCheckTest, CheckingChangesNoRecord) {
    auto doc = NewMission(Platform::Xvt);
    // Target 40 gives a finding, so the check walks the failure path as well as the clean one.
    SetTrigger(doc->xvt.flightGroups[0].bytes, X::arrivalTriggerA, 2, 1, 40);
    // A full copy of the document, taken before checking, to compare against afterwards.
    const auto before = std::make_unique<MissionDocument>(*doc);
    MissionChecker checker;
    const Findings first = checker.Check(*doc, Platform::Xvt);
    // The same checker is called again, so cached lists must give the same findings as the first
    // call.
    EXPECT_EQ(checker.Check(*doc, Platform::Xvt), first);  // the cached lists give the same
    EXPECT_EQ(doc->xvt.flightGroups, before->xvt.flightGroups);
    EXPECT_EQ(doc->xvt.messages, before->xvt.messages);
    EXPECT_EQ(doc->briefings, before->briefings);
}

// One checker for many missions: the lists of one mission's flight groups
// do not leak into the next.
TEST(MissionCheckTest, OneCheckerForManyMissions) {
    MissionChecker checker;
    auto two = CleanMission(Platform::TieFighter);
    two->tie.header.setInt16(TieHeader::flightGroupCount, 2);
    two->tie.flightGroups[1] = two->tie.flightGroups[0];
    // In the two-group mission the trigger's target 1 is valid, so the checker finds nothing.
    SetTrigger(two->tie.flightGroups[0].bytes, T::arrivalTriggerA, 2, 1, 1);
    EXPECT_EQ(checker.Check(*two, Platform::TieFighter), Findings{});
    auto one = CleanMission(Platform::TieFighter);
    SetTrigger(one->tie.flightGroups[0].bytes, T::arrivalTriggerA, 2, 1, 1);
    // The same trigger in a one-group mission must now be out of range. Exactly one finding shows
    // that the checker did not keep the earlier two-group roster.
    EXPECT_EQ(checker.Check(*one, Platform::TieFighter).size(), 1u);
}

// `qmr check --format json` names the message or flight group of a
// finding as the editor numbers it, from 1.
TEST(MissionCheckTest, JsonNamesTheMessageAndFlightGroupFromOne) {
    auto doc = CleanMission(Platform::Xvt);
    FillMessages(*doc, Platform::Xvt, 3);
    // Index 70 is beyond slot 63, which is the error, and group 2 departs from itself, which is
    // the warning. The findings come flight groups first, then messages.
    doc->xvt.messages[2].setInt16(XvtMessage::index, 70);
    doc->xvt.header.setInt16(XvtHeader::flightGroupCount, 2);
    doc->xvt.flightGroups[1] = doc->xvt.flightGroups[0];
    doc->xvt.flightGroups[1].setByte(X::departureMethod, 1);
    doc->xvt.flightGroups[1].setByte(X::departureMotherShip, 1);
    const Findings found = Check(*doc, Platform::Xvt);
    ASSERT_EQ(found.size(), 2u) << Show(found);
    const auto ship = FindingJson("m.tie", found[0]);
    EXPECT_EQ(ship["path"], "flightGroups[1].departureMotherShip");
    EXPECT_EQ(ship["severity"], "warning");
    // JSON numbers groups and messages from 1, as the editor does: index 1 becomes 2, and message
    // index 2 becomes 3.
    EXPECT_EQ(ship["flightGroup"], 2);
    const auto index = FindingJson("m.tie", found[1]);
    EXPECT_EQ(index["path"], "messages[2].index");
    EXPECT_EQ(index["severity"], "error");
    EXPECT_EQ(index["message"], 3);
}

TEST(MissionCheckTest, LinesSummaryAndExitCode) {
    // The line format is "file: severity: path: place: text", and the place part is left out when
    // it is empty.
    EXPECT_EQ(FormatFinding("a/b.tie", {E, "flightGroups", "Flight groups", "too many"}),
              "a/b.tie: error: flightGroups: Flight groups: too many");
    EXPECT_EQ(FormatFinding("b.tie", {W, "messages[2].delay", "Radio message 3", "x"}),
              "b.tie: warning: messages[2].delay: Radio message 3: x");
    EXPECT_EQ(FormatFinding("b.tie", {W, "x", "", "y"}), "b.tie: warning: x: y");

    struct SummaryCase {
        CheckTally tally;
        const char* line;
        int exit;
    };
    // The tally fields are files, errors, warnings, refused. The exit code is 0 with nothing
    // found, 1 with any finding, and 2 with any file refused whatever else was found. Counts of 1
    // are singular, and "refused" appears only when it is not 0.
    const SummaryCase cases[] = {
        {{1, 0, 0, 0}, "1 file checked: 0 errors, 0 warnings", 0},
        {{3, 1, 2, 0}, "3 files checked: 1 error, 2 warnings", 1},
        {{2, 0, 1, 0}, "2 files checked: 0 errors, 1 warning", 1},
        {{2, 0, 0, 1}, "2 files checked: 0 errors, 0 warnings, 1 refused", 2},
        {{4, 5, 0, 2}, "4 files checked: 5 errors, 0 warnings, 2 refused", 2},
    };
    for (const SummaryCase& c : cases) {
        EXPECT_EQ(FormatCheckSummary(c.tally), c.line);
        EXPECT_EQ(c.tally.ExitCode(), c.exit) << c.line;
    }
}

TEST(MissionCheckTest, BytesOfManyFilesGoThroughOneScratchDocument) {
    auto doc = NewMission(Platform::TieFighter);
    // The file carries two warnings: the primary goal met at once, and empty map text 0 shown by
    // two events once a text is written.
    doc->tie.flightGroups[0].setByte(T::primaryGoalCondition, 2);  // the primary goal met at once
    doc->briefings[0].strings[33] = "Text";                         // map text 0 empty, shown twice
    SessionState state{};
    state.platform = Platform::TieFighter;
    // The mission is built into file bytes so that the checker reads it through loading, as the
    // command does.
    const Bytes tie = BuildMissionFile(*doc, state).bytes;
    const Bytes refused = {1, 2, 3};

    auto scratch = std::make_unique<MissionDocument>();
    MissionChecker checker;
    CheckTally tally;
    std::string out, err;
    // One scratch document and one checker serve all three files. The refused file in between must
    // not disturb the second check of the same bytes.
    CheckMissionBytes("t.tie", tie, *scratch, checker, tally, out, err);
    CheckMissionBytes("bad.tie", refused, *scratch, checker, tally, out, err);
    CheckMissionBytes("t2.tie", tie, *scratch, checker, tally, out, err);
    EXPECT_EQ(tally.files, 3);
    EXPECT_EQ(tally.refused, 1);
    // 2 warnings in each of the two good files. The bad file counts as refused and adds no
    // warnings, and its message goes to err.
    EXPECT_EQ(tally.warnings, 4);
    EXPECT_EQ(err, "bad.tie: Unrecognized File Format: Unable to recognize file header structure.\n");
    // The first line of out is t.tie's first finding, so findings come before the next file's.
    EXPECT_EQ(out.substr(0, out.find('\n')),
              "t.tie: warning: globalGoals[0]: Primary Goals: both conditions are 0 (\"must exist\"), so the game "
              "counts the primary goals met at once, though flight group 1 \"New Flight\" has a primary goal");
    EXPECT_NE(out.find("\nt2.tie: warning: briefings[0].events[0].object: "), std::string::npos) << out;
}

// Missions of random bytes (every coded byte anything, briefings with
// unknown commands) are checked without a fault, and each finding has a
// path in one of the dump's sections and a text.
TEST(MissionCheckTest, RandomMissionsAreCheckedSafely) {
    MissionChecker checker;
    auto doc = std::make_unique<MissionDocument>();
    for (bool xvt : {false, true}) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            // The seed sets the sizes: 8 groups and 3 messages per step. Every third seed fills
            // the briefing event areas.
            const auto bytes = testing::BuildMission(
                {.xvt = xvt, .flightGroups = static_cast<int>(seed * 8), .messages = static_cast<int>(seed * 3),
                 .seed = seed, .fullEventAreas = seed % 3 == 0});
            SessionState state;
            ASSERT_TRUE(LoadMission(bytes, *doc, state).ok) << seed;
            const Findings found = checker.Check(*doc, state.platform);
            // Random bytes are expected to give at least one finding each, so the loop below
            // always has rows to check.
            EXPECT_FALSE(found.empty());
            for (const Finding& f : found) {
                // The section is the path up to its first "." or "[".
                const std::string section = f.path.substr(0, f.path.find_first_of(".["));
                EXPECT_TRUE(section == "flightGroups" || section == "messages" || section == "globalGoals" ||
                            section == "briefings" || section == "preMissionQuestions" ||
                            section == "postMissionQuestions" || section == "goalStrings" ||
                            section == "globalGoalStrings")
                    << f.path;
                // The record it names is one of the mission's.
                const MissionPlace place = PlaceOfPath(f.path);
                // One bound per kind of place owner, indexed by the owner's value in PlaceOwner.
                // The Mission entry is never used, because mission-wide places are skipped.
                const int limit[] = {0,
                                     doc->flightGroupCount(state.platform),
                                     doc->messageCount(state.platform),
                                     3,
                                     kTeamCount,
                                     xvt ? kXvtBriefingCount : 1,
                                     kQuestionCount,
                                     kQuestionCount};
                if (place.owner != PlaceOwner::Mission) {
                    EXPECT_GE(place.number, 0) << f.path;
                    EXPECT_LT(place.number, limit[static_cast<int>(place.owner)]) << f.path;
                }
                // Each finding needs a text and a place; a path alone would leave the row with no
                // words.
                EXPECT_FALSE(f.text.empty()) << f.path;
                EXPECT_FALSE(f.place.empty()) << f.path;
            }
        }
    }
}

}  // namespace
}  // namespace qmr
