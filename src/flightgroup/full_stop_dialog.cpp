/*
 * Edits the one full stop byte of a flight group record through a single list. FullStopOf picks,
 * per platform, the record offset and the table to show: TIE Fighter gets a real offset and table,
 * and every other platform gets offset -1 and no table, so the list stays empty and clicks store
 * nothing. The constructor builds the form, then fills and shows the list under SuppressEvents.
 * Reload repeats the fill and the show after an undo or redo, once KeepEditedFlightGroup has
 * settled which flight group is edited.
 */
#include "flightgroup/full_stop_dialog.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/suppress_events.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

namespace {

// The full stop condition of one game's record: the offset of the byte
// IDconditionB(3) edits and the table its list shows (-1 and none: the
// record has no full stop byte).
struct FullStop {
    int offset;
    // Pointer to a member of LookupTables. It is applied to the editor's tables at fill time, so
    // the list shows whatever table the editor holds then.
    const NameTable LookupTables::*conditions;
};

constexpr FullStop kTieFullStop = {TieFlightGroup::fullStop.offset,
                                   &LookupTables::tieFullStopConditions};
constexpr FullStop kXvtFullStop = {-1, nullptr};

// Every platform other than TieFighter falls to the entry with no byte and no table.
const FullStop& FullStopOf(Platform platform) {
    return platform == Platform::TieFighter ? kTieFullStop : kXvtFullStop;
}

}  // namespace

FullStopDialog::FullStopDialog(MissionEditor& editor, int flightGroup, QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDtfFullStop"),
                        QStringLiteral("Full Stop Condition"), parent) {
    auto* column = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Full Stop Condition"), this);
    frame->setObjectName(QStringLiteral("IDmainFrame"));
    auto* row = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Condition A:"), frame);
    label->setObjectName(QStringLiteral("IDmainPanel(8)"));
    row->addWidget(label);
    list_ = new OverflowList(QStringLiteral("IDconditionB(3)"), QStringLiteral("IDoverflowB(3)"),
                             frame);
    list_->setMinimumWidth(200);
    row->addWidget(list_, 1);
    column->addWidget(frame);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(list_, &OverflowList::chosen, this,
            [this](int line, std::uint8_t) { OnConditionClick(line); });

    // The fill and the show run under suppression, so the list's own changes during setup are not
    // taken as user choices.
    SuppressEvents suppress(editor_.session());
    FillFullStopList();
    ShowFullStop();
}

QComboBox* FullStopDialog::conditionList() const { return list_; }

int FullStopDialog::offset() const { return FullStopOf(platform()).offset; }

void FullStopDialog::FillFullStopList() {
    SuppressEvents suppress(editor_.session());
    const auto conditions = FullStopOf(platform()).conditions;
    list_->setPlainLines(conditions ? editor_.tables().*conditions : NameTable{});
    list_->hideOverflow();
    // The list and its drop-down show every line whole.
    FitListToLines(list_);
}

void FullStopDialog::ShowFullStop() {
    SuppressEvents suppress(editor_.session());
    // With no byte (offset -1, or recordByte finding nothing) the list selects no line at all.
    if (const std::uint8_t* stored = offset() < 0 ? nullptr : recordByte(offset()))
        list_->showStored(*stored);
    else
        list_->selectLine(-1);
}

void FullStopDialog::OnConditionClick(int line) {
    if (!mayWrite() || offset() < 0 || line < 0 || line > 255) return;
    storeByte(offset(), static_cast<std::uint8_t>(line));
}

void FullStopDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    KeepEditedFlightGroup();
    FillFullStopList();
    ShowFullStop();
}

}  // namespace qmr
