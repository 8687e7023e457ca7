// The file commands' state machine on its own: what it asks, what it keeps
// and what it tells the window, with the prompts scripted.
#include "mainwindow/file_commands.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <span>

#include "common/mission_builder.h"
#include "common/named_pipe.h"
#include "document/file_io.h"
#include "editor/session.h"
#include "support/fake_prompts.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

// FileCommands is built on its own, with a plain parent widget and hooks that only record their
// calls. Members are initialised in declaration order, so `calls` and the objects FileCommands is
// given exist before it is built last.
class FileCommandsTest : public ::testing::Test {
protected:
    Session session;
    testing::FakePrompts prompts;
    QWidget parent;
    MissionEditor editor{session, prompts};
    QTemporaryDir dir;
    QStringList calls;  // what the window was told, in order
    FileCommands files{session, prompts, editor, &parent, Hooks()};

    // bindMission returns true so an open goes on; every other hook appends one string to `calls`,
    // giving the order in which the window was told.
    FileCommandHooks Hooks() {
        FileCommandHooks hooks;
        hooks.bindMission = [this] {
            calls << "bind";
            return true;
        };
        hooks.showMission = [this](Platform p) { calls << QString("show %1").arg(static_cast<int>(p)); };
        hooks.showNoMission = [this] { calls << "none"; };
        hooks.showFileTitle = [this](const QString& t) { calls << "title " + t; };
        hooks.opened = [this](const QString& p) { calls << "opened " + p; };
        hooks.saved = [this](const QString& p) { calls << "saved " + p; };
        return hooks;
    }
    // Writes through WriteFileAtomically and prints its error text if it fails.
    QString Write(const QString& name, const testing::FileBytes& bytes) {
        const QString path = dir.filePath(name);
        std::string error;
        EXPECT_TRUE(WriteFileAtomically(QFile::encodeName(path).toStdString(),
                                        std::span<const std::uint8_t>(bytes.data(), bytes.size()), error))
            << error;
        return path;
    }
    // Opens a small TIE Fighter mission through File > Open.
    QString OpenMission() {
        // The answer is queued before Open, so the Open dialog returns this path.
        const QString path =
            Write("open.tie", testing::BuildMission({.xvt = false, .flightGroups = 2, .seed = 5}));
        prompts.fileAnswers.push_back(path);
        EXPECT_TRUE(files.Open());
        return path;
    }
    // An edit through the editor: the mission differs from its file.
    void Change() {
        // The Edit is taken before the header is touched and lives to the end of the function; the
        // tests then see dirty at 1.
        const MissionEditor::Edit edit = editor.edit(qmr::EditedRecord::mission());
        TieHeader& header = session.doc.tie.header;
        // The flag becomes 0 if it was 1 and 1 otherwise, so the byte always differs from the
        // file.
        header.setByte(TieHeader::pilotCapture, header.byte(TieHeader::pilotCapture) == 1 ? 0 : 1);
    }
    // The unsaved-changes prompt's next answer: 0 Yes, 1 No, 2 Cancel.
    void Answer(int button) {
        prompts.modalScripts.push_back([button](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("IDbutton(%1)").arg(button))->click();
        });
    }
};

TEST_F(FileCommandsTest, OpenBindsThenShowsThenAnnouncesTheFile) {
    // Open's request flags are checked as a whole value; the hook order must be bind, then show
    // for the platform, then opened with the path.
    const QString path = OpenMission();
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].flags, 38916);
    EXPECT_TRUE(session.missionOpen());
    EXPECT_EQ(session.state.platform, Platform::TieFighter);
    EXPECT_EQ(session.state.dirty, 0);
    EXPECT_EQ(calls, QStringList({"bind", QString("show %1").arg(static_cast<int>(Platform::TieFighter)),
                                  "opened " + path}));
}

TEST_F(FileCommandsTest, CloseAsksExactlyWhenTheMissionIsChanged) {
    // Runs twice on one fixture, the second pass opening again after the first closed; only the
    // changed pass may prompt.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        OpenMission();
        prompts.modalDialogs.clear();
        if (changed) Change();
        ASSERT_EQ(session.state.dirty, changed ? 1 : 0);
        if (changed) Answer(1);  // No: the changes go
        calls.clear();
        EXPECT_TRUE(files.Close());
        EXPECT_EQ(prompts.modalDialogs.size(), changed ? 1u : 0u);
        EXPECT_FALSE(session.missionOpen());
        EXPECT_EQ(session.state.platform, Platform::None);
        EXPECT_EQ(session.state.dirty, 0);
        EXPECT_EQ(calls, QStringList({"none"}));
    }
}

// Cancel makes Close return false and tells the window nothing.
TEST_F(FileCommandsTest, CancelKeepsTheMissionOpenAndChanged) {
    const QString path = OpenMission();
    Change();
    ASSERT_EQ(session.state.dirty, 1);
    Answer(2);
    calls.clear();
    EXPECT_FALSE(files.Close());
    EXPECT_TRUE(session.missionOpen());
    EXPECT_EQ(session.state.dirty, 1);
    EXPECT_EQ(session.state.filePath, QFile::encodeName(path).toStdString());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheMissionChangedAndReportsIt) {
    OpenMission();
    Change();
    ASSERT_EQ(session.state.dirty, 1);
    // Pointing the path into a folder that does not exist makes the write fail.
    session.state.filePath = QFile::encodeName(dir.filePath("no such folder/m.tie")).toStdString();
    calls.clear();
    EXPECT_FALSE(files.Save());
    EXPECT_EQ(session.state.dirty, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Save Mission");
    EXPECT_TRUE(prompts.messages[0].text.endsWith("The file on disk has not been changed."));
    EXPECT_TRUE(calls.isEmpty());

    // Close answered Yes: the save fails again and the mission stays.
    Answer(0);
    EXPECT_FALSE(files.Close());
    EXPECT_TRUE(session.missionOpen());
    EXPECT_EQ(session.state.dirty, 1);
    EXPECT_EQ(prompts.messages.size(), 2u);
}

TEST_F(FileCommandsTest, SaveAsWritesTheNewFileAndShowsItsTitle) {
    OpenMission();
    Change();
    ASSERT_EQ(session.state.dirty, 1);
    const QString path = dir.filePath("Copy.TIE");
    prompts.fileAnswers.push_back(path);
    calls.clear();
    EXPECT_TRUE(files.SaveAs());
    // Save As's request flags are checked as a whole value.
    EXPECT_EQ(prompts.fileRequests.back().flags, 34822);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(session.state.dirty, 0);
    // The saved hook gets the path as chosen, while the title shows the file name in lower case:
    // "Copy.TIE" becomes "copy.tie".
    EXPECT_EQ(calls, QStringList({"saved " + path, "title copy.tie"}));
}

TEST_F(FileCommandsTest, OpeningARefusedFileLeavesTheOpenMissionUntouched) {
    const QString open = OpenMission();
    Change();
    ASSERT_EQ(session.state.dirty, 1);
    const std::string openPath = session.state.filePath;
    // Forty bytes that do not load; they are refused before any unsaved-changes question, so the
    // changed mission stays.
    const QString refused = Write("refused.tie", testing::FileBytes(40, 0xEE));
    calls.clear();
    prompts.modalDialogs.clear();
    EXPECT_FALSE(files.OpenFile(refused));
    EXPECT_TRUE(prompts.modalDialogs.empty());  // no unsaved-changes question
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(session.missionOpen());
    EXPECT_EQ(session.state.platform, Platform::TieFighter);
    EXPECT_EQ(session.state.filePath, openPath);
    EXPECT_EQ(session.state.dirty, 1);
    EXPECT_TRUE(calls.isEmpty());
}

#ifndef _WIN32
// A pipe chosen in the Open dialog is refused at once, the message naming
// the file and why; no mission is opened.
TEST_F(FileCommandsTest, OpeningAPipeIsRefusedWithoutWaitingOnIt) {
    // A named pipe in place of a mission file, on systems other than Windows; the open must fail
    // at once instead of blocking on a read.
    const testing::NamedPipe pipe(QFile::encodeName(dir.filePath("x.tie")).toStdString());
    ASSERT_TRUE(pipe.made());
    const QString path = dir.filePath("x.tie");
    prompts.fileAnswers.push_back(path);
    EXPECT_FALSE(files.Open());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Open Mission");
    EXPECT_EQ(prompts.messages[0].text.toStdString(),
              ("The mission file\n" + path + "\ncould not be read: Is a pipe, not a regular file").toStdString());
    EXPECT_FALSE(session.missionOpen());
    EXPECT_EQ(session.state.platform, Platform::None);
    EXPECT_TRUE(calls.isEmpty());
}
#endif

// Every way a mission is saved on the user's word; OpenYes opens another
// file (as one dropped on the window or picked from the recent missions).
enum class SaveWay { Menu, Toolbar, CloseYes, OpenYes, ExitYes };
// All five ways, so each test loops over every one.
const SaveWay kSaveWays[] = {SaveWay::Menu, SaveWay::Toolbar, SaveWay::CloseYes, SaveWay::OpenYes,
                             SaveWay::ExitYes};

// A new mission's first save, through the window's own menus, toolbar and
// prompts. New missions point into the program's folder, here a folder of
// its own, so that anything written there shows.
class NewMissionSaveTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    // The program folder is made and set on the session, so FilesIn shows anything written into
    // it.
    void SetUp() override {
        ASSERT_TRUE(StartWindow());
        program = dir.filePath("program");
        ASSERT_TRUE(QDir().mkpath(program));
        session->programFolder = QFile::encodeName(program).toStdString();
    }
    QStringList FilesIn(const QString& folder) const {
        // Hidden files count and the list is sorted by name, so any stray file written there shows
        // up.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The file title shown in the label IDrelayA.
    QString TitlePanel() const { return window->findChild<QLabel*>("IDrelayA")->text(); }
    // The unsaved-changes prompt's next answer: 0 Yes, 1 No, 2 Cancel.
    void AnswerUnsaved(int button) {
        prompts.modalScripts.push_back([button](QDialog* d) {
            ASSERT_EQ(d->objectName(), "IDcatchme");
            d->findChild<QPushButton*>(QStringLiteral("IDbutton(%1)").arg(button))->click();
        });
    }
    // Checks how many file requests have been made and the fields of the last one.
    void ExpectSaveAsDialog(std::size_t asked) {
        ASSERT_EQ(prompts.fileRequests.size(), asked);
        const FileDialogRequest& r = prompts.fileRequests.back();
        EXPECT_EQ(r.kind, FileDialogRequest::Kind::Save);
        EXPECT_EQ(r.title, "Save Mission As...");
        EXPECT_EQ(r.filter, "TIE Fighter (Mission files)...|*.tie|All formats...|*.*");
        EXPECT_EQ(r.initialFileName, "untitled");
        EXPECT_EQ(r.flags, 34822);
    }
    // Saves the open mission the given way.
    void SaveBy(SaveWay way) {
        // The ways that answer Yes queue answer 0 before the action that shows the prompt.
        switch (way) {
            case SaveWay::Menu: Trigger("fileItem(3)"); break;
            case SaveWay::Toolbar: window->mainButton(3)->click(); break;
            case SaveWay::CloseYes: AnswerUnsaved(0); Trigger("fileItem(2)"); break;
            case SaveWay::OpenYes: AnswerUnsaved(0); window->OpenMissionFile(Other()); break;
            case SaveWay::ExitYes: AnswerUnsaved(0); window->ExitProgram(); break;
        }
    }
    // Another mission's file, to open.
    QString Other() {
        // Written once and then reused, so later calls return the same path.
        const QString path = dir.filePath("other/other.tie");
        if (!QFile::exists(path)) {
            EXPECT_TRUE(QDir().mkpath(dir.filePath("other")));
            QFile file(path);
            const auto bytes = testing::BuildMission({.xvt = true, .flightGroups = 2, .seed = 9});
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        }
        return path;
    }
    QString program;
};

TEST_F(NewMissionSaveTest, TheFirstSaveOfANewMissionAsksForItsFile) {
    for (const SaveWay way : kSaveWays) {
        SCOPED_TRACE(static_cast<int>(way));
        prompts.fileRequests.clear();
        prompts.fileAnswers.clear();
        prompts.modalScripts.clear();
        // Toolbar runs on an XvT mission, the other ways on TIE Fighter.
        ASSERT_TRUE(NewMissionOf(way == SaveWay::Toolbar ? Platform::Xvt : Platform::TieFighter));
        EXPECT_EQ(TitlePanel(), "untitled.tie");
        const auto expected = testing::SaveBytes(*session);
        const QString chosen = dir.filePath(QString("Chosen %1.TIE").arg(static_cast<int>(way)));
        prompts.fileAnswers.push_back(chosen);
        SaveBy(way);
        ExpectSaveAsDialog(1);
        EXPECT_EQ(testing::ReadFileBytes(chosen), expected);
        EXPECT_EQ(FilesIn(program), QStringList());
        EXPECT_TRUE(prompts.messages.empty());
        // Exit, Close and Open each end with no new mission left open, so the checks after the
        // save do not apply to them.
        if (way == SaveWay::ExitYes) {
            EXPECT_FALSE(window->isVisible());
            continue;
        }
        if (way == SaveWay::CloseYes) {
            EXPECT_FALSE(session->missionOpen());
            continue;
        }
        if (way == SaveWay::OpenYes) {
            EXPECT_EQ(QFile::decodeName(session->state.filePath.c_str()), Other());
            EXPECT_EQ(session->state.dirty, 0);
            // Closes the mission opened by OpenYes so the next pass starts with none open.
            Trigger("fileItem(2)");
            continue;
        }
        EXPECT_EQ(session->state.dirty, 0);
        // The title shows the chosen file's name in lower case.
        EXPECT_EQ(TitlePanel(), QFileInfo(chosen).fileName().toLower());
        // From now on it has its file: Save writes there without asking.
        auto* name = window->findChild<QLineEdit*>("IDcargo(0)");
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, "Renamed");
        ASSERT_EQ(session->state.dirty, 1);
        const auto changed = testing::SaveBytes(*session);
        Trigger("fileItem(3)");
        // Still one request: once a new mission has its file, Save writes there without asking.
        EXPECT_EQ(prompts.fileRequests.size(), 1u);
        EXPECT_EQ(testing::ReadFileBytes(chosen), changed);
        // No discards the rename so the close goes through.
        AnswerUnsaved(1);
        ASSERT_TRUE(window->CloseMission());
    }
}

TEST_F(NewMissionSaveTest, CancelInTheDialogSavesNothingAndKeepsTheMissionUnsaved) {
    // One new mission serves every pass, since Cancel leaves it open and unsaved.
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    for (const SaveWay way : kSaveWays) {
        SCOPED_TRACE(static_cast<int>(way));
        prompts.fileRequests.clear();
        prompts.fileAnswers.clear();
        prompts.modalScripts.clear();
        // An empty answer stands for Cancel in the Save As dialog.
        prompts.fileAnswers.push_back(std::nullopt);  // Cancel
        SaveBy(way);
        ExpectSaveAsDialog(1);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(session->missionOpen());
        EXPECT_EQ(session->state.dirty, 1);
        EXPECT_EQ(TitlePanel(), "untitled.tie");
        EXPECT_EQ(FilesIn(program), QStringList());
        // Nothing is written anywhere, not even in the test's own folder.
        EXPECT_EQ(FilesIn(dir.path()), QStringList());
        EXPECT_TRUE(prompts.messages.empty());
    }
}

// Each new mission asks for its own file on first Save, and the second never overwrites the first.
TEST_F(NewMissionSaveTest, TheNextNewMissionDoesNotReplaceTheFirstOnesFile) {
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    const auto first = testing::SaveBytes(*session);
    prompts.fileAnswers.push_back(dir.filePath("first.tie"));
    Trigger("fileItem(3)");
    Trigger("fileItem(2)");
    ASSERT_TRUE(NewMissionOf(Platform::Xvt));
    prompts.fileAnswers.push_back(dir.filePath("second.tie"));
    Trigger("fileItem(3)");
    EXPECT_EQ(prompts.fileRequests.size(), 2u);
    EXPECT_EQ(testing::ReadFileBytes(dir.filePath("first.tie")), first);
    EXPECT_EQ(testing::ReadFileBytes(dir.filePath("second.tie")), testing::SaveBytes(*session));
    EXPECT_EQ(FilesIn(program), QStringList());
}

}  // namespace
}  // namespace qmr
