/*
 * Shows a modal prompt with a warning icon, a question and Yes, No and Cancel buttons, and records
 * which button ends it. Each click goes through Choose, which maps the button's index to an
 * Answer, stores it and accepts the dialog. reject sends Escape and the close command to Choose(2)
 * only when Cancel is allowed, so with cancelAllowed false only Yes or No can close it.
 */
#include "mainwindow/unsaved_prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "editor/control_name.h"

namespace qmr {

UnsavedPrompt::UnsavedPrompt(bool cancelAllowed, QWidget* parent)
    : QDialog(parent), cancelAllowed_(cancelAllowed) {
    setObjectName("IDcatchme");
    setWindowTitle(QString());
    // Fixed border, no control box: the prompt is left by its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* label = new QLabel(
        "The currently loaded file is not saved, do you wish to save it now?", this);
    label->setObjectName("Label1");
    label->setWordWrap(true);
    label->setMinimumWidth(260);

    static const char* const kCaptions[3] = {"Yes", "No", "Cancel"};
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(kCaptions[i], this);
        buttons_[i]->setObjectName(ControlName(QStringLiteral("IDbutton"), i));
        // Auto-default is off on every button, so Enter triggers only Yes, which is made the
        // default below.
        buttons_[i]->setAutoDefault(false);
        buttons_[i]->setMinimumWidth(80);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { Choose(i); });
        buttonRow->addWidget(buttons_[i]);
    }
    buttons_[0]->setDefault(true);
    // Disabling the button stops only clicks on it; Choose and reject check cancelAllowed_ again
    // themselves.
    buttons_[2]->setEnabled(cancelAllowed);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 12);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(14);
    grid->addWidget(picture, 0, 0);
    grid->addWidget(label, 0, 1);
    grid->addLayout(buttonRow, 1, 0, 1, 2);
    setFixedSize(sizeHint());
}

void UnsavedPrompt::Choose(int index) {
    static constexpr Answer kAnswers[3] = {Answer::Yes, Answer::No, Answer::Cancel};
    // Index 2 is refused without permission even when Choose is reached from reject rather than
    // from the button, so answer_ keeps its value and the dialog stays open.
    if (index == 2 && !cancelAllowed_) return;
    answer_ = kAnswers[index];
    accept();
}

void UnsavedPrompt::reject() {
    // Escape or the system's close command count as "Cancel" where that is
    // offered; on exit an answer is required.
    if (cancelAllowed_) Choose(2);
}

}  // namespace qmr
