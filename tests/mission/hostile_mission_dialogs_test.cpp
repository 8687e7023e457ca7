// Missions whose every record holds arbitrary bytes: every mission-wide
// dialog of the Mission menu and the description is opened, every
// message, team, goal set and goal type it can show is shown, every
// trigger's strings dialog is opened and every list dropped down, then the
// dialog is closed. Nothing was edited, so the mission saves back byte for
// byte and stays unchanged.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "editor/mission_editor.h"
#include "mission/mission_editors.h"
#include "support/loaded_mission.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {
namespace {

// Per form, the lists that choose what the form shows (they store nothing)
// and the buttons that open a further dialog.
struct Viewers {
    std::vector<QString> lists;
    std::vector<QString> buttons;
};
const std::map<QString, Viewers>& ViewersOfForms() {
    static const std::map<QString, Viewers> forms = {
        {"IDconButXvT", {{"IDconditionB"}, {}}},
        {"IDtieGGed", {{"IDlbGoalSet"}, {}}},
        {"IDggXvT",
         {{"IDlbGoalSet", "IDlbGoalType"}, {"IDbutton(2)", "IDbutton(3)", "IDbutton(4)", "IDbutton(5)"}}},
        {"IDradio", {{"IDradioList"}, {}}},
    };
    return forms;
}

void StepThrough(QDialog* dialog, const Viewers& viewers) {
    for (const QString& name : viewers.lists) {
        if (auto* list = dialog->findChild<QComboBox*>(name)) {
            for (int line = 0; line < list->count(); ++line) {
                list->setCurrentIndex(line);
                emit list->activated(line);
                for (const QString& b : viewers.buttons)
                    if (auto* button = dialog->findChild<QAbstractButton*>(b)) button->click();
            }
        }
        if (auto* list = dialog->findChild<QListWidget*>(name)) {
            for (int row = 0; row < list->count(); ++row)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row)).center());
        }
    }
}

struct HostileCase {
    bool xvt;
    int messages;
    unsigned seed;
};

class HostileMissionDialogs : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileMissionDialogs, ShowEverythingAndSaveUnchanged) {
    const HostileCase c = GetParam();
    testing::LoadedMission m(c.xvt, 6, c.seed, c.messages);
    Session* session = m.session.get();
    MissionEditor& editor = m.editor;

    std::vector<std::unique_ptr<QDialog>> dialogs;
    for (int item : {3, 4, 6, 7, 9}) dialogs.push_back(MakeMissionEditor(editor, item, nullptr));
    dialogs.push_back(MakeDescriptionEditor(editor, nullptr));
    int opened = 0;
    for (std::unique_ptr<QDialog>& dialog : dialogs) {
        if (!dialog) continue;
        ++opened;
        dialog->show();
        const auto viewers = ViewersOfForms().find(dialog->objectName());
        if (viewers != ViewersOfForms().end()) StepThrough(dialog.get(), viewers->second);
        for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
            list->showPopup();
            list->hidePopup();
        }
        QCoreApplication::processEvents();
        dialog->close();
        EXPECT_EQ(session->state.dirty, 0) << dialog->objectName().toStdString();
    }
    // Completion, radio and global goals on both games; IFF codes on TIE
    // Fighter; mission class and description on XvT.
    EXPECT_EQ(opened, c.xvt ? 5 : 4);

    EXPECT_TRUE(m.SavesUnchanged());
}

INSTANTIATE_TEST_SUITE_P(Both, HostileMissionDialogs,
                         ::testing::Values(HostileCase{false, 0, 241}, HostileCase{false, 20, 242},
                                           HostileCase{true, 0, 243}, HostileCase{true, 100, 244}));

}  // namespace
}  // namespace qmr
