#include "editor/visible_focus.h"

#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace qmr {

namespace {

// The tab pages and stacked pages on the way from the window down to
// `control` become the current ones; scroll areas bring it into view.
void Uncover(QWidget* control) {
    for (QWidget* w = control; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        QWidget* up = w->parentWidget();
        if (auto* stack = qobject_cast<QStackedWidget*>(up)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
    }
    for (QWidget* w = control->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(control);
}

void Focus(QWidget* control) {
    if (!control->isEnabled()) return;
    Uncover(control);
    // Styles draw the focus frame only after a focus change by the
    // keyboard; this one stands for one.
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void FocusVisibly(QWidget* control) {
    if (control == nullptr || !control->isEnabled()) return;
    Focus(control);
    QTimer::singleShot(0, control, [guard = QPointer<QWidget>(control)] {
        if (guard) Focus(guard);
    });
}

}  // namespace qmr
