#include "mainwindow/roster_list.h"

namespace qmr {

RosterList::RosterList(MainWindowParts& parts, QWidget* area) : QObject(area), parts_(parts) {
    parts_.roster = this;
}

void RosterList::ResetRosterList() {}
void RosterList::DrawRosterRows() {}
void RosterList::ClearRosterRows() {}
void RosterList::HighlightRosterRows() {}
void RosterList::ShowHoverCraftType() {}
void RosterList::SelectFlightGroup(int, Qt::MouseButton) {}
void RosterList::UpdateRosterCommands() {}
void RosterList::AddFlightGroup() {}
void RosterList::RemoveFlightGroup() {}

}  // namespace qmr
