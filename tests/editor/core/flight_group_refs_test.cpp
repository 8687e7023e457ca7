#include "editor/core/flight_group_refs.h"

#include <gtest/gtest.h>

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

void SetTrigger(std::span<std::uint8_t> record, int at, int condition, int kind, int target) {
    record[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(condition);
    record[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>(kind);
    record[static_cast<std::size_t>(at + 2)] = static_cast<std::uint8_t>(target);
}

// A new mission of `names.size()` flight groups with these names.
std::unique_ptr<MissionDocument> Mission(Platform p, const std::vector<std::string>& names) {
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    MakeNewMission(*doc, state, p, "m.tie");
    for (std::size_t i = 1; i < names.size(); ++i) InsertFlightGroup(*doc, p, static_cast<int>(i) - 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (p == Platform::Xvt) {
            doc->xvt.flightGroups[i].setRawText(X::name, names[i]);
        } else {
            doc->tie.flightGroups[i].setRawText(T::name, names[i]);
        }
    }
    return doc;
}

std::vector<std::string> Paths(const std::vector<FlightGroupReference>& refs) {
    std::vector<std::string> paths;
    for (const auto& r : refs) paths.push_back(r.Path() + "=" + std::to_string(r.value));
    return paths;
}

// Every kind of field that names a flight group, on both games; a new
// mission names none.
TEST(FlightGroupReferencesTest, EveryFieldThatNamesAFlightGroupIsListed) {
    struct Case {
        const char* name;
        Platform platform;
        std::function<void(MissionDocument&)> change;
        std::string path;  // "=value"
    };
    const Platform tie = Platform::TieFighter, xvt = Platform::Xvt;
    const Case cases[] = {
        {"TIE arrival trigger B", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.flightGroups[1].bytes, T::arrivalTriggerB.offset, 2, 1, 2); },
         "flightGroups[1].arrivalTriggerB.target=2"},
        {"TIE departure trigger", tie,
         [](MissionDocument& d) { SetTrigger(d.tie.flightGroups[0].bytes, T::departureTrigger.offset, 2, 1, 1); },
         "flightGroups[0].departureTrigger.target=1"},
        {"TIE order target 4", tie,
         [](MissionDocument& d) {
             d.tie.flightGroups[2].setByte(T::orderField(2, TieOrder::target4Kind), 1);
             d.tie.flightGroups[2].setByte(T::orderField(2, TieOrder::target4), 1);
         },
         "flightGroups[2].orders[2].target4=1"},
        {"TIE mother ship (not hyperspace)", tie,
         [](MissionDocument& d) {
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
             d.xvt.flightGroups[2].setByte(X::departureMethod, 1);
             d.xvt.flightGroups[2].setByte(X::departureMotherShip, 0);
         },
         "flightGroups[2].departureMotherShip=0"},
        {"XvT radio message trigger C", xvt,
         [](MissionDocument& d) { SetTrigger(d.xvt.messages[0].bytes, XvtMessage::triggerC.offset, 2, 1, 1); },
         "messages[0].triggerC.target=1"},
        {"XvT team global goal trigger", xvt,
         [](MissionDocument& d) {
             SetTrigger(d.xvt.globalGoals[4].bytes,
                        XvtGlobalGoal::goalField(2, XvtGlobalGoalEntry::triggerB).offset, 2, 1, 2);
         },
         "globalGoals[4].goals[2].triggerB.target=2"},
        {"XvT briefing 6 flight group tag", xvt,
         [](MissionDocument& d) {
             Briefing& b = d.briefings[5];
             b.events[0] = {10, 16, 2, 0, 0, 0};
             b.events[1] = {9999, kEndEventCommand, 0, 0, 0, 0};
             b.eventCount = 1;
         },
         "briefings[5].events[0].object=2"},
    };
    for (Platform p : {tie, xvt}) {
        auto doc = Mission(p, {"Alpha", "Beta", "Gamma"});
        EXPECT_EQ(Paths(ListFlightGroupReferences(*doc, p)), std::vector<std::string>{});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Mission(c.platform, {"Alpha", "Beta", "Gamma"});
        c.change(*doc);
        const auto refs = ListFlightGroupReferences(*doc, c.platform);
        ASSERT_EQ(Paths(refs), std::vector<std::string>{c.path});
        // It reads back, and writes what it reads.
        EXPECT_EQ(ReadFlightGroupReference(*doc, c.platform, refs[0]), refs[0].value);
        ASSERT_TRUE(WriteFlightGroupReference(*doc, c.platform, refs[0], 7));
        EXPECT_EQ(ReadFlightGroupReference(*doc, c.platform, refs[0]), 7);
        EXPECT_EQ(ListFlightGroupReferences(*doc, c.platform)[0].value, 7);
    }
}

// A site whose target kind no longer is "Flight Group" names none: it is
// neither read nor written.
TEST(FlightGroupReferencesTest, ASiteThatNoLongerNamesAFlightGroupIsLeftAlone) {
    auto doc = Mission(Platform::Xvt, {"Alpha", "Beta"});
    SetTrigger(doc->xvt.messages[0].bytes, XvtMessage::triggerA.offset, 2, 1, 1);
    ASSERT_EQ(ListFlightGroupReferences(*doc, Platform::Xvt).size(), 1u);
    const auto ref = ListFlightGroupReferences(*doc, Platform::Xvt).at(0);
    doc->xvt.messages[0].bytes[XvtMessage::triggerA.offset + 1u] = 2;  // "Ship Class"
    EXPECT_EQ(ReadFlightGroupReference(*doc, Platform::Xvt, ref), -1);
    EXPECT_FALSE(WriteFlightGroupReference(*doc, Platform::Xvt, ref, 0));
    EXPECT_EQ(doc->xvt.messages[0].bytes[XvtMessage::triggerA.offset + 2u], 1);
    // Nor is a message beyond the count.
    doc->xvt.header.setInt16(XvtHeader::messageCount, 0);
    doc->xvt.messages[0].bytes[XvtMessage::triggerA.offset + 1u] = 1;
    EXPECT_EQ(ReadFlightGroupReference(*doc, Platform::Xvt, ref), -1);
}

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
        const auto build = [&] {
            auto doc = Mission(p, {"Alpha", "Beta", "Gamma", "Delta"});
            SetTrigger(message(*doc), messageTrigger, 2, 1, 2);  // the message waits on Gamma
            SetTrigger(fg(*doc, 3), arrivalA, 1, 1, 1);          // Delta arrives after Beta
            SetTrigger(fg(*doc, 1), arrivalA, 1, 1, 0);          // Beta arrives after Alpha
            return doc;
        };

        // Remove Beta.
        auto doc = build();
        FlightGroupShift remove{FlightGroupShift::Kind::Remove, 1, FlightGroupNames(*doc, p)};
        ASSERT_TRUE(DeleteFlightGroup(*doc, p, 1));
        EXPECT_EQ(Texts(*doc, p, remove),
                  (std::vector<std::string>{
                      "Flight group 3 Delta · arrival trigger A: named 'Beta', which Remove took out; now names "
                      "'Gamma' [-1]",
                      "Message 1 · trigger A: names 'Delta' (was 'Gamma' before Remove) [1]"}));

        // Remove the last one: a reference to it names nothing now.
        doc = build();
        SetTrigger(fg(*doc, 0), arrivalA, 1, 1, 3);
        FlightGroupShift last{FlightGroupShift::Kind::Remove, 2, FlightGroupNames(*doc, p)};
        ASSERT_TRUE(DeleteFlightGroup(*doc, p, 2));
        EXPECT_EQ(Texts(*doc, p, last),
                  (std::vector<std::string>{
                      "Flight group 1 Alpha · arrival trigger A: names no flight group (was 'Delta' before Remove) [2]",
                      "Message 1 · trigger A: named 'Gamma', which Remove took out; now names 'Delta' [-1]"}));

        // Insert after Alpha: everything from Beta on moves up by one.
        doc = build();
        FlightGroupShift insert{FlightGroupShift::Kind::Insert, 1, FlightGroupNames(*doc, p)};
        ASSERT_EQ(InsertFlightGroup(*doc, p, 0), 1);
        EXPECT_EQ(Texts(*doc, p, insert),
                  (std::vector<std::string>{
                      "Flight group 5 Delta · arrival trigger A: names 'New Flight' (was 'Beta' before Insert) [2]",
                      "Message 1 · trigger A: names 'Beta' (was 'Gamma' before Insert) [3]"}));

        // Paste over Gamma: what named Gamma names the pasted one; the
        // pasted one's own references are its own.
        doc = build();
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
                      "Message 1 · trigger A: named 'Gamma', which Paste replaced; now names 'Epsilon' [-1]"}));
    }
}

TEST(MissionPlaceTest, PathsBecomePlacesAndWords) {
    auto doc = Mission(Platform::Xvt, {"Alpha", "Beta", "Gamma"});
    doc->xvt.teams[0].setRawText(XvtTeam::name, "Rebels");
    struct Case {
        const char* path;
        PlaceOwner owner;
        int number;
        const char* words;
    };
    const Case cases[] = {
        {"flightGroups[2].arrivalTriggerA.target", PlaceOwner::FlightGroup, 2,
         "Flight group 3 Gamma · arrival trigger A"},
        {"flightGroups[0].orders[3].target2", PlaceOwner::FlightGroup, 0, "Flight group 1 Alpha · order 4"},
        {"flightGroups[1].craftType", PlaceOwner::FlightGroup, 1, "Flight group 2 Beta · craft type"},
        {"flightGroups[7]", PlaceOwner::FlightGroup, 7, "Flight group 8"},
        {"goalStrings[1].texts[4]", PlaceOwner::FlightGroup, 1, "Flight group 2 Beta · goal 2 text \"Completed\""},
        {"messages[1]", PlaceOwner::Message, 1, "Message 2"},
        {"messages[0].triggerD.condition", PlaceOwner::Message, 0, "Message 1 · trigger D"},
        {"briefings[0].events[3].object", PlaceOwner::Briefing, 0, "Briefing 1 · event 4"},
        {"briefings[2].tags[5]", PlaceOwner::Briefing, 2, "Briefing 3 · map tag 6"},
        {"globalGoals[0].goals[1].triggerC.target", PlaceOwner::TeamGlobalGoal, 0,
         "Team 1 Rebels · global goal 2 · trigger C"},
        {"postMissionQuestions[6]", PlaceOwner::PostQuestion, 6,
         "Post-mission question 2 of the secret order officer"},
        {"flightGroups", PlaceOwner::Mission, -1, "Flight groups"},
        {"nonsense[x].y", PlaceOwner::Mission, -1, "Mission"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const MissionPlace place = PlaceOfPath(c.path);
        EXPECT_EQ(place.owner, c.owner);
        EXPECT_EQ(place.number, c.number);
        EXPECT_EQ(PlaceWords(place, *doc, Platform::Xvt), c.words);
    }
    const MissionPlace order = PlaceOfPath("flightGroups[0].orders[3].target2");
    EXPECT_EQ(order.key, "orders");
    EXPECT_EQ(order.item, 3);
    EXPECT_EQ(order.field, "target2");
    EXPECT_EQ(PlaceWords(PlaceOfPath("globalGoals[1].triggerA"), *doc, Platform::TieFighter),
              "Secondary goal · trigger A");
}

}  // namespace
}  // namespace qmr
