/*
 * Edits the order sets of one flight group record: the set list picks which set is shown, and
 * control index k reads and writes byte k of that set's bytes, located through
 * OrdersOf(platform()) and orderBytes(). Construction builds the controls, disables the XvT-only
 * fields when the game has no description, fills the record-independent lists, then the target
 * lists for set 0, then shows the bytes. Each handler writes only after mayWrite() and opens an
 * edit before changing a byte. Choosing a target kind rebuilds the target list it governs and
 * rewrites that target's byte. Reload refills everything but keeps the shown set.
 */
#include "flightgroup/orders_dialog.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "document/records.h"
#include "editor/control_name.h"
#include "editor/suppress_events.h"
#include "editor/trigger_row.h"

namespace qmr {

namespace {

// The orders of one game's flight group record: the record offset of set
// 0, the bytes of one set and the number of sets (control index k edits
// byte k of the shown set); the names of the order codes; and whether an
// order has byte 18 and a description.
struct OrderGame {
    int first;
    int size;
    int count;
    // Pointer to the LookupTables member holding the order names, read as t.*game.orders.
    const NameTable LookupTables::*orders;
    // Also decides whether the constructor disables the byte-18 and description controls.
    bool description;
};
// Set k starts at first + size * k; an XvT set 2, for example, starts 164 bytes past set 0.
constexpr OrderGame kTieOrders{TieFlightGroup::orders.offset, static_cast<int>(TieOrder::kSize),
                               TieFlightGroup::kOrderCount, &LookupTables::tieOrders, false};
constexpr OrderGame kXvtOrders{XvtFlightGroup::orders.offset, static_cast<int>(XvtOrder::kSize),
                               XvtFlightGroup::kOrderCount, &LookupTables::xvtOrders, true};
// No mission: no order sets.
constexpr OrderGame kNoOrders{0, 0, 0, &LookupTables::tieOrders, true};

const OrderGame& OrdersOf(Platform p) {
    switch (p) {
        case Platform::TieFighter: return kTieOrders;
        case Platform::Xvt: return kXvtOrders;
        default: return kNoOrders;
    }
}

// Indexed by set number up to game.count, so a game must not have more than four sets.
constexpr std::array<const char*, 4> kSetNames{"Primary Orders", "Secondary Orders",
                                               "Tertiary orders", "Secret Orders"};

// The drop-down lists by control index (the order's byte), the plain-number
// boxes, and each target kind list with the target list it governs.
constexpr std::array<int, 12> kListControls{0, 1, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16};
// Byte 18 exists only in XvT sets: a TIE set is 18 bytes long, so ShowOrder clears that box there.
constexpr std::array<int, 6> kNumberControls{3, 4, 5, 11, 17, 18};
struct TargetPair {
    int kind;
    int target;
};
// Panel 0 holds kinds 12 and 14 with targets 13 and 15, and panel 1 holds kinds 6 and 7 with
// targets 8 and 9.
constexpr std::array<TargetPair, 4> kTargetPairs{{{6, 8}, {7, 9}, {12, 13}, {14, 15}}};
constexpr int kUnknown18 = XvtOrder::unknown18.offset;
constexpr int kDescription = XvtOrder::description.offset;
constexpr int kDescriptionWidth = XvtOrder::description.width;
// The box accepts 62 characters of the 63-byte field.
constexpr int kDescriptionTyped = kDescriptionWidth - 1;

// The description spans bytes 19 to 81 and ends exactly at the 82-byte XvT set, while every TIE
// byte lies below 18.
static_assert(kDescription == 19 && kDescriptionWidth == 63);
static_assert(TieOrder::kSize == 18 && XvtOrder::kSize == 82);

// The target list a kind list governs, or -1 when `k` is no kind list.
int TargetOfKind(int k) {
    // Target lists are not kinds and return -1, so choosing a target does not cascade into another
    // rebuild.
    for (const TargetPair& pair : kTargetPairs)
        if (pair.kind == k) return pair.target;
    return -1;
}

// Makes a list wide enough for `lines` (its drop-down fits itself).
void FitList(FittedList* list, const QStringList& lines) {
    // The width only grows, so a list keeps room for the widest lines it was ever fitted to.
    list->setMinimumWidth(std::max(list->minimumWidth(),
                                   list->widthForText(WidestLineWidth(list->fontMetrics(), lines))));
}

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

OrdersDialog::OrdersDialog(MissionEditor& editor, int flightGroup, QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDordersFX"),
                        QStringLiteral("Flight Group Orders"), parent) {
    // Filling happens under suppression, so OnSetChosen ignores the programmatic selection changes
    // made while filling.
    SuppressEvents suppress(editor_.session());
    BuildControls();
    if (!OrdersOf(platform()).description) DisableXvtOrderFields();
    FillOrderLists();
    // Target lists read the kind bytes of set_, which FillOrderLists has just set to 0.
    FillOrderTargetLists();
    ShowOrder();
}

// ---------------------------------------------------------------- controls

OverflowList* OrdersDialog::MakeList(int k, QWidget* parent) {
    auto* list = new OverflowList(ControlName(QStringLiteral("IDordersList"), k),
                                  ControlName(QStringLiteral("IDoverflow"), k), parent);
    // Stored by byte index, so list(k) finds the list that edits byte k.
    lists_[static_cast<std::size_t>(k)] = list;
    connect(list, &OverflowList::chosen, this,
            [this, k](int, std::uint8_t stored) { OnListChosen(k, stored); });
    return list;
}

NumberBox* OrdersDialog::MakeBox(int k, QWidget* parent) {
    auto* box = new NumberBox(ControlName(QStringLiteral("IDunknown"), k), parent);
    boxes_[static_cast<std::size_t>(k)] = box;
    connect(box, &NumberBox::typed, this,
            [this, k, box](std::uint8_t stored) { OnNumberTyped(k, stored, box); });
    return box;
}

QWidget* OrdersDialog::MakeTargetPanel(int panel, int flag, int unknown,
                                       const std::array<int, 2>& kinds,
                                       const std::array<int, 2>& targets) {
    auto* frame = new QFrame(this);
    frame->setObjectName(ControlName(QStringLiteral("IDmainSSpanel"), panel));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(6);

    auto* flagRow = new QHBoxLayout;
    grid->addWidget(Caption(QStringLiteral("Flag:"), frame), 0, 0);
    flagRow->addWidget(MakeList(flag, frame));
    flagRow->addSpacing(12);
    flagRow->addWidget(Caption(QStringLiteral("Unknown:"), frame));
    flagRow->addWidget(MakeBox(unknown, frame));
    flagRow->addStretch(1);
    grid->addLayout(flagRow, 0, 1, 1, 2);

    // Target rows are numbered 1, 2 in panel 0 and 3, 4 in panel 1.
    for (int r = 0; r < 2; ++r) {
        const int number = 2 * panel + r + 1;
        grid->addWidget(Caption(QStringLiteral("Target %1:").arg(number), frame), r + 1, 0);
        grid->addWidget(MakeList(kinds[static_cast<std::size_t>(r)], frame), r + 1, 1);
        grid->addWidget(MakeList(targets[static_cast<std::size_t>(r)], frame), r + 1, 2);
    }
    grid->setColumnStretch(2, 1);
    return frame;
}

void OrdersDialog::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    // The dialog's size follows its contents.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    outer->addLayout(top);

    setList_ = new FittedList(QStringLiteral("IDordersSet"), this);
    connect(setList_, &QComboBox::activated, this, &OrdersDialog::OnSetChosen);
    top->addWidget(Caption(QStringLiteral("Orders Set:"), this), 0, 0);
    top->addWidget(setList_, 0, 1);

    top->addWidget(Caption(QStringLiteral("Orders:"), this), 1, 0);
    top->addWidget(MakeList(0, this), 1, 1);
    top->addWidget(Caption(QStringLiteral("Throttle:"), this), 1, 2);
    top->addWidget(MakeList(1, this), 1, 3);

    dockingTime_ = new TimeLists(ControlName(QStringLiteral("IDinitDelay"), 0),
                                 ControlName(QStringLiteral("IDinitDelay"), 1), this);
    connect(dockingTime_, &TimeLists::chosen, this, [this](std::uint8_t units) {
        // Docking time goes through its own store rather than OnListChosen, because one byte is
        // shown by two lists.
        if (!mayWrite()) return;
        StoreDockingTime(units);
    });
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(dockingTime_->minutes());
    timeRow->addWidget(dockingTime_->seconds());
    timeRow->addStretch(1);
    top->addWidget(Caption(QStringLiteral("Docking Time:"), this), 2, 0);
    top->addLayout(timeRow, 2, 1);
    top->addWidget(Caption(QStringLiteral("Docking trys:"), this), 2, 2);
    top->addWidget(MakeBox(3, this), 2, 3, Qt::AlignLeft);

    top->addWidget(Caption(QStringLiteral("Unknown 1.1:"), this), 3, 0);
    top->addWidget(MakeBox(4, this), 3, 1, Qt::AlignLeft);
    top->addWidget(Caption(QStringLiteral("Unknown 1.2:"), this), 3, 2);
    top->addWidget(MakeBox(5, this), 3, 3, Qt::AlignLeft);

    // Panel 0 holds bytes 12 to 17 and panel 1 bytes 6 to 11, so byte order runs opposite to panel
    // order.
    outer->addWidget(MakeTargetPanel(0, 16, 17, {12, 14}, {13, 15}));
    outer->addWidget(MakeTargetPanel(1, 10, 11, {6, 7}, {8, 9}));

    auto* bottom = new QGridLayout;
    bottom->setHorizontalSpacing(6);
    outer->addLayout(bottom);
    unknown18Label_ = Caption(QStringLiteral("Unknown:"), this);
    unknown18Label_->setObjectName(QStringLiteral("IDunknownLabel(18)"));
    bottom->addWidget(unknown18Label_, 0, 0);
    bottom->addWidget(MakeBox(kUnknown18, this), 0, 1, Qt::AlignLeft);
    descriptionLabel_ = Caption(QStringLiteral("Description:"), this);
    descriptionLabel_->setObjectName(QStringLiteral("IDunknownLabel(19)"));
    description_ = new FixedTextBox(ControlName(QStringLiteral("IDunknown"), kDescription),
                                    kDescriptionTyped, this);
    // Wide enough for 62 'n' characters plus a 12-pixel margin.
    description_->setMinimumWidth(
        description_->fontMetrics().horizontalAdvance(QString(kDescriptionTyped, QChar('n'))) + 12);
    connect(description_, &FixedTextBox::typed, this, [this] { OnDescriptionTyped(); });
    bottom->addWidget(descriptionLabel_, 1, 0);
    bottom->addWidget(description_, 1, 1);
    bottom->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeFinishedButton(this, this));
    buttons->addStretch(1);
    outer->addLayout(buttons);
}

// ---------------------------------------------------------------- operations

void OrdersDialog::DisableXvtOrderFields() {
    // Labels are disabled along with their controls, so the whole XvT-only area greys out.
    for (QWidget* w : std::initializer_list<QWidget*>{box(kUnknown18), description_,
                                                      unknown18Label_, descriptionLabel_})
        w->setEnabled(false);
}

void OrdersDialog::FillOrderLists() {
    SuppressEvents suppress(editor_.session());
    const LookupTables& t = editor_.tables();
    const Platform p = platform();
    const OrderGame& game = OrdersOf(p);

    QStringList sets;
    for (int s = 0; s < game.count; ++s) sets << QString::fromLatin1(kSetNames[s]);
    setList_->clear();
    setList_->addItems(sets);
    FitList(setList_, sets);

    list(0)->setPlainLines(t.*game.orders);
    FitList(list(0), ToQStringList(t.*game.orders));

    std::vector<std::string> throttle;
    for (int i = 0; i <= 10; ++i) throttle.push_back(std::to_string(10 * i) + "%");
    list(1)->setPlainLines(throttle);
    FitList(list(1), ToQStringList(throttle));

    dockingTime_->fill();

    const NameTable& kinds = TargetKindTable(t, p);
    for (const TargetPair& pair : kTargetPairs) {
        list(pair.kind)->setPlainLines(kinds);
        FitList(list(pair.kind), ToQStringList(kinds));
    }
    list(16)->setPlainLines({"Disable 1 & 2", "Enable 1 & 2"});
    // Fitted to the "Disable" line, which is the longer of the two.
    FitList(list(16), {QStringLiteral("Disable 1 & 2")});
    list(10)->setPlainLines({"Disable 3 & 4", "Enable 3 & 4"});
    FitList(list(10), {QStringLiteral("Disable 3 & 4")});

    // The target lists hold craft names, flight group names and numbers.
    for (const TargetPair& pair : kTargetPairs)
        FitList(list(pair.target), {QStringLiteral("Imperial Star Destroyer"),
                                    QString(XvtFlightGroup::kTextWidth, QChar('W'))});

    // Always starts at set 0; Reload restores the set that was shown.
    set_ = 0;
    setList_->setCurrentIndex(sets.isEmpty() ? -1 : 0);
}

void OrdersDialog::FillOrderTargetLists() {
    SuppressEvents suppress(editor_.session());
    const std::span<std::uint8_t> order = orderBytes();
    for (const TargetPair& pair : kTargetPairs) {
        OverflowList* target = list(pair.target);
        // With no set shown, the target lists are emptied instead of being built from a missing
        // kind byte.
        if (order.empty()) {
            target->setChoices({});
            continue;
        }
        target->setChoices(BuildTargetList(order[static_cast<std::size_t>(pair.kind)], platform(),
                                           editor_.doc(), editor_.tables()));
    }
}

void OrdersDialog::ShowOrder() {
    SuppressEvents suppress(editor_.session());
    const std::span<std::uint8_t> order = orderBytes();
    // Bounds each control against the shown set, so a TIE set skips byte 18 and the description.
    auto has = [&](int k) { return static_cast<std::size_t>(k) < order.size(); };
    auto at = [&](int k) { return order[static_cast<std::size_t>(k)]; };

    for (int k : kNumberControls) {
        if (has(k)) box(k)->showStored(at(k));
        else box(k)->clear();
    }
    // List controls whose byte is absent keep whatever they showed before, whereas number boxes
    // are cleared.
    for (int k : kListControls)
        if (has(k)) list(k)->showStored(at(k));
    ShowDockingTime();
    // Tests the description's last byte, 81, which only an 82-byte set has.
    if (has(kDescription + kDescriptionWidth - 1))
        description_->showField(order.subspan(kDescription, kDescriptionWidth));
    else
        description_->clear();
}

void OrdersDialog::ShowDockingTime() {
    const std::span<std::uint8_t> order = orderBytes();
    if (order.empty()) return;
    SuppressEvents suppress(editor_.session());
    // The TieOrder docking-time offset is used for both games.
    dockingTime_->showStored(order[TieOrder::dockingTime.offset]);
}

void OrdersDialog::StoreDockingTime(std::uint8_t units) {
    const std::span<std::uint8_t> order = orderBytes();
    if (order.empty()) return;
    // The edit stays alive until the function returns, covering the write below.
    const MissionEditor::Edit edit = recordEdit();
    order[TieOrder::dockingTime.offset] = units;
}

std::span<std::uint8_t> OrdersDialog::orderBytes() {
    const OrderGame& sets = OrdersOf(platform());
    // An out-of-range set yields an empty span, which every caller treats as nothing to show or
    // store.
    if (set_ < 0 || set_ >= sets.count) return {};
    // For an XvT set 1, for example, this reads 82 bytes starting at first + 82.
    return recordBytes(sets.first + sets.size * set_, sets.size);
}

// ---------------------------------------------------------------- handlers

void OrdersDialog::OnSetChosen(int line) {
    if (editor_.suppressed()) return;
    // Ignores lines outside the game's set count, including -1.
    if (line < 0 || line >= OrdersOf(platform()).count) return;
    set_ = line;
    FillOrderTargetLists();
    ShowOrder();
}

void OrdersDialog::OnListChosen(int k, std::uint8_t stored) {
    if (!mayWrite()) return;
    const std::span<std::uint8_t> order = orderBytes();
    if (static_cast<std::size_t>(k) >= order.size()) return;
    const MissionEditor::Edit edit = recordEdit();
    order[static_cast<std::size_t>(k)] = stored;
    // The byte now matches a list line, so any overflow box for an earlier out-of-range value is
    // hidden.
    list(k)->hideOverflow();

    const int t = TargetOfKind(k);
    if (t >= 0) {
        // The target becomes what line 0 of the rebuilt list stands for, and
        // the list shows the byte as stored.
        SuppressEvents suppress(editor_.session());
        list(t)->setChoices(BuildTargetList(stored, platform(), editor_.doc(), editor_.tables()));
        // The target byte is rewritten under the same edit as the kind byte.
        order[static_cast<std::size_t>(t)] = TargetAfterKindChange(list(t)->choices());
        list(t)->showStored(order[static_cast<std::size_t>(t)]);
    }
}

void OrdersDialog::OnNumberTyped(int k, std::uint8_t stored, const QObject* box) {
    if (!mayWrite()) return;
    const std::span<std::uint8_t> order = orderBytes();
    if (static_cast<std::size_t>(k) >= order.size()) return;
    // Typing is recorded against this box and the shown set.
    const MissionEditor::Edit edit = recordTyping(box, set_);
    order[static_cast<std::size_t>(k)] = stored;
}

void OrdersDialog::OnDescriptionTyped() {
    if (!mayWrite()) return;
    const std::span<std::uint8_t> order = orderBytes();
    // Requires the whole 63-byte field starting at byte 19, which holds only for 82-byte XvT sets.
    if (order.size() < static_cast<std::size_t>(kDescription + kDescriptionWidth)) return;
    const MissionEditor::Edit edit = recordTyping(description_, set_);
    description_->storeInto(order.subspan(kDescription, kDescriptionWidth));
}

void OrdersDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    KeepEditedFlightGroup();
    // Filling the lists chooses the first order set: the one shown stays.
    const int shown = set_;
    FillOrderLists();
    // The shown set is kept only if it still exists after the refill; otherwise set 0, chosen by
    // FillOrderLists, remains.
    if (shown >= 0 && shown < setList_->count()) {
        set_ = shown;
        setList_->setCurrentIndex(shown);
    }
    FillOrderTargetLists();
    ShowOrder();
}

}  // namespace qmr
