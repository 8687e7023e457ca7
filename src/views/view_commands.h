// The "&View" menu: windows that show the open mission beside the main
// window's own parts. Each window holds the editor object, follows its
// signals and edits only through it, like every part of the main window.
#pragma once

#include <QSettings>

class QMenu;
class QWidget;

namespace qmr {

class MissionEditor;

// Fills the "&View" menu of `window` with its commands. Each window is made
// on first use, owned by `window`, and shown again by its command.
void AddViewCommands(QMenu& view, MissionEditor& editor, QWidget& window);

// What the View windows keep between runs (sizes and places, the playback
// rate): one INI file in the user's settings folder, on every system.
QSettings ViewSettings();

}  // namespace qmr
