// The flight group roster of the main window: ten numbered rows coloured by
// IFF code, two scroll arrows, the roster commands and the pop-up menu.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/main_window_parts.h"

class QFrame;
class QLabel;
class QMenu;
class QTimer;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutRows();

    RosterView& view_;
    Source source_;
    Handlers handlers_;
    QWidget* pad_ = nullptr;
    std::vector<QLabel*> numbers_;
    std::vector<QLabel*> names_;
    std::array<QLabel*, 2> arrows_{};
    std::array<QPixmap, 6> images_;
};

class RosterList : public QObject {
    Q_OBJECT
public:
    // Builds the roster pad, its rows and arrows, IDbutton(0..5), the
    // hidden panel with the arrow images and the pop-up menu inside `area`
    // (the list area of the "Basic Grid" tab).
    RosterList(MainWindowParts& parts, QWidget* area);

    void ResetRosterList();
    void DrawRosterRows();
    void ClearRosterRows();
    void UpdateScrollArrows();
    void HighlightRosterRows();
    void ShowHoverCraftType();
    void SelectFlightGroup(int row, Qt::MouseButton button);
    void UpdateRosterCommands();
    void AddFlightGroup();
    void RemoveFlightGroup();
    // "Next" / "Previous" (the general panel owns the buttons).
    void NextFlightGroup();
    void PreviousFlightGroup();

    // Pointer handlers of the rows, the pad and the arrows (0 up, 1 down).
    void HoverRow(int row);
    void HoverPad();
    void PressArrow(int arrow);
    void ReleaseArrow(int arrow);

    // One auto-scroll step of whichever list has an arrow held.
    void ScrollTimerTick();
    // The auto-scroll timer, also run by the clipboard's arrows.
    void StartScrollClock();
    void StopScrollClock();

    // IDrelayC shows the craft type name of flight group `index`.
    void ShowCraftTypeOf(int index);
    // The row showing flight group `index`, when it is visible, shows `text`
    // as its name (ampersands shown as they are), as while the name is typed.
    void ShowRowName(int index, const QString& text);
    // The row showing flight group `index`, when it is visible, takes the
    // text colour and current-row background of IFF code `iff`.
    void ShowRowColours(int index, int iff);

    RosterPad* pad() const { return pad_; }
    QMenu* menu() const { return menu_; }
    QTimer* scrollClock() const { return clock_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Live() const;
    int Count() const;
    void StepCurrent(int delta);
    void FinishSetChange();
    QAction* MakeMenuItem(int index, const QString& text, bool separator);

    void LayOutArea();

    MainWindowParts& parts_;
    Session& session_;
    QWidget* area_ = nullptr;
    RosterPad* pad_ = nullptr;
    QMenu* menu_ = nullptr;
    std::array<QAction*, 9> rosterItem_{};
    QTimer* clock_ = nullptr;
    QFrame* hiddenPanel_ = nullptr;
    QPoint pointer_;
    bool havePointer_ = false;
};

}  // namespace qmr
