// Keeps a window of the View menu usable while a modal dialog runs: the
// map animation editor is modal, and the player beside it must still take
// clicks. When the toolkit blocks the window for a modal dialog, the window
// becomes that dialog's companion (transient for it, so not blocked by it);
// when the dialog goes, it belongs to its own parent window again.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace qmr {

class ModalCompanion : public QObject {
    Q_OBJECT
public:
    // Watches `window` (a top-level widget), which owns the companion.
    explicit ModalCompanion(QWidget& window);

    // The modal window `window` currently accompanies, or null.
    QWindow* companionOf() const { return modal_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    void Return();

    QWidget& window_;
    QPointer<QWindow> modal_;
};

}  // namespace qmr
