#include "views/modal_companion.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace qmr {

ModalCompanion::ModalCompanion(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

bool ModalCompanion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowBlocked) Follow();
    return false;
}

void ModalCompanion::Follow() {
    QWindow* own = window_.windowHandle();
    QWindow* modal = QGuiApplication::modalWindow();
    if (!own || !modal || modal == own || modal == modal_) return;
    if (modal_) disconnect(modal_, nullptr, this, nullptr);
    modal_ = modal;
    // Queued: while the dialog hides it is still the modal window, and
    // would block the window again.
    connect(
        modal, &QWindow::visibleChanged, this,
        [this](bool visible) {
            if (!visible) Return();
        },
        Qt::QueuedConnection);
    connect(modal, &QObject::destroyed, this, &ModalCompanion::Return);
    own->setTransientParent(modal);
}

void ModalCompanion::Return() {
    if (modal_) disconnect(modal_, nullptr, this, nullptr);
    modal_ = nullptr;
    QWindow* own = window_.windowHandle();
    if (!own) return;
    QWidget* owner = window_.parentWidget();
    // Under another modal dialog still running this blocks the window
    // again, and it follows that one.
    own->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
}

}  // namespace qmr
