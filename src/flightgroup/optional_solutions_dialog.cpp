/*
 * Edits the XvT optional solutions of a flight group: three multi-selection payload lists, a craft
 * category list, and up to kConfigurationSets configuration sets. Each set is a ship type, a count
 * and a wave count held at the same index in three parallel byte arrays. OptionsOf gives, per
 * platform, the record area each control edits; off XvT every area is kNone, so the lists stay
 * empty, Insert is disabled and nothing is stored. sets() builds spans over the three arrays, and
 * setByte picks one byte of a set. Insert and Delete go through InsertConfigurationSet and
 * DeleteConfigurationSet, after which the set list is rebuilt and a line selected again.
 */
#include "flightgroup/optional_solutions_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

// The controls that edit bytes, by the record area each one edits.
enum Control {
    // The first three entries must stay in payload order: kMissiles + p indexes the area of
    // payload list p, matching payloadNames and OptionGame::payloads.
    kMissiles,       // IDopmissile
    kBeams,          // IDopbeam
    kFlares,         // IDopflare
    kCategory,       // IDconditionB
    kShipClass,      // IDxvtShipClass: optionalShipType[10]
    kShipCount,      // IDgeneralB(0): optionalShipCount[10]
    kWaves,          // IDgeneralB(1): optionalWaves[10]
    kControls
};

struct Area {
    int offset;  // -1: the record has no such bytes
    int width;
};

// Carries a record field's offset and width into an Area.
constexpr Area Of(const Field& f) { return {f.offset, f.width}; }
constexpr Area kNone{-1, 0};

using Lines = const NameTable LookupTables::*;

// What one game's record offers: the record area each control edits, and
// the tables the payload lists (from row 1: "None" is not offered), the
// category list and the craft type list show (none: the list stays empty).
struct OptionGame {
    // Indexed by Control.
    std::array<Area, kControls> area;
    std::array<Lines, OptionalSolutionsDialog::kPayloads> payloads;
    Lines categories;
    Lines shipClasses;
};

// TIE Fighter records have none of these bytes.
constexpr OptionGame kNoOptions{
    {kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {nullptr, nullptr, nullptr}, nullptr, nullptr};
constexpr OptionGame kXvtOptions{
    {Of(XvtFlightGroup::optionalWarheads), Of(XvtFlightGroup::optionalBeams),
     Of(XvtFlightGroup::optionalCountermeasures), Of(XvtFlightGroup::optionalCraftCategory),
     Of(XvtFlightGroup::optionalShipType), Of(XvtFlightGroup::optionalShipCount),
     Of(XvtFlightGroup::optionalWaves)},
    {&LookupTables::xvtWarheads, &LookupTables::xvtBeams, &LookupTables::xvtCountermeasures},
    &LookupTables::xvtOptionalCraft,
    &LookupTables::xvtCraftTypes};

// Only XvT gets real areas; every other platform gets kNoOptions.
const OptionGame& OptionsOf(Platform platform) {
    return platform == Platform::Xvt ? kXvtOptions : kNoOptions;
}

// Each set array must hold exactly kConfigurationSets bytes, so setByte's k < kConfigurationSets
// check keeps its index inside every span.
static_assert(XvtFlightGroup::optionalShipType.width == kConfigurationSets &&
              XvtFlightGroup::optionalShipCount.width == kConfigurationSets &&
              XvtFlightGroup::optionalWaves.width == kConfigurationSets);

// A set line is this prefix plus a 1-based set number.
const QString kSetLine = QStringLiteral("Configuration Set ");

QLabel* Caption(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QListWidget* MakeListBox(const QString& name, QAbstractItemView::SelectionMode mode,
                         QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(mode);
    list->setUniformItemSizes(true);
    // Scroll bars stay off because FitListBox sizes each box to show all its rows.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// Sizes a list box to show `rows` lines of `widest` pixels without a
// scroll bar.
void FitListBox(QListWidget* list, int rows, int widest, int rowHeight) {
    const int frame = 2 * list->frameWidth();
    // Example: 10 rows of 16 pixels and a frame width of 1 give a height of 160 + 2 + 2 = 164, and
    // a width of the widest line + 2 + 12.
    list->setFixedSize(widest + frame + 12, rows * rowHeight + frame + 2);
}

}  // namespace

OptionalSolutionsDialog::OptionalSolutionsDialog(MissionEditor& editor, int flightGroup,
                                                 QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDoptSol"),
                        QStringLiteral("Optional Flight Group Solutions"), parent) {
    auto* column = new QVBoxLayout(this);

    auto* payloadFrame = new QGroupBox(QStringLiteral("Optional payload:"), this);
    payloadFrame->setObjectName(ControlName(QStringLiteral("IDmainFrame"), 0));
    auto* payloadRow = new QHBoxLayout(payloadFrame);
    const char* payloadNames[kPayloads] = {"IDopmissile", "IDopbeam", "IDopflare"};
    for (int p = 0; p < kPayloads; ++p) {
        QListWidget* list = MakeListBox(QString::fromLatin1(payloadNames[p]),
                                        QAbstractItemView::MultiSelection, payloadFrame);
        payload_[static_cast<std::size_t>(p)] = list;
        payloadRow->addWidget(list, 0, Qt::AlignTop);
    }
    column->addWidget(payloadFrame);

    auto* configFrame = new QGroupBox(QStringLiteral("Optional Flight Configuration:"), this);
    configFrame->setObjectName(ControlName(QStringLiteral("IDmainFrame"), 1));
    auto* grid = new QGridLayout(configFrame);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    category_ = new OverflowList(QStringLiteral("IDconditionB"), QStringLiteral("IDoverflowB"),
                                 configFrame);
    grid->addWidget(category_, 0, 0, 1, 3, Qt::AlignLeft);

    sets_ = MakeListBox(QStringLiteral("IDopFlight"), QAbstractItemView::SingleSelection,
                        configFrame);
    grid->addWidget(sets_, 1, 0, 5, 1, Qt::AlignTop);
    insert_ = new QPushButton(QStringLiteral("Insert"), configFrame);
    insert_->setObjectName(ControlName(QStringLiteral("IDbutton"), 0));
    delete_ = new QPushButton(QStringLiteral("Delete"), configFrame);
    delete_->setObjectName(ControlName(QStringLiteral("IDbutton"), 1));
    for (QPushButton* b : {insert_, delete_}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert_);
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1, 1, 2);

    shipClass_ = new OverflowList(QStringLiteral("IDxvtShipClass"),
                                  QStringLiteral("IDoverflowXvtShipClass"), configFrame);
    count_ = new NumberBox(ControlName(QStringLiteral("IDgeneralB"), 0), configFrame);
    waves_ = new NumberBox(ControlName(QStringLiteral("IDgeneralB"), 1), configFrame);
    grid->addWidget(Caption(ControlName(QStringLiteral("IDmainPanel"), 8),
                            QStringLiteral("Ship type:"), configFrame), 2, 1);
    grid->addWidget(shipClass_, 2, 2);
    grid->addWidget(Caption(ControlName(QStringLiteral("IDmainPanel"), 0),
                            QStringLiteral("Ship Count:"), configFrame), 3, 1);
    grid->addWidget(count_, 3, 2, Qt::AlignLeft);
    grid->addWidget(Caption(ControlName(QStringLiteral("IDmainPanel"), 1),
                            QStringLiteral("Waves:"), configFrame), 4, 1);
    grid->addWidget(waves_, 4, 2, Qt::AlignLeft);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);
    column->addWidget(configFrame);

    QPushButton* finished = MakeFinishedButton(this, this);
    finished->setObjectName(ControlName(QStringLiteral("IDbutton"), 2));
    column->addWidget(finished, 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    for (int p = 0; p < kPayloads; ++p)
        connect(payloadList(p), &QListWidget::itemSelectionChanged, this,
                [this, p] { OnPayloadClick(p); });
    connect(category_, &OverflowList::chosen, this,
            [this](int line, std::uint8_t) { OnCategoryClick(line); });
    connect(sets_, &QListWidget::itemSelectionChanged, this, [this] { OnSetClick(); });
    // A click on the line already selected shows its set again.
    connect(sets_, &QListWidget::itemClicked, this, [this] { OnSetClick(); });
    connect(insert_, &QPushButton::clicked, this, [this] { OnInsertClick(); });
    connect(delete_, &QPushButton::clicked, this, [this] { OnDeleteClick(); });
    connect(shipClass_, &OverflowList::chosen, this,
            [this](int line, std::uint8_t) { OnShipClassClick(line); });
    // Field 1 is the count array and field 2 the waves array; field 0, the type, is written by
    // OnShipClassClick.
    connect(count_, &NumberBox::typed, this,
            [this](std::uint8_t v) { OnSetNumberTyped(1, v, count_); });
    connect(waves_, &NumberBox::typed, this,
            [this](std::uint8_t v) { OnSetNumberTyped(2, v, waves_); });

    // The fill and show steps run under suppression, so the selection changes they cause do not
    // store anything.
    SuppressEvents suppress(editor_.session());
    // A record without these bytes offers nothing to insert.
    insert_->setEnabled(sets().valid());
    FillOptionLists();
    ShowOptions();
    FillConfigurationSets();
    FixFormSize();
}

// ---------------------------------------------------------------- showing

void OptionalSolutionsDialog::FillOptionLists() {
    SuppressEvents suppress(editor_.session());
    const OptionGame& game = OptionsOf(platform());
    const LookupTables& t = editor_.tables();
    const QFontMetrics fm = sets_->fontMetrics();
    // The row height starts at the font height + 2 and grows to the tallest first row any payload
    // list reports, so all four list boxes share one row height.
    int rowHeight = fm.height() + 2;
    for (int p = 0; p < kPayloads; ++p) {
        QListWidget* list = payloadList(p);
        list->clear();
        // Line i stands for row i + 1 ("None" is not offered).
        QStringList lines;
        // Example: a table of None, A and B gives the lines A and B; a null table leaves the list
        // empty.
        if (const Lines table = game.payloads[static_cast<std::size_t>(p)])
            for (std::size_t r = 1; r < (t.*table).size(); ++r) lines << ToQString((t.*table)[r]);
        list->addItems(lines);
        if (list->count() > 0) rowHeight = std::max(rowHeight, list->sizeHintForRow(0));
    }
    // Each payload box is as tall as its number of slots, not its number of lines.
    const int payloadRows[kPayloads] = {XvtFlightGroup::optionalWarheads.width,
                                        XvtFlightGroup::optionalBeams.width,
                                        XvtFlightGroup::optionalCountermeasures.width};
    for (int p = 0; p < kPayloads; ++p) {
        QListWidget* list = payloadList(p);
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        // The width is at least four font heights, so an empty list still has room.
        FitListBox(list, payloadRows[p], std::max(WidestLineWidth(fm, lines), 4 * fm.height()),
                   rowHeight);
    }
    // Wide enough for a line with a two-digit set number.
    FitListBox(sets_, kConfigurationSets, fm.horizontalAdvance(kSetLine + QStringLiteral("10")),
               rowHeight);

    category_->setPlainLines(game.categories ? t.*game.categories : NameTable{});
    shipClass_->setPlainLines(game.shipClasses ? t.*game.shipClasses : NameTable{});
    for (OverflowList* list : {category_, shipClass_}) {
        list->hideOverflow();
        // The list and its drop-down show every line whole.
        FitListToLines(list);
    }
}

void OptionalSolutionsDialog::ShowOptions() {
    SuppressEvents suppress(editor_.session());
    const auto& areas = OptionsOf(platform()).area;
    const Area category = areas[kCategory];
    // Without a category byte the list selects no line.
    if (const std::uint8_t* stored = category.offset < 0 ? nullptr : recordByte(category.offset))
        category_->showStored(*stored);
    else
        category_->selectLine(-1);
    for (int p = 0; p < kPayloads; ++p) {
        QListWidget* list = payloadList(p);
        // The selection is cleared first so lines from an earlier show do not stay selected. These
        // changes reach OnPayloadClick, whose mayWrite check must refuse them while the form is
        // being filled.
        list->clearSelection();
        const Area a = areas[static_cast<std::size_t>(kMissiles + p)];
        const std::span<std::uint8_t> payloadSlots = a.offset < 0 ? std::span<std::uint8_t>{}
                                                           : recordBytes(a.offset, a.width);
        for (const int shown : ShownPayloadLines(payloadSlots, list->count()))
            list->item(shown)->setSelected(true);
    }
}

void OptionalSolutionsDialog::FillConfigurationSets() {
    SuppressEvents suppress(editor_.session());
    // n is the number of sets in use, which decides how many lines the set list gets.
    const int n = CountConfigurationSets(sets());
    sets_->clear();
    const bool any = n > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{delete_, shipClass_, count_, waves_, sets_})
        w->setEnabled(any);
    if (!any) {
        shipClass_->selectLine(0);
        count_->showStored(0);
        waves_->showStored(0);
        return;
    }
    for (int k = 0; k < n; ++k) sets_->addItem(kSetLine + QString::number(k + 1));
    // Insert stays enabled only while a free set remains. With n == 0 the early return leaves
    // Insert as the caller set it.
    insert_->setEnabled(n < kConfigurationSets);
    // sets_ was just cleared, so nothing is selected and the detail controls stay disabled until a
    // line is chosen.
    EnableSelectionControls();
}

void OptionalSolutionsDialog::ShowConfigurationSet() {
    SuppressEvents suppress(editor_.session());
    const int k = selectedSet();
    const std::uint8_t* type = setByte(0, k);
    const std::uint8_t* count = setByte(1, k);
    const std::uint8_t* waves = setByte(2, k);
    // Either all three bytes are shown or none: with no selection (k = -1) setByte gives null and
    // the controls keep what they show.
    if (!type || !count || !waves) return;
    shipClass_->showStored(*type);
    count_->showStored(*count);
    waves_->showStored(*waves);
}

QComboBox* OptionalSolutionsDialog::categoryList() const { return category_; }
QComboBox* OptionalSolutionsDialog::shipClassList() const { return shipClass_; }

int OptionalSolutionsDialog::selectedSet() const {
    const QModelIndexList rows = sets_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return -1;
    const int row = rows.front().row();
    // The list allows a single selection, so the first selected row is the only one.
    return row >= 0 && row < sets_->count() ? row : -1;
}

void OptionalSolutionsDialog::SelectSetLine(int line) {
    SuppressEvents suppress(editor_.session());
    // An out-of-range line keeps the current row; the detail controls then follow whatever is
    // selected.
    if (line >= 0 && line < sets_->count()) sets_->setCurrentRow(line);
    EnableSelectionControls();
}

void OptionalSolutionsDialog::EnableSelectionControls() {
    const bool chosen = selectedSet() >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{delete_, shipClass_, count_, waves_})
        w->setEnabled(chosen);
}

ConfigurationSets OptionalSolutionsDialog::sets() {
    const auto& areas = OptionsOf(platform()).area;
    auto area = [this, &areas](Control c) {
        const Area a = areas[c];
        return a.offset < 0 ? std::span<std::uint8_t>{} : recordBytes(a.offset, a.width);
    };
    // Areas a platform lacks become empty spans; the valid() result of these spans decides whether
    // Insert is enabled.
    return {area(kShipClass), area(kShipCount), area(kWaves)};
}

std::uint8_t* OptionalSolutionsDialog::setByte(int field, int k) {
    const ConfigurationSets s = sets();
    if (!s.valid() || k < 0 || k >= kConfigurationSets) return nullptr;
    const std::span<std::uint8_t> arrays[3] = {s.types, s.counts, s.waves};
    // Field 0 gives the type, 1 the count and 2 the waves of set k.
    return &arrays[field][static_cast<std::size_t>(k)];
}

// ---------------------------------------------------------------- editing

void OptionalSolutionsDialog::OnPayloadClick(int p) {
    if (!mayWrite()) return;
    const Area a = OptionsOf(platform()).area[static_cast<std::size_t>(kMissiles + p)];
    if (a.offset < 0) return;
    const std::span<std::uint8_t> payloadSlots = recordBytes(a.offset, a.width);
    if (payloadSlots.empty()) return;
    std::vector<int> lines;
    for (const QModelIndex& index : payloadList(p)->selectionModel()->selectedRows())
        lines.push_back(index.row());
    // The whole payload list change is a single undo step.
    const MissionEditor::Edit change = recordEdit();
    StorePayloadSlots(payloadSlots, lines);
}

void OptionalSolutionsDialog::OnCategoryClick(int line) {
    const Area a = OptionsOf(platform()).area[kCategory];
    if (!mayWrite() || a.offset < 0 || line < 0 || line > 255) return;
    storeByte(a.offset, static_cast<std::uint8_t>(line));
}

void OptionalSolutionsDialog::OnShipClassClick(int line) {
    if (!mayWrite() || line < 0 || line > 255) return;
    // With no set selected, selectedSet gives -1, setByte gives null, and nothing is stored.
    std::uint8_t* type = setByte(0, selectedSet());
    if (!type) return;
    const MissionEditor::Edit change = recordEdit();
    *type = static_cast<std::uint8_t>(line);
}

void OptionalSolutionsDialog::OnSetNumberTyped(int field, std::uint8_t value,
                                               const QObject* box) {
    if (!mayWrite()) return;
    std::uint8_t* b = setByte(field, selectedSet());
    if (!b) return;
    // Keys fold into one step only for the same configuration set.
    const MissionEditor::Edit change = recordTyping(box, selectedSet());
    *b = value;
}

void OptionalSolutionsDialog::OnSetClick() {
    // Selection changes made while the list is refilled must not re-show the details.
    if (editor_.suppressed()) return;
    ShowConfigurationSet();
    EnableSelectionControls();
}

void OptionalSolutionsDialog::OnInsertClick() {
    if (!mayWrite()) return;
    const MissionEditor::Edit change = recordEdit();
    // The insertion is made relative to the selected set (-1 when none); edit.select names the
    // line to select afterwards.
    const SetEdit edit = InsertConfigurationSet(sets(), selectedSet());
    if (!edit.changed) return;
    FillConfigurationSets();
    SelectSetLine(edit.select);
    // The detail controls show the set now selected, never the one before.
    ShowConfigurationSet();
}

void OptionalSolutionsDialog::OnDeleteClick() {
    if (!mayWrite()) return;
    const MissionEditor::Edit change = recordEdit();
    const SetEdit edit = DeleteConfigurationSet(sets(), selectedSet());
    // When nothing changed, the list and its selection are left as they are.
    if (!edit.changed) return;
    FillConfigurationSets();
    // A negative select leaves no line selected, so the detail controls stay disabled.
    if (edit.select >= 0) {
        SelectSetLine(edit.select);
        ShowConfigurationSet();
    }
}

void OptionalSolutionsDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    KeepEditedFlightGroup();
    // Read before refilling, because FillConfigurationSets clears the list and its selection.
    const int shown = selectedSet();
    insert_->setEnabled(sets().valid());
    FillOptionLists();
    ShowOptions();
    FillConfigurationSets();
    // The set shown stays chosen; an undo that took sets away chooses the last.
    if (shown >= 0 && sets_->count() > 0) {
        SelectSetLine(std::min(shown, sets_->count() - 1));
        ShowConfigurationSet();
    }
}

}  // namespace qmr
