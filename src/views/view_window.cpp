#include "views/view_window.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include "editor/editor_dialog.h"

namespace qmr {

namespace {

// Cuts the transient link each time the window is shown: the toolkit makes
// it when it creates the native window (with the owner as parent), and the
// show event comes after the creation and before the window is mapped, so
// the window is mapped, and its blocked state settled, without it.
class BesideDialogs : public QObject {
public:
    explicit BesideDialogs(QWidget& window) : QObject(&window), window_(window) {
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) Cut();
        // Closed from its title bar, the window loses its native window; shown
        // again it is made anew, where and as large as the toolkit chooses
        // unless its place and size count as set. They are the ones the
        // person left it at.
        if (event->type() == QEvent::Hide) {
            window_.setAttribute(Qt::WA_Moved);
            window_.setAttribute(Qt::WA_Resized);
        }
        return false;
    }

private:
    void Cut() {
        if (QWindow* own = window_.windowHandle(); own && own->transientParent())
            own->setTransientParent(nullptr);
    }

    QWidget& window_;
};

}  // namespace

void StandBesideDialogs(QWidget& window) {
    window.setProperty(kBesideDialogs, true);
    new BesideDialogs(window);
}

bool RaiseOpenDialog() {
    QWidget* open = QApplication::activeModalWidget();
    if (open == nullptr) return false;
    open->raise();
    open->activateWindow();
    return true;
}

}  // namespace qmr
