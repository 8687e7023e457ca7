/*
 * Builds and drives one trigger's row. The constructor makes the caption and four OverflowLists;
 * fillLists and fillTargetList give them lines from the platform's name tables; showTrigger shows
 * the stored bytes; and OnChosen writes a choice back. Every access asks the `trigger` callback
 * afresh. fillTargetList, showTrigger and OnChosen stop, or empty the target list, when it yields
 * fewer than four bytes. Fills and shows run under SuppressEvents, so lists changed by the program
 * do not write back.
 */
#include "editor/trigger_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "editor/control_name.h"
#include "editor/mission_editor.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

// The name tables a game's triggers show.
struct TriggerTables {
    // Pointers to members of LookupTables, so that one table set picks all four tables of a game.
    const NameTable LookupTables::*conditions;
    const NameTable LookupTables::*targetKinds;
    const NameTable LookupTables::*amounts;
    const NameTable LookupTables::*logic;
};
constexpr TriggerTables kTieTriggerTables{&LookupTables::tieConditions, &LookupTables::tieTargetKinds,
                                          &LookupTables::tieAmounts, &LookupTables::tieLogic};
constexpr TriggerTables kXvtTriggerTables{&LookupTables::xvtConditions, &LookupTables::xvtTargetKinds,
                                          &LookupTables::xvtAmounts, &LookupTables::xvtLogic};

// Only Platform::Xvt gets the XvT tables; every other platform gets TIE's.
const TriggerTables& TriggerTablesOf(Platform p) {
    return p == Platform::Xvt ? kXvtTriggerTables : kTieTriggerTables;
}

}  // namespace

const NameTable& ConditionTable(const LookupTables& t, Platform p) {
    return t.*TriggerTablesOf(p).conditions;
}
const NameTable& TargetKindTable(const LookupTables& t, Platform p) {
    return t.*TriggerTablesOf(p).targetKinds;
}
const NameTable& AmountTable(const LookupTables& t, Platform p) { return t.*TriggerTablesOf(p).amounts; }
const NameTable& LogicTable(const LookupTables& t, Platform p) { return t.*TriggerTablesOf(p).logic; }

OverflowList* AddPairLogicList(QBoxLayout* column, QWidget* frame, const QString& list,
                               const QString& overflow, int k, int indent) {
    // The trailing stretch keeps the list at its own width, just after the indent.
    auto* logicRow = new QHBoxLayout;
    logicRow->addSpacing(indent);
    auto* logic = new OverflowList(ControlName(list, k), ControlName(overflow, k), frame);
    logicRow->addWidget(logic);
    logicRow->addStretch(1);
    column->addLayout(logicRow);
    return logic;
}

TriggerRow::TriggerRow(MissionEditor& editor, TriggerEditor owner, const Names& names,
                       std::function<std::span<std::uint8_t>()> trigger,
                       std::function<EditedRecord()> record, QWidget* parent,
                       TargetListOptions options)
    : QWidget(parent), editor_(editor), owner_(owner), trigger_(std::move(trigger)),
      record_(std::move(record)), options_(options) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    caption_ = new QLabel(names.caption, this);
    caption_->setObjectName(names.captionName);
    // Pinned to the caption text's width, which TriggerPair takes as the row's lead when no lead
    // function is given.
    caption_->setMinimumWidth(caption_->sizeHint().width());
    row->addWidget(caption_);
    // Left to right: amount, target kind, target, condition. Made in that
    // order, so that Tab goes the same way.
    const int widths[4] = {190, 120, 170, 90};  // condition, kind, target, amount
    // k runs amount, kind, target, condition. widths[k] is both the minimum width and the stretch
    // factor, so the condition list (190) gets the largest share of spare width and the amount
    // list (90) the least.
    for (int k : {3, 1, 2, 0}) {
        auto* list = new OverflowList(ControlName(names.list, names.base + k),
                                      ControlName(names.overflow, names.base + k), this);
        lists_[static_cast<std::size_t>(k)] = list;
        connect(list, &OverflowList::chosen, this,
                [this, k](int, std::uint8_t stored) { OnChosen(k, stored); });
        list->setMinimumWidth(widths[k]);
        row->addWidget(list, widths[k]);
    }
}

void TriggerRow::fillLists() {
    const LookupTables& t = editor_.tables();
    const Platform p = editor_.platform();
    // The target list is left alone here, because its lines depend on the stored kind; see
    // fillTargetList.
    SuppressEvents suppress(editor_.session());
    list(0)->setPlainLines(ConditionTable(t, p));
    list(1)->setPlainLines(TargetKindTable(t, p));
    list(3)->setPlainLines(AmountTable(t, p));
    for (int k : {0, 1, 3}) FitListToLines(list(k));
}

void TriggerRow::fillTargetList() {
    const std::span<std::uint8_t> bytes = trigger_();
    SuppressEvents suppress(editor_.session());
    // With no trigger to edit, the target list is emptied rather than left holding a previous
    // record's choices.
    if (bytes.size() < 4) {
        list(2)->setChoices({});
        return;
    }
    // bytes[1] is the stored target kind, which decides what the target list offers.
    list(2)->setChoices(
        BuildTargetList(bytes[1], editor_.platform(), editor_.doc(), editor_.tables(), options_));
}

void TriggerRow::showTrigger() {
    const std::span<std::uint8_t> bytes = trigger_();
    if (bytes.size() < 4) return;
    SuppressEvents suppress(editor_.session());
    // A value no line stands for, a global group or unit number that no
    // flight group uses included, shows in the list's overflow box.
    for (int k = 0; k < 4; ++k) list(k)->showStored(bytes[static_cast<std::size_t>(k)]);
}

void TriggerRow::refresh() {
    fillTargetList();
    showTrigger();
}

void TriggerRow::OnChosen(int k, std::uint8_t stored) {
    if (editor_.suppressed()) return;
    const std::span<std::uint8_t> bytes = trigger_();
    if (bytes.size() < 4) return;
    // Taken before any byte changes and kept until the method returns, so every write below
    // happens while it lives.
    const MissionEditor::Edit edit = editor_.edit(record_());
    bytes[static_cast<std::size_t>(k)] = stored;
    // The byte now matches a line, so any overflow value shown before is hidden.
    list(k)->hideOverflow();
    if (k == 1) {
        // The target becomes what line 0 of the rebuilt list stands for, and
        // the list shows the byte as stored.
        fillTargetList();
        // The target byte is set with no choice of its own in the list; showTrigger then brings
        // all four lists in line with the bytes.
        bytes[2] = TargetAfterKindChange(list(2)->choices());
        showTrigger();
    }
    // A new kind and its reset target are one edit.
    emit edited(k);
}

}  // namespace qmr
