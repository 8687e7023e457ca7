// The user guide inside the editor: its place in the Help menu, the built-in
// Markdown it shows, and F1, which opens it at the section about the window
// or dialog it is pressed in, over a dialog shown modally too.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "flightgroup/goals_dialog.h"
#include "mission/global_goals_dialog.h"
#include "support/form_openers.h"
#include "support/main_window_harness.h"
#include "views/guide_window.h"

namespace qmr {
namespace {

using testing::BriefingItem;
using testing::Detail;
using testing::FormCase;
using testing::Mission;

// The text of the first block the guide's view shows at its top.
QString TopHeading(const GuideWindow& guide) {
    // Reads the block under a point just inside the viewport's top-left corner, so the result
    // follows the scroll position: after scrolling to a section it is that section's heading, not
    // the document's first block.
    QTextBrowser* b = guide.browser();
    const QTextBlock block = b->cursorForPosition(QPoint(4, 4)).block();
    return block.text();
}

// Every test starts from a freshly started main window; those that need a mission open one
// themselves, and the Help menu test deliberately has none.
class GuideTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow()); }
    GuideWindow* Guide(QWidget* over) const {
        // Only direct children count, so a guide owned by a dialog is not mistaken for the main
        // window's guide; the dialog test relies on this when it expects none under the main
        // window.
        return over->findChild<GuideWindow*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

TEST_F(GuideTest, TheHelpMenuOffersTheGuideAfterItsOwnItems) {
    auto* help = window->findChild<QMenu*>("mnuAbout");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->title(), "&Help");
    const QList<QAction*> items = help->actions();
    // Exactly two items, About first and the guide second; adding any item to the Help menu fails
    // this count.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->objectName(), "mnuAboutQMR(0)");
    EXPECT_EQ(items[0]->text(), "&About QMR");
    EXPECT_EQ(items[1]->objectName(), "mnuGuide");
    EXPECT_EQ(items[1]->text(), "Quillmar &Guide");
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::Key_F1));
    // Usable with no mission open.
    EXPECT_TRUE(items[1]->isEnabled());
    items[1]->trigger();
    GuideWindow* guide = Guide(window.get());
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), "Quillmar Guide");
    EXPECT_EQ(guide->browser()->source(), GuideWindow::Source());
    // The built-in Markdown, read as Markdown: headings, not '#' lines.
    EXPECT_EQ(guide->browser()->document()->begin().text(), "Quillmar Guide");
    EXPECT_GT(guide->browser()->document()->begin().blockFormat().headingLevel(), 0);
    // Opened from the menu, the guide names no section and stays scrolled to the top.
    EXPECT_EQ(guide->section(), "");
    EXPECT_EQ(guide->browser()->verticalScrollBar()->value(), 0);
}

TEST_F(GuideTest, F1InTheMainWindowOpensTheGuideAtItsSection) {
    // The window is shown and made active so the F1 key click reaches a visible, active window and
    // its shortcut can fire.
    window->show();
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F1);
    GuideWindow* guide = Guide(window.get());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->section(), "the-main-window");
    EXPECT_EQ(TopHeading(*guide), "The main window");
    // A scroll value above zero shows the guide moved down to bring the section heading to the top
    // rather than only recording the section.
    EXPECT_GT(guide->browser()->verticalScrollBar()->value(), 0);
}

// Anchors as code hosts make them from headings.
TEST(GuideAnchorTest, FollowsTheCodeHostsRule) {
    // Headings become anchors by lowercasing, dropping punctuation such as commas, periods and
    // parentheses, and turning spaces into hyphens; existing hyphens stay, so "X-Wing vs. TIE
    // Fighter" gives "x-wing-vs-tie-fighter".
    const struct {
        const char* heading;
        const char* anchor;
    } cases[] = {
        {"The mission map window", "the-mission-map-window"},
        {"qmr, the command-line tool", "qmr-the-command-line-tool"},
        {"Undo and redo", "undo-and-redo"},
        {"Limits of the file formats (per game)", "limits-of-the-file-formats-per-game"},
        {"X-Wing vs. TIE Fighter", "x-wing-vs-tie-fighter"},
    };
    for (const auto& c : cases) EXPECT_EQ(GuideAnchor(c.heading), c.anchor) << c.heading;
}

// One case: how to open the dialog on which game, the object name it must have, and the guide
// anchor F1 must open at.
struct DialogSection {
    FormCase form;
    const char* formName;
    const char* anchor;
};

// Lets gtest print a case through the form's own printer, so failures name the dialog.
void PrintTo(const DialogSection& c, std::ostream* os) { testing::PrintTo(c.form, os); }

class GuideForDialog : public GuideTest, public ::testing::WithParamInterface<DialogSection> {};

// F1 in a dialog shown modally opens the guide at the dialog's section, in
// a window of the dialog's own that takes input while the dialog waits.
TEST_P(GuideForDialog, F1OpensTheGuideAtTheDialogsSection) {
    const DialogSection& c = GetParam();
    ASSERT_TRUE(NewMissionOf(c.form.xvt ? Platform::Xvt : Platform::TieFighter));
    std::unique_ptr<QDialog> dialog = c.form.open(window->editor());
    ASSERT_NE(dialog, nullptr);
    // Both the dialog's name and the name-to-section mapping are checked before F1 is pressed, so
    // a wrong mapping fails here rather than as a wrong scroll position.
    EXPECT_EQ(dialog->objectName(), c.formName);
    EXPECT_EQ(GuideSectionOf(c.formName), c.anchor);
    // Application modality blocks input to the main window; the guide must still open and take
    // input, which is why it must belong to the dialog.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    // The key goes to the widget holding focus, or to the dialog itself when nothing inside it has
    // focus.
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog.get();
    QTest::keyClick(focus, Qt::Key_F1);
    GuideWindow* guide = Guide(dialog.get());
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->section(), c.anchor);
    EXPECT_TRUE(guide->anchors().contains(c.anchor));
    EXPECT_EQ(GuideAnchor(TopHeading(*guide)), c.anchor);
    // The main window must not have gained a guide of its own while the dialog was up.
    EXPECT_EQ(Guide(window.get()), nullptr);
    // Hidden before the unique_ptr destroys the dialog at the end of the test.
    dialog->hide();
}

// Several dialogs share one section (arrival and departure, the goal dialogs); entries whose
// dialog has no opener in the harness build it directly in a lambda.
const DialogSection kDialogs[] = {
    {{"arrival", false, Detail(6)}, "IDarrivalFa", "arrival-and-departure"},
    {{"departure", true, Detail(7)}, "IDdepartFa", "arrival-and-departure"},
    {{"travel", false, Detail(8)}, "IDtravelFX", "travel-methods"},
    {{"orders", true, Detail(9)}, "IDordersFX", "orders"},
    {{"goals", false, Detail(10)}, "IDfgGoal", "flight-group-goals"},
    {{"goals", true, Detail(10)}, "IDxvtGoal", "flight-group-goals"},
    {{"goal strings", true, [](MissionEditor& e) { return std::make_unique<GoalStringsDialog>(e, 0, 0); }},
     "IDfgUserS", "flight-group-goals"},
    {{"full stop", false, Detail(11)}, "IDtfFullStop", "full-stop"},
    {{"waypoints", true, Detail(12)}, "IDwaypointFG", "waypoints"},
    {{"optional solutions", true, Detail(13)}, "IDoptSol", "optional-solutions"},
    {{"completion", false, Mission(3)}, "IDconButTIE", "completion-messages"},
    {{"completion", true, Mission(3)}, "IDconButXvT", "completion-messages"},
    {{"radio", false, Mission(4)}, "IDradio", "radio-messages"},
    {{"IFF codes", false, Mission(6)}, "IDiffCodes", "iff-codes"},
    {{"global goals", false, Mission(7)}, "IDtieGGed", "global-goals"},
    {{"global goals", true, Mission(7)}, "IDggXvT", "global-goals"},
    {{"global goal strings", true,
      [](MissionEditor& e) { return std::make_unique<GlobalGoalStringsDialog>(e, 0, 0, 0); }},
     "IDggUserS", "global-goals"},
    {{"mission class", true, Mission(9)}, "IDtfxvMH", "mission-class"},
    {{"description", true, [](MissionEditor& e) { return MakeDescriptionEditor(e, nullptr); }},
     "IDxvtBMDes", "description"},
    {{"map animation", false, BriefingItem(2)}, "IDbrfEditorA", "map-animation"},
    {{"map texts", true, BriefingItem(3)}, "IDbse", "map-texts"},
    {{"questions", false, BriefingItem(5)}, "IDbriefQA", "questions"},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, GuideForDialog, ::testing::ValuesIn(kDialogs));

// F1 in a View window opens the main window's guide at the window's section.
TEST_F(GuideTest, F1InAViewWindowOpensTheGuideAtItsSection) {
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    const struct {
        const char* command;
        const char* window;
        const char* anchor;
    } views[] = {{"viewMissionMap", "missionMap", "the-mission-map-window"},
                 {"viewBriefingPlayer", "IDbriefingPlayer", "the-briefing-player"},
                 {"mnuProblems", "frmProblems", "problems"},
                 {"viewFlightGroups", "frmFlightGroups", "the-flight-group-table"}};
    // Each view is opened by its command in turn; unlike a modal dialog, F1 here opens the guide
    // under the main window.
    for (const auto& v : views) {
        SCOPED_TRACE(v.window);
        Trigger(v.command);
        auto* view = window->findChild<QWidget*>(v.window);
        ASSERT_NE(view, nullptr);
        QApplication::setActiveWindow(view);
        QTest::keyClick(view->focusWidget() ? view->focusWidget() : view, Qt::Key_F1);
        GuideWindow* guide = Guide(window.get());
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->section(), v.anchor);
        // The heading at the top must give back the same anchor, so the section opened is a real
        // heading the view scrolled to.
        EXPECT_EQ(GuideAnchor(TopHeading(*guide)), v.anchor);
    }
}

// Every section the guide is opened at is a heading of the guide.
TEST(GuideSectionsTest, EverySectionNamedIsAHeadingOfTheGuide) {
    // A guide with no parent is enough to list the anchors of every heading in the built-in text.
    GuideWindow guide;
    const QStringList anchors = guide.anchors();
    for (const char* form : {"IDmain", "IDnfDia", "IDcatchme", "missionMap", "IDbriefingPlayer", "frmProblems",
                             "frmFlightGroups"}) {
        SCOPED_TRACE(form);
        EXPECT_FALSE(GuideSectionOf(form).isEmpty());
        EXPECT_TRUE(anchors.contains(GuideSectionOf(form)));
    }
    // An unknown form name maps to an empty section.
    EXPECT_EQ(GuideSectionOf("noSuchForm"), "");
    // No two headings share an anchor.
    EXPECT_EQ(anchors.size(), QSet<QString>(anchors.begin(), anchors.end()).size());
}

}  // namespace
}  // namespace qmr
