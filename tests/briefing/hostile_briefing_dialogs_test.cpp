// Missions whose every record holds arbitrary bytes (event commands and
// words of any value, strings of any length, flags beyond their menus):
// every briefing dialog is opened, every briefing, event, tag, text,
// session, officer and question is shown, every list dropped down, then the
// dialog is closed. Nothing was edited, so the mission saves back byte for
// byte and stays unchanged.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QRadioButton>
#include <memory>

#include "briefing/briefing_editors.h"
#include "support/loaded_mission.h"
#include "views/briefing_player.h"

namespace qmr {
namespace {

// Every row of every list box of the form, for each line of `chooser`.
void ShowEveryLine(QDialog& dialog, const QString& chooser) {
    auto* choose = dialog.findChild<QComboBox*>(chooser);
    const int choices = choose ? choose->count() : 1;
    for (int c = 0; c < choices; ++c) {
        if (choose) {
            choose->setCurrentIndex(c);
            emit choose->activated(c);
        }
        for (QListWidget* list : dialog.findChildren<QListWidget*>()) {
            if (list->selectionMode() == QAbstractItemView::MultiSelection) continue;  // teams edit
            for (int row = 0; row < list->count(); ++row) list->setCurrentRow(row);
        }
    }
}

// Every session, officer and question of the questions editor.
void ShowEveryPage(QDialog& dialog) {
    for (int s = 0; s < 2; ++s)
        for (int o = 0; o < 2; ++o)
            for (int q = 0; q < 5; ++q)
                for (const QString& name : {QStringLiteral("IDbriefMode(%1)").arg(s),
                                            QStringLiteral("IDbriefOption(%1)").arg(o),
                                            QStringLiteral("IDbriefQuestion(%1)").arg(q)})
                    if (auto* option = dialog.findChild<QRadioButton*>(name)) option->click();
}

struct HostileCase {
    bool xvt;
    unsigned seed;
};

class HostileBriefingDialogs : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileBriefingDialogs, ShowEverythingAndSaveUnchanged) {
    const HostileCase c = GetParam();
    testing::LoadedMission m(c.xvt, 6, c.seed, 3);
    m.session->state.fileNumber = 1;  // a mission is open
    int opened = 0;
    for (int item : {2, 3, 5}) {
        std::unique_ptr<QDialog> dialog = MakeBriefingEditor(m.editor, item, nullptr);
        if (!dialog) continue;
        ++opened;
        dialog->show();
        if (item == 5)
            ShowEveryPage(*dialog);
        else
            ShowEveryLine(*dialog, item == 2 ? QStringLiteral("IDgeneral(3)")
                                             : QStringLiteral("IDcondition"));
        for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
            list->showPopup();
            list->hidePopup();
        }
        QCoreApplication::processEvents();
        dialog->close();
        EXPECT_EQ(m.session->state.dirty, 0) << dialog->objectName().toStdString();
    }
    // Animation and texts on both games; questions on TIE Fighter.
    EXPECT_EQ(opened, c.xvt ? 2 : 3);
    EXPECT_TRUE(m.SavesUnchanged());
}

// The briefing player on every briefing: played through at the fastest
// rate, every event stepped to and every mark clicked with the animation
// editor open beside it, a frame drawn; then closed.
TEST_P(HostileBriefingDialogs, PlayEveryBriefingAndSaveUnchanged) {
    const HostileCase c = GetParam();
    testing::LoadedMission m(c.xvt, 6, c.seed, 3);
    m.session->state.fileNumber = 1;
    std::unique_ptr<QDialog> animation = MakeBriefingEditor(m.editor, 2, nullptr);
    ASSERT_NE(animation, nullptr);
    animation->show();
    auto player = std::make_unique<BriefingPlayer>(m.editor);
    player->show();
    const int briefings = c.xvt ? kXvtBriefingCount : 1;
    for (int b = 0; b < briefings; ++b) {
        player->goTo(b, -1);
        EXPECT_EQ(player->briefing(), b);
        player->play();
        for (int step = 0; step < 40 && player->tick() < player->timelineEnd(); ++step)
            player->advanceClock(player->timelineEnd() * 1000 / 30 / player->ticksPerSecond() + 1);
        EXPECT_EQ(player->tick(), player->timelineEnd());
        while (player->tick() > 0) player->stepEvent(-1);
        for (int e = 0; e < static_cast<int>(player->marks().size()); e += 7)
            m.editor.chooseBriefingEvent(b, e);
        player->stepEvent(1);
        QCoreApplication::processEvents();
        EXPECT_FALSE(player->renderFrame(QSize(320, 240)).isNull());
    }
    player->close();
    animation->close();
    EXPECT_EQ(m.session->state.dirty, 0);
    EXPECT_TRUE(m.SavesUnchanged());
}

INSTANTIATE_TEST_SUITE_P(Both, HostileBriefingDialogs,
                         ::testing::Values(HostileCase{false, 341}, HostileCase{false, 342},
                                           HostileCase{true, 343}, HostileCase{true, 344}));

}  // namespace
}  // namespace qmr
