// The flight group clipboard of the main window: a five-row list with two
// arrows under the roster, and its pop-up menu. Its commands run through the
// mission editor; it redraws itself from the editor's announcements.
#pragma once

#include <QObject>
#include <QPoint>
#include <array>

#include "editor/mission_editor.h"

class QAction;
class QMenu;
class QTimer;

namespace qmr {

class RosterPad;

class ClipboardList : public QObject {
    Q_OBJECT
public:
    // Builds the clipboard pad `IDcbRoster`, its rows and arrows and the
    // pop-up menu inside `area` (the list area of the "Basic Grid" tab).
    // Its arrows run `scrollClock`, the roster's auto-scroll timer.
    ClipboardList(MissionEditor& editor, QWidget* area, QTimer& scrollClock);

    // Empties the clipboard and resets its list.
    void ResetRosterList();
    void DrawRosterRows();
    void ClearRosterRows();
    void UpdateScrollArrows();
    void HighlightRosterRows();
    void ShowHoverCraftType();
    // Enables or disables the menu entries "Clear &Me" and "Clear &All".
    void SetClearEntriesEnabled(bool on);

    // Pointer handlers of the rows and the arrows (0 up, 1 down).
    void SelectClipboardEntry(int row, Qt::MouseButton button);
    void HoverRow(int row);
    void PressArrow(int arrow);
    void ReleaseArrow(int arrow);
    // One auto-scroll step while one of the clipboard's arrows is held.
    void ScrollTimerTick();

    RosterPad* pad() const { return pad_; }
    QMenu* menu() const { return menu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Count() const;
    void OnMissionReplaced();

    MissionEditor& editor_;
    Session& session_;
    QTimer& clock_;
    QWidget* area_ = nullptr;
    RosterPad* pad_ = nullptr;
    QMenu* menu_ = nullptr;
    std::array<QAction*, 4> clipItem_{};
    QPoint pointer_;
    bool havePointer_ = false;
};

}  // namespace qmr
