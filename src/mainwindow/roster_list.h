// The flight group roster of the main window: ten numbered rows coloured by
// IFF code, two scroll arrows, the roster commands and the pop-up menu.
#pragma once

#include <QObject>

#include "mainwindow/main_window_parts.h"

namespace qmr {

class RosterList : public QObject {
    Q_OBJECT
public:
    // Builds the roster pad, its rows and arrows, IDbutton(0..5) and the
    // pop-up menu inside `area` (the list area of the "Basic Grid" tab).
    RosterList(MainWindowParts& parts, QWidget* area);

    void ResetRosterList();
    void DrawRosterRows();
    void ClearRosterRows();
    void HighlightRosterRows();
    void ShowHoverCraftType();
    void SelectFlightGroup(int row, Qt::MouseButton button);
    void UpdateRosterCommands();
    void AddFlightGroup();
    void RemoveFlightGroup();

private:
    MainWindowParts& parts_;
};

}  // namespace qmr
