// The briefing dialogs end to end, through the real main window's Briefing
// menu: on XvT, briefing 3 gets a title and a main text, a tag, a centre, a
// zoom, boxes around two flight groups and a tag event, and teams 1 and 4
// may view it; on TIE Fighter, questions of both sessions with their flags,
// an imported page, and the secret order officer as personnel. Save As,
// Close, Open: the reopened file holds every edit, and a second Save writes
// the same bytes.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "document/coordinates.h"
#include "support/form_helpers.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::Pick;

class BriefingDialogsE2eTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow()); }

    template <class T>
    static T* W(QWidget* d, const QString& name) {
        T* w = d->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void TypeOver(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST_F(BriefingDialogsE2eTest, XvtBriefingThreeWithTextsEventsAndTeams) {
    ASSERT_TRUE(NewMissionOf(Platform::Xvt));
    QTest::mouseClick(window->findChild<QPushButton*>("IDbutton(0)"), Qt::LeftButton);
    ASSERT_EQ(session->doc.flightGroupCount(Platform::Xvt), 2);

    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDbse");
        Pick(W<QComboBox>(d, "IDcondition"), 2);
        auto* texts = W<QListWidget>(d, "IDgeneral(0)");
        auto* tags = W<QListWidget>(d, "IDgeneral(1)");
        texts->setCurrentRow(0);
        TypeOver(W<QLineEdit>(d, "Text1(0)"), "Operation Daybreak");
        texts->setCurrentRow(1);
        TypeOver(W<QLineEdit>(d, "Text1(0)"), "Escort the convoy to the jump point");
        tags->setCurrentRow(0);
        TypeOver(W<QLineEdit>(d, "Text1(1)"), "Nav Buoy");
        d->close();
    });
    Trigger("briefingItem(3)");

    prompts.modalScripts.push_back([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDbrfEditorA");
        Pick(W<QComboBox>(d, "IDgeneral(3)"), 2);
        auto* insert = W<QPushButton>(d, "IDbutton(0)");
        auto* command = W<QComboBox>(d, "IDgeneral(0)");
        auto* object = W<QComboBox>(d, "IDgeneral(1)");
        auto* x = W<QLineEdit>(d, "IDunknown(1)");
        auto* y = W<QLineEdit>(d, "IDunknown(2)");
        // Each Insert copies the selected event after it; the copy is then
        // made what it should be.
        insert->click();
        TypeOver(W<QLineEdit>(d, "IDunknown(0)"), "10");
        Pick(command, 4 - 3);  // Display Title Text, text 0
        insert->click();
        Pick(command, 5 - 3);  // Display Main Text, text 1
        Pick(object, 1);
        insert->click();
        Pick(command, 6 - 3);  // Center Map at (5, -2.5) km as typed
        TypeOver(x, "5");
        TypeOver(y, "-2.5");
        insert->click();
        Pick(command, 7 - 3);  // Zoom Map
        TypeOver(x, "2");
        TypeOver(y, "2");
        insert->click();
        Pick(command, 9 - 3);  // Box #1 around flight group 0
        insert->click();
        Pick(command, 10 - 3);  // Box #2 around flight group 1
        Pick(object, 1);
        insert->click();
        Pick(command, 18 - 3);  // Tag #1: tag 0 in red at (1, 1)
        TypeOver(x, "1");
        TypeOver(y, "1");
        Pick(W<QComboBox>(d, "IDgeneral(2)"), 1);
        auto* teams = W<QListWidget>(d, "IDteamsCanSee");
        for (int t : {0, 3})
            QTest::mouseClick(teams->viewport(), Qt::LeftButton, {},
                              teams->visualItemRect(teams->item(t)).center());
        d->close();
    });
    Trigger("briefingItem(2)");
    SaveAsAndReopen("mission.tie");

    const Briefing& b = session->doc.briefings[2];
    ASSERT_EQ(b.eventCount, 7);
    using Row = Briefing::EventRow;
    const auto w = [](double km) { return static_cast<std::int16_t>(WriteCoordinateWord(km)); };
    const Row expected[8] = {
        {10, 4, 0, 0, 0, 0},
        {10, 5, 1, 0, 0, 0},
        {10, 6, 0, w(5), w(2.5), 0},
        {10, 7, 0, w(2), w(-2), 0},
        // A box keeps only its flight group in the file.
        {10, 9, 0, 0, 0, 0},
        {10, 10, 1, 0, 0, 0},
        {10, 18, 0, w(1), w(-1), 1},
        {9999, 34, 0, 0, 0, 0},
    };
    for (int e = 0; e < 8; ++e) EXPECT_EQ(b.events[e], expected[e]) << "event " << e;
    EXPECT_EQ(b.teamVisibility, (std::array<std::uint8_t, 10>{1, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.strings[32], "Operation Daybreak");
    EXPECT_EQ(b.strings[33], "Escort the convoy to the jump point");
    EXPECT_EQ(b.strings[0], "Nav Buoy");
    // The other briefings kept theirs.
    EXPECT_EQ(session->doc.briefings[3].eventCount, session->doc.briefings[7].eventCount);
    EXPECT_EQ(session->doc.briefings[3].strings[32], "");
}

TEST_F(BriefingDialogsE2eTest, TieQuestionsFlagsImportAndPersonnel) {
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    Trigger("personnelItem(3)");

    const QString page = dir.filePath("orders.txt");
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Your true orders:\n[Protect the Emperor's agent]");
    }
    prompts.modalScripts.push_back([this, page](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDbriefQA");
        auto* text = W<QPlainTextEdit>(d, "IDbriefText");
        text->setFocus();
        text->selectAll();
        QTest::keyClicks(text, "What is our target?");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "[The convoy]");
        W<QRadioButton>(d, "IDbriefOption(1)")->click();
        W<QRadioButton>(d, "IDbriefQuestion(2)")->click();
        prompts.fileAnswers.push_back(page);
        W<QAction>(d, "pageItem(0)")->trigger();  // Import Text
        W<QRadioButton>(d, "IDbriefMode(1)")->click();
        text->selectAll();
        QTest::keyClicks(text, "Well done.");
        W<QAction>(d, "goalItem(2)")->trigger();
        W<QAction>(d, "conditionItem(4)")->trigger();
        d->close();
    });
    Trigger("briefingItem(5)");
    SaveAsAndReopen("mission.tie");

    const TieHalf& tie = session->doc.tie;
    EXPECT_EQ(tie.header.int16(TieHeader::briefingPersonnel), 3);
    EXPECT_EQ(tie.preMissionQuestions.texts[0], "What is our target?\r\n[The convoy]");
    EXPECT_EQ(tie.preMissionQuestions.texts[7],
              "Your true orders:\r\n[Protect the Emperor's agent]");
    EXPECT_EQ(tie.postMissionQuestions.texts[7], "Well done.");
    EXPECT_EQ(tie.postMissionQuestions.goals[7], 2);
    EXPECT_EQ(tie.postMissionQuestions.conditions[7], 4);
    EXPECT_TRUE(window->findChild<QAction*>("personnelItem(3)")->isChecked());
}

}  // namespace
}  // namespace qmr
