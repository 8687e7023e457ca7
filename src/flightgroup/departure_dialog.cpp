/*
 * Builds the departure dialog with one frame per game, both built but only the loaded game's frame
 * shown, and keeps their controls in step with the flight group record. A constant table per game
 * gives the record offsets and control names each frame uses. LiveGame picks which table and which
 * rows and number boxes may touch the record, so the other frame's rows read empty spans and its
 * edits are refused. The fill and show methods copy the record into the controls with events
 * suppressed, and the On handlers write single bytes back through storeByte.
 */
#include "flightgroup/departure_dialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/suppress_events.h"
#include "editor/trigger_row.h"

namespace qmr {

namespace {

// Marks a table entry that has no record byte or no caption.
constexpr int kNone = -1;
constexpr int kTieButtonFrameTop = FlightGroupDialog::Twips(1680);  // 112 pixels
// Pixel gap between the items of the outer layout, also subtracted in the TIE Fighter layout.
constexpr int kSpacing = 6;
constexpr int kTie = 0;
constexpr int kXvt = 1;

// Where each control of a game's frame keeps its byte: the record offsets
// of the trigger lists (IDconditionB(k) / IDconditionA(k)), of the number
// boxes (IDunknownB(k) / IDunknownA(k)) and of IDlogicAA(2).
struct DepartureControls {
    int triggers = 0;
    std::array<int, 8> condition{};
    std::array<int, 2> unknown{};
    int logic = kNone;
    // The form's names of the game's controls.
    const char* frameName;
    const char* frameCaption;
    const char* listName;
    const char* overflowName;
    const char* unknownName;
    std::array<int, 2> rowCaptions;     // IDmainPanel indexes of the row captions
    std::array<int, 2> unknownCaptions;  // IDmainPanel indexes of the "Unknown:" labels
};

// One trigger of four bytes at departureTrigger. Condition slots 4 .. 7 stay kNone because only
// row 0 exists, and there is no logic byte.
constexpr DepartureControls TieDepartureControls() {
    using F = TieFlightGroup;
    DepartureControls c{1, {}, {}, kNone, "IDmainFrame(1)", "Departure Condition",
                        "IDconditionB", "IDoverflowB", "IDunknownB", {8, kNone}, {2, 3}};
    c.condition.fill(kNone);
    for (int k = 0; k < 4; ++k) c.condition[static_cast<std::size_t>(k)] = F::departureTrigger.offset + k;
    c.unknown = {F::departureUnknown1.offset, F::departureUnknown2.offset};
    return c;
}

// Two triggers: row 0 reads four bytes from departureTriggerA and row 1 reads four from
// departureTriggerB, matching condition[4 * t] in BuildFrame.
constexpr DepartureControls XvtDepartureControls() {
    using F = XvtFlightGroup;
    DepartureControls c{2, {}, {}, F::departureLogic.offset, "IDmainFrame(0)",
                        "Departure Condition Set", "IDconditionA", "IDoverflowA", "IDunknownA",
                        {6, 7}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        c.condition[static_cast<std::size_t>(k)] = F::departureTriggerA.offset + k;
        c.condition[static_cast<std::size_t>(4 + k)] = F::departureTriggerB.offset + k;
    }
    c.unknown = {F::departureUnknown1.offset, F::departureUnknown2.offset};
    return c;
}

// [0] TIE Fighter, [1] XvT.
constexpr DepartureControls kDepartureControls[2] = {TieDepartureControls(), XvtDepartureControls()};

}  // namespace

DepartureDialog::DepartureDialog(MissionEditor& editor, int flightGroup, QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDdepartFa"),
                        QStringLiteral("Flight Group Departure Conditions"), parent) {
    // Events stay suppressed while the controls are built and filled, so mayWrite refuses every
    // write that the initial fills would cause.
    SuppressEvents suppress(editor_.session());
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(kSpacing);
    // The XvT frame is built first and shown by default; the TIE frame is swapped in below only
    // when the loaded platform is TIE Fighter.
    outer->addWidget(BuildFrame(kXvt));
    outer->addWidget(BuildFrame(kTie));
    frames_[kTie]->hide();

    auto* buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(QStringLiteral("IDmainFrame(2)"));
    buttonFrame_ = buttonFrame;
    auto* buttonRow = new QHBoxLayout(buttonFrame);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch(1);
    buttonRow->addWidget(MakeFinishedButton(this, buttonFrame));
    buttonRow->addStretch(1);
    outer->addWidget(buttonFrame);
    outer->addStretch(1);

    // The form's load.
    if (tie()) ApplyTieFighterDepartureLayout();
    // These calls touch only the live game's rows, so the hidden frame stays empty.
    FillDepartureLists();
    FillDepartureTargetLists();
    ShowDepartureTriggers();
    ShowDepartureNumbers();
    FixFormSize(2940);
}

// A game's frame: its trigger rows (on XvT with the logic list between
// them) and its two plain numbers.
QGroupBox* DepartureDialog::BuildFrame(int game) {
    const DepartureControls& c = kDepartureControls[game];
    auto* frame = new QGroupBox(QString::fromLatin1(c.frameCaption), this);
    frame->setObjectName(QString::fromLatin1(c.frameName));
    frames_[static_cast<std::size_t>(game)] = frame;
    auto* column = new QVBoxLayout(frame);
    for (int t = 0; t < c.triggers; ++t) {
        TriggerRow::Names names;
        names.list = QString::fromLatin1(c.listName);
        names.overflow = QString::fromLatin1(c.overflowName);
        names.base = 4 * t;
        names.captionName = ControlName("IDmainPanel", c.rowCaptions[static_cast<std::size_t>(t)]);
        names.caption = t == 0 ? QStringLiteral("Condition A:") : QStringLiteral("Condition B:");
        auto* row = new TriggerRow(
            editor_, TriggerEditor::Departure, names,
            [this, game, t]() -> std::span<std::uint8_t> {
                // The hidden frame's row gets an empty span, so it never reads or writes the
                // record as another game's layout.
                if (LiveGame() != game) return {};
                return recordBytes(kDepartureControls[game].condition[static_cast<std::size_t>(4 * t)], 4);
            },
            [this] { return EditedRecord::flightGroup(index_); }, frame);
        rows_[static_cast<std::size_t>(game)][static_cast<std::size_t>(t)] = row;
        connect(row, &TriggerRow::edited, this, &DepartureDialog::OnTriggerEdited);
        column->addWidget(row);
        if (c.logic != kNone && t == 0) {
            auto* logicRow = new QHBoxLayout;
            // Indents the logic list by the row caption's minimum width plus 4 pixels, which
            // places it under the trigger lists rather than under the caption.
            logicRow->addSpacing(row->caption()->minimumWidth() + 4);
            logic_ = new OverflowList(QStringLiteral("IDlogicAA(2)"), QStringLiteral("IDoverflowAA(2)"),
                                      frame);
            connect(logic_, &OverflowList::chosen, this,
                    [this](int, std::uint8_t stored) { OnLogicChosen(stored); });
            logicRow->addWidget(logic_);
            logicRow->addStretch(1);
            column->addLayout(logicRow);
        }
    }
    auto* numbers = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
        auto* caption = new QLabel(QStringLiteral("Unknown:"), frame);
        caption->setObjectName(ControlName("IDmainPanel", c.unknownCaptions[static_cast<std::size_t>(k)]));
        auto* box = new NumberBox(ControlName(QString::fromLatin1(c.unknownName), k), frame);
        unknown_[static_cast<std::size_t>(game)][static_cast<std::size_t>(k)] = box;
        // The box is captured and passed on so that storeByte can hand the typed-into control to
        // recordTyping.
        connect(box, &NumberBox::typed, this,
                [this, game, k, box](std::uint8_t value) { OnNumberTyped(game, k, value, box); });
        numbers->addWidget(caption);
        numbers->addWidget(box);
        numbers->addSpacing(12);
    }
    numbers->addStretch(1);
    column->addLayout(numbers);
    return frame;
}

int DepartureDialog::LiveGame() const {
    // Any platform other than the two games yields kNone, which makes every fill, show and store
    // in this dialog a no-op.
    switch (platform()) {
        case Platform::TieFighter: return kTie;
        case Platform::Xvt: return kXvt;
        default: return kNone;
    }
}

void DepartureDialog::ApplyTieFighterDepartureLayout() {
    frames_[kXvt]->hide();
    frames_[kTie]->show();
    // The button frame starts at a fixed distance from the top of the form
    // (further down only when the frame's content needs more room).
    const int top = layout()->contentsMargins().top();
    // Hidden widgets take no room in the outer layout, so the TIE frame comes first and the button
    // frame follows after one spacing. Example: with a top margin of 9 pixels the frame gets a
    // minimum height of 112 - 9 - 6 = 97 pixels, which puts the buttons 112 pixels down.
    frames_[kTie]->setMinimumHeight(kTieButtonFrameTop - top - kSpacing);
}

void DepartureDialog::FillDepartureLists() {
    const int game = LiveGame();
    if (game == kNone) return;
    SuppressEvents suppress(editor_.session());
    for (TriggerRow* row : rows_[static_cast<std::size_t>(game)])
        if (row) row->fillLists();
    // Only XvT has a logic offset, so logic_ is filled only there.
    if (kDepartureControls[game].logic != kNone) {
        logic_->setPlainLines(LogicTable(editor_.tables(), platform()));
        FitListToLines(logic_);
    }
}

void DepartureDialog::FillDepartureTargetLists() {
    const int game = LiveGame();
    if (game == kNone) return;
    for (TriggerRow* row : rows_[static_cast<std::size_t>(game)])
        if (row) row->fillTargetList();
}

void DepartureDialog::ShowDepartureTriggers() {
    const int game = LiveGame();
    if (game == kNone) return;
    for (TriggerRow* row : rows_[static_cast<std::size_t>(game)])
        if (row) row->showTrigger();
}

void DepartureDialog::ShowDepartureNumbers() {
    const int game = LiveGame();
    if (game == kNone) return;
    SuppressEvents suppress(editor_.session());
    const DepartureControls& c = kDepartureControls[game];
    // A byte outside the record leaves its box showing whatever it held before.
    for (int k = 0; k < 2; ++k)
        if (const std::uint8_t* stored = recordByte(c.unknown[static_cast<std::size_t>(k)]))
            unknown_[static_cast<std::size_t>(game)][static_cast<std::size_t>(k)]->showStored(*stored);
    if (c.logic != kNone)
        if (const std::uint8_t* stored = recordByte(c.logic)) logic_->showStored(*stored);
}

// After a new target kind the row has stored the kind and the new target;
// the whole frame then shows the block anew.
void DepartureDialog::OnTriggerEdited(int k) {
    // Only k == 1 triggers the refresh; any other edit leaves the frame untouched.
    if (k != 1) return;
    SuppressEvents suppress(editor_.session());
    FillDepartureTargetLists();
    ShowDepartureTriggers();
}

void DepartureDialog::OnLogicChosen(std::uint8_t stored) {
    // The live game is checked as well because the logic list exists only in XvT's frame.
    if (!mayWrite() || LiveGame() != kXvt) return;
    storeByte(kDepartureControls[kXvt].logic, stored);
    logic_->hideOverflow();
}

void DepartureDialog::OnNumberTyped(int game, int k, std::uint8_t value, const QObject* box) {
    // A box in the hidden frame cannot write, since its game is not the live one.
    if (!mayWrite() || LiveGame() != game) return;
    storeByte(kDepartureControls[game].unknown[static_cast<std::size_t>(k)], value, box);
}

void DepartureDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    // The index is pulled back into range first, so that the fills below read a flight group that
    // still exists after groups were removed.
    KeepEditedFlightGroup();
    FillDepartureLists();
    FillDepartureTargetLists();
    ShowDepartureTriggers();
    ShowDepartureNumbers();
}

}  // namespace qmr
