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
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// Every file of the folder, hidden ones too, with its bytes.
std::map<QString, QByteArray> Contents(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files[name] = ReadAll(QDir(folder).filePath(name));
    return files;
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
    // Ends `run` as a crash would, as far as the folder shows: the files it
    // had stay as they were while it ran, and nothing holds its lock.
    void Crash(MissionRecovery* run) {
        run->Flush();
        const std::map<QString, QByteArray> left = Contents(folder);
        delete run;
        for (const auto& [name, bytes] : left)
            ASSERT_TRUE(WriteBytes(QDir(folder).filePath(name), bytes));
        ASSERT_EQ(Contents(folder), left);
    }
    QString folder;
    MissionRecovery* recovery = nullptr;  // owned by the window
};

// Another run of the editor in this process: with the same process id, as
// every run has in a PID namespace (a sandbox, a container).
struct OtherRun : testing::MainWindowHarness {
    MissionRecovery* recovery = nullptr;  // owned by the window
    explicit OtherRun(const QString& folder) {
        EXPECT_TRUE(StartWindow());
        recovery = new MissionRecovery(*window, folder);
    }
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

TEST_F(RecoveryTest, RunsWithTheSameProcessIdKeepApartAndAnEndedRunsCopyIsOfferedNeverTaken) {
    // Run A keeps a copy of its edits.
    Start();
    ASSERT_TRUE(recovery->active());
    const QString a = Mission("a.tie", false, 3);
    ASSERT_TRUE(window->OpenMissionFile(a));
    TypeName("Run A");
    recovery->Flush();
    const QString copyA = recovery->copyPath();
    const auto bytesA = SaveBytes(*session);
    ASSERT_EQ(ReadAll(copyA), QByteArray(reinterpret_cast<const char*>(bytesA.data()),
                                         static_cast<qsizetype>(bytesA.size())));

    {
        // Run B starts while A goes on: recovery works, and A's copy is
        // neither offered nor touched.
        OtherRun b(folder);
        b.recovery->ReportIfOff();
        EXPECT_TRUE(b.recovery->active());
        EXPECT_TRUE(b.prompts.messages.empty());
        EXPECT_NE(b.recovery->copyPath(), copyA);
        b.recovery->OfferLeftCopies();
        EXPECT_TRUE(b.prompts.messages.empty());
        delete b.recovery;
    }

    // A ends without closing; run B starts with the same process id.
    const QString pathA = QFileInfo(copyA).path() + "/" + QFileInfo(copyA).completeBaseName() + ".path";
    Crash(recovery);
    const std::map<QString, QByteArray> leftByA = Contents(folder);
    ASSERT_EQ(leftByA.size(), 3u);  // the copy, its path, the lock
    {
        OtherRun b(folder);
        b.recovery->ReportIfOff();
        ASSERT_TRUE(b.recovery->active());
        EXPECT_NE(b.recovery->copyPath(), copyA) << "the ended run's copy taken for this run's";
        b.prompts.messageAnswers.push_back(QMessageBox::Cancel);  // kept for the next start
        b.recovery->OfferLeftCopies();
        ASSERT_EQ(b.prompts.messages.size(), 1u);
        EXPECT_EQ(b.prompts.messages[0].title, "Crash Recovery");
        EXPECT_TRUE(b.prompts.messages[0].text.contains(QDir::toNativeSeparators(a)));
        EXPECT_FALSE(b.session->missionOpen());

        // B's own mission, its copy and its clean exit leave A's copy as it was.
        ASSERT_TRUE(b.window->OpenMissionFile(Mission("b.tie", true, 4)));
        auto* box = b.window->findChild<QLineEdit*>("IDcargo(0)");
        box->selectAll();
        QTest::keyClicks(box, "Run B");
        b.recovery->Flush();
        ASSERT_TRUE(QFileInfo::exists(b.recovery->copyPath()));
        const QByteArray copyB = ReadAll(b.recovery->copyPath());
        EXPECT_EQ(std::vector<std::uint8_t>(copyB.begin(), copyB.end()), SaveBytes(*b.session));
        EXPECT_EQ(ReadAll(copyA), leftByA.at(QFileInfo(copyA).fileName()));
        EXPECT_EQ(ReadAll(pathA), a.toUtf8());
        delete b.recovery;
        EXPECT_EQ(Contents(folder), leftByA);
    }

    // Run C restores A's copy; once C's own copy of it is on disk, A's goes.
    OtherRun c(folder);
    c.prompts.messageAnswers.push_back(QMessageBox::Yes);
    c.recovery->OfferLeftCopies();
    ASSERT_EQ(c.prompts.messages.size(), 1u);
    ASSERT_TRUE(c.session->missionOpen());
    EXPECT_EQ(SaveBytes(*c.session), bytesA);
    EXPECT_EQ(c.session->state.filePath, QFile::encodeName(a).toStdString());
    EXPECT_EQ(c.session->state.dirty, 1);
    const QByteArray copyC = ReadAll(c.recovery->copyPath());
    EXPECT_EQ(std::vector<std::uint8_t>(copyC.begin(), copyC.end()), bytesA);
    EXPECT_EQ(Files(folder, "*.tie"), QStringList({QFileInfo(c.recovery->copyPath()).fileName()}));
    EXPECT_FALSE(QFileInfo::exists(pathA));
    c.recovery->OfferLeftCopies();
    EXPECT_EQ(c.prompts.messages.size(), 1u);
}

TEST_F(RecoveryTest, FilesOfRunsThatEndedWithoutACopyAreClearedAtStartAndNothingElse) {
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDir d(folder);
    ASSERT_TRUE(WriteBytes(d.filePath("quillmar-1111.lock"), QByteArray()));
    ASSERT_TRUE(WriteBytes(d.filePath("quillmar-2222.lock"), QByteArray()));
    ASSERT_TRUE(WriteBytes(d.filePath("quillmar-2222.path"), dir.filePath("x.tie").toUtf8()));
    // A run still going, before its first copy.
    ASSERT_TRUE(WriteBytes(d.filePath("quillmar-3333.lock"), QByteArray()));
    const int held = ::open(QFile::encodeName(d.filePath("quillmar-3333.lock")).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // A copy kept for a later start, with its lock file.
    LeaveCopy(4444, MissionBytes(false), dir.filePath("kept.tie"));
    ASSERT_TRUE(WriteBytes(d.filePath("quillmar-4444.lock"), QByteArray()));
    const std::map<QString, QByteArray> before = Contents(folder);

    Start();
    ASSERT_TRUE(recovery->active());
    std::map<QString, QByteArray> expected;
    for (const char* name : {"quillmar-3333.lock", "quillmar-4444.lock", "quillmar-4444.path",
                                "quillmar-4444.tie"})
        expected[QString(name)] = before.at(QString(name));
    expected[QFileInfo(recovery->copyPath()).completeBaseName() + ".lock"] = QByteArray();
    EXPECT_EQ(Contents(folder), expected);
    ::close(held);
}

// A run that ends with nothing unsaved while this one goes on leaves its
// lock file behind; this run clears it at its clean exit, and leaves the
// lock of a run still going.
TEST_F(RecoveryTest, LockFilesOfRunsThatEndedMeanwhileAreClearedAtACleanExit) {
    Start();
    ASSERT_TRUE(recovery->active());
    {
        OtherRun other(folder);
        ASSERT_TRUE(other.recovery->active());
        Crash(other.recovery);
    }
    ASSERT_EQ(Files(folder, "*.lock").size(), 2u);
    const QString going = QDir(folder).filePath("quillmar-3333.lock");
    ASSERT_TRUE(WriteBytes(going, QByteArray()));
    const int held = ::open(QFile::encodeName(going).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    window.reset();  // this run ends cleanly
    EXPECT_EQ(Files(folder), QStringList({"quillmar-3333.lock"}));
    ::close(held);
}

// A crash while the copy is written must not cost the copy before it: each
// write makes a new file and puts it in the old one's place.
TEST_F(RecoveryTest, TheCopyIsReplacedWholeNeverRewrittenInPlace) {
    Start();
    ASSERT_TRUE(window->OpenMissionFile(Mission("m.tie", true)));
    TypeName("First");
    recovery->Flush();
    QFile held(recovery->copyPath());
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    const QByteArray first = held.readAll();
    ASSERT_FALSE(first.isEmpty());

    TypeName("Second, longer");
    recovery->Flush();
    const auto now = SaveBytes(*session);
    const QByteArray second = ReadAll(recovery->copyPath());
    ASSERT_EQ(std::vector<std::uint8_t>(second.begin(), second.end()), now);
    ASSERT_NE(second, first);
    // The file read before is untouched: the new bytes went to another file.
    ASSERT_TRUE(held.seek(0));
    EXPECT_EQ(held.readAll(), first) << "the recovery copy was rewritten in place";
    // And no half-written file is left beside the copy.
    const std::map<QString, QByteArray> files = Contents(folder);
    EXPECT_EQ(files.size(), 3u);
}

TEST_F(RecoveryTest, ARestoredNewMissionStillAsksForItsFileOnSave) {
    const QString program = dir.filePath("program");
    ASSERT_TRUE(QDir().mkpath(program));
    session->programFolder = QFile::encodeName(program).toStdString();
    Start();
    ASSERT_TRUE(NewMissionOf(Platform::TieFighter));
    TypeName("Never saved");
    const auto bytes = SaveBytes(*session);
    Crash(recovery);

    OtherRun next(folder);
    next.session->programFolder = session->programFolder;
    next.prompts.messageAnswers.push_back(QMessageBox::Yes);
    next.recovery->OfferLeftCopies();
    ASSERT_EQ(next.prompts.messages.size(), 1u);
    EXPECT_TRUE(next.prompts.messages[0].text.contains("untitled.tie (never saved)"))
        << next.prompts.messages[0].text.toStdString();
    ASSERT_TRUE(next.session->missionOpen());
    EXPECT_EQ(SaveBytes(*next.session), bytes);
    EXPECT_EQ(next.session->state.fileTitle, "untitled.tie");

    const QString chosen = dir.filePath("named.tie");
    next.prompts.fileAnswers.push_back(chosen);
    next.Trigger("fileItem(3)");
    ASSERT_EQ(next.prompts.fileRequests.size(), 1u);
    EXPECT_EQ(next.prompts.fileRequests[0].title, "Save Mission As...");
    EXPECT_EQ(ReadFileBytes(chosen), bytes);
    EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// ---------------------------------------------------------------- real processes

// The editor as a process of its own (see tests/driver), on the offscreen
// platform, with its state folder in the test's folder.
class EditorProcess {
public:
    // `wrapper`: a program (with its arguments) that runs the editor.
    EditorProcess(const QString& stateHome, const QStringList& args, QStringList wrapper = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_STATE_HOME", stateHome);
        process_.setProcessEnvironment(env);
        const QString driver = QStringLiteral(QMR_BIN_DIR "/qmr_editor_driver");
        if (wrapper.isEmpty()) {
            process_.start(driver, args);
        } else {
            const QString program = wrapper.takeFirst();
            process_.start(program, wrapper + QStringList{driver} + args);
        }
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
    // The process id the editor saw for itself (its "pid=" line).
    QString ownPid() {
        output_ += process_.readAllStandardOutput();
        static const QRegularExpression line(QStringLiteral("(?:^|\\n)pid=(\\d+)\\n"));
        return line.match(QString::fromUtf8(output_)).captured(1);
    }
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
    // A copy each, for its own mission.
    ASSERT_EQ(Files(Folder(), "*.tie").size(), 2);
    QStringList missions;
    for (const QString& path : Files(Folder(), "*.path"))
        missions << QString::fromUtf8(ReadAll(QDir(Folder()).filePath(path)));
    missions.sort();
    EXPECT_EQ(missions, QStringList({a, b}));
    first.KillHard();
    second.KillHard();
}

// Whether this machine lets the tests make PID namespaces.
bool PidNamespacesWork() {
    QProcess probe;
    probe.start("unshare", {"--pid", "--fork", "--mount-proc", "--kill-child", "true"});
    return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// Each run in a PID namespace of its own, as in a sandbox or a container:
// every run gets the same process id there (2: a shell is process 1, which
// no signal from inside may end, so the editor can crash).
TEST_F(RecoveryProcessTest, InAPidNamespaceACrashedRunsCopyIsOfferedKeptAndRestored) {
    if (!PidNamespacesWork()) GTEST_SKIP() << "PID namespaces cannot be made here (unshare --pid)";
    const QStringList sandbox = {"unshare", "--pid", "--fork", "--mount-proc", "--kill-child",
                                 "sh",      "-c",    "\"$0\" \"$@\"; exit $?"};
    const QString a = dir.filePath("a.tie");
    const QString b = dir.filePath("b.tie");
    ASSERT_TRUE(WriteBytes(a, MissionBytes(false, 5)));
    ASSERT_TRUE(WriteBytes(b, MissionBytes(true, 6)));
    const std::map<QString, QString> expected = {{a, dir.filePath("a.expected")},
                                                 {b, dir.filePath("b.expected")}};

    // The first run edits a.tie and crashes.
    QString firstPid;
    {
        EditorProcess run(State(),
                          Args({"--edit", "First", "--expect", expected.at(a), "--wait-copy", "--crash", a}),
                          sandbox);
        ASSERT_TRUE(run.WaitFinished());
        firstPid = run.ownPid();
        ASSERT_FALSE(firstPid.isEmpty());
    }
    ASSERT_EQ(Files(Folder(), "*.tie").size(), 1);
    const QString firstCopy = Files(Folder(), "*.tie")[0];
    const QByteArray firstBytes = ReadAll(QDir(Folder()).filePath(firstCopy));
    ASSERT_EQ(firstBytes, ReadAll(expected.at(a)));

    // The second, with the same process id, is offered that copy and keeps
    // it (Cancel); then it edits b.tie and crashes too.
    {
        EditorProcess run(State(),
                          Args({"--answer", "cancel", "--edit", "Second", "--expect", expected.at(b),
                                "--wait-copy", "--crash", b}),
                          sandbox);
        ASSERT_TRUE(run.WaitFinished());
        EXPECT_EQ(run.ownPid(), firstPid);
    }
    QStringList log = Log();
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith("Crash Recovery|Quillmar ended without closing the mission"));
    EXPECT_TRUE(log[0].contains(a));
    ASSERT_EQ(Files(Folder(), "*.tie").size(), 2);
    EXPECT_EQ(ReadAll(QDir(Folder()).filePath(firstCopy)), firstBytes) << "the kept copy was overwritten";

    // Two more runs restore one copy each, with the exact bytes, and end
    // cleanly: no copy is left.
    QStringList restored;
    for (int run = 0; run < 2; ++run) {
        QFile::remove(dir.filePath("log.txt"));
        EditorProcess again(State(), Args({"--answer", "yes", "--dump", dir.filePath("restored.tie"), "--quit"}),
                            sandbox);
        ASSERT_TRUE(again.WaitFinished());
        EXPECT_EQ(again.ownPid(), firstPid);
        log = Log();
        ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
        const QString facts = QString::fromUtf8(ReadAll(dir.filePath("restored.tie.txt")));
        const QString path = facts.section('\n', 0, 0).mid(5);
        ASSERT_EQ(expected.count(path), 1u) << facts.toStdString();
        EXPECT_TRUE(log[0].contains(path));
        EXPECT_EQ(ReadAll(dir.filePath("restored.tie")), ReadAll(expected.at(path)));
        restored << path;
    }
    restored.sort();
    EXPECT_EQ(restored, QStringList({a, b}));
    EXPECT_EQ(Files(Folder(), "*.tie"), QStringList());
    EXPECT_EQ(Files(Folder(), "*.path"), QStringList());
    EXPECT_EQ(ReadFileBytes(a), MissionBytes(false, 5));
}

}  // namespace
}  // namespace qmr
