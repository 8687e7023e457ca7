#include "editor/core/trigger_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qmr {
namespace {

using Strings = std::vector<std::string>;

// Flight group names as stored: the text, a NUL, and bytes the name does
// not show.
constexpr std::string_view kNames[] = {
    std::string_view("Alpha\0zz", 8), std::string_view("Beta\0q", 6), "Gamma", "Delta"};

// A mission of the platform whose flight groups carry the given global
// groups (and, on XvT, global units), with its tables and derived lists.
struct Mission {
    std::unique_ptr<MissionDocument> doc = std::make_unique<MissionDocument>();
    LookupTables tables;
};

Mission MakeMission(Platform platform, const std::vector<std::uint8_t>& groups,
                    const std::vector<std::uint8_t>& units) {
    Mission m;
    MissionDocument& doc = *m.doc;
    const auto n = static_cast<std::int16_t>(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string_view name = kNames[i % std::size(kNames)];
        if (platform == Platform::Xvt) {
            XvtFlightGroup& fg = doc.xvt.flightGroups[i];
            fg.setRawText(XvtFlightGroup::name, name);
            fg.setByte(XvtFlightGroup::globalGroup, groups[i]);
            if (i < units.size()) fg.setByte(XvtFlightGroup::globalUnit, units[i]);
        } else {
            TieFlightGroup& fg = doc.tie.flightGroups[i];
            fg.setRawText(TieFlightGroup::name, name);
            fg.setByte(TieFlightGroup::globalGroup, groups[i]);
        }
    }
    doc.tie.header.setInt16(TieHeader::flightGroupCount, n);
    doc.xvt.header.setInt16(XvtHeader::flightGroupCount, n);
    FillLookupTables(m.tables, doc, platform, platform == Platform::Xvt ? 2 : 1);
    RebuildGlobalLists(doc, platform, -1);
    RebuildGlobalLists(doc, platform, -2);
    return m;
}

TEST(TriggerRulesTest, TargetListsKindChangesAndSetLogic) {
    constexpr Platform kTie = Platform::TieFighter;
    constexpr Platform kXvt = Platform::Xvt;
    constexpr ShownChoice kOverflow{-1, true};

    struct Case {
        const char* name;
        Platform platform;
        int kind;
        bool unknownLinesForTeamKinds;
        int lineCount;
        std::vector<std::pair<int, std::string>> lines;  // line -> text
        int stored;
        ShownChoice shown;
        int chosenLine;
        int storedByChoice;  // -1: the choice stores nothing
        int staleEntry = -1;  // a fifth flight group added after the lists were built
    };
    const Case cases[] = {
        // Global groups 3, 0, 3, 7 give three lines; a line stores its number.
        {"TIE global group", kTie, 8, false, 3,
         {{0, "Global Group 0"}, {1, "Global Group 3"}, {2, "Global Group 7"}}, 3, {1, false}, 2, 7},
        {"XvT global group", kXvt, 8, false, 3,
         {{0, "Global Group 0"}, {1, "Global Group 3"}, {2, "Global Group 7"}}, 7, {2, false}, 0, 0},
        // A number no flight group uses shows in the overflow box.
        {"TIE global group unused", kTie, 8, false, 3, {}, 5, kOverflow, 3, -1},
        {"XvT global group unused", kXvt, 8, false, 3, {}, 5, kOverflow, -1, -1},
        // Lists not rebuilt after a flight group was added: each line still
        // stores the number it shows.
        {"XvT global group stale list", kXvt, 8, false, 4, {{3, "Global Group 9"}}, 9, {3, false}, 3, 9, 9},
        // Global units 2, 9, 2, 4 on XvT; none on TIE Fighter.
        {"XvT global unit", kXvt, 23, false, 3,
         {{0, "Global Unit 2"}, {1, "Global Unit 4"}, {2, "Global Unit 9"}}, 9, {2, false}, 1, 4},
        {"XvT global unit unused", kXvt, 23, false, 3, {}, 0, kOverflow, 2, 9},
        {"TIE global unit", kTie, 23, false, 0, {}, 0, kOverflow, 0, -1},
        {"TIE team", kTie, 12, false, 0, {}, 0, kOverflow, 0, -1},
        {"TIE global unit, goals editor", kTie, 23, true, 256,
         {{0, "Unknown 0"}, {255, "Unknown 255"}}, 200, {200, false}, 17, 17},
        {"TIE team, goals editor", kTie, 12, true, 256, {{12, "Unknown 12"}}, 255, {255, false}, 255, 255},
        {"XvT team", kXvt, 12, false, 10, {{0, "Team 1"}, {9, "Team 10"}}, 9, {9, false}, 4, 4},
        {"XvT team beyond the list", kXvt, 12, false, 10, {}, 10, kOverflow, 10, -1},
        // Craft types from the second row on: stored 0 is the second row.
        {"TIE ship type", kTie, 2, false, 87,
         {{0, "X-wing"}, {3, "B-wing"}, {86, "Planet"}}, 0, {0, false}, 0, 0},
        {"XvT ship class", kXvt, 2, false, 87, {{0, "X-wing"}, {3, "Z-95 Headhunter"}}, 86, {86, false}, 86, 86},
        {"TIE ship type beyond the list", kTie, 2, false, 87, {}, 87, kOverflow, 87, -1},
        {"TIE ship class", kTie, 3, false, 8, {{0, "Starfighters"}, {4, "Starfighters"}, {7, "Mines"}},
         4, {4, false}, 4, 4},
        {"XvT ship category", kXvt, 3, false, 8, {{3, "Capital Ships"}}, 8, kOverflow, 7, 7},
        {"TIE object class", kTie, 4, false, 3, {{0, "Space Craft"}, {2, "Satellites"}}, 2, {2, false}, 1, 1},
        {"XvT object category", kXvt, 4, false, 3, {{1, "Weapons"}}, 3, kOverflow, 0, 0},
        {"TIE IFF", kTie, 5, false, 6, {{0, "Alliance"}, {2, "Neutral 1"}, {5, "Neutral 4"}}, 5, {5, false}, 1, 1},
        {"XvT IFF", kXvt, 5, false, 6, {{1, "Imperial"}}, 6, kOverflow, 5, 5},
        // Flight groups by index, names up to the first NUL.
        {"TIE flight group", kTie, 1, false, 4,
         {{0, "Alpha"}, {1, "Beta"}, {3, "Delta"}}, 3, {3, false}, 1, 1},
        {"XvT flight group", kXvt, 1, false, 4, {{0, "Alpha"}, {2, "Gamma"}}, 0, {0, false}, 3, 3},
        {"TIE flight group beyond the count", kTie, 1, false, 4, {}, 4, kOverflow, 4, -1},
        {"XvT flight group beyond the count", kXvt, 1, false, 4, {}, 40, kOverflow, -1, -1},
        // Every other kind: "Unknown 0" .. "Unknown 255".
        {"TIE kind 6", kTie, 6, false, 256, {{0, "Unknown 0"}, {200, "Unknown 200"}, {255, "Unknown 255"}},
         200, {200, false}, 200, 200},
        {"TIE kind 0", kTie, 0, false, 256, {{9, "Unknown 9"}}, 0, {0, false}, 256, -1},
        {"XvT kind 13", kXvt, 13, false, 256, {{13, "Unknown 13"}}, 13, {13, false}, 13, 13},
        {"XvT kind 255", kXvt, 255, false, 256, {}, 255, {255, false}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mission m = MakeMission(c.platform, {3, 0, 3, 7}, {2, 9, 2, 4});
        if (c.staleEntry >= 0) {
            const auto entry = static_cast<std::uint8_t>(c.staleEntry);
            (c.platform == kXvt ? m.doc->xvt.globalGroupList : m.doc->tie.globalGroupList)[4] = entry;
            m.doc->tie.header.setInt16(TieHeader::flightGroupCount, 5);
            m.doc->xvt.header.setInt16(XvtHeader::flightGroupCount, 5);
        }
        const ChoiceList list = BuildTargetList(c.kind, c.platform, *m.doc, m.tables,
                                                TargetListOptions{c.unknownLinesForTeamKinds});
        ASSERT_EQ(list.size(), c.lineCount);
        ASSERT_EQ(list.bytes.size(), list.lines.size());
        for (const auto& [line, text] : c.lines) EXPECT_EQ(list.lines.at(line), text) << line;

        const ShownChoice shown = ShowStoredChoice(list, static_cast<std::uint8_t>(c.stored));
        EXPECT_EQ(shown.line, c.shown.line);
        EXPECT_EQ(shown.overflow, c.shown.overflow);
        EXPECT_EQ(StoreChoice(list, c.chosenLine), c.storedByChoice);
    }

    // A new target kind: the target byte becomes what line 0 of the rebuilt
    // list stands for, in every editor, or 0 when the list has no line.
    // Global groups 6 and 4 (the smallest in use is 4), global units 5 and 9.
    struct KindChange {
        Platform platform;
        int newKind;
        int flightGroups;  // live flight groups
        bool unknownLinesForTeamKinds;
        std::uint8_t target;
    };
    const KindChange changes[] = {
        {Platform::TieFighter, 8, 2, false, 4},
        {Platform::Xvt, 8, 2, false, 4},
        {Platform::Xvt, 23, 2, false, 5},
        {Platform::TieFighter, 1, 2, false, 0},
        {Platform::Xvt, 2, 2, false, 0},
        {Platform::Xvt, 200, 2, false, 0},
        {Platform::TieFighter, 23, 2, false, 0},  // no lines
        {Platform::TieFighter, 23, 2, true, 0},   // "Unknown 0"
        {Platform::Xvt, 8, 0, false, 0},          // no flight group: no line
    };
    for (const KindChange& c : changes) {
        SCOPED_TRACE(::testing::Message() << "platform " << static_cast<int>(c.platform) << " kind "
                                          << c.newKind << " flight groups " << c.flightGroups);
        Mission m = MakeMission(c.platform, {6, 4}, {9, 5});
        if (c.flightGroups == 0) {
            m.doc->tie.header.setInt16(TieHeader::flightGroupCount, 0);
            m.doc->xvt.header.setInt16(XvtHeader::flightGroupCount, 0);
        }
        const ChoiceList list = BuildTargetList(c.newKind, c.platform, *m.doc, m.tables,
                                                TargetListOptions{c.unknownLinesForTeamKinds});
        const std::uint8_t target = TargetAfterKindChange(list);
        EXPECT_EQ(target, c.target);
        // The list shows the stored target on its first line, when it has one.
        if (list.size() > 0) {
            EXPECT_EQ(ShowStoredChoice(list, target).line, 0);
        }
    }

    // Set logic lines: left text, logic text, right text, no blanks between.
    const Mission m = MakeMission(Platform::Xvt, {0}, {0});
    const Strings goals = SetLogicLines(m.tables.xvtLogic, "Condition Set A -=", "=- Condition Set B");
    EXPECT_EQ(goals, (Strings{"Condition Set A -=And=- Condition Set B",
                              "Condition Set A -=Or=- Condition Set B"}));
    EXPECT_EQ(SetLogicLines(m.tables.xvtLogic, "A & B -=", "=- C & D"),
              (Strings{"A & B -=And=- C & D", "A & B -=Or=- C & D"}));
    const ChoiceList list = PlainChoiceList(goals);
    EXPECT_EQ(ShowStoredChoice(list, 1).line, 1);
    EXPECT_TRUE(ShowStoredChoice(list, 2).overflow);
    EXPECT_EQ(StoreChoice(list, 1), 1);
}

}  // namespace
}  // namespace qmr
