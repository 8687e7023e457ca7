// The windows of the View menu stand beside the editor's dialogs. Those
// dialogs are modal to the main window alone (window-modal to it, or to the
// dialog that opened them): while one is open the main window takes no
// input, but a View window is no part of the main window's chain of
// windows, so the designer can watch, drag and play in it while typing into
// the dialog. Whatever such a window edits goes through the editor object,
// and the open dialog follows through its signals.
//
// The main window still owns a View window (it is taken down with it and
// found among its children); only the window system's link, the transient
// parent that would put it under the main window's modality, is cut.
#pragma once

class QWidget;

namespace qmr {

// Makes the top-level widget `window` a window of its own for the window
// system whenever it is shown: a dialog modal to its owner does not block
// it. Shown again after it was closed, it comes back at the place and size
// it was closed at. Called once, by the window's constructor.
void StandBesideDialogs(QWidget& window);

// Brings the modal dialog that runs now forward (a View window that would
// open another one while a dialog is open does this instead); false when
// none runs.
bool RaiseOpenDialog();

}  // namespace qmr
