// The briefing player in the running editor: the View menu's "Briefing
// &Player" and the map animation editor's "Play" (run modally from the
// Briefing menu) open the one player of the main window; another mission
// starts it again from its first briefing; closing the mission leaves it
// with nothing to play.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "support/main_window_harness.h"
#include "views/briefing_player.h"

namespace qmr {
namespace {

TEST(BriefingPlayerWindow, OpensFromTheViewMenuAndFromPlay) {
    testing::MainWindowHarness h;
    ASSERT_TRUE(h.StartWindow());
    auto* view = h.window->findChild<QMenu*>("mnuView");
    ASSERT_NE(view, nullptr);
    auto* item = h.window->findChild<QAction*>("viewBriefingPlayer");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Briefing &Player");
    EXPECT_TRUE(view->actions().contains(item));
    EXPECT_FALSE(item->isEnabled());  // no mission yet

    ASSERT_TRUE(h.NewMissionOf(Platform::Xvt));
    EXPECT_TRUE(item->isEnabled());
    Briefing& third = h.session->doc.briefings[2];
    third.events[0] = {0, 4, 0, 0, 0, 0};
    third.events[1] = {30, 3, 0, 0, 0, 0};
    third.events[2] = {9999, kEndEventCommand, 0, 0, 0, 0};
    third.eventCount = 2;
    third.setRunningTime(60);
    third.strings[32] = "Third briefing";
    h.session->state.dirty = 0;
    h.window->editor().startHistory();

    // "Play" in the map animation editor, on its third briefing's second event.
    h.prompts.modalScripts.push_back([](QDialog* d) {
        testing::Pick(d->findChild<QComboBox*>("IDgeneral(3)"), 2);
        d->findChild<QListWidget*>("IDcommands")->setCurrentRow(1);
        d->findChild<QPushButton*>("IDplay")->click();
    });
    h.Trigger("briefingItem(2)");
    auto* player = h.window->findChild<BriefingPlayer*>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->briefing(), 2);
    EXPECT_EQ(player->tick(), 30);
    player->seek(10);
    EXPECT_EQ(player->scene().title, "Third briefing");
    EXPECT_EQ(player->findChild<QComboBox*>("IDplayerBriefing")->count(), 8);

    player->close();
    h.Trigger("viewBriefingPlayer");
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(h.window->findChildren<BriefingPlayer*>().size(), 1);
    EXPECT_EQ(h.session->state.dirty, 0);

    h.Trigger("fileItem(2)");  // Close
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(player->findChild<QPushButton*>("IDplayPause")->isEnabled());

    // A TIE Fighter mission: one briefing, from its beginning.
    ASSERT_TRUE(h.NewMissionOf(Platform::TieFighter));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(player->findChild<QPushButton*>("IDplayPause")->isEnabled());
    EXPECT_EQ(player->briefing(), 0);
    EXPECT_EQ(player->tick(), 0);
    EXPECT_EQ(player->findChild<QComboBox*>("IDplayerBriefing")->count(), 1);
    EXPECT_FALSE(player->findChild<QComboBox*>("IDplayerBriefing")->isEnabled());
}

}  // namespace
}  // namespace qmr
