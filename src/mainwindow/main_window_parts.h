// The pieces of the main window that its parts reach into. The main window
// fills this once at start-up; each part keeps a reference and calls the
// others directly through it (a null pointer means the part is absent, as
// in a test that builds one part alone).
#pragma once

#include <array>

#include "editor/prompts.h"
#include "editor/session.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qmr {

class MainWindow;
class RosterList;
class ClipboardList;
class GeneralPanel;
class MapGrid;

struct MainWindowParts {
    MainWindowParts(Session& s, Prompts& p) : session(s), prompts(p) {}

    Session& session;
    Prompts& prompts;

    MainWindow* window = nullptr;
    RosterList* roster = nullptr;
    ClipboardList* clipboard = nullptr;
    GeneralPanel* panel = nullptr;
    MapGrid* map = nullptr;

    // Top bar status panels.
    QLabel* relayFormat = nullptr;
    QLabel* relayA = nullptr;
    QLabel* relayC = nullptr;
    QTabWidget* mainTabs = nullptr;

    // IDbutton(0..13): 0..3 roster commands and 4, 5 clipboard commands
    // (created by the roster part), 6..13 the flight group dialog buttons
    // (created by the general panel).
    std::array<QPushButton*, 14> buttons{};
    // Command1(0) "Next", Command1(1) "Previous" (created by the general panel).
    std::array<QPushButton*, 2> nextPrevious{};

    // Menu entries, created by the main window (index = the entry's index).
    std::array<QAction*, 9> fileItem{};
    std::array<QAction*, 10> missionItem{};
    std::array<QAction*, 2> pilotItem{};
    std::array<QAction*, 7> briefingItem{};
    std::array<QAction*, 4> personnelItem{};
    std::array<QAction*, 4> gridItem{};
    std::array<QAction*, 8> brfMapItem{};
    std::array<QAction*, 7> zoomItem{};
    std::array<QMenu*, 5> mnuItem{};  // &File, &Mission, &Briefing, &Grid, &Help

    void markDirty() { session.state.dirty = 1; }
};

}  // namespace qmr
