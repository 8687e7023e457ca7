#include "editor/editor_dialog.h"

#include <QAction>
#include <QLayout>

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
    auto* undo = new QAction(this);
    undo->setObjectName(QStringLiteral("undoShortcut"));
    undo->setShortcuts(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QAction::triggered, &editor_, &MissionEditor::undo);
    auto* redo = new QAction(this);
    redo->setObjectName(QStringLiteral("redoShortcut"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                        QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(redo, &QAction::triggered, &editor_, &MissionEditor::redo);
    addAction(undo);
    addAction(redo);
}

EditorDialog::~EditorDialog() {
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    if (editorAlive_) editor_.dialogClosed(this);
}

void EditorDialog::FixFormSize(int tieHeightTwips) {
    for (QWidget* child : findChildren<QWidget*>()) child->updateGeometry();
    if (layout()) layout()->activate();
    const QSize laidOut = sizeHint();
    setFixedSize(laidOut.width(),
                 tie() && tieHeightTwips > 0 ? Twips(tieHeightTwips) : laidOut.height());
}

}  // namespace qmr
