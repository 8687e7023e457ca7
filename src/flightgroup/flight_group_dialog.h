// What every flight group dialog shares: it is built with the editor object
// and the index of the flight group it edits, and reaches the record's
// bytes of the live platform through one accessor.
#pragma once

#include <cstdint>
#include <span>

#include "editor/editor_dialog.h"

namespace qmr {

class FlightGroupDialog : public EditorDialog {
    Q_OBJECT
public:
    FlightGroupDialog(MissionEditor& editor, int flightGroup, const QString& formName,
                      const QString& caption, QWidget* parent);

    int flightGroup() const { return index_; }

protected:
    // Bytes [offset, offset + length) of the edited record, or an empty span
    // when the index names no flight group of the mission.
    std::span<std::uint8_t> recordBytes(int offset, int length);
    std::uint8_t* recordByte(int offset);
    // Whether a change handler may write: a flight group is edited and no
    // control is being filled.
    bool mayWrite();
    // An edit of the flight group the dialog edits, and one by a key typed
    // into `box`; `item` names the part of the record the form shows where
    // it shows one of several (an order, a map set): keys typed one after
    // another into one box fold into one step only for the same part.
    MissionEditor::Edit recordEdit() { return editor_.edit(EditedRecord::flightGroup(index_)); }
    MissionEditor::Edit recordTyping(const QObject* box, int item = -1) {
        return editor_.typing(EditedRecord::flightGroup(index_, item), box);
    }
    // Stores one byte, typed into `typedInto` when it is a box's key.
    void storeByte(int offset, std::uint8_t value, const QObject* typedInto = nullptr);
    // After an undo or redo: the edited flight group stays, or the last one
    // when the mission no longer has it.
    void KeepEditedFlightGroup();
    int index_;
};

}  // namespace qmr
