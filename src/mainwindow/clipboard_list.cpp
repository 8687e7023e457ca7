#include "mainwindow/clipboard_list.h"

namespace qmr {

ClipboardList::ClipboardList(MainWindowParts& parts, QWidget* area) : QObject(area), parts_(parts) {
    parts_.clipboard = this;
}

void ClipboardList::ResetRosterList() { parts_.session.clipboard.Clear(); }
void ClipboardList::DrawRosterRows() {}
void ClipboardList::ClearRosterRows() {}
void ClipboardList::CopyToClipboard() {}
void ClipboardList::PasteFromClipboard() {}

}  // namespace qmr
