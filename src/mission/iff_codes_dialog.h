// "IFF Codes Editor" (TIE Fighter): the names of the four neutral IFF
// codes, kept in the mission header as four texts of 12 characters. Box
// IDunknown(i) edits name i.
#pragma once

#include <array>

#include "editor/editor_dialog.h"

namespace qmr {

class FixedTextBox;

class IffCodesDialog : public EditorDialog {
    Q_OBJECT
public:
    static constexpr int kNames = 4;

    IffCodesDialog(MissionEditor& editor, QWidget* parent = nullptr);

    FixedTextBox* nameBox(int i) const { return boxes_[static_cast<std::size_t>(i)]; }

    // Box i gets name i up to its first NUL, at most 11 characters.
    void ShowIffNames();

private:
    void Reload() override;
    void OnNameTyped(int i);

    std::array<FixedTextBox*, kNames> boxes_{};
};

}  // namespace qmr
