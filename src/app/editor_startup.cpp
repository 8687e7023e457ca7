#include "app/editor_startup.h"

#include <QFileInfo>
#include <QTimer>
#include <QWindow>
#include <functional>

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

namespace {

// Runs `then` once, on a later turn of the event loop, after `window` is
// exposed on the screen: by then the window system has mapped it and told
// where it lies. A window the system never exposes (hidden again, say) is
// waited for at most a second.
class PlacedWatch : public QObject {
public:
    PlacedWatch(QWindow* window, QObject* owner, std::function<void()> then)
        : QObject(owner), then_(std::move(then)) {
        window->installEventFilter(this);
        fallback_.setSingleShot(true);
        connect(&fallback_, &QTimer::timeout, this, &PlacedWatch::Go);
        fallback_.start(1000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, &PlacedWatch::Go);
        return false;
    }

private:
    void Go() {
        if (done_) return;
        done_ = true;
        fallback_.stop();
        then_();
        deleteLater();
    }

    std::function<void()> then_;
    QTimer fallback_;
    bool done_ = false;
};

}  // namespace

void WhenPlaced(QWidget& window, QObject* owner, std::function<void()> then) {
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed()) {
        QTimer::singleShot(0, owner, std::move(then));
        return;
    }
    new PlacedWatch(handle, owner, std::move(then));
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
    // What follows may ask questions. A message box is centred on its
    // window where that window is when the box shows: so not before the
    // window system has put the window in its place on the screen.
    WhenPlaced(*window_, this, [this] { AfterShown(); });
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
