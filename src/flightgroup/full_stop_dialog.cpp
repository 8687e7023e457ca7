#include "flightgroup/full_stop_dialog.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

// Record offset of IDconditionB(3): TIE Fighter, XvT (-1: the record has
// no full stop byte).
constexpr std::array<int, 2> kFullStopOffset = {TieFlightGroup::fullStop.offset, -1};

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
    list_ = new FittedList(QStringLiteral("IDconditionB(3)"), frame);
    list_->setMinimumWidth(200);
    row->addWidget(list_, 1);
    column->addWidget(frame);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(list_, &QComboBox::activated, this, [this](int line) { OnConditionClick(line); });

    SuppressEvents suppress(editor_.session());
    FillFullStopList();
    ShowFullStop();
}

int FullStopDialog::offset() const { return kFullStopOffset[tie() ? 0 : 1]; }

void FullStopDialog::FillFullStopList() {
    SuppressEvents suppress(editor_.session());
    list_->clear();
    if (tie()) list_->addItems(ToQStringList(editor_.tables().tieFullStopConditions));
    list_->setCurrentIndex(-1);
    // The list and its drop-down show every line whole.
    FitListToLines(list_);
}

void FullStopDialog::ShowFullStop() {
    SuppressEvents suppress(editor_.session());
    const std::uint8_t* stored = offset() < 0 ? nullptr : recordByte(offset());
    const int line = stored ? *stored : -1;
    list_->setCurrentIndex(line < list_->count() ? line : -1);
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
