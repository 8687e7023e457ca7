/*
 * Finds, reads and rewrites every byte of a TIE Fighter or XvT mission that names a flight group
 * by index. A Lister walks the live flight groups, messages, global goals and briefings, in that
 * order. For each site it appends a FlightGroupReference holding the site's byte offset, the guard
 * byte that says the site names a flight group, and the current value. OwnerBytes maps an owner
 * and number to its record's bytes and gives an empty span for anything out of range. Read and
 * Write check the owner and guard again, so a listed reference fails once its site stops naming a
 * flight group. ChangedReferences maps each listed value through FlightGroupShift::IndexAfter to
 * find the references an Insert, Remove or Paste made name another flight group.
 */
#include "editor/core/flight_group_refs.h"

#include <algorithm>
#include <span>

#include "document/text_encoding.h"
#include "editor/core/trigger_rules.h"

namespace qmr {

namespace {

using T = TieFlightGroup;
using X = XvtFlightGroup;
using Ref = FlightGroupReference;
using Kind = FlightGroupReference::Kind;

// The count stored in the document is clamped into 0..kMaxFlightGroups, so a negative or oversized
// count never makes a loop or index go past the slots.
int LiveFlightGroups(const MissionDocument& doc, Platform platform) {
    return std::clamp(doc.flightGroupCount(platform), 0, kMaxFlightGroups);
}

// Clamped like LiveFlightGroups, into 0..kMaxMessages.
int LiveMessages(const MissionDocument& doc, Platform platform) {
    return std::clamp(doc.messageCount(platform), 0, kMaxMessages);
}

// The bytes of the record that owns a reference (empty for a briefing or an
// owner beyond the live records).
std::span<const std::uint8_t> OwnerBytes(const MissionDocument& doc, Platform platform, PlaceOwner owner,
                                         int number) {
    const bool xvt = platform == Platform::Xvt;
    const auto n = static_cast<std::size_t>(number);
    switch (owner) {
        case PlaceOwner::FlightGroup:
            if (number < 0 || number >= LiveFlightGroups(doc, platform)) return {};
            if (xvt) return doc.xvt.flightGroups[n].bytes;
            return doc.tie.flightGroups[n].bytes;
        case PlaceOwner::Message:
            if (number < 0 || number >= LiveMessages(doc, platform)) return {};
            if (xvt) return doc.xvt.messages[n].bytes;
            return doc.tie.messages[n].bytes;
        case PlaceOwner::TieGlobalGoal:
            // TIE global goals are three records that the document does not count, so only the
            // number's range is checked; on the XvT platform this owner yields no bytes.
            if (xvt || number < 0 || number >= 3) return {};
            return doc.tie.globalGoals[n].bytes;
        case PlaceOwner::TeamGlobalGoal:
            if (!xvt || number < 0 || number >= kTeamCount) return {};
            return doc.xvt.globalGoals[n].bytes;
        default:
            return {};
    }
}

// Gathers the references of one mission.
struct Lister {
    const MissionDocument& doc;
    Platform platform;
    std::vector<Ref>& out;

    // The trigger is listed only when the byte at at + 1 equals kTargetKindFlightGroup. The
    // reference then points at the target byte, guards on the target-kind byte and keeps the byte
    // at `at` as the condition. `base` is added to the trigger's own offset when the trigger lies
    // inside a larger entry, as in an XvT team's goals.
    void Trigger(Kind kind, PlaceOwner owner, int number, int sub, std::span<const std::uint8_t> bytes,
                 const Field& trigger, int base = 0) {
        const int at = base + trigger.offset;
        if (bytes[static_cast<std::size_t>(at + 1)] != kTargetKindFlightGroup) return;
        Ref r;
        r.kind = kind;
        r.owner = owner;
        r.number = number;
        r.sub = sub;
        r.key = trigger.name;
        r.field = TriggerLayout::target.name;
        r.offset = at + TriggerLayout::target.offset;
        r.guard = at + TriggerLayout::targetKind.offset;
        r.value = bytes[static_cast<std::size_t>(r.offset)];
        r.condition = bytes[static_cast<std::size_t>(at)];
        out.push_back(r);
    }

    // Each ship field is read as two bytes: the flight group at its offset and the method right
    // after it. Read treats a MotherShip guard of 0 as no flight group, the reverse of the trigger
    // test.
    void MotherShips(int number, std::span<const std::uint8_t> bytes, const Field (&ships)[4]) {
        for (const Field& ship : ships) {
            // The method follows its mother ship; hyperspace (0) uses none.
            if (bytes[ship.offset + 1u] == 0) continue;
            Ref r;
            r.kind = Kind::MotherShip;
            r.number = number;
            r.key = ship.name;
            r.offset = ship.offset;
            r.guard = ship.offset + 1;
            r.value = bytes[ship.offset];
            out.push_back(r);
        }
    }

    // Order k starts at first + size * k; with first 100 and size 18, order 2 starts at 136. The
    // target and target-kind offsets inside an order come from TieOrder for both games; only the
    // start, size and count differ by platform.
    void Orders(int number, std::span<const std::uint8_t> bytes, int first, int size, int count) {
        using O = TieOrder;
        struct Target {
            const Field& kind;
            const Field& target;
        };
        static constexpr Target kTargets[] = {{O::target1Kind, O::target1},
                                              {O::target2Kind, O::target2},
                                              {O::target3Kind, O::target3},
                                              {O::target4Kind, O::target4}};
        for (int k = 0; k < count; ++k) {
            const int base = first + size * k;
            for (const Target& t : kTargets) {
                if (bytes[static_cast<std::size_t>(base + t.kind.offset)] != kTargetKindFlightGroup) continue;
                Ref r;
                r.kind = Kind::OrderTarget;
                r.number = number;
                r.key = T::orders.name;
                r.item = k;
                r.field = t.target.name;
                r.offset = base + t.target.offset;
                r.guard = base + t.kind.offset;
                r.value = bytes[static_cast<std::size_t>(r.offset)];
                r.condition = bytes[static_cast<std::size_t>(base + O::order.offset)];
                out.push_back(r);
            }
        }
    }

    // XvT records carry four arrival triggers, two departure triggers, mother ships, orders and
    // goals; TIE records carry two arrival triggers, one departure trigger, mother ships and
    // orders.
    void FlightGroups() {
        const int count = LiveFlightGroups(doc, platform);
        for (int i = 0; i < count; ++i) {
            const auto bytes = OwnerBytes(doc, platform, PlaceOwner::FlightGroup, i);
            if (platform == Platform::Xvt) {
                for (const Field& f : {X::arrivalTriggerA, X::arrivalTriggerB, X::arrivalTriggerC, X::arrivalTriggerD})
                    Trigger(Kind::ArrivalTrigger, PlaceOwner::FlightGroup, i, -1, bytes, f);
                for (const Field& f : {X::departureTriggerA, X::departureTriggerB})
                    Trigger(Kind::DepartureTrigger, PlaceOwner::FlightGroup, i, -1, bytes, f);
                MotherShips(i, bytes, {X::arrivalMotherShip, X::departureMotherShip, X::altArrivalMotherShip,
                                       X::altDepartureMotherShip});
                Orders(i, bytes, X::orders.offset, static_cast<int>(XvtOrder::kSize), X::kOrderCount);
                // Goal references keep guard -1, so ReadFlightGroupReference returns the byte
                // whatever the condition later becomes; the condition filter below applies only
                // while listing.
                for (int g = 0; g < X::kGoalCount; ++g) {
                    Ref r;
                    r.kind = Kind::Goal;
                    r.number = i;
                    r.key = X::goals.name;
                    r.item = g;
                    r.field = XvtGoal::flightGroup.name;
                    r.offset = X::goalField(g, XvtGoal::flightGroup).offset;
                    r.value = bytes[static_cast<std::size_t>(r.offset)];
                    r.condition = bytes[X::goalField(g, XvtGoal::condition).offset];
                    // A goal of a condition that needs no flight group ("None"
                    // and the mission-wide ones) names none.
                    if (r.condition == 0 || r.condition == 10) continue;
                    out.push_back(r);
                }
            } else {
                for (const Field& f : {T::arrivalTriggerA, T::arrivalTriggerB})
                    Trigger(Kind::ArrivalTrigger, PlaceOwner::FlightGroup, i, -1, bytes, f);
                Trigger(Kind::DepartureTrigger, PlaceOwner::FlightGroup, i, -1, bytes, T::departureTrigger);
                MotherShips(i, bytes, {T::arrivalMotherShip, T::departureMotherShip, T::altArrivalMotherShip,
                                       T::altDepartureMotherShip});
                Orders(i, bytes, T::orders.offset, static_cast<int>(TieOrder::kSize), T::kOrderCount);
            }
        }
    }

    void Messages() {
        const int count = LiveMessages(doc, platform);
        for (int m = 0; m < count; ++m) {
            const auto bytes = OwnerBytes(doc, platform, PlaceOwner::Message, m);
            if (platform == Platform::Xvt) {
                for (const Field& f : {XvtMessage::triggerA, XvtMessage::triggerB, XvtMessage::triggerC,
                                       XvtMessage::triggerD})
                    Trigger(Kind::MessageTrigger, PlaceOwner::Message, m, -1, bytes, f);
            } else {
                for (const Field& f : {TieMessage::triggerA, TieMessage::triggerB})
                    Trigger(Kind::MessageTrigger, PlaceOwner::Message, m, -1, bytes, f);
            }
        }
    }

    // Each XvT team has three goals of four triggers each; `sub` carries the goal so that Path
    // names goals[g] under the team.
    void GlobalGoals() {
        if (platform == Platform::Xvt) {
            using E = XvtGlobalGoalEntry;
            for (int team = 0; team < kTeamCount; ++team) {
                const auto bytes = OwnerBytes(doc, platform, PlaceOwner::TeamGlobalGoal, team);
                for (int g = 0; g < 3; ++g) {
                    const int base = XvtGlobalGoal::goalField(g, E::triggerA).offset;
                    for (const Field& f : {E::triggerA, E::triggerB, E::triggerC, E::triggerD})
                        Trigger(Kind::GlobalGoalTrigger, PlaceOwner::TeamGlobalGoal, team, g, bytes, f, base);
                }
            }
            return;
        }
        // TIE has three global goal records with two triggers each and no sub-goal, so `sub` stays
        // -1.
        for (int r = 0; r < 3; ++r) {
            const auto bytes = OwnerBytes(doc, platform, PlaceOwner::TieGlobalGoal, r);
            for (const Field& f : {TieGlobalGoal::triggerA, TieGlobalGoal::triggerB})
                Trigger(Kind::GlobalGoalTrigger, PlaceOwner::TieGlobalGoal, r, -1, bytes, f);
        }
    }

    // Only the first briefing is read for TIE. eventCount is clamped to one row less than
    // kBriefingEventRows, so a damaged count cannot run past the rows.
    void Briefings() {
        const int count = platform == Platform::Xvt ? kXvtBriefingCount : 1;
        for (int b = 0; b < count; ++b) {
            const Briefing& br = doc.briefings[static_cast<std::size_t>(b)];
            const int events = std::clamp<int>(br.eventCount, 0, kBriefingEventRows - 1);
            for (int e = 0; e < events; ++e) {
                const Briefing::EventRow& row = br.events[static_cast<std::size_t>(e)];
                const int command = row[Briefing::Command];
                if (command < 9 || command > 16) continue;  // the flight group tags
                Ref r;
                r.kind = Kind::BriefingEvent;
                r.owner = PlaceOwner::Briefing;
                r.number = b;
                r.key = "events";
                r.item = e;
                r.field = "object";
                // For a briefing event, offset holds the event's index rather than a byte, and
                // there is no guard; ReadFlightGroupReference checks the command instead.
                r.offset = e;
                r.value = row[Briefing::Object];
                r.condition = command;
                out.push_back(r);
            }
        }
    }
};

// Only trailing spaces are dropped; an all-blank name becomes empty, which QuotedFlightGroup and
// NumberedFlightGroup then show by number alone.
std::string TrimmedName(const std::string& cp1252) {
    const auto end = cp1252.find_last_not_of(' ');
    return end == std::string::npos ? std::string{} : cp1252.substr(0, end + 1);
}

}  // namespace

// Example: owner TeamGlobalGoal, number 1, sub 2, key "triggerA", item -1 and field "target" give
// "globalGoals[1].goals[2].triggerA.target". An empty field, as for a mother ship, ends the path
// at the key.
std::string FlightGroupReference::Path() const {
    std::string s;
    const std::string n = "[" + std::to_string(number) + "]";
    switch (owner) {
        case PlaceOwner::FlightGroup: s = "flightGroups" + n; break;
        case PlaceOwner::Message: s = "messages" + n; break;
        case PlaceOwner::TieGlobalGoal: s = "globalGoals" + n; break;
        case PlaceOwner::TeamGlobalGoal: s = "globalGoals" + n + ".goals[" + std::to_string(sub) + "]"; break;
        case PlaceOwner::Briefing: s = "briefings" + n; break;
        default: break;
    }
    s.append(".").append(key);
    if (item >= 0) s.append("[").append(std::to_string(item)).append("]");
    if (!field.empty()) s.append(".").append(field);
    return s;
}

// The place is found by parsing the path, so Path must build only names that PlaceOfPath knows.
MissionPlace FlightGroupReference::Place() const { return PlaceOfPath(Path()); }

// Any platform other than TIE Fighter or XvT gives an empty list. The order of the four calls
// fixes the record order of the result.
std::vector<FlightGroupReference> ListFlightGroupReferences(const MissionDocument& doc, Platform platform) {
    std::vector<Ref> out;
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return out;
    Lister lister{doc, platform, out};
    lister.FlightGroups();
    lister.Messages();
    lister.GlobalGoals();
    lister.Briefings();
    return out;
}

// For a briefing, the briefing number, the event index within the clamped count and the tag
// command are all checked again. For other owners, an owner that is gone gives an empty span, and
// the offset test then fails.
int ReadFlightGroupReference(const MissionDocument& doc, Platform platform, const FlightGroupReference& ref) {
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return -1;
    if (ref.owner == PlaceOwner::Briefing) {
        const int briefings = platform == Platform::Xvt ? kXvtBriefingCount : 1;
        if (ref.number < 0 || ref.number >= briefings) return -1;
        const Briefing& br = doc.briefings[static_cast<std::size_t>(ref.number)];
        if (ref.offset < 0 || ref.offset >= std::clamp<int>(br.eventCount, 0, kBriefingEventRows - 1)) return -1;
        const Briefing::EventRow& row = br.events[static_cast<std::size_t>(ref.offset)];
        if (row[Briefing::Command] < 9 || row[Briefing::Command] > 16) return -1;
        return row[Briefing::Object];
    }
    const auto bytes = OwnerBytes(doc, platform, ref.owner, ref.number);
    if (ref.offset < 0 || static_cast<std::size_t>(ref.offset) >= bytes.size()) return -1;
    if (ref.guard >= 0) {
        if (static_cast<std::size_t>(ref.guard) >= bytes.size()) return -1;
        const int guard = bytes[static_cast<std::size_t>(ref.guard)];
        if (ref.kind == Kind::MotherShip ? guard == 0 : guard != kTargetKindFlightGroup) return -1;
    }
    return bytes[static_cast<std::size_t>(ref.offset)];
}

bool WriteFlightGroupReference(MissionDocument& doc, Platform platform, const FlightGroupReference& ref, int value) {
    // Reading first applies every owner, range and guard check before anything is written, and the
    // value must fit in one byte even where the briefing field is wider.
    if (value < 0 || value > 0xFF || ReadFlightGroupReference(doc, platform, ref) < 0) return false;
    if (ref.owner == PlaceOwner::Briefing) {
        doc.briefings[static_cast<std::size_t>(ref.number)].events[static_cast<std::size_t>(ref.offset)]
                     [Briefing::Object] = static_cast<std::int16_t>(value);
        return true;
    }
    const auto bytes = OwnerBytes(doc, platform, ref.owner, ref.number);
    // The span looks into `doc`, which the caller may change.
    const_cast<std::uint8_t&>(bytes[static_cast<std::size_t>(ref.offset)]) = static_cast<std::uint8_t>(value);
    return true;
}

std::vector<std::string> FlightGroupNames(const MissionDocument& doc, Platform platform) {
    std::vector<std::string> names;
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return names;
    const int count = LiveFlightGroups(doc, platform);
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        names.push_back(TrimmedName(platform == Platform::Xvt
                                        ? doc.xvt.flightGroups[static_cast<std::size_t>(i)].text(X::name)
                                        : doc.tie.flightGroups[static_cast<std::size_t>(i)].text(T::name)));
    return names;
}

// Example with at = 2: Insert maps 1 to 1, 2 to 3 and 5 to 6; Remove maps 2 to -1 and 5 to 4;
// Paste maps only 2 to -1. A kind outside the enum leaves the index unchanged.
int FlightGroupShift::IndexAfter(int before) const {
    switch (kind) {
        case Kind::Insert: return before >= at ? before + 1 : before;
        case Kind::Remove: return before == at ? -1 : before > at ? before - 1 : before;
        case Kind::Paste: return before == at ? -1 : before;
    }
    return before;
}

// Gives an empty view for a kind outside the enum.
std::string_view FlightGroupShift::Name() const {
    switch (kind) {
        case Kind::Insert: return "Insert";
        case Kind::Remove: return "Remove";
        case Kind::Paste: return "Paste";
    }
    return {};
}

// index counts from zero and is shown from one: an unnamed group at index 2 reads "flight group
// 3".
std::string QuotedFlightGroup(const std::string& cp1252Name, int index) {
    if (cp1252Name.empty()) return "flight group " + std::to_string(index + 1);
    return "\"" + Cp1252ToUtf8(cp1252Name) + "\"";
}

std::string NumberedFlightGroup(const std::string& cp1252Name, int index) {
    std::string s = "flight group " + std::to_string(index + 1);
    if (!cp1252Name.empty()) s += " \"" + Cp1252ToUtf8(cp1252Name) + "\"";
    return s;
}

// A value at or beyond namesNow gives the "no flight group" wording. A throwaway FlightGroupShift
// is built only to borrow its Name.
std::string ChangedReferenceText(const ReferenceChange& c) {
    const std::string now = c.value < static_cast<int>(c.namesNow.size())
                                ? NumberedFlightGroup(c.namesNow[static_cast<std::size_t>(c.value)], c.value)
                                : "no flight group (its box shows " + std::to_string(c.value) + ")";
    const std::string op(FlightGroupShift{c.shift, 0, {}}.Name());
    // The chosen flight group still exists, only at another place, so the text points to where it
    // stands now.
    if (c.chosenNow >= 0)
        return "names " + now + "; before " + op + " it named " + QuotedFlightGroup(c.chosenName, c.chosenSlot) +
               ", now flight group " + std::to_string(c.chosenNow + 1);
    const std::string chosen = NumberedFlightGroup(c.chosenName, c.chosenSlot);
    // The chosen group is gone: Paste replaced it, while Remove, or any other kind, took it out.
    if (c.shift == FlightGroupShift::Kind::Paste) return "named " + chosen + ", which Paste replaced; now names " + now;
    return "named " + chosen + ", which " + op + " took out; now names " + now;
}

// Since shifts do not renumber references, ref.value still equals the index the reference named
// before the shift. It is passed as both the byte held now and the chosen slot, and pointBack is
// where that group stands now.
std::string ChangedReference::Text() const {
    return ChangedReferenceText({shift, ref.value, namesNow, nameBefore, ref.value, pointBack});
}

// Example: names A, B, C before a Remove at 1. A value of 2 maps to 1, so it named C, now names
// nothing (two names remain) and has pointBack 1. A value of 1 maps to -1, so it named B and now
// names C. A value of 0 is unchanged and skipped.
std::vector<ChangedReference> ChangedReferences(const MissionDocument& doc, Platform platform,
                                                const FlightGroupShift& shift) {
    std::vector<ChangedReference> changed;
    const std::vector<std::string> names = FlightGroupNames(doc, platform);
    const int before = static_cast<int>(shift.namesBefore.size());
    const bool newcomer = shift.kind != FlightGroupShift::Kind::Remove;
    for (const Ref& ref : ListFlightGroupReferences(doc, platform)) {
        // Insert and Paste put a new flight group at `at`, and that group's own references came
        // with it, so they are not treated as moved.
        if (newcomer && ref.owner == PlaceOwner::FlightGroup && ref.number == shift.at) continue;
        // Values at or beyond the names before the shift named no flight group then, and
        // namesBefore cannot be indexed with them.
        if (ref.value < 0 || ref.value >= before) continue;  // it named no flight group before
        const int after = shift.IndexAfter(ref.value);
        if (after == ref.value) continue;
        ChangedReference c;
        c.ref = ref;
        c.shift = shift.kind;
        c.pointBack = after;
        c.nameBefore = shift.namesBefore[static_cast<std::size_t>(ref.value)];
        c.namesNow = names;
        // After a Remove the old value can lie past the shortened roster, which Text shows as "no
        // flight group".
        c.namesNothing = ref.value >= static_cast<int>(names.size());
        if (!c.namesNothing) c.nameNow = names[static_cast<std::size_t>(ref.value)];
        // An owner index past the current names leaves ownerName empty.
        if (ref.owner == PlaceOwner::FlightGroup && ref.number < static_cast<int>(names.size()))
            c.ownerName = names[static_cast<std::size_t>(ref.number)];
        changed.push_back(std::move(c));
    }
    return changed;
}

}  // namespace qmr
