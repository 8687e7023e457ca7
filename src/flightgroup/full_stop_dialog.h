// "Full Stop Condition": on TIE Fighter, when the current flight group comes
// to a full stop. The one list IDconditionB(3) edits the record's full stop
// byte; on XvT the list stays empty and nothing is stored.
#pragma once

#include <QComboBox>

#include "flightgroup/flight_group_dialog.h"

namespace qmr {

class OverflowList;

class FullStopDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    FullStopDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    QComboBox* conditionList() const;

    // The full stop table of TIE Fighter; nothing on XvT.
    void FillFullStopList();
    // Selects the line of the stored byte; a byte beyond the list shows as a
    // number in the list's overflow box IDoverflowB(3).
    void ShowFullStop();

private:
    void Reload() override;
    void OnConditionClick(int line);
    int offset() const;

    OverflowList* list_ = nullptr;
};

}  // namespace qmr
