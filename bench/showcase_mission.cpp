#include "showcase_mission.h"

#include <algorithm>
#include <array>
#include <string>

#include "document/records.h"

#include "document/templates.h"
#include "vocabulary/lookup_tables.h"

namespace qmr::bench {
namespace {

constexpr std::array<const char*, 12> kNames = {
    "Alpha",   "Beta",    "Red",     "Gold",    "Tempest", "Vengeance",
    "Omega",   "Zeta",    "Cargo 1", "Station", "Hunter",  "Shadow"};

template <class Fg>
void Shape(Fg& fg, int i, int count, int textWidth, const Field& departure) {
    std::string name = kNames[static_cast<std::size_t>(i) % kNames.size()];
    if (i >= static_cast<int>(kNames.size())) {
        name.push_back(' ');
        name.append(std::to_string(i / kNames.size() + 1));
    }
    fg.setRawText(Fg::name, name.substr(0, static_cast<std::size_t>(textWidth)));
    fg.setByte(Fg::craftType, static_cast<std::uint8_t>(1 + (i * 7) % 40));
    fg.setByte(Fg::craftCount, static_cast<std::uint8_t>(1 + i % 4));
    fg.setByte(Fg::iff, static_cast<std::uint8_t>(i % 4));
    fg.setByte(Fg::globalGroup, static_cast<std::uint8_t>((i % 5) * 2));
    // Arrival: 100% of flight group i+1 must be destroyed, or all of global group 4.
    const int a = Fg::arrivalTriggerA.offset;
    fg.bytes[a + 0] = 2;
    fg.bytes[a + 1] = 1;
    fg.bytes[a + 2] = static_cast<std::uint8_t>((i + 1) % count);
    fg.bytes[a + 3] = 0;
    const int b = Fg::arrivalTriggerB.offset;
    fg.bytes[b + 0] = 2;
    fg.bytes[b + 1] = 8;
    fg.bytes[b + 2] = 4;
    fg.bytes[b + 3] = 1;
    // Departure trigger naming a flight group beyond the mission: an overflow value.
    const int d = departure.offset;
    fg.bytes[d + 0] = 1;
    fg.bytes[d + 1] = 1;
    fg.bytes[d + 2] = 40;
    // Orders: attack targets; docking time 1 minute 30 seconds.
    const Field order = Fg::orderField(0, TieOrder::order);
    fg.bytes[order.offset] = 5;
    fg.setByte(Fg::orderField(0, TieOrder::throttle), 8);
    fg.setByte(Fg::orderField(0, TieOrder::dockingTime), 18);
    fg.setByte(Fg::orderField(0, TieOrder::target1Kind), 1);
    fg.setByte(Fg::orderField(0, TieOrder::target1), static_cast<std::uint8_t>((i + 2) % count));
    fg.setByte(Fg::orderField(0, TieOrder::target2Kind), 2);
    fg.setByte(Fg::orderField(0, TieOrder::target2), 3);
    fg.setByte(Fg::orderField(0, TieOrder::targets12Flag), 1);
    // Travel: arrives from a mother ship, departs by hyperspace.
    fg.setByte(Fg::arrivalMotherShip, static_cast<std::uint8_t>((i + 3) % count));
    fg.setByte(Fg::arrivalMethod, 1);
    // Points: the arrival point and three waypoints on, spread around the
    // origin (160 units to the kilometre); the briefing map point.
    const int spread = 160 * ((i % 9) - 4);
    for (int p : {0, 4, 5, 6, 14}) {
        fg.setInt16(Fg::waypointX, static_cast<std::int16_t>(spread + 80 * p), p);
        fg.setInt16(Fg::waypointY, static_cast<std::int16_t>(-spread / 2 - 120 * p), p);
        fg.setInt16(Fg::waypointZ, static_cast<std::int16_t>(40 * (i % 5)), p);
        fg.setInt16(Fg::waypointEnabled, 1, p);
    }
}

}  // namespace

// Radio message m: a text, a short id, a delay, sent when flight group m
// (of `count`) has arrived; on XvT to team 1 and 2.
template <class Message>
void ShapeMessage(Message& message, int m, int count) {
    static constexpr std::array<const char*, 6> kTexts = {
        "Red leader standing by", "Watch your six",       "Convoy sighted at bearing 120",
        "Shields holding",        "Hyperspace in 30 seconds", "Station is under attack"};
    std::string text = kTexts[static_cast<std::size_t>(m) % kTexts.size()];
    text.append(" (").append(std::to_string(m + 1)).push_back(')');
    message.setRawText(Message::text, text);
    message.setRawText(Message::shortId, "MSG " + std::to_string(m + 1));
    message.setByte(Message::delay, static_cast<std::uint8_t>(m % 24));
    message.setByte(Message::triggerA, 4, 0);
    message.setByte(Message::triggerA, 1, 1);
    message.setByte(Message::triggerA, static_cast<std::uint8_t>(m % count), 2);
}

void MakeShowcaseMission(Session& session, Platform platform, int flightGroups, int messages) {
    MakeNewMission(session.doc, session.state, platform, "showcase.tie");
    const int count = std::clamp(flightGroups, 1, kMaxFlightGroups);
    const int messageCount = std::clamp(messages, 0, kMaxMessages);
    if (platform == Platform::TieFighter) {
        auto& half = session.doc.tie;
        half.header.setInt16(TieHeader::flightGroupCount, static_cast<std::int16_t>(count));
        half.header.setInt16(TieHeader::messageCount, static_cast<std::int16_t>(messageCount));
        for (int m = 0; m < messageCount; ++m)
            ShapeMessage(half.messages[static_cast<std::size_t>(m)], m, count);
        for (int i = 0; i < count; ++i) {
            auto& fg = half.flightGroups[static_cast<std::size_t>(i)];
            Shape(fg, i, count, TieFlightGroup::kTextWidth, TieFlightGroup::departureTrigger);
            fg.setByte(TieFlightGroup::fullStop, static_cast<std::uint8_t>(i % 6));
            // Goals: all must be destroyed, half must be inspected; bonus 250.
            fg.setByte(TieFlightGroup::primaryGoalCondition, 2);
            fg.setByte(TieFlightGroup::secondaryGoalCondition, 6);
            fg.setByte(TieFlightGroup::secondaryGoalAmount, 1);
            fg.setByte(TieFlightGroup::bonusPoints, 5);
        }
    } else {
        auto& half = session.doc.xvt;
        half.header.setInt16(XvtHeader::flightGroupCount, static_cast<std::int16_t>(count));
        half.header.setInt16(XvtHeader::messageCount, static_cast<std::int16_t>(messageCount));
        for (int m = 0; m < messageCount; ++m) {
            XvtMessage& message = half.messages[static_cast<std::size_t>(m)];
            ShapeMessage(message, m, count);
            message.setInt16(XvtMessage::index, static_cast<std::int16_t>(m));
            message.setByte(XvtMessage::sentToTeam, 1, 0);
            message.setByte(XvtMessage::sentToTeam, 1, 1);
        }
        for (int i = 0; i < count; ++i) {
            auto& fg = half.flightGroups[static_cast<std::size_t>(i)];
            Shape(fg, i, count, XvtFlightGroup::kTextWidth, XvtFlightGroup::departureTriggerA);
            fg.setByte(XvtFlightGroup::globalUnit, static_cast<std::uint8_t>(i % 3 + 1));
            fg.setRawText(XvtFlightGroup::orderField(0, XvtOrder::description),
                          "Attack the convoy");
            // Goal 1: 100% must be destroyed for team 1, 500 points.
            fg.setByte(XvtFlightGroup::goalField(0, XvtGoal::argument), 0);
            fg.setByte(XvtFlightGroup::goalField(0, XvtGoal::condition), 2);
            fg.setByte(XvtFlightGroup::goalField(0, XvtGoal::points), 10);
            auto& strings = half.goalStrings[static_cast<std::size_t>(i)];
            const char* texts[3] = {"Destroy the convoy", "Convoy destroyed", "Convoy escaped"};
            for (int k = 0; k < 3; ++k)
                RecordImage<1536>::SetTextBytes(
                    strings.element(XvtGoalStrings::texts, k, XvtGoalStrings::kTextWidth),
                    texts[k], 0);
            // Optional payload and two configuration sets.
            fg.setByte(XvtFlightGroup::optionalWarheads, 3, 0);
            fg.setByte(XvtFlightGroup::optionalWarheads, 4, 1);
            fg.setByte(XvtFlightGroup::optionalBeams, 1, 0);
            fg.setByte(XvtFlightGroup::optionalCraftCategory, 4);
            for (int k = 0; k < 2; ++k) {
                fg.setByte(XvtFlightGroup::optionalShipType, static_cast<std::uint8_t>(1 + 2 * k), k);
                fg.setByte(XvtFlightGroup::optionalShipCount, static_cast<std::uint8_t>(2 + k), k);
                fg.setByte(XvtFlightGroup::optionalWaves, 1, k);
            }
        }
    }
    const int selector = platform == Platform::Xvt ? 2 : 1;
    FillLookupTables(session.tables, session.doc, platform, selector);
    FillLookupTables(session.tables, session.doc, platform, 3);
    RebuildGlobalLists(session.doc, platform, -1);
    RebuildGlobalLists(session.doc, platform, -2);
    session.roster.currentIndex = 0;
    session.state.dirty = 0;
}

}  // namespace qmr::bench
