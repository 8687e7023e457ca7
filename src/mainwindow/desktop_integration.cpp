#include "mainwindow/desktop_integration.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "editor/mission_editor.h"
#include "mainwindow/main_window.h"

namespace qmr {

void SetFileCommandKeys(const std::array<QAction*, 9>& fileItems) {
    struct Keys {
        int item;
        QKeySequence::StandardKey standard;
        QKeySequence usual;  // first, and there also where the system has none
    };
    const Keys keys[] = {
        {0, QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {1, QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {2, QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {3, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {4, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {8, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const Keys& k : keys) {
        QAction* action = fileItems[static_cast<std::size_t>(k.item)];
        if (!action) continue;
        QList<QKeySequence> sequences{k.usual};
        for (const QKeySequence& s : QKeySequence::keyBindings(k.standard))
            if (!sequences.contains(s)) sequences.append(s);
        action->setShortcuts(sequences);
    }
    // Save is heard in every window of the editor that no dialog holds
    // back: the View windows (map, player, problems, the guide) and any
    // later one save the mission as the main window does.
    if (QAction* save = fileItems[3]) save->setShortcutContext(Qt::ApplicationShortcut);
}

namespace {

// Shows `dirty` as the window's modified mark. The file commands set
// `dirty` after the announcements they make, so the mark is read once the
// command is over: one update per turn of the event loop, however many
// announcements came.
class ModifiedMark : public QObject {
public:
    ModifiedMark(QWidget& window, MissionEditor& editor)
        : QObject(&window), window_(window), editor_(editor) {}

    void Schedule() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { Show(); }, Qt::QueuedConnection);
    }

private:
    void Show() {
        pending_ = false;
        window_.setWindowModified(editor_.missionOpen() && editor_.state().dirty != 0);
    }

    QWidget& window_;
    MissionEditor& editor_;
    bool pending_ = false;
};

// Watches every widget of the main window, not only the window itself: a
// text box takes drops of its own, and a file dropped on one would become
// its text (and so the mission's). A single local file opens as a mission
// wherever it lands; any other drag that carries files or links lands
// nowhere in the window; plain text drags go on to the box as usual.
class MissionDropFilter : public QObject {
public:
    explicit MissionDropFilter(MainWindow& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &window_) return false;
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasUrls()) return false;
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop) {
            // The drag ends first; the prompts come after it.
            QPointer<MainWindow> window(&window_);
            QTimer::singleShot(0, &window_, [window, path] {
                if (window) window->OpenMissionFile(path);
            });
        }
        return true;
    }

private:
    MainWindow& window_;
};

}  // namespace

void ShowModifiedMark(MainWindow& window, MissionEditor& editor) {
    auto* mark = new ModifiedMark(window, editor);
    auto schedule = [mark] { mark->Schedule(); };
    QObject::connect(&editor, &MissionEditor::dirtyChanged, mark, schedule);
    QObject::connect(&editor, &MissionEditor::edited, mark, schedule);
    QObject::connect(&editor, &MissionEditor::missionReplaced, mark, schedule);
    QObject::connect(&editor.history(), &QUndoStack::cleanChanged, mark, schedule);
    QObject::connect(&window, &MainWindow::missionOpened, mark, schedule);
    QObject::connect(&window, &MainWindow::missionSaved, mark, schedule);
    mark->Schedule();
}

QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

void AcceptMissionDrops(MainWindow& window) {
    window.setAcceptDrops(true);
    QCoreApplication::instance()->installEventFilter(new MissionDropFilter(window));
}

}  // namespace qmr
