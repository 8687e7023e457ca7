// Two missions compared field by field: one line per changed field.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cli/core/mission_diff.h"
#include "document/templates.h"

namespace qmr {
namespace {

// Pairs a document with the session state that MakeNewMission fills alongside it. The document
// sits behind a unique_ptr, so returning a Mission by value moves only the pointer.
struct Mission {
    std::unique_ptr<MissionDocument> doc = std::make_unique<MissionDocument>();
    SessionState state;
};

// A new mission with three flight groups and three messages.
Mission Base(Platform p) {
    // Starts from a new mission, which holds one flight group and one message. Each branch then
    // copies entry 0 into slots 1 and 2 and raises the header counts to 3, so every case below can
    // edit index 1 or 2 of an entry in use.
    Mission m;
    MakeNewMission(*m.doc, m.state, p, "untitled.tie");
    if (p == Platform::Xvt) {
        auto& x = m.doc->xvt;
        // The chained assignment runs right to left: slot 2 gets a copy of entry 0, then slot 1
        // gets a copy of slot 2.
        x.flightGroups[1] = x.flightGroups[2] = x.flightGroups[0];
        // XvT goal strings go one per flight group, as the JSON refusal "expected one per flight
        // group" shows, so they are copied with the flight groups to keep the two lists matched.
        x.goalStrings[1] = x.goalStrings[2] = x.goalStrings[0];
        x.messages[1] = x.messages[2] = x.messages[0];
        // The header counts say how many entries are in use. The message case below depends on
        // this: raising messageCount from 3 to 4 is reported only as "messages: 3 -> 4 entries".
        x.header.setInt16(XvtHeader::flightGroupCount, 3);
        x.header.setInt16(XvtHeader::messageCount, 3);
    } else {
        auto& t = m.doc->tie;
        t.flightGroups[1] = t.flightGroups[2] = t.flightGroups[0];
        t.messages[1] = t.messages[2] = t.messages[0];
        t.header.setInt16(TieHeader::flightGroupCount, 3);
        t.header.setInt16(TieHeader::messageCount, 3);
        // Gives flight group 2 a non-empty name so the rename case has an old value to show:
        // "Alpha" -> "Beta".
        t.flightGroups[2].setRawText(TieFlightGroup::name, "Alpha");
    }
    return m;
}

// One case holds the platform both copies are made for, the edit applied to the second copy only,
// and the single diff line that edit must produce.
struct Change {
    Platform platform;
    std::function<void(MissionDocument&)> edit;
    const char* line;
};

TEST(MissionDiff, EachSingleFieldChangeGivesExactlyOneLine) {
    using P = Platform;
    // The expected lines show the diff's format: a path, then old -> new. Codes with a name add it
    // in parentheses (5 gives "5 (TIE Fighter)"); 200 has no name and is bare. Texts are quoted
    // with \r\n shown as \n, byte runs appear as hex, and empty trailing bytes appear as (none).
    // briefings strings[33] is reported as texts[1].
    const std::vector<Change> cases = {
        {P::TieFighter, [](MissionDocument& d) { d.tie.flightGroups[2].setRawText(TieFlightGroup::name, "Beta"); },
         "flightGroups[2].name: \"Alpha\" -> \"Beta\""},
        {P::TieFighter, [](MissionDocument& d) { d.tie.flightGroups[0].setByte(TieFlightGroup::craftType, 7); },
         "flightGroups[0].craftType: 5 (TIE Fighter) -> 7 (TIE Bomber)"},
        {P::TieFighter, [](MissionDocument& d) { d.tie.flightGroups[1].setByte(TieFlightGroup::craftType, 200); },
         "flightGroups[1].craftType: 5 (TIE Fighter) -> 200"},
        {P::TieFighter, [](MissionDocument& d) { d.tie.flightGroups[1].setInt16(TieFlightGroup::waypointX, -320, 4); },
         "flightGroups[1].waypointX[4]: 0 -> -320"},
        {P::TieFighter,
         [](MissionDocument& d) { d.tie.flightGroups[0].setByte(TieFlightGroup::arrivalTriggerA.shifted(1), 1); },
         "flightGroups[0].arrivalTriggerA.targetKind: 0 (None) -> 1 (Flight Group)"},
        {P::TieFighter,
         [](MissionDocument& d) { d.tie.flightGroups[0].setByte(TieFlightGroup::orderField(1, TieOrder::order), 7); },
         "flightGroups[0].orders[1].order: 0 (Stationary) -> 7 (Attack Target FGs)"},
        {P::TieFighter, [](MissionDocument& d) { d.tie.flightGroups[0].bytes[TieFlightGroup::reserved93.offset + 1] = 9; },
         "flightGroups[0].reserved93: \"000000\" -> \"000900\""},
        {P::TieFighter,
         [](MissionDocument& d) {
             // The copied entry is not reported field by field. The only line is the change of
             // count.
             d.tie.messages[3] = d.tie.messages[0];
             d.tie.header.setInt16(TieHeader::messageCount, 4);
         },
         "messages: 3 -> 4 entries"},
        {P::TieFighter, [](MissionDocument& d) { d.tie.header.setByte(TieHeader::pilotCapture, 1); },
         "header.pilotCapture: 0 -> 1"},
        {P::TieFighter, [](MissionDocument& d) { d.briefings[0].events[0][Briefing::Time] = 40; },
         "briefings[0].events[0].time: 0 -> 40"},
        {P::TieFighter, [](MissionDocument& d) { d.briefings[0].strings[33] = "Convoy"; },
         "briefings[0].texts[1]: \"\" -> \"Convoy\""},
        {P::TieFighter, [](MissionDocument& d) { d.tie.preMissionQuestions.texts[2] = "Why?\r\n[Because]"; },
         "preMissionQuestions[2]: \"What opposition will there be?\" -> \"Why?\\n[Because]\""},
        {P::TieFighter, [](MissionDocument& d) { d.tie.postMissionQuestions.conditions[6] = 2; },
         "postMissionQuestions[6].condition: 0 -> 2"},
        {P::TieFighter, [](MissionDocument& d) { d.trailingBytes = Bytes{1, 2}; },
         "trailingBytes: (none) -> \"0102\""},
        {P::Xvt, [](MissionDocument& d) { d.xvt.teams[2].setRawText(XvtTeam::name, "Rogues"); },
         "teams[2].name: \"\" -> \"Rogues\""},
        {P::Xvt, [](MissionDocument& d) { d.xvt.flightGroups[1].setByte(XvtFlightGroup::optionalWarheads, 4, 1); },
         "flightGroups[1].optionalWarheads[1]: 0 (None) -> 4 (Proton Torpedoes)"},
        {P::Xvt,
         [](MissionDocument& d) { d.xvt.flightGroups[0].setByte(XvtFlightGroup::goalField(3, XvtGoal::condition), 2); },
         "flightGroups[0].goals[3].condition: 0 (must exist) -> 2 (*must be destroyed)"},
        {P::Xvt,
         [](MissionDocument& d) {
             // Points are signed, so -3 is reported as -3 rather than as its unsigned byte.
             d.xvt.globalGoals[4].setSignedByte(XvtGlobalGoal::goalField(1, XvtGlobalGoalEntry::points), -3);
         },
         "globalGoals[4].goals[1].points: 0 -> -3"},
        {P::Xvt, [](MissionDocument& d) { d.xvt.goalStrings[2].setRawText(XvtGoalStrings::texts, "Done"); },
         "goalStrings[2].texts[0]: \"\" -> \"Done\""},
        {P::Xvt, [](MissionDocument& d) { d.briefings[5].teamVisibility[5] = 1; },
         "briefings[5].teamVisibility[5]: 0 -> 1"},
        {P::Xvt, [](MissionDocument& d) { d.xvt.description = "Two\r\nlines"; },
         "description: \"Mission Summary goes here.\" -> \"Two\\nlines\""},
    };
    for (const auto& c : cases) {
        // Labels a failure with the expected line, since every case shares one loop.
        SCOPED_TRACE(c.line);
        Mission a = Base(c.platform);
        Mission b = Base(c.platform);
        c.edit(*b.doc);
        // Each document is passed with its own platform. The edited copy must give exactly the one
        // expected line, no more and no fewer.
        EXPECT_EQ(DiffMissions(*a.doc, c.platform, *b.doc, c.platform), std::vector<std::string>{c.line});
        // An unedited mission compared with itself must give no lines, so any line above comes
        // from the edit alone.
        EXPECT_TRUE(DiffMissions(*a.doc, c.platform, *a.doc, c.platform).empty());
    }
}

// When the platforms differ, no fields are compared: the result is one line naming both games.
TEST(MissionDiff, MissionsOfDifferentGamesGiveOneLine) {
    Mission tie = Base(Platform::TieFighter);
    Mission xvt = Base(Platform::Xvt);
    EXPECT_EQ(DiffMissions(*tie.doc, Platform::TieFighter, *xvt.doc, Platform::Xvt),
              std::vector<std::string>{"missions of different games: TIE Fighter -> XvT"});
}

}  // namespace
}  // namespace qmr
