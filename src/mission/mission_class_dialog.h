// "Mission Classification" (XvT): the mission class, a list of six lines
// whose line number is the stored byte, and the mission time, a number box
// of one byte. Both live in the XvT mission header.
#pragma once

#include "editor/editor_dialog.h"

namespace qmr {

class NumberBox;
class OverflowList;

class MissionClassDialog : public EditorDialog {
    Q_OBJECT
public:
    MissionClassDialog(MissionEditor& editor, QWidget* parent = nullptr);

    OverflowList* classList() const { return classList_; }
    NumberBox* timeBox() const { return timeBox_; }

    // The six class lines.
    void FillClassList();
    // The list selects the stored class (a class beyond its lines shows as
    // a number in its overflow box IDoverflowB); the box shows the stored
    // time.
    void ShowMissionClass();

private:
    void Reload() override;
    void OnClassClick(int line);
    void OnTimeTyped(std::uint8_t value);

    OverflowList* classList_ = nullptr;
    NumberBox* timeBox_ = nullptr;
};

}  // namespace qmr
