// What every dialog of the editor shares: it is built with the editor
// object, is modal to the window that opens it, with a fixed border and no
// cancel (closing by the button or the close box is the same), and fixes
// its size once it is filled.
#pragma once

#include <QDialog>
#include <QPointer>

#include "editor/mission_editor.h"

namespace qmr {

// The property of a window that stands beside the dialogs (a window of the
// View menu, views/view_window.h): it takes input while a dialog is open,
// and what is edited while it handles the person's input was not edited in
// the dialog.
inline constexpr char kBesideDialogs[] = "qmrBesideDialogs";

class EditorDialog : public QDialog {
    Q_OBJECT
public:
    EditorDialog(MissionEditor& editor, const QString& formName, const QString& caption,
                 QWidget* parent);
    // A box may lose the focus while the form is taken down (hiding it runs
    // after the form's own parts are gone): its signals reach no handler.
    ~EditorDialog() override;

    MissionEditor& editor() const { return editor_; }

    // Whether the person's last input (a key, a click, the pointer) went to
    // a window that stands beside the dialogs: an edit now was made there,
    // not in a dialog.
    static bool EditingBeside();

    // Form sizes are given in twips, 15 to the pixel.
    static constexpr int Twips(int twips) { return twips / 15; }

protected:
    // Fills every control from the document again, as opening does, after an
    // undo or redo changed bytes under the open form.
    virtual void Reload() {}
    // A window beside the dialog moves a point of flight group `index`
    // (a drag on a map: it records one step when it ends, and Reload runs
    // then).
    virtual void CoordinatesMoved(int /*index*/) {}
    // Tab follows the form's layout, whatever order its controls were made in.
    void showEvent(QShowEvent* event) override;

    Platform platform() const { return editor_.platform(); }
    bool tie() const { return platform() == Platform::TieFighter; }
    // Once the lists are filled: lets every control measure itself again
    // (showing a frame lays it out before its lists are widened for their
    // lines) and fixes the form's size, with the given height in twips on
    // TIE Fighter (0: as laid out).
    void FixFormSize(int tieHeightTwips = 0);

    MissionEditor& editor_;
    // The editor may go first (a test that opens another mission while a
    // dialog of the last one still stands): then there is nothing to tell.
    QPointer<MissionEditor> editorAlive_;
};

}  // namespace qmr
