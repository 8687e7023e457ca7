/*
 * Tests the widget that edits the second pair of a trigger area, once per game. The fixture builds
 * it at base 11 over two four-byte arrays held by the test, and its trigger callback logs each
 * first byte the pair asks for. The tests cover four things: control names derived from the base,
 * the top-to-bottom layout, filling and showing the lists without writing, and a form that
 * supplies its own row lead and drops the number boxes. Tests must call Build before touching the
 * pair.
 */
#include "editor/trigger_pair.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <memory>

#include "support/form_helpers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using testing::Items;
using testing::LoadedMission;

// The second pair of a trigger area (base 11) over two triggers held by the
// test, in a mission of four flight groups.
class TriggerPairTest : public ::testing::TestWithParam<bool> {
protected:
    // Always forces base 11, and supplies the default row captions only when the caller left the
    // first caption empty, so a test can pass its own captions through the options.
    void Build(TriggerPair::Options options = {}) {
        m = std::make_unique<LoadedMission>(GetParam(), 4, 17);
        host = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host.get());
        options.base = 11;
        if (options.caption[0].isEmpty()) {
            options.captionName = {"IDmainPanel(8)", "IDmainPanel(9)"};
            options.caption = {"Condition C:", "Condition D:"};
        }
        // Maps a trigger's first byte index to one of the test's arrays: 11 gives first_, 15 gives
        // second_, and anything else gives an empty span. Every request is logged in asked so a
        // test can check that no other index was requested.
        options.trigger = [this](int first) -> std::span<std::uint8_t> {
            asked.push_back(first);
            if (first == 11) return first_;
            if (first == 15) return second_;
            return {};
        };
        pair = new TriggerPair(m->editor, options, host.get(), column);
    }

    std::unique_ptr<LoadedMission> m;
    std::unique_ptr<QWidget> host;
    TriggerPair* pair = nullptr;
    // Trigger bytes in the order the rows read them: condition, target kind, target, amount.
    std::array<std::uint8_t, 4> first_{};
    std::array<std::uint8_t, 4> second_{};
    std::vector<int> asked;
};

// The names follow the byte layout from base 11. Row 0 covers 11–14 and row 1 covers 15–18. The
// number boxes sit at 19 and 20, and the logic list at 21.
TEST_P(TriggerPairTest, NamesEveryControlByItsPlaceInTheTriggerArea) {
    Build();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pair->row(0)->list(k)->objectName(), QStringLiteral("IDcondition(%1)").arg(11 + k));
        EXPECT_EQ(pair->row(1)->list(k)->objectName(), QStringLiteral("IDcondition(%1)").arg(15 + k));
    }
    EXPECT_EQ(pair->logic()->objectName(), "IDcondition(21)");
    EXPECT_EQ(pair->logic()->overflowBox()->objectName(), "IDoverflow(21)");
    EXPECT_EQ(pair->number(0)->objectName(), "IDunknown(19)");
    EXPECT_EQ(pair->number(1)->objectName(), "IDunknown(20)");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(pair->numberCaption(i)->text(), "Unknown:");
    EXPECT_EQ(pair->row(0)->caption()->objectName(), "IDmainPanel(8)");
    EXPECT_EQ(pair->row(1)->caption()->text(), "Condition D:");

    // Row, logic under the first row's lists, row, numbers: top to bottom.
    host->show();
    // Lets the layout settle before the widgets' coordinates are compared.
    QCoreApplication::processEvents();
    EXPECT_LT(pair->row(0)->y(), pair->logic()->y());
    EXPECT_LT(pair->logic()->y(), pair->row(1)->y());
    EXPECT_LT(pair->row(1)->y(), pair->number(0)->y());
    // The logic list lines up with the lists, not with the caption, so its x is at least the
    // caption's width.
    EXPECT_GE(pair->logic()->x(), pair->row(0)->caption()->width());
}

TEST_P(TriggerPairTest, FillsAndShowsBothTriggersAndTheLogic) {
    Build();
    const NameTable& logic = LogicTable(m->session->tables, m->platform);
    pair->fillLists(logic);
    EXPECT_EQ(Items(pair->logic()), ToQStringList(logic));
    EXPECT_EQ(Items(pair->row(1)->list(0)), ToQStringList(ConditionTable(m->session->tables, m->platform)));

    // The first and third bytes of the two rows differ, so each asserted index can only come from
    // its own row.
    first_ = {2, 1, 3, 0};
    second_ = {1, 1, 0, 0};
    pair->fillTargetLists();
    pair->showTriggers();
    EXPECT_EQ(pair->row(0)->list(0)->currentIndex(), 2);
    EXPECT_EQ(pair->row(0)->list(2)->currentIndex(), 3);
    EXPECT_EQ(pair->row(1)->list(0)->currentIndex(), 1);
    EXPECT_EQ(pair->row(1)->list(2)->currentIndex(), 0);
    // Only the two trigger starts the fixture knows may be asked for.
    for (int first : asked) EXPECT_TRUE(first == 11 || first == 15) << first;
    EXPECT_EQ((std::array<std::uint8_t, 4>{2, 1, 3, 0}), first_);  // showing stores nothing
    EXPECT_EQ(m->session->state.dirty, 0);
}

TEST_P(TriggerPairTest, AFormMayLeadEachRowWithItsOwnControlAndLeaveOutTheNumbers) {
    TriggerPair::Options options;
    options.numbers = false;
    std::array<QPushButton*, 2> buttons{};
    options.lead = [&buttons](TriggerRow* row, int i) {
        row->caption()->hide();
        buttons[static_cast<std::size_t>(i)] = new QPushButton(QStringLiteral("Condition %1:").arg(i), row);
        // The returned 150 is the width the lead takes, and the logic list must start past it plus
        // a gap.
        return 150;
    };
    Build(options);
    EXPECT_EQ(pair->number(0), nullptr);
    EXPECT_EQ(pair->numbersRow(), nullptr);
    EXPECT_TRUE(host->findChildren<NumberBox*>().isEmpty());
    EXPECT_EQ(buttons[0]->parent(), pair->row(0));
    EXPECT_EQ(buttons[1]->parent(), pair->row(1));
    host->show();
    QCoreApplication::processEvents();
    EXPECT_GE(pair->logic()->x(), 150 + 4);
}

// Parameter false runs as the "Tie" game and true as "Xvt".
INSTANTIATE_TEST_SUITE_P(BothGames, TriggerPairTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Xvt" : "Tie"; });

}  // namespace
}  // namespace qmr
