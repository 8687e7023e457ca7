// "Full Stop Condition": on TIE Fighter, when the current flight group comes
// to a full stop. The one list IDconditionB(3) edits the record's full stop
// byte; on XvT the list stays empty and nothing is stored.
#pragma once

#include <QComboBox>

#include "flightgroup/flight_group_dialog.h"

namespace qmr {

class FullStopDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    FullStopDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    QComboBox* conditionList() const { return list_; }

    // The full stop table of TIE Fighter; nothing on XvT.
    void FillFullStopList();
    // Selects the line of the stored byte (none beyond the list).
    void ShowFullStop();

private:
    void Reload() override;
    void OnConditionClick(int line);
    int offset() const;

    QComboBox* list_ = nullptr;
};

}  // namespace qmr
