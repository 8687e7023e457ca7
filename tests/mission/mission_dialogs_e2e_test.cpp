// The mission-wide dialogs end to end, through the real main window's menus:
// on XvT three radio messages with triggers naming a flight group and a
// team, a global goal with points and strings for team 4, completion texts
// for team 2, mission class "Battle" and a three-line description; on TIE
// Fighter pilot survival, IFF names and completion texts. Save As, Close,
// Open: the reopened file holds every edit at its place, and a second Save
// writes the same bytes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>

#include "support/form_helpers.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::Pick;
using testing::ReadFileBytes;

// The text of a fixed-width field up to its first NUL.
std::string TextOf(std::span<const std::uint8_t> field) {
    return std::string(field.begin(), std::find(field.begin(), field.end(), std::uint8_t{0}));
}

class MissionDialogsE2eTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow()); }

    template <class T>
    static T* W(QDialog* d, const QString& name) {
        T* w = d->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void Type(QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // Replaces what a box holds, as a person does: select all, then type.
    static void TypeOver(QLineEdit* box, const QString& text) {
        box->selectAll();
        Type(box, text);
    }
};

TEST_F(MissionDialogsE2eTest, XvtGoalCompletionClassAndDescription) {
    ASSERT_TRUE(NewMissionOf(Platform::Xvt));
    QTest::mouseClick(window->findChild<QPushButton*>("IDbutton(0)"), Qt::LeftButton);

    // Global goal of team 4: "100% of" "Flight Group" <the second> with
    // 500 points; the strings of its first trigger.
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDggXvT");
        Pick(W<QComboBox>(d, "IDlbGoalSet"), 3);
        Pick(W<QComboBox>(d, "IDcondition(1)"), 1);
        Pick(W<QComboBox>(d, "IDcondition(2)"), 1);
        Pick(W<QComboBox>(d, "IDcondition(0)"), 2);
        auto* points = W<QLineEdit>(d, "IDunknownB(1)");
        points->selectAll();
        Type(points, "500");
        W<QPushButton>(d, "IDbutton(2)")->click();
        d->close();
    });
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDggUserS");
        Type(W<QLineEdit>(d, "IDunknown(0)"), "Destroy the second wing");
        d->close();
    });
    Trigger("missionItem(7)");

    // Three radio messages: two gated by the second flight group, one by
    // team 4; team 2 receives the last.
    const int messagesBefore = session->doc.messageCount(Platform::Xvt);
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDradio");
        const char* texts[3] = {"Red leader standing by", "Watch your six", "Team 4 is down"};
        for (int m = 0; m < 3; ++m) {
            W<QPushButton>(d, "IDbutton(0)")->click();  // Insert
            auto* text = W<QLineEdit>(d, "IDunknown(0)");
            text->selectAll();
            Type(text, texts[m]);
            Pick(W<QComboBox>(d, "IDcondition(1)"), m < 2 ? 1 : 12);  // Flight Group / Team
            Pick(W<QComboBox>(d, "IDcondition(2)"), m < 2 ? 1 : 3);
            Pick(W<QComboBox>(d, "IDcondition(0)"), 2);
        }
        W<QAbstractButton>(d, "IDseeMe(1)")->click();
        d->close();
    });
    Trigger("missionItem(4)");

    // Completion texts of team 2.
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDconButXvT");
        Pick(W<QComboBox>(d, "IDconditionB"), 1);
        Type(W<QLineEdit>(d, "IDconAir(0)"), "Team 2 wins the day");
        d->close();
    });
    Trigger("missionItem(3)");

    // Mission class "Battle".
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDtfxvMH");
        Pick(W<QComboBox>(d, "IDconditionB"), 5);
        d->close();
    });
    Trigger("missionItem(9)");

    // A description of three lines.
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDxvtBMDes");
        auto* box = W<QPlainTextEdit>(d, "IDunknown");
        box->selectAll();
        Type(box, "Escort the convoy");
        QTest::keyClick(box, Qt::Key_Return);
        Type(box, "Watch for mines");
        QTest::keyClick(box, Qt::Key_Return);
        Type(box, "Return home");
        d->close();
    });
    Trigger("briefingItem(6)");
    EXPECT_EQ(session->state.dirty, 1);

    const std::vector<std::uint8_t> file = SaveAsAndReopen("mission.tie");
    ASSERT_FALSE(file.empty());
    const XvtHalf& x = session->doc.xvt;
    // Header byte 100: the mission class.
    EXPECT_EQ(file[100], 5);
    EXPECT_EQ(x.header.byte(XvtHeader::missionClass), 5);
    // Team 4's primary goal, trigger A and points.
    const XvtGlobalGoal& goal = x.globalGoals[3];
    const Field a = XvtGlobalGoal::goalField(0, XvtGlobalGoalEntry::triggerA);
    EXPECT_EQ(goal.byte(a, 0), 2);
    EXPECT_EQ(goal.byte(a, 1), 1);
    EXPECT_EQ(goal.byte(a, 2), 1);
    EXPECT_EQ(goal.byte(a, 3), 0);
    EXPECT_EQ(goal.byte(XvtGlobalGoal::goalField(0, XvtGlobalGoalEntry::points)), 10);
    EXPECT_EQ(TextOf(x.globalGoalStrings[3].element(XvtGlobalGoalStrings::texts, 0,
                                                    XvtGlobalGoalStrings::kTextWidth)),
              "Destroy the second wing");
    // The radio messages, found by their texts.
    ASSERT_EQ(session->doc.messageCount(Platform::Xvt), messagesBefore + 3);
    auto message = [&](const std::string& text) -> const XvtMessage* {
        for (int m = 0; m < session->doc.messageCount(Platform::Xvt); ++m)
            if (TextOf(x.messages[static_cast<std::size_t>(m)].span(XvtMessage::text)) == text)
                return &x.messages[static_cast<std::size_t>(m)];
        return nullptr;
    };
    for (const char* text : {"Red leader standing by", "Watch your six"}) {
        const XvtMessage* m = message(text);
        ASSERT_NE(m, nullptr) << text;
        EXPECT_EQ(m->byte(XvtMessage::triggerA, 0), 2);
        EXPECT_EQ(m->byte(XvtMessage::triggerA, 1), 1);
        EXPECT_EQ(m->byte(XvtMessage::triggerA, 2), 1);
    }
    const XvtMessage* teamMessage = message("Team 4 is down");
    ASSERT_NE(teamMessage, nullptr);
    EXPECT_EQ(teamMessage->byte(XvtMessage::triggerA, 1), 12);
    EXPECT_EQ(teamMessage->byte(XvtMessage::triggerA, 2), 3);
    EXPECT_EQ(teamMessage->byte(XvtMessage::sentToTeam, 1), 1);
    // No other team's goal changed.
    EXPECT_EQ(x.globalGoals[2].byte(a, 1), 0);
    // Team 2's first completion text.
    EXPECT_EQ(TextOf(x.teams[1].element(XvtTeam::endMessages, 0, 64)), "Team 2 wins the day");
    EXPECT_EQ(TextOf(x.teams[0].element(XvtTeam::endMessages, 0, 64)), "");
    // The description, the file's last 1024 bytes: "$" between the lines,
    // NULs after the text.
    const std::string lines = "Escort the convoy$Watch for mines$Return home";
    const auto description = file.end() - 1024;
    EXPECT_EQ(std::string(description, description + static_cast<std::ptrdiff_t>(lines.size())), lines);
    EXPECT_TRUE(std::all_of(description + static_cast<std::ptrdiff_t>(lines.size()), file.end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(x.description.substr(0, 48), "Escort the convoy\r\nWatch for mines\r\nReturn home ");
}

TEST_F(MissionDialogsE2eTest, TiePilotSurvivalIffNamesAndCompletion) {
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    Trigger("pilotItem(1)");  // "&Captured"
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDiffCodes");
        TypeOver(W<QLineEdit>(d, "IDunknown(0)"), "Rebels");
        TypeOver(W<QLineEdit>(d, "IDunknown(3)"), "Pirates");
        d->close();
    });
    Trigger("missionItem(6)");
    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDconButTIE");
        Type(W<QLineEdit>(d, "IDconAir(0)"), "The Emperor is pleased");
        d->close();
    });
    Trigger("missionItem(3)");

    const std::vector<std::uint8_t> file = SaveAsAndReopen("mission.tie");
    ASSERT_GE(file.size(), 458u);
    // Header byte 13: pilot captured; the check follows the file.
    EXPECT_EQ(file[13], 1);
    EXPECT_TRUE(window->findChild<QAction*>("pilotItem(1)")->isChecked());
    // IFF names at 410 + 12 i, completion text 0 at 24.
    EXPECT_EQ(std::string(file.begin() + 410, file.begin() + 417), std::string("Rebels\0", 7));
    EXPECT_EQ(std::string(file.begin() + 446, file.begin() + 454), std::string("Pirates\0", 8));
    EXPECT_EQ(std::string(file.begin() + 24, file.begin() + 47),
              std::string("The Emperor is pleased\0", 23));
}

}  // namespace
}  // namespace qmr
