// "Mission Classification" (XvT): the mission class, a list of six lines
// whose line number is the stored byte, and the mission time, a number box
// of one byte. Both live in the XvT mission header.
#pragma once

#include "editor/editor_dialog.h"

namespace qmr {

class FittedList;
class NumberBox;

class MissionClassDialog : public EditorDialog {
    Q_OBJECT
public:
    MissionClassDialog(MissionEditor& editor, QWidget* parent = nullptr);

    FittedList* classList() const { return classList_; }
    NumberBox* timeBox() const { return timeBox_; }

    // The six class lines.
    void FillClassList();
    // The list selects the stored class (none beyond its lines); the box
    // shows the stored time.
    void ShowMissionClass();

private:
    void Reload() override;
    void OnClassClick(int line);
    void OnTimeTyped(std::uint8_t value);

    FittedList* classList_ = nullptr;
    NumberBox* timeBox_ = nullptr;
};

}  // namespace qmr
