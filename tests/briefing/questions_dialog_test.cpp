/*
 * Drives the briefing question dialog through its widgets, menus and key events, and checks the
 * loaded mission document behind it. The document holds a pre-mission and a post-mission question
 * set. The dialog's session (briefing or debriefing), officer and question choices pick one page
 * in the matching set, at index officer * 5 + question; for example, secret order question 3 is 1
 * * 5 + 2 = 7. File prompts are answered from a queue on the test mission, and messages are
 * recorded there. Each test also checks that the document's dirty flag moves only on real edits.
 */
#include "briefing/questions_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "briefing/core/question_rules.h"
#include "common/named_pipe.h"
#include "document/mission_file.h"
#include "editor/control_name.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using testing::LoadedMission;

// Both helpers return references into the live document, so a test's writes are what the dialog
// reads, and the dialog's writes are what the test sees.
QuestionSet& Pre(LoadedMission& m) { return m.session->doc.tie.preMissionQuestions; }
QuestionSet& Post(LoadedMission& m) { return m.session->doc.tie.postMissionQuestions; }

// A TIE Fighter mission whose twenty pages are empty.
void ClearPages(LoadedMission& m) {
    // Both sets are cleared, so tests that search all pages for a typed text find no leftover
    // match from the loaded mission.
    for (QuestionSet* set : {&Pre(m), &Post(m)})
        for (int k = 0; k < kQuestionCount; ++k) StoreQuestionText(*set, k, "");
}

QAction* Action(QWidget* d, const QString& name) {
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void; a missing action is reported by name and null is still returned.
    auto* a = d->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a;
}
QRadioButton* Option(QWidget* d, const QString& name) {
    // Same lookup pattern as Action, for the radio buttons that mirror the Edit menu's choices.
    auto* o = d->findChild<QRadioButton*>(name);
    EXPECT_NE(o, nullptr) << name.toStdString();
    return o;
}
// The panel label is looked up by its fixed name and dereferenced without a check; its caption
// follows the session.
QString Panel(QWidget* d) { return d->findChild<QLabel*>("IDbriefQApanel(1)")->text(); }
QString BoxText(QuestionsDialog& d) { return d.textBox()->toPlainText(); }

// The entries of a check-mark group that are checked.
std::vector<int> Checked(QWidget* d, const char* item, int count) {
    // Builds each name as item(i) for i below count, so the result lists checked indices in
    // ascending order; a caller passes the group's full size.
    std::vector<int> on;
    for (int i = 0; i < count; ++i)
        if (Action(d, ControlName(QLatin1String(item), i))->isChecked()) on.push_back(i);
    return on;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // An ASSERT here returns only from this helper, not from the calling test, but the failure is
    // still recorded; Truncate lets shorter contents replace a longer file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    // A missing or unreadable file yields an empty array, which the tests compare against expected
    // bytes.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

TEST(QuestionsDialogTest, OpensAtTheBriefingSessionFlightOfficerQuestionOne) {
    LoadedMission m(false, 2);
    // Page 0 holds CRLF in the document; the box is expected to show a bare LF.
    StoreQuestionText(Pre(m), 0, "What is our target?\r\nThe [convoy].");
    for (QuestionSet* set : {&Pre(m), &Post(m)}) {
        // Nonzero stored selections in both sets are set up, to show that the dialog ignores them
        // on opening and writes zeros back.
        set->session = 1;
        set->officer = 1;
        set->question = 4;
    }
    QuestionsDialog d(m.editor);
    EXPECT_EQ(d.objectName(), "IDbriefQA");
    EXPECT_EQ(d.windowTitle(), "Direct Mission Inquiry");
    EXPECT_EQ(Panel(&d), "Briefing Questions");
    const QString captions[] = {"Briefing Session", "Debriefing Session", "Flight Officer Questions",
                                "Secret Order Questions"};
    const QString names[] = {"IDbriefMode(0)", "IDbriefMode(1)", "IDbriefOption(0)", "IDbriefOption(1)"};
    // Even indices are the first choice in each pair (briefing, flight officer), which is the only
    // one checked on opening.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Option(&d, names[i])->text(), captions[i]);
        EXPECT_EQ(Option(&d, names[i])->isChecked(), i % 2 == 0) << i;
    }
    for (int q = 0; q < 5; ++q) {
        QRadioButton* option = Option(&d, ControlName("IDbriefQuestion", q));
        EXPECT_EQ(option->text(), QString("Briefing Question %1").arg(q + 1));
        EXPECT_EQ(option->isChecked(), q == 0);
    }
    auto* box = d.findChild<QPlainTextEdit*>("IDbriefText");
    ASSERT_EQ(box, d.textBox());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(BoxText(d), "What is our target?\nThe [convoy].");
    EXPECT_FALSE(Action(&d, "pageItem(3)")->isEnabled());  // &Flag
    // Edit entries are indexed with separators counted: 0 briefing, 3 flight officer, 6 question
    // 1.
    EXPECT_EQ(Checked(&d, "editItem", 11), (std::vector<int>{0, 3, 6}));
    for (QuestionSet* set : {&Pre(m), &Post(m)}) {
        EXPECT_EQ(set->session, 0);
        EXPECT_EQ(set->officer, 0);
        EXPECT_EQ(set->question, 0);
    }
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(QuestionsDialogTest, MenusHaveTheirEntries) {
    LoadedMission m(false, 1);
    QuestionsDialog d(m.editor);
    const std::pair<const char*, const char*> entries[] = {
        {"pageItem(0)", "&Import Text"}, {"pageItem(1)", "&Export Text"},
        {"pageItem(3)", "&Flag"},        {"pageItem(5)", "&Close"},
        {"flagItem(0)", "Goal &Type"},   {"flagItem(1)", "C&ondition"},
        {"goalItem(0)", "&Void Goal"},   {"goalItem(1)", "&Primary"},
        {"goalItem(2)", "&Secondary"},   {"goalItem(3)", "S&ecret"},
        {"goalItem(4)", "&Bonus"},       {"conditionItem(0)", "&Void Condition"},
        {"conditionItem(1)", "Unknown 0&1"}, {"conditionItem(2)", "Unknown 0&2"},
        {"conditionItem(3)", "Unknown 0&3"}, {"conditionItem(4)", "&Successful"},
        {"conditionItem(5)", "&Unsuccessful"}, {"editItem(0)", "&Briefing Session"},
        {"editItem(1)", "&Debriefing Session"}, {"editItem(3)", "&Flight Officer Questions"},
        {"editItem(4)", "&Secret Order Questions"}, {"editItem(6)", "Briefing Question &1"},
        {"editItem(10)", "Briefing Question &5"},
    };
    for (const auto& [name, caption] : entries) EXPECT_EQ(Action(&d, name)->text(), caption) << name;
    for (const char* separator : {"pageItem(2)", "pageItem(4)", "editItem(2)", "editItem(5)"})
        EXPECT_TRUE(Action(&d, separator)->isSeparator()) << separator;
    // The flag entries sit in their submenus, the submenus under "&Flag".
    EXPECT_EQ(Action(&d, "goalItem(4)")->parent(), d.findChild<QMenu*>("flagItem(0)"));
    EXPECT_EQ(Action(&d, "conditionItem(5)")->parent(), d.findChild<QMenu*>("flagItem(1)"));
    EXPECT_EQ(d.findChild<QMenu*>("flagItem(0)")->menuAction(), Action(&d, "flagItem(0)"));
    auto* flag = d.findChild<QMenu*>("pageItem(3)");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->actions().contains(Action(&d, "flagItem(1)")));
    EXPECT_EQ(d.findChild<QMenu*>("mnuQuestion")->title(), "&Question");
    EXPECT_EQ(d.findChild<QMenu*>("mnuEdit")->title(), "&Edit");
}

TEST(QuestionsDialogTest, SecretOrderQuestionThreeEditsPreMissionPageSeven) {
    LoadedMission m(false, 1);
    // Page 7 is officer 1 (secret order) and question index 2: 1 * 5 + 2.
    StoreQuestionText(Pre(m), 7, "");
    // Copies of both sets are taken before editing, so the loop below can show that only
    // pre-mission page 7 changed.
    const QuestionSet post = Post(m);
    const auto texts = Pre(m).texts;
    QuestionsDialog d(m.editor);
    Option(&d, "IDbriefOption(1)")->click();
    Option(&d, "IDbriefQuestion(2)")->click();
    EXPECT_EQ(BoxText(d), "");
    EXPECT_EQ(m.session->state.dirty, 0);
    // Return in the box is stored as CRLF, so the length is 4 + 2 + 7 = 13.
    QTest::keyClicks(d.textBox(), "Why?");
    QTest::keyClick(d.textBox(), Qt::Key_Return);
    QTest::keyClicks(d.textBox(), "Orders.");
    EXPECT_EQ(Pre(m).texts[7], "Why?\r\nOrders.");
    EXPECT_EQ(Pre(m).lengths[7], 13u);
    EXPECT_EQ(m.session->state.dirty, 1);
    for (int k = 0; k < kQuestionCount; ++k) {
        if (k != 7) {
            EXPECT_EQ(Pre(m).texts[static_cast<std::size_t>(k)], texts[static_cast<std::size_t>(k)]);
        }
        EXPECT_EQ(Post(m).texts[static_cast<std::size_t>(k)], post.texts[static_cast<std::size_t>(k)]);
    }
    // The Edit menu follows the radio buttons: 4 is secret order and 8 is question 3 (6 + 2).
    EXPECT_EQ(Checked(&d, "editItem", 11), (std::vector<int>{0, 4, 8}));
}

// Keys typed into the page box fold into one step only for one page: a
// text typed on another page is a step of its own.
TEST(QuestionsDialogTest, TextsTypedOnTwoPagesAreTwoSteps) {
    // History is started before the dialog exists, so the count below holds only the two typed
    // steps.
    LoadedMission m(false, 1);
    ClearPages(m);
    m.editor.startHistory();
    QuestionsDialog d(m.editor);
    QTest::keyClicks(d.textBox(), "Why?");
    Option(&d, "IDbriefQuestion(2)")->click();
    QTest::keyClicks(d.textBox(), "Who?");
    EXPECT_EQ(m.editor.history().count(), 2);
    // Undo removes only the second step; "Why?" stays on page 0 and "Who?" leaves page 2.
    m.editor.undo();
    const auto& texts = Pre(m).texts;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Why?"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Who?"), 0);
}

TEST(QuestionsDialogTest, DebriefingKeepsOfficerAndQuestionAndShowsThePagesFlags) {
    LoadedMission m(false, 1);
    StoreQuestionText(Post(m), 7, "We lost the freighter.");
    // Goal 3 and condition 4 are both inside their menus (5 goal entries, 6 condition entries), so
    // they show as checks.
    Post(m).goals[7] = 3;
    Post(m).conditions[7] = 4;
    QuestionsDialog d(m.editor);
    // Officer and question are chosen in the briefing session first; switching sessions afterward
    // must keep them and land on post-mission page 7.
    Action(&d, "editItem(4)")->trigger();  // secret order
    Action(&d, "editItem(8)")->trigger();  // question 3
    Option(&d, "IDbriefMode(1)")->click();
    EXPECT_EQ(Panel(&d), "Debriefing Questions");
    EXPECT_EQ(BoxText(d), "We lost the freighter.");
    EXPECT_TRUE(Option(&d, "IDbriefOption(1)")->isChecked());
    EXPECT_TRUE(Option(&d, "IDbriefQuestion(2)")->isChecked());
    // The Flag menu is enabled only in the debriefing session.
    EXPECT_TRUE(Action(&d, "pageItem(3)")->isEnabled());
    EXPECT_EQ(Checked(&d, "goalItem", 5), std::vector<int>{3});
    EXPECT_EQ(Checked(&d, "conditionItem", 6), std::vector<int>{4});
    EXPECT_EQ(Checked(&d, "editItem", 11), (std::vector<int>{1, 4, 8}));
    for (int q = 0; q < 5; ++q) {
        EXPECT_EQ(Option(&d, ControlName("IDbriefQuestion", q))->text(),
                  QString("Debriefing Question %1").arg(q + 1));
        EXPECT_EQ(Action(&d, ControlName("editItem", 6 + q))->text(),
                  QString("Debriefing Question &%1").arg(q + 1));
    }
    // The session choice is written into both sets, and each set keeps the officer and question
    // that were chosen.
    EXPECT_EQ(Post(m).session, 1);
    EXPECT_EQ(Pre(m).session, 1);
    EXPECT_EQ(Pre(m).officer, 1);
    EXPECT_EQ(Post(m).question, 2);

    // Choosing the checked entry again keeps it checked.
    Action(&d, "editItem(4)")->trigger();
    EXPECT_TRUE(Action(&d, "editItem(4)")->isChecked());
    EXPECT_TRUE(Option(&d, "IDbriefOption(1)")->isChecked());

    Action(&d, "editItem(0)")->trigger();
    EXPECT_TRUE(Option(&d, "IDbriefMode(0)")->isChecked());
    EXPECT_EQ(Panel(&d), "Briefing Questions");
    EXPECT_FALSE(Action(&d, "pageItem(3)")->isEnabled());
    EXPECT_EQ(Option(&d, "IDbriefQuestion(4)")->text(), "Briefing Question 5");
    EXPECT_EQ(Action(&d, "editItem(10)")->text(), "Briefing Question &5");
    // Back in briefing, the box shows pre-mission page 7, with its stored CRLF shown as LF.
    EXPECT_EQ(BoxText(d), ToQString(Pre(m).texts[7]).replace("\r\n", "\n"));
    // None of the selection changes above set the dirty flag.
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(QuestionsDialogTest, FlagsSetTheDebriefingPagesBytes) {
    LoadedMission m(false, 1);
    // Page 1 is officer 0, question index 1; its flags start at 0 so that each choice below is
    // visible.
    Post(m).goals[1] = 0;
    Post(m).conditions[1] = 0;
    const auto goals = Post(m).goals;
    const auto conditions = Post(m).conditions;
    QuestionsDialog d(m.editor);
    // Still in the briefing session; the goal entry's trigger is expected to have no effect.
    d.SelectQuestion(1);
    // In the briefing session the flags are not offered.
    Action(&d, "goalItem(4)")->trigger();
    EXPECT_EQ(Post(m).goals[1], 0);
    EXPECT_EQ(m.session->state.dirty, 0);

    d.SelectSession(1);
    // Goal 1 is chosen twice; dirty is reset before each choice, and it is set again even when the
    // value is unchanged.
    for (int g : {4, 1, 1}) {
        m.session->state.dirty = 0;
        Action(&d, ControlName("goalItem", g))->trigger();
        EXPECT_EQ(Post(m).goals[1], g);
        EXPECT_EQ(Checked(&d, "goalItem", 5), std::vector<int>{g});
        EXPECT_EQ(m.session->state.dirty, 1);
    }
    // Choosing a condition leaves the goal chosen last (1) checked and stored.
    for (int c : {5, 2}) {
        m.session->state.dirty = 0;
        Action(&d, ControlName("conditionItem", c))->trigger();
        EXPECT_EQ(Post(m).conditions[1], c);
        EXPECT_EQ(Checked(&d, "conditionItem", 6), std::vector<int>{c});
        EXPECT_EQ(Checked(&d, "goalItem", 5), std::vector<int>{1});
        EXPECT_EQ(m.session->state.dirty, 1);
    }
    // The loop skips page 1; every other page keeps the flags copied before the dialog opened.
    for (int k = 0; k < kQuestionCount; ++k) {
        if (k == 1) continue;
        EXPECT_EQ(Post(m).goals[static_cast<std::size_t>(k)], goals[static_cast<std::size_t>(k)]);
        EXPECT_EQ(Post(m).conditions[static_cast<std::size_t>(k)], conditions[static_cast<std::size_t>(k)]);
    }
}

TEST(QuestionsDialogTest, FlagsBeyondTheMenusShowNoMarkAndStayUntilChosen) {
    LoadedMission m(false, 1);
    // Goal 7 and condition 200 lie beyond the menus' 5 and 6 entries, so no entry matches them.
    Post(m).goals[0] = 7;
    Post(m).conditions[0] = 200;
    Post(m).goals[2] = 2;
    Post(m).conditions[2] = 3;
    QuestionsDialog d(m.editor);
    d.SelectSession(1);
    EXPECT_TRUE(Checked(&d, "goalItem", 5).empty());
    EXPECT_TRUE(Checked(&d, "conditionItem", 6).empty());
    // Moving to page 2 and back shows that checks are recomputed for each page, not left from the
    // previous one.
    d.SelectQuestion(2);
    EXPECT_EQ(Checked(&d, "goalItem", 5), std::vector<int>{2});
    d.SelectQuestion(0);
    EXPECT_TRUE(Checked(&d, "goalItem", 5).empty());
    EXPECT_TRUE(Checked(&d, "conditionItem", 6).empty());
    // Showing an out-of-range flag leaves the stored byte as it was and does not mark the
    // document.
    EXPECT_EQ(Post(m).goals[0], 7);
    EXPECT_EQ(Post(m).conditions[0], 200);
    EXPECT_EQ(m.session->state.dirty, 0);

    // Choosing a goal replaces only the goal; the out-of-range condition 200 stays and still shows
    // no check.
    Action(&d, "goalItem(3)")->trigger();
    EXPECT_EQ(Post(m).goals[0], 3);
    EXPECT_EQ(Post(m).conditions[0], 200);
    EXPECT_TRUE(Checked(&d, "conditionItem", 6).empty());
}

TEST(QuestionsDialogTest, KeysThatChangeNothingStoreNothing) {
    LoadedMission m(false, 1);
    StoreQuestionText(Pre(m), 0, "Abc");
    QuestionsDialog d(m.editor);
    // Navigation, a bare modifier and Tab each leave the text unchanged; Tab is not typed into the
    // page.
    for (int key : {Qt::Key_Left, Qt::Key_End, Qt::Key_Shift, Qt::Key_Tab})
        QTest::keyClick(d.textBox(), static_cast<Qt::Key>(key));
    // Alt+Q opens the Question menu rather than typing a character into the box.
    QTest::keyClick(d.textBox(), Qt::Key_Q, Qt::AltModifier);  // the menu's key
    EXPECT_EQ(Pre(m).texts[0], "Abc");
    EXPECT_EQ(BoxText(d), "Abc");
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(QuestionsDialogTest, TheBoxTakesNoMoreThan32767CharactersWhenTyping) {
    LoadedMission m(false, 1);
    // 32765 letters plus CRLF fill exactly 32767 characters, the box's limit.
    std::string full(32765, 'a');
    full += "\r\n";  // a line break counts two
    StoreQuestionText(Pre(m), 0, full);
    QuestionsDialog d(m.editor);
    d.textBox()->moveCursor(QTextCursor::End);
    QTest::keyClick(d.textBox(), Qt::Key_B);
    QTest::keyClick(d.textBox(), Qt::Key_Return);
    EXPECT_EQ(Pre(m).texts[0], full);
    EXPECT_EQ(m.session->state.dirty, 0);
    // Backspace removes the whole line break, freeing two characters: 32765 remain.
    QTest::keyClick(d.textBox(), Qt::Key_Backspace);
    EXPECT_EQ(Pre(m).texts[0], std::string(32765, 'a'));
    EXPECT_EQ(Pre(m).lengths[0], 32765u);
    // Of "bcd" only "b" and "c" fit, bringing the length back to 32767; "d" is dropped.
    QTest::keyClicks(d.textBox(), "bcd");
    EXPECT_EQ(Pre(m).texts[0], std::string(32765, 'a') + "bc");
    EXPECT_EQ(Pre(m).lengths[0], 32767u);
}

// ---------------------------------------------------------------- import

class QuestionsFileTest : public ::testing::Test {
protected:
    // Runs after the members below are built; every page starts empty for each import or export
    // test.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ClearPages(m);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Members are built in declaration order, so the temporary folder exists before the mission
    // does.
    LoadedMission m{false, 1};
};

TEST_F(QuestionsFileTest, ImportAsksForATextFileAndCancelChangesNothing) {
    StoreQuestionText(Pre(m), 0, "Keep me");
    QuestionsDialog d(m.editor);
    // An empty answer stands for the user cancelling the open prompt.
    m.prompts.fileAnswers.push_back(std::nullopt);
    Action(&d, "pageItem(0)")->trigger();
    ASSERT_EQ(m.prompts.fileRequests.size(), 1u);
    const FileDialogRequest& r = m.prompts.fileRequests[0];
    EXPECT_EQ(r.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(r.title, "Select a Text File to Import");
    EXPECT_EQ(r.filter, "Text files (*.txt)...|*.txt|All formats...|*.*");
    EXPECT_EQ(r.defaultExtension, "txt");
    EXPECT_EQ(r.initialFileName, "untitled");
    // The flags value is compared as a whole number; the test does not break it into bits.
    EXPECT_EQ(r.flags, 38916);
    EXPECT_EQ(Pre(m).texts[0], "Keep me");
    EXPECT_EQ(m.session->state.dirty, 0);
    EXPECT_TRUE(m.prompts.messages.empty());
}

TEST_F(QuestionsFileTest, ImportTakesTheFilesBytesWithItsLineBreaks) {
    struct Case {
        const char* name;
        QByteArray file;
        std::string page;
        int session;
    };
    // Bare LFs become CRLF, existing CRLF pairs are kept, and bytes above 127 pass through
    // unchanged; an empty file still replaces the page and marks the document.
    const Case cases[] = {
        {"empty file", "", "", 0},
        {"bare line feeds", "What now?\nReturn to base.\n", "What now?\r\nReturn to base.\r\n", 0},
        {"CR LF", "Who?\r\n[Thrawn]\xE9", "Who?\r\n[Thrawn]\xE9", 1},
    };
    for (const Case& c : cases) {
        StoreQuestionText(Pre(m), 3, "old text");
        StoreQuestionText(Post(m), 3, "old text");
        m.session->state.dirty = 0;
        // A fresh dialog for each case, with dirty reset, so each case's mark and message count
        // stand alone.
        QuestionsDialog d(m.editor);
        d.SelectSession(c.session);
        d.SelectQuestion(3);
        WriteFile(Path("page.txt"), c.file);
        m.prompts.fileAnswers.push_back(Path("page.txt"));
        Action(&d, "pageItem(0)")->trigger();
        // Only the set of the chosen session takes the import; page 3 is officer 0, question 3.
        QuestionSet& set = c.session == 0 ? Pre(m) : Post(m);
        QuestionSet& other = c.session == 0 ? Post(m) : Pre(m);
        EXPECT_EQ(set.texts[3], c.page) << c.name;
        EXPECT_EQ(set.lengths[3], c.page.size()) << c.name;
        EXPECT_EQ(other.texts[3], "old text") << c.name;
        // The box's page text is read back in the document's CRLF form, not the LF form shown on
        // screen.
        EXPECT_EQ(d.textBox()->pageText(), c.page) << c.name;
        EXPECT_EQ(m.session->state.dirty, 1) << c.name;
    }
    EXPECT_TRUE(m.prompts.messages.empty());
}

TEST_F(QuestionsFileTest, ImportRefusesWhatTheBoxWouldNotTakeNamingTheCharacterAndItsPlace) {
    struct Case {
        const char* name;
        int session;
        QByteArray file;
        QString named;  // the character and its place, as the message names them
    };
    // A page of exactly the box's limit in plain letters, used to build the overflow cases.
    const QByteArray full(kQuestionBoxChars, 'a');
    const Case cases[] = {
        {"the page marker", 0, "ab\r\ncd\xFF" "ef", "the character \"\u00FF\" (code 255) at position 7 (line 2, column 3)"},
        {"a bracket code", 1, "Who?\n\x01", "the control code 1 at position 6 (line 2, column 1)"},
        {"the other bracket code", 0, QByteArray("x\x02y"), "the control code 2 at position 2 (line 1, column 2)"},
        {"one character over the box", 0, full + "b", "the character \"b\" (code 98) at position 32768 (line 1, column 32768)"},
        {"a line break over the box", 1, full.left(kQuestionBoxChars - 1) + "\n",
         "a line break at position 32767 (line 1, column 32767)"},
        {"far too large", 0, QByteArray(2 * 65535 + 1, '\n'), "a line break at position 16384 (line 16384, column 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreQuestionText(Pre(m), 0, "Keep me");
        StoreQuestionText(Post(m), 0, "Keep me");
        m.session->state.dirty = 0;
        m.prompts.messages.clear();
        QuestionsDialog d(m.editor);
        d.SelectSession(c.session);
        WriteFile(Path("page.txt"), c.file);
        m.prompts.fileAnswers.push_back(Path("page.txt"));
        Action(&d, "pageItem(0)")->trigger();
        // A refused import leaves both sets, the length, the box and the dirty flag as they were,
        // and shows one message naming the file.
        EXPECT_EQ(Pre(m).texts[0], "Keep me");
        EXPECT_EQ(Post(m).texts[0], "Keep me");
        EXPECT_EQ(Pre(m).lengths[0], 7u);
        EXPECT_EQ(BoxText(d), "Keep me");
        EXPECT_EQ(m.session->state.dirty, 0);
        ASSERT_EQ(m.prompts.messages.size(), 1u);
        EXPECT_EQ(m.prompts.messages[0].title, "Import Text");
        EXPECT_TRUE(m.prompts.messages[0].text.contains(Path("page.txt")));
        EXPECT_TRUE(m.prompts.messages[0].text.contains(c.named)) << m.prompts.messages[0].text.toStdString();
    }
}

#ifndef _WIN32
// A pipe or a device is refused without waiting on it, and so is a file far
// larger than any page, each named with the reason.
TEST_F(QuestionsFileTest, ImportReadsOnlyAFileAPageCouldComeFrom) {
    // A FIFO made in the temporary folder; the import must report it rather than read from it.
    const testing::NamedPipe pipe(QFile::encodeName(Path("pipe.txt")).toStdString());
    ASSERT_TRUE(pipe.made());
    {
        QFile huge(Path("huge.txt"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // One byte over 64 times the box's limit; this size alone is enough for the file to be
        // refused.
        ASSERT_TRUE(huge.resize(64 * static_cast<qint64>(kQuestionBoxChars) + 1));
    }
    const std::pair<QString, QString> cases[] = {
        {Path("pipe.txt"), "Is a pipe, not a regular file"},
        {"/dev/zero", "Is a device, not a regular file"},
        {Path("huge.txt"), "Far larger than any question page can be"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file.toStdString());
        StoreQuestionText(Pre(m), 0, "Keep me");
        m.session->state.dirty = 0;
        m.prompts.messages.clear();
        QuestionsDialog d(m.editor);
        m.prompts.fileAnswers.push_back(file);
        Action(&d, "pageItem(0)")->trigger();
        EXPECT_EQ(Pre(m).texts[0], "Keep me");
        EXPECT_EQ(BoxText(d), "Keep me");
        EXPECT_EQ(m.session->state.dirty, 0);
        ASSERT_EQ(m.prompts.messages.size(), 1u);
        EXPECT_EQ(m.prompts.messages[0].title, "Import Text");
        // The whole message text is compared, so its wording, line breaks and the path in it are
        // checked exactly.
        EXPECT_EQ(m.prompts.messages[0].text.toStdString(),
                  ("The file\n" + file + "\ncould not be read: " + reason + "\n\nThe page has not been changed.")
                      .toStdString());
    }
}
#endif

TEST_F(QuestionsFileTest, AnImportedPageIsSavedAndReadBackAsShown) {
    // The largest page the box takes: a line break counts two.
    const QByteArray largest = QByteArray("[Vader] \xE9") + QByteArray(kQuestionBoxChars - 11, 'a') + "\n";
    // The first file ends with a lone CR; whatever form it takes, the check is that the saved and
    // reloaded page equals what the box shows.
    for (const QByteArray& file : {QByteArray("Who?\n[The Emperor]\r\nTr\xE8s bien.\r"), largest}) {
        m.prompts.messages.clear();
        QuestionsDialog d(m.editor);
        d.SelectSession(1);
        WriteFile(Path("page.txt"), file);
        m.prompts.fileAnswers.push_back(Path("page.txt"));
        Action(&d, "pageItem(0)")->trigger();
        EXPECT_TRUE(m.prompts.messages.empty());
        const std::string shown = d.textBox()->pageText();
        EXPECT_EQ(Post(m).texts[0], shown);
        EXPECT_LE(shown.size(), kQuestionBoxChars);
        // The document is built into mission bytes and loaded into a second mission, and that page
        // must come back unchanged.
        const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
        ASSERT_TRUE(saved.ok) << saved.error;
        LoadedMission reopened(false, 1);
        ASSERT_TRUE(LoadMission(saved.bytes, reopened.session->doc, reopened.session->state).ok);
        EXPECT_EQ(Post(reopened).texts[0], shown);
    }
}

TEST(QuestionsDialogTest, TheBoxTakesFromTheKeyboardExactlyWhatImportTakes) {
    // A character typed: printable, and kept by the page's encoding.
    for (int b = 0; b < 256; ++b) {
        // Each byte value is turned into a character by the same conversion the pages use, and
        // typing must accept exactly the printable ones except 0xFF.
        const char code = static_cast<char>(b);
        const QString ch = ToQString(std::string_view(&code, 1));
        EXPECT_EQ(QuestionCharacterTyped(static_cast<std::uint8_t>(b)), ch[0].isPrint() && b != 0xFF) << b;
    }
    LoadedMission m(false, 1);
    StoreQuestionText(Pre(m), 0, "Abc");
    QuestionsDialog d(m.editor);
    d.textBox()->moveCursor(QTextCursor::End);
    for (QChar refused : {QChar(0xFF), QChar(0x3A9)}) {  // the page marker; no code in the page
        // Raw key events carry the character as text, so the box's filter is tested without
        // relying on a keyboard layout.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(refused));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(refused));
        QCoreApplication::sendEvent(d.textBox(), &press);
        QCoreApplication::sendEvent(d.textBox(), &release);
    }
    EXPECT_EQ(BoxText(d), "Abc");
    EXPECT_EQ(Pre(m).texts[0], "Abc");
    EXPECT_EQ(m.session->state.dirty, 0);
    // An accented character that the page's encoding holds is accepted and stored as its one byte.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
    QCoreApplication::sendEvent(d.textBox(), &press);
    QCoreApplication::sendEvent(d.textBox(), &release);
    EXPECT_EQ(Pre(m).texts[0], "Abc\xE9");
}

TEST_F(QuestionsFileTest, ImportOfAFileThatCannotBeReadSaysWhy) {
    StoreQuestionText(Pre(m), 0, "Keep me");
    QuestionsDialog d(m.editor);
    m.prompts.fileAnswers.push_back(Path("missing.txt"));
    Action(&d, "pageItem(0)")->trigger();
    EXPECT_EQ(Pre(m).texts[0], "Keep me");
    EXPECT_EQ(m.session->state.dirty, 0);
    ASSERT_EQ(m.prompts.messages.size(), 1u);
    EXPECT_TRUE(m.prompts.messages[0].text.contains(Path("missing.txt")));
    // The reason is the system's own message for a missing file, converted with the local encoding
    // as the dialog is expected to do.
    EXPECT_TRUE(m.prompts.messages[0].text.contains(QString::fromLocal8Bit(std::strerror(ENOENT))));
}

// ---------------------------------------------------------------- export

TEST_F(QuestionsFileTest, ExportWritesThePagesBytesWithoutATerminator) {
    // Page 6 of the post-mission set is officer 1, question index 1, chosen below.
    const std::string page = "Line one\r\n[Vader] says \xE9\r\n";
    StoreQuestionText(Post(m), 6, page);
    // The old file is longer than the page, so a matching result shows that the export truncates
    // it.
    WriteFile(Path("out.txt"), QByteArray(300, 'x'));  // a longer old file
    QuestionsDialog d(m.editor);
    d.SelectSession(1);
    d.SelectOfficer(1);
    d.SelectQuestion(1);
    // Export prompts too; a cancelled answer leaves the old file as it was.
    m.prompts.fileAnswers.push_back(std::nullopt);
    Action(&d, "pageItem(1)")->trigger();
    EXPECT_EQ(FileBytes(Path("out.txt")), QByteArray(300, 'x'));
    EXPECT_EQ(m.session->state.dirty, 0);

    m.prompts.fileAnswers.push_back(Path("out.txt"));
    Action(&d, "pageItem(1)")->trigger();
    ASSERT_EQ(m.prompts.fileRequests.size(), 2u);
    const FileDialogRequest& r = m.prompts.fileRequests[1];
    EXPECT_EQ(r.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(r.title, "Save As text...");
    EXPECT_EQ(r.filter, "Text files (*.txt)...|*.txt|All formats...|*.*");
    EXPECT_EQ(r.defaultExtension, "txt");
    EXPECT_EQ(r.initialFileName, "untitled");
    EXPECT_EQ(r.flags, 34822);
    // The file holds the page's bytes as stored, CRLF included, with nothing added after them.
    EXPECT_EQ(FileBytes(Path("out.txt")), QByteArray::fromStdString(page));
    EXPECT_EQ(Post(m).texts[6], page);
    // Exporting changes nothing in the mission.
    EXPECT_EQ(m.session->state.dirty, 0);
    EXPECT_TRUE(m.prompts.messages.empty());
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
}

TEST_F(QuestionsFileTest, ExportThenImportGivesTheSameText) {
    QuestionsDialog d(m.editor);
    // Officer 1 and question index 0 in the briefing session pick pre-mission page 5.
    d.SelectOfficer(1);
    QTest::keyClicks(d.textBox(), "Is the [Emperor] aware?");
    QTest::keyClick(d.textBox(), Qt::Key_Return);
    QTest::keyClick(d.textBox(), Qt::Key_Return);
    QTest::keyClicks(d.textBox(), "Tr");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Egrave, Qt::NoModifier, QString(QChar(0xE8)));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Egrave, Qt::NoModifier, QString(QChar(0xE8)));
    QCoreApplication::sendEvent(d.textBox(), &press);
    QCoreApplication::sendEvent(d.textBox(), &release);
    QTest::keyClicks(d.textBox(), "s bien.");
    // A copy, taken before the import below could change the page it came from.
    const std::string typed = Pre(m).texts[5];
    EXPECT_EQ(typed, "Is the [Emperor] aware?\r\n\r\nTr\xE8s bien.");
    m.prompts.fileAnswers.push_back(Path("page.txt"));
    Action(&d, "pageItem(1)")->trigger();
    // The session changes and officer 1 is kept; question index 4 picks post-mission page 9 (5 +
    // 4).
    d.SelectSession(1);
    d.SelectQuestion(4);
    m.prompts.fileAnswers.push_back(Path("page.txt"));
    Action(&d, "pageItem(0)")->trigger();
    EXPECT_EQ(Post(m).texts[9], typed);
    EXPECT_EQ(Post(m).lengths[9], typed.size());
    EXPECT_EQ(d.textBox()->pageText(), typed);
}

TEST_F(QuestionsFileTest, ExportIntoAReadOnlyFolderReportsAndKeepsTheOldFile) {
    const QString folder = Path("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = folder + "/answer.txt";
    WriteFile(target, "the old answer");
    // Read and search rights only, so no file can be created in the folder or replaced there.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    struct Unlock {
        QString folder;
        // Restores write rights when the test ends, skipped or failed, so the temporary folder can
        // be deleted.
        ~Unlock() { QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }
    } unlock{folder};
    // A user for whom the check still passes could write anyway, and the test would prove nothing.
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        GTEST_SKIP() << "the folder stays writable for this user (root)";

    StoreQuestionText(Pre(m), 0, "The new answer");
    QuestionsDialog d(m.editor);
    m.prompts.fileAnswers.push_back(target);
    Action(&d, "pageItem(1)")->trigger();
    ASSERT_EQ(m.prompts.messages.size(), 1u);
    EXPECT_EQ(m.prompts.messages[0].title, "Export Text");
    EXPECT_TRUE(m.prompts.messages[0].text.contains(target));
    EXPECT_TRUE(m.prompts.messages[0].text.contains(QString::fromLocal8Bit(std::strerror(EACCES))));
    EXPECT_EQ(m.prompts.messages[0].icon, QMessageBox::Warning);
    // The old file keeps its bytes and no second file is left beside it; the page and the dirty
    // flag are untouched.
    EXPECT_EQ(FileBytes(target), "the old answer");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"answer.txt"});
    EXPECT_EQ(Pre(m).texts[0], "The new answer");
    EXPECT_EQ(m.session->state.dirty, 0);
}

// ---------------------------------------------------------------- whole mission

TEST(QuestionsDialogTest, ViewingNeverWrites) {
    for (unsigned seed : {3u, 17u, 40u}) {
        // Three loaded missions are built from different seeds.
        LoadedMission m(false, 3, seed);
        // Flags beyond the menus as a loaded file may hold them.
        Post(m).goals[4] = 250;
        Post(m).conditions[5] = 9;
        // The baseline bytes are rebuilt after the out-of-range flags are set, so the comparison
        // below covers them.
        m.bytes = BuildMissionFile(m.session->doc, m.session->state).bytes;
        {
            QuestionsDialog d(m.editor);
            d.show();
            // Every session, officer and question is visited, with a Down key in each box, which
            // must not count as an edit.
            for (int s = 0; s < 2; ++s) {
                Option(&d, ControlName("IDbriefMode", s))->click();
                for (int o = 0; o < 2; ++o) {
                    Action(&d, ControlName("editItem", 3 + o))->trigger();
                    for (int q = 0; q < 5; ++q) {
                        Option(&d, ControlName("IDbriefQuestion", q))->click();
                        QTest::keyClick(d.textBox(), Qt::Key_Down);
                    }
                }
            }
            // Close hides the dialog; the scope then destroys it before the saved bytes are
            // checked.
            Action(&d, "pageItem(5)")->trigger();
            EXPECT_FALSE(d.isVisible());
        }
        // The mission must build to the same bytes as before the dialog was used.
        EXPECT_TRUE(m.SavesUnchanged()) << seed;
    }
}

TEST(QuestionsDialogTest, BytesAfterSave) {
    // Typing on pre-mission page 7 and importing into post-mission page 1 happen inside a scope,
    // so the dialog is gone before the save.
    LoadedMission m(false, 2);
    ClearPages(m);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteFile(dir.filePath("a.txt"), "Yes\nNo");
    {
        QuestionsDialog d(m.editor);
        d.SelectOfficer(1);
        d.SelectQuestion(2);
        QTest::keyClicks(d.textBox(), "Hi[x]");
        QTest::keyClick(d.textBox(), Qt::Key_Return);
        QTest::keyClicks(d.textBox(), "ok");
        d.SelectSession(1);
        d.SelectOfficer(0);
        d.SelectQuestion(1);
        m.prompts.fileAnswers.push_back(dir.filePath("a.txt"));
        Action(&d, "pageItem(0)")->trigger();
        Action(&d, "goalItem(2)")->trigger();
        Action(&d, "conditionItem(4)")->trigger();
    }
    const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
    ASSERT_TRUE(saved.ok) << saved.error;
    Bytes tail;
    // Only the end of the saved file is compared, byte for byte; each page left empty adds two
    // zero bytes.
    for (int k = 0; k < 10; ++k) {  // pre-mission: page 7 only
        if (k == 7)
            tail += Bytes{0x08, 0x00, 'H', 'i', 0x02, 'x', 0x01, 0x0A, 'o', 'k'};
        else
            tail += Bytes{0x00, 0x00};
    }
    for (int k = 0; k < 10; ++k) {  // post-mission: page 1, the last one, with its flags
        if (k == 1)
            tail += Bytes{0x0E, 0x00, 0x04, 0x02, 'Y', 'e', 's', 0x0A, 'N', 'o', 0x20, 0x20, 0xFF};
        else
            tail += Bytes{0x00, 0x00};
    }
    ASSERT_GE(saved.bytes.size(), tail.size());
    EXPECT_EQ(Bytes(saved.bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), saved.bytes.end()), tail);

    // Read back, the pages are as typed.
    Session reread;
    // A bare Session is filled from the built bytes, apart from the dialog and the editor.
    ASSERT_TRUE(LoadMission(std::span<const std::uint8_t>(saved.bytes.data(), saved.bytes.size()),
                            reread.doc, reread.state)
                    .ok);
    EXPECT_EQ(reread.doc.tie.preMissionQuestions.texts[7], "Hi[x]\r\nok");
    // The imported bare LF comes back as CRLF, and the flags chosen in the dialog are kept.
    EXPECT_EQ(reread.doc.tie.postMissionQuestions.texts[1], "Yes\r\nNo");
    EXPECT_EQ(reread.doc.tie.postMissionQuestions.goals[1], 2);
    EXPECT_EQ(reread.doc.tie.postMissionQuestions.conditions[1], 4);
}

TEST(QuestionsDialogTest, ReloadShowsTheDocumentAgainKeepingTheSelection) {
    LoadedMission m(false, 1);
    QuestionsDialog d(m.editor);
    // The dialog's own choice is debriefing, officer 1 and question index 3, which is post-mission
    // page 8.
    d.SelectSession(1);
    d.SelectOfficer(1);
    d.SelectQuestion(3);
    StoreQuestionText(Post(m), 8, "Restored\r\ntext");
    Post(m).goals[8] = 1;
    Post(m).conditions[8] = 5;
    // The stored selection is zeroed to show that the redisplay follows the dialog's choice and
    // not the document's.
    Post(m).session = Post(m).officer = Post(m).question = 0;  // as an older copy may hold them
    // After the signal the dialog shows page 8 again with its flags, writes its question back into
    // the set, and leaves the document unmarked.
    emit m.editor.documentRestored();
    EXPECT_EQ(BoxText(d), "Restored\ntext");
    EXPECT_TRUE(Option(&d, "IDbriefMode(1)")->isChecked());
    EXPECT_TRUE(Option(&d, "IDbriefOption(1)")->isChecked());
    EXPECT_TRUE(Option(&d, "IDbriefQuestion(3)")->isChecked());
    EXPECT_EQ(Checked(&d, "goalItem", 5), std::vector<int>{1});
    EXPECT_EQ(Checked(&d, "conditionItem", 6), std::vector<int>{5});
    EXPECT_EQ(Post(m).question, 3);
    EXPECT_EQ(m.session->state.dirty, 0);
}

}  // namespace
}  // namespace qmr
