// How the editor starts: the title screen, then the main window with its
// recent missions and crash recovery; once the window shows, recovery
// copies left by editors that ended without closing are offered, then the
// file handed over on the command line opens as File > Open would.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "mainwindow/title_screen.h"

class QSettings;
class QWidget;

namespace qmr {

class MainWindow;
class MissionRecovery;
class Prompts;
class RecentMissions;
struct Session;

// The file to open among the command line's files (the first), and the
// note for standard error when there were more (empty otherwise).
struct FileArgument {
    QString file;
    QString note;
};
FileArgument ChooseFileArgument(const QStringList& files);

// Runs `then` (on a turn of the event loop to come, while `owner` lives)
// once the shown `window` is on the screen in its place: the moment a
// message box can be centred on it.
void WhenPlaced(QWidget& window, QObject* owner, std::function<void()> then);

struct StartupOptions {
    QString file;            // opened once the main window shows (may be empty)
    QString recoveryFolder;  // empty: no crash recovery
    QSettings* settings = nullptr;  // the recent missions' store; null: none
};

class EditorStartup : public QObject {
    Q_OBJECT
public:
    EditorStartup(Session& session, Prompts& prompts, StartupOptions options);
    ~EditorStartup() override;

    // Shows the title screen; its "Continue" goes on.
    void Start();
    // The end of the run, once the event loop has returned: the recovery
    // copy goes and the window's own windows close as when this object is
    // destroyed, but the main window's widgets are left to the end of the
    // process (MainWindow::ReleaseAtExit). True when the window was let go
    // so: the session it works on must then stay until the process ends.
    bool Finish();

    TitleScreen* titleScreen() const { return title_; }
    MainWindow* window() const { return window_.get(); }
    MissionRecovery* recovery() const { return recovery_; }
    RecentMissions* recentMissions() const { return recent_; }

signals:
    // The main window shows, recovery has been offered and the command
    // line's file opened (or refused).
    void ready(qmr::MainWindow* window);

private:
    void ShowMainWindow();
    void AfterShown();

    Session& session_;
    Prompts& prompts_;
    StartupOptions options_;
    QPointer<TitleScreen> title_;
    std::unique_ptr<MainWindow> window_;
    MissionRecovery* recovery_ = nullptr;  // owned by the window
    RecentMissions* recent_ = nullptr;     // owned by the window
};

}  // namespace qmr
