#include "views/view_commands.h"

#include <QAction>
#include <QMenu>

#include "editor/mission_editor.h"
#include "views/problems_window.h"
#include "views/map_window.h"

namespace qmr {

void AddViewCommands(QMenu& view, MissionEditor& editor, QWidget& window) {
    QAction* map = view.addAction(QStringLiteral("Mission &Map"));
    map->setObjectName(QStringLiteral("viewMissionMap"));
    QObject::connect(map, &QAction::triggered, &window, [&editor, &window] {
        auto* shown = window.findChild<MapWindow*>(QStringLiteral("missionMap"),
                                                   Qt::FindDirectChildrenOnly);
        if (!shown) shown = new MapWindow(editor, &window);
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    AddProblemsCommand(view, editor, window);
}

}  // namespace qmr
