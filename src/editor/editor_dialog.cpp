#include "editor/editor_dialog.h"

#include <QLayout>

namespace qmr {

EditorDialog::EditorDialog(MissionEditor& editor, const QString& formName, const QString& caption,
                           QWidget* parent)
    : QDialog(parent), editor_(editor) {
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    connect(&editor_, &MissionEditor::documentRestored, this, [this] { Reload(); });
}

EditorDialog::~EditorDialog() {
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void EditorDialog::FixFormSize(int tieHeightTwips) {
    for (QWidget* child : findChildren<QWidget*>()) child->updateGeometry();
    if (layout()) layout()->activate();
    const QSize laidOut = sizeHint();
    setFixedSize(laidOut.width(),
                 tie() && tieHeightTwips > 0 ? Twips(tieHeightTwips) : laidOut.height());
}

}  // namespace qmr
