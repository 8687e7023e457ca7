// The flight group clipboard of the main window: a five-row list with two
// arrows under the roster, and its pop-up menu.
#pragma once

#include <QObject>

#include "mainwindow/main_window_parts.h"

namespace qmr {

class ClipboardList : public QObject {
    Q_OBJECT
public:
    // Builds the clipboard pad `IDcbRoster`, its rows and arrows and the
    // pop-up menu inside `area` (the list area of the "Basic Grid" tab).
    ClipboardList(MainWindowParts& parts, QWidget* area);

    // Empties the clipboard and resets its list.
    void ResetRosterList();
    void DrawRosterRows();
    void ClearRosterRows();
    void CopyToClipboard();
    void PasteFromClipboard();

private:
    MainWindowParts& parts_;
};

}  // namespace qmr
