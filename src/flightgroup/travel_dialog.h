// "Flight Group Travel Methods": how the current flight group arrives and
// departs (hyperspace or a mother ship), a primary and a secondary choice of
// each. List IDtravel(b) edits travel byte b of the record; a mother ship
// list is usable only while the method byte after it says "Mother Ship".
#pragma once

#include <QComboBox>
#include <array>

#include "flightgroup/flight_group_dialog.h"

namespace qmr {

class OverflowList;

class TravelDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    static constexpr int kLists = 8;

    TravelDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    QComboBox* travelList(int b) const;

    // Mother ship lists get every live flight group's name, method lists
    // "Hyperspace" and "Mother Ship".
    void FillTravelLists();
    // Each list selects the line of its stored byte; a byte beyond the list
    // shows as a number in the list's overflow box.
    void ShowTravel();
    // Method 0 disables the mother ship list before it, 1 enables it; any
    // other value leaves it as it is.
    void EnableMotherShipLists();

private:
    void Reload() override;
    void OnTravelClick(int b, int line);

    std::array<OverflowList*, kLists> lists_{};
};

}  // namespace qmr
