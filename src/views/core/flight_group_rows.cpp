/*
 * Builds the flight group table's rows for TIE Fighter and XvT missions by reading each cell
 * straight from a flight group's record bytes and wording it through the lookup tables, keeping
 * the stored number beside each text for sorting. RowSource gathers the names and references once,
 * and FlightGroupRows then walks the flight groups with them. For each group it fills the
 * panel-edited columns, then the IFF, arrival, mother ship, departure, first order and problem
 * count. ProblemCounts turns the checker's findings into the per-group counts that FlightGroupRows
 * takes. Any other platform gets an empty source and so no rows.
 */
#include "views/core/flight_group_rows.h"

#include <algorithm>
#include <map>

#include "document/records.h"
#include "document/text_encoding.h"
#include "editor/core/mission_place.h"
#include "editor/core/panel_rules.h"
#include "editor/core/roster_ops.h"
#include "editor/core/trigger_rules.h"

namespace qmr {

namespace {

using C = FlightGroupColumn;
using T = TieFlightGroup;
using X = XvtFlightGroup;

// Indexed by FlightGroupColumn's value, so the entries must stay in the enum's order. The middle
// number is the panel control that edits the column; columns with -1 are filled by the
// hand-written steps in FlightGroupRows.
constexpr std::array<FlightGroupColumnInfo, kFlightGroupColumns> kColumns{{
    {"#", -1, true},
    {"Name", -1, false},
    {"Craft", 2, false},
    {"Ships", 3, true},
    {"Waves", 17, true},
    {"IFF", 7, false},
    {"Team", 8, false},
    {"AI Skill", 9, true},
    {"Arrival", -1, false},
    {"Mother Ship", -1, false},
    {"Departure", -1, false},
    {"First Order", -1, false},
    {"Problems", -1, true},
    {"Status", 4, false},
    {"Warheads", 5, false},
    {"Beam", 6, false},
    {"Markings", 10, false},
    {"Radio", 11, false},
    {"Formation", 13, false},
    {"Spacing", 14, true},
    {"Global Group", 15, true},
    {"Levels", 29, false},
}};

// Where a game keeps the fields the table words.
struct RecordFields {
    // Four trigger slots, of which only the first `arrivalTriggers` are read.
    Field arrival[4];
    int arrivalTriggers;
    Field arrivalLogic;
    Field departure;
    Field motherShip;
    Field method;
    // The record offset of the first order's code byte, the one worded in the First Order column.
    int ordersOffset;
    int orderSize;
};
// TIE Fighter has two arrival triggers, so its last two slots repeat trigger A only to fill the
// array; with arrivalTriggers at 2 they are never read.
constexpr RecordFields kTieFields{{T::arrivalTriggerA, T::arrivalTriggerB, T::arrivalTriggerA, T::arrivalTriggerA},
                                  2,
                                  T::arrivalLogic,
                                  T::departureTrigger,
                                  T::arrivalMotherShip,
                                  T::arrivalMethod,
                                  T::orders.offset,
                                  18};
constexpr RecordFields kXvtFields{{X::arrivalTriggerA, X::arrivalTriggerB, X::arrivalTriggerC, X::arrivalTriggerD},
                                  4,
                                  X::arrivalLogicAB,
                                  X::departureTriggerA,
                                  X::arrivalMotherShip,
                                  X::arrivalMethod,
                                  X::orders.offset,
                                  82};

// Any platform but XvT reads the TIE records; `i` is expected to lie below the flight group count
// the names were taken from.
std::span<const std::uint8_t> RecordOf(const MissionDocument& doc, Platform platform, int i) {
    const auto n = static_cast<std::size_t>(i);
    if (platform == Platform::Xvt) return doc.xvt.flightGroups[n].bytes;
    return doc.tie.flightGroups[n].bytes;
}

// An in-range value gives the table's line in UTF-8. A null table, a negative value or one past
// the end gives the number itself, e.g. 40 on a 30-line table gives "40".
std::string Coded(const NameTable* table, int value) {
    if (table != nullptr && value >= 0 && static_cast<std::size_t>(value) < table->size())
        return Cp1252ToUtf8((*table)[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

// Drops one leading '*' from the condition's name, so a line stored as "*destroyed" reads
// "destroyed".
std::string Condition(const LookupTables& tables, Platform platform, int condition) {
    const NameTable& names = platform == Platform::Xvt ? tables.xvtConditions : tables.tieConditions;
    std::string name = Coded(&names, condition);
    if (!name.empty() && name.front() == '*') name.erase(0, 1);
    return name;
}

// A known index is quoted with its name. Any other index is counted from one, so 255 reads "flight
// group 256" and -1 reads "flight group 0".
std::string FlightGroupWords(const FlightGroupRowSource& source, int value) {
    if (value >= 0 && static_cast<std::size_t>(value) < source.names.size())
        return QuotedFlightGroup(source.names[static_cast<std::size_t>(value)], value);
    return "flight group " + std::to_string(value + 1);
}

}  // namespace

const FlightGroupColumnInfo& ColumnInfo(FlightGroupColumn column) {
    return kColumns[static_cast<std::size_t>(column)];
}

// Team only on XvT, Levels only on TIE Fighter, every other column on both; no column exists on
// any other platform.
bool ColumnOnGame(FlightGroupColumn column, Platform platform) {
    if (column == C::Team) return platform == Platform::Xvt;
    if (column == C::Levels) return platform == Platform::TieFighter;
    return platform == Platform::TieFighter || platform == Platform::Xvt;
}

// For other platforms the names and references stay empty, which makes FlightGroupRows return no
// rows.
FlightGroupRowSource RowSource(const MissionDocument& doc, Platform platform, const LookupTables& tables) {
    FlightGroupRowSource source{doc, platform, tables, {}, {}};
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return source;
    source.names = FlightGroupNames(doc, platform);
    source.references = ListFlightGroupReferences(doc, platform);
    return source;
}

// TIE codes 2 to 5 map to the header's IFF name slots 0 to 3, so code 4 reads slot 2. An empty
// shown name falls back to the game's IFF list.
std::string IffName(const MissionDocument& doc, Platform platform, const LookupTables& tables, int iff) {
    if (platform == Platform::TieFighter && iff >= 2 && iff <= 5) {
        const auto field = doc.tie.header.element(TieHeader::iffNames, iff - 2, TieHeader::kIffNameWidth);
        const std::string named = ShownFieldText(field);
        if (!named.empty()) return Cp1252ToUtf8(named);
    }
    return Coded(platform == Platform::Xvt ? &tables.xvtIffs : &tables.tieIffs, iff);
}

// A span shorter than a trigger gives an empty string. The words run amount, target, condition.
std::string TriggerWords(std::span<const std::uint8_t> trigger, const FlightGroupRowSource& source) {
    if (trigger.size() < TriggerLayout::kSize) return {};
    const int condition = trigger[TriggerLayout::condition.offset];
    const int kind = trigger[TriggerLayout::targetKind.offset];
    const int target = trigger[TriggerLayout::target.offset];
    const int amount = trigger[TriggerLayout::amount.offset];
    const bool xvt = source.platform == Platform::Xvt;
    const std::string when = Condition(source.tables, source.platform, condition);
    // "must exist" and "None" wait on nothing: the target is not read.
    if (condition == 0 || condition == 10) return when;
    std::string what;
    // A flight group target is worded by its name. Any other kind is worded by its kind's name
    // followed by the target list's line that ShowStoredChoice finds for the stored byte, or by
    // the raw number when no line matches.
    if (kind == kTargetKindFlightGroup) {
        what = FlightGroupWords(source, target);
    } else {
        const ChoiceList list = BuildTargetList(kind, source.platform, source.doc, source.tables);
        const ShownChoice shown = ShowStoredChoice(list, static_cast<std::uint8_t>(target));
        const std::string kindName = Coded(xvt ? &source.tables.xvtTargetKinds : &source.tables.tieTargetKinds, kind);
        what = kindName + " " +
               (shown.line >= 0 ? Cp1252ToUtf8(list.lines[static_cast<std::size_t>(shown.line)]) : std::to_string(target));
    }
    return Coded(xvt ? &source.tables.xvtAmounts : &source.tables.tieAmounts, amount) + " " + what + " " + when;
}

// One row per name in the source, in record order.
std::vector<FlightGroupRow> FlightGroupRows(const FlightGroupRowSource& source, const std::vector<int>& problems) {
    std::vector<FlightGroupRow> rows;
    const Platform platform = source.platform;
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return rows;
    const bool xvt = platform == Platform::Xvt;
    const RecordFields& fields = xvt ? kXvtFields : kTieFields;
    const LookupTables& tables = source.tables;
    // Safe to dereference only because the platform was checked above.
    const PanelRecordTable& panel = *PanelTable(platform);
    const int count = static_cast<int>(source.names.size());
    const NameTable& logic = xvt ? tables.xvtLogic : tables.tieLogic;
    const NameTable& orders = xvt ? tables.xvtOrders : tables.tieOrders;
    rows.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        FlightGroupRow& row = rows[static_cast<std::size_t>(i)];
        const std::span<const std::uint8_t> record = RecordOf(source.doc, platform, i);
        const auto set = [&row](C c, std::string text, int value) {
            row.text[static_cast<std::size_t>(c)] = std::move(text);
            row.value[static_cast<std::size_t>(c)] = value;
        };
        set(C::Number, std::to_string(i + 1), i);
        set(C::Name, Cp1252ToUtf8(source.names[static_cast<std::size_t>(i)]), i);
        // The columns the panel edits: their byte, worded by its list.
        for (int c = 0; c < kFlightGroupColumns; ++c) {
            // A column is skipped when it has no control, or when the control has no block byte on
            // this game; such columns stay empty unless a later step fills them.
            const int k = kColumns[static_cast<std::size_t>(c)].panelControl;
            const int b = PanelBlockByte(platform, k);
            if (k < 0 || b < 0) continue;
            const int v = record[static_cast<std::size_t>(panel.blockOffset + b)];
            const NameTable* list = PanelListTable(tables, platform, k);
            set(static_cast<C>(c), list != nullptr ? Coded(list, v) : std::to_string(v), v);
        }
        // Byte of control 7, the IFF column's control. The cell the loop just filled is replaced
        // by the mission's own IFF name.
        row.iff = record[static_cast<std::size_t>(panel.blockOffset + PanelBlockByte(platform, 7))];
        set(C::Iff, IffName(source.doc, platform, tables, row.iff), row.iff);

        // Arrival: the difficulty (TIE Fighter), then the triggers that
        // wait on something, joined by their logic.
        std::string arrival;
        if (!xvt) arrival = Coded(&tables.tieDifficulties, record[T::difficultyLevels.offset]) + " · ";
        std::string triggers;
        for (int t = 0; t < fields.arrivalTriggers; ++t) {
            const Field& f = fields.arrival[t];
            const auto bytes = record.subspan(f.offset, TriggerLayout::kSize);
            if (t > 0) {
                // TIE Fighter has one logic byte between its two triggers. On XvT, t=1 uses the
                // A–B logic, t=2 uses the set logic that joins the A/B pair to trigger C, and t=3
                // uses the C–D logic.
                const std::size_t logicAt = !xvt   ? fields.arrivalLogic.offset
                                            : t == 1 ? X::arrivalLogicAB.offset
                                            : t == 2 ? X::arrivalSetLogic.offset
                                                     : X::arrivalLogicCD.offset;
                const int logicByte = record[logicAt];
                // A condition that leaves the others to decide is left out:
                // "must exist" joined by And, "None" joined by Or.
                if ((bytes[0] == 0 && logicByte == 0) || (bytes[0] == 10 && logicByte == 1)) continue;
                triggers += " " + Coded(&logic, logicByte) + " ";
            }
            triggers += TriggerWords(bytes, source);
        }
        set(C::Arrival, arrival + triggers, record[fields.arrival[0].offset]);
        set(C::Departure, TriggerWords(record.subspan(fields.departure.offset, TriggerLayout::kSize), source),
            record[fields.departure.offset]);
        // A method of 0 leaves Mother Ship empty with value -1, whatever mother ship byte is
        // stored.
        const int method = record[fields.method.offset];
        const int mother = record[fields.motherShip.offset];
        set(C::MotherShip, method == 0 ? std::string() : FlightGroupWords(source, mother), method == 0 ? -1 : mother);
        // The first order and the flight groups it names.
        const int order = record[static_cast<std::size_t>(fields.ordersOffset)];
        std::string orderWords = Coded(&orders, order);
        // Item-0 order-target references owned by this group name the first order's targets; they
        // are appended in the reference list's order.
        for (const FlightGroupReference& r : source.references)
            if (r.owner == PlaceOwner::FlightGroup && r.number == i && r.kind == FlightGroupReference::Kind::OrderTarget &&
                r.item == 0)
                orderWords += " " + FlightGroupWords(source, r.value);
        set(C::FirstOrder, orderWords, order);
        // A group beyond the counts given leaves Problems empty with value 0.
        if (static_cast<std::size_t>(i) < problems.size())
            set(C::Problems, std::to_string(problems[static_cast<std::size_t>(i)]), problems[static_cast<std::size_t>(i)]);
    }
    return rows;
}

// A negative count gives an empty vector. Findings whose place is not a flight group below `count`
// are not counted, so count 3 with findings on group 1 twice and group 7 once gives {0, 2, 0}.
std::vector<int> ProblemCounts(const std::vector<Finding>& findings, int count) {
    std::vector<int> counts(static_cast<std::size_t>(std::max(0, count)), 0);
    for (const Finding& f : findings) {
        const MissionPlace place = PlaceOfPath(f.path);
        if (place.owner == PlaceOwner::FlightGroup && place.number >= 0 && place.number < count)
            ++counts[static_cast<std::size_t>(place.number)];
    }
    return counts;
}

// Matches on the referenced value alone, whatever the owner or kind, and keeps the input order.
std::vector<FlightGroupReference> ReferencesTo(const std::vector<FlightGroupReference>& references, int index) {
    std::vector<FlightGroupReference> to;
    for (const FlightGroupReference& r : references)
        if (r.value == index) to.push_back(r);
    return to;
}

}  // namespace qmr
