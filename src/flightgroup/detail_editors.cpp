#include "flightgroup/detail_editors.h"

#include "editor/mission_editor.h"

namespace qmr {

void OpenDetailEditor(MissionEditor& editor, int k, QWidget* parent) {
    (void)editor;
    (void)k;
    (void)parent;
}

}  // namespace qmr
