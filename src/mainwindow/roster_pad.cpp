/*
 * Draws and drives the widgets of one numbered flight group list: a dark pad holding a number
 * label and a name label per row, and two arrow labels. Which entry each row shows, the highlights
 * and the arrow states all come from the `RosterView` shared with the owner, and the `roster_ops`
 * functions update it. Entry data is read through the `Source` callbacks. An event filter on the
 * pad, the name labels and the arrows turns pointer events into calls to the owner's `Handlers`;
 * the pad never changes the selection itself. Auto-scroll runs as `HoldArrow`, then `ScrollTick`
 * on each tick of the owner's timer, then `LetGoArrow`.
 */
#include "mainwindow/roster_pad.h"

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>

#include "editor/control_name.h"
#include "editor/core/roster_ops.h"
#include "editor/qt_text.h"

namespace qmr {

namespace {

constexpr int kRowTop = 8;      // 120 twips
constexpr int kRowStep = 16;    // 240 twips
constexpr int kRowHeight = 16;
constexpr int kNumberLeft = 4;
constexpr int kNumberWidth = 30;
constexpr int kNameLeft = 38;
constexpr int kArrowSize = 16;
constexpr int kArrowMargin = 4;

// Reads `rgb` as 0xRRGGBB and ignores the top byte. Example: 0x102030 gives (16, 32, 48).
QColor ToColour(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}


QFont RowFont() {
    QFont font;
    // The families are tried in order, so the rows fall back to a generic sans face where Lucida
    // is absent.
    font.setFamilies({QStringLiteral("Lucida Sans"), QStringLiteral("Lucida Sans Unicode"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// A row label: plain text, its background painted only while opaque. In
// mnemonic mode an ampersand marks the next character instead of showing.
class RowLabel : public QLabel {
public:
    RowLabel(QWidget* parent, bool mnemonic) : QLabel(parent), mnemonic_(mnemonic) {
        setTextFormat(Qt::PlainText);
        setFont(RowFont());
        // The background stays transparent over the pad until `SetOpaque` turns filling on.
        setAutoFillBackground(false);
    }

protected:
    // In mnemonic mode the text is painted directly with `Qt::TextShowMnemonic`. An ampersand then
    // underlines the next character, where plain-text `QLabel` painting would show it.
    void paintEvent(QPaintEvent* event) override {
        if (!mnemonic_) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextShowMnemonic,
                         text());
    }

private:
    bool mnemonic_;
};

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    // Both paint paths take their text colour from `WindowText`, so this colours either kind of
    // label.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The fill stays on until `Highlight` or `Clear` turns it off again.
void SetOpaque(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

}  // namespace

// ---------------------------------------------------------------- arrow images

QPixmap DrawArrowImage(int state) {
    QPixmap image(kArrowSize, kArrowSize);
    image.fill(QColor(192, 192, 192));
    const bool up = state < 3;
    // Example: state 4 gives `up` false and `kind` 1, an enabled down arrow.
    const int kind = state % 3;  // 0 disabled, 1 enabled, 2 pressed
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A raised button, sunken while pressed.
    const QColor light(255, 255, 255), dark(96, 96, 96);
    // Light top and left edges over dark bottom and right edges look raised; a pressed arrow swaps
    // them to look sunken.
    painter.setPen(kind == 2 ? dark : light);
    painter.drawLine(0, 0, kArrowSize - 1, 0);
    painter.drawLine(0, 0, 0, kArrowSize - 1);
    painter.setPen(kind == 2 ? light : dark);
    painter.drawLine(kArrowSize - 1, 0, kArrowSize - 1, kArrowSize - 1);
    painter.drawLine(0, kArrowSize - 1, kArrowSize - 1, kArrowSize - 1);
    // A pressed arrow moves its triangle 1 px right and down.
    const double shift = kind == 2 ? 1.0 : 0.0;
    QPainterPath triangle;
    if (up) {
        triangle.moveTo(8 + shift, 4 + shift);
        triangle.lineTo(13 + shift, 11 + shift);
        triangle.lineTo(3 + shift, 11 + shift);
    } else {
        triangle.moveTo(3 + shift, 5 + shift);
        triangle.lineTo(13 + shift, 5 + shift);
        triangle.lineTo(8 + shift, 12 + shift);
    }
    triangle.closeSubpath();
    painter.setPen(Qt::NoPen);
    // Disabled arrows are grey, the others dark blue.
    painter.setBrush(kind == 0 ? QColor(128, 128, 128) : QColor(0, 0, 96));
    painter.drawPath(triangle);
    return image;
}

// ---------------------------------------------------------------- RosterPad

RosterPad::RosterPad(QWidget* area, const ControlNames& names, RosterView& view, Source source,
                     bool mnemonicNames, Handlers handlers)
    : QObject(area), view_(view), source_(std::move(source)), handlers_(std::move(handlers)),
      firstArrow_(static_cast<std::int16_t>(names.firstArrow)) {
    // Each pad draws its six images once and reuses them for every state change.
    for (int k = 0; k < 6; ++k) images_[static_cast<std::size_t>(k)] = DrawArrowImage(k);

    pad_ = new QWidget(area);
    pad_->setObjectName(names.pad);
    QPalette padPalette = pad_->palette();
    padPalette.setColor(QPalette::Window, QColor(0, 0, 64));
    pad_->setPalette(padPalette);
    pad_->setAutoFillBackground(true);
    // Mouse tracking delivers moves with no button held, which both hover handlers rely on.
    pad_->setMouseTracking(true);
    pad_->installEventFilter(this);

    // `rowCount()` is later read from `names_.size()`, so the view's `lastRow` must be set before
    // construction.
    const int rows = view_.lastRow + 1;
    for (int i = 0; i < rows; ++i) {
        auto* number = new RowLabel(pad_, false);
        number->setObjectName(ControlName(names.number, i));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Number labels let the mouse through to the pad; only name labels report row clicks and
        // hovers.
        number->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        numbers_.push_back(number);
        auto* name = new RowLabel(pad_, mnemonicNames);
        name->setObjectName(ControlName(names.name, i));
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        name->setMouseTracking(true);
        name->installEventFilter(this);
        names_.push_back(name);
    }
    for (int a = 0; a < 2; ++a) {
        auto* arrow = new QLabel(pad_);
        arrow->setObjectName(ControlName(QStringLiteral("IDrosterScroll"), names.firstArrow + a));
        arrow->setFixedSize(kArrowSize, kArrowSize);
        arrow->installEventFilter(this);
        arrows_[static_cast<std::size_t>(a)] = arrow;
    }
    view_.upArrow = kUpDisabled;
    view_.downArrow = kDownDisabled;
    Clear();
    ShowArrowImages();
    // Lays out at the area's current width. The owner may lay it out again.
    setGeometry(0, 0, area->width());
}

// Example: 10 rows give 2 * 8 + 10 * 16 = 176 px.
int RosterPad::height() const { return kRowTop * 2 + rowCount() * kRowStep; }

void RosterPad::setGeometry(int x, int y, int width) {
    // The width never drops below 38 + 2 * 16 + 3 * 4 = 86 px.
    pad_->setGeometry(x, y, std::max(width, kNameLeft + 2 * kArrowSize + 3 * kArrowMargin), height());
    LayOutRows();
}

void RosterPad::LayOutRows() {
    const int w = pad_->width();
    // Example: width 300 gives 300 - 38 - 16 - 8 = 238 px for the names.
    const int nameWidth = w - kNameLeft - kArrowSize - 2 * kArrowMargin;
    for (int i = 0; i < rowCount(); ++i) {
        const int y = kRowTop + i * kRowStep;
        numbers_[static_cast<std::size_t>(i)]->setGeometry(kNumberLeft, y, kNumberWidth, kRowHeight);
        names_[static_cast<std::size_t>(i)]->setGeometry(kNameLeft, y, nameWidth, kRowHeight);
    }
    arrows_[0]->move(w - kArrowSize - kArrowMargin, kArrowMargin);
    // The up arrow sits at the top right, the down arrow at the bottom right, each 4 px from the
    // edges.
    arrows_[1]->move(w - kArrowSize - kArrowMargin, pad_->height() - kArrowSize - kArrowMargin);
}

void RosterPad::Draw() {
    const int count = source_.count();
    for (int i = 0; i < rowCount(); ++i) {
        QLabel* number = numbers_[static_cast<std::size_t>(i)];
        QLabel* name = names_[static_cast<std::size_t>(i)];
        const int entry = EntryOfRow(view_, i, count);
        if (entry < 0) {
            // Rows past the end are blank.
            number->clear();
            name->clear();
            continue;
        }
        // Row numbers are 1-based: entry 0 shows as 1.
        number->setText(QString::number(entry + 1));
        name->setText(ToQString(source_.name(entry)));
        const QColor colour = ToColour(RowTextColour(view_, source_.iff(entry)));
        SetTextColour(number, colour);
        SetTextColour(name, colour);
    }
    // Ending with the arrows and highlights means one `Draw` refreshes everything the view
    // affects.
    UpdateArrows();
    Highlight();
}

void RosterPad::Clear() {
    for (int i = 0; i < rowCount(); ++i) {
        numbers_[static_cast<std::size_t>(i)]->clear();
        names_[static_cast<std::size_t>(i)]->clear();
        // Also drops any highlight. Text colours and arrow images are left as they were.
        names_[static_cast<std::size_t>(i)]->setAutoFillBackground(false);
    }
}

void RosterPad::UpdateArrows() {
    UpdateArrowStates(view_, source_.count());
    ShowArrowImages();
}

void RosterPad::ShowArrowImages() {
    const int states[2] = {view_.upArrow, view_.downArrow};
    for (int a = 0; a < 2; ++a) {
        // Out-of-range states are clamped to 0..5. The shown index is also kept in the
        // `imageIndex` property.
        const int state = std::clamp(states[a], 0, 5);
        arrows_[static_cast<std::size_t>(a)]->setPixmap(images_[static_cast<std::size_t>(state)]);
        arrows_[static_cast<std::size_t>(a)]->setProperty("imageIndex", state);
    }
}

void RosterPad::Highlight() {
    const int count = source_.count();
    // All backgrounds are reset first, including blank rows, so a stale highlight never survives a
    // scroll.
    for (QLabel* name : names_) name->setAutoFillBackground(false);
    for (int i = 0; i < rowCount(); ++i) {
        const int entry = EntryOfRow(view_, i, count);
        if (entry < 0) continue;
        QLabel* name = names_[static_cast<std::size_t>(i)];
        if (entry == view_.hoverIndex) SetOpaque(name, ToColour(kHoverRowColour));
        // When one entry is both hovered and current, this second `SetOpaque` wins and the current
        // colour shows.
        if (entry == view_.currentIndex) {
            SetOpaque(name, ToColour(RowCurrentColour(view_, source_.iff(entry))));
        }
    }
}

bool RosterPad::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == pad_) {
        if (type == QEvent::MouseMove && handlers_.padHovered) handlers_.padHovered();
        // Pad events are never consumed, so the pad keeps handling them itself.
        return false;
    }
    for (int a = 0; a < 2; ++a) {
        if (watched != arrows_[static_cast<std::size_t>(a)]) continue;
        // Any mouse button holds an arrow down.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
        const auto& handler =
            type == QEvent::MouseButtonPress ? handlers_.arrowPressed : handlers_.arrowReleased;
        if (handler) handler(a);
        return true;
    }
    for (int i = 0; i < rowCount(); ++i) {
        if (watched != names_[static_cast<std::size_t>(i)]) continue;
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // Taken, so that the release comes back to this label.
                return true;
            case QEvent::MouseButtonRelease: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (handlers_.rowReleased) {
                    // The release reports the button and the global position, which the roster
                    // uses to place its pop-up menu.
                    handlers_.rowReleased(i, mouse->button(), mouse->globalPosition().toPoint());
                }
                return true;
            }
            case QEvent::MouseMove:
                if (handlers_.rowHovered) handlers_.rowHovered(i);
                // Consumed, so the event stops at this filter once `rowHovered` has been called.
                return true;
            default:
                return false;
        }
    }
    return false;
}

void RosterPad::ShowRowColours(int row, int iff, bool current) {
    // Rows outside the pad are ignored. A row that is not current keeps whatever background it
    // had.
    if (row < 0 || row >= rowCount()) return;
    const QColor text = ToColour(RowTextColour(view_, iff));
    SetTextColour(numbers_[static_cast<std::size_t>(row)], text);
    SetTextColour(names_[static_cast<std::size_t>(row)], text);
    if (current)
        SetOpaque(names_[static_cast<std::size_t>(row)], ToColour(RowCurrentColour(view_, iff)));
}

// ---------------------------------------------------------------- arrows

int RosterPad::entryOfRow(int row) const { return qmr::EntryOfRow(view_, row, source_.count()); }

void RosterPad::HoldArrow(int arrow, QTimer& clock) {
    // Example: the roster pad has `firstArrow_` 0, so up stores 0 and down stores 1. A pad with
    // another `firstArrow_` stores its own distinct pair of values.
    view_.heldArrow = static_cast<std::int16_t>(firstArrow_ + arrow);
    // The first step happens at once; the clock supplies the repeats.
    ScrollTick();
    clock.start();
}

void RosterPad::LetGoArrow(QTimer& clock) {
    // The clock is stopped before the view is reset, so no tick runs after the release. The arrows
    // are then shown in their released states.
    clock.stop();
    ReleaseArrows(view_, source_.count());
    UpdateArrows();
}

void RosterPad::ScrollTick() {
    // Returns unless one of this pad's own arrows is held.
    if (view_.heldArrow != firstArrow_ && view_.heldArrow != firstArrow_ + 1) return;
    // Saved to tell whether the step changed an arrow state without moving the rows.
    const std::int16_t up = view_.upArrow, down = view_.downArrow;
    // A true result means the rows moved, and a full redraw also refreshes the arrows.
    if (ScrollStep(view_, source_.count(), firstArrow_)) {
        Draw();
    } else if (view_.upArrow != up || view_.downArrow != down) {
        UpdateArrows();
    }
}

}  // namespace qmr
