/*
 * Checks a loaded mission against the games' limits and against itself, and runs the check command
 * over mission files. Check rebuilds the document's global lists, fetches the checker's cached
 * name tables and runs one Run over the mission. The Run's passes go in a fixed order (flight
 * groups, messages, global goals, briefings, questions, goal strings, references), and that order
 * is the order of the findings. Each finding's path is built from a chain of Where values, and its
 * place is worded from that path. RunCheckCommand reuses one document and one checker for every
 * file, prints lines or JSON, and returns an exit code taken from the tally.
 */
#include "editor/core/mission_check.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "editor/core/flight_group_refs.h"
#include "editor/core/mission_place.h"
#include "document/codecs.h"
#include "document/file_io.h"
#include "document/mission_file.h"
#include "document/text_encoding.h"
#include "editor/core/panel_rules.h"

namespace qmr {

namespace {

using T = TieFlightGroup;
using X = XvtFlightGroup;
using Reference = FlightGroupReference;

constexpr int kStringsPerKind = kBriefingStringCount / 2;  // 32 tags, then 32 texts
constexpr int kPostConditionCount = 6;                     // "Void Condition" .. "Unsuccessful"
constexpr int kPostGoalCount = 5;                          // "Void Goal" .. "Bonus"
constexpr std::size_t kPostCodeBytes = 2;                  // a post-mission page's condition and goal
constexpr std::size_t kEndMarkBytes = 3 + 3;               // two blanks and 0xFF, and three counted beyond

constexpr int kNoCondition = 10;  // "None"
// The global goal strings the dialogs edit: three for each trigger of each
// goal. The game shows no other, and no dialog reaches them.
constexpr int kEditedGlobalGoalStrings = 3 * 4 * 3;

// Slot 0 serves TIE Fighter. Check turns away every platform but the two games, so nothing else
// reaches a slot.
int PlatformSlot(Platform platform) { return platform == Platform::Xvt ? 1 : 0; }

// Counted(1, "file", "files") gives "1 file". A count of 0 or 2 gives "0 files" or "2 files".
std::string Counted(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A record text as a finding shows it: up to the first NUL, without trailing
// blanks, in quotes after a blank; nothing when it is empty.
std::string QuotedName(std::string_view cp1252) {
    // An empty or all-blank text gives nothing. "Rebel Agent " gives ` "Rebel Agent"`, keeping a
    // leading blank that callers may strip.
    const auto end = cp1252.find_last_not_of(' ');
    if (end == std::string_view::npos) return {};
    return " \"" + Cp1252ToUtf8(cp1252.substr(0, end + 1)) + "\"";
}

// The name of the field of a record table at `offset`; a field that is a run
// of bytes gets the element's index.
template <std::size_t N>
std::string FieldNameAt(const std::array<Field, N>& fields, int offset) {
    // The first field whose bytes [offset, end) cover the offset wins. For a field at 10 that is 4
    // wide, offset 12 gives "name[2]". An offset no field covers gives "unknown" and its number,
    // such as "unknown57".
    for (const Field& f : fields) {
        if (offset < f.offset || offset >= f.end()) continue;
        if (f.width == 1) return std::string(f.name);
        return std::string(f.name) + "[" + std::to_string(offset - f.offset) + "]";
    }
    return "unknown" + std::to_string(offset);
}

// Whose record a finding is about; the finding's text begins with its label.
enum class Owner : std::uint8_t {
    Mission,  // no label
    FlightGroup,
    Message,
    TieGlobalGoal,
    TeamGlobalGoal,
    Team,
    Briefing,
    PreQuestion,
    PostQuestion,
};

// Where in the mission a check looks. The path is kept as pieces (parent,
// key, index) and the label as the owner's numbers, so that nothing is
// built unless a finding needs it.
struct Where {
    // Child stores a pointer to the Where it is called on, so a child must not outlive its parent.
    // Every child here lives in its caller's scope.
    const Where* parent = nullptr;
    std::string_view key;
    int index = -1;                // "[index]" after the key
    Owner owner = Owner::Mission;  // Mission: the parent's owner
    int number = 0;                // the owner's index
    int sub = 0;                   // TeamGlobalGoal: the goal

    // A child keeps the default owner Mission and number 0.
    Where Child(std::string_view k, int i = -1) const { return Where{this, k, i}; }
};

// Parents come first and are joined by '.', so briefings[0] with its child events[3] gives
// "briefings[0].events[3]".
void AppendPath(std::string& out, const Where& w) {
    if (w.parent != nullptr) {
        AppendPath(out, *w.parent);
        out += '.';
    }
    out += w.key;
    if (w.index >= 0) out.append("[").append(std::to_string(w.index)).append("]");
}

// What a finding is about, in up to three words joined by blanks.
struct Words {
    Words(std::string_view first, std::string_view second = {}, std::string_view third = {})
        : a(first), b(second), c(third) {}
    std::string_view a, b, c;
    // Empty second and third words are skipped. Words{{}} joins to an empty string, which callers
    // treat as no words at all.
    std::string Join() const {
        std::string s(a);
        for (std::string_view w : {b, c})
            if (!w.empty()) s.append(" ").append(w);
        return s;
    }
};

}  // namespace

// ------------------------------------------------------------------ one run

struct MissionChecker::Run {
    MissionChecker& checker;
    MissionDocument& doc;
    Platform platform;
    bool xvt;
    const LookupTables& t;
    int fgCount;
    std::vector<Finding>& findings;
    // Target lists that depend on the mission, built when first needed.
    std::unique_ptr<ChoiceList> flightGroupList, globalGroupList, globalUnitList;

    const NameTable& Conditions() const { return xvt ? t.xvtConditions : t.tieConditions; }
    const NameTable& TargetKinds() const { return xvt ? t.xvtTargetKinds : t.tieTargetKinds; }
    const NameTable& Amounts() const { return xvt ? t.xvtAmounts : t.tieAmounts; }
    const NameTable& Logic() const { return xvt ? t.xvtLogic : t.tieLogic; }
    const NameTable& OrderCodes() const { return xvt ? t.xvtOrders : t.tieOrders; }

    // A finding at `field` of the place `w` (no field: the place itself).
    void Add(Severity s, const Where& w, std::string_view field, const std::string& text) {
        // The path is the place's chain followed by the field after a dot, such as
        // "flightGroups[2].orders[1].throttle". The place words are worded from that path only
        // when a finding is made.
        Finding f{s, {}, {}, text};
        AppendPath(f.path, w);
        if (!field.empty()) f.path.append(".").append(field);
        f.place = PlaceWords(PlaceOfPath(f.path), doc, platform);
        findings.push_back(std::move(f));
    }

    // "names no flight group: its box shows 47, and ..."
    std::string MissingFlightGroup(int index) const { return "names " + NamedFlightGroupWords(index, doc, platform); }

    // A coded byte whose list has `entries` lines.
    void Coded(const Where& w, std::string_view field, Words what, int value, std::size_t entries) {
        // A value in 0..entries-1 passes. A throttle of 12 against 11 entries gives "throttle 12
        // has no name (its list ends at 10)". With no words it reads "value 12 ...".
        if (value >= 0 && static_cast<std::size_t>(value) < entries) return;
        const std::string named = what.Join();
        Add(Severity::Warning, w, field,
            (named.empty() ? std::string("value") : named) + " " + std::to_string(value) + " has no name (" +
                (entries == 0 ? std::string("its list is empty")
                              : "its list ends at " + std::to_string(entries - 1)) +
                ")");
    }

    void FlightGroupReference(const Where& w, std::string_view field, Words what, int index) {
        // An index out of range is an error, while an unnamed coded byte is only a warning.
        if (index >= 0 && index < fgCount) return;
        const std::string named = what.Join();
        Add(Severity::Error, w, field, (named.empty() ? named : named + " ") + MissingFlightGroup(index));
    }

    const ChoiceList& TargetList(int kind, bool teamKindsUnknown) {
        // The flight group list, the global group list and (on XvT) the global unit list depend on
        // the mission. Each is built once per run, on first use. Every other kind comes from the
        // checker's cache, which persists across runs and files.
        std::unique_ptr<ChoiceList>* own = nullptr;
        if (kind == kTargetKindFlightGroup) own = &flightGroupList;
        if (kind == kTargetKindGlobalGroup) own = &globalGroupList;
        if (kind == kTargetKindGlobalUnit && xvt) own = &globalUnitList;
        if (own == nullptr) return checker.FixedTargetList(platform, kind, teamKindsUnknown, doc);
        if (!*own)
            *own = std::make_unique<ChoiceList>(
                BuildTargetList(kind, platform, doc, t, {.unknownLinesForTeamKinds = teamKindsUnknown}));
        return **own;
    }

    // Whether a target kind names a line for its target byte.
    bool TargetFound(int kind, int target, bool teamKindsUnknown) {
        // A kind out of range names nothing. Otherwise the target counts as found when its stored
        // byte shows as a line of that kind's list.
        if (kind < 0 || static_cast<std::size_t>(kind) >= TargetKinds().size()) return false;
        return ShowStoredChoice(TargetList(kind, teamKindsUnknown), static_cast<std::uint8_t>(target)).line >= 0;
    }

    // A target kind byte and its target byte (of a trigger or an order).
    void Target(const Where& w, std::string_view kindField, std::string_view targetField, Words what, int kind,
                int target, bool teamKindsUnknown) {
        const auto kinds = TargetKinds().size();
        // A negative kind turns into a huge size_t and fails here as well. Only the kind is
        // reported then, because its target cannot be looked up.
        if (static_cast<std::size_t>(kind) >= kinds) {
            Coded(w, kindField, {"target kind"}, kind, kinds);
            return;
        }
        if (TargetFound(kind, target, teamKindsUnknown)) return;
        const ChoiceList& list = TargetList(kind, teamKindsUnknown);
        const std::string named = what.Join();
        const std::string head = named.empty() ? named : named + " ";
        // Only a missing flight group is an error. Global groups, global units and targets beyond
        // another kind's list are warnings.
        if (kind == kTargetKindFlightGroup) {
            Add(Severity::Error, w, targetField, head + MissingFlightGroup(target));
        } else if (kind == kTargetKindGlobalGroup) {
            Add(Severity::Warning, w, targetField,
                head + "names Global Group " + std::to_string(target) + ", which no flight group is in");
        } else if (kind == kTargetKindGlobalUnit && xvt) {
            Add(Severity::Warning, w, targetField,
                head + "names Global Unit " + std::to_string(target) + ", which no flight group is in");
        } else {
            Add(Severity::Warning, w, targetField,
                head + "target " + std::to_string(target) + " is beyond the " +
                    Counted(list.size(), "line", "lines") + " of target kind \"" +
                    TargetKinds()[static_cast<std::size_t>(kind)] + "\"");
        }
    }

    // A 4-byte trigger at `field` of a record's bytes.
    void Trigger(const Where& w, std::span<const std::uint8_t> record, const Field& field,
                 bool teamKindsUnknown = false) {
        const std::uint8_t* b = record.data() + field.offset;
        // Most triggers are sound: their bytes are looked at before any
        // finding is worded.
        if (std::size_t{b[TriggerLayout::condition.offset]} < Conditions().size() &&
            std::size_t{b[TriggerLayout::amount.offset]} < Amounts().size() &&
            TargetFound(b[TriggerLayout::targetKind.offset], b[TriggerLayout::target.offset], teamKindsUnknown))
            return;
        // After the quick test fails, each byte is checked on its own, so one trigger can give up
        // to three findings. They sit under the trigger's field name, as a child of w.
        const Where at = w.Child(field.name);
        Coded(at, TriggerLayout::condition.name, {"condition"}, b[TriggerLayout::condition.offset],
              Conditions().size());
        Target(at, TriggerLayout::targetKind.name, TriggerLayout::target.name, {{}},
               b[TriggerLayout::targetKind.offset], b[TriggerLayout::target.offset], teamKindsUnknown);
        Coded(at, TriggerLayout::amount.name, {"amount"}, b[TriggerLayout::amount.offset], Amounts().size());
    }

    // ------------------------------------------------------ flight groups

    void FlightGroups() {
        const Where all{nullptr, "flightGroups"};
        // Going over the limit is one error for the whole mission. Every flight group is still
        // checked after it.
        if (!xvt && fgCount > kTieGameFlightGroups)
            Add(Severity::Error, all, {},
                "the mission has " + std::to_string(fgCount) + " flight groups; the game takes at most " +
                    std::to_string(kTieGameFlightGroups));
        if (xvt && fgCount > kXvtGameFlightGroups)
            Add(Severity::Error, all, {},
                "the mission has " + std::to_string(fgCount) + " flight groups; the game has room for at most " +
                    std::to_string(kXvtGameFlightGroups));
        for (int i = 0; i < fgCount; ++i) {
            // The index is both the path's index and the owner number. TravelMethods compares
            // mother ship bytes with that number.
            const Where w{nullptr, "flightGroups", i, Owner::FlightGroup, i};
            if (xvt) {
                XvtFlightGroupChecks(w, doc.xvt.flightGroups[i]);
            } else {
                TieFlightGroupChecks(w, doc.tie.flightGroups[i]);
            }
        }
    }

    template <typename Record>
    void GeneralPanel(const Where& w, const Record& fg) {
        const PanelRecordTable* panel = PanelTable(platform);
        const int count = fg.byte(Record::craftCount);
        for (int k = 0; k < kPanelControlCount; ++k) {
            // Controls without a byte in the panel block have a negative index and are skipped. So
            // is a control for which no list is known.
            const int i = PanelBlockByte(platform, k);
            if (i < 0) continue;
            std::size_t entries = 0;
            // The entry counts of controls 0 and 22 depend on the flight group's craft count, and
            // control 22's also on the platform.
            if (k == 0) {
                entries = static_cast<std::size_t>(SpecialShipEntryCount(count));
            } else if (k == 1) {
                entries = 2;  // "Randomize Off", "Randomize On"
            } else if (k == 22) {
                entries = static_cast<std::size_t>(PlayerShipEntryCount(count, platform));
            } else if (const NameTable* table = PanelListTable(t, platform, k)) {
                entries = table->size();
            } else {
                continue;
            }
            // The byte is named from the record's own field table, so the finding's path names the
            // stored byte.
            const int offset = panel->blockOffset + i;
            const int value = fg.bytes[static_cast<std::size_t>(offset)];
            if (static_cast<std::size_t>(value) < entries) continue;
            Coded(w, FieldNameAt(Record::fields, offset), {{}}, value, entries);
        }
    }

    template <typename Record>
    void TravelMethods(const Where& w, const Record& fg) {
        struct Pair {
            const Field& ship;
            const Field& method;
            std::string_view what;
        };
        const Pair pairs[] = {
            {Record::arrivalMotherShip, Record::arrivalMethod, "arrival mother ship"},
            {Record::departureMotherShip, Record::departureMethod, "departure mother ship"},
            {Record::altArrivalMotherShip, Record::altArrivalMethod, "alternate arrival mother ship"},
            {Record::altDepartureMotherShip, Record::altDepartureMethod, "alternate departure mother ship"},
        };
        // The mother ship counts only when its method is not hyperspace.
        for (std::size_t k = 0; k < std::size(pairs); ++k) {
            const Pair& p = pairs[k];
            // Method 0 leaves the mother ship unchecked. Each of the four pairs is tested on its
            // own.
            if (fg.byte(p.method) == 0) continue;
            FlightGroupReference(w, p.ship.name, {{}}, fg.byte(p.ship));
            // w.number is this flight group's index. Even k are arrivals and odd k are departures,
            // and that picks the wording. A self-reference is in range, so it never also gets the
            // missing-flight-group error.
            if (fg.byte(p.ship) == w.number)
                Add(Severity::Warning, w, p.ship.name,
                    std::string("names its own flight group; it cannot ") +
                        (k % 2 == 0 ? "arrive from itself" : "depart into itself"));
        }
    }

    // The order records of a flight group: order k at `first + size * k`.
    void Orders(const Where& w, std::span<const std::uint8_t> record, int orderCount, int first, int size) {
        using O = TieOrder;
        struct TargetBytes {
            const Field& kind;
            const Field& target;
            std::string_view what;
        };
        // TieOrder's offsets are used inside the orders of both games, counted from each order's
        // first byte.
        const TargetBytes targets[] = {{O::target1Kind, O::target1, "Target 1"},
                                       {O::target2Kind, O::target2, "Target 2"},
                                       {O::target3Kind, O::target3, "Target 3"},
                                       {O::target4Kind, O::target4, "Target 4"}};
        for (int k = 0; k < orderCount; ++k) {
            const std::uint8_t* o = record.data() + first + size * k;
            const Where at = w.Child("orders", k);
            Coded(at, O::order.name, {"order"}, o[O::order.offset], OrderCodes().size());
            // The throttle list has 11 entries (0..10). Each targets flag is 0 or 1.
            Coded(at, O::throttle.name, {"throttle"}, o[O::throttle.offset], 11);
            Coded(at, O::targets12Flag.name, {"flag of targets 1 and 2"}, o[O::targets12Flag.offset], 2);
            Coded(at, O::targets34Flag.name, {"flag of targets 3 and 4"}, o[O::targets34Flag.offset], 2);
            for (const TargetBytes& tb : targets) {
                // The kind's finding names the target; the target's own
                // place says it.
                if (static_cast<std::size_t>(o[tb.kind.offset]) >= TargetKinds().size())
                    Coded(at, tb.kind.name, {tb.what, "kind"}, o[tb.kind.offset], TargetKinds().size());
                else
                    Target(at, tb.kind.name, tb.target.name, {{}}, o[tb.kind.offset], o[tb.target.offset], false);
            }
        }
    }

    // A text of a TIE Fighter flight group that fills its 12 bytes with no
    // end mark (NUL): the game reads on past it, into the next text or the
    // coded bytes after the last one. Only when something is there to read
    // does it show: "Rebel Agent " with the alternate cargo "Weapons" reads
    // "Rebel Agent Weap".
    void TieTexts(const Where& w, const TieFlightGroup& fg) {
        struct Text {
            const Field& field;
            std::string_view caption;  // as the general panel names it
        };
        const Text texts[] = {{T::name, "Flight Name"},
                              {T::passengers, "Passenger(s)"},
                              {T::cargo, "Cargo"},
                              {T::altCargo, "Alt. Cargo"}};
        for (std::size_t k = 0; k < std::size(texts); ++k) {
            const auto bytes = fg.span(texts[k].field);
            // A NUL anywhere in the field ends the text, so nothing runs on.
            if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) continue;
            const int next = texts[k].field.end();
            // next is the byte just past the field.
            if (fg.bytes[static_cast<std::size_t>(next)] == 0) continue;  // an empty text follows: nothing shows
            // The texts are in the order name, passengers, cargo, alt. cargo, so a full text runs
            // into the next caption's text. The last one runs into the bytes that follow it.
            const std::string into =
                k + 1 < std::size(texts)
                    ? "the game reads on and shows the text of " + std::string(texts[k + 1].caption) + " after it"
                    : std::string("the game reads on into the bytes after it (Special Ship and on) and shows them as "
                                  "characters");
            // A text of blanks only has no name to quote.
            const std::string quoted = QuotedName(TieFlightGroup::TextOf(bytes));
            // substr(1) drops QuotedName's leading blank. For a 12-byte Flight Name this gives
            // "\"Rebel Agent\" fills all 12 bytes with no end mark (NUL); the game reads on and
            // shows the text of Passenger(s) after it".
            Add(Severity::Warning, w, texts[k].field.name,
                (quoted.empty() ? std::string("blanks fill") : quoted.substr(1) + " fills") + " all " +
                    std::to_string(bytes.size()) + " bytes with no end mark (NUL); " + into);
        }
    }

    void TieFlightGroupChecks(const Where& w, const TieFlightGroup& fg) {
        // The checks run in this order, and that is the order of this flight group's findings.
        GeneralPanel(w, fg);
        TieTexts(w, fg);
        Trigger(w, fg.bytes, T::arrivalTriggerA);
        Trigger(w, fg.bytes, T::arrivalTriggerB);
        Coded(w, T::arrivalLogic.name, {{}}, fg.byte(T::arrivalLogic), Logic().size());
        Trigger(w, fg.bytes, T::departureTrigger);
        TravelMethods(w, fg);
        Orders(w, fg.bytes, T::kOrderCount, T::orders.offset, static_cast<int>(TieOrder::kSize));
        const Field* goals[][2] = {{&T::primaryGoalCondition, &T::primaryGoalAmount},
                                   {&T::secondaryGoalCondition, &T::secondaryGoalAmount},
                                   {&T::secretGoalCondition, &T::secretGoalAmount},
                                   {&T::bonusGoalCondition, &T::bonusGoalAmount}};
        // Each of the four goals has a condition byte and an amount byte, checked against the same
        // lists as the triggers.
        for (int g = 0; g < 4; ++g) {
            Coded(w, goals[g][0]->name, {"condition"}, fg.byte(*goals[g][0]), Conditions().size());
            Coded(w, goals[g][1]->name, {"amount"}, fg.byte(*goals[g][1]), Amounts().size());
        }
    }

    void XvtFlightGroupChecks(const Where& w, const XvtFlightGroup& fg) {
        GeneralPanel(w, fg);
        Coded(w, X::countermeasures.name, {{}}, fg.byte(X::countermeasures),
              CountermeasureEntries(t).size());
        const Field* arrival[] = {&X::arrivalTriggerA, &X::arrivalTriggerB, &X::arrivalTriggerC, &X::arrivalTriggerD};
        // XvT has four arrival triggers joined by three logic bytes, then two departure triggers
        // joined by one.
        for (int k = 0; k < 4; ++k) Trigger(w, fg.bytes, *arrival[k]);
        Coded(w, X::arrivalLogicAB.name, {{}}, fg.byte(X::arrivalLogicAB), Logic().size());
        Coded(w, X::arrivalLogicCD.name, {{}}, fg.byte(X::arrivalLogicCD), Logic().size());
        Coded(w, X::arrivalSetLogic.name, {{}}, fg.byte(X::arrivalSetLogic), Logic().size());
        Trigger(w, fg.bytes, X::departureTriggerA);
        Trigger(w, fg.bytes, X::departureTriggerB);
        Coded(w, X::departureLogic.name, {{}}, fg.byte(X::departureLogic), Logic().size());
        TravelMethods(w, fg);
        Orders(w, fg.bytes, X::kOrderCount, X::orders.offset, static_cast<int>(XvtOrder::kSize));
        for (int g = 0; g < X::kGoalCount; ++g) {
            // Each goal's findings go under "goals[g]". Its flight group byte is checked as a
            // reference, so a bad one is an error.
            const Where at = w.Child("goals", g);
            Coded(at, XvtGoal::argument.name, {"argument"}, fg.byte(X::goalField(g, XvtGoal::argument)),
                  t.xvtGoalTypes.size());
            Coded(at, XvtGoal::condition.name, {"condition"}, fg.byte(X::goalField(g, XvtGoal::condition)),
                  Conditions().size());
            Coded(at, XvtGoal::amount.name, {"amount"}, fg.byte(X::goalField(g, XvtGoal::amount)),
                  Amounts().size());
            Coded(at, XvtGoal::team.name, {"team"}, fg.byte(X::goalField(g, XvtGoal::team)),
                  t.xvtTeams.size());
            FlightGroupReference(at, XvtGoal::flightGroup.name, {{}},
                                 fg.byte(X::goalField(g, XvtGoal::flightGroup)));
        }
    }

    // ------------------------------------------------------ messages

    void Messages() {
        // The count is clamped to 0..kMaxMessages, so only records the document holds are read.
        const int count = std::clamp(doc.messageCount(platform), 0, kMaxMessages);
        // Going over the game's message limit is one error. Every message in the document is still
        // checked.
        if (!xvt && count > kTieGameMessages)
            Add(Severity::Error, Where{nullptr, "messages"}, {},
                "the mission has " + std::to_string(count) + " radio messages; the game reads only the first " +
                    std::to_string(kTieGameMessages));
        if (xvt && count > kXvtGameMessages)
            Add(Severity::Error, Where{nullptr, "messages"}, {},
                "the mission has " + std::to_string(count) + " radio messages; the game has room for at most " +
                    std::to_string(kXvtGameMessages));
        for (int m = 0; m < count; ++m) {
            const Where w{nullptr, "messages", m, Owner::Message, m};
            const std::string text = xvt ? XvtMessage::TextOf(doc.xvt.messages[m].span(XvtMessage::text))
                                         : TieMessage::TextOf(doc.tie.messages[m].span(TieMessage::text));
            if (text.find_first_not_of(' ') == std::string::npos)
                Add(Severity::Warning, w, XvtMessage::text.name,
                    "is empty; the game sends a radio message that says nothing");
            if (xvt) {
                const XvtMessage& msg = doc.xvt.messages[m];
                // Only XvT messages carry the index word.
                MessageIndex(w, m, msg.int16(XvtMessage::index));
                const Field* triggers[] = {&XvtMessage::triggerA, &XvtMessage::triggerB, &XvtMessage::triggerC,
                                           &XvtMessage::triggerD};
                for (int k = 0; k < 4; ++k) Trigger(w, msg.bytes, *triggers[k]);
                Coded(w, XvtMessage::logicAB.name, {{}}, msg.byte(XvtMessage::logicAB), Logic().size());
                Coded(w, XvtMessage::logicCD.name, {{}}, msg.byte(XvtMessage::logicCD), Logic().size());
                Coded(w, XvtMessage::setLogic.name, {{}}, msg.byte(XvtMessage::setLogic), Logic().size());
            } else {
                const TieMessage& msg = doc.tie.messages[m];
                Trigger(w, msg.bytes, TieMessage::triggerA);
                Trigger(w, msg.bytes, TieMessage::triggerB);
                Coded(w, TieMessage::triggerLogic.name, {{}}, msg.byte(TieMessage::triggerLogic), Logic().size());
            }
        }
    }

    // The game files an XvT message by its stored index word, not by its
    // place in the file. The editor renumbers the messages on Insert and
    // Delete; a mission built from a dump or made elsewhere may not be.
    void MessageIndex(const Where& w, int m, int index) {
        // A message at place 2 with index 5 gives "is 5, but its place in the list is index 2; ...
        // so it takes the slot of radio message 6". An index of 64 or more, or a negative one,
        // gives the out-of-slots wording instead.
        if (index == m) return;
        const std::string head = "is " + std::to_string(index);
        const std::string files = "the game files each message by this index";
        const std::string mend = ". Inserting or deleting a radio message renumbers them all";
        if (index < 0 || index >= kXvtGameMessages) {
            Add(Severity::Error, w, XvtMessage::index.name,
                head + ", outside the game's " + std::to_string(kXvtGameMessages) + " message slots (0 to " +
                    std::to_string(kXvtGameMessages - 1) + "); " + files + mend);
        } else {
            Add(Severity::Error, w, XvtMessage::index.name,
                head + ", but its place in the list is index " + std::to_string(m) + "; " + files +
                    ", so it takes the slot of radio message " + std::to_string(index + 1) + mend);
        }
    }

    // ------------------------------------------------------ global goals

    void GlobalGoals() {
        if (!xvt) {
            // TIE Fighter has three global goal records, checked here one by one.
            for (int r = 0; r < 3; ++r) {
                const TieGlobalGoal& goal = doc.tie.globalGoals[r];
                const Where w{nullptr, "globalGoals", r, Owner::TieGlobalGoal, r};
                // The TIE Fighter global goals editor lists 256 numbers for
                // the kinds "Team" and "Global Unit".
                Trigger(w, goal.bytes, TieGlobalGoal::triggerA, true);
                Trigger(w, goal.bytes, TieGlobalGoal::triggerB, true);
                Coded(w, TieGlobalGoal::triggerLogic.name, {{}}, goal.byte(TieGlobalGoal::triggerLogic),
                      Logic().size());
            }
            const TieGlobalGoal& primary = doc.tie.globalGoals[0];
            // The condition byte is the trigger's offset plus the condition's offset inside the
            // trigger.
            const int a = primary.bytes[TieGlobalGoal::triggerA.offset + TriggerLayout::condition.offset];
            const int b = primary.bytes[TieGlobalGoal::triggerB.offset + TriggerLayout::condition.offset];
            // Condition 0 in both triggers asks nothing more of the mission:
            // the state of a new mission, which sets no goal yet. It matters
            // once a flight group has a primary goal the mission should wait for.
            if (a == 0 && b == 0) {
                int goal = -1;
                // The search stops at the first flight group whose primary goal condition is
                // neither 0 nor 10 ("None"), so the finding names only that one.
                for (int i = 0; i < fgCount && goal < 0; ++i) {
                    const int c = doc.tie.flightGroups[i].byte(T::primaryGoalCondition);
                    if (c != 0 && c != kNoCondition) goal = i;
                }
                if (goal >= 0)
                    Add(Severity::Warning, Where{nullptr, "globalGoals", 0, Owner::TieGlobalGoal, 0}, {},
                        "both conditions are 0 (\"" + Conditions().front() +
                            "\"), so the game counts the primary goals met at once, though " +
                            FlightGroupWords(goal, doc, platform) + " has a primary goal");
            }
            return;
        }
        using E = XvtGlobalGoalEntry;
        for (int team = 0; team < kTeamCount; ++team) {
            const XvtGlobalGoal& record = doc.xvt.globalGoals[team];
            const Where teamGoals{nullptr, "globalGoals", team};
            for (int g = 0; g < 3; ++g) {
                // The path is "globalGoals[team].goals[g]". The team's parent Where has no owner,
                // while the goal's owner is TeamGlobalGoal, with the team as number and the goal
                // as sub.
                const Where w{&teamGoals, "goals", g, Owner::TeamGlobalGoal, team, g};
                // Each goal is E::kSize bytes starting at its triggerA, so E's field offsets count
                // from the span's start.
                const std::span<const std::uint8_t> goal(
                    record.bytes.data() + XvtGlobalGoal::goalField(g, E::triggerA).offset, E::kSize);
                const Field* triggers[] = {&E::triggerA, &E::triggerB, &E::triggerC, &E::triggerD};
                for (int k = 0; k < 4; ++k) Trigger(w, goal, *triggers[k]);
                Coded(w, E::logicAB.name, {{}}, goal[E::logicAB.offset], Logic().size());
                Coded(w, E::logicCD.name, {{}}, goal[E::logicCD.offset], Logic().size());
                Coded(w, E::setLogic.name, {{}}, goal[E::setLogic.offset], Logic().size());
            }
        }
    }

    // ------------------------------------------------------ briefings

    void Briefings() {
        // TIE Fighter has only its first briefing checked.
        const int count = xvt ? kXvtBriefingCount : 1;
        for (int b = 0; b < count; ++b) OneBriefing(b, doc.briefings[b]);
    }

    void OneBriefing(int b, const Briefing& br) {
        const Where w{nullptr, "briefings", b, Owner::Briefing, b};
        // The count is clamped so that a negative or oversized stored count reads no row beyond
        // the table.
        const int events = std::clamp<int>(br.eventCount, 0, kBriefingEventRows - 1);
        const NameTable& commands = t.briefingCommands;
        const NameTable& colours = xvt ? t.xvtTagColours : t.tieTagColours;

        // Each event adds two words for its time and command and one word per parameter, so a
        // command with 2 parameters adds 8 bytes. This is counted before the command is checked,
        // so every event counts.
        int streamBytes = 4;  // the end event
        int late = 0, firstLate = -1;
        // The events that show each empty map string; an event that shows
        // one shows nothing.
        std::array<std::vector<int>, kBriefingStringCount> showsEmpty;
        bool showsSomething = false;
        for (int e = 0; e < events; ++e) {
            const Briefing::EventRow& row = br.events[static_cast<std::size_t>(e)];
            const int command = row[Briefing::Command];
            streamBytes += 2 * (2 + BriefingParameterCount(row[Briefing::Command]));
            // The post-increment sets firstLate only for the first event found late.
            if (row[Briefing::Time] > br.runningTime() && late++ == 0) firstLate = e;
            const Where at = w.Child("events", e);
            // A command without a name counts as showing something. An unseen briefing that holds
            // one is therefore still warned of.
            if (command < 0 || static_cast<std::size_t>(command) >= commands.size()) {
                Coded(at, "command", {"command"}, command, commands.size());
                showsSomething = true;
                continue;
            }
            const int object = row[Briefing::Object];
            bool shows = true;
            const auto named = [&] { return Cp1252ToUtf8(commands[static_cast<std::size_t>(command)]); };
            // Commands 4 and 5 show a map text, and commands 18..25 show a map tag.
            if (command == 4 || command == 5 || (command >= 18 && command <= 25)) {
                const bool tag = command >= 18;
                const std::string_view kind = tag ? "map tag" : "map text";
                if (object < 0 || object >= kStringsPerKind) {
                    Add(Severity::Warning, at, "object",
                        named() + " shows " + std::string(kind) + " " + std::to_string(object) + ", beyond the " +
                            std::to_string(kStringsPerKind) + " " + std::string(kind) + "s (0 to " +
                            std::to_string(kStringsPerKind - 1) + ")");
                } else if (br.strings[static_cast<std::size_t>(object + (tag ? 0 : kStringsPerKind))].empty()) {
                    showsEmpty[static_cast<std::size_t>(object + (tag ? 0 : kStringsPerKind))].push_back(e);
                    shows = false;
                }
                // Only tags have a colour to check.
                const int colour = row[Briefing::Colour];
                if (tag && (colour < 0 || static_cast<std::size_t>(colour) >= colours.size()))
                    Coded(at, "colour", {"Tag Color"}, colour, colours.size());
            } else if (command >= 9 && command <= 16 && (object < 0 || object >= fgCount)) {
                FlightGroupReference(at, "object", {named()}, object);
            }
            if (shows) showsSomething = true;
        }
        // A briefing no team may view shows nothing to anyone: what it
        // would show matters only when it has something to show.
        const bool unseen =
            xvt && std::all_of(br.teamVisibility.begin(), br.teamVisibility.end(), [](std::uint8_t v) { return v == 0; });
        if (unseen && showsSomething)
            Add(Severity::Warning, w, "teamVisibility",
                "no team is chosen, though the briefing has " + Counted(events, "event", "events"));
        // Each empty map string once, with every event that shows it. A
        // briefing whose strings are all empty is not written yet (a new
        // mission's): its events show nothing, as the designer sees.
        const bool written = std::any_of(br.strings.begin(), br.strings.end(),
                                         [](const std::string& text) { return !text.empty(); });
        // This runs only when the briefing is seen and some string is written. Each empty string
        // is reported once, on the first event that shows it.
        for (int s = 0; s < kBriefingStringCount && !unseen && written; ++s) {
            const std::vector<int>& shown = showsEmpty[static_cast<std::size_t>(s)];
            if (shown.empty()) continue;
            const auto command = [&](int e) {
                return Cp1252ToUtf8(
                    commands[static_cast<std::size_t>(br.events[static_cast<std::size_t>(e)][Briefing::Command])]);
            };
            std::string others;
            // others lists the remaining events, counted from 1, each with its command. For shown
            // {3, 7, 9} it is "8 (...) and 10 (...)". With four events, ", " goes between the
            // first two.
            for (std::size_t k = 1; k < shown.size(); ++k) {
                const int e = shown[k];
                if (k > 1) others += k + 1 == shown.size() ? " and " : ", ";
                others += std::to_string(e + 1) + " (" + command(e) + ")";
            }
            const bool tag = s < kStringsPerKind;
            std::string text = command(shown.front()) + " shows " + (tag ? "map tag " : "map text ") +
                               std::to_string(tag ? s : s - kStringsPerKind) + ", which is empty";
            if (shown.size() == 2) text += "; so does event " + others;
            if (shown.size() > 2) text += "; so do events " + others;
            Add(Severity::Warning, w.Child("events", shown.front()), "object", text);
        }
        // Going past the area is an error. Going past kEventAreaNearlyFull while still within the
        // area is a warning.
        if (streamBytes > kBriefingEventAreaSize) {
            Add(Severity::Error, w, "events",
                "take " + std::to_string(streamBytes) + " bytes, more than the " +
                    std::to_string(kBriefingEventAreaSize) + " of the briefing's event area");
        } else if (streamBytes > kEventAreaNearlyFull) {
            Add(Severity::Warning, w, "events",
                "take " + std::to_string(streamBytes) + " of the " + std::to_string(kBriefingEventAreaSize) +
                    " bytes of the briefing's event area");
        }
        if (late > 0) {
            // Example: "is 300, but 2 events come after it (event 5 at 320 clock ticks)".
            Add(Severity::Warning, w, "runningTime",
                "is " + std::to_string(br.runningTime()) + ", but " + Counted(late, "event comes", "events come") +
                    " after it (event " + std::to_string(firstLate + 1) + " at " +
                    std::to_string(br.events[static_cast<std::size_t>(firstLate)][Briefing::Time]) + " clock ticks)");
        }
        // The game's limits on the lengths of the map strings (characters and
        // bytes are one: the strings are Windows-1252).
        for (int s = 0; s < kBriefingStringCount; ++s) {
            const bool tag = s < kStringsPerKind;
            const int limit = tag ? (xvt ? kXvtGameTagBytes : kTieGameTagLength)
                                  : (xvt ? kXvtGameTextBytes : kTieGameTextLength);
            const int length = static_cast<int>(br.strings[static_cast<std::size_t>(s)].size());
            // A length equal to the limit is already too long. A TIE Fighter tag of 40 characters
            // gives "has 40 characters; the game takes at most 39".
            if (length < limit) continue;
            const int n = tag ? s : s - kStringsPerKind;
            const std::string_view unit = xvt ? " bytes" : " characters";
            // The path is "briefings[b].tags[n]" or "briefings[b].texts[n]", with n counted within
            // its own kind.
            Add(Severity::Error, w.Child(tag ? "tags" : "texts", n), {},
                "has " + std::to_string(length) + std::string(unit) + "; the game takes at most " +
                    std::to_string(limit - 1));
        }
    }

    // ------------------------------------------------------ goal strings

    // A 64-byte text with no NUL runs on into the next one in the game.
    template <typename Record>
    void GoalStringTexts(const Where& w, const Record& record, int count) {
        for (int k = 0; k < count; ++k) {
            // Text k covers bytes k * kTextWidth up to (k + 1) * kTextWidth of the texts field.
            const auto text = record.span(Record::texts).subspan(static_cast<std::size_t>(k) * Record::kTextWidth,
                                                                  Record::kTextWidth);
            // Most texts are empty: their first byte ends them.
            if (text.empty() || text[0] == 0 || std::memchr(text.data(), 0, text.size()) != nullptr) continue;
            Add(Severity::Warning, w.Child("texts", k), {},
                "fills all " + std::to_string(Record::kTextWidth) +
                    " bytes with no end mark (NUL); the game reads on into the next text");
        }
    }

    void GoalStrings() {
        // Only XvT has goal strings to check.
        if (!xvt) return;
        for (int i = 0; i < fgCount; ++i)
            GoalStringTexts(Where{nullptr, "goalStrings", i, Owner::FlightGroup, i}, doc.xvt.goalStrings[i],
                            3 * X::kGoalCount);
        for (int team = 0; team < kTeamCount; ++team)
            GoalStringTexts(Where{nullptr, "globalGoalStrings", team, Owner::Team, team},
                            doc.xvt.globalGoalStrings[team], kEditedGlobalGoalStrings);
    }

    // ------------------------------------------------------ references

    // Conditions that need the named flight group in space: it must have
    // arrived for them to be met.
    static bool NeedsArrival(int condition, bool xvtGame) {
        // These are condition code numbers. The second set applies only on XvT.
        if ((condition >= 1 && condition <= 8) || (condition >= 19 && condition <= 23)) return true;
        return xvtGame && (condition == 30 || condition == 32 || (condition >= 34 && condition <= 37) ||
                           (condition >= 43 && condition <= 46));
    }

    std::string ConditionName(int condition) const {
        const NameTable& names = Conditions();
        // An out-of-range condition is shown as its number. A leading '*' on the name is dropped
        // before conversion.
        if (condition < 0 || static_cast<std::size_t>(condition) >= names.size()) return std::to_string(condition);
        std::string name = names[static_cast<std::size_t>(condition)];
        if (!name.empty() && name.front() == '*') name.erase(0, 1);
        return Cp1252ToUtf8(name);
    }

    static Where ReferenceOwner(const Reference& r) {
        return Where{nullptr, "flightGroups", r.number, Owner::FlightGroup, r.number};
    }

    void SelfReferences(const std::vector<Reference>& refs) {
        using K = Reference::Kind;
        for (const Reference& r : refs) {
            // Only references owned by a flight group that name that same flight group are looked
            // at.
            if (r.owner != PlaceOwner::FlightGroup || r.value != r.number) continue;
            const Where w = ReferenceOwner(r);
            // An item index of 0 or more goes after the key, such as "orders[2]".
            const Where at = r.item >= 0 ? w.Child(r.key, r.item) : w.Child(r.key);
            // Three cases give a warning, and every other self-reference passes.
            if (r.kind == K::ArrivalTrigger && NeedsArrival(r.condition, xvt)) {
                Add(Severity::Warning, at, r.field,
                    "waits until its own flight group \"" + ConditionName(r.condition) +
                        "\", which cannot happen before it arrives");
            } else if (r.kind == K::DepartureTrigger && r.condition == 2) {
                Add(Severity::Warning, at, r.field,
                    "waits until its own flight group \"" + ConditionName(r.condition) +
                        "\"; a destroyed flight group departs no more");
            } else if (r.kind == K::OrderTarget && r.condition != 0) {
                Add(Severity::Warning, at, r.field,
                    "names its own flight group, which cannot carry out an order on itself");
            }
        }
    }

    // Flight groups whose arrival waits on each other in a circle: each
    // needs another of them to have arrived, so none ever arrives.
    void ArrivalCircles(const std::vector<Reference>& refs) {
        using K = Reference::Kind;
        // waits[i]: the arrival triggers of flight group i, in order A..D,
        // with the flight group each needs to have arrived (-1: none).
        struct Trig {
            int condition = 0;
            int needs = -1;
            std::string_view key;
        };
        // Every flight group gets four trigger slots. TIE Fighter fills two, and the other two
        // keep condition 0 and needs -1: the search below skips them and canArrive never reads
        // them.
        std::vector<std::array<Trig, 4>> trig(static_cast<std::size_t>(fgCount));
        const Field* arrival[] = {&X::arrivalTriggerA, &X::arrivalTriggerB, &X::arrivalTriggerC, &X::arrivalTriggerD};
        const Field* tieArrival[] = {&T::arrivalTriggerA, &T::arrivalTriggerB};
        for (int i = 0; i < fgCount; ++i)
            for (int k = 0; k < (xvt ? 4 : 2); ++k) {
                const Field& f = xvt ? *arrival[k] : *tieArrival[k];
                const auto bytes = xvt ? std::span<const std::uint8_t>(doc.xvt.flightGroups[i].bytes)
                                       : std::span<const std::uint8_t>(doc.tie.flightGroups[i].bytes);
                trig[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] =
                    Trig{bytes[f.offset + TriggerLayout::condition.offset], -1, f.name};
            }
        bool any = false;
        for (const Reference& r : refs) {
            // Only arrival-trigger references whose condition needs the named flight group to have
            // arrived, and whose value is below fgCount, are kept. Each is matched to its trigger
            // by the trigger field's name.
            if (r.kind != K::ArrivalTrigger || !NeedsArrival(r.condition, xvt) || r.value >= fgCount) continue;
            for (Trig& t : trig[static_cast<std::size_t>(r.number)])
                if (t.key == r.key) t.needs = r.value;
            any = true;
        }
        // Without any such reference no circle can exist.
        if (!any) return;
        // Which flight groups can never arrive, given that the others may:
        // start from all, and let go of each whose triggers may be met.
        std::vector<char> blocked(static_cast<std::size_t>(fgCount), 1);
        // Condition 10 is never met. A trigger that needs no flight group is always met. Otherwise
        // a trigger is met once the flight group it needs is no longer blocked.
        const auto met = [&](const Trig& t) {
            if (t.condition == 10) return false;  // "None"
            return t.needs < 0 || !blocked[static_cast<std::size_t>(t.needs)];
        };
        const auto canArrive = [&](int i) {
            const auto& t = trig[static_cast<std::size_t>(i)];
            // Logic 1 is "or" and any other value is "and". XvT joins A with B and C with D, then
            // joins the two results by the set logic.
            const auto join = [](int logic, bool a, bool b) { return logic == 1 ? (a || b) : (a && b); };
            if (!xvt) return join(doc.tie.flightGroups[i].byte(T::arrivalLogic), met(t[0]), met(t[1]));
            const XvtFlightGroup& fg = doc.xvt.flightGroups[i];
            return join(fg.byte(X::arrivalSetLogic), join(fg.byte(X::arrivalLogicAB), met(t[0]), met(t[1])),
                        join(fg.byte(X::arrivalLogicCD), met(t[2]), met(t[3])));
        };
        // Passes repeat until one unblocks nothing. Each pass either unblocks at least one flight
        // group or ends the loop, so there are at most fgCount + 1 passes. If A needs B and B
        // needs A, neither is ever unblocked, and a C that needs A stays blocked too.
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = 0; i < fgCount; ++i)
                if (blocked[static_cast<std::size_t>(i)] && canArrive(i)) {
                    blocked[static_cast<std::size_t>(i)] = 0;
                    changed = true;
                }
        }
        // The circles among them: from each blocked flight group, the
        // shortest way back to itself through blocked ones, reported once.
        std::vector<char> reported(static_cast<std::size_t>(fgCount), 0);
        for (int s = 0; s < fgCount; ++s) {
            if (!blocked[static_cast<std::size_t>(s)] || reported[static_cast<std::size_t>(s)]) continue;
            // -2 marks a flight group not yet reached. The breadth-first search follows needs only
            // through blocked flight groups and stops at the first edge back to s. last is the
            // flight group whose trigger needs s, so the circle found is a shortest one through s.
            // C in the example above never leads back to itself, so it is not reported.
            std::vector<int> from(static_cast<std::size_t>(fgCount), -2);
            std::vector<int> queue{s};
            int last = -1;
            for (std::size_t q = 0; q < queue.size() && last < 0; ++q) {
                const int i = queue[q];
                for (const Trig& t : trig[static_cast<std::size_t>(i)]) {
                    const int j = t.needs;
                    if (j < 0 || !blocked[static_cast<std::size_t>(j)]) continue;
                    if (j == s) {
                        last = i;
                        break;
                    }
                    if (from[static_cast<std::size_t>(j)] != -2) continue;
                    from[static_cast<std::size_t>(j)] = i;
                    queue.push_back(j);
                }
            }
            if (last < 0 || last == s) continue;  // no circle, or only itself (told above)
            std::vector<int> circle{last};
            while (circle.back() != s) circle.push_back(from[static_cast<std::size_t>(circle.back())]);
            std::reverse(circle.begin(), circle.end());  // s .. last
            // Circles that share a flight group are reported once, by the first one found.
            if (std::any_of(circle.begin(), circle.end(),
                            [&](int i) { return reported[static_cast<std::size_t>(i)] != 0; }))
                continue;
            for (int i : circle) reported[static_cast<std::size_t>(i)] = 1;
            const auto named = [&](int i) { return i == s ? std::string("it") : FlightGroupWords(i, doc, platform); };
            std::string text = "waits in a circle, so none of them can arrive: it";
            std::string_view key;
            const int next = circle.size() > 1 ? circle[1] : s;
            // key is the first trigger of s, in order A..D, that needs circle[1].
            for (const Trig& t : trig[static_cast<std::size_t>(s)])
                if (t.needs == next && key.empty()) key = t.key;
            // The last step wraps around to s, which is written "it". The circle {2, 5} gives "it
            // waits on <flight group 5>, which waits on it".
            for (std::size_t k = 1; k <= circle.size(); ++k)
                text += (k == 1 ? " waits on " : ", which waits on ") + named(circle[k % circle.size()]);
            const Where w{nullptr, "flightGroups", s, Owner::FlightGroup, s};
            Add(Severity::Warning, w.Child(key), TriggerLayout::target.name, text);
        }
    }

    void References() {
        // The references are listed once and shared by both passes.
        const std::vector<Reference> refs = ListFlightGroupReferences(doc, platform);
        SelfReferences(refs);
        ArrivalCircles(refs);
    }

    // ------------------------------------------------------ questions

    void Questions() {
        // XvT missions have no question pages checked.
        if (xvt) return;
        QuestionPages(doc.tie.preMissionQuestions, "preMissionQuestions", Owner::PreQuestion);
        QuestionPages(doc.tie.postMissionQuestions, "postMissionQuestions", Owner::PostQuestion);
    }

    void QuestionPages(const QuestionSet& set, std::string_view key, Owner owner) {
        const bool post = owner == Owner::PostQuestion;
        // The writer ends the last page that has a text with an end mark:
        // two blanks and 0xFF, and its length word counts three bytes more.
        int last = -1;
        // last is the last page that has any text.
        for (int p = 0; p < kQuestionCount; ++p)
            if (!set.texts[static_cast<std::size_t>(p)].empty()) last = p;
        for (int p = 0; p < kQuestionCount; ++p) {
            const std::string& text = set.texts[static_cast<std::size_t>(p)];
            if (text.empty()) continue;  // an empty page has no bytes in the file
            const Where w{nullptr, key, p, owner, p};
            // The page's length word: its text, and on a post-mission page
            // its condition and goal bytes and, on the last page, the end mark.
            const std::size_t extra = !post ? 0 : p == last ? kPostCodeBytes + kEndMarkBytes : kPostCodeBytes;
            // A line break takes two characters in memory and one byte in the file.
            if (text.size() + extra >= static_cast<std::size_t>(kTieGameQuestionBytes)) {
                const std::size_t bytes = EncodeQuestionText(text).size() + extra;
                if (bytes >= static_cast<std::size_t>(kTieGameQuestionBytes))
                    Add(Severity::Error, w, {},
                        "the page takes " + std::to_string(bytes) + " bytes in the file" +
                            (!post ? "" : p == last ? ", counting its condition and goal bytes and the end mark after the last page"
                                                    : ", counting its condition and goal bytes") +
                            "; the game takes at most " + std::to_string(kTieGameQuestionBytes - 1));
            }
            QuestionLines(w, text);
            if (!post) continue;
            // On a post-mission page the condition must lie in 0..5 and the goal in 0..4.
            Coded(w, "condition", {{}}, set.conditions[static_cast<std::size_t>(p)], kPostConditionCount);
            Coded(w, "goal", {{}}, set.goals[static_cast<std::size_t>(p)], kPostGoalCount);
        }
    }

    // The lines of a page (the question and the answer), each as many
    // bytes in the file as characters; the game's line holds
    // kTieGameQuestionLineBytes - 1 of them and a NUL.
    void QuestionLines(const Where& w, std::string_view text) {
        int line = 1, firstLong = 0, firstLength = 0, longLines = 0;
        std::size_t length = 0;
        const auto endLine = [&] {
            // A line of 80 characters or more is too long (79 and a NUL). The line number and
            // length of the first such line are kept.
            if (length >= static_cast<std::size_t>(kTieGameQuestionLineBytes) && longLines++ == 0) {
                firstLong = line;
                firstLength = static_cast<int>(length);
            }
            ++line;
            length = 0;
        };
        for (char ch : text) {
            // '\r' ends a line and '\n' is skipped, so CRLF counts as one break and a lone LF as
            // none.
            if (ch == '\r') {
                endLine();  // a line break (its LF is dropped in the file)
            } else if (ch != '\n') {
                ++length;
            }
        }
        // The last line is ended after the loop, so a text ending in CRLF ends with an empty line.
        endLine();
        if (longLines == 0) return;
        std::string what = "line " + std::to_string(firstLong) + " has " + std::to_string(firstLength) +
                           " characters; the game holds at most " + std::to_string(kTieGameQuestionLineBytes - 1) +
                           " in a line";
        if (longLines > 1) what += " (" + std::to_string(longLines) + " lines of the page are too long)";
        Add(Severity::Error, w, {}, what);
    }
};

// ------------------------------------------------------------------ checker

MissionChecker::MissionChecker() = default;
MissionChecker::~MissionChecker() = default;

const LookupTables& MissionChecker::Tables(Platform platform, MissionDocument& doc) {
    const int slot = PlatformSlot(platform);
    // Each slot is filled on first use and kept for the checker's lifetime, and later documents of
    // the same platform reuse it. Both fills take the document that is current at that time.
    if (!filled_[slot]) {
        // The name tables do not depend on the document.
        FillLookupTables(tables_[slot], doc, platform, platform == Platform::Xvt ? 2 : 1);
        FillLookupTables(tables_[slot], doc, platform, 3);
        filled_[slot] = true;
    }
    return tables_[slot];
}

const ChoiceList& MissionChecker::FixedTargetList(Platform platform, int kind, bool teamKindsUnknown,
                                                  const MissionDocument& doc) {
    // The cache is indexed by platform slot, team-kinds flag and the low byte of the kind. It
    // reads tables_ for the slot, so Tables must run first, as Check does before any Run.
    auto& slot = fixedLists_[PlatformSlot(platform)][teamKindsUnknown ? 1 : 0][static_cast<std::size_t>(kind & 0xFF)];
    if (!slot)
        slot = std::make_unique<ChoiceList>(BuildTargetList(kind, platform, doc, tables_[PlatformSlot(platform)],
                                                            {.unknownLinesForTeamKinds = teamKindsUnknown}));
    return *slot;
}

std::vector<Finding> MissionChecker::Check(MissionDocument& doc, Platform platform) {
    std::vector<Finding> findings;
    // Platform::None, or any other platform, gives no findings.
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return findings;
    // The global lists are rebuilt before the tables and the target lists read the document.
    RebuildGlobalLists(doc, platform, -1);
    RebuildGlobalLists(doc, platform, -2);
    const LookupTables& tables = Tables(platform, doc);
    // fgCount is clamped to 0..kMaxFlightGroups, and the three mission-dependent lists start
    // empty.
    Run run{*this,
            doc,
            platform,
            platform == Platform::Xvt,
            tables,
            std::clamp(doc.flightGroupCount(platform), 0, kMaxFlightGroups),
            findings,
            {},
            {},
            {}};
    // The order of these passes is the order of the findings.
    run.FlightGroups();
    run.Messages();
    run.GlobalGoals();
    run.Briefings();
    run.Questions();
    run.GoalStrings();
    run.References();
    return findings;
}

// ------------------------------------------------------------------ command

std::string FormatFinding(std::string_view file, const Finding& finding) {
    std::string line(file);
    // Example: "m.tie: error: flightGroups[2].orders[0].throttle: <place>: throttle 12 has no name
    // (its list ends at 10)".
    line += finding.severity == Severity::Error ? ": error: " : ": warning: ";
    line += finding.path;
    line += ": ";
    // The place is left out when it is empty or "Mission".
    if (!finding.place.empty() && finding.place != "Mission") {
        line += finding.place;
        line += ": ";
    }
    line += finding.text;
    return line;
}

int CheckTally::ExitCode() const {
    // Any refused file gives 2. Otherwise any finding gives 1, and no finding gives 0.
    if (refused > 0) return 2;
    return errors + warnings > 0 ? 1 : 0;
}

std::string FormatCheckSummary(const CheckTally& tally) {
    // Example: "3 files checked: 1 error, 0 warnings, 1 refused". The refused part appears only
    // when the count is above 0.
    std::string line = Counted(tally.files, "file", "files") + " checked: " +
                       Counted(tally.errors, "error", "errors") + ", " +
                       Counted(tally.warnings, "warning", "warnings");
    if (tally.refused > 0) line += ", " + std::to_string(tally.refused) + " refused";
    return line;
}

namespace {

// One file checked: its findings, or why it was refused.
struct FileOutcome {
    bool refused = false;
    std::string title, text;  // the refusal
    std::vector<Finding> findings;
};

FileOutcome CheckBytes(std::span<const std::uint8_t> bytes, MissionDocument& doc, MissionChecker& checker) {
    FileOutcome outcome;
    SessionState state;
    // The loader fills the document and the session state. The platform checked is the one the
    // loader found.
    const LoadResult loaded = LoadMission(bytes, doc, state);
    // A refusal carries the loader's own title and text and has no findings.
    if (!loaded.ok) {
        outcome.refused = true;
        outcome.title = loaded.message.title;
        outcome.text = loaded.message.text;
        return outcome;
    }
    outcome.findings = checker.Check(doc, state.platform);
    return outcome;
}

void Count(const FileOutcome& outcome, CheckTally& tally) {
    // A refused file still counts as a file checked.
    ++tally.files;
    if (outcome.refused) ++tally.refused;
    for (const Finding& f : outcome.findings) ++(f.severity == Severity::Error ? tally.errors : tally.warnings);
}

std::string RefusalLine(std::string_view file, const FileOutcome& outcome) {
    return std::string(file) + ": " + outcome.title + ": " + outcome.text + "\n";
}

}  // namespace

nlohmann::ordered_json FindingJson(std::string_view file, const Finding& finding) {
    nlohmann::ordered_json j;
    j["file"] = std::string(file);
    j["severity"] = finding.severity == Severity::Error ? "error" : "warning";
    j["path"] = finding.path;
    j["place"] = finding.place;
    j["text"] = finding.text;
    const MissionPlace place = PlaceOfPath(finding.path);
    // Indices count from 0 and the JSON counts from 1, so index 3 appears as 4. Only the four
    // owners listed get a number key, and a team global goal's number is its team.
    const int n = place.number + 1;
    switch (place.owner) {
        case PlaceOwner::FlightGroup: j["flightGroup"] = n; break;
        case PlaceOwner::Message: j["message"] = n; break;
        case PlaceOwner::Briefing: j["briefing"] = n; break;
        case PlaceOwner::TeamGlobalGoal: j["team"] = n; break;
        default: break;
    }
    return j;
}

void CheckMissionBytes(std::string_view file, std::span<const std::uint8_t> bytes, MissionDocument& doc,
                       MissionChecker& checker, CheckTally& tally, std::string& out, std::string& err) {
    // This checks one file with no summary. A refusal line goes to err and each finding line goes
    // to out.
    const FileOutcome outcome = CheckBytes(bytes, doc, checker);
    Count(outcome, tally);
    if (outcome.refused) err += RefusalLine(file, outcome);
    for (const Finding& f : outcome.findings) {
        out += FormatFinding(file, f);
        out += '\n';
    }
}

int RunCheckCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
                    CheckFormat format) {
    // One document, kept on the heap, is reused for every file. The checker is reused too, so its
    // cached tables and target lists carry over from file to file.
    auto doc = std::make_unique<MissionDocument>();
    MissionChecker checker;
    CheckTally tally;
    std::string outText, errText;
    nlohmann::ordered_json findings = nlohmann::ordered_json::array();
    nlohmann::ordered_json refused = nlohmann::ordered_json::array();
    Bytes bytes;
    for (const std::string& file : files) {
        std::string error;
        FileOutcome outcome;
        // A file that cannot be read is refused under the title "Open Mission", with the reader's
        // error.
        if (!ReadWholeFile(file, bytes, error)) {
            outcome.refused = true;
            outcome.title = "Open Mission";
            outcome.text = "Unable to read the file: " + error;
        } else {
            outcome = CheckBytes(bytes, *doc, checker);
        }
        Count(outcome, tally);
        if (outcome.refused) errText += RefusalLine(file, outcome);
        // In JSON mode, findings and refusals are only collected and printed at the end. Refusal
        // lines still go to err as each file is done.
        if (format == CheckFormat::Json) {
            if (outcome.refused)
                refused.push_back({{"file", file}, {"title", outcome.title}, {"text", outcome.text}});
            for (const Finding& f : outcome.findings) findings.push_back(FindingJson(file, f));
        } else {
            for (const Finding& f : outcome.findings) outText += FormatFinding(file, f) + "\n";
        }
        // Each file's lines as soon as it is checked; refusals and findings
        // keep their order when both streams go to one place.
        out << outText;
        outText.clear();
        if (!errText.empty()) {
            // out is flushed before anything is written to err.
            out.flush();
            err << errText << std::flush;
            errText.clear();
        }
    }
    if (format == CheckFormat::Json) {
        // This local JSON object hides the mission document of the same name.
        nlohmann::ordered_json doc;
        doc["findings"] = std::move(findings);
        doc["refused"] = std::move(refused);
        doc["summary"] = {{"files", tally.files},
                          {"errors", tally.errors},
                          {"warnings", tally.warnings},
                          {"refused", tally.refused}};
        // The JSON is printed with an indent of 2.
        out << doc.dump(2) << '\n';
    } else {
        out << FormatCheckSummary(tally) << '\n';
    }
    return tally.ExitCode();
}

}  // namespace qmr
