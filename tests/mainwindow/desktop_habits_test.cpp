// What a desktop program is expected to do beyond its own commands, on the
// real main window: every file dialog starts in the open mission's folder
// (or the one last used), Ctrl+S saves from the View windows too, and the
// history keys agree inside a text box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include <QWindow>

#include "app/editor_startup.h"
#include "common/mission_builder.h"
#include "editor/start_folder.h"
#include "mission/mission_editors.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::ReadFileBytes;

class DesktopHabitsTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow()); }

    // A mission file of the game in the subfolder `folder` of the harness.
    QString MissionIn(const QString& folder, bool xvt) {
        EXPECT_TRUE(QDir(dir.path()).mkpath(folder));
        const QString path = QDir(dir.filePath(folder)).filePath(xvt ? "x.tie" : "t.tie");
        const testing::FileBytes bytes =
            testing::BuildMission({.xvt = xvt, .flightGroups = 3, .messages = 2, .seed = 5});
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }
    // File > Open of `path`, chosen in the dialog.
    void Open(const QString& path) {
        prompts.fileAnswers.push_back(path);
        Trigger("fileItem(1)");
        ASSERT_TRUE(session->missionOpen());
    }
    // The folder the last file dialog was asked to start in.
    QString LastStart() const {
        EXPECT_FALSE(prompts.fileRequests.empty());
        return prompts.fileRequests.empty() ? QString() : prompts.fileRequests.back().startFolder;
    }
    static QString Clean(const QString& folder) { return QDir(folder).canonicalPath(); }
    QPushButton* Button(QWidget* in, const char* name) {
        auto* button = in ? in->findChild<QPushButton*>(name) : nullptr;
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    QWidget* View(const char* command, const char* name) {
        Trigger(command);
        auto* view = window->findChild<QWidget*>(name);
        EXPECT_NE(view, nullptr) << name;
        return view;
    }
    // A Briefing menu dialog, run as the menu runs it, with `script` doing
    // its part while it is shown.
    void InDialog(const char* item, std::function<void(QDialog*)> script) {
        prompts.modalScripts.push_back(std::move(script));
        Trigger(item);
    }
};

TEST_F(DesktopHabitsTest, EveryFileDialogStartsInTheOpenMissionsFolder) {
    const QString mission = MissionIn("campaign", false);
    Open(mission);
    const QString folder = Clean(dir.filePath("campaign"));
    struct Case {
        const char* title;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"Save Mission As...", [&] { Trigger("fileItem(4)"); }},
        {"Save Image", [&] { Button(View("viewMissionMap", "missionMap"), "mapSaveImage")->click(); }},
        {"Save Frame", [&] { Button(View("viewBriefingPlayer", "IDbriefingPlayer"), "IDsaveFrame")->click(); }},
        {"Select a Text File to Import",
         [&] { InDialog("briefingItem(5)", [](QDialog* d) { d->findChild<QAction*>("pageItem(0)")->trigger(); }); }},
        {"Save As text...",
         [&] { InDialog("briefingItem(5)", [](QDialog* d) { d->findChild<QAction*>("pageItem(1)")->trigger(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::size_t asked = prompts.fileRequests.size();
        c.ask();  // and Cancel
        ASSERT_EQ(prompts.fileRequests.size(), asked + 1);
        EXPECT_EQ(prompts.fileRequests.back().title.left(10), QString(c.title).left(10));
        EXPECT_EQ(Clean(LastStart()), folder);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DesktopHabitsTest, WithNoMissionOfItsOwnTheDialogsStartInTheFolderLastUsed) {
    // At first the folder the editor was started in.
    ASSERT_TRUE(QDir(dir.path()).mkpath("launch"));
    RememberFolderOf(*session, dir.filePath("launch/any"));
    Trigger("fileItem(1)");  // Cancel
    EXPECT_EQ(Clean(LastStart()), Clean(dir.filePath("launch")));

    // Then the folder of the mission opened last, after it is closed.
    Open(MissionIn("first", true));
    Trigger("fileItem(2)");
    Trigger("fileItem(1)");
    EXPECT_EQ(Clean(LastStart()), Clean(dir.filePath("first")));

    // A new mission's path lies in the program's folder: not where its
    // first save starts.
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    ASSERT_TRUE(session->untitled);
    const QString saved = QDir(dir.filePath("first")).filePath("new.tie");
    prompts.fileAnswers.push_back(saved);
    Trigger("fileItem(3)");
    EXPECT_EQ(Clean(LastStart()), Clean(dir.filePath("first")));
    EXPECT_FALSE(ReadFileBytes(saved).empty());
    EXPECT_EQ(session->state.dirty, 0);
}

// Ctrl+S in a View window saves the mission as File > Save does.
TEST_F(DesktopHabitsTest, CtrlSSavesFromEveryViewWindow) {
    const QString path = MissionIn("views", false);
    Open(path);
    const struct {
        const char* command;
        const char* window;
    } views[] = {{"viewMissionMap", "missionMap"},
                 {"viewBriefingPlayer", "IDbriefingPlayer"},
                 {"mnuProblems", "frmProblems"},
                 {"mnuGuide", "guideWindow"}};
    int n = 0;
    for (const auto& v : views) {
        SCOPED_TRACE(v.window);
        QWidget* view = View(v.command, v.window);
        ASSERT_NE(view, nullptr);
        auto* name = window->findChild<QLineEdit*>("IDcargo(0)");
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, QStringLiteral("Saved %1").arg(++n));
        ASSERT_EQ(session->state.dirty, 1);
        QApplication::setActiveWindow(view);
        QWidget* focus = view->focusWidget() ? view->focusWidget() : view;
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(session->state.dirty, 0);
        EXPECT_EQ(ReadFileBytes(path), testing::SaveBytes(*session));
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// Inside a text box Ctrl+Y and Ctrl+Shift+Z both redo what Ctrl+Z undid
// there, in the main window and in the dialogs, on a line box and on a
// box of many lines; neither goes past the box to the mission's history.
// Which of the two the system's own box knows depends on the platform's
// key scheme (the offscreen platform's has both, a plain X11 desktop's only
// Ctrl+Shift+Z, where Ctrl+Y used to redo the mission instead): the test
// holds on either, and fails on an X server (xvfb) without the fix.
struct RedoBox {
    const char* where;
    bool xvt;
    std::function<std::unique_ptr<QDialog>(MissionEditor&)> open;  // null: the main window
    const char* box;
};

void PrintTo(const RedoBox& c, std::ostream* os) { *os << c.where; }

class RedoKeysInABox : public DesktopHabitsTest, public ::testing::WithParamInterface<RedoBox> {};

TEST_P(RedoKeysInABox, AgreeWithCtrlZ) {
    const RedoBox& c = GetParam();
    Open(MissionIn("keys", c.xvt));
    window->show();
    std::unique_ptr<QDialog> dialog = c.open ? c.open(window->editor()) : nullptr;
    QWidget* top = dialog ? static_cast<QWidget*>(dialog.get()) : window.get();
    if (dialog) dialog->show();
    QApplication::setActiveWindow(top);
    auto* box = top->findChild<QWidget*>(c.box);
    ASSERT_NE(box, nullptr);
    auto* tabs = window->findChild<QTabWidget*>("IDmainTabs");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
    box->setFocus();
    const auto text = [box] {
        if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
        return static_cast<QPlainTextEdit*>(box)->toPlainText();
    };
    const struct {
        QKeyCombination redo;
        const char* word;
    } keys[] = {{QKeyCombination(Qt::CTRL | Qt::Key_Y), "Gold"},
                {QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "Blue"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.redo).toString().toStdString());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, k.word);
        ASSERT_EQ(text(), k.word);
        const std::vector<std::uint8_t> typed = testing::SaveBytes(*session);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_NE(text(), k.word);
        QTest::keyClick(box, k.redo.key(), k.redo.keyboardModifiers());
        EXPECT_EQ(text(), k.word);
        EXPECT_EQ(testing::SaveBytes(*session), typed);
        // Nothing of the box's own left to redo: the key goes on to the
        // mission's history, which has nothing to redo either.
        QTest::keyClick(box, k.redo.key(), k.redo.keyboardModifiers());
        EXPECT_EQ(text(), k.word);
    }
    if (dialog) dialog->hide();
}

const RedoBox kRedoBoxes[] = {
    {"the main window's name box", true, nullptr, "IDcargo(0)"},
    {"a radio message's text", false, [](MissionEditor& e) { return MakeMissionEditor(e, 4, nullptr); },
     "IDunknown(0)"},
    {"the description", true, [](MissionEditor& e) { return MakeDescriptionEditor(e, nullptr); }, "IDunknown"},
};

INSTANTIATE_TEST_SUITE_P(Boxes, RedoKeysInABox, ::testing::ValuesIn(kRedoBoxes));

// The questions of the start-up (a recovery offer, a refused file) wait
// until the window is on the screen, so that their boxes are centred on it
// where it is.
TEST(WhenPlacedTest, RunsOnceAfterTheWindowIsExposed) {
    QWidget window;
    window.resize(300, 200);
    int runs = 0;
    bool exposed = false;
    window.show();
    WhenPlaced(window, &window, [&] {
        ++runs;
        exposed = window.windowHandle() && window.windowHandle()->isExposed();
    });
    EXPECT_EQ(runs, 0);  // not from within the show
    for (int i = 0; i < 50 && runs == 0; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(exposed);
    window.hide();
    window.show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace qmr
