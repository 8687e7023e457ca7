// The arrival conditions of one flight group: its arrival triggers (one
// pair on TIE Fighter, two pairs and the logic joining them on XvT), the
// arrival delay and the plain-number bytes beside them. Every change is
// written into the record at once.
#pragma once

#include <array>
#include <cstdint>

#include "flightgroup/flight_group_dialog.h"

class QLabel;
class QWidget;
class QHBoxLayout;

namespace qmr {

class NumberBox;
class OverflowList;
class TriggerPair;

class ArrivalDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    // Control indexes of the form: IDcondition(k), IDunknown(k) and
    // IDoverflow(k) share one numbering, k = 0 .. 25.
    static constexpr int kControls = 26;

    ArrivalDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    // TIE Fighter: one pair, the delay read as minutes and seconds under
    // "Arrival Time:", the plain byte in IDunknownTF, a shorter form.
    void ApplyTieFighterArrivalLayout();
    // The lists whose lines do not depend on the record.
    void FillArrivalLists();
    // Every target list, from its stored target kind.
    void FillArrivalTargetLists();
    // Copies the arrival block into the controls.
    void ShowArrival();

private:
    void Reload() override;
    int Pairs() const;
    void OnLogicChosen(int k, std::uint8_t stored);
    void OnNumberTyped(int k, std::uint8_t value, const QObject* box);
    void OnUnknownTfTyped(std::uint8_t value);
    QWidget* BuildPairFrame(int pair);

    // The trigger pairs (the second only on XvT).
    std::array<TriggerPair*, 2> pairs_{};
    // Logic lists by control index (10, 21 and 22); null elsewhere.
    std::array<OverflowList*, kControls> logic_{};
    // Number boxes IDunknown(k); null where the form has none.
    std::array<NumberBox*, kControls> unknown_{};
    NumberBox* unknownTf_ = nullptr;
    std::array<QLabel*, 11> panels_{};  // IDmainPanel(0 .. 10)
    QHBoxLayout* firstNumbersRow_ = nullptr;
    QWidget* pairFrames_[2] = {nullptr, nullptr};  // IDmainFrame(0), IDmainFrame(1)
    QWidget* setPanel_ = nullptr;                  // SSPanel2(1)
};

}  // namespace qmr
