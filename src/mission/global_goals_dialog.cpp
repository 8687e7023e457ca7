/*
 * Builds the global goals editor for the live game. TIE Fighter shows one of three goal sets: two
 * triggers joined by a logic list. XvT shows one goal of one team's set: two trigger pairs with
 * their pair logic, a set logic joining the pairs, an unknown byte and a point value. Every
 * control reaches its byte through a constexpr offset table, and goalBytes turns that offset plus
 * the current list choices into a span of the document record; it returns an empty span when
 * anything is out of range, so handlers skip the store. A third dialog edits the three texts of
 * one XvT trigger.
 */
#include "mission/global_goals_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/suppress_events.h"
#include "editor/trigger_pair.h"
#include "editor/visible_focus.h"

namespace qmr {

namespace {

constexpr int kNone = -1;
// Bytes per trigger; TIE control k addresses byte k of trigger A, and kTriggerSize + k addresses
// byte k of trigger B.
constexpr int kTriggerSize = static_cast<int>(TriggerLayout::kSize);

const QString kCaption = QStringLiteral("Global Goals Editor");

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// ---------------------------------------------------------------- IDtieGGed

// Record offset of IDcondition(k) in a TieGlobalGoal (kNone: no control).
constexpr std::array<int, TieGlobalGoalsDialog::kControls> TieGoalControls() {
    // Controls that are given no offset below keep kNone, so goalBytes refuses them.
    std::array<int, TieGlobalGoalsDialog::kControls> offset{};
    offset.fill(kNone);
    for (int k = 0; k < kTriggerSize; ++k) {
        offset[static_cast<std::size_t>(k)] = TieGlobalGoal::triggerA.offset + k;
        offset[static_cast<std::size_t>(kTriggerSize + k)] = TieGlobalGoal::triggerB.offset + k;
    }
    // The logic control reads the goal's own logic byte, which lies outside both triggers.
    offset[TieGlobalGoalsDialog::kLogic] = TieGlobalGoal::triggerLogic.offset;
    return offset;
}
constexpr std::array<int, TieGlobalGoalsDialog::kControls> kTieGoalOffset = TieGoalControls();

constexpr const char* kTieGoalSets[TieGlobalGoalsDialog::kGoalSets] = {
    "Primary Goals", "Secondary Goals", "Bonus Goals"};

// ---------------------------------------------------------------- IDggXvT

// Where the controls of IDggXvT keep their bytes: goal byte offsets within
// the 42 bytes of one goal of an XvtGlobalGoal.
struct XvtGoalControls {
    std::array<int, XvtGlobalGoalsDialog::kAreaControls> area{};  // IDcondition(k) / IDunknown(k)
    int setLogic = kNone;   // IDconditionB
    int unknownB = kNone;   // IDunknownB(0)
    int points = kNone;     // IDunknownB(1)
};

constexpr XvtGoalControls MakeXvtGoalControls() {
    using G = XvtGlobalGoalEntry;
    // Control k is taken as byte triggerA + k, which holds only if the area from triggerA through
    // logicCD is contiguous; the assert stops the build if the record layout breaks that.
    static_assert(G::logicCD.offset == G::triggerA.offset + XvtGlobalGoalsDialog::kAreaControls - 1,
                  "the trigger area is 22 bytes in control order");
    XvtGoalControls c;
    for (int k = 0; k < XvtGlobalGoalsDialog::kAreaControls; ++k)
        c.area[static_cast<std::size_t>(k)] = G::triggerA.offset + k;
    // These three controls sit outside the trigger area and keep offsets of their own.
    c.setLogic = G::setLogic.offset;
    c.unknownB = G::unknown40.offset;
    c.points = G::points.offset;
    return c;
}
constexpr XvtGoalControls kXvtGoal = MakeXvtGoalControls();

// Record offset of goal g's first byte.
constexpr int XvtGoalStart(int g) {
    // goalBytes adds a goal byte offset b to this start, so b = 40 in goal g lands at
    // XvtGoalStart(g) + 40.
    return XvtGlobalGoal::goalField(g, XvtGlobalGoalEntry::triggerA).offset;
}

constexpr const char* kXvtGoalTypes[XvtGlobalGoalsDialog::kGoals] = {
    "Accomplish Primary", "Preven Primary", "Accomplish Other"};
constexpr const char* kConditionCaptions[4] = {"Condition A:", "Condition B:", "Condition C:",
                                               "Condition D:"};
// IDbutton(2) .. IDbutton(5) open the texts of triggers A .. D.
constexpr int kFirstStringsButton = 2;

// A row's trigger index (0..3) and its first control index.
constexpr int TriggerBase(int t) {
    // t / 2 picks the pair and t % 2 picks its first or second trigger; t = 3 gives kPairStride +
    // kPairTriggerSecond.
    return kPairStride * (t / 2) + (t % 2 == 0 ? kPairTriggerFirst : kPairTriggerSecond);
}

// Makes the target lists of `rows` wide enough for the longest line any
// target kind can give them, so that showing another goal or choosing
// another kind never clips a line in the fixed-size form.
template <std::size_t N>
void FitTargetLists(MissionEditor& editor, const std::array<TriggerRow*, N>& rows) {
    // The "Unknown n" lines of every other kind are no wider than their last.
    QStringList lines = {QStringLiteral("Unknown 255")};
    // The lines of every listed kind are gathered so the widest line of any kind sets the width.
    for (int kind : {kTargetKindFlightGroup, 2, 3, 4, 5, kTargetKindGlobalGroup, kTargetKindTeam,
                     kTargetKindGlobalUnit})
        lines += ToQStringList(
            BuildTargetList(kind, editor.platform(), editor.doc(), editor.tables()).lines);
    for (TriggerRow* row : rows) {
        OverflowList* target = row->list(2);
        // The minimum width only ever grows, so a wider width set earlier is kept.
        target->setMinimumWidth(std::max(
            target->minimumWidth(),
            target->widthForText(WidestLineWidth(target->fontMetrics(), lines))));
    }
}

}  // namespace

std::unique_ptr<QDialog> MakeGlobalGoalsDialog(MissionEditor& editor, QWidget* parent) {
    switch (editor.platform()) {
        case Platform::TieFighter: return std::make_unique<TieGlobalGoalsDialog>(editor, parent);
        case Platform::Xvt: return std::make_unique<XvtGlobalGoalsDialog>(editor, parent);
        // No editor for other platforms; callers get nullptr and must check it.
        default: return nullptr;
    }
}

// ================================================================ IDtieGGed

TieGlobalGoalsDialog::TieGlobalGoalsDialog(MissionEditor& editor, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDtieGGed"), kCaption, parent) {
    // Building runs under suppression so that filling and showing the lists fires no stores.
    SuppressEvents suppress(editor_.session());
    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);

    auto* setRow = new QHBoxLayout;
    setRow->addWidget(Caption(QStringLiteral("Goal Set:"), this));
    goalSet_ = new FittedList(QStringLiteral("IDlbGoalSet"), this);
    setRow->addWidget(goalSet_);
    setRow->addStretch(1);
    column->addLayout(setRow);
    connect(goalSet_, &QComboBox::activated, this, &TieGlobalGoalsDialog::OnGoalSetChosen);

    auto* frame = new QGroupBox(this);
    auto* rows = new QVBoxLayout(frame);
    for (int t = 0; t < 2; ++t) {
        const int base = t * kTriggerSize;
        TriggerRow::Names names;
        names.list = QStringLiteral("IDcondition");
        names.overflow = QStringLiteral("IDoverflow");
        names.base = base;
        names.caption = QString::fromLatin1(kConditionCaptions[t]);
        // The row reads its bytes through goalBytes each time, so it always follows the set chosen
        // at that moment; edits are recorded against globalGoal(0, set).
        auto* row = new TriggerRow(
            editor_, TriggerEditor::GlobalGoals, names,
            [this, base] { return goalBytes(base, kTriggerSize); },
            [this] { return EditedRecord::globalGoal(0, goalSet()); }, frame,
            TargetListOptions{.unknownLinesForTeamKinds = true});
        rows_[static_cast<std::size_t>(t)] = row;
        rows->addWidget(row);
        if (t == 0) {
            // The logic joining A and B, between the rows.
            auto* logicRow = new QHBoxLayout;
            // Indents the logic list past the row's caption so it lines up with the row's lists.
            logicRow->addSpacing(row->caption()->minimumWidth() + 4);
            logic_ = new OverflowList(ControlName("IDcondition", kLogic),
                                      ControlName("IDoverflow", kLogic), frame);
            logicRow->addWidget(logic_);
            logicRow->addStretch(1);
            rows->addLayout(logicRow);
            connect(logic_, &OverflowList::chosen, this,
                    [this](int, std::uint8_t stored) { OnLogicChosen(stored); });
        }
    }
    column->addWidget(frame);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Lists are filled and the first set is chosen before ShowGoal selects the stored values;
    // FixFormSize comes last, once FitTargetLists has settled every width.
    FillGoalLists();
    FillGoalTargetLists();
    ShowGoal();
    FitTargetLists(editor_, rows_);
    FixFormSize();
}

int TieGlobalGoalsDialog::goalSet() const {
    // currentIndex is -1 with no line chosen, and that becomes kNone.
    const int set = goalSet_->currentIndex();
    return set >= 0 && set < kGoalSets ? set : kNone;
}

// k is a control index, not a byte offset. The span is empty off TIE Fighter, with no set chosen,
// for a control without a byte, or when offset + length passes the record's end.
std::span<std::uint8_t> TieGlobalGoalsDialog::goalBytes(int k, int length) {
    const int set = goalSet();
    if (platform() != Platform::TieFighter || set == kNone || k < 0 || k >= kControls) return {};
    const int offset = kTieGoalOffset[static_cast<std::size_t>(k)];
    if (offset == kNone || offset + length > static_cast<int>(TieGlobalGoal::kSize)) return {};
    return std::span<std::uint8_t>(editor_.doc().tie.globalGoals[static_cast<std::size_t>(set)].bytes)
        .subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

void TieGlobalGoalsDialog::FillGoalLists() {
    SuppressEvents suppress(editor_.session());
    for (TriggerRow* row : rows_) row->fillLists();
    logic_->setPlainLines(LogicTable(editor_.tables(), platform()));
    FitListToLines(logic_);
    QStringList sets;
    for (const char* set : kTieGoalSets) sets << QString::fromLatin1(set);
    goalSet_->setLines(sets);
    FitListToLines(goalSet_);
    // Choosing the first set here makes goalSet() valid for the ShowGoal that follows.
    goalSet_->setCurrentIndex(0);
}

void TieGlobalGoalsDialog::FillGoalTargetLists() {
    for (int t = 0; t < 2; ++t) FillGoalTargetList(t);
}

void TieGlobalGoalsDialog::FillGoalTargetList(int t) {
    if (t < 0 || t >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<std::size_t>(t)]->fillTargetList();
}

void TieGlobalGoalsDialog::ShowGoal() {
    SuppressEvents suppress(editor_.session());
    for (TriggerRow* row : rows_) row->showTrigger();
    const std::span<std::uint8_t> logic = goalBytes(kLogic, 1);
    // With no logic byte, for example with no set chosen, the list keeps what it showed.
    if (!logic.empty()) logic_->showStored(logic[0]);
}

void TieGlobalGoalsDialog::OnGoalSetChosen() {
    if (editor_.suppressed()) return;
    // Target lists are rebuilt for the new set before its bytes are shown.
    FillGoalTargetLists();
    ShowGoal();
}

void TieGlobalGoalsDialog::OnLogicChosen(std::uint8_t stored) {
    if (editor_.suppressed()) return;
    const std::span<std::uint8_t> logic = goalBytes(kLogic, 1);
    if (logic.empty()) return;
    // The edit of the goal set's record stays alive while the byte is written.
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::globalGoal(0, goalSet()));
    logic[0] = stored;
    // Clears a shown overflow number once a real line has been stored.
    logic_->hideOverflow();
}

// ================================================================ IDggXvT

XvtGlobalGoalsDialog::XvtGlobalGoalsDialog(MissionEditor& editor, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDggXvT"), kCaption, parent) {
    SuppressEvents suppress(editor_.session());
    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);

    // Which team's goal set and which of its goals is shown.
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(Caption(QStringLiteral("Goal Set:"), this));
    goalSet_ = new FittedList(QStringLiteral("IDlbGoalSet"), this);
    choiceRow->addWidget(goalSet_);
    choiceRow->addSpacing(16);
    choiceRow->addWidget(Caption(QStringLiteral("Goal Type:"), this));
    goalType_ = new FittedList(QStringLiteral("IDlbGoalType"), this);
    choiceRow->addWidget(goalType_);
    choiceRow->addStretch(1);
    column->addLayout(choiceRow);
    // A change in either list shows the goal that the pair of choices now names.
    connect(goalSet_, &QComboBox::activated, this, &XvtGlobalGoalsDialog::OnGoalChosen);
    connect(goalType_, &QComboBox::activated, this, &XvtGlobalGoalsDialog::OnGoalChosen);

    column->addWidget(BuildPairFrame(0));
    // The logic joining the two pairs.
    auto* setRow = new QHBoxLayout;
    // The set logic's overflow number uses its own control index, kSetLogicOverflow.
    setLogic_ = new OverflowList(QStringLiteral("IDconditionB"),
                                 ControlName("IDoverflow", kSetLogicOverflow), this);
    setRow->addStretch(1);
    setRow->addWidget(setLogic_);
    setRow->addStretch(1);
    column->addLayout(setRow);
    connect(setLogic_, &OverflowList::chosen, this,
            [this](int, std::uint8_t stored) { OnSetLogicChosen(stored); });
    column->addWidget(BuildPairFrame(1));

    // Goal byte 40 and the point value.
    auto* goalRow = new QHBoxLayout;
    goalRow->addWidget(Caption(QStringLiteral("Unknown:"), this));
    unknownB_ = new NumberBox(ControlName("IDunknownB", 0), this);
    goalRow->addWidget(unknownB_);
    goalRow->addSpacing(16);
    goalRow->addWidget(Caption(QStringLiteral("Point Value:"), this));
    // Points is a number box of its own kind, limited to six typed characters.
    points_ = new NumberBox(ControlName("IDunknownB", 1), this, NumberBox::Kind::Points);
    points_->setMaxLength(6);
    goalRow->addWidget(points_);
    goalRow->addStretch(1);
    column->addLayout(goalRow);
    connect(unknownB_, &NumberBox::typed, this, &XvtGlobalGoalsDialog::OnUnknownBTyped);
    connect(points_, &NumberBox::typed, this, &XvtGlobalGoalsDialog::OnPointsTyped);
    // On leaving the box the stored byte is shown again, so the box ends by showing what the
    // record holds.
    connect(points_, &NumberBox::left, this, &XvtGlobalGoalsDialog::ShowPoints);

    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Same order as the TIE dialog: fill, show, fit the target lists, then fix the size.
    FillGoalLists();
    FillGoalTargetLists();
    ShowGoal();
    FitTargetLists(editor_, rows_);
    FixFormSize();
}

// One pair. Each row begins with the button that opens its trigger's
// texts in place of its caption.
QWidget* XvtGlobalGoalsDialog::BuildPairFrame(int p) {
    auto* frame = new QGroupBox(this);
    auto* column = new QVBoxLayout(frame);
    TriggerPair::Options options;
    options.owner = TriggerEditor::GlobalGoals;
    // The controls of pair p start kPairStride * p into the area's control numbering.
    options.base = kPairStride * p;
    // first is a control index; kXvtGoal.area turns it into the trigger's goal byte offset before
    // goalBytes looks it up.
    options.trigger = [this](int first) {
        return goalBytes(kXvtGoal.area[static_cast<std::size_t>(first)], kTriggerSize);
    };
    options.record = [this] { return EditedRecord::globalGoal(team(), goal()); };
    // Collects the widest strings button of this pair's two rows while TriggerPair builds them;
    // the loop below gives both buttons that width.
    int buttonWidth = 0;
    options.lead = [this, p, &buttonWidth](TriggerRow* row, int i) {
        // t names trigger A .. D across both pairs: pair 1, row 0 is C.
        const int t = 2 * p + i;
        row->caption()->hide();
        auto* button = new QPushButton(QString::fromLatin1(kConditionCaptions[t]), row);
        button->setObjectName(ControlName("IDbutton", kFirstStringsButton + t));
        button->setAutoDefault(false);
        stringButtons_[static_cast<std::size_t>(t)] = button;
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
        // The button goes first in the row, in the place of the hidden caption.
        if (auto* rowLayout = qobject_cast<QBoxLayout*>(row->layout())) rowLayout->insertWidget(0, button);
        connect(button, &QPushButton::clicked, this, [this, t] { EditStrings(t); });
        return buttonWidth;
    };
    options.indentNumbers = true;
    auto* pair = new TriggerPair(editor_, options, frame, column);
    for (int i = 0; i < 2; ++i) rows_[static_cast<std::size_t>(2 * p + i)] = pair->row(i);
    for (int t = 2 * p; t < 2 * p + 2; ++t)
        stringButtons_[static_cast<std::size_t>(t)]->setFixedWidth(buttonWidth);

    // logic_ and unknown_ are indexed by area control number, so only the entries of the pair
    // logic and number controls are set, and the rest stay null.
    const int logicAt = options.base + kPairLogic;
    logic_[static_cast<std::size_t>(logicAt)] = pair->logic();
    connect(pair->logic(), &OverflowList::chosen, this,
            [this, logicAt](int, std::uint8_t stored) { OnListChosen(logicAt, stored); });
    for (int i = 0; i < 2; ++i) {
        // The pair's two number boxes store through OnNumberTyped under their area control
        // numbers.
        const int k = options.base + kPairFirstNumber + i;
        unknown_[static_cast<std::size_t>(k)] = pair->number(i);
        connect(pair->number(i), &NumberBox::typed, this,
                [this, k](std::uint8_t value) { OnNumberTyped(k, value); });
    }
    return frame;
}

int XvtGlobalGoalsDialog::team() const {
    const int t = goalSet_->currentIndex();
    // As for TIE sets, an unchosen or out-of-range line gives kNone.
    return t >= 0 && t < kTeams ? t : kNone;
}

int XvtGlobalGoalsDialog::goal() const {
    const int g = goalType_->currentIndex();
    return g >= 0 && g < kGoals ? g : kNone;
}

// Here b is a byte offset within one goal entry, not a control index. It must fit the entry, and
// the goal's start plus b must also fit the whole record; otherwise the span is empty.
std::span<std::uint8_t> XvtGlobalGoalsDialog::goalBytes(int b, int length) {
    const int t = team();
    const int g = goal();
    if (platform() != Platform::Xvt || t == kNone || g == kNone || b < 0 || length < 1 ||
        b + length > static_cast<int>(XvtGlobalGoalEntry::kSize))
        return {};
    const int offset = XvtGoalStart(g) + b;
    if (offset + length > static_cast<int>(XvtGlobalGoal::kSize)) return {};
    return std::span<std::uint8_t>(editor_.doc().xvt.globalGoals[static_cast<std::size_t>(t)].bytes)
        .subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// nullptr wherever goalBytes gives an empty span, so callers test before reading or writing.
std::uint8_t* XvtGlobalGoalsDialog::goalByte(int b) {
    const std::span<std::uint8_t> bytes = goalBytes(b, 1);
    return bytes.empty() ? nullptr : bytes.data();
}

void XvtGlobalGoalsDialog::FillGoalLists() {
    SuppressEvents suppress(editor_.session());
    const NameTable& logic = LogicTable(editor_.tables(), platform());
    for (TriggerRow* row : rows_) row->fillLists();
    for (OverflowList* list : logic_) {
        // Skips the null entries of area controls that are not logic lists.
        if (!list) continue;
        list->setPlainLines(logic);
        FitListToLines(list);
    }
    setLogic_->setPlainLines(SetLogicLines(logic, "Condition Set A -=", "=- Condition Set B"));
    FitListToLines(setLogic_);

    QStringList teams;
    for (int t = 0; t < kTeams; ++t)
        teams << QStringLiteral("Team %1 (Goal Set %1)").arg(t + 1);
    goalSet_->setLines(teams);
    FitListToLines(goalSet_);
    QStringList types;
    for (const char* type : kXvtGoalTypes) types << QString::fromLatin1(type);
    goalType_->setLines(types);
    FitListToLines(goalType_);
    // FillGoalLists always ends on team 0 and goal 0; Reload restores the earlier choice itself.
    goalSet_->setCurrentIndex(0);
    goalType_->setCurrentIndex(0);
}

void XvtGlobalGoalsDialog::FillGoalTargetLists() {
    for (int t = 0; t < static_cast<int>(rows_.size()); ++t) FillGoalTargetList(t);
}

void XvtGlobalGoalsDialog::FillGoalTargetList(int t) {
    if (t < 0 || t >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<std::size_t>(t)]->fillTargetList();
}

void XvtGlobalGoalsDialog::ShowGoal() {
    SuppressEvents suppress(editor_.session());
    for (TriggerRow* row : rows_) row->showTrigger();
    // The trigger rows show their own bytes; this loop fills the pair logic lists and number
    // boxes, each showing the byte at its area control number.
    for (int k = 0; k < kAreaControls; ++k) {
        const std::uint8_t* stored = goalByte(kXvtGoal.area[static_cast<std::size_t>(k)]);
        if (!stored) continue;
        if (OverflowList* list = logic_[static_cast<std::size_t>(k)]) list->showStored(*stored);
        if (NumberBox* box = unknown_[static_cast<std::size_t>(k)]) box->showStored(*stored);
    }
    if (const std::uint8_t* stored = goalByte(kXvtGoal.unknownB)) unknownB_->showStored(*stored);
    // ShowPoints is also called by itself when the box is left, so it takes its own suppression.
    ShowPoints();
    if (const std::uint8_t* stored = goalByte(kXvtGoal.setLogic)) setLogic_->showStored(*stored);
}

void XvtGlobalGoalsDialog::ShowPoints() {
    SuppressEvents suppress(editor_.session());
    if (const std::uint8_t* stored = goalByte(kXvtGoal.points)) points_->showStored(*stored);
}

void XvtGlobalGoalsDialog::OnGoalChosen() {
    if (editor_.suppressed()) return;
    FillGoalTargetLists();
    ShowGoal();
}

// The common store path: it returns without a change while suppressed or when the byte is out of
// range. typedInto names the box typed into; list choices call without it.
void XvtGlobalGoalsDialog::StoreGoalByte(int b, std::uint8_t value, const QObject* typedInto) {
    if (editor_.suppressed()) return;
    std::uint8_t* stored = goalByte(b);
    if (!stored) return;
    const MissionEditor::Edit edit =
        editor_.typing(EditedRecord::globalGoal(team(), goal()), typedInto);
    *stored = value;
}

void XvtGlobalGoalsDialog::OnListChosen(int k, std::uint8_t stored) {
    if (editor_.suppressed() || k < 0 || k >= kAreaControls) return;
    // The byte is stored first, and then any overflow number shown by that logic list is cleared.
    StoreGoalByte(kXvtGoal.area[static_cast<std::size_t>(k)], stored);
    if (OverflowList* list = logic_[static_cast<std::size_t>(k)]) list->hideOverflow();
}

void XvtGlobalGoalsDialog::OnNumberTyped(int k, std::uint8_t value) {
    // The suppression check happens in StoreGoalByte.
    if (k < 0 || k >= kAreaControls) return;
    StoreGoalByte(kXvtGoal.area[static_cast<std::size_t>(k)], value,
                  unknown_[static_cast<std::size_t>(k)]);
}

void XvtGlobalGoalsDialog::OnSetLogicChosen(std::uint8_t stored) {
    if (editor_.suppressed()) return;
    StoreGoalByte(kXvtGoal.setLogic, stored);
    // A line picked over a shown overflow number replaces it.
    setLogic_->hideOverflow();
}

void XvtGlobalGoalsDialog::OnUnknownBTyped(std::uint8_t value) {
    StoreGoalByte(kXvtGoal.unknownB, value, unknownB_);
}

void XvtGlobalGoalsDialog::OnPointsTyped(std::uint8_t value) {
    StoreGoalByte(kXvtGoal.points, value, points_);
}

void XvtGlobalGoalsDialog::EditStrings(int condition, int text) {
    if (editor_.suppressed()) return;
    const int t = team();
    const int g = goal();
    // condition is the trigger, 0 .. 3 for A .. D; with no team or goal chosen no dialog opens.
    if (t == kNone || g == kNone || condition < 0 || condition > 3) return;
    GlobalGoalStringsDialog strings(editor_, t, g, condition, this);
    // An in-range text index gets visible focus in the dialog before it runs; another value leaves
    // the focus as it is.
    if (text >= 0 && text < GlobalGoalStringsDialog::kTexts) FocusVisibly(strings.textBox(text));
    // The strings dialog lives on the stack, so runModal must return before it is destroyed.
    editor_.prompts().runModal(&strings);
}

// ================================================================ IDggUserS

namespace {
constexpr const char* kStringCaptions[GlobalGoalStringsDialog::kTexts] = {
    "Unresolved:", "Completed:", "Not completed:"};
// Texts 0 .. 35 belong to the goals' triggers; the rest are not edited.
constexpr int kTextsPerTrigger = 3;
// Twelve texts per goal: four triggers of three texts each.
constexpr int kTextsPerGoal = 12;
}  // namespace

GlobalGoalStringsDialog::GlobalGoalStringsDialog(MissionEditor& editor, int team, int goal,
                                                 int condition, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDggUserS"),
                   QStringLiteral("Global Goals, User-defined Strings"), parent),
      team_(team), goal_(goal), condition_(condition) {
    SuppressEvents suppress(editor_.session());
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int s = 0; s < kTexts; ++s) {
        // Each box shows up to kShownLength characters of its field.
        auto* box = new FixedTextBox(ControlName("IDunknown", s), kShownLength, this);
        // Room for a full text of average characters.
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * (kShownLength + 2) + 12);
        boxes_[static_cast<std::size_t>(s)] = box;
        grid->addWidget(Caption(QString::fromLatin1(kStringCaptions[s]), this), s, 0);
        grid->addWidget(box, s, 1);
        connect(box, &FixedTextBox::typed, this, [this, s] { OnTextTyped(s); });
    }
    column->addLayout(grid);
    column->addSpacing(6);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    ShowGoalStrings();
    FixFormSize();
}

// Text n lies at n * kTextWidth in the team's record, with n = 12 * goal + 3 * condition + s; goal
// 1, condition 2, s 1 gives 12 + 6 + 1 = 19. Any out-of-range choice or a field past the record's
// end gives an empty span.
std::span<std::uint8_t> GlobalGoalStringsDialog::text(int s) {
    if (platform() != Platform::Xvt || team_ < 0 || team_ >= XvtGlobalGoalsDialog::kTeams ||
        goal_ < 0 || goal_ >= XvtGlobalGoalsDialog::kGoals || condition_ < 0 || condition_ > 3 ||
        s < 0 || s >= kTexts)
        return {};
    constexpr auto kWidth = static_cast<std::size_t>(XvtGlobalGoalStrings::kTextWidth);
    const auto n = static_cast<std::size_t>(kTextsPerGoal * goal_ + kTextsPerTrigger * condition_ + s);
    auto& record = editor_.doc().xvt.globalGoalStrings[static_cast<std::size_t>(team_)];
    if ((n + 1) * kWidth > record.bytes.size()) return {};
    return std::span<std::uint8_t>(record.bytes).subspan(n * kWidth, kWidth);
}

void GlobalGoalStringsDialog::ShowGoalStrings() {
    SuppressEvents suppress(editor_.session());
    for (int s = 0; s < kTexts; ++s) {
        const std::span<std::uint8_t> field = text(s);
        // At most kShownLength bytes of the field reach the box.
        textBox(s)->showField(field.first(std::min<std::size_t>(field.size(), kShownLength)));
        textBox(s)->setCursorPosition(0);  // a long text reads from its start
    }
}

void GlobalGoalStringsDialog::OnTextTyped(int s) {
    if (editor_.suppressed()) return;
    const std::span<std::uint8_t> field = text(s);
    // With no field there is nothing to store, and no edit is opened.
    if (field.empty()) return;
    const MissionEditor::Edit edit =
        editor_.typing(EditedRecord::globalGoal(team_, goal_), textBox(s));
    // The box writes its text into the field's fixed width.
    textBox(s)->storeInto(field);
}

void TieGlobalGoalsDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    // FillGoalLists resets the set to the first, so the current choice is saved first and restored
    // if it is still in range.
    const int set = goalSet_->currentIndex();
    FillGoalLists();
    if (set >= 0 && set < goalSet_->count()) goalSet_->setCurrentIndex(set);
    FillGoalTargetLists();
    ShowGoal();
}

void XvtGlobalGoalsDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    // Both choices are saved before FillGoalLists resets them to 0, then restored where they still
    // fit the lists.
    const int team = goalSet_->currentIndex();
    const int type = goalType_->currentIndex();
    FillGoalLists();
    if (team >= 0 && team < goalSet_->count()) goalSet_->setCurrentIndex(team);
    if (type >= 0 && type < goalType_->count()) goalType_->setCurrentIndex(type);
    FillGoalTargetLists();
    ShowGoal();
}

void GlobalGoalStringsDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    ShowGoalStrings();
}

}  // namespace qmr
