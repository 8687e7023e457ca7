/*
 * Checks a loaded TIE Fighter or XvT mission for coded bytes that name nothing in their lists,
 * references to flight groups the mission lacks, and game limits, turning each problem into a
 * Finding with a severity, a dump path and a text. MissionChecker::Check builds a Run, which walks
 * flight groups, messages, global goals, briefings and questions in that order and appends to one
 * findings vector. The checker keeps per-platform lookup tables and the mission-independent target
 * lists across calls, while each Run keeps the lists that depend on the mission. RunCheckCommand
 * reads each file into one reused document, prints findings and refusals as it goes, then a
 * summary line, and returns an exit code from the tally.
 */
#include "cli/core/mission_check.h"

#include <algorithm>
#include <ostream>

#include "document/codecs.h"
#include "document/file_io.h"
#include "document/mission_file.h"
#include "document/text_encoding.h"
#include "mainwindow/core/panel_rules.h"

namespace qmr {

namespace {

using T = TieFlightGroup;
using X = XvtFlightGroup;

// Letters for the trigger labels, indexed by the trigger's position 0 to 3.
constexpr const char* kTriggerLetters[] = {"A", "B", "C", "D"};
// The briefing strings split in half: indices below this are map tags, the rest map texts, so text
// n sits at n + kStringsPerKind.
constexpr int kStringsPerKind = kBriefingStringCount / 2;  // 32 tags, then 32 texts
// Fixed entry counts for the post-mission page flags, passed to Coded because these lists come
// from no lookup table.
constexpr int kPostConditionCount = 6;                     // "Void Condition" .. "Unsuccessful"
constexpr int kPostGoalCount = 5;                          // "Void Goal" .. "Bonus"

// Index into the checker's per-platform caches: XvT uses slot 1 and every other platform slot 0.
int PlatformSlot(Platform platform) { return platform == Platform::Xvt ? 1 : 0; }

// The count and the right noun: Counted(1, "file", "files") gives "1 file", Counted(0, ...) and
// Counted(3, ...) give "0 files" and "3 files".
std::string Counted(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A record text as a finding shows it: up to the first NUL, without trailing
// blanks, in quotes; nothing when it is empty.
std::string QuotedName(std::string_view cp1252) {
    // Only trailing blanks are trimmed, so an empty or all-blank text gives npos and the label
    // gets no quoted part; "Alpha  " becomes ` "Alpha"`, with the leading space that joins it to
    // the label.
    const auto end = cp1252.find_last_not_of(' ');
    if (end == std::string_view::npos) return {};
    return " \"" + Cp1252ToUtf8(cp1252.substr(0, end + 1)) + "\"";
}

// The name of the field of a record table at `offset`; a field that is a run
// of bytes gets the element's index.
template <std::size_t N>
std::string FieldNameAt(const std::array<Field, N>& fields, int offset) {
    // The first field whose [offset, end) range holds the offset wins; for a 4-byte field at
    // offset 10, offset 12 gives "name[2]".
    for (const Field& f : fields) {
        if (offset < f.offset || offset >= f.end()) continue;
        if (f.width == 1) return std::string(f.name);
        return std::string(f.name) + "[" + std::to_string(offset - f.offset) + "]";
    }
    // An offset inside no field still gets a name, "unknown" followed by the offset, so a finding
    // is never left without a path.
    return "unknown" + std::to_string(offset);
}

// A record seen by the checker: its path in the dump and its label in texts.
struct Where {
    // Dotted dump path such as "flightGroups[2].arrivalTriggerA.condition"; the label is the
    // 1-based text shown in the finding.
    std::string path;
    std::string label;
};

}  // namespace

// ------------------------------------------------------------------ one run

struct MissionChecker::Run {
    // Lives for one Check call: refers to the checker for its shared caches, and to the document
    // and the findings vector owned by Check.
    MissionChecker& checker;
    MissionDocument& doc;
    Platform platform;
    // Chooses the XvT records and name tables; when false the TIE ones are used throughout.
    bool xvt;
    const LookupTables& t;
    // Flight group count clamped to [0, kMaxFlightGroups]; it bounds the flight group loop and
    // decides which flight group indices exist.
    int fgCount;
    std::vector<Finding>& findings;
    // Target lists that depend on the mission, built when first needed.
    std::unique_ptr<ChoiceList> flightGroupList, globalGroupList, globalUnitList;

    // Findings are only appended, so their order follows the order in which the sections run.
    void Add(Severity s, std::string path, std::string text) {
        findings.push_back(Finding{s, std::move(path), std::move(text)});
    }

    // Each accessor returns the platform's table, so the checks below are written once for both
    // games.
    const NameTable& Conditions() const { return xvt ? t.xvtConditions : t.tieConditions; }
    const NameTable& TargetKinds() const { return xvt ? t.xvtTargetKinds : t.tieTargetKinds; }
    const NameTable& Amounts() const { return xvt ? t.xvtAmounts : t.tieAmounts; }
    const NameTable& Logic() const { return xvt ? t.xvtLogic : t.tieLogic; }
    const NameTable& OrderCodes() const { return xvt ? t.xvtOrders : t.tieOrders; }

    // Indices are 0-based in the record and 1-based in the label, e.g. index 2 gives `flight group
    // 3 "Alpha"`.
    std::string FlightGroupLabel(int i) const {
        const std::string name = xvt ? doc.xvt.flightGroups[i].text(X::name)
                                     : doc.tie.flightGroups[i].text(T::name);
        return "flight group " + std::to_string(i + 1) + QuotedName(name);
    }

    // For stored index 5 in a mission of 3 groups this gives "names flight group 6, but the
    // mission has 3 flight groups".
    std::string MissingFlightGroup(int index) const {
        return "names flight group " + std::to_string(index + 1) + ", but the mission has " +
               Counted(fgCount, "flight group", "flight groups");
    }

    // A coded byte whose list has `entries` lines.
    void Coded(const Where& w, std::string_view field, std::string_view what, int value,
               std::size_t entries) {
        // A value is named only when it lies in [0, entries); with 6 entries a value of 7 gives
        // "... 7 has no name (its list ends at 5)", and with 0 entries every value is reported.
        if (value >= 0 && static_cast<std::size_t>(value) < entries) return;
        std::string text = w.label + ": " + std::string(what) + " " + std::to_string(value) +
                           " has no name (";
        text += entries == 0 ? std::string("its list is empty")
                             : "its list ends at " + std::to_string(entries - 1);
        // The field name is appended to the record's path, so the finding points at the byte
        // itself; unnamed codes are only warnings.
        Add(Severity::Warning, w.path + "." + std::string(field), text + ")");
    }

    // An index outside [0, fgCount) is an error, unlike unnamed codes, because it points at a
    // flight group that does not exist.
    void FlightGroupReference(const Where& w, std::string path, std::string_view what, int index) {
        if (index >= 0 && index < fgCount) return;
        Add(Severity::Error, std::move(path),
            w.label + ": " + std::string(what) + " " + MissingFlightGroup(index));
    }

    // Flight group and global group lists, and global unit lists on XvT, depend on the mission and
    // are built once per Run on first use; every other kind comes from the checker's cache shared
    // across files. The per-run lists are cached without regard to teamKindsUnknown, so they keep
    // the flag of the call that built them.
    const ChoiceList& TargetList(int kind, bool teamKindsUnknown) {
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

    // A target kind byte and its target byte (of a trigger or an order).
    void Target(const Where& w, const std::string& kindPath, const std::string& targetPath,
                std::string_view what, int kind, int target, bool teamKindsUnknown) {
        // The kind is judged first; when it has no name the target byte is not judged at all,
        // since there is no list to read it against.
        const auto kinds = TargetKinds().size();
        if (static_cast<std::size_t>(kind) >= kinds) {
            Add(Severity::Warning, kindPath,
                w.label + ": " + std::string(what) + " target kind " + std::to_string(kind) +
                    " has no name (its list ends at " + std::to_string(kinds - 1) + ")");
            return;
        }
        const ChoiceList& list = TargetList(kind, teamKindsUnknown);
        // A stored target that matches a line of the kind's list is fine; a negative line means no
        // line shows it, and the branches below only choose the wording and severity.
        if (ShowStoredChoice(list, static_cast<std::uint8_t>(target)).line >= 0) return;
        const std::string head = w.label + ": " + std::string(what) + " ";
        // A missing flight group is an error; an unused global group or unit is a warning, as is a
        // target past the end of any other kind's list.
        if (kind == kTargetKindFlightGroup) {
            Add(Severity::Error, targetPath, head + MissingFlightGroup(target));
        } else if (kind == kTargetKindGlobalGroup) {
            Add(Severity::Warning, targetPath,
                head + "names global group " + std::to_string(target) + ", which no flight group is in");
        } else if (kind == kTargetKindGlobalUnit && xvt) {
            Add(Severity::Warning, targetPath,
                head + "names global unit " + std::to_string(target) + ", which no flight group is in");
        } else {
            Add(Severity::Warning, targetPath,
                head + "target " + std::to_string(target) + " is beyond the " +
                    Counted(list.size(), "line", "lines") + " of target kind \"" +
                    TargetKinds()[static_cast<std::size_t>(kind)] + "\"");
        }
    }

    // A 4-byte trigger at `field` of a record's bytes.
    void Trigger(const Where& w, std::span<const std::uint8_t> record, const Field& field,
                 const std::string& what, bool teamKindsUnknown = false) {
        // The four bytes are condition, target kind, target and amount; e.g. bytes {2, 1, 5, 0}
        // are checked as condition 2, a target of kind 1 with value 5, and amount 0.
        const std::uint8_t* b = record.data() + field.offset;
        const Where at{w.path + "." + std::string(field.name), w.label};
        // Coded gets `at`, so its paths end in the trigger's own field name; Target gets the plain
        // Where and receives both full paths explicitly.
        Coded(at, TriggerLayout::condition.name, what + " condition", b[0], Conditions().size());
        Target(w, at.path + "." + std::string(TriggerLayout::targetKind.name),
               at.path + "." + std::string(TriggerLayout::target.name), what, b[1], b[2], teamKindsUnknown);
        Coded(at, TriggerLayout::amount.name, what + " amount", b[3], Amounts().size());
    }

    // ------------------------------------------------------ flight groups

    void FlightGroups() {
        // A TIE mission with more groups than the game takes is an error, but every group up to
        // fgCount is still checked below.
        if (!xvt && fgCount > kTieGameFlightGroups)
            Add(Severity::Error, "flightGroups",
                "the mission has " + std::to_string(fgCount) + " flight groups; the game takes at most " +
                    std::to_string(kTieGameFlightGroups));
        for (int i = 0; i < fgCount; ++i) {
            const Where w{"flightGroups[" + std::to_string(i) + "]", FlightGroupLabel(i)};
            if (xvt) {
                XvtFlightGroup(w, doc.xvt.flightGroups[i]);
            } else {
                TieFlightGroup(w, doc.tie.flightGroups[i]);
            }
        }
    }

    template <typename Record>
    void GeneralPanel(const Where& w, const Record& fg) {
        // PanelBlockByte maps each panel control to its byte within the panel block, negative when
        // the platform lacks the control; controls with no known entry count are skipped.
        const PanelRecordTable* panel = PanelTable(platform);
        const int count = fg.byte(Record::craftCount);
        for (int k = 0; k < kPanelControlCount; ++k) {
            const int i = PanelBlockByte(platform, k);
            if (i < 0) continue;
            std::size_t entries = 0;
            if (k == 0) {
                // The special-ship list and the player-ship list at control 22 change length with
                // the group's craft count, so their entry counts come from that count.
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
            // The byte's offset within the whole record; the same field name serves as both the
            // path suffix and the finding's wording.
            const int offset = panel->blockOffset + i;
            const std::string field = FieldNameAt(Record::fields, offset);
            Coded(w, field, field, fg.bytes[static_cast<std::size_t>(offset)], entries);
        }
    }

    template <typename Record>
    void TravelMethods(const Where& w, const Record& fg) {
        // Pairs each mother-ship byte with the method byte that decides whether it is read.
        struct Pair {
            const Field& ship;
            const Field& method;
            const char* what;
        };
        const Pair pairs[] = {
            {Record::arrivalMotherShip, Record::arrivalMethod, "arrival mother ship"},
            {Record::departureMotherShip, Record::departureMethod, "departure mother ship"},
            {Record::altArrivalMotherShip, Record::altArrivalMethod, "alternate arrival mother ship"},
            {Record::altDepartureMotherShip, Record::altDepartureMethod, "alternate departure mother ship"},
        };
        // The mother ship counts only when its method is not hyperspace.
        for (const Pair& p : pairs)
            if (fg.byte(p.method) != 0)
                FlightGroupReference(w, w.path + "." + std::string(p.ship.name), p.what, fg.byte(p.ship));
    }

    // The order records of a flight group: order k at `first + size * k`.
    void Orders(const Where& w, std::span<const std::uint8_t> record, int orderCount, int first, int size) {
        using O = TieOrder;
        // Each of the four order targets has its own kind byte and target byte, checked the same
        // way as a trigger's.
        struct TargetBytes {
            const Field& kind;
            const Field& target;
            const char* what;
        };
        const TargetBytes targets[] = {{O::target1Kind, O::target1, "target 1"},
                                       {O::target2Kind, O::target2, "target 2"},
                                       {O::target3Kind, O::target3, "target 3"},
                                       {O::target4Kind, O::target4, "target 4"}};
        // Order k starts at first + size * k; with first 100 and size 18, order 2 starts at byte
        // 136, and all order fields are read relative to that start.
        for (int k = 0; k < orderCount; ++k) {
            const std::uint8_t* o = record.data() + first + size * k;
            const Where at{w.path + ".orders[" + std::to_string(k) + "]", w.label};
            const std::string what = "order " + std::to_string(k + 1);
            Coded(at, O::order.name, what + " code", o[O::order.offset], OrderCodes().size());
            // Throttle is read against 11 entries (0 to 10), and each targets flag against 2.
            Coded(at, O::throttle.name, what + " throttle", o[O::throttle.offset], 11);
            Coded(at, O::targets12Flag.name, what + " flag of targets 1 and 2", o[O::targets12Flag.offset], 2);
            Coded(at, O::targets34Flag.name, what + " flag of targets 3 and 4", o[O::targets34Flag.offset], 2);
            // Target gets the plain Where, so its label stays the flight group's, while the paths
            // come from the order's own path.
            for (const TargetBytes& tb : targets)
                Target(w, at.path + "." + std::string(tb.kind.name), at.path + "." + std::string(tb.target.name),
                       what + " " + tb.what, o[tb.kind.offset], o[tb.target.offset], false);
        }
    }

    // The TIE record: panel, two arrival triggers and their And/Or, a departure trigger, mother
    // ships, orders, then four goals.
    void TieFlightGroup(const Where& w, const qmr::TieFlightGroup& fg) {
        GeneralPanel(w, fg);
        Trigger(w, fg.bytes, T::arrivalTriggerA, "arrival trigger A");
        Trigger(w, fg.bytes, T::arrivalTriggerB, "arrival trigger B");
        Coded(w, T::arrivalLogic.name, "arrival And/Or", fg.byte(T::arrivalLogic), Logic().size());
        Trigger(w, fg.bytes, T::departureTrigger, "departure trigger");
        TravelMethods(w, fg);
        Orders(w, fg.bytes, T::kOrderCount, T::orders.offset, static_cast<int>(TieOrder::kSize));
        // Each row pairs a goal's condition field with its amount field, in the same order as
        // goalNames below.
        const Field* goals[][2] = {{&T::primaryGoalCondition, &T::primaryGoalAmount},
                                   {&T::secondaryGoalCondition, &T::secondaryGoalAmount},
                                   {&T::secretGoalCondition, &T::secretGoalAmount},
                                   {&T::bonusGoalCondition, &T::bonusGoalAmount}};
        const char* goalNames[] = {"primary goal", "secondary goal", "secret goal", "bonus goal"};
        for (int g = 0; g < 4; ++g) {
            Coded(w, goals[g][0]->name, std::string(goalNames[g]) + " condition", fg.byte(*goals[g][0]),
                  Conditions().size());
            Coded(w, goals[g][1]->name, std::string(goalNames[g]) + " amount", fg.byte(*goals[g][1]),
                  Amounts().size());
        }
    }

    void XvtFlightGroup(const Where& w, const qmr::XvtFlightGroup& fg) {
        GeneralPanel(w, fg);
        // Countermeasures exist only in the XvT record, so only this path checks them.
        Coded(w, X::countermeasures.name, X::countermeasures.name, fg.byte(X::countermeasures),
              CountermeasureEntries(t).size());
        for (int k = 0; k < 4; ++k) {
            // Chooses the arrival trigger field for k, so the loop covers A to D with matching
            // letters.
            const Field& f = k == 0 ? X::arrivalTriggerA : k == 1 ? X::arrivalTriggerB
                           : k == 2 ? X::arrivalTriggerC : X::arrivalTriggerD;
            Trigger(w, fg.bytes, f, std::string("arrival trigger ") + kTriggerLetters[k]);
        }
        Coded(w, X::arrivalLogicAB.name, "arrival And/Or of A and B", fg.byte(X::arrivalLogicAB), Logic().size());
        Coded(w, X::arrivalLogicCD.name, "arrival And/Or of C and D", fg.byte(X::arrivalLogicCD), Logic().size());
        Coded(w, X::arrivalSetLogic.name, "arrival And/Or of the pairs", fg.byte(X::arrivalSetLogic),
              Logic().size());
        Trigger(w, fg.bytes, X::departureTriggerA, "departure trigger A");
        Trigger(w, fg.bytes, X::departureTriggerB, "departure trigger B");
        Coded(w, X::departureLogic.name, "departure And/Or", fg.byte(X::departureLogic), Logic().size());
        TravelMethods(w, fg);
        Orders(w, fg.bytes, X::kOrderCount, X::orders.offset, static_cast<int>(XvtOrder::kSize));
        // X::goalField(g, f) locates field f of goal g in the record; each goal also names a
        // flight group, checked as an error when missing.
        for (int g = 0; g < X::kGoalCount; ++g) {
            const Where at{w.path + ".goals[" + std::to_string(g) + "]", w.label};
            const std::string what = "goal " + std::to_string(g + 1);
            Coded(at, XvtGoal::argument.name, what + " argument", fg.byte(X::goalField(g, XvtGoal::argument)),
                  t.xvtGoalTypes.size());
            Coded(at, XvtGoal::condition.name, what + " condition", fg.byte(X::goalField(g, XvtGoal::condition)),
                  Conditions().size());
            Coded(at, XvtGoal::amount.name, what + " amount", fg.byte(X::goalField(g, XvtGoal::amount)),
                  Amounts().size());
            Coded(at, XvtGoal::team.name, what + " team", fg.byte(X::goalField(g, XvtGoal::team)),
                  t.xvtTeams.size());
            FlightGroupReference(at, at.path + "." + std::string(XvtGoal::flightGroup.name), what,
                                 fg.byte(X::goalField(g, XvtGoal::flightGroup)));
        }
    }

    // ------------------------------------------------------ messages

    void Messages() {
        // The stored count is clamped to [0, kMaxMessages] before it indexes the message arrays;
        // on TIE, a count above the game's limit is an error, yet every message up to the clamped
        // count is still checked.
        const int count = std::clamp(doc.messageCount(platform), 0, kMaxMessages);
        if (!xvt && count > kTieGameMessages)
            Add(Severity::Error, "messages",
                "the mission has " + std::to_string(count) + " radio messages; the game reads only the first " +
                    std::to_string(kTieGameMessages));
        for (int m = 0; m < count; ++m) {
            // (The records' field `text` hides the records' text reader.)
            const std::string text = xvt ? XvtMessage::TextOf(doc.xvt.messages[m].span(XvtMessage::text))
                                         : TieMessage::TextOf(doc.tie.messages[m].span(TieMessage::text));
            // The label carries the message text, e.g. `message 4 "Launch"`, so a finding can be
            // matched with the message it is about.
            const Where w{"messages[" + std::to_string(m) + "]",
                          "message " + std::to_string(m + 1) + QuotedName(text)};
            if (xvt) {
                const XvtMessage& msg = doc.xvt.messages[m];
                const Field* triggers[] = {&XvtMessage::triggerA, &XvtMessage::triggerB, &XvtMessage::triggerC,
                                           &XvtMessage::triggerD};
                for (int k = 0; k < 4; ++k)
                    Trigger(w, msg.bytes, *triggers[k], std::string("trigger ") + kTriggerLetters[k]);
                Coded(w, XvtMessage::logicAB.name, "And/Or of A and B", msg.byte(XvtMessage::logicAB), Logic().size());
                Coded(w, XvtMessage::logicCD.name, "And/Or of C and D", msg.byte(XvtMessage::logicCD), Logic().size());
                Coded(w, XvtMessage::setLogic.name, "And/Or of the pairs", msg.byte(XvtMessage::setLogic),
                      Logic().size());
            } else {
                const TieMessage& msg = doc.tie.messages[m];
                Trigger(w, msg.bytes, TieMessage::triggerA, "trigger A");
                Trigger(w, msg.bytes, TieMessage::triggerB, "trigger B");
                Coded(w, TieMessage::triggerLogic.name, "And/Or", msg.byte(TieMessage::triggerLogic), Logic().size());
            }
        }
    }

    // ------------------------------------------------------ global goals

    void GlobalGoals() {
        // TIE has three global goal records, each with two triggers checked with teamKindsUnknown
        // set; XvT has per-team records handled after the return.
        if (!xvt) {
            const char* names[] = {"primary goal", "secondary goal", "bonus goal"};
            for (int r = 0; r < 3; ++r) {
                const TieGlobalGoal& goal = doc.tie.globalGoals[r];
                const Where w{"globalGoals[" + std::to_string(r) + "]", names[r]};
                // The TIE Fighter global goals editor lists 256 numbers for
                // the kinds "Team" and "Global Unit".
                Trigger(w, goal.bytes, TieGlobalGoal::triggerA, "trigger A", true);
                Trigger(w, goal.bytes, TieGlobalGoal::triggerB, "trigger B", true);
                Coded(w, TieGlobalGoal::triggerLogic.name, "And/Or", goal.byte(TieGlobalGoal::triggerLogic),
                      Logic().size());
            }
            // Only the primary goal is tested for this: when both of its triggers have condition
            // 0, the warning names that condition from the first line of the conditions table.
            const TieGlobalGoal& primary = doc.tie.globalGoals[0];
            const int a = primary.bytes[TieGlobalGoal::triggerA.offset + TriggerLayout::condition.offset];
            const int b = primary.bytes[TieGlobalGoal::triggerB.offset + TriggerLayout::condition.offset];
            if (a == 0 && b == 0)
                Add(Severity::Warning, "globalGoals[0]",
                    "primary goal: every trigger has condition 0 (\"" + Conditions().front() +
                        "\"), so the game counts the goal as met at once");
            return;
        }
        // One record per team, each holding three goal entries; the team's name joins the label.
        for (int team = 0; team < kTeamCount; ++team) {
            const XvtGlobalGoal& record = doc.xvt.globalGoals[team];
            const std::string teamLabel =
                "team " + std::to_string(team + 1) + QuotedName(doc.xvt.teams[team].text(XvtTeam::name));
            for (int g = 0; g < 3; ++g) {
                using E = XvtGlobalGoalEntry;
                const Where w{"globalGoals[" + std::to_string(team) + "].goals[" + std::to_string(g) + "]",
                              teamLabel + ", global goal " + std::to_string(g + 1)};
                // The span starts at goal g's trigger A offset and is E::kSize long, so the E::
                // field offsets below are read relative to the start of that entry.
                const int first = XvtGlobalGoal::goalField(g, E::triggerA).offset;
                const std::span<const std::uint8_t> goal(record.bytes.data() + first, E::kSize);
                const Field* triggers[] = {&E::triggerA, &E::triggerB, &E::triggerC, &E::triggerD};
                for (int k = 0; k < 4; ++k)
                    Trigger(w, goal, *triggers[k], std::string("trigger ") + kTriggerLetters[k]);
                Coded(w, E::logicAB.name, "And/Or of A and B", goal[E::logicAB.offset], Logic().size());
                Coded(w, E::logicCD.name, "And/Or of C and D", goal[E::logicCD.offset], Logic().size());
                Coded(w, E::setLogic.name, "And/Or of the pairs", goal[E::setLogic.offset], Logic().size());
            }
        }
    }

    // ------------------------------------------------------ briefings

    void Briefings() {
        // XvT missions carry kXvtBriefingCount briefings; TIE is checked for the first one only.
        const int count = xvt ? kXvtBriefingCount : 1;
        for (int b = 0; b < count; ++b) OneBriefing(b, doc.briefings[b]);
    }

    void OneBriefing(int b, const Briefing& br) {
        const Where w{"briefings[" + std::to_string(b) + "]", "briefing " + std::to_string(b + 1)};
        // At most kBriefingEventRows - 1 rows are read, whatever eventCount holds, and a negative
        // count reads none.
        const int events = std::clamp<int>(br.eventCount, 0, kBriefingEventRows - 1);
        const NameTable& commands = t.briefingCommands;
        const NameTable& colours = xvt ? t.xvtTagColours : t.tieTagColours;

        // Estimated size of the written event stream: 4 bytes for the end event, plus for each
        // event two bytes for each of two words and of the command's parameters; a command with 2
        // parameters adds 2 * (2 + 2) = 8 bytes.
        int streamBytes = 4;  // the end event
        int late = 0, firstLate = -1;
        for (int e = 0; e < events; ++e) {
            const Briefing::EventRow& row = br.events[static_cast<std::size_t>(e)];
            const int command = row[Briefing::Command];
            streamBytes += 2 * (2 + BriefingParameterCount(row[Briefing::Command]));
            // late counts events timed after the running time; late++ == 0 is true only for the
            // first, whose index goes into the finding.
            if (row[Briefing::Time] > br.runningTime()) {
                if (late++ == 0) firstLate = e;
            }
            const Where at{w.path + ".events[" + std::to_string(e) + "]", w.label};
            const std::string what = "event " + std::to_string(e + 1);
            // An unnamed command is reported and its other bytes are skipped, but its bytes were
            // already added to streamBytes above.
            if (command < 0 || static_cast<std::size_t>(command) >= commands.size()) {
                Coded(at, "command", what + " command", command, commands.size());
                continue;
            }
            const int object = row[Briefing::Object];
            const std::string named = what + " (" + commands[static_cast<std::size_t>(command)] + ")";
            // Commands 4 and 5 show map texts and 18 to 25 map tags; the object byte is the
            // 0-based string index, shown 1-based in the finding.
            if (command == 4 || command == 5 || (command >= 18 && command <= 25)) {
                const bool tag = command >= 18;
                const char* kind = tag ? "map tag" : "map text";
                if (object < 0 || object >= kStringsPerKind) {
                    Add(Severity::Warning, at.path + ".object",
                        w.label + ": " + named + " shows " + kind + " " + std::to_string(object + 1) +
                            ", beyond the " + std::to_string(kStringsPerKind) + " " + kind + "s");
                } else if (br.strings[static_cast<std::size_t>(object + (tag ? 0 : kStringsPerKind))].empty()) {
                    Add(Severity::Warning, at.path + ".object",
                        w.label + ": " + named + " shows " + kind + " " + std::to_string(object + 1) +
                            ", which is empty");
                }
                if (tag) Coded(at, "colour", named + " colour", row[Briefing::Colour], colours.size());
            } else if (command >= 9 && command <= 16) {
                FlightGroupReference(w, at.path + ".object", named, object);
            }
        }
        // Going past the event area is an error; a size above kEventAreaNearlyFull but within the
        // area is only a warning.
        if (streamBytes > kBriefingEventAreaSize) {
            Add(Severity::Error, w.path + ".events",
                w.label + ": its events take " + std::to_string(streamBytes) + " bytes, more than the " +
                    std::to_string(kBriefingEventAreaSize) + " of its event area");
        } else if (streamBytes > kEventAreaNearlyFull) {
            Add(Severity::Warning, w.path + ".events",
                w.label + ": its events take " + std::to_string(streamBytes) + " of the " +
                    std::to_string(kBriefingEventAreaSize) + " bytes of its event area");
        }
        // One finding covers all late events, quoting the count and the first late event's number
        // and time.
        if (late > 0) {
            const auto& row = br.events[static_cast<std::size_t>(firstLate)];
            Add(Severity::Warning, w.path + ".runningTime",
                w.label + ": " + Counted(late, "event comes", "events come") + " after its running time of " +
                    std::to_string(br.runningTime()) + " (event " + std::to_string(firstLate + 1) + " at time " +
                    std::to_string(row[Briefing::Time]) + ")");
        }
        // The string length limits below hold for TIE only, so XvT briefings stop here.
        if (xvt) return;
        // The game's limits on the lengths of the map strings.
        for (int s = 0; s < kBriefingStringCount; ++s) {
            const bool tag = s < kStringsPerKind;
            const int limit = tag ? kTieGameTagLength : kTieGameTextLength;
            const int length = static_cast<int>(br.strings[static_cast<std::size_t>(s)].size());
            // A string is rejected when its length reaches the limit, so a string of exactly limit
            // characters already fails, and the text states limit - 1 as the most the game takes.
            if (length < limit) continue;
            // The index within its own kind, used in both the path (tags[n] or texts[n]) and the
            // 1-based label.
            const int n = tag ? s : s - kStringsPerKind;
            Add(Severity::Error, w.path + (tag ? ".tags[" : ".texts[") + std::to_string(n) + "]",
                w.label + ": " + (tag ? "map tag " : "map text ") + std::to_string(n + 1) + " has " +
                    std::to_string(length) + " characters; the game takes at most " + std::to_string(limit - 1));
        }
    }

    // ------------------------------------------------------ questions

    void Questions() {
        // Only TIE missions have question pages; only the post-mission set is checked for its
        // flags.
        if (xvt) return;
        QuestionPages(doc.tie.preMissionQuestions, "preMissionQuestions", "pre-mission", false);
        QuestionPages(doc.tie.postMissionQuestions, "postMissionQuestions", "post-mission", true);
    }

    void QuestionPages(const QuestionSet& set, const char* key, const char* session, bool post) {
        // Pages 0 to 4 belong to the flight officer and the rest to the secret order officer; page
        // 7 is labelled question 3 of the secret order officer. Empty pages are skipped.
        for (int p = 0; p < kQuestionCount; ++p) {
            const std::string& text = set.texts[static_cast<std::size_t>(p)];
            if (text.empty()) continue;
            const Where w{std::string(key) + "[" + std::to_string(p) + "]",
                          std::string(session) + " question " + std::to_string(p % 5 + 1) + " of the " +
                              (p < 5 ? "flight officer" : "secret order officer")};
            // The page is only encoded when its stored length already reaches the limit, and the
            // finding reports the encoded byte count, not the stored length.
            if (text.size() >= static_cast<std::size_t>(kTieGameQuestionBytes)) {
                const std::size_t bytes = EncodeQuestionText(text).size();
                if (bytes >= static_cast<std::size_t>(kTieGameQuestionBytes))
                    Add(Severity::Error, w.path,
                        w.label + ": the page takes " + std::to_string(bytes) +
                            " bytes in the file; the game takes at most " + std::to_string(kTieGameQuestionBytes - 1));
            }
            // Pre-mission pages have no condition or goal flags, so they stop after the length
            // check.
            if (!post) continue;
            Coded(w, "condition", "condition", set.conditions[static_cast<std::size_t>(p)], kPostConditionCount);
            Coded(w, "goal", "goal type", set.goals[static_cast<std::size_t>(p)], kPostGoalCount);
        }
    }
};

// ------------------------------------------------------------------ checker

MissionChecker::MissionChecker() = default;
MissionChecker::~MissionChecker() = default;

// Filled once per platform slot, from the document passed to the first call, and reused for every
// later file on that platform.
const LookupTables& MissionChecker::Tables(Platform platform, MissionDocument& doc) {
    const int slot = PlatformSlot(platform);
    if (!filled_[slot]) {
        // The name tables do not depend on the document.
        FillLookupTables(tables_[slot], doc, platform, platform == Platform::Xvt ? 2 : 1);
        FillLookupTables(tables_[slot], doc, platform, 3);
        filled_[slot] = true;
    }
    return tables_[slot];
}

// Lists are cached per platform slot, teamKindsUnknown flag and kind, with kind & 0xFF keeping the
// index below 256; they are built from tables_, so Tables must already have filled the slot, as
// Check does.
const ChoiceList& MissionChecker::FixedTargetList(Platform platform, int kind, bool teamKindsUnknown,
                                                  const MissionDocument& doc) {
    auto& slot = fixedLists_[PlatformSlot(platform)][teamKindsUnknown ? 1 : 0][static_cast<std::size_t>(kind & 0xFF)];
    if (!slot)
        slot = std::make_unique<ChoiceList>(BuildTargetList(kind, platform, doc, tables_[PlatformSlot(platform)],
                                                            {.unknownLinesForTeamKinds = teamKindsUnknown}));
    return *slot;
}

// Platforms other than TIE Fighter and XvT get no findings at all.
std::vector<Finding> MissionChecker::Check(MissionDocument& doc, Platform platform) {
    std::vector<Finding> findings;
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return findings;
    // Both calls run before Tables and before the run builds any target list from the document.
    RebuildGlobalLists(doc, platform, -1);
    RebuildGlobalLists(doc, platform, -2);
    const LookupTables& tables = Tables(platform, doc);
    // The three mission-dependent list caches start empty and are built on demand by TargetList.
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
    // The call order fixes the order of the findings: flight groups, messages, global goals,
    // briefings, questions.
    run.FlightGroups();
    run.Messages();
    run.GlobalGoals();
    run.Briefings();
    run.Questions();
    return findings;
}

// ------------------------------------------------------------------ command

std::string FormatFinding(std::string_view file, const Finding& finding) {
    // Gives lines such as "a.tie: error: flightGroups[0].arrivalTriggerA: ...", with the path
    // between the severity and the text.
    std::string line(file);
    line += finding.severity == Severity::Error ? ": error: " : ": warning: ";
    line += finding.path;
    line += ": ";
    line += finding.text;
    return line;
}

// Any refused file gives 2; otherwise any error or warning gives 1, and a clean run 0.
int CheckTally::ExitCode() const {
    if (refused > 0) return 2;
    return errors + warnings > 0 ? 1 : 0;
}

// For example "2 files checked: 1 error, 0 warnings, 1 refused"; the refused part appears only
// when some file was refused.
std::string FormatCheckSummary(const CheckTally& tally) {
    std::string line = Counted(tally.files, "file", "files") + " checked: " +
                       Counted(tally.errors, "error", "errors") + ", " +
                       Counted(tally.warnings, "warning", "warnings");
    if (tally.refused > 0) line += ", " + std::to_string(tally.refused) + " refused";
    return line;
}

// A file that fails to load counts as checked and refused, with the load message on err and no
// findings; otherwise the loaded session state supplies the platform.
void CheckMissionBytes(std::string_view file, std::span<const std::uint8_t> bytes, MissionDocument& doc,
                       MissionChecker& checker, CheckTally& tally, std::string& out, std::string& err) {
    ++tally.files;
    SessionState state;
    const LoadResult loaded = LoadMission(bytes, doc, state);
    if (!loaded.ok) {
        ++tally.refused;
        err.append(file).append(": ").append(loaded.message.title).append(": ").append(loaded.message.text);
        err += '\n';
        return;
    }
    for (const Finding& f : checker.Check(doc, state.platform)) {
        // The conditional picks which counter is incremented, so each finding counts exactly once.
        ++(f.severity == Severity::Error ? tally.errors : tally.warnings);
        out += FormatFinding(file, f);
        out += '\n';
    }
}

// One document and one byte buffer serve every file in turn, each load overwriting the last.
int RunCheckCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    auto doc = std::make_unique<MissionDocument>();
    MissionChecker checker;
    CheckTally tally;
    std::string outText, errText;
    Bytes bytes;
    for (const std::string& file : files) {
        std::string error;
        // A read failure counts as a checked, refused file, with the same "Open Mission" wording
        // in front of the reason.
        if (!ReadWholeFile(file, bytes, error)) {
            ++tally.files;
            ++tally.refused;
            errText += file + ": Open Mission: Unable to read the file: " + error + "\n";
        } else {
            CheckMissionBytes(file, bytes, *doc, checker, tally, outText, errText);
        }
        // Each file's lines as soon as it is checked; refusals and findings
        // keep their order when both streams go to one place.
        out << outText;
        outText.clear();
        // out is flushed before err is written, so a refusal never overtakes findings already
        // written when both streams share one destination.
        if (!errText.empty()) {
            out.flush();
            err << errText << std::flush;
            errText.clear();
        }
    }
    // The summary goes to out after every file, and the exit code follows the same tally.
    out << FormatCheckSummary(tally) << '\n';
    return tally.ExitCode();
}

}  // namespace qmr
