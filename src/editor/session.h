// What the running editor edits: one document with its session state, the
// roster's and the clipboard's view state, the clipboard, the name tables.
// main() creates one; tests build their own.
#pragma once

#include <string>

#include "document/mission_document.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

struct Session {
    MissionDocument doc;
    SessionState state;
    RosterView roster;          // lastRow 9
    RosterView clipboardView;   // lastRow 4
    FlightGroupClipboard clipboard;
    LookupTables tables;
    bool suppressEvents = false;
    std::string programFolder;  // the folder of a new mission's path (untitled.tie)
    // The open mission is new and has never been saved: it has no file of
    // its own yet, and its first Save asks for one.
    bool untitled = false;
    // The folder last used in a file dialog (or by a mission opened or
    // saved); at first the folder the editor was started in. Where the file
    // dialogs start when no mission of a file of its own is open.
    std::string lastFolder;

    Session() { clipboardView.lastRow = 4; }
    Platform platform() const { return state.platform; }
    bool missionOpen() const { return state.fileNumber != -1; }
};

}  // namespace qmr
