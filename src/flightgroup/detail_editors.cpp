/*
 * Maps a General Flight Data button number to its flight group dialog, and runs that dialog
 * modally before destroying it.
 */
#include "flightgroup/detail_editors.h"

#include <QDialog>

#include "editor/mission_editor.h"
#include "flightgroup/arrival_dialog.h"
#include "flightgroup/departure_dialog.h"
#include "flightgroup/full_stop_dialog.h"
#include "flightgroup/goals_dialog.h"
#include "flightgroup/optional_solutions_dialog.h"
#include "flightgroup/orders_dialog.h"
#include "flightgroup/travel_dialog.h"
#include "flightgroup/waypoints_dialog.h"

namespace qmr {

std::unique_ptr<QDialog> MakeDetailEditor(MissionEditor& editor, int k, QWidget* parent) {
    // Both checks come before anything is built, so no dialog opens while the current flight group
    // is missing or out of range.
    if (!editor.missionOpen() || !editor.isFlightGroup(editor.currentFlightGroup())) return nullptr;
    const int fg = editor.currentFlightGroup();
    switch (k) {
        case 6: return std::make_unique<ArrivalDialog>(editor, fg, parent);
        case 7: return std::make_unique<DepartureDialog>(editor, fg, parent);
        case 8: return std::make_unique<TravelDialog>(editor, fg, parent);
        case 9: return std::make_unique<OrdersDialog>(editor, fg, parent);
        case 10: return MakeFlightGoalsDialog(editor, fg, parent);
        case 11:
            // Button 11 has a dialog only on TIE Fighter and button 13 only on XvT; on any other
            // platform these cases return null.
            if (editor.platform() != Platform::TieFighter) return nullptr;
            return std::make_unique<FullStopDialog>(editor, fg, parent);
        case 12: return std::make_unique<WaypointsDialog>(editor, fg, parent);
        case 13:
            if (editor.platform() != Platform::Xvt) return nullptr;
            return std::make_unique<OptionalSolutionsDialog>(editor, fg, parent);
        default: return nullptr;
    }
}

void OpenDetailEditor(MissionEditor& editor, int k, QWidget* parent) {
    std::unique_ptr<QDialog> dialog = MakeDetailEditor(editor, k, parent);
    if (!dialog) return;
    // The dialog is owned by the unique_ptr, so it is destroyed when this function returns after
    // the modal run, and the next opening builds it anew from the document.
    editor.prompts().runModal(dialog.get());
}

}  // namespace qmr
