// What people expect of a desktop program's main window beyond its own
// commands: the usual keys of the file commands, the window system's mark
// of unsaved changes, and missions dropped on the window from a file
// manager.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

class QAction;
class QMimeData;
class QWidget;

namespace qmr {

class MainWindow;
class MissionEditor;

// Gives the "&File" entries New, Open, Close, Save, Save As and Exit the
// keys the system uses for these commands (Ctrl+N, Ctrl+O, Ctrl+W, Ctrl+S,
// Ctrl+Shift+S, Ctrl+Q, then the system's others); their captions stay.
// Save's keys work from every window of the editor a dialog does not hold
// back (the View windows too), not only from the main window.
void SetFileCommandKeys(const std::array<QAction*, 9>& fileItems);

// The window's caption ends in "[*]": the window system shows its mark of
// unsaved changes there while the mission differs from its file, and the
// caption alone while it matches.
void ShowModifiedMark(MainWindow& window, MissionEditor& editor);

// The local file a drag carries, when it carries exactly one (empty
// otherwise).
QString DroppedFile(const QMimeData* data);

// A mission file dropped on the window opens as File > Open would, after
// the open mission's unsaved-changes prompt.
void AcceptMissionDrops(MainWindow& window);

}  // namespace qmr
