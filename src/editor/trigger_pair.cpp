/*
 * Builds a pair's controls once, top to bottom in `column`: the first TriggerRow, the logic list
 * under it, the second TriggerRow and, unless Options::numbers is off, a row of two captioned
 * NumberBoxes. The pair holds no trigger bytes: each row asks Options::trigger for them whenever
 * it fills, shows or writes. The fill and show methods only pass on to both rows and the logic
 * list.
 */
#include "editor/trigger_pair.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/blocks.h"
#include "editor/control_name.h"

namespace qmr {

TriggerPair::TriggerPair(MissionEditor& editor, const Options& options, QWidget* frame,
                         QVBoxLayout* column)
    : QObject(frame), base_(options.base) {
    int leadWidth = 0;
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // With base 11 (a form's second pair), the rows' condition lists are controls 11 and 15,
        // the plain numbers 19 and 20, and the logic list 21.
        const int first = base_ + (i == 0 ? kPairTriggerFirst : kPairTriggerSecond);
        TriggerRow::Names names;
        names.list = QStringLiteral("IDcondition");
        names.overflow = QStringLiteral("IDoverflow");
        names.base = first;
        names.captionName = options.captionName[at];
        names.caption = options.caption[at];
        // Copied so that the lambda owns it. With no function set, the row gets an empty span,
        // which it treats as nothing to edit.
        auto trigger = options.trigger;
        auto* row = new TriggerRow(
            editor, options.owner, names,
            [trigger, first]() -> std::span<std::uint8_t> {
                return trigger ? trigger(first) : std::span<std::uint8_t>();
            },
            options.record, frame);
        rows_[at] = row;
        // The wider lead of the two rows indents the numbers. The logic list takes only the first
        // row's lead, plus the 4-pixel spacing of the row's layout.
        const int lead = options.lead ? options.lead(row, i) : row->caption()->minimumWidth();
        leadWidth = std::max(leadWidth, lead);
        column->addWidget(row);
        if (i == 0) {
            logic_ = AddPairLogicList(column, frame, QStringLiteral("IDcondition"),
                                      QStringLiteral("IDoverflow"), base_ + kPairLogic, lead + 4);
        }
    }
    // Without numbers, the boxes, their captions and numbersRow stay null.
    if (!options.numbers) return;

    numbersRow_ = new QHBoxLayout;
    if (options.indentNumbers) numbersRow_->addSpacing(leadWidth + 4);
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        numberCaptions_[at] = new QLabel(QStringLiteral("Unknown:"), frame);
        numbers_[at] = new NumberBox(ControlName("IDunknown", base_ + kPairFirstNumber + i), frame);
        numbersRow_->addWidget(numberCaptions_[at]);
        numbersRow_->addWidget(numbers_[at]);
        numbersRow_->addSpacing(12);
    }
    numbersRow_->addStretch(1);
    column->addLayout(numbersRow_);
}

void TriggerPair::fillLists(const NameTable& logic) {
    for (TriggerRow* row : rows_) row->fillLists();
    logic_->setPlainLines(logic);
    FitListToLines(logic_);
}

void TriggerPair::fillTargetLists() {
    for (TriggerRow* row : rows_) row->fillTargetList();
}

void TriggerPair::showTriggers() {
    for (TriggerRow* row : rows_) row->showTrigger();
}

}  // namespace qmr
