// The flight group dialogs opened by the buttons IDbutton(6) .. IDbutton(13)
// of the "General Flight Data" tab.
#pragma once

class QWidget;

namespace qmr {

class MissionEditor;

// Opens the dialog of button k modally on the current flight group and
// unloads it when it closes; does nothing while no mission is open, for a
// button without a dialog on the loaded platform, or for any other k.
void OpenDetailEditor(MissionEditor& editor, int k, QWidget* parent);

}  // namespace qmr
