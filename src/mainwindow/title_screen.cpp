#include "mainwindow/title_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace qmr {

namespace {

constexpr QSize kPictureSize(480, 270);

// A fixed star field: the same sky every time.
void PaintBackdrop(QPainter& p, const QSize& size, quint32 seed) {
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(4, 6, 22));
    sky.setColorAt(1.0, QColor(14, 10, 40));
    p.fillRect(QRect(QPoint(0, 0), size), sky);

    QRadialGradient nebula(size.width() * 0.78, size.height() * 0.25, size.width() * 0.45);
    nebula.setColorAt(0.0, QColor(90, 40, 120, 110));
    nebula.setColorAt(1.0, QColor(90, 40, 120, 0));
    p.fillRect(QRect(QPoint(0, 0), size), nebula);

    QRandomGenerator rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        const double x = rng.bounded(size.width());
        const double y = rng.bounded(size.height());
        const int shade = 120 + rng.bounded(136);
        const double r = rng.bounded(10) == 0 ? 1.4 : 0.7;
        p.setBrush(QColor(shade, shade, qMin(255, shade + 30)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

// A stylised delta-wing fighter seen from above, nose pointing up-right.
void PaintFighter(QPainter& p, const QPointF& centre, double scale, double angle) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.scale(scale, scale);

    QPainterPath hull;
    hull.moveTo(0, -60);
    hull.lineTo(9, -22);
    hull.lineTo(46, 22);
    hull.lineTo(46, 32);
    hull.lineTo(12, 24);
    hull.lineTo(8, 36);
    hull.lineTo(-8, 36);
    hull.lineTo(-12, 24);
    hull.lineTo(-46, 32);
    hull.lineTo(-46, 22);
    hull.lineTo(-9, -22);
    hull.closeSubpath();

    QLinearGradient metal(-46, 0, 46, 0);
    metal.setColorAt(0.0, QColor(70, 80, 100));
    metal.setColorAt(0.5, QColor(190, 200, 215));
    metal.setColorAt(1.0, QColor(70, 80, 100));
    p.setPen(QPen(QColor(20, 24, 36), 1.5));
    p.setBrush(metal);
    p.drawPath(hull);

    p.setBrush(QColor(40, 120, 200));
    p.drawEllipse(QPointF(0, -20), 4.5, 9);

    // Engine glow.
    QRadialGradient glow(0, 40, 14);
    glow.setColorAt(0.0, QColor(255, 220, 160, 230));
    glow.setColorAt(1.0, QColor(255, 120, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 42), 14, 14);
    p.restore();
}

void PaintName(QPainter& p, const QRect& box, int pointSize, const QString& text) {
    QFont font("Serif", pointSize, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(box.translated(2, 2), Qt::AlignCenter, text);
    p.setPen(QColor(240, 200, 90));
    p.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

QPixmap TitleScreen::DrawTitlePicture(const QSize& size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    PaintBackdrop(p, size, 1977);
    PaintFighter(p, QPointF(size.width() * 0.78, size.height() * 0.62), 1.25, 35);
    PaintFighter(p, QPointF(size.width() * 0.63, size.height() * 0.80), 0.6, 35);
    PaintName(p, QRect(0, size.height() / 6, size.width() * 0.62, size.height() / 3), 30,
              "QUILLMAR");
    p.setFont(QFont("Sans", 11, QFont::Normal, true));
    p.setPen(QColor(200, 210, 230));
    p.drawText(QRect(0, size.height() / 2, size.width() * 0.62, 28), Qt::AlignCenter,
               "Mission Editor");
    return pixmap;
}

QPixmap TitleScreen::DrawAboutPicture(const QSize& size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    PaintBackdrop(p, size, 1995);
    PaintFighter(p, QPointF(size.width() * 0.85, size.height() * 0.30), 0.7, 60);
    PaintName(p, QRect(0, 18, size.width(), 60), 24, "QUILLMAR");
    p.setPen(QColor(210, 215, 235));
    p.setFont(QFont("Sans", 10));
    const QString lines = QString("Version %1\n\n"
                                  "A mission editor for TIE Fighter\n"
                                  "and X-Wing vs. TIE Fighter.\n\n"
                                  "Every byte you do not edit is saved as it was read.")
                              .arg(QMR_VERSION);
    p.drawText(QRect(20, 86, size.width() - 40, size.height() - 100),
               Qt::AlignHCenter | Qt::AlignTop, lines);
    return pixmap;
}

TitleScreen::TitleScreen(bool aboutMode, QWidget* parent)
    : QDialog(parent), aboutMode_(aboutMode) {
    setObjectName("IDtitlePic");
    setWindowTitle("Quillmar");
    // Fixed dialog border, no control box, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* frame = new QFrame(this);
    frame->setObjectName("SSPanel1(0)");
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setLineWidth(2);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);

    picture1_ = new QLabel(frame);
    picture1_->setObjectName("Picture1");
    picture1_->setFixedSize(kPictureSize);
    picture1_->setPixmap(DrawTitlePicture(kPictureSize));
    frameLayout->addWidget(picture1_);

    picture2_ = new QLabel(this);
    picture2_->setObjectName("Picture2");
    picture2_->setFixedSize(kPictureSize);
    picture2_->setPixmap(DrawAboutPicture(kPictureSize));
    picture2_->hide();

    auto* buttonPanel = new QFrame(this);
    buttonPanel->setObjectName("SSPanel1(1)");
    buttonPanel->setFrameShape(QFrame::Panel);
    buttonPanel->setFrameShadow(QFrame::Raised);
    auto* buttonLayout = new QHBoxLayout(buttonPanel);
    buttonLayout->setContentsMargins(6, 6, 6, 6);
    buttonLayout->addStretch(1);
    command1_ = new QPushButton("Continue", buttonPanel);
    command1_->setObjectName("Command1");
    command1_->setMinimumWidth(110);
    command1_->setDefault(true);
    buttonLayout->addWidget(command1_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(frame);
    layout->addWidget(buttonPanel);

    // The form's Load: in About mode it shows the About picture and only closes.
    if (aboutMode_) {
        picture1_->setPixmap(picture2_->pixmap());
        command1_->setText("Close me");
        setWindowTitle("About Quillmar");
    }
    connect(command1_, &QPushButton::clicked, this, &TitleScreen::OnCommand);
    setFixedSize(sizeHint());
}

void TitleScreen::OnCommand() {
    if (!aboutMode_) emit continued();
    accept();
}

void TitleScreen::reject() {
    if (aboutMode_) QDialog::reject();
}

}  // namespace qmr
