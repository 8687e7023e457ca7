// What every flight group dialog shares: it is built with the editor object
// and the index of the flight group it edits, has a fixed border, and
// reaches the record's bytes of the live platform through one accessor.
#pragma once

#include <QDialog>
#include <cstdint>
#include <span>

#include "editor/mission_editor.h"

namespace qmr {

class FlightGroupDialog : public QDialog {
    Q_OBJECT
public:
    FlightGroupDialog(MissionEditor& editor, int flightGroup, const QString& formName,
                      const QString& caption, QWidget* parent);

    int flightGroup() const { return index_; }

    // Form sizes are given in twips, 15 to the pixel.
    static constexpr int Twips(int twips) { return twips / 15; }

protected:
    Platform platform() const { return editor_.platform(); }
    bool tie() const { return platform() == Platform::TieFighter; }
    // Bytes [offset, offset + length) of the edited record, or an empty span
    // when the index names no flight group of the mission.
    std::span<std::uint8_t> recordBytes(int offset, int length);
    std::uint8_t* recordByte(int offset);
    // Whether a change handler may write: a flight group is edited and no
    // control is being filled.
    bool mayWrite();
    // Stores one byte and marks the document changed.
    void storeByte(int offset, std::uint8_t value);
    // Once the lists are filled: lets every row measure its lists again
    // (showing a frame lays it out before the lists are widened for their
    // lines) and fixes the form's size, with the given height in twips on
    // TIE Fighter (0: as laid out).
    void FixFormSize(int tieHeightTwips = 0);

    MissionEditor& editor_;
    int index_;
};

}  // namespace qmr
