#include "editor/editor_dialog.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QShowEvent>

#include "editor/tab_order.h"

namespace qmr {

namespace {

// The window the last input of the person went to (a key, a click, a move
// of the pointer): an edit made while that input is handled is made there.
class InputWatch : public QObject {
public:
    // Watches from the first dialog on, for as long as the program runs.
    static InputWatch& Get() {
        static QPointer<InputWatch> watch;
        if (!watch) {
            watch = new InputWatch(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(watch);
        }
        return *watch;
    }
    using QObject::QObject;
    const QWidget* window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                if (watched->isWidgetType()) window_ = static_cast<QWidget*>(watched)->window();
                break;
            default:
                break;
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

EditorDialog::EditorDialog(MissionEditor& editor, const QString& formName, const QString& caption,
                           QWidget* parent)
    : QDialog(parent), editor_(editor), editorAlive_(&editor) {
    InputWatch::Get();
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Modal to the window that opens it (the main window, or the dialog a
    // button of this one opened), not to the whole program: the windows of
    // the View menu stay usable beside it.
    setWindowModality(Qt::WindowModal);
    connect(&editor_, &MissionEditor::documentRestored, this, [this] { Reload(); });
    // What a window beside the dialog edits shows here: the step once it is
    // recorded, a point while it is dragged.
    connect(&editor_, &MissionEditor::edited, this, [this] {
        if (EditingBeside()) Reload();
    });
    connect(&editor_, &MissionEditor::flightGroupCoordinatesChanged, this, [this](int index) {
        if (EditingBeside()) CoordinatesMoved(index);
    });
    // Undo and redo reach the steps made while the dialog is open, anywhere
    // in the mission; a box that undoes its own typing keeps these keys
    // while it has the focus.
    editor_.dialogOpened(this);
    AddHistoryShortcuts(*this, editor_);
}


bool EditorDialog::EditingBeside() {
    const QWidget* input = InputWatch::Get().window();
    return input != nullptr && input->property(kBesideDialogs).toBool();
}

EditorDialog::~EditorDialog() {
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    if (editorAlive_) editor_.dialogClosed(this);
}

void EditorDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) OrderTabChain(this);
    QDialog::showEvent(event);
}

void EditorDialog::FixFormSize(int tieHeightTwips) {
    for (QWidget* child : findChildren<QWidget*>()) child->updateGeometry();
    if (layout()) layout()->activate();
    const QSize laidOut = sizeHint();
    setFixedSize(laidOut.width(),
                 tie() && tieHeightTwips > 0 ? Twips(tieHeightTwips) : laidOut.height());
}

}  // namespace qmr
