// The flight group dialogs end to end, through the real main window: a new
// mission of two flight groups; the first gets an arrival trigger naming the
// second, an order with targets and a mother ship to arrive from; Save As,
// Close, Open; the bytes land at their file offsets and a second Save
// writes the same file.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/mission_editor.h"
#include "editor/session.h"
#include "mainwindow/main_window.h"
#include "support/fake_prompts.h"
#include "support/form_helpers.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::ReadFileBytes;

struct Game {
    const char* name;
    Platform platform;
    int newButton;         // the new-mission dialog's button of the game
    std::size_t header;    // the first flight group starts here
    std::size_t record;    // flight group record size
    std::size_t arrival;   // arrival trigger A
    std::size_t orders;    // order set 0
    std::size_t travel;    // arrival mother ship
    std::size_t waypointX; // x of point 0
};

const Game kTie{"Tie", Platform::TieFighter, 0, 458, 292, 74, 104, 96, 168};
const Game kXvt{"Xvt", Platform::Xvt, 1, 164, 1378, 110, 162, 154, 1126};

// Picks line `line` of the list named `name` in `dialog` as a person does.
void Pick(QDialog* dialog, const QString& name, int line) {
    auto* list = dialog->findChild<QComboBox*>(name);
    ASSERT_NE(list, nullptr) << name.toStdString();
    ASSERT_LT(line, list->count()) << name.toStdString();
    list->setCurrentIndex(line);
    emit list->activated(line);
}

class DialogsE2eTest : public testing::MainWindowHarness, public ::testing::TestWithParam<const Game*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartWindow());
    }
    // Clicks IDbutton(k) of the general tab; `script` works the dialog.
    void OpenDialog(int k, std::function<void(QDialog*)> script) {
        auto* button = window->findChild<QPushButton*>(QStringLiteral("IDbutton(%1)").arg(k));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        prompts.modalScripts.push_back(std::move(script));
        QTest::mouseClick(button, Qt::LeftButton);
    }

};

TEST_P(DialogsE2eTest, TriggerOrderAndMotherShipSurviveSaveAndOpen) {
    const Game& g = *GetParam();
    prompts.modalScripts.push_back([&](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(g.newButton))->click();
    });
    Trigger("fileItem(0)");
    ASSERT_EQ(session->platform(), g.platform);
    QTest::mouseClick(window->findChild<QPushButton*>("IDbutton(0)"), Qt::LeftButton);
    ASSERT_EQ(session->doc.flightGroupCount(g.platform), 2);
    window->editor().selectFlightGroup(0);
    window->findChild<QTabWidget*>("IDmainTabs")->setCurrentIndex(1);

    // Arrival: "100% of" "Flight Group" <the second> "must be destroyed".
    OpenDialog(6, [](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDarrivalFa");
        Pick(d, "IDcondition(1)", 1);  // Flight Group
        Pick(d, "IDcondition(2)", 1);  // the second flight group
        Pick(d, "IDcondition(0)", 2);
        Pick(d, "IDcondition(3)", 0);
        d->close();
    });
    // Orders: order code 5, targets 1 and 2 enabled: flight group 2 and the
    // second craft type.
    OpenDialog(9, [](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDordersFX");
        Pick(d, "IDordersList(0)", 5);
        Pick(d, "IDordersList(12)", 1);
        Pick(d, "IDordersList(13)", 1);
        Pick(d, "IDordersList(14)", 2);
        Pick(d, "IDordersList(15)", 3);
        Pick(d, "IDordersList(16)", 1);
        d->close();
    });
    // Travel: arrives from the second flight group.
    OpenDialog(8, [](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDtravelFX");
        auto* motherShip = d->findChild<QComboBox*>("IDtravel(0)");
        ASSERT_NE(motherShip, nullptr);
        EXPECT_FALSE(motherShip->isEnabled());
        Pick(d, "IDtravel(1)", 1);  // Mother Ship
        EXPECT_TRUE(motherShip->isEnabled());
        Pick(d, "IDtravel(0)", 1);
        d->findChild<QPushButton*>("IDbutton(0)")->click();
    });
    // Waypoints: "Waypoint 1:" at x 2 km. Goals and, on XvT, optional
    // solutions open and close unchanged.
    OpenDialog(12, [](QDialog* d) {
        auto* x = d->findChild<QLineEdit*>("IDwaypoint(4)");
        ASSERT_NE(x, nullptr);
        x->selectAll();
        QTest::keyClicks(x, "2");
        d->close();
    });
    OpenDialog(10, [](QDialog* d) { d->close(); });
    std::vector<QString> opened{"IDnfDia", "IDarrivalFa", "IDordersFX", "IDtravelFX",
                                "IDwaypointFG", g.platform == Platform::Xvt ? "IDxvtGoal" : "IDfgGoal"};
    if (g.platform == Platform::Xvt) {
        OpenDialog(13, [](QDialog* d) { d->close(); });
        opened.push_back("IDoptSol");
    }
    EXPECT_EQ(prompts.modalDialogs, opened);
    EXPECT_EQ(session->state.dirty, 1);

    const std::vector<std::uint8_t> first = SaveAsAndReopen("dialogs.tie");

    ASSERT_GE(first.size(), g.header + 2 * g.record);
    auto at = [&](std::size_t offset) { return int(first[g.header + offset]); };
    // Arrival trigger A: condition, target kind, target, amount.
    EXPECT_EQ(at(g.arrival + 0), 2);
    EXPECT_EQ(at(g.arrival + 1), 1);
    EXPECT_EQ(at(g.arrival + 2), 1);
    EXPECT_EQ(at(g.arrival + 3), 0);
    // Order set 0.
    EXPECT_EQ(at(g.orders + 0), 5);
    EXPECT_EQ(at(g.orders + 12), 1);
    EXPECT_EQ(at(g.orders + 13), 1);
    EXPECT_EQ(at(g.orders + 14), 2);
    EXPECT_EQ(at(g.orders + 15), 3);
    EXPECT_EQ(at(g.orders + 16), 1);
    // Travel: mother ship 1, method "Mother Ship".
    EXPECT_EQ(at(g.travel + 0), 1);
    EXPECT_EQ(at(g.travel + 1), 1);
    // Waypoint 1 (point 4): 2 km = 320 units.
    EXPECT_EQ(at(g.waypointX + 8), 320 & 0xFF);
    EXPECT_EQ(at(g.waypointX + 9), 320 >> 8);
    // The second flight group was not touched by any of it.
    const std::size_t second = g.header + g.record;
    EXPECT_EQ(int(first[second + g.arrival + 1]), 0);
    EXPECT_EQ(int(first[second + g.orders]), 0);
    EXPECT_EQ(int(first[second + g.travel + 1]), 0);
}

INSTANTIATE_TEST_SUITE_P(BothGames, DialogsE2eTest, ::testing::Values(&kTie, &kXvt),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace qmr
