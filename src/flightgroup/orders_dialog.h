// "Flight Group Orders": edits one order set of a flight group at a time.
// Control index k of the form edits byte k of the shown order record: the
// order code, throttle and docking time, the plain-number bytes, four
// targets (a target kind and a target each) with their two flags, and on
// XvT one more plain byte and the order's description.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>

#include "editor/blocks.h"
#include "flightgroup/flight_group_dialog.h"

namespace qmr {

class OrdersDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    OrdersDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    // The order set shown (line of "Orders Set:").
    int shownSet() const { return set_; }

    // TIE Fighter: the order record has no byte 18 and no description.
    void DisableXvtOrderFields();
    // Fills the lists that do not depend on the record; selects set 0.
    void FillOrderLists();
    // Rebuilds the four target lists from the stored target kinds.
    void FillOrderTargetLists();
    // Copies the shown order record into the controls.
    void ShowOrder();
    void ShowDockingTime();
    void StoreDockingTime(std::uint8_t units);

    // Number of control indexes (0 .. 19) the form has slots for.
    static constexpr int kControls = 20;

private:
    void Reload() override;
    // Bytes of the shown order record (empty when there is nothing to edit).
    std::span<std::uint8_t> orderBytes();
    OverflowList* list(int k) const { return lists_[static_cast<std::size_t>(k)]; }
    NumberBox* box(int k) const { return boxes_[static_cast<std::size_t>(k)]; }

    void BuildControls();
    OverflowList* MakeList(int k, QWidget* parent);
    NumberBox* MakeBox(int k, QWidget* parent);
    QWidget* MakeTargetPanel(int panel, int flag, int unknown,
                             const std::array<int, 2>& kinds, const std::array<int, 2>& targets);

    void OnSetChosen(int line);
    void OnListChosen(int k, std::uint8_t stored);
    void OnNumberTyped(int k, std::uint8_t stored, const QObject* box);
    void OnDescriptionTyped();

    int set_ = 0;
    FittedList* setList_ = nullptr;
    std::array<OverflowList*, kControls> lists_{};
    std::array<NumberBox*, kControls> boxes_{};
    TimeLists* dockingTime_ = nullptr;
    FixedTextBox* description_ = nullptr;
    QLabel* unknown18Label_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
};

}  // namespace qmr
