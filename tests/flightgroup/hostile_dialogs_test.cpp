// Missions whose every record holds arbitrary bytes: every flight group
// dialog is opened on every flight group, every set it can show is shown
// and every list dropped down, then the dialog is closed. Nothing was
// edited, so the mission saves back byte for byte and stays unchanged.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <memory>

#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "editor/mission_editor.h"
#include "flightgroup/detail_editors.h"
#include "support/loaded_mission.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {
namespace {

// The lists that choose which record a dialog shows.
const char* const kSetLists[] = {"IDordersSet", "IDgoalSet", "IDcondition",
                                 "IDoptSet", "IDwaypointSet"};

struct HostileCase {
    bool xvt;
    int flightGroups;
    unsigned seed;
};

class HostileDialogs : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileDialogs, ShowEverySetOfEveryFlightGroupAndSaveUnchanged) {
    const HostileCase c = GetParam();
    testing::LoadedMission m(c.xvt, c.flightGroups, c.seed, 2);
    Session* session = m.session.get();
    MissionEditor& editor = m.editor;

    int opened = 0;
    for (int fg = 0; fg < c.flightGroups; ++fg) {
        session->roster.currentIndex = static_cast<std::int16_t>(fg);
        for (int k = 6; k <= 13; ++k) {
            std::unique_ptr<QDialog> dialog = MakeDetailEditor(editor, k, nullptr);
            if (!dialog) continue;
            ++opened;
            dialog->show();
            for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
                const QString name = list->objectName();
                const bool chooser = std::any_of(std::begin(kSetLists), std::end(kSetLists),
                                                 [&](const char* s) { return name == s; });
                if (!chooser) continue;
                for (int line = 0; line < list->count(); ++line) {
                    list->setCurrentIndex(line);
                    emit list->activated(line);
                }
            }
            // List boxes of sets: every line clicked.
            for (QListWidget* sets : dialog->findChildren<QListWidget*>(QStringLiteral("IDopFlight"))) {
                for (int row = 0; row < sets->count(); ++row)
                    QTest::mouseClick(sets->viewport(), Qt::LeftButton, {},
                                      sets->visualItemRect(sets->item(row)).center());
            }
            if (fg == 0) {
                for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
                    list->showPopup();
                    list->hidePopup();
                }
            }
            QCoreApplication::processEvents();
            dialog->close();
            EXPECT_EQ(session->state.dirty, 0) << "flight group " << fg << ", button " << k;
        }
    }
    EXPECT_GE(opened, c.flightGroups * 7);

    EXPECT_TRUE(m.SavesUnchanged());
}

INSTANTIATE_TEST_SUITE_P(Both, HostileDialogs,
                         ::testing::Values(HostileCase{false, 1, 141}, HostileCase{false, 24, 142},
                                           HostileCase{true, 1, 143}, HostileCase{true, 24, 144}));

}  // namespace
}  // namespace qmr
