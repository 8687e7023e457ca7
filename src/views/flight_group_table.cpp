/*
 * Shows the open mission's flight groups as a sortable, filterable table whose cells can be edited
 * in place, with a list below it of the fields that name the current flight group. The model
 * builds its rows from the document on each Reload and caches their text. A proxy filters and
 * sorts them, and a delegate paints the cells and makes the editors. A chosen value goes back
 * through the window's StoreFromEditor to SetColumn, which writes it to every selected flight
 * group inside one edit. The window follows the editor's signals, deferring reloads while hidden
 * and problem counts until the edits pause.
 */
#include "views/flight_group_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "editor/blocks.h"
#include "editor/core/box_rules.h"
#include "editor/core/mission_place.h"
#include "editor/core/panel_rules.h"
#include "editor/core/roster_ops.h"
#include "editor/mission_editor.h"
#include "editor/qt_text.h"
#include "views/problem_navigation.h"
#include "views/view_commands.h"
#include "views/view_window.h"

namespace qmr {

namespace {

using C = FlightGroupColumn;

// Settings key for the window's geometry. It is saved on hide and on destruction while visible,
// and restored in the constructor.
constexpr char kGeometryKey[] = "flightGroups/geometry";
// Role on a "Where used" item that holds its reference's path, read back when the item is
// activated.
constexpr int kPathRole = Qt::UserRole;
// The roster's background, on which its IFF colours are drawn.
constexpr std::uint32_t kRowBackground = Rgb(0, 0, 64);

// Converts using the string's size rather than a terminator.
QString Utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Splits 0xRRGGBB into its channels: 0x102030 gives (16, 32, 48).
QColor ToColour(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// Outside these platforms, or with no mission open, the table has no rows, nothing is editable and
// no problems are counted.
bool Live(const MissionEditor& editor) {
    const Platform p = editor.platform();
    return editor.missionOpen() && (p == Platform::TieFighter || p == Platform::Xvt);
}

// The control of the general panel that edits a column on the live game, or
// -1 when the column is only shown there.
int EditingControl(const MissionEditor& editor, int column) {
    // Returns -1 for a column out of range, a window that is not live, a column without a panel
    // control or not on the platform, and a control whose kind is None.
    if (column < 0 || column >= kFlightGroupColumns || !Live(editor)) return -1;
    const int k = ColumnInfo(static_cast<C>(column)).panelControl;
    if (k < 0 || !ColumnOnGame(static_cast<C>(column), editor.platform())) return -1;
    return PanelControlKindOf(editor.platform(), editor.tables(), k) == PanelControlKind::None ? -1 : k;
}

// The lines a list column offers: the panel's list, with the mission's own
// IFF names.
QStringList ColumnLines(const MissionEditor& editor, int column) {
    QStringList lines;
    const int k = EditingControl(editor, column);
    const NameTable* table = k < 0 ? nullptr : PanelListTable(editor.tables(), editor.platform(), k);
    if (table == nullptr) return lines;
    // The line's index is the stored value, since setEditorData selects line number value. For IFF
    // the names come from IffName, so the mission's own names replace the table's.
    for (std::size_t v = 0; v < table->size(); ++v)
        lines << (column == static_cast<int>(C::Iff)
                      ? Utf8(IffName(editor.doc(), editor.platform(), editor.tables(), static_cast<int>(v)))
                      : ToQString((*table)[v]));
    return lines;
}

// Tabs and line breaks become spaces, so copied text keeps one row per line and one cell per tab.
QString Cell(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

}  // namespace

// ------------------------------------------------------------------ model

FlightGroupTableModel::FlightGroupTableModel(MissionEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

// A flat table: a valid parent has no children.
int FlightGroupTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FlightGroupTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFlightGroupColumns;
}

const FlightGroupRow* FlightGroupTableModel::row(int index) const {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(index)];
}

QVariant FlightGroupTableModel::data(const QModelIndex& index, int role) const {
    const FlightGroupRow* r = row(index.row());
    if (r == nullptr || index.column() < 0 || index.column() >= kFlightGroupColumns) return {};
    const auto c = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
        // Display and tooltip text come from the shown_ cache built in Reload, not from converting
        // the row's text on each call.
        case Qt::ToolTipRole: return shown_[static_cast<std::size_t>(index.row())][c];
        case Qt::EditRole: return r->value[c];
        case kSortRole:
            // Numeric columns sort by value, so 10 follows 9; the other columns sort by their
            // shown text.
            if (ColumnInfo(static_cast<C>(index.column())).numeric) return r->value[c];
            return shown_[static_cast<std::size_t>(index.row())][c];
        case Qt::ForegroundRole: return ToColour(RowTextColour(editor_.session().roster, r->iff));
        case Qt::BackgroundRole:
            // The current flight group on the roster's current-row colour.
            return ToColour(index.row() == editor_.currentFlightGroup()
                                ? RowCurrentColour(editor_.session().roster, r->iff)
                                : kRowBackground);
        default: return {};
    }
}

QVariant FlightGroupTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kFlightGroupColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(ColumnInfo(static_cast<C>(section)).title);
}

Qt::ItemFlags FlightGroupTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Cells become editable only where a panel control edits the column; createEditor checks the
    // same and returns null otherwise.
    if (EditingControl(editor_, index.column()) >= 0) f |= Qt::ItemIsEditable;
    return f;
}

void FlightGroupTableModel::Reload() {
    std::vector<FlightGroupRow> rows;
    references_.clear();
    if (Live(editor_)) {
        FlightGroupRowSource source = RowSource(editor_.doc(), editor_.platform(), editor_.tables());
        // Passing problems_ lets the previous counts fill the problems column of the new rows
        // until the next recount.
        rows = FlightGroupRows(source, problems_);
        references_ = std::move(source.references);
    }
    // The words as the view asks for them, made once.
    std::vector<std::array<QString, kFlightGroupColumns>> shown(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < shown[i].size(); ++c) shown[i][c] = Utf8(rows[i].text[c]);
    // A change in row count resets the model. An equal count signals a change over the whole range
    // instead, which keeps the view's selection and current cell: 12 rows after an edit stay put,
    // while 11 after a deletion reset.
    if (rows.size() != rows_.size()) {
        beginResetModel();
        rows_ = std::move(rows);
        shown_ = std::move(shown);
        endResetModel();
        return;
    }
    rows_ = std::move(rows);
    shown_ = std::move(shown);
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kFlightGroupColumns - 1));
}

void FlightGroupTableModel::SetProblemCounts(std::vector<int> counts) {
    // Rows beyond the given counts get an empty cell and value 0, so an empty vector clears the
    // column.
    problems_ = std::move(counts);
    const auto c = static_cast<std::size_t>(C::Problems);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool counted = i < problems_.size();
        rows_[i].text[c] = counted ? std::to_string(problems_[i]) : std::string();
        rows_[i].value[c] = counted ? problems_[i] : 0;
        shown_[i][c] = Utf8(rows_[i].text[c]);
    }
    // Only the problems column is announced as changed.
    if (!rows_.empty()) emit dataChanged(index(0, static_cast<int>(c)), index(rowCount() - 1, static_cast<int>(c)));
}

// ------------------------------------------------------------------ filter

void FlightGroupFilter::SetText(const QString& text) {
    // Returning on unchanged text avoids refiltering every row.
    if (text == text_) return;
    text_ = text;
    invalidateRowsFilter();
}

bool FlightGroupFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // Empty text accepts every row. Otherwise a row passes when its name, craft or IFF display
    // text contains the text, ignoring case.
    if (text_.isEmpty()) return true;
    const QAbstractItemModel* source = sourceModel();
    for (C c : {C::Name, C::Craft, C::Iff}) {
        const QString text = source->index(sourceRow, static_cast<int>(c), sourceParent).data().toString();
        if (text.contains(text_, Qt::CaseInsensitive)) return true;
    }
    return false;
}

// ------------------------------------------------------------------ view

void FlightGroupTableView::keyboardSearch(const QString& search) {
    if (search.isEmpty() || model() == nullptr) return;
    // Only the last typed character counts, so each key press jumps to the next name starting with
    // that letter.
    const QChar letter = search.back();
    if (!letter.isPrint() || letter.isSpace()) return;
    const int rows = model()->rowCount();
    const int from = currentIndex().isValid() ? currentIndex().row() : -1;
    for (int step = 1; step <= rows; ++step) {
        // The search starts at the row after the current one and wraps around. With 5 rows and
        // current row 3 it checks 4, 0, 1, 2 and then 3. With no rows the loop does not run, so
        // the modulo never divides by zero.
        const int r = (from + step) % rows;
        const QString name = model()->index(r, static_cast<int>(C::Name)).data().toString().trimmed();
        if (!name.startsWith(letter, Qt::CaseInsensitive)) continue;
        // The current column is kept, so the cursor only moves between rows.
        const int column = currentIndex().isValid() ? currentIndex().column() : static_cast<int>(C::Name);
        setCurrentIndex(model()->index(r, column));
        return;
    }
}

void FlightGroupTableView::keyPressEvent(QKeyEvent* event) {
    // Ctrl+C copies the selected rows, not the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        event->accept();
        return;
    }
    // A plain Enter outside editing opens the current cell's editor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        event->modifiers() == Qt::NoModifier) {
        if (currentIndex().isValid()) edit(currentIndex(), EditKeyPressed, event);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// ------------------------------------------------------------------ delegate

FlightGroupDelegate::FlightGroupDelegate(MissionEditor& editor, std::function<void(const QModelIndex&, int)> store,
                                         QObject* parent)
    : QStyledItemDelegate(parent), editor_(editor), store_(std::move(store)) {}

void FlightGroupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // A cell is one line of text on its row's colours: drawn straight, it
    // costs a fraction of the style's general item drawing.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // A selected cell takes the palette's highlight colours; any other cell takes the model's
    // roster colours.
    const QColor background = selected ? option.palette.color(QPalette::Highlight)
                                       : index.data(Qt::BackgroundRole).value<QColor>();
    const QColor text = selected ? option.palette.color(QPalette::HighlightedText)
                                 : index.data(Qt::ForegroundRole).value<QColor>();
    painter->fillRect(option.rect, background);
    // The text is inset 4 pixels on each side and elided to that width.
    const QRect room = option.rect.adjusted(4, 0, -4, 0);
    QString shown = index.data(Qt::DisplayRole).toString();
    if (option.fontMetrics.horizontalAdvance(shown) > room.width())
        shown = option.fontMetrics.elidedText(shown, Qt::ElideRight, room.width());
    painter->setPen(text);
    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    // The focus frame is drawn here, since the style's item drawing is not used.
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(text, 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
}

// The property an editor gets once the designer chose a value in it.
constexpr const char* kPicked = "qmrPicked";

QWidget* FlightGroupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    const int k = EditingControl(editor_, index.column());
    // A column with no editing control gets no editor.
    if (k < 0) return nullptr;
    if (PanelControlKindOf(editor_.platform(), editor_.tables(), k) == PanelControlKind::List) {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("IDcellList"));
        list->addItems(ColumnLines(editor_, index.column()));
        // kPicked is set only when a line is activated, so an editor closed without a choice
        // stores nothing.
        connect(list, &QComboBox::activated, list, [list] { list->setProperty(kPicked, true); });
        return list;
    }
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("IDcellNumber"));
    // At most three characters, digits only.
    box->setMaxLength(3);
    TakeDigitsOnly(box);
    connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(kPicked, true); });
    return box;
}

bool FlightGroupDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            // A commit key marks the editor as picked, so confirming the shown value stores it
            // even when it was not changed. Any other way of closing leaves the property unset.
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab:
                object->setProperty(kPicked, true);
                break;
            default:
                break;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void FlightGroupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const int value = index.data(Qt::EditRole).toInt();
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(value < list->count() ? value : -1);  // a value beyond the lines: none
    else if (auto* box = qobject_cast<QLineEdit*>(editor))
        box->setText(QString::number(value));
}

void FlightGroupDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    // The value goes through store_ to the window, not through the model's setData, so it can
    // reach every selected flight group.
    if (!editor->property(kPicked).toBool()) return;  // left without a choice
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A list left on no line chose nothing.
        if (list->currentIndex() >= 0) store_(index, list->currentIndex());
    } else if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        store_(index, ReadNumberBox(FromQString(box->text())).value);
    }
}

// ------------------------------------------------------------------ window

FlightGroupTable::FlightGroupTable(MissionEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor) {
    // findChild in AddFlightGroupTableCommand finds an open window by this name.
    setObjectName(QStringLiteral("frmFlightGroups"));
    setWindowTitle(QStringLiteral("Flight Groups"));
    StandBesideDialogs(*this);

    auto* column = new QVBoxLayout(this);
    filterBox_ = new QLineEdit(this);
    filterBox_->setObjectName(QStringLiteral("IDfilter"));
    filterBox_->setPlaceholderText(QStringLiteral("Filter by name, craft or IFF"));
    filterBox_->setClearButtonEnabled(true);
    column->addWidget(filterBox_);

    model_ = new FlightGroupTableModel(editor_, this);
    filter_ = new FlightGroupFilter(this);
    filter_->setSourceModel(model_);
    // The proxy sorts by kSortRole. Dynamic sorting re-sorts after each Reload or dataChanged, so
    // edited rows move to their place.
    filter_->setSortRole(FlightGroupTableModel::kSortRole);
    filter_->setSortCaseSensitivity(Qt::CaseInsensitive);
    filter_->setDynamicSortFilter(true);

    auto* split = new QSplitter(Qt::Vertical, this);
    view_ = new FlightGroupTableView(split);
    view_->setObjectName(QStringLiteral("IDflightGroupTable"));
    view_->setModel(filter_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    view_->setSortingEnabled(true);
    view_->sortByColumn(static_cast<int>(C::Number), Qt::AscendingOrder);
    view_->verticalHeader()->hide();
    // Row height is the font's height plus 6 pixels.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setWordWrap(false);
    view_->setItemDelegate(new FlightGroupDelegate(
        editor_, [this](const QModelIndex& index, int value) { StoreFromEditor(index, value); }, view_));
    // Starting widths for six columns; the others keep the default width.
    const std::array<std::pair<C, int>, 6> widths{
        {{C::Number, 36}, {C::Name, 130}, {C::Craft, 130}, {C::Arrival, 260}, {C::Departure, 200}, {C::FirstOrder, 160}}};
    for (const auto& [c, w] : widths) view_->setColumnWidth(static_cast<int>(c), w);

    auto* lower = new QWidget(split);
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Where used:"), lower);
    caption->setObjectName(QStringLiteral("IDwhereUsedCaption"));
    lowerColumn->addWidget(caption);
    whereUsed_ = new QTreeWidget(lower);
    whereUsed_->setObjectName(QStringLiteral("IDwhereUsed"));
    whereUsed_->setHeaderLabels({QStringLiteral("Field that names the flight group")});
    whereUsed_->setRootIsDecorated(false);
    whereUsed_->setUniformRowHeights(true);
    lowerColumn->addWidget(whereUsed_);
    split->addWidget(view_);
    split->addWidget(lower);
    // The table gets three parts of the height and the "Where used" list one.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    column->addWidget(split);

    connect(filterBox_, &QLineEdit::textChanged, filter_, &FlightGroupFilter::SetText);
    // A click makes the flight group current in the main window.
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The proxy row is mapped to the source row, which is the flight group index.
        const int fg = filter_->mapToSource(index).row();
        if (editor_.isFlightGroup(fg)) editor_.selectFlightGroup(fg);
    });
    // Each move of the current row rebuilds the "Where used" list.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowWhereUsed(); });
    connect(whereUsed_, &QTreeWidget::itemActivated, this, &FlightGroupTable::OnWhereUsedActivated);

    connect(view_, &FlightGroupTableView::copyRequested, this,
            [this] { QApplication::clipboard()->setText(SelectedRowsText()); });
    AddHistoryShortcuts(*this, editor_);

    recount_.setSingleShot(true);
    // Each restart pushes the recount back. A timeout while the window is hidden does nothing and
    // leaves stale_ set for showEvent.
    recount_.setInterval(kRecountDelayMs);
    connect(&recount_, &QTimer::timeout, this, [this] {
        if (isVisible()) Recount();
    });

    // The table follows every change of the mission: each edit, folded
    // key, undo and redo is announced as edited once it is recorded (a
    // field's own announcement comes before, inside the edit).
    const auto follow = [this] {
        // Skipped while SetColumn writes its own edits; SetColumn refreshes once when it is done.
        if (!applying_) Refresh();
    };
    connect(&editor_, &MissionEditor::edited, this, follow);
    connect(&editor_, &MissionEditor::documentRestored, this, follow);
    connect(&editor_, &MissionEditor::flightGroupsChanged, this, follow);
    // A change of the current flight group only changes a row's background, so a repaint is
    // enough.
    connect(&editor_, &MissionEditor::currentFlightGroupChanged, view_->viewport(),
            qOverload<>(&QWidget::update));
    connect(&editor_, &MissionEditor::missionReplaced, this, [this] {
        // The old mission's counts are dropped, the columns are shown or hidden for the new
        // platform, and the rows are refreshed.
        model_->SetProblemCounts({});
        ShowColumns();
        Refresh();
    });

    // Default size, replaced by any saved geometry.
    resize(1000, 560);
    const QByteArray geometry = ViewSettings().value(QLatin1String(kGeometryKey)).toByteArray();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    ShowColumns();
    model_->Reload();
    ShowWhereUsed();
}

FlightGroupTable::~FlightGroupTable() {
    // A hidden window saved its geometry in hideEvent already.
    if (isVisible()) SaveGeometry();
}

void FlightGroupTable::SaveGeometry() { ViewSettings().setValue(QLatin1String(kGeometryKey), saveGeometry()); }

void FlightGroupTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Rows marked stale by Refresh while the window was hidden are read again now.
    if (rowsStale_) {
        rowsStale_ = false;
        model_->Reload();
        ShowWhereUsed();
    }
    // A recount pending or skipped while hidden runs at once on showing.
    if (stale_) Recount();
}

void FlightGroupTable::hideEvent(QHideEvent* event) {
    SaveGeometry();
    QWidget::hideEvent(event);
}

void FlightGroupTable::ShowColumns() {
    const Platform p = editor_.platform();
    // Columns that do not apply to the mission's platform are hidden.
    for (int c = 0; c < kFlightGroupColumns; ++c) view_->setColumnHidden(c, !ColumnOnGame(static_cast<C>(c), p));
}

void FlightGroupTable::Refresh() {
    stale_ = true;
    // A closed window reads the mission again when it is shown.
    if (!isVisible()) {
        // Both flags stay set, so showEvent reloads the rows and recounts.
        rowsStale_ = true;
        return;
    }
    model_->Reload();
    ShowWhereUsed();
    // The checker waits for a pause in the edits.
    stale_ = true;
    recount_.start();
}

void FlightGroupTable::Recount() {
    // Stopping the timer keeps a pending timeout from counting a second time.
    recount_.stop();
    stale_ = false;
    if (!Live(editor_)) {
        model_->SetProblemCounts({});
        return;
    }
    model_->SetProblemCounts(
        ProblemCounts(checker_.Check(editor_.doc(), editor_.platform()), editor_.flightGroupCount()));
}

void FlightGroupTable::ShowWhereUsed() {
    whereUsed_->clear();
    const QModelIndex current = view_->currentIndex();
    const int fg = current.isValid() ? filter_->mapToSource(current).row() : -1;
    // shownGroup_ is recorded even when no flight group is shown, as -1.
    shownGroup_ = fg;
    if (!Live(editor_) || !editor_.isFlightGroup(fg)) return;
    QList<QTreeWidgetItem*> items;
    // References come from the model's last Reload, so the list matches the rows shown.
    for (const FlightGroupReference& ref : ReferencesTo(model_->references(), fg)) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, Utf8(PlaceWords(ref.Place(), editor_.doc(), editor_.platform())));
        item->setData(0, kPathRole, Utf8(ref.Path()));
        items.push_back(item);
    }
    whereUsed_->addTopLevelItems(items);
}

void FlightGroupTable::OnWhereUsedActivated(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const std::string path = item->data(0, kPathRole).toString().toStdString();
    if (path.empty()) return;
    // The place is opened for the parent window when there is one.
    QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
    OpenPlace(editor_, PlaceOfPath(path), owner);
}

std::vector<int> FlightGroupTable::SelectedFlightGroups() const {
    // A set drops duplicates and yields ascending flight group numbers. With nothing selected, the
    // current row counts as the selection.
    std::set<int> groups;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        groups.insert(filter_->mapToSource(index).row());
    if (groups.empty() && view_->currentIndex().isValid())
        groups.insert(filter_->mapToSource(view_->currentIndex()).row());
    return {groups.begin(), groups.end()};
}

void FlightGroupTable::StoreFromEditor(const QModelIndex& index, int value) {
    const int fg = filter_->mapToSource(index).row();
    std::vector<int> groups = SelectedFlightGroups();
    // A cell edited outside the selection sets its own flight group only.
    if (std::find(groups.begin(), groups.end(), fg) == groups.end()) groups = {fg};
    SetColumn(static_cast<C>(index.column()), value, groups);
}

bool FlightGroupTable::SetColumn(FlightGroupColumn column, int value, const std::vector<int>& groups) {
    const int k = EditingControl(editor_, static_cast<int>(column));
    // Nothing is written when the column is not editable, no group is given, the editor is
    // suppressed, or any number is not a flight group.
    if (k < 0 || groups.empty() || editor_.suppressed()) return false;
    for (int fg : groups)
        if (!editor_.isFlightGroup(fg)) return false;
    // What the panel refuses is refused for every flight group alike: the
    // test is the same for each record.
    const Platform p = editor_.platform();
    {
        // A trial write to a copy of the first group's bytes. If StorePanelValue refuses the value
        // there, the call returns false before any record is touched.
        std::vector<std::uint8_t> scratch(editor_.flightGroupBytes(groups.front()).begin(),
                                          editor_.flightGroupBytes(groups.front()).end());
        if (!StorePanelValue(scratch, p, editor_.tables(), k, value)) return false;
    }
    const auto [low, high] = std::minmax_element(groups.begin(), groups.end());
    applying_ = true;
    {
        // One edit spans the lowest to highest group, with a nested edit for each group inside it.
        const MissionEditor::Edit all = editor_.edit(EditedRecord::flightGroups(*low, *high));
        for (int fg : groups) {
            const MissionEditor::Edit one = editor_.edit(EditedRecord::flightGroup(fg));
            StorePanelValue(editor_.flightGroupBytes(fg), p, editor_.tables(), k, value);
            // Announced as the panel announces its own edits.
            if (k == 2) editor_.craftEdited(fg);
            if (k == 7) editor_.iffEdited(fg);
            if (k == 15) editor_.globalGroupEdited(fg);
        }
    }
    applying_ = false;
    // The main window's panel shows the current flight group again.
    const int current = editor_.currentFlightGroup();
    // Reselecting the current flight group makes the panel show its new value.
    if (std::find(groups.begin(), groups.end(), current) != groups.end()) editor_.selectFlightGroup(current);
    Refresh();
    return true;
}

QString FlightGroupTable::SelectedRowsText() const {
    const QHeaderView* header = view_->horizontalHeader();
    std::vector<int> columns;
    // Columns follow the header's visual order and skip hidden ones, matching what the view shows.
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!view_->isColumnHidden(c)) columns.push_back(c);
    }
    std::vector<int> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows()) rows.push_back(index.row());
    // Proxy rows are sorted, so the text follows the view's sort order rather than the order of
    // selection. Two rows of three columns give a title line and two lines, each with two tabs.
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    QStringList titles;
    for (int c : columns) titles << filter_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    lines << titles.join(QLatin1Char('\t'));
    for (int r : rows) {
        QStringList cells;
        for (int c : columns) cells << Cell(filter_->index(r, c).data().toString());
        lines << cells.join(QLatin1Char('\t'));
    }
    // Each line ends with a newline, the last one included.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// ------------------------------------------------------------------ command

void AddFlightGroupTableCommand(QMenu& view, MissionEditor& editor, QWidget& window) {
    QAction* action = view.addAction(QStringLiteral("Flight &Groups"));
    action->setObjectName(QStringLiteral("viewFlightGroups"));
    QObject::connect(action, &QAction::triggered, &window, [&editor, &window] {
        // An open window, found as a direct child by name, is reused. Otherwise a new one is
        // parented to the window, so it is destroyed along with it.
        auto* shown = window.findChild<FlightGroupTable*>(QStringLiteral("frmFlightGroups"),
                                                          Qt::FindDirectChildrenOnly);
        if (shown == nullptr) shown = new FlightGroupTable(editor, &window);
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
}

}  // namespace qmr
