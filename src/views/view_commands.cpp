/*
 * Adds the View menu's Mission Map, Problems, Briefing Player and Flight Group Table commands to
 * `window`'s menu. Each command looks for its window among the direct children of `window` and
 * makes it on first use, so later triggers show the same window again. The player is enabled only
 * while a mission is open, and `missionReplaced` keeps that state current. The editor's
 * `briefingPlayerRequested` signal also opens the player, goes to the given event and starts
 * playback.
 */
#include "views/view_commands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "editor/mission_editor.h"
#include "views/problems_window.h"
#include "views/map_window.h"
#include "views/briefing_player.h"
#include "views/flight_group_table.h"

namespace qmr {

namespace {

// The briefing player of `window`, made on first use.
BriefingPlayer* Player(MissionEditor& editor, QWidget& window) {
    // An empty name matches any object name, so the first direct child of type BriefingPlayer is
    // reused; grandchildren are not searched.
    auto* player = window.findChild<BriefingPlayer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!player) player = new BriefingPlayer(editor, &window);
    return player;
}

void Present(QWidget* view) {
    view->show();
    view->raise();
    view->activateWindow();
}

}  // namespace

void AddViewCommands(QMenu& view, MissionEditor& editor, QWidget& window) {
    QAction* map = view.addAction(QStringLiteral("Mission &Map"));
    map->setObjectName(QStringLiteral("viewMissionMap"));
    // The lambda captures by reference, which is valid because `window` is the context object: Qt
    // drops the connection when `window` is destroyed.
    QObject::connect(map, &QAction::triggered, &window, [&editor, &window] {
        auto* shown = window.findChild<MapWindow*>(QStringLiteral("missionMap"),
                                                   Qt::FindDirectChildrenOnly);
        if (!shown) shown = new MapWindow(editor, &window);
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    AddProblemsCommand(view, editor, window);
    QAction* player = view.addAction(QStringLiteral("Briefing &Player"));
    player->setObjectName(QStringLiteral("viewBriefingPlayer"));
    // The action starts disabled when no mission is open; the `missionReplaced` connection below
    // updates it afterwards.
    player->setEnabled(editor.missionOpen());
    QObject::connect(player, &QAction::triggered, &window, [&editor, &window] {
        BriefingPlayer* p = Player(editor, window);
        Present(p);
    });
    // The map animation editor's "Play".
    QObject::connect(&editor, &MissionEditor::briefingPlayerRequested, &window,
                     [&editor, &window](int briefing, int event) {
                         // A request that arrives while no mission is open is ignored, so no
                         // player is made for an empty editor.
                         if (!editor.missionOpen()) return;
                         BriefingPlayer* p = Player(editor, window);
                         Present(p);
                         // Playback starts only after `goTo`, so it begins at the requested
                         // briefing and event rather than at the player's previous position.
                         p->goTo(briefing, event);
                         p->play();
                     });
    QObject::connect(&editor, &MissionEditor::missionReplaced, player,
                     [&editor, player] { player->setEnabled(editor.missionOpen()); });
    AddFlightGroupTableCommand(view, editor, window);
}

// The INI format and user scope give the same file layout on every system, under the organisation
// and application names given here.
QSettings ViewSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillmar"),
                     QStringLiteral("Quillmar"));
}

}  // namespace qmr
