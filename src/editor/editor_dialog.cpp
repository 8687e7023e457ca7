#include "editor/editor_dialog.h"

#include <QAction>
#include <QLayout>
#include <QShowEvent>

#include "editor/tab_order.h"

namespace qmr {

EditorDialog::EditorDialog(MissionEditor& editor, const QString& formName, const QString& caption,
                           QWidget* parent)
    : QDialog(parent), editor_(editor), editorAlive_(&editor) {
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    connect(&editor_, &MissionEditor::documentRestored, this, [this] { Reload(); });
    // Undo and redo reach the steps made while the dialog is open, anywhere
    // in the mission; a box that undoes its own typing keeps these keys
    // while it has the focus.
    editor_.dialogOpened(this);
    AddHistoryShortcuts(*this, editor_);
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
