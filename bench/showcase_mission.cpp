/*
 * Builds a synthetic mission of either game for the benchmarks, so that they have realistic data
 * to work on. MakeShowcaseMission starts from a fresh new mission and clamps the requested counts.
 * It then fills every message and flight group with the Shape and ShapeMessage templates, which
 * both games' record types share, and adds the bytes that only one game has. Briefings and
 * questions are written after that. The lookup tables and global lists are rebuilt only once every
 * record is in place, and the unsaved-changes flag is cleared at the end.
 */
#include "showcase_mission.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "document/records.h"

#include "document/templates.h"
#include "vocabulary/lookup_tables.h"

namespace qmr::bench {
namespace {

// Base names used in turn. Past the twelfth group, a number is appended so that each name stays
// distinct.
constexpr std::array<const char*, 12> kNames = {
    "Alpha",   "Beta",    "Red",     "Gold",    "Tempest", "Vengeance",
    "Omega",   "Zeta",    "Cargo 1", "Station", "Hunter",  "Shadow"};

// Writes the fields common to TIE Fighter and XvT flight groups. Fg supplies the field constants,
// and the caller passes the text width and the departure trigger field, since these differ between
// the two games.
template <class Fg>
void Shape(Fg& fg, int i, int count, int textWidth, const Field& departure) {
    std::string name = kNames[static_cast<std::size_t>(i) % kNames.size()];
    // Example: i = 13 gives kNames[1], "Beta", and 13 / 12 + 1 = 2, so the name is "Beta 2". Group
    // 12 becomes "Alpha 2".
    if (i >= static_cast<int>(kNames.size())) {
        name.push_back(' ');
        name.append(std::to_string(i / kNames.size() + 1));
    }
    // Cut to the record's text width, so a long name with a suffix cannot overrun the field.
    fg.setRawText(Fg::name, name.substr(0, static_cast<std::size_t>(textWidth)));
    // Multiplying by 7 spreads the craft types over 1 to 40, so neighbouring groups get different
    // craft. For example, i = 6 gives 43 % 40 + 1 = 4.
    fg.setByte(Fg::craftType, static_cast<std::uint8_t>(1 + (i * 7) % 40));
    fg.setByte(Fg::craftCount, static_cast<std::uint8_t>(1 + i % 4));
    fg.setByte(Fg::iff, static_cast<std::uint8_t>(i % 4));
    fg.setByte(Fg::globalGroup, static_cast<std::uint8_t>((i % 5) * 2));
    // Arrival: 100% of flight group i+1 must be destroyed, or all of global group 4.
    const int a = Fg::arrivalTriggerA.offset;
    fg.bytes[a + 0] = 2;
    fg.bytes[a + 1] = 1;
    // The modulo wraps the last group round to group 0, so every reference stays below count.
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
    // Offsets of 2 and 3 keep the target and the mother ship different from the arrival group at i
    // + 1, and each one wraps below count.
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
    // The slots 0, 4, 5, 6 and 14 are set and enabled. Every other slot keeps the value it had in
    // the new mission.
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
    // Six texts used in turn. Example: m = 0 gives "Red leader standing by (1)", with short id
    // "MSG 1" and delay 0.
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
    // The third trigger element wraps with m % count, so a mission with more messages than flight
    // groups still names only existing groups.
    message.setByte(Message::triggerA, static_cast<std::uint8_t>(m % count), 2);
}

// A briefing as a designer writes one: title and main texts, the map
// centred and zoomed, boxes around the first flight groups, tags placed
// and cleared; questions for both officers on TIE Fighter.
static void ShapeBriefings(MissionDocument& doc, Platform platform, int flightGroups) {
    static const char* const kTags[] = {"Nav Buoy 1", "Convoy", "Hyperspace point", "Frigate Kaltos",
                                        "Mines", "Rebel base"};
    static const char* const kTexts[] = {"Operation Daybreak",
                                         "Escort the convoy to the hyperspace point. Rebel "
                                         "starfighters are expected from the nebula.",
                                         "Protect the frigate",
                                         "The minefield guards the approach. Fly around it."};
    // Converts kilometres to map units at 160 per kilometre. For example, w(2) = 320 and w(-1.5) =
    // -240.
    auto w = [](double km) { return static_cast<std::int16_t>(km * 160); };
    // Only XvT fills several briefings. TIE Fighter fills just the first.
    const int briefings = platform == Platform::Xvt ? kXvtBriefingCount : 1;
    for (int n = 0; n < briefings; ++n) {
        Briefing& b = doc.briefings[static_cast<std::size_t>(n)];
        for (int t = 0; t < 6; ++t) b.strings[static_cast<std::size_t>(t)] = kTags[t];
        for (int t = 0; t < 4; ++t) b.strings[static_cast<std::size_t>(32 + t)] = kTexts[t];
        // Group index 3 is named only when more than three flight groups are requested. Otherwise
        // the event uses group 0.
        const std::int16_t fourth = static_cast<std::int16_t>(flightGroups > 3 ? 3 : 0);
        const std::vector<Briefing::EventRow> events = {
            {0, 4, 0, 0, 0, 0},          {0, 5, 1, 0, 0, 0},          {10, 6, 0, w(2), w(-1.5), 0},
            {10, 7, 0, w(1.2), w(1.2), 0}, {40, 9, 0, 0, 0, 0},       {40, 10, 1, 0, 0, 0},
            {60, 18, 0, w(3), w(-2), 0}, {60, 19, 1, w(-1), w(.5), 1}, {90, 8, 0, 0, 0, 0},
            {90, 17, 0, 0, 0, 0},        {100, 5, 2, 0, 0, 0},        {100, 11, 2, 0, 0, 0},
            {110, 20, 3, w(4), w(4), 3}, {150, 5, 3, 0, 0, 0},        {150, 21, 4, w(-5), w(2.5), 5},
            {180, 3, 0, 0, 0, 0},        {200, 12, fourth, 0, 0, 0},  {240, 17, 0, 0, 0, 0},
            {260, 6, 0, 0, 0, 0},        {300, 3, 0, 0, 0, 0},        {310, 22, 5, w(6), w(-6), 2},
            {320, 8, 0, 0, 0, 0}};
        // The table holds 22 rows, copied into slots 0 to 21.
        for (std::size_t e = 0; e < events.size(); ++e) b.events[e] = events[e];
        // The closing row goes in slot 22, just after the last real event. It is not counted in
        // eventCount, which stays at 22.
        b.events[events.size()] = {9999, kEndEventCommand, 0, 0, 0, 0};
        b.eventCount = static_cast<std::int16_t>(events.size());
        b.setRunningTime(360);
        // Each briefing is shown to every third team, starting from a different team per briefing.
        // For n = 0 the visible teams are 0, 3 and 6; for n = 1 they are 2, 5 and 8.
        for (int t = 0; t < kTeamCount; ++t)
            b.teamVisibility[static_cast<std::size_t>(t)] = (t + n) % 3 == 0 ? 1 : 0;
    }
    if (platform != Platform::TieFighter) return;
    QuestionSet& pre = doc.tie.preMissionQuestions;
    pre.texts[0] = "What is the objective of this mission?\r\n[Escort the convoy] to the "
                   "hyperspace point and keep the frigate Kaltos alive.";
    pre.texts[1] = "What craft will I be flying?\r\nA [TIE Interceptor] with a full load of lasers.";
    pre.texts[5] = "How may I serve the Emperor?\r\nWatch the convoy's cargo. [Report] anything "
                   "that leaves the freighters.";
    QuestionSet& post = doc.tie.postMissionQuestions;
    post.texts[0] = "What have we accomplished?\r\nThe convoy reached the [hyperspace point].";
    post.goals[0] = 1;
    post.conditions[0] = 4;
    post.texts[6] = "Did the Emperor's trust hold?\r\nThe cargo was [inspected] in secret.";
    post.goals[6] = 3;
    post.conditions[6] = 4;
    // Recomputed for every question, after all the texts are written. This keeps each stored
    // length equal to its text, including the questions left untouched.
    for (QuestionSet* set : {&pre, &post})
        for (int p = 0; p < kQuestionCount; ++p)
            set->lengths[static_cast<std::size_t>(p)] =
                static_cast<std::uint32_t>(set->texts[static_cast<std::size_t>(p)].size());
}

// Fills session with a showcase mission. Any earlier content is replaced, because the mission is
// made from scratch first.
void MakeShowcaseMission(Session& session, Platform platform, int flightGroups, int messages) {
    MakeNewMission(session.doc, session.state, platform, "showcase.tie");
    // Requests outside the limits are clamped. For example, 0 flight groups gives 1, and -5
    // messages gives 0.
    const int count = std::clamp(flightGroups, 1, kMaxFlightGroups);
    const int messageCount = std::clamp(messages, 0, kMaxMessages);
    if (platform == Platform::TieFighter) {
        auto& half = session.doc.tie;
        half.header.setInt16(TieHeader::flightGroupCount, static_cast<std::int16_t>(count));
        half.header.setInt16(TieHeader::messageCount, static_cast<std::int16_t>(messageCount));
        // The header counts are written first. Records past those counts are not shaped.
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
            // Each flight group gets three goal texts in its own goal strings record.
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
            // Configuration sets 0 and 1 get ship types 1 and 3 and counts 2 and 3.
            for (int k = 0; k < 2; ++k) {
                fg.setByte(XvtFlightGroup::optionalShipType, static_cast<std::uint8_t>(1 + 2 * k), k);
                fg.setByte(XvtFlightGroup::optionalShipCount, static_cast<std::uint8_t>(2 + k), k);
                fg.setByte(XvtFlightGroup::optionalWaves, 1, k);
            }
        }
    }
    // Receives the raw flight group count rather than the clamped one.
    ShapeBriefings(session.doc, platform, flightGroups);
    const int selector = platform == Platform::Xvt ? 2 : 1;
    // Runs only after every record is shaped, so the tables are built from the final mission data.
    FillLookupTables(session.tables, session.doc, platform, selector);
    FillLookupTables(session.tables, session.doc, platform, 3);
    RebuildGlobalLists(session.doc, platform, -1);
    RebuildGlobalLists(session.doc, platform, -2);
    session.roster.currentIndex = 0;
    // Cleared last, so the edits above do not leave the mission marked as changed.
    session.state.dirty = 0;
}

}  // namespace qmr::bench
