// The main window as a desktop program: a file handed over on the command
// line or dropped on the window, the usual keys of the file commands, the
// recent missions and the window's mark of unsaved changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <unistd.h>

#include "app/editor_startup.h"
#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "mainwindow/desktop_integration.h"
#include "mainwindow/recent_missions.h"
#include "mainwindow/title_screen.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::FakePrompts;
using testing::ReadFileBytes;

std::vector<std::uint8_t> MissionBytes(bool xvt, unsigned seed = 1) {
    const auto b = testing::BuildMission({.xvt = xvt, .flightGroups = 3, .seed = seed});
    return {b.begin(), b.end()};
}

// True only when the file opens for writing and every byte is written; a short write counts as a
// failure, and the && means nothing is written when the open fails.
bool WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

using testing::SaveBytes;

// Each test starts from a main window the harness has brought up; SetUp asserts on it, so a window
// that fails to start ends the test before any step runs.
class DesktopTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow()); }

    // Writes a built mission into the fixture's temporary folder and returns its path; a failed
    // write is only an EXPECT, so the test goes on with the path either way.
    QString Mission(const QString& name, bool xvt, unsigned seed = 1) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, MissionBytes(xvt, seed)));
        return path;
    }
    // Five bytes of text that no loader takes for a mission, used wherever a refused file is
    // needed.
    QString Junk(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, {'h', 'e', 'l', 'l', 'o'}));
        return path;
    }
    // Drags `urls` onto `target` (the window when none) and drops them
    // there, with the URLs as text too, as file managers send them; whether
    // the drag was taken.
    bool Drop(const QList<QUrl>& urls, QWidget* target = nullptr) {
        QMimeData data;
        data.setUrls(urls);
        QStringList text;
        for (const QUrl& url : urls) text << url.toString();
        data.setText(text.join(QLatin1Char('\n')));
        if (!target) target = window.get();
        // The window is hit well inside at (200, 200), a small text box near its corner at (4, 4),
        // so the point lies within whichever target is given.
        const QPoint at = target == window.get() ? QPoint(200, 200) : QPoint(4, 4);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // A refused drag-enter ends the drag as a real one would: no drop event is sent and the
        // result is false.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        // Lets queued work started by the drop, such as opening the file, finish before the caller
        // checks the session.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }
    // Replaces the text of the box named IDcargo(0) by key clicks, so the change goes through the
    // editor as a user's would; tests rely on this to take dirty from 0 to 1.
    void TypeName(const QString& text) {
        auto* box = window->findChild<QLineEdit*>("IDcargo(0)");
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Queues a script for the next modal dialog; it must be queued before the action that shows
    // the prompt. It checks the dialog is IDcatchme and clicks IDbutton(n), where the tests use 1
    // to discard and open and 2 to cancel.
    void AnswerUnsavedPrompt(int button) {
        prompts.modalScripts.push_back([button](QDialog* d) {
            EXPECT_EQ(d->objectName(), "IDcatchme");
            d->findChild<QPushButton*>(QString("IDbutton(%1)").arg(button))->click();
        });
    }
};

// ---------------------------------------------------------------- command line

// The editor's start-up on a file named on the command line: the title
// screen's "Continue", then the file opens as File > Open would.
struct Started {
    // The session is created before startup, which is constructed on it in the constructor body.
    std::unique_ptr<Session> session = std::make_unique<Session>();
    FakePrompts prompts;
    std::unique_ptr<EditorStartup> startup;
    bool ready = false;

    explicit Started(const QString& file) {
        StartupOptions options;
        options.file = file;
        startup = std::make_unique<EditorStartup>(*session, prompts, options);
        // `ready` flips when startup emits ready; the wait loop below stops on it.
        QObject::connect(startup.get(), &EditorStartup::ready, [this] { ready = true; });
        startup->Start();
        // Clicking Continue is what moves start-up past the title screen; the file named in the
        // options is opened only after that.
        startup->titleScreen()->continueButton()->click();
        // At most 50 rounds of events, so a start-up that never signals leaves `ready` false for
        // the test to assert on instead of hanging.
        for (int i = 0; i < 50 && !ready; ++i) QCoreApplication::processEvents();
    }
};

// For each game: write the file, start on it, then require a visible window, no message, a clean
// mission of that game and path, and a save that gives back the very same bytes.
TEST(CommandLineTest, OpensTheFileOfEitherGameOnceTheMainWindowShows) {
    QTemporaryDir dir;
    for (bool xvt : {false, true}) {
        const QString path = dir.filePath(xvt ? "xvt.tie" : "tie.tie");
        const auto bytes = MissionBytes(xvt);
        ASSERT_TRUE(WriteBytes(path, bytes));
        Started s(path);
        ASSERT_TRUE(s.ready);
        ASSERT_NE(s.startup->window(), nullptr);
        EXPECT_TRUE(s.startup->window()->isVisible());
        EXPECT_TRUE(s.prompts.messages.empty());
        EXPECT_TRUE(s.session->missionOpen());
        EXPECT_EQ(s.session->state.platform, xvt ? Platform::Xvt : Platform::TieFighter);
        // The session keeps the path in the local 8-bit file name encoding, so comparisons go
        // through QFile::encodeName.
        EXPECT_EQ(s.session->state.filePath, QFile::encodeName(path).toStdString());
        EXPECT_EQ(s.session->state.dirty, 0);
        EXPECT_EQ(SaveBytes(*s.session), bytes);
        // File > Open's state: New and Open are no longer offered.
        EXPECT_FALSE(s.startup->window()->fileItem(1)->isEnabled());
    }
}

// Each unusable file yields exactly one message and no open mission, and File > Open (fileItem(1))
// stays enabled.
TEST(CommandLineTest, RefusesWhatIsNoMissionWithOpensMessagesAndOpensNothing) {
    QTemporaryDir dir;
    const QString junk = dir.filePath("notes.tie");
    ASSERT_TRUE(WriteBytes(junk, {'h', 'e', 'l', 'l', 'o'}));
    const QString locked = dir.filePath("locked.tie");
    ASSERT_TRUE(WriteBytes(locked, MissionBytes(false)));
    // Clearing every permission bit leaves the file unreadable to an ordinary user; access() then
    // checks whether this process can still read it, and the permission case is added only if it
    // cannot.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    const bool canReadLocked = ::access(QFile::encodeName(locked).constData(), R_OK) == 0;
    struct Case {
        QString path;
        QString title;
        QString reason;  // in the text
    };
    // The first and second cases expect the system's error text for a missing file and for a
    // folder; the junk file is told apart by its title, kLoadErrorTitle.
    std::vector<Case> cases = {
        {dir.filePath("missing.tie"), "Open Mission", "No such file or directory"},
        {dir.path(), "Open Mission", "Is a directory"},
        {junk, kLoadErrorTitle, ""},
    };
    if (!canReadLocked) cases.push_back({locked, "Open Mission", "Permission denied"});
    for (const Case& c : cases) {
        Started s(c.path);
        ASSERT_TRUE(s.ready) << c.path.toStdString();
        ASSERT_EQ(s.prompts.messages.size(), 1u) << c.path.toStdString();
        EXPECT_EQ(s.prompts.messages[0].title, c.title);
        EXPECT_TRUE(s.prompts.messages[0].text.contains(c.reason)) << s.prompts.messages[0].text.toStdString();
        // Only messages titled Open Mission are required to name the path.
        if (c.title == "Open Mission") {
            EXPECT_TRUE(s.prompts.messages[0].text.contains(c.path));
        }
        EXPECT_FALSE(s.session->missionOpen());
        EXPECT_TRUE(s.startup->window()->fileItem(1)->isEnabled());
    }
}

// No arguments give an empty file and no note; one gives that file and no note; three give the
// first file and a note with the count and the chosen name.
TEST(CommandLineTest, OfSeveralFilesTheFirstOpensAndStandardErrorSaysSo) {
    const FileArgument none = ChooseFileArgument({});
    EXPECT_TRUE(none.file.isEmpty());
    EXPECT_TRUE(none.note.isEmpty());
    const FileArgument one = ChooseFileArgument({"a.tie"});
    EXPECT_EQ(one.file, "a.tie");
    EXPECT_TRUE(one.note.isEmpty());
    const FileArgument three = ChooseFileArgument({"a.tie", "b.tie", "c.tie"});
    EXPECT_EQ(three.file, "a.tie");
    EXPECT_EQ(three.note, "quillmar: 3 files given; only the first is opened: a.tie");
}

// The desktop entry is read from the source tree and its lines are compared whole, so the Exec
// line must pass exactly one file with %f.
TEST(CommandLineTest, TheDesktopEntryHandsOverTheFile) {
    QFile entry(QStringLiteral(QMR_SOURCE_DIR "/resources/quillmar.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_TRUE(lines.contains("Exec=quillmar %f"));
    EXPECT_TRUE(lines.contains("MimeType=application/x-quillmar-mission;"));
}

// ---------------------------------------------------------------- drop

TEST_F(DesktopTest, ADroppedMissionOfEitherGameOpens) {
    // On the second pass the first dropped mission is still open but unchanged, which is why no
    // prompt is expected.
    for (bool xvt : {false, true}) {
        const QString path = Mission(xvt ? "dropped-xvt.tie" : "dropped.tie", xvt);
        EXPECT_TRUE(Drop({QUrl::fromLocalFile(path)}));
        ASSERT_TRUE(session->missionOpen());
        EXPECT_EQ(session->state.platform, xvt ? Platform::Xvt : Platform::TieFighter);
        // Saving straight back gives the file's bytes, so the mission loaded without change.
        EXPECT_EQ(SaveBytes(*session), ReadFileBytes(path));
        EXPECT_EQ(session->state.dirty, 0);
        // The mission open before went without a prompt: it was unchanged.
        EXPECT_TRUE(prompts.modalDialogs.empty());
        EXPECT_TRUE(prompts.messages.empty());
    }
}

// Two drops on a changed mission: the first prompt is cancelled and nothing moves; the second is
// answered No and the dropped file opens clean. The dialog count grows from 1 to 2 across them.
TEST_F(DesktopTest, ADropOnAChangedMissionAsksToSaveItFirst) {
    const QString first = Mission("first.tie", false);
    const QString second = Mission("second.tie", true, 2);
    ASSERT_TRUE(window->OpenMissionFile(first));
    TypeName("Changed");
    ASSERT_EQ(session->state.dirty, 1);

    AnswerUnsavedPrompt(2);  // Cancel: the changed mission stays
    Drop({QUrl::fromLocalFile(second)});
    EXPECT_EQ(prompts.modalDialogs.size(), 1u);
    EXPECT_EQ(session->state.filePath, QFile::encodeName(first).toStdString());
    EXPECT_EQ(session->state.dirty, 1);

    AnswerUnsavedPrompt(1);  // No: the dropped mission opens
    Drop({QUrl::fromLocalFile(second)});
    EXPECT_EQ(prompts.modalDialogs.size(), 2u);
    EXPECT_EQ(session->state.filePath, QFile::encodeName(second).toStdString());
    EXPECT_EQ(session->state.platform, Platform::Xvt);
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(DesktopTest, ADroppedFileThatIsNoMissionIsRefusedAndChangesNothing) {
    const QString mission = Mission("mission.tie", false);
    ASSERT_TRUE(window->OpenMissionFile(mission));
    TypeName("Changed");
    // Bytes of the changed mission before any drop, to show that refused drops alter nothing.
    const auto before = SaveBytes(*session);
    // Three refusals in turn: a file that is no mission, a file that does not exist and a folder.
    // Messages are cleared each pass so every check sees only that drop's message.
    for (const QString& path : {Junk("notes.txt"), dir.filePath("gone.tie"), dir.path()}) {
        prompts.messages.clear();
        Drop({QUrl::fromLocalFile(path)});
        ASSERT_EQ(prompts.messages.size(), 1u) << path.toStdString();
        EXPECT_TRUE(prompts.modalDialogs.empty()) << "no unsaved-changes prompt for a refused file";
        EXPECT_EQ(session->state.filePath, QFile::encodeName(mission).toStdString());
        EXPECT_EQ(session->state.dirty, 1);
        EXPECT_EQ(SaveBytes(*session), before);
    }
    // The last case, the folder, is reported under the Open Mission title.
    EXPECT_EQ(prompts.messages.back().title, "Open Mission");
}

// Two local files at once, or one web link, are not taken at the drag-enter: nothing opens and no
// message appears.
TEST_F(DesktopTest, OnlyADragOfOneLocalFileIsTaken) {
    const QString a = Mission("a.tie", false);
    const QString b = Mission("b.tie", false);
    EXPECT_FALSE(Drop({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));
    EXPECT_FALSE(Drop({QUrl("https://example.org/a.tie")}));
    EXPECT_FALSE(session->missionOpen());
    EXPECT_TRUE(prompts.messages.empty());
}

// A file dropped on a text box of the window opens as a mission; it never
// becomes the box's text. Links and several files land nowhere.
TEST_F(DesktopTest, AFileDroppedOnATextBoxIsNeverTypedIntoIt) {
    const QString first = Mission("first.tie", false);
    const QString second = Mission("second.tie", true, 2);
    ASSERT_TRUE(window->OpenMissionFile(first));
    // The box's text and the mission's bytes are recorded first, so the refused drops below can be
    // shown to leave both as they were.
    auto* box = window->findChild<QLineEdit*>("IDcargo(0)");
    ASSERT_NE(box, nullptr);
    const QString shown = box->text();
    const auto before = SaveBytes(*session);
    EXPECT_FALSE(Drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}, box));
    EXPECT_FALSE(Drop({QUrl("https://example.org/a.tie")}, box));
    EXPECT_EQ(box->text(), shown);
    EXPECT_EQ(SaveBytes(*session), before);
    EXPECT_EQ(session->state.dirty, 0);

    // A single local file dropped on the box is taken and opens as a mission; the box does not
    // receive its name.
    EXPECT_TRUE(Drop({QUrl::fromLocalFile(second)}, box));
    EXPECT_EQ(session->state.filePath, QFile::encodeName(second).toStdString());
    EXPECT_EQ(SaveBytes(*session), ReadFileBytes(second));
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_FALSE(box->text().contains(QStringLiteral("second.tie")));
}

// ---------------------------------------------------------------- shortcuts

TEST_F(DesktopTest, TheFileEntriesHaveTheUsualKeysAndKeepTheirCaptions) {
    // Each row gives the file menu index, its caption, the platform's standard key and the key
    // expected first.
    const struct {
        int item;
        const char* caption;
        QKeySequence::StandardKey standard;
        QKeySequence usual;
    } entries[] = {
        {0, "&New", QKeySequence::New, QKeySequence("Ctrl+N")},
        {1, "&Open...", QKeySequence::Open, QKeySequence("Ctrl+O")},
        {2, "&Close", QKeySequence::Close, QKeySequence("Ctrl+W")},
        {3, "&Save", QKeySequence::Save, QKeySequence("Ctrl+S")},
        {4, "Save &As...", QKeySequence::SaveAs, QKeySequence("Ctrl+Shift+S")},
        {8, "E&xit", QKeySequence::Quit, QKeySequence("Ctrl+Q")},
    };
    for (const auto& e : entries) {
        QAction* a = window->fileItem(e.item);
        EXPECT_EQ(a->text(), e.caption);
        ASSERT_FALSE(a->shortcuts().isEmpty()) << e.caption;
        // The usual key must come first, which makes it the action's primary shortcut.
        EXPECT_EQ(a->shortcuts().front(), e.usual) << e.caption;
        // Every platform binding of the standard key must also be on the action.
        for (const QKeySequence& s : QKeySequence::keyBindings(e.standard))
            EXPECT_TRUE(a->shortcuts().contains(s)) << e.caption << " " << s.toString().toStdString();
    }
    // Indices 5 to 7 are the separators and Convert, which carry no key.
    for (int i : {5, 6, 7}) EXPECT_TRUE(window->fileItem(i)->shortcuts().isEmpty()) << i;
}

TEST_F(DesktopTest, EachKeyDoesWhatItsEntryDoes) {
    // The window is shown and made active so the key clicks reach its shortcuts.
    window->show();
    QApplication::setActiveWindow(window.get());
    auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QTest::keyClick(window.get(), static_cast<Qt::Key>(key), mods);
    };
    // Ctrl+O: the Open dialog; Ctrl+N: the new-mission dialog.
    press(Qt::Key_O);
    // No file answer is queued, so the Open dialog is only recorded and opens nothing.
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].title, "Load an Existing TIE Mission...");
    press(Qt::Key_N);
    ASSERT_EQ(prompts.modalDialogs.size(), 1u);
    EXPECT_EQ(prompts.modalDialogs[0], "IDnfDia");
    EXPECT_FALSE(session->missionOpen());  // the dialog was cancelled

    // Ctrl+S saves to the file; Ctrl+Shift+S asks where.
    const QString path = Mission("keys.tie", true);
    ASSERT_TRUE(window->OpenMissionFile(path));
    TypeName("Keyed");
    const auto changed = SaveBytes(*session);
    // The changed bytes must differ from the file, or the check after Ctrl+S would prove nothing.
    ASSERT_NE(changed, ReadFileBytes(path));
    press(Qt::Key_S);
    EXPECT_EQ(ReadFileBytes(path), changed);
    EXPECT_EQ(session->state.dirty, 0);
    const QString other = dir.filePath("other.tie");
    // The answer for the Save As dialog is queued before the key that asks for it.
    prompts.fileAnswers.push_back(other);
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(prompts.fileRequests.size(), 2u);
    EXPECT_EQ(prompts.fileRequests[1].title, "Save Mission As...");
    EXPECT_EQ(ReadFileBytes(other), changed);

    // Ctrl+W closes the mission; Ctrl+Q ends the program.
    press(Qt::Key_W);
    EXPECT_FALSE(session->missionOpen());
    press(Qt::Key_Q);
    // After Ctrl+Q the window is no longer visible.
    EXPECT_FALSE(window->isVisible());
}

// ---------------------------------------------------------------- recent missions

class RecentMissionsTest : public DesktopTest {
protected:
    // Settings go to an INI file in the temporary folder, so the tests never read or write the
    // user's own settings.
    void SetUp() override {
        DesktopTest::SetUp();
        settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
        recent = new RecentMissions(*window, *settings);
    }
    // The File menu's entries as shown: captions, "-" for separators.
    QStringList FileMenu() const {
        // Only visible actions are listed, so recent slots that are hidden do not show.
        QStringList shown;
        for (QAction* a : window->fileMenu()->actions())
            if (a->isVisible()) shown << (a->isSeparator() ? QString("-") : a->text());
        return shown;
    }
    std::unique_ptr<QSettings> settings;
    RecentMissions* recent = nullptr;
};

TEST_F(RecentMissionsTest, OpenedAndSavedMissionsShowNewestFirstJustAboveExit) {
    const QStringList designed = {"&New", "&Open...", "&Close", "&Save", "Save &As...",
                                  "-",    "Co&nvert", "-"};
    // With no recent missions, only the designed entries and Exit appear.
    EXPECT_EQ(FileMenu(), designed + QStringList{"E&xit"});  // an empty list shows nothing

    const QString a = Mission("alpha.tie", false);
    ASSERT_TRUE(window->OpenMissionFile(a));
    // A name with an ampersand: its caption must double it to "&&" so it is not taken as a
    // mnemonic, while the "&1" and "&2" prefixes are.
    prompts.fileAnswers.push_back(dir.filePath("B&W.tie"));
    // fileItem(4) is Save As; the queued answer gives the new file, which goes to the top of the
    // list.
    window->fileItem(4)->trigger();
    const QStringList withRecent = designed + QStringList{"&1 B&&W.tie", "&2 alpha.tie", "-", "E&xit"};
    EXPECT_EQ(FileMenu(), withRecent);
    // Entries keep full paths, newest first.
    EXPECT_EQ(recent->entries(), QStringList({dir.filePath("B&W.tie"), a}));
    // The designed entries keep their places.
    const QList<QAction*> actions = window->fileMenu()->actions();
    // Designed actions hold indices 0 to 7 and Exit stays last, so recent entries go in between.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(actions[i], window->fileItem(i)) << i;
    EXPECT_EQ(actions.back(), window->fileItem(8));

    // Kept between runs.
    QSettings again(dir.filePath("settings.ini"), QSettings::IniFormat);
    auto secondSession = std::make_unique<Session>();
    MainWindow second(*secondSession, prompts);
    EXPECT_EQ(RecentMissions(second, again).entries(), recent->entries());
}

TEST_F(RecentMissionsTest, KeepsTheNewestEightOnceEach) {
    QStringList paths;
    // Ten missions alternating between the games, each with its own seed.
    for (int i = 0; i < 10; ++i) paths << Mission(QString("m%1.tie").arg(i), i % 2 == 1, i + 1);
    for (const QString& p : paths) {
        ASSERT_TRUE(window->OpenMissionFile(p));
        ASSERT_TRUE(window->CloseMission());
    }
    // Reopening m5 moves it to the front without a second copy. After the ten opens the list is
    // 9,8,7,6,5,4,3,2; after this it is 5,9,8,7,6,4,3,2, still eight long.
    ASSERT_TRUE(window->OpenMissionFile(paths[5]));
    const QStringList expected = {paths[5], paths[9], paths[8], paths[7],
                                  paths[6], paths[4], paths[3], paths[2]};
    EXPECT_EQ(recent->entries(), expected);
    // The same list is stored under the key recentMissions.
    EXPECT_EQ(settings->value("recentMissions").toStringList(), expected);
}

TEST_F(RecentMissionsTest, AnEntryOpensAsOpenWouldAndAMissingFileLeavesTheList) {
    const QString a = Mission("a.tie", false);
    const QString b = Mission("b.tie", true, 3);
    ASSERT_TRUE(window->OpenMissionFile(a));
    ASSERT_TRUE(window->CloseMission());
    ASSERT_TRUE(window->OpenMissionFile(b));
    TypeName("Unsaved");

    // "&2 a.tie" with a changed mission open: the prompt first, then a opens.
    AnswerUnsavedPrompt(1);
    // After a then b, the list reads b, a, so recentItem(1) is a. It is answered No, the unsaved b
    // goes, a opens and moves to the front.
    window->findChild<QAction*>("recentItem(1)")->trigger();
    EXPECT_EQ(prompts.modalDialogs.size(), 1u);
    EXPECT_EQ(session->state.filePath, QFile::encodeName(a).toStdString());
    EXPECT_EQ(SaveBytes(*session), ReadFileBytes(a));
    EXPECT_EQ(recent->entries(), QStringList({a, b}));

    ASSERT_TRUE(QFile::remove(b));
    // recentItem(1) is now b, whose file has gone: one message, a stays open, b leaves the list
    // and the settings, and slot 1 is hidden.
    window->findChild<QAction*>("recentItem(1)")->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Open Mission");
    EXPECT_TRUE(prompts.messages[0].text.contains("No such file or directory"));
    EXPECT_EQ(session->state.filePath, QFile::encodeName(a).toStdString());
    EXPECT_EQ(recent->entries(), QStringList({a}));
    EXPECT_EQ(settings->value("recentMissions").toStringList(), QStringList({a}));
    EXPECT_FALSE(window->findChild<QAction*>("recentItem(1)")->isVisible());

    // A file that is there but does not load stays.
    ASSERT_TRUE(window->CloseMission());
    // The file exists but holds three bytes that do not load; that entry stays in the list.
    ASSERT_TRUE(WriteBytes(a, {1, 2, 3}));
    window->findChild<QAction*>("recentItem(0)")->trigger();
    EXPECT_EQ(prompts.messages.back().title, kLoadErrorTitle);
    EXPECT_EQ(recent->entries(), QStringList({a}));
}

// ---------------------------------------------------------------- modified mark

TEST_F(DesktopTest, TheCaptionShowsAsDesignedWhileTheMissionMatchesItsFile) {
    // The caption expected with no changes: program name and version.
    const QString designed = QString("Quillmar - (Version ") + QMR_VERSION + ")";
    window->show();
    // Pumps events so a pending title change is applied, then reads the title from the platform
    // window.
    auto shown = [&] {
        QCoreApplication::processEvents();
        return window->windowHandle()->title();
    };
    EXPECT_EQ(shown(), designed);
    EXPECT_FALSE(window->isWindowModified());

    const QString path = Mission("marked.tie", false);
    ASSERT_TRUE(window->OpenMissionFile(path));
    EXPECT_EQ(shown(), designed);
    TypeName("Edited");
    // A changed mission adds "*" to the caption and sets the window's modified flag.
    EXPECT_EQ(shown(), designed + "*");
    EXPECT_TRUE(window->isWindowModified());
    // Undoing back to the file's state clears the mark and redo brings it back, so the mark
    // follows the state rather than a count of edits.
    window->editor().undo();
    EXPECT_EQ(shown(), designed);
    window->editor().redo();
    EXPECT_EQ(shown(), designed + "*");
    EXPECT_TRUE(window->isWindowModified());
    window->fileItem(3)->trigger();  // Save
    EXPECT_EQ(shown(), designed);
    EXPECT_FALSE(window->isWindowModified());
    window->fileItem(2)->trigger();  // Close
    EXPECT_EQ(shown(), designed);

    // A new mission is unsaved from the start.
    ASSERT_TRUE(NewMissionOf(Platform::Xvt));
    // Called only for its event pumping before the flag is checked.
    shown();
    EXPECT_TRUE(window->isWindowModified());
}

}  // namespace
}  // namespace qmr
