/*
 * Edits two bytes of the XvT mission header: the mission class through a list and the mission time
 * through a number box. The constructor builds the form, connects the list's chosen signal to
 * OnClassClick and the box's typed signal to OnTimeTyped, then fills the list and shows both
 * values under suppression. Each handler drops signals while suppressed, on TIE Fighter or with no
 * mission open, and writes its one byte inside an edit of the mission record. Reload refills the
 * class lines and shows the stored values again.
 */
#include "mission/mission_class_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <iterator>
#include <string>
#include <vector>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

// Line k stands for mission class k.
const char* const kClassLines[] = {"Unknown 0",  "Exercise",          "Melee",
                                   "Tournament", "Combat Engagement", "Battle"};

}  // namespace

MissionClassDialog::MissionClassDialog(MissionEditor& editor, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDtfxvMH"), QStringLiteral("Mission Classification"),
                   parent) {
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    classList_ =
        new OverflowList(QStringLiteral("IDconditionB"), QStringLiteral("IDoverflowB"), this);
    timeBox_ = new NumberBox(QStringLiteral("IDunknown"), this);
    form->addRow(QStringLiteral("Mission Class:"), classList_);
    form->addRow(QStringLiteral("Mission Time:"), timeBox_);
    column->addLayout(form);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The stored value the list reports is dropped; the line number itself is what gets written as
    // the class.
    connect(classList_, &OverflowList::chosen, this,
            [this](int line, std::uint8_t) { OnClassClick(line); });
    connect(timeBox_, &NumberBox::typed, this, [this](std::uint8_t v) { OnTimeTyped(v); });

    // Suppression covers both the fill and the show, so selecting the stored line does not reach
    // OnClassClick and rewrite the byte.
    SuppressEvents suppress(editor_.session());
    FillClassList();
    ShowMissionClass();
}

void MissionClassDialog::FillClassList() {
    SuppressEvents suppress(editor_.session());
    classList_->setPlainLines(
        std::vector<std::string>(std::begin(kClassLines), std::end(kClassLines)));
    FitListToLines(classList_);
}

void MissionClassDialog::ShowMissionClass() {
    SuppressEvents suppress(editor_.session());
    const XvtHeader& header = editor_.doc().xvt.header;
    classList_->showStored(header.byte(XvtHeader::missionClass));
    timeBox_->showStored(header.byte(XvtHeader::missionTime));
}

void MissionClassDialog::OnClassClick(int line) {
    // Both bytes belong to the XvT header only, so a TIE Fighter session never writes them.
    if (editor_.suppressed() || tie() || !editor_.missionOpen()) return;
    // Nothing is written for no line (-1) or a line past the six; so through this list the class
    // can only become 0..5, while a larger value already stored stays until a line is picked.
    if (line < 0 || line >= classList_->count()) return;
    // The edit stays open until return, wrapping the setByte below.
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::mission());
    editor_.doc().xvt.header.setByte(XvtHeader::missionClass, static_cast<std::uint8_t>(line));
}

void MissionClassDialog::OnTimeTyped(std::uint8_t value) {
    if (editor_.suppressed() || tie() || !editor_.missionOpen()) return;
    const MissionEditor::Edit edit = editor_.typing(EditedRecord::mission(), timeBox_);
    // The box delivers a byte, so any range limit on the time is the box's own.
    editor_.doc().xvt.header.setByte(XvtHeader::missionTime, value);
}

void MissionClassDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    FillClassList();
    ShowMissionClass();
}

}  // namespace qmr
