// The departure conditions of one flight group: on TIE Fighter one trigger
// and two plain-number bytes, on XvT a trigger pair with its logic byte and
// two plain-number bytes. The dialog holds one frame per game and shows the
// frame of the loaded one. Every change is written into the record at once.
#pragma once

#include <array>
#include <cstdint>

#include "flightgroup/flight_group_dialog.h"

class QGroupBox;
class QWidget;

namespace qmr {

class NumberBox;
class OverflowList;
class TriggerRow;

class DepartureDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    DepartureDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    // TIE Fighter: its frame instead of XvT's, and a shorter form.
    void ApplyTieFighterDepartureLayout();
    // The lists whose lines do not depend on the record.
    void FillDepartureLists();
    // The target list of each trigger, from its stored target kind.
    void FillDepartureTargetLists();
    // Copies the trigger bytes into the lists.
    void ShowDepartureTriggers();
    // Copies the plain-number bytes (and on XvT the logic byte) into the controls.
    void ShowDepartureNumbers();

private:
    void Reload() override;
    // Which frame edits the live record: 0 TIE Fighter, 1 XvT, -1 none.
    int LiveGame() const;
    QGroupBox* BuildFrame(int game);
    void OnTriggerEdited(int k);
    void OnLogicChosen(std::uint8_t stored);
    void OnNumberTyped(int game, int k, std::uint8_t value, const QObject* box);

    // Per game (0 TIE Fighter, 1 XvT): the frame, its trigger rows and its
    // number boxes.
    std::array<QGroupBox*, 2> frames_{};
    std::array<std::array<TriggerRow*, 2>, 2> rows_{};
    std::array<std::array<NumberBox*, 2>, 2> unknown_{};
    OverflowList* logic_ = nullptr;  // IDlogicAA(2)
    QWidget* buttonFrame_ = nullptr;  // IDmainFrame(2)
};

}  // namespace qmr
