// "Optional Flight Group Solutions": on XvT, the alternatives a flight group
// offers the player: optional warheads, beams and countermeasures, a
// category of other craft, and up to ten configuration sets of craft type,
// craft count and waves. TIE Fighter records have none of these bytes: on
// TIE Fighter the lists stay empty, the controls disabled and nothing is
// stored.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "flightgroup/core/optional_sets.h"
#include "flightgroup/flight_group_dialog.h"

namespace qmr {

class NumberBox;
class OverflowList;

class OptionalSolutionsDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    // The payload lists, in the order of their record arrays.
    enum Payload { Warheads, Beams, Countermeasures, kPayloads };

    OptionalSolutionsDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    QListWidget* payloadList(int p) const { return payload_[static_cast<std::size_t>(p)]; }
    QComboBox* categoryList() const;
    QListWidget* setList() const { return sets_; }
    QPushButton* insertButton() const { return insert_; }
    QPushButton* deleteButton() const { return delete_; }
    QComboBox* shipClassList() const;
    NumberBox* countBox() const { return count_; }
    NumberBox* wavesBox() const { return waves_; }

    // The record-independent lines: payload rows 1.., the craft categories
    // and the craft types.
    void FillOptionLists();
    // The payload selections and the category.
    void ShowOptions();
    // One line per configuration set in use, and which controls are usable.
    void FillConfigurationSets();
    // The craft type, count and waves of the selected set.
    void ShowConfigurationSet();

    // The selected configuration set, or -1.
    int selectedSet() const;

private:
    void Reload() override;
    void OnPayloadClick(int p);
    void OnCategoryClick(int line);
    void OnShipClassClick(int line);
    void OnSetNumberTyped(int field, std::uint8_t value, const QObject* box);
    void OnInsertClick();
    void OnDeleteClick();
    void OnSetClick();
    // Selects line `line` of the set list without showing it, and enables
    // the controls that act on the selected set.
    void SelectSetLine(int line);
    // "Delete" and the detail controls are usable only while a set is
    // selected.
    void EnableSelectionControls();
    ConfigurationSets sets();
    // The byte of field `field` (0 type, 1 count, 2 waves) of set k.
    std::uint8_t* setByte(int field, int k);

    std::array<QListWidget*, kPayloads> payload_{};
    // A byte beyond the lines of either list shows in its overflow box
    // (IDoverflowB, IDoverflowXvtShipClass).
    OverflowList* category_ = nullptr;
    QListWidget* sets_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    OverflowList* shipClass_ = nullptr;
    NumberBox* count_ = nullptr;
    NumberBox* waves_ = nullptr;
};

}  // namespace qmr
