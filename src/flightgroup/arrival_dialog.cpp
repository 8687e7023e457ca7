/*
 * Builds the flight group arrival form and ties its controls to bytes of the shown flight group's
 * record. Controls are numbered as on the form: pair 0 uses 0..10, pair 1 uses 11..21, the set
 * logic is 22 and the set numbers are 23..25. A per-platform table turns each number into a record
 * offset, or kNone. TIE Fighter maps one pair, with its numbers as delay minutes and seconds, plus
 * a separate IDunknownTF byte; XvT maps every number onto one contiguous block. The handlers write
 * only through that table.
 */
#include "flightgroup/arrival_dialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/suppress_events.h"
#include "editor/trigger_pair.h"

namespace qmr {

namespace {

// Marks a control that has no byte in the record on the current platform.
constexpr int kNone = -1;
constexpr int kSetLogic = 22;
constexpr int kSetNumbers[] = {23, 24, 25};

// Where each control of the form keeps its byte, per game: the record
// offset of IDcondition(k) / IDunknown(k), and of IDunknownTF.
struct ArrivalControls {
    int pairs = 0;
    std::array<int, ArrivalDialog::kControls> offset{};
    int unknownTf = kNone;
};

// Every control not set below, all of pair 1 and the set panel included, stays kNone.
constexpr ArrivalControls TieArrivalControls() {
    using F = TieFlightGroup;
    ArrivalControls c;
    c.pairs = 1;
    c.offset.fill(kNone);
    for (int k = 0; k < 4; ++k) {
        c.offset[static_cast<std::size_t>(kPairTriggerFirst + k)] = F::arrivalTriggerA.offset + k;
        c.offset[static_cast<std::size_t>(kPairTriggerSecond + k)] = F::arrivalTriggerB.offset + k;
    }
    // The two boxes of the first pair read minutes and seconds; the pair's
    // logic list keeps its byte before the plain byte and the delay.
    c.offset[kPairFirstNumber] = F::arrivalDelayMinutes.offset;
    c.offset[kPairFirstNumber + 1] = F::arrivalDelaySeconds.offset;
    c.offset[kPairLogic] = F::arrivalLogic.offset;
    c.unknownTf = F::arrivalUnknown.offset;
    return c;
}

constexpr ArrivalControls XvtArrivalControls() {
    using F = XvtFlightGroup;
    // Control k's byte lies k bytes after trigger A's start. The assertion checks that the last
    // control, the seconds box 25, lands on arrivalDelaySeconds.
    static_assert(F::arrivalDelaySeconds.offset == F::arrivalTriggerA.offset + 25,
                  "the XvT arrival block is 26 bytes in control order");
    ArrivalControls c;
    c.pairs = 2;
    for (int k = 0; k < ArrivalDialog::kControls; ++k)
        c.offset[static_cast<std::size_t>(k)] = F::arrivalTriggerA.offset + k;
    return c;
}

// [0] TIE Fighter, [1] XvT.
constexpr ArrivalControls kArrivalControls[2] = {TieArrivalControls(), XvtArrivalControls()};

// Zero pairs and every offset kNone, so an unknown platform shows no pair and maps no byte.
constexpr ArrivalControls NoArrivalControls() {
    ArrivalControls c;
    c.offset.fill(kNone);
    return c;
}

const ArrivalControls& ControlsOf(Platform p) {
    static constexpr ArrivalControls kNoControls = NoArrivalControls();
    switch (p) {
        case Platform::TieFighter: return kArrivalControls[0];
        case Platform::Xvt: return kArrivalControls[1];
        default: return kNoControls;
    }
}

int OffsetOf(Platform p, int k) {
    if (k < 0 || k >= ArrivalDialog::kControls) return kNone;
    return ControlsOf(p).offset[static_cast<std::size_t>(k)];
}

}  // namespace

ArrivalDialog::ArrivalDialog(MissionEditor& editor, int flightGroup, QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDarrivalFa"),
                        QStringLiteral("Flight Group Arrival Conditions"), parent) {
    // Held through construction, including the first fill and show at the end, so nothing the
    // program puts into a control is written back.
    SuppressEvents suppress(editor_.session());
    auto* outer = new QVBoxLayout(this);

    for (int p = 0; p < 2; ++p) outer->addWidget(BuildPairFrame(p));

    // Set logic, the last plain byte and the delay (XvT).
    auto* setPanel = new QFrame(this);
    setPanel->setObjectName(QStringLiteral("SSPanel2(1)"));
    setPanel->setFrameShape(QFrame::StyledPanel);
    setPanel_ = setPanel;
    auto* setRow = new QHBoxLayout(setPanel);
    auto* setLogic = new OverflowList(ControlName("IDcondition", kSetLogic),
                                      ControlName("IDoverflow", kSetLogic), setPanel);
    // Stored in logic_ and unknown_ under their control numbers, so the connect loop and
    // ShowArrival treat them like the pairs' controls.
    logic_[kSetLogic] = setLogic;
    setRow->addWidget(setLogic);
    setRow->addSpacing(12);
    panels_[5] = new QLabel(QStringLiteral("Unknown:"), setPanel);
    // panels_[4] and [5] are the set panel's captions. [0..3] come from the pairs' number
    // captions, and [10] from BuildPairFrame(0).
    panels_[4] = new QLabel(QStringLiteral("Arrival Time:"), setPanel);
    for (int k : kSetNumbers) unknown_[static_cast<std::size_t>(k)] =
        new NumberBox(ControlName("IDunknown", k), setPanel);
    setRow->addWidget(panels_[5]);
    setRow->addWidget(unknown_[23]);
    setRow->addSpacing(12);
    setRow->addWidget(panels_[4]);
    setRow->addWidget(unknown_[24]);
    setRow->addWidget(unknown_[25]);
    setRow->addStretch(1);
    outer->addWidget(setPanel);

    // The button frame.
    auto* buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(QStringLiteral("IDmainFrame(2)"));
    auto* buttonRow = new QHBoxLayout(buttonFrame);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch(1);
    buttonRow->addWidget(MakeFinishedButton(this, buttonFrame));
    buttonRow->addStretch(1);
    outer->addWidget(buttonFrame);
    outer->addStretch(1);

    // The row captions IDmainPanel(6 .. 9) are the trigger rows' own.
    for (int n : {0, 1, 2, 3, 4, 5, 10})
        panels_[static_cast<std::size_t>(n)]->setObjectName(ControlName("IDmainPanel", n));
    // Only controls with a slot in logic_ or unknown_ are connected here. The trigger lists write
    // through their own TriggerRow handlers.
    for (int k = 0; k < kControls; ++k) {
        if (OverflowList* list = logic_[static_cast<std::size_t>(k)]) {
            connect(list, &OverflowList::chosen, this,
                    [this, k](int, std::uint8_t stored) { OnLogicChosen(k, stored); });
        }
        if (NumberBox* box = unknown_[static_cast<std::size_t>(k)]) {
            connect(box, &NumberBox::typed, this,
                    [this, k, box](std::uint8_t value) { OnNumberTyped(k, value, box); });
        }
    }
    // unknownTf_ exists only after BuildPairFrame(0), so this connect must follow the frame loop.
    connect(unknownTf_, &NumberBox::typed, this,
            [this](std::uint8_t value) { OnUnknownTfTyped(value); });

    // The form's load.
    if (tie()) ApplyTieFighterArrivalLayout();
    // Lines first, then targets, then values, so each stored byte meets a filled list when
    // ShowArrival shows it.
    FillArrivalLists();
    FillArrivalTargetLists();
    ShowArrival();
    FixFormSize(3345);
}

// One trigger pair and, beside the first pair's plain numbers, TIE
// Fighter's plain byte.
QWidget* ArrivalDialog::BuildPairFrame(int p) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(ControlName("IDmainFrame", p));
    pairFrames_[p] = frame;
    auto* column = new QVBoxLayout(frame);
    TriggerPair::Options options;
    options.owner = TriggerEditor::Arrival;
    // Pair p's controls start at 11 * p. Its row captions are IDmainPanel 6 and 7 for pair 0, and
    // 8 and 9 for pair 1.
    options.base = kPairStride * p;
    options.captionName = {ControlName("IDmainPanel", 6 + 2 * p), ControlName("IDmainPanel", 7 + 2 * p)};
    options.caption = {QStringLiteral("Condition A:"), QStringLiteral("Condition B:")};
    // Asked at every use with the row's first control number. It returns an empty span where that
    // control has no byte on the current platform (pair 1 on TIE Fighter), which leaves the row
    // with nothing to edit.
    options.trigger = [this](int first) -> std::span<std::uint8_t> {
        const int offset = OffsetOf(platform(), first);
        if (offset == kNone) return {};
        return recordBytes(offset, 4);
    };
    // Reads index_ at call time, so the row's edits name whichever flight group the form shows
    // then.
    options.record = [this] { return EditedRecord::flightGroup(index_); };
    auto* pair = new TriggerPair(editor_, options, frame, column);
    pairs_[static_cast<std::size_t>(p)] = pair;
    logic_[static_cast<std::size_t>(options.base + kPairLogic)] = pair->logic();
    for (int i = 0; i < 2; ++i) {
        panels_[static_cast<std::size_t>(2 * p + i)] = pair->numberCaption(i);
        unknown_[static_cast<std::size_t>(options.base + kPairFirstNumber + i)] = pair->number(i);
    }
    if (p == 0) {
        // TIE Fighter's plain byte; hidden on XvT.
        panels_[10] = new QLabel(QStringLiteral("Unknown:"), frame);
        unknownTf_ = new NumberBox(QStringLiteral("IDunknownTF"), frame);
        panels_[10]->hide();
        unknownTf_->hide();
        // Appended to the first pair's numbers row, so on TIE Fighter the plain byte sits in the
        // same row as the delay.
        pair->numbersRow()->addWidget(panels_[10]);
        pair->numbersRow()->addWidget(unknownTf_);
        firstNumbersRow_ = pair->numbersRow();
    }
    return frame;
}

// Hides what TIE Fighter's table leaves unmapped, and relabels the first pair's numbers as one
// arrival time.
void ArrivalDialog::ApplyTieFighterArrivalLayout() {
    pairFrames_[1]->hide();
    setPanel_->hide();
    panels_[10]->show();
    unknownTf_->show();
    panels_[0]->setText(QStringLiteral("Arrival Time:"));
    panels_[1]->setText(QString());
    // Minutes next to seconds.
    NumberBox* minutes = pairs_[0]->number(0);
    firstNumbersRow_->removeWidget(minutes);
    // The minutes box is removed first, so the index read here is the seconds box's place in the
    // shortened row. Inserting there puts minutes directly before seconds, after the now blank
    // second caption.
    firstNumbersRow_->insertWidget(firstNumbersRow_->indexOf(pairs_[0]->number(1)), minutes);
}

// 1 on TIE Fighter, 2 on XvT, 0 elsewhere; this bounds every per-pair loop below.
int ArrivalDialog::Pairs() const { return ControlsOf(platform()).pairs; }

void ArrivalDialog::FillArrivalLists() {
    SuppressEvents suppress(editor_.session());
    const NameTable& logic = LogicTable(editor_.tables(), platform());
    for (int p = 0; p < Pairs(); ++p) pairs_[static_cast<std::size_t>(p)]->fillLists(logic);
    // Only XvT maps the set logic byte, so only there does that list get its lines.
    if (OffsetOf(platform(), kSetLogic) != kNone) {
        logic_[kSetLogic]->setPlainLines(
            SetLogicLines(logic, "Condition Set A -=", "=- Condition Set B"));
        FitListToLines(logic_[kSetLogic]);
    }
}

void ArrivalDialog::FillArrivalTargetLists() {
    for (int p = 0; p < Pairs(); ++p) pairs_[static_cast<std::size_t>(p)]->fillTargetLists();
}

void ArrivalDialog::ShowArrival() {
    SuppressEvents suppress(editor_.session());
    const Platform p = platform();
    for (int p = 0; p < Pairs(); ++p) pairs_[static_cast<std::size_t>(p)]->showTriggers();
    // Trigger controls have no logic_ or unknown_ entry, so this loop shows only logic lists and
    // plain numbers; the rows showed their triggers just above.
    for (int k = 0; k < kControls; ++k) {
        const std::uint8_t* stored = recordByte(OffsetOf(p, k));
        if (!stored) continue;
        if (OverflowList* list = logic_[static_cast<std::size_t>(k)]) list->showStored(*stored);
        if (NumberBox* box = unknown_[static_cast<std::size_t>(k)]) box->showStored(*stored);
    }
    // The offset is kNone on XvT; on TIE Fighter this shows the plain byte where recordByte finds
    // it.
    if (const std::uint8_t* stored = recordByte(ControlsOf(p).unknownTf))
        unknownTf_->showStored(*stored);
}

void ArrivalDialog::OnLogicChosen(int k, std::uint8_t stored) {
    if (!mayWrite()) return;
    const int offset = OffsetOf(platform(), k);
    if (offset == kNone) return;
    storeByte(offset, stored);
    // The chosen value matches a line, so the overflow box is hidden.
    logic_[static_cast<std::size_t>(k)]->hideOverflow();
}

void ArrivalDialog::OnNumberTyped(int k, std::uint8_t value, const QObject* box) {
    if (!mayWrite()) return;
    const int offset = OffsetOf(platform(), k);
    if (offset == kNone) return;
    storeByte(offset, value, box);
}

void ArrivalDialog::OnUnknownTfTyped(std::uint8_t value) {
    if (!mayWrite()) return;
    const int offset = ControlsOf(platform()).unknownTf;
    if (offset == kNone) return;
    storeByte(offset, value, unknownTf_);
}

// Same fill-and-show order as construction, without the TIE Fighter layout, which only the
// constructor applies.
void ArrivalDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    KeepEditedFlightGroup();
    FillArrivalLists();
    FillArrivalTargetLists();
    ShowArrival();
}

}  // namespace qmr
