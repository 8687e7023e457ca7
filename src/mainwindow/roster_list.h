// The flight group roster of the main window: ten numbered rows coloured by
// IFF code, two scroll arrows, the roster commands and the pop-up menu. It
// runs its commands through the mission editor and redraws itself from the
// editor's announcements.
#pragma once

#include <QObject>
#include <QPoint>
#include <array>

#include "editor/mission_editor.h"
#include "mainwindow/roster_pad.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace qmr {

class RosterList : public QObject {
    Q_OBJECT
public:
    // Builds the roster pad, its rows and arrows, IDbutton(0..5), the
    // hidden panel with the arrow images and the pop-up menu inside `area`
    // (the list area of the "Basic Grid" tab).
    RosterList(MissionEditor& editor, QWidget* area);

    void ResetRosterList();
    void DrawRosterRows();
    void ClearRosterRows();
    void UpdateScrollArrows();
    void HighlightRosterRows();
    // A mouse button released over row `row`: its flight group becomes
    // current (unless the map's pointer asked to keep the current one); the
    // right button then pops up the roster menu.
    void SelectFlightGroup(int row, Qt::MouseButton button);
    void UpdateRosterCommands();

    // Pointer handlers of the rows, the pad and the arrows (0 up, 1 down).
    void HoverRow(int row);
    void HoverPad();
    void PressArrow(int arrow);
    void ReleaseArrow(int arrow);

    // One auto-scroll step of the roster while one of its arrows is held.
    void ScrollTimerTick();

    // The row showing flight group `index`, when it is visible, shows `text`
    // as its name (ampersands shown as they are), as while the name is typed.
    void ShowRowName(int index, const QString& text);
    // The row showing flight group `index`, when it is visible, takes the
    // text colour and current-row background of its IFF code.
    void ShowRowColours(int index);

    RosterPad* pad() const { return pad_; }
    QMenu* menu() const { return menu_; }
    // The one auto-scroll timer; the clipboard's arrows run it too.
    QTimer* scrollClock() const { return clock_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Live() const;
    int Count() const;
    QAction* MakeMenuItem(int index, const QString& text, bool separator);
    void LayOutArea();
    void OnMissionReplaced();

    MissionEditor& editor_;
    Session& session_;
    QWidget* area_ = nullptr;
    RosterPad* pad_ = nullptr;
    QMenu* menu_ = nullptr;
    std::array<QAction*, 9> rosterItem_{};
    // IDbutton(0..3) under the pads, IDbutton(4), (5) on the hidden panel.
    std::array<QPushButton*, 6> buttons_{};
    QTimer* clock_ = nullptr;
    QPoint pointer_;
    bool havePointer_ = false;
};

}  // namespace qmr
