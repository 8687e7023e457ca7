/*
 * Gives each flight group dialog bounds-checked access to its group's record bytes and a guarded
 * single-byte write, and keeps the edited index within the current group count.
 */
#include "flightgroup/flight_group_dialog.h"

namespace qmr {

FlightGroupDialog::FlightGroupDialog(MissionEditor& editor, int flightGroup,
                                     const QString& formName, const QString& caption,
                                     QWidget* parent)
    : EditorDialog(editor, formName, caption, parent), index_(flightGroup) {}

std::span<std::uint8_t> FlightGroupDialog::recordBytes(int offset, int length) {
    if (!editor_.isFlightGroup(index_) || offset < 0 || length < 0) return {};
    const std::span<std::uint8_t> record = editor_.flightGroupBytes(index_);
    // The sum is computed in size_t after the negative tests, so it cannot overflow int. Example:
    // a 100-byte record with offset 98 and length 4 gives 102 > 100, so the result is an empty
    // span.
    if (static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > record.size())
        return {};
    return record.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

std::uint8_t* FlightGroupDialog::recordByte(int offset) {
    const std::span<std::uint8_t> b = recordBytes(offset, 1);
    return b.empty() ? nullptr : b.data();
}

bool FlightGroupDialog::mayWrite() {
    return !editor_.suppressed() && editor_.isFlightGroup(index_);
}

void FlightGroupDialog::storeByte(int offset, std::uint8_t value, const QObject* typedInto) {
    std::uint8_t* b = recordByte(offset);
    if (!b) return;
    const MissionEditor::Edit edit = recordTyping(typedInto);
    *b = value;
}


void FlightGroupDialog::KeepEditedFlightGroup() {
    const int count = editor_.flightGroupCount();
    // Shrinks the index to the last group after groups were removed; if no group is left, it
    // becomes -1.
    if (index_ >= count) index_ = count - 1;
}

}  // namespace qmr
