// One trigger as the dialogs show it: a row caption and four lists with
// overflow boxes that read, left to right, as a sentence: amount, target
// kind, target, condition. The lists are numbered by the form's control
// array as base+0 condition, base+1 target kind, base+2 target, base+3
// amount, so that list index = byte index within the trigger area.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "editor/blocks.h"
#include "editor/core/edited_record.h"
#include "editor/core/trigger_rules.h"

class QBoxLayout;
class QLabel;

namespace qmr {

class MissionEditor;

class TriggerRow : public QWidget {
    Q_OBJECT
public:
    struct Names {
        QString list;      // e.g. "IDcondition"
        QString overflow;  // e.g. "IDoverflow"
        int base = 0;      // control index of the condition list
        QString captionName;  // e.g. "IDmainPanel(6)"
        QString caption;      // e.g. "Condition A:"
    };
    // `trigger` gives the four bytes the row edits (empty while there is
    // nothing to edit) and `record` the record that holds them; both are
    // asked at every show and every choice.
    TriggerRow(MissionEditor& editor, TriggerEditor owner, const Names& names,
               std::function<std::span<std::uint8_t>()> trigger,
               std::function<EditedRecord()> record, QWidget* parent,
               TargetListOptions options = {});

    // k = 0 condition, 1 target kind, 2 target, 3 amount.
    OverflowList* list(int k) const { return lists_[static_cast<std::size_t>(k)]; }
    QLabel* caption() const { return caption_; }
    TriggerEditor owner() const { return owner_; }

    // Fills the condition, target kind and amount lists of the platform.
    void fillLists();
    // Rebuilds the target list from the stored target kind.
    void fillTargetList();
    // Shows the four stored bytes (with the events suppressed).
    void showTrigger();
    // Both of the above: what a dialog does when a record is shown.
    void refresh();

signals:
    // A byte of the trigger was stored (the document is marked changed).
    void edited(int k);

private:
    void OnChosen(int k, std::uint8_t stored);

    MissionEditor& editor_;
    TriggerEditor owner_;
    std::function<std::span<std::uint8_t>()> trigger_;
    std::function<EditedRecord()> record_;
    TargetListOptions options_;
    QLabel* caption_ = nullptr;
    std::array<OverflowList*, 4> lists_{};
};

// The "And"/"Or" list of a trigger pair, placed in `column` under the lists
// of the pair's first row (indented by `indent` pixels, the width of the
// row's caption): control `list`(k) with its overflow box `overflow`(k).
OverflowList* AddPairLogicList(QBoxLayout* column, QWidget* frame, const QString& list,
                               const QString& overflow, int k, int indent);

// The condition, target kind, amount and logic tables of a platform.
const NameTable& ConditionTable(const LookupTables& tables, Platform platform);
const NameTable& TargetKindTable(const LookupTables& tables, Platform platform);
const NameTable& AmountTable(const LookupTables& tables, Platform platform);
const NameTable& LogicTable(const LookupTables& tables, Platform platform);

}  // namespace qmr
