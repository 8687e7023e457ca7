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
    // Stores one byte and marks the document changed.
    void storeByte(int offset, std::uint8_t value);
    // After an undo or redo: the edited flight group stays, or the last one
    // when the mission no longer has it.
    void KeepEditedFlightGroup();
    int index_;
};

}  // namespace qmr
