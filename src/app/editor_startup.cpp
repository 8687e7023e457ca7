#include "app/editor_startup.h"

#include <QFileInfo>
#include <QTimer>

#include "editor/session.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recent_missions.h"
#include "mainwindow/recovery.h"
#include "mainwindow/title_screen.h"

namespace qmr {

FileArgument ChooseFileArgument(const QStringList& files) {
    FileArgument chosen;
    if (files.isEmpty()) return chosen;
    chosen.file = files.front();
    if (files.size() > 1)
        chosen.note = QStringLiteral("quillmar: %1 files given; only the first is opened: %2")
                          .arg(files.size())
                          .arg(chosen.file);
    return chosen;
}

EditorStartup::EditorStartup(Session& session, Prompts& prompts, StartupOptions options)
    : session_(session), prompts_(prompts), options_(std::move(options)) {}

EditorStartup::~EditorStartup() {
    // The window's parts and the recovery (a clean exit removes its copy)
    // go with the window.
    window_.reset();
    delete title_;
}

bool EditorStartup::Finish() {
    delete title_;
    recovery_ = nullptr;
    recent_ = nullptr;
    return MainWindow::ReleaseAtExit(window_);
}

void EditorStartup::Start() {
    title_ = new TitleScreen(false);
    title_->setAttribute(Qt::WA_DeleteOnClose);
    connect(title_, &TitleScreen::continued, this, &EditorStartup::ShowMainWindow);
    title_->show();
}

void EditorStartup::ShowMainWindow() {
    if (window_) return;
    window_ = std::make_unique<MainWindow>(session_, prompts_);
    if (options_.settings) recent_ = new RecentMissions(*window_, *options_.settings);
    if (!options_.recoveryFolder.isEmpty())
        recovery_ = new MissionRecovery(*window_, options_.recoveryFolder);
    window_->show();
    // What follows may ask questions: once the window is up.
    QTimer::singleShot(0, this, &EditorStartup::AfterShown);
}

void EditorStartup::AfterShown() {
    if (!window_) return;
    if (recovery_) {
        recovery_->ReportIfOff();
        recovery_->OfferLeftCopies();
    }
    // After a restored mission this asks about its unsaved changes first.
    if (!options_.file.isEmpty())
        window_->OpenMissionFile(QFileInfo(options_.file).absoluteFilePath());
    emit ready(window_.get());
}

}  // namespace qmr
