// Crash recovery: the copy kept while a mission has unsaved changes, its
// removal, the offer at start-up; and, with real processes, an editor
// killed after its edits and started again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "mainwindow/recovery.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::ReadFileBytes;

std::vector<std::uint8_t> MissionBytes(bool xvt, unsigned seed = 1) {
    const auto b = testing::BuildMission({.xvt = xvt, .flightGroups = 3, .seed = seed});
    return {b.begin(), b.end()};
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
bool WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    return WriteBytes(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size())));
}
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using testing::SaveBytes;

QStringList Files(const QString& folder, const QString& pattern = "*") {
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

class RecoveryTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartWindow());
        folder = dir.filePath("state/quillmar/recovery");
    }
    MissionRecovery& Start() {
        recovery = new MissionRecovery(*window, folder);
        return *recovery;
    }
    QString Mission(const QString& name, bool xvt, unsigned seed = 1) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, MissionBytes(xvt, seed)));
        return path;
    }
    void TypeName(const QString& text) {
        auto* box = window->findChild<QLineEdit*>("IDcargo(0)");
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // A copy left by an editor of process `pid`, holding `bytes`, for the
    // mission file `path`.
    void LeaveCopy(qint64 pid, const std::vector<std::uint8_t>& bytes, const QString& path) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(WriteBytes(QDir(folder).filePath(QString("quillmar-%1.tie").arg(pid)), bytes));
        ASSERT_TRUE(WriteBytes(QDir(folder).filePath(QString("quillmar-%1.path").arg(pid)),
                               path.toUtf8()));
    }
    QString folder;
    MissionRecovery* recovery = nullptr;  // owned by the window
};

TEST_F(RecoveryTest, KeepsACopyOfUnsavedChangesOffTheTypingPathAndRemovesItOnSave) {
    for (bool xvt : {false, true}) {
        Start();
        ASSERT_TRUE(recovery->active());
        const QString path = Mission(xvt ? "x.tie" : "t.tie", xvt);
        ASSERT_TRUE(window->OpenMissionFile(path));
        recovery->Flush();
        EXPECT_FALSE(QFileInfo::exists(recovery->copyPath())) << "no copy of an unchanged mission";

        TypeName("Kilo One");
        // The key did not wait for the disk: the copy comes later.
        EXPECT_FALSE(QFileInfo::exists(recovery->copyPath()));
        recovery->Flush();
        const QByteArray copy = ReadAll(recovery->copyPath());
        const auto expected = SaveBytes(*session);
        EXPECT_EQ(std::vector<std::uint8_t>(copy.begin(), copy.end()), expected);
        EXPECT_EQ(ReadAll(QFileInfo(recovery->copyPath()).path() + "/" +
                          QFileInfo(recovery->copyPath()).completeBaseName() + ".path"),
                  path.toUtf8());
        EXPECT_TRUE(copy.size() > 0 && !std::equal(copy.begin(), copy.end(), ReadFileBytes(path).begin()));
        EXPECT_EQ(session->state.dirty, 1) << "writing the copy is no edit";
        EXPECT_TRUE(prompts.messages.empty());

        window->fileItem(3)->trigger();  // Save
        recovery->Flush();
        EXPECT_EQ(Files(folder, "*.tie"), QStringList());
        window->CloseMission();
        delete recovery;
    }
}

TEST_F(RecoveryTest, CloseUndoToTheFileAndACleanExitRemoveTheCopy) {
    Start();
    const QString path = Mission("m.tie", true);
    ASSERT_TRUE(window->OpenMissionFile(path));
    TypeName("A");
    recovery->Flush();
    ASSERT_TRUE(QFileInfo::exists(recovery->copyPath()));
    window->editor().undo();  // the mission matches its file again
    recovery->Flush();
    EXPECT_FALSE(QFileInfo::exists(recovery->copyPath()));

    TypeName("B");
    recovery->Flush();
    ASSERT_TRUE(QFileInfo::exists(recovery->copyPath()));
    prompts.modalScripts.push_back(
        [](QDialog* d) { d->findChild<QPushButton*>("IDbutton(1)")->click(); });  // No
    ASSERT_TRUE(window->CloseMission());
    recovery->Flush();
    EXPECT_FALSE(QFileInfo::exists(recovery->copyPath()));

    ASSERT_TRUE(window->OpenMissionFile(path));
    TypeName("C");
    recovery->Flush();
    ASSERT_TRUE(QFileInfo::exists(recovery->copyPath()));
    delete recovery;  // the program ends cleanly
    EXPECT_EQ(Files(folder), QStringList());
}

TEST_F(RecoveryTest, ACopyLeftByAnEditorNoLongerRunningIsOfferedAndRestoredUnsaved) {
    const QString path = dir.filePath("meant.tie");  // not on disk: never written
    auto edited = MissionBytes(true, 7);
    LeaveCopy(4000001, edited, path);
    Start();
    prompts.messageAnswers.push_back(QMessageBox::Yes);
    recovery->OfferLeftCopies();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Crash Recovery");
    EXPECT_TRUE(prompts.messages[0].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(prompts.messages[0].buttons,
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    ASSERT_TRUE(session->missionOpen());
    EXPECT_EQ(SaveBytes(*session), edited);
    EXPECT_EQ(session->state.filePath, QFile::encodeName(path).toStdString());
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_FALSE(QFileInfo::exists(path));
    // It is this editor's copy now.
    EXPECT_EQ(Files(folder, "*.tie"), QStringList({QFileInfo(recovery->copyPath()).fileName()}));

    // Save writes where the designer meant, and the copy goes.
    window->fileItem(3)->trigger();
    recovery->Flush();
    EXPECT_EQ(ReadFileBytes(path), edited);
    EXPECT_EQ(Files(folder, "*.tie"), QStringList());
}

TEST_F(RecoveryTest, NoDeletesTheCopyAndCancelKeepsIt) {
    LeaveCopy(4000002, MissionBytes(false), dir.filePath("a.tie"));
    Start();
    prompts.messageAnswers.push_back(QMessageBox::Cancel);
    recovery->OfferLeftCopies();
    EXPECT_FALSE(session->missionOpen());
    EXPECT_EQ(Files(folder, "*.tie"), QStringList({"quillmar-4000002.tie"}));
    prompts.messageAnswers.push_back(QMessageBox::No);
    recovery->OfferLeftCopies();
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_FALSE(session->missionOpen());
    EXPECT_EQ(Files(folder, "quillmar-4000002*"), QStringList());
}

TEST_F(RecoveryTest, ACopyOfAnEditorStillRunningIsNotOffered) {
    LeaveCopy(4000003, MissionBytes(false), dir.filePath("a.tie"));
    QLockFile running(QDir(folder).filePath("quillmar-4000003.lock"));  // this process runs
    ASSERT_TRUE(running.tryLock(0));
    Start();
    recovery->OfferLeftCopies();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("quillmar-4000003.tie")));
}

TEST_F(RecoveryTest, ACopyThatNoLongerLoadsIsRefusedWithTheLoadersMessageAndKeptAside) {
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::vector<std::uint8_t> broken = {255, 255, 1, 2, 3};
    LeaveCopy(4000004, broken, dir.filePath("lost.tie"));
    Start();
    prompts.messageAnswers.push_back(QMessageBox::Yes);
    recovery->OfferLeftCopies();
    ASSERT_EQ(prompts.messages.size(), 2u);
    MissionDocument doc;
    SessionState state;
    const LoadResult refused = LoadMission(broken, doc, state);
    ASSERT_FALSE(refused.ok);
    EXPECT_EQ(prompts.messages[1].title.toStdString(), refused.message.title);
    EXPECT_TRUE(prompts.messages[1].text.startsWith(QString::fromStdString(refused.message.text)));
    EXPECT_TRUE(prompts.messages[1].text.contains(QDir::toNativeSeparators(folder + "/kept/")));
    EXPECT_FALSE(session->missionOpen());
    // Set aside with its bytes, never deleted, and not offered again.
    const QStringList kept = Files(folder + "/kept", "*.tie");
    ASSERT_EQ(kept.size(), 1);
    const QByteArray keptBytes = ReadAll(folder + "/kept/" + kept[0]);
    EXPECT_EQ(std::vector<std::uint8_t>(keptBytes.begin(), keptBytes.end()), broken);
    recovery->OfferLeftCopies();
    EXPECT_EQ(prompts.messages.size(), 2u);
}

TEST_F(RecoveryTest, AFolderThatCannotBeWrittenTurnsRecoveryOffAndSaysSoOnce) {
    // A file where the folder's parent should be: nothing can be made there.
    ASSERT_TRUE(WriteBytes(dir.filePath("state"), QByteArray("x")));
    Start();
    EXPECT_FALSE(recovery->active());
    recovery->ReportIfOff();
    recovery->ReportIfOff();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Crash Recovery");
    EXPECT_TRUE(prompts.messages[0].text.startsWith("Crash recovery is off"));
    const QString path = Mission("m.tie", false);
    ASSERT_TRUE(window->OpenMissionFile(path));
    TypeName("Still works");
    recovery->Flush();
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(RecoveryTest, AWriteThatFailsLaterSaysOnceThatRecoveryIsOff) {
    Start();
    ASSERT_TRUE(recovery->active());
    const QString path = Mission("m.tie", false);
    ASSERT_TRUE(window->OpenMissionFile(path));
    // The folder is taken away and a file put in its place.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(WriteBytes(folder, QByteArray("x")));
    TypeName("One");
    recovery->Flush();
    QCoreApplication::processEvents();
    TypeName("Two");
    recovery->Flush();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Crash Recovery");
    EXPECT_FALSE(recovery->active());
    EXPECT_EQ(session->state.dirty, 1);
}

// ---------------------------------------------------------------- real processes

// The editor as a process of its own (see tests/driver), on the offscreen
// platform, with its state folder in the test's folder.
class EditorProcess {
public:
    EditorProcess(const QString& stateHome, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_STATE_HOME", stateHome);
        process_.setProcessEnvironment(env);
        process_.start(QStringLiteral(QMR_BIN_DIR "/qmr_editor_driver"), args);
    }
    ~EditorProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    // Waits for the line "ready" (a generous limit; not a measure of speed).
    bool WaitReady() {
        while (!output_.contains("ready\n")) {
            if (!process_.waitForReadyRead(60000)) return false;
            output_ += process_.readAllStandardOutput();
        }
        return true;
    }
    bool WaitFinished() { return process_.waitForFinished(60000); }
    void KillHard() {  // SIGKILL: nothing of the editor runs any more
        process_.kill();
        process_.waitForFinished(10000);
    }
    qint64 pid() const { return process_.processId(); }
    QProcess& process() { return process_; }

private:
    QProcess process_;
    QByteArray output_;
};

class RecoveryProcessTest : public ::testing::Test {
protected:
    QString State() const { return dir.filePath("state"); }
    QString Folder() const { return dir.filePath("state/quillmar/recovery"); }
    QStringList Args(QStringList extra) const {
        return QStringList{"--state", Folder(), "--log", dir.filePath("log.txt")} + extra;
    }
    QStringList Log() const {
        return QString::fromUtf8(ReadAll(dir.filePath("log.txt"))).split('\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
};

TEST_F(RecoveryProcessTest, AnEditorKilledAfterItsEditsOffersThemAndRestoresTheExactBytes) {
    for (bool xvt : {false, true}) {
        const QString mission = dir.filePath(xvt ? "xvt.tie" : "tie.tie");
        const auto original = MissionBytes(xvt, 5);
        ASSERT_TRUE(WriteBytes(mission, original));
        QFile::remove(dir.filePath("log.txt"));
        {
            EditorProcess editor(State(), Args({"--edit", "Kilo One", "--expect",
                                                dir.filePath("expected.tie"), "--wait-copy",
                                                mission}));
            ASSERT_TRUE(editor.WaitReady());
            editor.KillHard();
        }
        ASSERT_EQ(Files(Folder(), "*.tie").size(), 1);
        const QByteArray expected = ReadAll(dir.filePath("expected.tie"));
        ASSERT_FALSE(expected.isEmpty());
        ASSERT_NE(std::vector<std::uint8_t>(expected.begin(), expected.end()), original);

        EditorProcess again(State(), Args({"--answer", "yes", "--dump", dir.filePath("restored.tie"),
                                           "--quit"}));
        ASSERT_TRUE(again.WaitFinished());
        EXPECT_EQ(again.process().exitCode(), 0);
        const QStringList log = Log();
        ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].startsWith("Crash Recovery|"));
        EXPECT_TRUE(log[0].contains(mission));
        EXPECT_EQ(ReadAll(dir.filePath("restored.tie")), expected);
        EXPECT_EQ(QString::fromUtf8(ReadAll(dir.filePath("restored.tie.txt"))),
                  QString("path=%1\ndirty=1\nmodified=1\n").arg(mission));
        // Opened unsaved: the file is as it was; the clean exit left no copy.
        EXPECT_EQ(ReadFileBytes(mission), original);
        EXPECT_EQ(Files(Folder(), "*.tie"), QStringList());
        EXPECT_EQ(Files(Folder(), "*.path"), QStringList());
    }
}

TEST_F(RecoveryProcessTest, ACleanExitLeavesNoCopy) {
    const QString mission = dir.filePath("m.tie");
    ASSERT_TRUE(WriteBytes(mission, MissionBytes(false)));
    EditorProcess editor(State(), Args({"--edit", "Gone", "--wait-copy", "--quit", mission}));
    ASSERT_TRUE(editor.WaitFinished());
    EXPECT_EQ(editor.process().exitCode(), 0);
    EXPECT_EQ(Files(Folder()), QStringList());
}

TEST_F(RecoveryProcessTest, TwoEditorsKeepTheirOwnCopiesAndARunningOnesIsNotOffered) {
    const QString a = dir.filePath("a.tie");
    const QString b = dir.filePath("b.tie");
    ASSERT_TRUE(WriteBytes(a, MissionBytes(false, 1)));
    ASSERT_TRUE(WriteBytes(b, MissionBytes(true, 2)));
    EditorProcess first(State(), Args({"--edit", "First", "--wait-copy", a}));
    ASSERT_TRUE(first.WaitReady());
    EditorProcess second(State(), Args({"--answer", "yes", "--edit", "Second", "--wait-copy", b}));
    ASSERT_TRUE(second.WaitReady());
    EXPECT_EQ(Log(), QStringList()) << "nothing offered while its editor runs";
    QStringList own = {QString("quillmar-%1.tie").arg(first.pid()),
                       QString("quillmar-%1.tie").arg(second.pid())};
    own.sort();
    EXPECT_EQ(Files(Folder(), "*.tie"), own);
    first.KillHard();
    second.KillHard();
}

}  // namespace
}  // namespace qmr
