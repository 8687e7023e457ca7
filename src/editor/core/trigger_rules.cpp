#include "editor/core/trigger_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace qmr {

namespace {

// A list can stand for at most one line per byte value.
constexpr std::size_t kMaxByteLines = 256;

// The live flight group count, limited to the slots that exist.
int LiveCount(const MissionDocument& doc, Platform platform) {
    return std::clamp(doc.flightGroupCount(platform), 0, kMaxFlightGroups);
}

// A table from its second row on: line p stands for byte p.
ChoiceList TableFromSecondRow(const NameTable& table) {
    if (table.empty()) return {};
    return PlainChoiceList(NameTable(table.begin() + 1, table.end()));
}

// "Unknown 0" .. "Unknown 255".
ChoiceList UnknownLines() {
    ChoiceList list;
    for (std::size_t p = 0; p < kMaxByteLines; ++p) {
        list.lines.push_back("Unknown " + std::to_string(p));
        list.bytes.push_back(static_cast<std::uint8_t>(p));
    }
    return list;
}

// The names of the live flight groups, up to the first NUL.
ChoiceList FlightGroupLines(const MissionDocument& doc, Platform platform) {
    ChoiceList list;
    const int n = LiveCount(doc, platform);
    for (int i = 0; i < n; ++i) {
        list.lines.push_back(platform == Platform::Xvt
                                 ? doc.xvt.flightGroups[i].text(XvtFlightGroup::name)
                                 : doc.tie.flightGroups[i].text(TieFlightGroup::name));
        list.bytes.push_back(static_cast<std::uint8_t>(i));
    }
    return list;
}

// One line per distinct number of a derived list, walked over the live
// flight group count: place 0 always gives a line, each later place when it
// holds more than the place before it. A line stores the number it shows.
ChoiceList DerivedLines(const std::array<std::uint8_t, kMaxFlightGroups + 1>& derived, int count,
                        const std::string& prefix) {
    ChoiceList list;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && derived[i] <= derived[i - 1]) continue;
        list.lines.push_back(prefix + std::to_string(derived[i]));
        list.bytes.push_back(derived[i]);
    }
    return list;
}

}  // namespace

ChoiceList PlainChoiceList(const std::vector<std::string>& lines) {
    ChoiceList list;
    const std::size_t n = std::min(lines.size(), kMaxByteLines);
    list.lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t p = 0; p < n; ++p) list.bytes.push_back(static_cast<std::uint8_t>(p));
    return list;
}

ChoiceList BuildTargetList(int targetKind, Platform platform, const MissionDocument& doc,
                           const LookupTables& tables, TargetListOptions options) {
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return {};
    const bool xvt = platform == Platform::Xvt;
    switch (targetKind) {
    case kTargetKindFlightGroup:
        return FlightGroupLines(doc, platform);
    case 2:
        return TableFromSecondRow(xvt ? tables.xvtCraftTypes : tables.tieCraftTypes);
    case 3:
        return PlainChoiceList(xvt ? tables.xvtCraftCategories : tables.tieCraftCategories);
    case 4:
        return PlainChoiceList(xvt ? tables.xvtObjectCategories : tables.tieObjectCategories);
    case 5:
        return PlainChoiceList(xvt ? tables.xvtIffs : tables.tieIffs);
    case kTargetKindGlobalGroup:
        return DerivedLines(xvt ? doc.xvt.globalGroupList : doc.tie.globalGroupList,
                            LiveCount(doc, platform), "Global Group ");
    case kTargetKindTeam:
        if (xvt) return PlainChoiceList(tables.xvtTeams);
        return options.unknownLinesForTeamKinds ? UnknownLines() : ChoiceList{};
    case kTargetKindGlobalUnit:
        if (xvt) return DerivedLines(doc.xvt.globalUnitList, LiveCount(doc, platform), "Global Unit ");
        return options.unknownLinesForTeamKinds ? UnknownLines() : ChoiceList{};
    default:
        return UnknownLines();
    }
}

ShownChoice ShowStoredChoice(const ChoiceList& list, std::uint8_t stored) {
    const std::size_t n = std::min(list.lines.size(), list.bytes.size());
    for (std::size_t p = 0; p < n; ++p) {
        if (list.bytes[p] == stored) return ShownChoice{static_cast<int>(p), false};
    }
    return ShownChoice{-1, true};
}

int StoreChoice(const ChoiceList& list, int line) {
    if (line < 0 || line >= list.size() || static_cast<std::size_t>(line) >= list.bytes.size())
        return -1;
    return list.bytes[static_cast<std::size_t>(line)];
}

std::uint8_t TargetAfterKindChange(const ChoiceList& newTargets) {
    const int first = StoreChoice(newTargets, 0);
    return first < 0 ? std::uint8_t{0} : static_cast<std::uint8_t>(first);
}

std::vector<std::string> SetLogicLines(const std::vector<std::string>& logic,
                                       const std::string& left, const std::string& right) {
    std::vector<std::string> lines;
    lines.reserve(logic.size());
    for (const std::string& text : logic) lines.push_back(left + text + right);
    return lines;
}

}  // namespace qmr
