#include "views/view_commands.h"

#include <QMenu>

#include "editor/mission_editor.h"

namespace qmr {

void AddViewCommands(QMenu& view, MissionEditor& editor, QWidget& window) {
    (void)view;
    (void)editor;
    (void)window;
}

}  // namespace qmr
