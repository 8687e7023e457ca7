// IDtitlePic: the title screen shown at start-up, and the About box (the
// same screen shown modally in About mode).
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;
class QFrame;

namespace qmr {

class TitleScreen : public QDialog {
    Q_OBJECT
public:
    // The title screen at start-up (`aboutMode` false) or the About box.
    explicit TitleScreen(bool aboutMode, QWidget* parent = nullptr);

    // The two pictures, drawn by the program itself.
    static QPixmap DrawTitlePicture(const QSize& size);
    static QPixmap DrawAboutPicture(const QSize& size);

    QPushButton* continueButton() const { return command1_; }

signals:
    // "Continue" in title mode: the main window is to be shown.
    void continued();

public slots:
    // Escape or the system's close command: the About box closes as its
    // button does; the title screen, which has no control box, is left
    // only by "Continue".
    void reject() override;

private:
    void OnCommand();

    QLabel* picture1_ = nullptr;
    QLabel* picture2_ = nullptr;
    QPushButton* command1_ = nullptr;
    const bool aboutMode_;
};

}  // namespace qmr
