// The flight group dialogs opened by the buttons IDbutton(6) .. IDbutton(13)
// of the "General Flight Data" tab.
#pragma once

#include <memory>

class QDialog;
class QWidget;

namespace qmr {

class MissionEditor;

// Builds the dialog of button k on the current flight group, filled from
// the document; null while no mission is open, for a button without a
// dialog on the loaded platform, or for any other k.
std::unique_ptr<QDialog> MakeDetailEditor(MissionEditor& editor, int k, QWidget* parent);

// Opens the dialog of button k modally and unloads it when it closes, so
// every opening starts fresh from the document.
void OpenDetailEditor(MissionEditor& editor, int k, QWidget* parent);

}  // namespace qmr
