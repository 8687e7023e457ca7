#include "flightgroup/detail_editors.h"

#include <QDialog>

#include "editor/mission_editor.h"

namespace qmr {

std::unique_ptr<QDialog> MakeDetailEditor(MissionEditor& editor, int k, QWidget* parent) {
    if (!editor.missionOpen() || !editor.isFlightGroup(editor.currentFlightGroup())) return nullptr;
    (void)k;
    (void)parent;
    return nullptr;
}

void OpenDetailEditor(MissionEditor& editor, int k, QWidget* parent) {
    std::unique_ptr<QDialog> dialog = MakeDetailEditor(editor, k, parent);
    if (!dialog) return;
    editor.prompts().runModal(dialog.get());
}

}  // namespace qmr
