#include "views/view_commands.h"

#include <QMenu>

#include "editor/mission_editor.h"
#include "views/problems_window.h"

namespace qmr {

void AddViewCommands(QMenu& view, MissionEditor& editor, QWidget& window) {
    AddProblemsCommand(view, editor, window);
}

}  // namespace qmr
