/*
 * Tests one trigger row, the four lists that show and edit a trigger's condition, target kind,
 * target and amount bytes. The fixture gives a mission four named flight groups with chosen global
 * group numbers, then builds a row at base 11 that reads and writes a four-byte array held by the
 * test and edits flight group 0. Show replaces the bytes and calls refresh. The tests check that
 * showing never writes, that stored values outside a list go to the overflow box, and that a pick
 * stores its byte and marks the session dirty unless events are suppressed.
 */
#include "editor/trigger_row.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <array>
#include <memory>
#include <random>

#include "support/loaded_mission.h"
#include "support/form_helpers.h"

namespace qmr {
namespace {

using testing::Pick;
using testing::Items;

using testing::LoadedMission;

// Offset of the global group byte within a flight group record: 95 in Xvt, 62 otherwise.
int GlobalGroupOffset(const LoadedMission& m) { return m.xvt() ? 95 : 62; }

// A row over four trigger bytes held by the test, in a mission of four
// flight groups named "FG 0" .. "FG 3" with the given global groups.
class TriggerRowTest : public ::testing::TestWithParam<bool> {
protected:
    // Names each flight group "FG n" and writes its global group number before RebuildLists, so
    // the target lists built afterwards see those numbers. The default {3, 0, 3, 7} repeats 3 so
    // the tests can check that duplicates collapse.
    void Build(TriggerEditor owner, std::array<int, 4> globalGroups = {3, 0, 3, 7}) {
        m = std::make_unique<LoadedMission>(GetParam(), 4, 17);
        for (int fg = 0; fg < 4; ++fg) {
            m->setName(fg, "FG " + std::to_string(fg));
            m->at(fg, GlobalGroupOffset(*m)) = static_cast<std::uint8_t>(globalGroups[static_cast<std::size_t>(fg)]);
        }
        m->RebuildLists();
        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        row = new TriggerRow(m->editor, owner,
                             {"IDcondition", "IDoverflow", 11, "IDmainPanel(6)", "Condition A:"},
                             [this] { return std::span<std::uint8_t>(bytes); },
                             [] { return EditedRecord::flightGroup(0); }, host.get());
        layout->addWidget(row);
        row->fillLists();
    }
    // Setting the bytes alone changes nothing on screen; refresh is what reads them back into the
    // lists.
    void Show(std::array<std::uint8_t, 4> b) {
        bytes = b;
        row->refresh();
    }

    std::unique_ptr<LoadedMission> m;
    std::unique_ptr<QWidget> host;
    TriggerRow* row = nullptr;
    std::array<std::uint8_t, 4> bytes{};
};

// List indexes follow byte order (0 condition, 1 kind, 2 target, 3 amount), but on screen they run
// amount, kind, target, condition from left to right.
TEST_P(TriggerRowTest, NamesListsAndReadsAmountKindTargetConditionLeftToRight) {
    Build(TriggerEditor::Arrival);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(row->findChild<OverflowList*>(QStringLiteral("IDcondition(%1)").arg(11 + k)), row->list(k));
        EXPECT_EQ(row->list(k)->overflowBox()->objectName(), QStringLiteral("IDoverflow(%1)").arg(11 + k));
    }
    EXPECT_EQ(row->caption()->objectName(), "IDmainPanel(6)");
    EXPECT_EQ(row->caption()->text(), "Condition A:");
    host->show();
    QCoreApplication::processEvents();
    const int amount = row->list(3)->x(), kind = row->list(1)->x(), target = row->list(2)->x(),
              condition = row->list(0)->x();
    EXPECT_LT(row->caption()->x(), amount);
    EXPECT_LT(amount, kind);
    EXPECT_LT(kind, target);
    EXPECT_LT(target, condition);

    const LookupTables& t = m->session->tables;
    const Platform p = m->platform;
    EXPECT_EQ(Items(row->list(0)), ToQStringList(ConditionTable(t, p)));
    EXPECT_EQ(Items(row->list(1)), ToQStringList(TargetKindTable(t, p)));
    EXPECT_EQ(Items(row->list(3)), ToQStringList(AmountTable(t, p)));
    // Kind 1 fills the target list with the flight group names, and the stored target 2 selects
    // "FG 2".
    Show({0, 1, 2, 0});
    EXPECT_EQ(Items(row->list(2)), (QStringList{"FG 0", "FG 1", "FG 2", "FG 3"}));
    EXPECT_EQ(row->list(2)->currentIndex(), 2);
}

TEST_P(TriggerRowTest, ShowsStoredBytesAsLinesOrOverflowNumbers) {
    Build(TriggerEditor::Arrival);
    // A stored condition equal to the line count is one past the last line, so it must show as an
    // overflow number.
    const int conditions = row->list(0)->count();
    Show({static_cast<std::uint8_t>(conditions), 1, 40, 200});
    EXPECT_TRUE(row->list(0)->overflowShown());
    EXPECT_EQ(row->list(0)->overflowBox()->text(), QString::number(conditions));
    EXPECT_EQ(row->list(0)->currentIndex(), -1);
    EXPECT_EQ(row->list(1)->currentIndex(), 1);
    EXPECT_FALSE(row->list(1)->overflowShown());
    EXPECT_EQ(row->list(2)->overflowBox()->text(), "40");
    EXPECT_TRUE(row->list(3)->overflowShown());

    // Global groups 3, 0, 3, 7: three lines; a stored 3 selects the second.
    Show({0, 8, 3, 0});
    EXPECT_EQ(Items(row->list(2)),
              (QStringList{"Global Group 0", "Global Group 3", "Global Group 7"}));
    EXPECT_EQ(row->list(2)->currentIndex(), 1);
    EXPECT_FALSE(row->list(2)->overflowShown());
    // A number no flight group uses selects nothing and shows the stored
    // number in the overflow box, never a number left from a record shown
    // before.
    Show({0, 1, 40, 0});
    // The previous Show leaves 40 in the overflow box, so the check on "5" proves the box is
    // rewritten rather than kept.
    Show({0, 8, 5, 0});
    EXPECT_EQ(row->list(2)->currentIndex(), -1);
    EXPECT_TRUE(row->list(2)->overflowShown());
    EXPECT_EQ(row->list(2)->overflowBox()->text(), "5");
    EXPECT_EQ(m->session->state.dirty, 0);
}

TEST_P(TriggerRowTest, ShowingNeverWrites) {
    Build(TriggerEditor::Arrival);
    // Fixed seed 5 makes the random condition, target and amount bytes repeat on every run. Every
    // one of the 256 kind values is tried.
    std::mt19937 rng(5);
    for (int kind = 0; kind < 256; ++kind) {
        const std::array<std::uint8_t, 4> stored{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(kind),
                                                 static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
        Show(stored);
        ASSERT_EQ(bytes, stored) << kind;
    }
    EXPECT_EQ(m->session->state.dirty, 0);
}

// One kind change: the editor that owns the row, the kind picked, and what the row must show and
// store afterwards.
struct KindChange {
    TriggerEditor owner;
    int newKind;
    int target;       // the target byte afterwards
    QString line0;    // line 0 of the rebuilt target list
};

TEST_P(TriggerRowTest, ANewKindStoresWhatLineZeroStandsForAndSelectsIt) {
    const KindChange cases[] = {
        {TriggerEditor::Arrival, 8, 3, "Global Group 3"},
        {TriggerEditor::Departure, 8, 3, "Global Group 3"},
        {TriggerEditor::Departure, 1, 0, "FG 0"},
        {TriggerEditor::RadioMessages, 4, 0, ""},
        {TriggerEditor::RadioMessages, 8, 3, "Global Group 3"},
        {TriggerEditor::GlobalGoals, 8, 3, "Global Group 3"},
        {TriggerEditor::Orders, 8, 3, "Global Group 3"},
    };
    for (const KindChange& c : cases) {
        Build(c.owner, {5, 3, 7, 3});
        // Four flight groups leave 40 outside the target list, so the test starts from a shown
        // overflow box that the kind change must clear.
        Show({2, 1, 40, 1});  // target 40 shows in the overflow box
        ASSERT_TRUE(row->list(2)->overflowShown());
        QSignalSpy spy(row, &TriggerRow::edited);
        Pick(row->list(1), c.newKind);
        EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{2, static_cast<std::uint8_t>(c.newKind),
                                                      static_cast<std::uint8_t>(c.target), 1}))
            << c.newKind;
        EXPECT_EQ(m->session->state.dirty, 1);
        ASSERT_EQ(spy.count(), 1);
        // The one edited signal carries 1, the index of the kind list that was picked.
        EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
        EXPECT_EQ(row->list(2)->currentIndex(), 0);
        if (!c.line0.isEmpty()) {
            EXPECT_EQ(row->list(2)->itemText(0), c.line0);
        }
        EXPECT_FALSE(row->list(2)->overflowShown());
        // The row must not leave events suppressed after rebuilding the target list.
        EXPECT_FALSE(m->session->suppressEvents);
    }
}

TEST_P(TriggerRowTest, APickStoresTheByteOfTheLine) {
    Build(TriggerEditor::Arrival);
    Show({0, 8, 5, 0});
    Pick(row->list(2), 2);  // "Global Group 7"
    EXPECT_EQ(bytes[2], 7);
    Pick(row->list(3), 4);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(m->session->state.dirty, 1);
}

TEST_P(TriggerRowTest, APickWhileSuppressedStoresNothing) {
    Build(TriggerEditor::Arrival);
    Show({0, 1, 2, 0});
    // With suppressEvents set, picks that code makes while filling lists must leave the bytes and
    // the dirty state alone.
    m->session->suppressEvents = true;
    Pick(row->list(1), 5);
    Pick(row->list(0), 3);
    m->session->suppressEvents = false;
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0, 1, 2, 0}));
    EXPECT_EQ(m->session->state.dirty, 0);
}

// Parameter false runs as the "Tie" game and true as "Xvt".
INSTANTIATE_TEST_SUITE_P(BothGames, TriggerRowTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Xvt" : "Tie"; });

}  // namespace
}  // namespace qmr
