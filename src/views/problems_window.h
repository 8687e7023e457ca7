// The "Problems" window: what the mission checker finds in the open
// mission, kept up to date as it is edited, undone and redone, and the
// references to flight groups that an Insert, Remove or Paste made name
// another flight group than before.
//
// The checker runs off the key path: an edit only starts a short timer,
// and the mission is checked when the timer runs out and the window is
// shown. The reference rows are gathered from the start of the session,
// shown or not; they are not part of the mission and are not saved.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "editor/core/flight_group_refs.h"
#include "editor/core/mission_check.h"

class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoCommand;

namespace qmr {

class MissionEditor;

// The reference rows of an editing session.
class ReferenceWatch : public QObject {
    Q_OBJECT
public:
    explicit ReferenceWatch(MissionEditor& editor, QObject* parent = nullptr);

    struct Row {
        ChangedReference change;
        // The history step of the change: the row stands while that step is
        // done (not undone, not dropped from the history).
        const QUndoCommand* step = nullptr;
        int stepIndex = 0;
        bool kept = false;
    };

    // The rows that stand now: their change is done and the reference still
    // names what the change made it name.
    std::vector<int> standingRows() const;
    const Row& row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    int rowCount() const { return static_cast<int>(rows_.size()); }

    // "Point it back": the reference names the flight group it named before
    // the change again, as one step of the history.
    bool pointBack(int i);
    // "Keep": the row goes; the reference stays as it is.
    void keep(int i);

signals:
    // Rows came, went or changed state.
    void rowsChanged();
    // A shift added rows.
    void rowsAdded();

private:
    MissionEditor& editor_;
    std::vector<Row> rows_;

    void OnShifted(const FlightGroupShift& shift);
    bool Stands(const Row& row) const;
};

class ProblemsWindow : public QWidget {
    Q_OBJECT
public:
    // How long an edit waits before the mission is checked again; edits in
    // between restart the wait.
    static constexpr int kRecheckDelayMs = 250;
    // The most findings the list shows (the summary counts them all).
    static constexpr int kListedFindings = 500;

    ProblemsWindow(MissionEditor& editor, ReferenceWatch& watch, QWidget* parent);

    // Checks the mission and fills the list now.
    void Refresh();
    QTreeWidget* list() const { return list_; }
    // Whether a recheck is waiting on its timer.
    bool recheckPending() const { return timer_.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    MissionEditor& editor_;
    ReferenceWatch& watch_;
    MissionChecker checker_;
    QTimer timer_;
    QTreeWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
    bool stale_ = true;

    void Schedule();
    void OnActivated(QTreeWidgetItem* item);
};

// Fills the View menu's "&Problems": the reference rows are gathered from
// now on; the window is made when first shown.
void AddProblemsCommand(QMenu& view, MissionEditor& editor, QWidget& window);

}  // namespace qmr
