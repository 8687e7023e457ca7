// The main window's frame, its platform binding and the file commands,
// driven through the real widgets with scripted prompts.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

#include "document/file_io.h"
#include "document/mission_file.h"
#include "document/templates.h"
#include "mainwindow/main_window.h"
#include "mainwindow/map_grid.h"
#include "mainwindow/new_mission_dialog.h"
#include "mainwindow/title_screen.h"
#include "mainwindow/unsaved_prompt.h"
#include "support/fake_prompts.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::FakePrompts;

// The bytes of a new mission of `platform`, optionally edited first.
Bytes NewMissionBytes(Platform platform,
                      const std::function<void(MissionDocument&)>& edit = {}) {
    // A fresh session builds the template from nothing, so the bytes depend only on the platform
    // and the edit, never on the window under test.
    auto s = std::make_unique<Session>();
    MakeNewMission(s->doc, s->state, platform, "untitled.tie");
    // The edit runs after the template is made and before it is serialized, so tests can shape
    // header fields and flight groups in the file they load.
    if (edit) edit(s->doc);
    // The document is serialized in memory. A failed build records a non-fatal failure and still
    // returns whatever bytes the result holds.
    SaveResult r = BuildMissionFile(s->doc, s->state);
    EXPECT_TRUE(r.ok) << r.error;
    return r.bytes;
}

Bytes ReadBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty vector, so comparing it with expected bytes
    // fails instead of aborting the test.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    return Bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                 static_cast<std::size_t>(data.size()));
}

void WriteBytes(const QString& path, const Bytes& bytes) {
    QFile f(path);
    // Truncate makes sure that rewriting an existing file with fewer bytes leaves no tail of the
    // old contents. A failed open returns only from this helper, and the caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// The harness supplies window, session, prompts and the temporary dir used throughout. StartWindow
// runs before each test body, and a failure there stops the test before it touches a null window.
class MainWindowTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartWindow());
    }

    QAction* action(const QString& name) const {
        // Each lookup helper records a failure that names the missing object, so a renamed widget
        // shows up by name in the report.
        QAction* a = window->findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name.toStdString();
        return a;
    }
    QMenu* menu(const QString& name) const {
        QMenu* m = window->findChild<QMenu*>(name);
        EXPECT_NE(m, nullptr) << name.toStdString();
        return m;
    }
    QString label(const QString& name) const {
        QLabel* l = window->findChild<QLabel*>(name);
        EXPECT_NE(l, nullptr) << name.toStdString();
        // An empty string is returned when the label is missing, so text comparisons fail instead
        // of dereferencing null.
        return l ? l->text() : QString();
    }
    QPushButton* button(const QString& name) const {
        QPushButton* b = window->findChild<QPushButton*>(name);
        EXPECT_NE(b, nullptr) << name.toStdString();
        return b;
    }
    QPushButton* button(const char* control, int index) const {
        // Builds the "control(index)" form of an object name; for example, button("IDbutton", 3)
        // looks up "IDbutton(3)".
        return button(QStringLiteral("%1(%2)").arg(control).arg(index));
    }
    QTabWidget* tabs() const { return window->findChild<QTabWidget*>("IDmainTabs"); }

    // Queues a click on one of IDnfDia's buttons.
    void ScriptNewDialog(int index) {
        // The queued script receives the new-mission dialog. It records the dialog's title and
        // clicks Command1(index), where 0 is TIE Fighter, 1 is XvT and 2 is Cancel, as
        // NewMissionDialogTest shows.
        prompts.modalScripts.push_back([this, index](QDialog* d) {
            newDialogTitle = d->windowTitle();
            d->findChild<QPushButton*>(QString("Command1(%1)").arg(index))->click();
        });
    }
    // Queues an answer to IDcatchme (0 Yes, 1 No, 2 Cancel) and notes
    // whether its Cancel was offered.
    void ScriptUnsavedPrompt(int index) {
        prompts.modalScripts.push_back([this, index](QDialog* d) {
            EXPECT_EQ(d->objectName(), "IDcatchme");
            // cancelOffered is true only when a Cancel button exists and is enabled. Exit shows
            // the prompt with Cancel disabled, while Close enables it.
            auto* cancel = d->findChild<QPushButton*>("IDbutton(2)");
            cancelOffered = cancel && cancel->isEnabled();
            d->findChild<QPushButton*>(QString("IDbutton(%1)").arg(index))->click();
        });
    }

    void New(Platform platform) {
        // Any platform other than TIE Fighter picks button 1, the XvT mission.
        ScriptNewDialog(platform == Platform::TieFighter ? 0 : 1);
        ASSERT_TRUE(window->NewMission());
    }
    bool Open(const QString& path) {
        // The path is queued before OpenMission runs, so the fake file dialog can answer with it.
        prompts.fileAnswers.push_back(path);
        return window->OpenMission();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    // The start-up state of menus, buttons and panels.
    void ExpectNoMissionState() {
        // A fileNumber of -1 together with Platform::None is how the session marks that no mission
        // is loaded.
        EXPECT_EQ(session->state.fileNumber, -1);
        EXPECT_EQ(session->state.platform, Platform::None);
        EXPECT_TRUE(menu("mnuItem(0)")->menuAction()->isEnabled());
        EXPECT_TRUE(menu("mnuAbout")->menuAction()->isEnabled());
        for (int m = 1; m <= 3; ++m)
            EXPECT_FALSE(menu(QString("mnuItem(%1)").arg(m))->menuAction()->isEnabled()) << m;
        // With no mission, New, Open and Exit are on, and Close, Save, Save As and Convert are
        // off, judged by the captions checked in MenusCarryTheirCaptions.
        for (int i : {0, 1, 8}) EXPECT_TRUE(action(QString("fileItem(%1)").arg(i))->isEnabled()) << i;
        for (int i : {2, 3, 4, 6}) EXPECT_FALSE(action(QString("fileItem(%1)").arg(i))->isEnabled()) << i;
        EXPECT_TRUE(button("IDmainbutton(0)")->isEnabled());
        EXPECT_TRUE(button("IDmainbutton(1)")->isEnabled());
        EXPECT_FALSE(button("IDmainbutton(3)")->isEnabled());
        EXPECT_FALSE(tabs()->isEnabled());
        EXPECT_EQ(tabs()->currentIndex(), 0);
        EXPECT_EQ(label("IDrelayA"), "");
        EXPECT_EQ(label("IDrelayC"), "");
        EXPECT_EQ(label("IDrelayFormat"), "");
        // All fourteen IDbutton controls are disabled while nothing is loaded.
        for (int i = 0; i <= 13; ++i) EXPECT_FALSE(button("IDbutton", i)->isEnabled()) << i;
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(button("Command1", i)->isEnabled()) << i;
        for (const char* clip : {"IDclipItem(0)", "IDclipItem(1)"})
            EXPECT_FALSE(action(clip)->isEnabled()) << clip;
        EXPECT_EQ(label("IDohgC"), "(0.00, 0.00)");
        // The grid makes its icons when one is first asked for.
        auto* grid = window->findChild<MapGrid*>();
        ASSERT_NE(grid, nullptr);
        // iconVisible is called before findChild for each index. By the comment above, that first
        // call is what makes the icon, so swapping the two steps could find no widget.
        for (int i = 0; i < 100; ++i) {
            EXPECT_FALSE(grid->iconVisible(i)) << i;
            QWidget* icon = window->findChild<QWidget*>(QString("IDshipIcon(%1)").arg(i));
            ASSERT_NE(icon, nullptr) << i;
            EXPECT_FALSE(icon->isVisible()) << i;
        }
    }

    // Menu rows of the platform binding and the mission-open command state.
    void ExpectBound(Platform platform) {
        const bool tie = platform == Platform::TieFighter;
        EXPECT_EQ(session->state.fileNumber, 1);
        EXPECT_EQ(session->state.platform, platform);
        EXPECT_FALSE(session->suppressEvents);
        // All four designed menus, from File to Grid, are enabled once a platform is bound.
        for (int m = 0; m <= 3; ++m)
            EXPECT_TRUE(menu(QString("mnuItem(%1)").arg(m))->menuAction()->isEnabled()) << m;
        // This is the mirror of the no-mission state: New, Open and Convert go off, and Close,
        // Save, Save As and Exit come on.
        for (int i : {0, 1, 6}) EXPECT_FALSE(action(QString("fileItem(%1)").arg(i))->isEnabled()) << i;
        for (int i : {2, 3, 4, 8}) EXPECT_TRUE(action(QString("fileItem(%1)").arg(i))->isEnabled()) << i;
        EXPECT_FALSE(button("IDmainbutton(0)")->isEnabled());
        EXPECT_FALSE(button("IDmainbutton(1)")->isEnabled());
        EXPECT_TRUE(button("IDmainbutton(3)")->isEnabled());
        EXPECT_TRUE(tabs()->isEnabled());

        // Entries for one game only are switched either by enabled state or by visibility. The
        // check matches whichever of the two each entry uses.
        EXPECT_EQ(action("missionItem(1)")->isEnabled(), tie);  // &Pilot Survival
        EXPECT_EQ(action("missionItem(6)")->isEnabled(), tie);  // &IFF Codes
        EXPECT_EQ(action("briefingItem(0)")->isEnabled(), tie); // &Personnel
        EXPECT_EQ(action("briefingItem(5)")->isVisible(), tie); // &Questions
        EXPECT_EQ(action("briefingItem(6)")->isVisible(), !tie);// &Description
        EXPECT_EQ(action("missionItem(8)")->isVisible(), !tie);
        EXPECT_EQ(action("missionItem(9)")->isVisible(), !tie); // &Mission Class
        EXPECT_EQ(action("brfMapItem(0)")->text(), tie ? "&Imperial Briefing" : "Team &1 Briefing");
        // Team briefings 2 to 8 exist only for XvT. TIE Fighter keeps a single briefing map,
        // captioned "&Imperial Briefing".
        for (int i = 1; i < 8; ++i) EXPECT_EQ(action(QString("brfMapItem(%1)").arg(i))->isVisible(), !tie);
        EXPECT_EQ(label("IDrelayFormat"), tie ? "TIE Fighter" : "X-WING vs. TIE Fighter");

        const int count = session->doc.flightGroupCount(platform);
        // The roster's commands as its update leaves them for a mission
        // with an empty clipboard.
        EXPECT_TRUE(button("IDbutton", 0)->isEnabled());
        // IDbutton(1) needs more than one flight group, so the one-group templates leave it off.
        EXPECT_EQ(button("IDbutton", 1)->isEnabled(), count > 1);
        EXPECT_TRUE(button("IDbutton", 2)->isEnabled());
        EXPECT_FALSE(button("IDbutton", 3)->isEnabled());
        EXPECT_FALSE(button("IDbutton", 4)->isEnabled());
        EXPECT_FALSE(button("IDbutton", 5)->isEnabled());
        // The dialog buttons; "Full Stop Condition" is TIE Fighter's only,
        // "Optional Solutions" XvT's only.
        for (int i = 6; i <= 13; ++i) {
            // For example, i = 11 is enabled only for TIE Fighter and i = 13 only for XvT, while
            // every other button from 6 to 12 is on for both.
            const bool on = i == 11 ? tie : i == 13 ? !tie : true;
            EXPECT_EQ(button("IDbutton", i)->isEnabled(), on) << i;
        }
    }

    Bytes DocumentBytes() {
        // A copy of the state is passed in, so nothing BuildMissionFile changes in it reaches the
        // session the window is using.
        SessionState copy = session->state;
        SaveResult r = BuildMissionFile(session->doc, copy);
        EXPECT_TRUE(r.ok) << r.error;
        return r.bytes;
    }

    // Filled in by the script ScriptNewDialog queues, and read after New has run.
    QString newDialogTitle;
    // Set by the script ScriptUnsavedPrompt queues. It stays false when no unsaved prompt appears.
    bool cancelOffered = false;
};

// ---------------------------------------------------------------- frame

TEST_F(MainWindowTest, FrameHasCaptionFixedSizeAndTabs) {
    EXPECT_EQ(window->objectName(), "IDmain");
    // "[*]" is the window system's place for the mark of unsaved changes;
    // with none, the caption shows exactly as designed.
    EXPECT_EQ(window->windowTitle(), QString("Quillmar - (Version ") + QMR_VERSION + ")[*]");
    window->show();
    QCoreApplication::processEvents();
    // Once the window is shown with nothing unsaved, the native window's title has the "[*]"
    // placeholder removed. processEvents lets the handle pick the title up.
    EXPECT_EQ(window->windowHandle()->title(), QString("Quillmar - (Version ") + QMR_VERSION + ")");
    // Equal minimum and maximum sizes mean the frame cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    ASSERT_NE(tabs(), nullptr);
    ASSERT_EQ(tabs()->count(), 3);
    EXPECT_EQ(tabs()->tabText(0), "Basic Grid");
    EXPECT_EQ(tabs()->tabText(1), "&General Flight Data");
    EXPECT_EQ(tabs()->tabText(2), "Flight Unknowns");
    for (const char* name : {"IDmainbar(0)", "IDmainbar(1)", "mapArea", "listArea"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
    // Only the New, Open and Save toolbar buttons are checked here, and each must be checkable.
    for (int i : {0, 1, 3}) {
        QPushButton* b = button(QString("IDmainbutton(%1)").arg(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_TRUE(b->isCheckable());
    }
}

TEST_F(MainWindowTest, MenusCarryTheirCaptions) {
    const std::vector<std::pair<const char*, const char*>> entries = {
        {"mnuItem(0)", "&File"}, {"mnuItem(1)", "&Mission"}, {"mnuItem(2)", "&Briefing"},
        {"mnuItem(3)", "&Grid"}, {"mnuAbout", "&Help"},
        {"fileItem(0)", "&New"}, {"fileItem(1)", "&Open..."}, {"fileItem(2)", "&Close"},
        {"fileItem(3)", "&Save"}, {"fileItem(4)", "Save &As..."}, {"fileItem(5)", "-"},
        {"fileItem(6)", "Co&nvert"}, {"fileItem(7)", "-"}, {"fileItem(8)", "E&xit"},
        {"missionItem(1)", "&Pilot Survival"}, {"pilotItem(0)", "&Rescued"},
        {"pilotItem(1)", "&Captured"}, {"missionItem(2)", "-"},
        {"missionItem(3)", "&Completion Messages"}, {"missionItem(4)", "&Radio Messages"},
        {"missionItem(5)", "-"}, {"missionItem(6)", "&IFF Codes"},
        {"missionItem(7)", "&Global Mission Goals"}, {"missionItem(8)", "-"},
        {"missionItem(9)", "&Mission Class"},
        {"briefingItem(0)", "&Personnel"}, {"personnelItem(0)", "&None"},
        {"personnelItem(1)", "&Both"}, {"personnelItem(2)", "&Flight Officer"},
        {"personnelItem(3)", "&Secret Order"}, {"briefingItem(1)", "-"},
        {"briefingItem(2)", "Map &Animation"}, {"briefingItem(3)", "Map &Texts"},
        {"briefingItem(4)", "-"}, {"briefingItem(5)", "&Questions"},
        {"briefingItem(6)", "&Description"},
        {"gridItem(0)", "&Briefing Map Layout"}, {"brfMapItem(0)", "Team &1 Briefing"},
        {"brfMapItem(7)", "Team &8 Briefing"}, {"gridItem(1)", "&Initial Waypoint Layout"},
        {"gridItem(2)", "-"}, {"gridItem(3)", "&Zoom"},
        {"zoomItem(0)", "&a)  to 1.00km"}, {"zoomItem(1)", "&b)  to 1.25km"},
        {"zoomItem(2)", "&a)  to 5.00km"}, {"zoomItem(3)", "&b)  to 10.00km"},
        {"zoomItem(4)", "&c)  to 25.00km"}, {"zoomItem(5)", "&d)  to 50.00km"},
        {"zoomItem(6)", "&e)  to 75.00km"}, {"mnuAboutQMR(0)", "&About QMR"},
    };
    for (const auto& [name, caption] : entries) {
        QAction* a = action(name);
        ASSERT_NE(a, nullptr) << name;
        // Separators carry "-" as their designed caption and are recognised as separators instead
        // of having their text compared.
        if (QString(caption) == "-") {
            EXPECT_TRUE(a->isSeparator()) << name;
        } else {
            EXPECT_EQ(a->text(), caption) << name;
        }
    }
    // Where each entry sits.
    EXPECT_EQ(action("pilotItem(1)")->parent(), menu("missionItem(1)"));
    EXPECT_EQ(action("personnelItem(3)")->parent(), menu("briefingItem(0)"));
    EXPECT_EQ(action("brfMapItem(3)")->parent(), menu("gridItem(0)"));
    EXPECT_EQ(action("zoomItem(6)")->parent(), menu("gridItem(3)"));
    // The File menu's designed entries in their order; the recent missions
    // may come between "-" and "E&xit".
    const QList<QAction*> file = menu("mnuItem(0)")->actions();
    // At least the eight designed entries plus Exit must be present, even with no recent missions.
    ASSERT_GE(file.size(), 9);
    // The first eight actions must be exactly fileItem(0) to fileItem(7), in that order.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(file[i], action(QString("fileItem(%1)").arg(i))) << i;
    EXPECT_EQ(file.back(), action("fileItem(8)"));
    // Everything between the last separator and Exit must carry a "recent" name. With no recent
    // files, this loop runs zero times.
    for (int i = 8; i < file.size() - 1; ++i)
        EXPECT_TRUE(file[i]->objectName().startsWith("recent")) << file[i]->objectName().toStdString();
    // The counts include separators and submenu actions: nine for Mission, seven for Briefing and
    // four for Grid.
    EXPECT_EQ(menu("mnuItem(1)")->actions().size(), 9);
    EXPECT_EQ(menu("mnuItem(2)")->actions().size(), 7);
    EXPECT_EQ(menu("mnuItem(3)")->actions().size(), 4);
}

TEST_F(MainWindowTest, TheViewMenuSitsBetweenTheDesignedMenusAndHelp) {
    const QList<QAction*> bar = window->menuBar()->actions();
    // Six top-level entries: the four designed menus, then View, then Help.
    ASSERT_EQ(bar.size(), 6);
    const char* const order[6] = {"mnuItem(0)", "mnuItem(1)", "mnuItem(2)",
                                  "mnuItem(3)", "mnuView",    "mnuAbout"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bar[i]->objectName(), order[i]) << i;
    EXPECT_EQ(bar[4]->text(), "&View");
}

TEST_F(MainWindowTest, StartsWithOnlyFileCommandsAndHelp) {
    ExpectNoMissionState();
    // The roster and the clipboard view start on the same index value that Close restores later.
    EXPECT_EQ(session->roster.currentIndex, -9999);
    EXPECT_EQ(session->clipboardView.currentIndex, -9999);
    // Zoom entries 2 to 6 form a checkable set, and only the "50.00km" entry starts checked.
    for (int i = 2; i <= 6; ++i) {
        QAction* zoom = action(QString("zoomItem(%1)").arg(i));
        EXPECT_TRUE(zoom->isCheckable());
        EXPECT_EQ(zoom->isChecked(), i == 5) << i;
    }
    for (int i = 0; i < 2; ++i) {
        // The first two zoom entries are kept hidden and disabled, so a user cannot reach them.
        EXPECT_FALSE(action(QString("zoomItem(%1)").arg(i))->isVisible());
        EXPECT_FALSE(action(QString("zoomItem(%1)").arg(i))->isEnabled());
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// ---------------------------------------------------------------- New

struct NewCase {
    Platform platform;
    const char* craft;
};

class NewMissionTest : public MainWindowTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewMissionTest, MakesTheTemplateAndBindsThePlatform) {
    const NewCase c = GetParam();
    New(c.platform);
    // Only the new-mission dialog is run modally. A fresh mission raises no unsaved prompt.
    EXPECT_EQ(prompts.modalDialogs, std::vector<QString>{"IDnfDia"});
    // The dialog keeps the same title for both games.
    EXPECT_EQ(newDialogTitle, "New TIE mission file...");
    ExpectBound(c.platform);
    // A new mission starts out dirty because it has never been written.
    EXPECT_EQ(session->state.dirty, 1);
    // The new mission is bound to "untitled.tie" in the test folder, but nothing is written there
    // until a save names a file.
    EXPECT_EQ(QFile::decodeName(session->state.filePath.c_str()), QDir(dir.path()).filePath("untitled.tie"));
    EXPECT_EQ(session->state.fileTitle, "untitled.tie");
    EXPECT_EQ(label("IDrelayA"), "untitled.tie");
    EXPECT_EQ(label("IDrelayC"), c.craft);
    EXPECT_EQ(session->roster.currentIndex, 0);
    // The window's document must serialize to exactly the template that a separate session builds.
    EXPECT_EQ(DocumentBytes(), NewMissionBytes(c.platform));
    if (c.platform == Platform::TieFighter) {
        // The TIE template starts with "Rescued" and "None" checked, matching header values of 0.
        EXPECT_TRUE(action("pilotItem(0)")->isChecked());
        EXPECT_FALSE(action("pilotItem(1)")->isChecked());
        EXPECT_TRUE(action("personnelItem(0)")->isChecked());
    }
    EXPECT_TRUE(prompts.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(BothGames, NewMissionTest,
                         ::testing::Values(NewCase{Platform::TieFighter, "TIE Fighter"},
                                           NewCase{Platform::Xvt, "X-wing"}),
                         [](const auto& info) {
                             // The name generator gives readable test names, ending in Tie or Xvt.
                             return info.param.platform == Platform::TieFighter ? "Tie" : "Xvt";
                         });

TEST_F(MainWindowTest, NewCancelledChangesNothing) {
    // Button 2 is Cancel. NewMission returns false, and nothing is bound or marked dirty.
    ScriptNewDialog(2);
    EXPECT_FALSE(window->NewMission());
    EXPECT_FALSE(session->suppressEvents);
    EXPECT_EQ(session->state.dirty, 0);
    ExpectNoMissionState();
}

// The new-mission dialog's close box answers as "Cancel" does.
TEST_F(MainWindowTest, NewDialogClosedByItsCloseBoxChangesNothing) {
    // The script shows and then closes the dialog without clicking a button, which must count as a
    // cancel.
    prompts.modalScripts.push_back([](QDialog* d) {
        d->show();
        d->close();
    });
    EXPECT_FALSE(window->NewMission());
    EXPECT_FALSE(session->suppressEvents);
    ExpectNoMissionState();
}

TEST_F(MainWindowTest, NewTwiceWithCloseBetweenGivesTheSameMission) {
    New(Platform::TieFighter);
    // These edits are discarded by answering No, index 1. The second New must rebuild the template
    // rather than reuse the edited arrays, or its bytes would differ.
    session->doc.briefings[0].events[0][Briefing::Time] = 40;
    session->doc.tie.globalGoals[1].bytes[0] = 7;
    ScriptUnsavedPrompt(1);
    ASSERT_TRUE(window->CloseMission());
    New(Platform::TieFighter);
    EXPECT_EQ(DocumentBytes(), NewMissionBytes(Platform::TieFighter));
}

TEST(NewMissionDialogTest, ButtonsChooseThePlatform) {
    const std::pair<int, Platform> cases[] = {
        {0, Platform::TieFighter}, {1, Platform::Xvt}, {2, Platform::None}};
    for (const auto& [index, platform] : cases) {
        auto session = std::make_unique<Session>();
        // The platform is preset to XvT, so the Cancel case shows that the dialog resets it to
        // None instead of leaving the old value.
        session->state.platform = Platform::Xvt;
        NewMissionDialog dialog(*session);
        EXPECT_EQ(dialog.objectName(), "IDnfDia");
        EXPECT_EQ(dialog.button(0)->text(), "TIE Fighter Mission");
        EXPECT_EQ(dialog.button(1)->text(), "XvT Mission");
        EXPECT_EQ(dialog.button(2)->text(), "Cancel");
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        dialog.button(index)->click();
        EXPECT_EQ(session->state.platform, platform) << index;
        if (platform == Platform::TieFighter) {
            // Each template starts with exactly one flight group.
            EXPECT_EQ(session->doc.tie.header.int16(TieHeader::flightGroupCount), 1);
        }
        if (platform == Platform::Xvt) {
            EXPECT_EQ(session->doc.xvt.header.int16(XvtHeader::flightGroupCount), 1);
        }
    }
    // The close box answers as "Cancel".
    auto session = std::make_unique<Session>();
    // Closing the dialog must clear the preset TIE Fighter platform to None, just as Cancel does.
    session->state.platform = Platform::TieFighter;
    NewMissionDialog dialog(*session);
    dialog.show();
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session->state.platform, Platform::None);
}

// ---------------------------------------------------------------- Open

TEST_F(MainWindowTest, OpenAsksWithTheClassicOpenDialogSettings) {
    // No file answer is queued, so the fake file dialog returns nothing. That counts as a cancel,
    // and OpenMission returns false.
    EXPECT_FALSE(window->OpenMission());  // cancelled
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    const FileDialogRequest& r = prompts.fileRequests[0];
    EXPECT_EQ(r.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(r.title, "Load an Existing TIE Mission...");
    EXPECT_EQ(r.filter, "TIE Mission Files (*.tie)...|*.tie|All formats...|*.*");
    EXPECT_EQ(r.defaultExtension, "tie");
    EXPECT_EQ(r.initialFileName, "untitled");
    // The flags are compared as one raw value, exactly as the request carries them.
    EXPECT_EQ(r.flags, 38916);
    ExpectNoMissionState();
}

TEST_F(MainWindowTest, OpenTieMissionBindsAndChecksTheHeaderChoices) {
    // pilotCapture is set to 1 and personnel to 3. A second flight group is copied from the first,
    // and then the first group's craft type becomes 1, so IDrelayC must show the first group's
    // craft, not a template default.
    const Bytes bytes = NewMissionBytes(Platform::TieFighter, [](MissionDocument& doc) {
        doc.tie.header.setByte(TieHeader::pilotCapture, 1);
        doc.tie.header.setInt16(TieHeader::briefingPersonnel, 3);
        doc.tie.header.setInt16(TieHeader::flightGroupCount, 2);
        doc.tie.flightGroups[1] = doc.tie.flightGroups[0];
        doc.tie.flightGroups[0].setByte(TieFlightGroup::craftType, 1);
    });
    // An upper-case file name is used because fileTitle keeps its case while IDrelayA shows it in
    // lower case.
    WriteBytes(Path("Mixed CASE.TIE"), bytes);
    ASSERT_TRUE(Open(Path("Mixed CASE.TIE")));
    ExpectBound(Platform::TieFighter);
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(session->state.fileTitle, "Mixed CASE.TIE");
    EXPECT_EQ(label("IDrelayA"), "mixed case.tie");
    EXPECT_EQ(label("IDrelayC"), QString::fromStdString(CraftTypeName(Platform::TieFighter, 1)));
    EXPECT_FALSE(action("pilotItem(0)")->isChecked());
    EXPECT_TRUE(action("pilotItem(1)")->isChecked());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(action(QString("personnelItem(%1)").arg(i))->isChecked(), i == 3) << i;
    // Loading and then rebuilding must give back the file byte for byte.
    EXPECT_EQ(DocumentBytes(), bytes);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainWindowTest, OpenXvtMissionBindsXvtMenus) {
    const Bytes bytes = NewMissionBytes(Platform::Xvt);
    WriteBytes(Path("versus.tie"), bytes);
    ASSERT_TRUE(Open(Path("versus.tie")));
    ExpectBound(Platform::Xvt);
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(label("IDrelayC"), "X-wing");
    EXPECT_EQ(DocumentBytes(), bytes);
}

struct LoadErrorCase {
    const char* name;
    // With None, the base is 200 zero bytes, so the first byte is already 0 and the
    // "UnknownFirstByte" patch leaves it unchanged.
    Platform platform;  // the template the bytes start from (None: a lone byte)
    // A negative offset means the file is cut to half its size instead of being patched.
    int offset;
    // The patch bytes are written starting at offset, overwriting the template.
    std::vector<std::uint8_t> patch;
    const char* text;  // null: a text of the loader's own (checked non-empty)
};

class OpenErrorTest : public MainWindowTest, public ::testing::WithParamInterface<LoadErrorCase> {};

TEST_P(OpenErrorTest, ShowsTheLoadMessageAndBindsNothing) {
    const LoadErrorCase& c = GetParam();
    Bytes bytes = c.platform == Platform::None ? Bytes(200, 0) : NewMissionBytes(c.platform);
    if (c.offset < 0)
        bytes.resize(bytes.size() / 2);
    else
        for (std::size_t i = 0; i < c.patch.size(); ++i) bytes[c.offset + i] = c.patch[i];
    WriteBytes(Path("bad.tie"), bytes);

    EXPECT_FALSE(Open(Path("bad.tie")));
    ASSERT_EQ(prompts.messages.size(), 1u);
    const auto& m = prompts.messages[0];
    EXPECT_EQ(m.title, "Unrecognized File Format");
    // Truncated files get whatever message the loader makes, so only non-emptiness is checked.
    if (c.text) {
        EXPECT_EQ(m.text, c.text);
    } else {
        EXPECT_FALSE(m.text.isEmpty());
    }
    EXPECT_EQ(m.icon, QMessageBox::Warning);
    EXPECT_EQ(m.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // A failed load leaves a non-zero error code, but the window must stay unbound.
    EXPECT_NE(session->state.errorCode, 0);
    EXPECT_FALSE(session->suppressEvents);
    ExpectNoMissionState();
}

INSTANTIATE_TEST_SUITE_P(
    HeaderChecks, OpenErrorTest,
    ::testing::Values(
        LoadErrorCase{"UnknownFirstByte", Platform::None, 0, {0}, "Unable to recognize file header structure."},
        LoadErrorCase{"TieSecondByte", Platform::TieFighter, 1, {0, 101, 0},
                      "Illegal value specified in file header @fLOC:02"},
        LoadErrorCase{"TieFlightGroups", Platform::TieFighter, 2, {101, 0},
                      "Unable to recognize the specified number of Flight Groups"},
        LoadErrorCase{"TieMessages", Platform::TieFighter, 4, {101, 0},
                      "Unable to recognize the specified number of Radio Messages."},
        LoadErrorCase{"TieReserved6", Platform::TieFighter, 6, {2, 0},
                      "Illegal value specified in file header @fLOC:07"},
        LoadErrorCase{"TiePersonnel", Platform::TieFighter, 10, {4, 0, 0, 2},
                      "An unrecognized value has been detected for \"\"Briefing Personnel\"\"; "
                      "variable corrected."},
        LoadErrorCase{"TiePilotSurvival", Platform::TieFighter, 13, {2},
                      "An unrecognized value has been detected for \"\"Pilot Survival\"\"; "
                      "variable corrected."},
        LoadErrorCase{"XvtSecondByte", Platform::Xvt, 1, {1},
                      "Illegal value specified in file header @fLOC:02"},
        LoadErrorCase{"XvtFlightGroups", Platform::Xvt, 2, {101, 0},
                      "Unable to recognize the specified number of Flight Groups"},
        LoadErrorCase{"TruncatedTie", Platform::TieFighter, -1, {}, nullptr},
        LoadErrorCase{"TruncatedXvt", Platform::Xvt, -1, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, OpenOfAnUnreadableFileIsReported) {
    // A folder named like a mission cannot be read as a file, so the open must fail with a report
    // instead of a format error.
    QDir(dir.path()).mkdir("folder.tie");
    EXPECT_FALSE(Open(Path("folder.tie")));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Open Mission");
    // The report must name the path that failed.
    EXPECT_TRUE(prompts.messages[0].text.contains(Path("folder.tie")));
    EXPECT_EQ(prompts.messages[0].icon, QMessageBox::Warning);
    ExpectNoMissionState();
}

TEST_F(MainWindowTest, OpenAfterAFailedOpenWorks) {
    // Ten zero bytes fail to load. A later good file must still open and bind, so a failed load
    // leaves nothing behind that blocks the next one.
    WriteBytes(Path("bad.tie"), Bytes(10, 0));
    EXPECT_FALSE(Open(Path("bad.tie")));
    WriteBytes(Path("good.tie"), NewMissionBytes(Platform::Xvt));
    EXPECT_TRUE(Open(Path("good.tie")));
    ExpectBound(Platform::Xvt);
}

// ---------------------------------------------------------------- Close

TEST_F(MainWindowTest, CloseOfAnUnchangedMissionAsksNothing) {
    WriteBytes(Path("a.tie"), NewMissionBytes(Platform::TieFighter));
    ASSERT_TRUE(Open(Path("a.tie")));
    // The tab is moved away from 0 so that the later state check proves Close puts it back on the
    // first tab.
    tabs()->setCurrentIndex(2);
    EXPECT_TRUE(window->CloseMission());
    EXPECT_TRUE(prompts.modalDialogs.empty());
    EXPECT_EQ(session->state.dirty, 0);
    // Close returns the roster to the same index value it has at start-up.
    EXPECT_EQ(session->roster.currentIndex, -9999);
    ExpectNoMissionState();
    // New and Open are offered again and work.
    New(Platform::Xvt);
    ExpectBound(Platform::Xvt);
}

TEST_F(MainWindowTest, CloseWithUnsavedChangesCancelKeepsTheMission) {
    New(Platform::TieFighter);
    const Bytes before = DocumentBytes();
    // Answering Cancel, index 2, must leave the mission, its dirty flag and its bytes exactly as
    // they were.
    ScriptUnsavedPrompt(2);
    EXPECT_FALSE(window->CloseMission());
    EXPECT_TRUE(cancelOffered);
    EXPECT_EQ(session->state.dirty, 1);
    ExpectBound(Platform::TieFighter);
    EXPECT_EQ(DocumentBytes(), before);
    // Nothing is written to the untitled path.
    EXPECT_FALSE(QFile::exists(Path("untitled.tie")));
}

TEST_F(MainWindowTest, CloseWithUnsavedChangesNoDiscards) {
    New(Platform::Xvt);
    ScriptUnsavedPrompt(1);
    EXPECT_TRUE(window->CloseMission());
    EXPECT_FALSE(QFile::exists(Path("untitled.tie")));
    EXPECT_EQ(session->state.dirty, 0);
    ExpectNoMissionState();
}

TEST_F(MainWindowTest, CloseWithUnsavedChangesYesSavesFirst) {
    New(Platform::TieFighter);
    // An edit is made before the expected bytes are taken, so the saved file must carry it and not
    // the plain template.
    window->SelectPilotSurvival(1);
    const Bytes expected = DocumentBytes();
    ScriptUnsavedPrompt(0);
    // A mission that has never been saved asks for a file, and the answer names where the Yes
    // answer saves it.
    prompts.fileAnswers.push_back(Path("closed.tie"));  // a new mission asks for its file
    EXPECT_TRUE(window->CloseMission());
    EXPECT_EQ(ReadBytes(Path("closed.tie")), expected);
    EXPECT_FALSE(QFile::exists(Path("untitled.tie")));
    EXPECT_EQ(session->state.dirty, 0);
    ExpectNoMissionState();
}

TEST_F(MainWindowTest, CloseWhoseSaveFailsKeepsTheMissionOpen) {
    New(Platform::TieFighter);
    ScriptUnsavedPrompt(0);
    // The folder does not exist, so the save fails. Close must then return false and keep the
    // mission bound and dirty.
    prompts.fileAnswers.push_back(Path("missing/untitled.tie"));
    EXPECT_FALSE(window->CloseMission());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Save Mission");
    EXPECT_EQ(session->state.dirty, 1);
    ExpectBound(Platform::TieFighter);
}

// ---------------------------------------------------------------- Exit

TEST_F(MainWindowTest, ExitWithUnsavedChangesOffersOnlyYesAndNo) {
    New(Platform::TieFighter);
    // On exit, Cancel is shown but disabled. Clicking it and rejecting the dialog must both leave
    // the prompt open and the mission dirty before No finally answers.
    prompts.modalScripts.push_back([this](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDcatchme");
        EXPECT_EQ(d->windowTitle(), "");
        EXPECT_EQ(d->findChild<QPushButton*>("IDbutton(0)")->text(), "Yes");
        EXPECT_EQ(d->findChild<QPushButton*>("IDbutton(1)")->text(), "No");
        EXPECT_FALSE(d->findChild<QPushButton*>("IDbutton(2)")->isEnabled());
        // A disabled Cancel cannot answer, and the prompt cannot be dismissed.
        d->findChild<QPushButton*>("IDbutton(2)")->click();
        d->reject();
        EXPECT_EQ(session->state.dirty, 1);
        d->findChild<QPushButton*>("IDbutton(1)")->click();
    });
    // ExitProgram returns nothing, so its outcome is read from whether the window is still
    // visible.
    window->ExitProgram();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(Path("untitled.tie")));
}

TEST_F(MainWindowTest, ExitWithYesSavesThenCloses) {
    New(Platform::Xvt);
    const Bytes expected = DocumentBytes();
    ScriptUnsavedPrompt(0);
    prompts.fileAnswers.push_back(Path("exit.tie"));  // a new mission asks for its file
    window->ExitProgram();
    // The exit prompt never enables Cancel.
    EXPECT_FALSE(cancelOffered);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadBytes(Path("exit.tie")), expected);
    EXPECT_FALSE(QFile::exists(Path("untitled.tie")));
}

TEST_F(MainWindowTest, ExitWhoseSaveFailsKeepsTheEditorOpen) {
    New(Platform::Xvt);
    ScriptUnsavedPrompt(0);
    prompts.fileAnswers.push_back(Path("missing/untitled.tie"));
    window->ExitProgram();
    // A failed save during exit keeps the editor open and the mission dirty.
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Save Mission");
    EXPECT_EQ(session->state.dirty, 1);
}

TEST_F(MainWindowTest, ExitWithoutChangesAsksNothing) {
    window->ExitProgram();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompts.modalDialogs.empty());
}

// ---------------------------------------------------------------- Save

TEST_F(MainWindowTest, SaveWritesTheDocumentToItsFile) {
    const Bytes original = NewMissionBytes(Platform::TieFighter);
    WriteBytes(Path("save.tie"), original);
    ASSERT_TRUE(Open(Path("save.tie")));
    // These two menu entries set the pilot-capture byte to 1 and the briefing-personnel value to
    // 2.
    action("pilotItem(1)")->trigger();
    action("personnelItem(2)")->trigger();
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_TRUE(window->SaveMission());
    const Bytes saved = ReadBytes(Path("save.tie"));
    EXPECT_EQ(saved, DocumentBytes());
    ASSERT_GT(saved.size(), 14u);
    // pilotCapture is byte 13. Briefing personnel is the 16-bit value at bytes 10 and 11, low byte
    // first, so a value of 2 is stored as 2 then 0.
    EXPECT_EQ(saved[13], 1);
    EXPECT_EQ(saved[10], 2);
    EXPECT_EQ(saved[11], 0);
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(session->state.fileNumber, 1);
    EXPECT_EQ(session->state.ioMode, 0);
    EXPECT_TRUE(prompts.messages.empty());
    // Unchanged apart from the two edited header bytes.
    Bytes expected = original;
    expected[13] = 1;
    expected[10] = 2;
    EXPECT_EQ(saved, expected);
}

TEST_F(MainWindowTest, NewThenSaveWritesTheFileChosenForIt) {
    New(Platform::TieFighter);
    prompts.fileAnswers.push_back(Path("new.tie"));
    // fileItem(3) is Save. For a never-saved mission it asks for a file, and the queued answer is
    // new.tie.
    action("fileItem(3)")->trigger();
    EXPECT_EQ(ReadBytes(Path("new.tie")), NewMissionBytes(Platform::TieFighter));
    EXPECT_EQ(ReadBytes(Path("new.tie")).size(), 2155u);
    EXPECT_FALSE(QFile::exists(Path("untitled.tie")));
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(MainWindowTest, SaveAsUsesTheClassicSaveDialogAndTheNewName) {
    New(Platform::Xvt);
    // An upper-case name shows that the title keeps its case while IDrelayA is lower-cased.
    prompts.fileAnswers.push_back(Path("Capital NAME.TIE"));
    EXPECT_TRUE(window->SaveMissionAs());
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    const FileDialogRequest& r = prompts.fileRequests[0];
    EXPECT_EQ(r.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(r.title, "Save Mission As...");
    // Save As uses a different description from the Open filter, and its flag value differs too.
    EXPECT_EQ(r.filter, "TIE Fighter (Mission files)...|*.tie|All formats...|*.*");
    EXPECT_EQ(r.defaultExtension, "tie");
    EXPECT_EQ(r.initialFileName, "untitled");
    EXPECT_EQ(r.flags, 34822);
    EXPECT_EQ(label("IDrelayA"), "capital name.tie");
    EXPECT_EQ(session->state.fileTitle, "Capital NAME.TIE");
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(ReadBytes(Path("Capital NAME.TIE")), DocumentBytes());
    EXPECT_EQ(ReadBytes(Path("Capital NAME.TIE")).size(), 71712u);
    EXPECT_FALSE(QFile::exists(Path("untitled.tie")));
}

TEST_F(MainWindowTest, SaveAsCancelledChangesNothing) {
    New(Platform::TieFighter);
    EXPECT_FALSE(window->SaveMissionAs());
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_EQ(label("IDrelayA"), "untitled.tie");
    // A cancelled Save As leaves the test folder without any file, so nothing was written, not
    // even a temporary file.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A save that cannot complete is reported, leaves the old file as it was and
// the mission changed and bound to the file it had.
TEST_F(MainWindowTest, SaveAsIntoAnUnwritablePlaceIsReported) {
    // A folder with the target's name blocks the write. Together with a missing parent folder,
    // this makes two ways to fail.
    QDir(dir.path()).mkdir("taken.tie");
    const QString targets[] = {Path("no such folder/x.tie"), Path("taken.tie")};
    New(Platform::TieFighter);
    for (const QString& target : targets) {
        // Messages are cleared on each pass, so the count checks only the attempt in this loop.
        prompts.messages.clear();
        prompts.fileAnswers.push_back(target);
        EXPECT_FALSE(window->SaveMissionAs()) << target.toStdString();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].title, "Save Mission");
        EXPECT_TRUE(prompts.messages[0].text.contains(target)) << prompts.messages[0].text.toStdString();
        EXPECT_EQ(prompts.messages[0].icon, QMessageBox::Warning);
        EXPECT_EQ(session->state.dirty, 1);
        EXPECT_EQ(session->state.fileTitle, "untitled.tie");
        EXPECT_EQ(label("IDrelayA"), "untitled.tie");
    }
    // The blocking folder must still be a folder after the failed save.
    EXPECT_TRUE(QFileInfo(Path("taken.tie")).isDir());
}

TEST_F(MainWindowTest, SaveThatTheWriterRefusesLeavesTheOldFile) {
    const Bytes original = NewMissionBytes(Platform::TieFighter);
    WriteBytes(Path("keep.tie"), original);
    ASSERT_TRUE(Open(Path("keep.tie")));
    // A briefing without its end event cannot be written.
    for (auto& row : session->doc.briefings[0].events) row[Briefing::Command] = 1;
    session->state.dirty = 1;
    EXPECT_FALSE(window->SaveMission());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Save Mission");
    EXPECT_TRUE(prompts.messages[0].text.contains(Path("keep.tie")));
    EXPECT_EQ(ReadBytes(Path("keep.tie")), original);
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_EQ(session->state.fileNumber, 1);
    // Only the original file remains, so a refused save leaves no partial or temporary file beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.tie"});
}

TEST_F(MainWindowTest, SaveOverAWriteProtectedFileIsReportedAndLeavesIt) {
    const Bytes original = NewMissionBytes(Platform::TieFighter);
    WriteBytes(Path("locked.tie"), original);
    ASSERT_TRUE(Open(Path("locked.tie")));
    // Write permission is removed after the open, so the load works but the save cannot replace
    // the file.
    QFile::setPermissions(Path("locked.tie"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    action("pilotItem(1)")->trigger();
    EXPECT_FALSE(window->SaveMission());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Save Mission");
    EXPECT_TRUE(prompts.messages[0].text.contains(Path("locked.tie")));
    // The report carries the system's "Permission denied" text as well as the path.
    EXPECT_TRUE(prompts.messages[0].text.contains("Permission denied")) << prompts.messages[0].text.toStdString();
    EXPECT_EQ(ReadBytes(Path("locked.tie")), original);
    EXPECT_EQ(session->state.dirty, 1);
    // Owner write permission is given back, so the temporary folder's cleanup can delete the file.
    QFile::setPermissions(Path("locked.tie"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// ---------------------------------------------------------------- toolbar

TEST_F(MainWindowTest, ToolbarButtonsRunTheirCommandsAndPopOut) {
    // A button that is already pressed in only pops out when clicked.
    for (int i : {0, 1}) {
        // The button is checked before the click, so the click only unchecks it. No dialog or file
        // request may follow.
        button(QString("IDmainbutton(%1)").arg(i))->setChecked(true);
        button(QString("IDmainbutton(%1)").arg(i))->click();
        EXPECT_FALSE(button(QString("IDmainbutton(%1)").arg(i))->isChecked()) << i;
    }
    EXPECT_TRUE(prompts.modalDialogs.empty());
    EXPECT_TRUE(prompts.fileRequests.empty());
    ExpectNoMissionState();

    ScriptNewDialog(0);
    // With the button unchecked, the click runs New, which is answered by the queued TIE Fighter
    // choice, and the button pops back out.
    button("IDmainbutton(0)")->click();
    EXPECT_FALSE(button("IDmainbutton(0)")->isChecked());
    ExpectBound(Platform::TieFighter);
    prompts.fileAnswers.push_back(Path("a.tie"));  // a new mission asks for its file
    button("IDmainbutton(3)")->click();
    EXPECT_FALSE(button("IDmainbutton(3)")->isChecked());
    EXPECT_EQ(ReadBytes(Path("a.tie")), NewMissionBytes(Platform::TieFighter));
    EXPECT_EQ(session->state.dirty, 0);

    // The mission was just saved, so Close asks nothing and opens the way for Open.
    ASSERT_TRUE(window->CloseMission());
    WriteBytes(Path("b.tie"), NewMissionBytes(Platform::Xvt));
    prompts.fileAnswers.push_back(Path("b.tie"));
    button("IDmainbutton(1)")->click();
    EXPECT_FALSE(button("IDmainbutton(1)")->isChecked());
    ExpectBound(Platform::Xvt);
}

// ---------------------------------------------------------------- menu checks

TEST_F(MainWindowTest, PilotSurvivalAndPersonnelWriteTheHeader) {
    New(Platform::TieFighter);
    // The dirty flag that New set is cleared, so each trigger below is seen to set it again.
    session->state.dirty = 0;
    action("pilotItem(1)")->trigger();
    EXPECT_EQ(session->doc.tie.header.byte(TieHeader::pilotCapture), 1);
    EXPECT_TRUE(action("pilotItem(1)")->isChecked());
    EXPECT_FALSE(action("pilotItem(0)")->isChecked());
    EXPECT_EQ(session->state.dirty, 1);
    action("pilotItem(0)")->trigger();
    EXPECT_EQ(session->doc.tie.header.byte(TieHeader::pilotCapture), 0);
    // Choosing the checked entry again keeps it checked.
    action("pilotItem(0)")->trigger();
    EXPECT_TRUE(action("pilotItem(0)")->isChecked());

    // Each value in this order differs from the one before, so every step changes the header and
    // the checked entry.
    for (int k : {3, 1, 2, 0}) {
        session->state.dirty = 0;
        action(QString("personnelItem(%1)").arg(k))->trigger();
        EXPECT_EQ(session->doc.tie.header.int16(TieHeader::briefingPersonnel), k);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(action(QString("personnelItem(%1)").arg(i))->isChecked(), i == k);
        EXPECT_EQ(session->state.dirty, 1);
    }
}

// ---------------------------------------------------------------- fatal error

TEST_F(MainWindowTest, BindingNoPlatformIsFatal) {
    // Binding with no platform is reported as fatal and hides the window.
    EXPECT_FALSE(window->BindPlatform(Platform::None));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Fatal Error");
    EXPECT_EQ(prompts.messages[0].text,
              "QMR has failed to associate the proper interface with the specified TIE format.");
    EXPECT_EQ(prompts.messages[0].icon, QMessageBox::Warning);
    EXPECT_FALSE(window->isVisible());
}

// ---------------------------------------------------------------- About

TEST_F(MainWindowTest, AboutShowsTheAboutPictureAndOnlyCloses) {
    bool continued = false;
    // In About mode the title screen must close without emitting continued. Emitting it would mean
    // a request for another main window.
    prompts.modalScripts.push_back([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "IDtitlePic");
        auto* title = qobject_cast<TitleScreen*>(d);
        ASSERT_NE(title, nullptr);
        QObject::connect(title, &TitleScreen::continued, [&] { continued = true; });
        auto* button = d->findChild<QPushButton*>("Command1");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Close me");
        auto* picture1 = d->findChild<QLabel*>("Picture1");
        auto* picture2 = d->findChild<QLabel*>("Picture2");
        ASSERT_TRUE(picture1 && picture2);
        // In About mode the second picture is hidden and holds the same image as the first. The
        // title mode differs.
        EXPECT_FALSE(picture2->isVisibleTo(d));
        EXPECT_EQ(picture1->pixmap().toImage(), picture2->pixmap().toImage());
        button->click();
        EXPECT_FALSE(d->isVisible());
    });
    action("mnuAboutQMR(0)")->trigger();
    EXPECT_EQ(prompts.modalDialogs, std::vector<QString>{"IDtitlePic"});
    EXPECT_FALSE(continued);
    // Counting top-level windows named IDmain shows that About did not create a second main
    // window.
    int mainWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "IDmain") ++mainWindows;
    EXPECT_EQ(mainWindows, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST(TitleScreenTest, ContinueAsksForTheMainWindow) {
    // The argument picks the start-up mode: false gives the title screen with "Continue", and true
    // gives the About box.
    TitleScreen title(false);
    title.show();
    bool continued = false;
    QObject::connect(&title, &TitleScreen::continued, [&] { continued = true; });
    auto* button = title.findChild<QPushButton*>("Command1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Continue");
    for (const char* name : {"Picture1", "Picture2", "SSPanel1(0)", "SSPanel1(1)"})
        EXPECT_NE(title.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_FALSE(title.findChild<QWidget*>("Picture2")->isVisible());
    EXPECT_NE(title.findChild<QLabel*>("Picture1")->pixmap().toImage(),
              title.findChild<QLabel*>("Picture2")->pixmap().toImage());
    EXPECT_EQ(title.minimumSize(), title.maximumSize());
    EXPECT_FALSE(title.windowFlags() & Qt::WindowCloseButtonHint);
    // Without a control box the screen is left only by "Continue".
    title.reject();
    title.close();
    EXPECT_TRUE(title.isVisible());
    EXPECT_FALSE(continued);
    button->click();
    EXPECT_TRUE(continued);
    EXPECT_FALSE(title.isVisible());
}

TEST(TitleScreenTest, AboutBoxAlsoClosesByEscape) {
    TitleScreen about(true);
    about.show();
    bool continued = false;
    QObject::connect(&about, &TitleScreen::continued, [&] { continued = true; });
    // In About mode, reject closes the box without emitting continued.
    about.reject();
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(continued);
}

// ---------------------------------------------------------------- IDcatchme

TEST(UnsavedPromptTest, ButtonsGiveTheAnswer) {
    using Answer = UnsavedPrompt::Answer;
    // The buttons map to answers by index: 0 is Yes, 1 is No and 2 is Cancel.
    const std::pair<int, Answer> answers[] = {{0, Answer::Yes}, {1, Answer::No}, {2, Answer::Cancel}};
    for (const auto& [index, answer] : answers) {
        // Built with true, the prompt enables Cancel, unlike the one Exit shows.
        UnsavedPrompt prompt(true);
        EXPECT_EQ(prompt.answer(), Answer::None);
        EXPECT_EQ(prompt.objectName(), "IDcatchme");
        EXPECT_EQ(prompt.windowTitle(), "");
        EXPECT_FALSE(prompt.windowFlags() & Qt::WindowCloseButtonHint);
        auto* text = prompt.findChild<QLabel*>("Label1");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "The currently loaded file is not saved, do you wish to save it now?");
        EXPECT_EQ(prompt.button(2)->text(), "Cancel");
        EXPECT_TRUE(prompt.button(2)->isEnabled());
        prompt.button(index)->click();
        EXPECT_EQ(prompt.answer(), answer) << index;
    }
}

// ---------------------------------------------------------------- end to end

// New, Save As, Close, Open, Save: the file is the one `qmr new` writes.
class EndToEndTest : public MainWindowTest, public ::testing::WithParamInterface<Platform> {};

TEST_P(EndToEndTest, NewSaveAsCloseOpenSaveMatchesTheCommandLineTool) {
    const QString qmr = QString(QMR_BIN_DIR) + "/qmr";
    // QMR_BIN_DIR is fixed at build time. The test is skipped rather than failed when the
    // command-line tool was not built.
    if (!QFileInfo(qmr).isExecutable()) GTEST_SKIP() << "qmr is not built";
    const Platform platform = GetParam();
    const QString game = platform == Platform::TieFighter ? "tie" : "xvt";

    New(platform);
    prompts.fileAnswers.push_back(Path("round.tie"));
    ASSERT_TRUE(window->SaveMissionAs());
    ASSERT_TRUE(window->CloseMission());
    ASSERT_TRUE(Open(Path("round.tie")));
    // fileItem(3) saves the reopened mission back over round.tie, completing the round trip.
    action("fileItem(3)")->trigger();
    EXPECT_TRUE(prompts.messages.empty());

    QProcess process;
    process.start(qmr, {"new", game, Path("cli.tie")});
    // Waits up to 30 seconds for the tool to finish.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const Bytes cli = ReadBytes(Path("cli.tie"));
    ASSERT_FALSE(cli.empty());
    // The file after New, Save As, Close, Open and Save must equal byte for byte what `qmr new`
    // writes for the same game.
    EXPECT_EQ(ReadBytes(Path("round.tie")), cli);
}

INSTANTIATE_TEST_SUITE_P(BothGames, EndToEndTest,
                         ::testing::Values(Platform::TieFighter, Platform::Xvt),
                         [](const auto& info) {
                             return info.param == Platform::TieFighter ? "Tie" : "Xvt";
                         });

}  // namespace
}  // namespace qmr
