/*
 * Shows a modal dialog with three buttons that choose the game a new mission is created for. Each
 * of the first two stores its platform in the session and fills the document from that platform's
 * template. Cancel, and closing the dialog, both set the platform to None. Because Cancel also
 * ends through accept(), the caller tells the outcomes apart by the session's platform, not by the
 * dialog's result.
 */
#include "mainwindow/new_mission_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "document/templates.h"

namespace qmr {

NewMissionDialog::NewMissionDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("IDnfDia");
    setWindowTitle("New TIE mission file...");
    // Fixed border, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    static const char* const kCaptions[3] = {"TIE Fighter Mission", "XvT Mission", "Cancel"};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(kCaptions[i], this);
        buttons_[i]->setObjectName(QString("Command1(%1)").arg(i));
        buttons_[i]->setAutoDefault(false);
        buttons_[i]->setMinimumSize(200, 30);
        // Each button passes its own index to Choose.
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { Choose(i); });
        if (i == 2) layout->addSpacing(6);
        layout->addWidget(buttons_[i]);
    }
    // The dialog is fixed at the size its layout asks for.
    setFixedSize(sizeHint());
}

void NewMissionDialog::Choose(int index) {
    if (index == 2) {
        session_.state.platform = Platform::None;
    } else {
        const Platform platform = index == 0 ? Platform::TieFighter : Platform::Xvt;
        session_.state.platform = platform;
        // The template is written only when a game was chosen; Cancel leaves the document
        // unchanged.
        FillNewMissionTemplate(session_.doc, platform);
    }
    accept();
}

void NewMissionDialog::reject() {
    // Closing by the title bar or Escape also clears the platform.
    session_.state.platform = Platform::None;
    QDialog::reject();
}

}  // namespace qmr
