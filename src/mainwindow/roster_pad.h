// The widgets of a numbered flight group list, shared by the roster and the
// clipboard list of the main window.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/mission_document.h"

class QLabel;
class QTimer;
class QWidget;

namespace qmr {

// Vertical places in the list area, in pixels: the roster pad at the top,
// the clipboard pad under it, the command buttons under both.
inline constexpr int kRosterPadTop = 0;
inline constexpr int kClipboardPadTop = 184;
inline constexpr int kRosterButtonsTop = 288;

// Draws the image of an arrow state: 0 up disabled, 1 up enabled, 2 up
// pressed, 3 down disabled, 4 down enabled, 5 down pressed.
QPixmap DrawArrowImage(int state);

// The widgets of one numbered flight group list (the roster or the
// clipboard): a dark blue pad with rows of a number and a name label, and
// an up and a down arrow at its right edge. It draws, scrolls and
// highlights the rows by the list's `RosterView` and reports the pointer
// events on them to its owner.
class RosterPad : public QObject {
public:
    struct ControlNames {
        QString pad;          // "IDrosterPad"
        QString number;       // "IDflightNumber"
        QString name;         // "IDflightName"
        int firstArrow = 0;   // index of the up arrow in IDrosterScroll
    };
    struct Handlers {
        std::function<void(int row, Qt::MouseButton button, QPoint globalPos)> rowReleased;
        std::function<void(int row)> rowHovered;
        std::function<void()> padHovered;
        std::function<void(int arrow)> arrowPressed;   // 0 up, 1 down
        std::function<void(int arrow)> arrowReleased;  // 0 up, 1 down
    };
    // Reads the store: the entry count, and an entry's name (Windows-1252
    // bytes) and IFF code.
    struct Source {
        std::function<int()> count;
        std::function<std::string(int entry)> name;
        std::function<int(int entry)> iff;
    };

    // `mnemonicNames`: the name labels take an ampersand as an accelerator
    // mark instead of showing it.
    RosterPad(QWidget* area, const ControlNames& names, RosterView& view, Source source,
              bool mnemonicNames, Handlers handlers);

    QWidget* pad() const { return pad_; }
    int rowCount() const { return static_cast<int>(names_.size()); }
    QLabel* numberLabel(int row) const { return numbers_[static_cast<std::size_t>(row)]; }
    QLabel* nameLabel(int row) const { return names_[static_cast<std::size_t>(row)]; }
    QLabel* arrow(int i) const { return arrows_[static_cast<std::size_t>(i)]; }

    void setGeometry(int x, int y, int width);
    int height() const;

    void Draw();
    void Clear();
    // Recomputes the arrow states, then shows their images.
    void UpdateArrows();
    // Shows the images of the arrow states as they are.
    void ShowArrowImages();
    void Highlight();

    // The entry shown in visible row `row`, or -1 when the row is empty.
    int entryOfRow(int row) const;
    // Arrow `arrow` (0 up, 1 down) is held: one scroll step at once, then
    // one at every tick of `clock` until it is let go.
    void HoldArrow(int arrow, QTimer& clock);
    void LetGoArrow(QTimer& clock);
    // One auto-scroll step while one of this pad's arrows is held: the rows
    // are drawn again when they moved, else the arrows when their states
    // changed (the pressed image from the first step on).
    void ScrollTick();
    // Row `row` takes the text colour of IFF code `iff` and, when `current`,
    // that code's current-row background.
    void ShowRowColours(int row, int iff, bool current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutRows();

    RosterView& view_;
    Source source_;
    Handlers handlers_;
    std::int16_t firstArrow_ = 0;  // the view's held-arrow value for this pad's up arrow
    QWidget* pad_ = nullptr;
    std::vector<QLabel*> numbers_;
    std::vector<QLabel*> names_;
    std::array<QLabel*, 2> arrows_{};
    std::array<QPixmap, 6> images_;
};

}  // namespace qmr
