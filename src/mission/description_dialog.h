// "Mission Description" (XvT): the mission's description in one multi-line
// box. The box takes no more than the file's description field holds (1023
// bytes, a line break taking one), refuses typing beyond that, and shows
// how much room is left.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "editor/blocks.h"
#include "editor/editor_dialog.h"

class QLabel;

namespace qmr {

// A multi-line box whose text, one byte a character and a line break, never
// grows beyond the description's limit: a key, a paste or a drop that would
// make it longer is refused whole. On each key release that changed the
// text (and at once for an edit made with the mouse) it reports typed().
class DescriptionBox : public BoundedTextBox {
    Q_OBJECT
public:
    DescriptionBox(const QString& name, QWidget* parent);

    // The box's text in the document's code page, "\n" for a line break.
    std::string boxText() const;
    // Shows a text of the box's form; it is taken as unchanged.
    void showText(const std::string& text);

protected:
    bool Fits(const QString& inserted) const override;
};

class DescriptionDialog : public EditorDialog {
    Q_OBJECT
public:
    DescriptionDialog(MissionEditor& editor, QWidget* parent = nullptr);

    DescriptionBox* descriptionBox() const { return box_; }
    QLabel* roomLabel() const { return room_; }

    // The box gets the description up to its first NUL, without trailing
    // spaces.
    void ShowDescription();

private:
    void Reload() override;
    void OnDescriptionTyped();
    void ShowRoomLeft();

    DescriptionBox* box_ = nullptr;
    QLabel* room_ = nullptr;
};

}  // namespace qmr
