// The "Flight Groups" window: every flight group of the open mission in one
// table, sorted by any column and filtered by name, craft and IFF as the
// designer types; one column set for many selected flight groups at once,
// as one step of the history; and "Where used", every field of the mission
// that names the selected flight group.
//
// The table holds no copy of the mission beyond the words it shows: it reads
// them again on every announcement of the editor object, and stores only
// through the editor's edit scopes what the general panel would store.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "editor/core/flight_group_refs.h"
#include "editor/core/mission_check.h"
#include "views/core/flight_group_rows.h"

class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace qmr {

class MissionEditor;

class FlightGroupTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a sort compares: the stored number of a numeric column, the
    // words of the others.
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit FlightGroupTableModel(MissionEditor& editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Reads the rows again from the mission (the problem counts as last
    // counted).
    void Reload();
    void SetProblemCounts(std::vector<int> counts);
    const std::vector<FlightGroupReference>& references() const { return references_; }
    const FlightGroupRow* row(int index) const;

private:
    MissionEditor& editor_;
    std::vector<FlightGroupRow> rows_;
    std::vector<std::array<QString, kFlightGroupColumns>> shown_;
    std::vector<FlightGroupReference> references_;
    std::vector<int> problems_;
};

// Keeps the rows whose name, craft or IFF holds the filter text.
class FlightGroupFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString text_;
};

// The table: Enter edits the cell as F2 does; a typed letter goes to the
// next flight group whose name starts with it; Ctrl+C asks for the selected
// rows to be copied.
class FlightGroupTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString& search) override;

signals:
    void copyRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The cell editors: a list of the column's lines, or a number box read as
// the panel reads its boxes. What is chosen goes to `store`: a line picked
// or a number typed, or any value confirmed with Enter or Tab. An editor
// left with the focus and nothing picked stores nothing (it would set every
// selected row to the value of the one it was opened on).
class FlightGroupDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FlightGroupDelegate(MissionEditor& editor, std::function<void(const QModelIndex&, int)> store,
                        QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    MissionEditor& editor_;
    std::function<void(const QModelIndex&, int)> store_;
};

class FlightGroupTable : public QWidget {
    Q_OBJECT
public:
    // How long an edit waits before the problems are counted again.
    static constexpr int kRecountDelayMs = 250;

    FlightGroupTable(MissionEditor& editor, QWidget* parent);
    ~FlightGroupTable() override;

    // Sets `column` of each flight group of `groups` to `value` (a line of
    // the column's list, or a number as a number box reads it), as the
    // general panel stores it, in one step of the history. False, with
    // nothing stored, when the column cannot be set so (no such field on
    // the game, a line beyond the list) or no flight group is named.
    bool SetColumn(FlightGroupColumn column, int value, const std::vector<int>& groups);
    // The flight groups of the selected rows (or of the current row).
    std::vector<int> SelectedFlightGroups() const;
    // The selected rows as tab-separated text, the column titles first.
    QString SelectedRowsText() const;
    // Counts the problems now.
    void Recount();

    FlightGroupTableView* view() const { return view_; }
    FlightGroupTableModel* model() const { return model_; }
    FlightGroupFilter* filter() const { return filter_; }
    QLineEdit* filterBox() const { return filterBox_; }
    QTreeWidget* whereUsed() const { return whereUsed_; }
    bool recountPending() const { return recount_.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    MissionEditor& editor_;
    MissionChecker checker_;
    FlightGroupTableModel* model_ = nullptr;
    FlightGroupFilter* filter_ = nullptr;
    FlightGroupTableView* view_ = nullptr;
    QLineEdit* filterBox_ = nullptr;
    QTreeWidget* whereUsed_ = nullptr;
    QTimer recount_;
    bool applying_ = false;
    bool stale_ = true;      // the problems are to be counted again
    bool rowsStale_ = false;  // the rows are to be read again
    int shownGroup_ = -1;

    void Refresh();
    void ShowColumns();
    void ShowWhereUsed();
    void StoreFromEditor(const QModelIndex& index, int value);
    void OnWhereUsedActivated(QTreeWidgetItem* item);
    void SaveGeometry();
};

// Adds "Flight &Groups" to the View menu; the window is made when first
// shown.
void AddFlightGroupTableCommand(QMenu& view, MissionEditor& editor, QWidget& window);

}  // namespace qmr
