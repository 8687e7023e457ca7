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
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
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
//
// Each reference an Insert, Remove or Paste made name another flight group
// is watched from then on: it belongs to its owning record (a flight group,
// a message, a goal, a briefing event) wherever later Inserts, Removes and
// Pastes of flight groups and Inserts and Deletes of messages move it, and
// it is about the flight group the designer chose, wherever that one went.
// Records are known by identities that move with them; each shift is known
// by the number of its history step, so undo, redo and a history that drops
// its oldest steps all read the records as they stand.
class ReferenceWatch : public QObject {
    Q_OBJECT
public:
    explicit ReferenceWatch(MissionEditor& editor, QObject* parent = nullptr);

    // A row that stands now.
    struct Row {
        int id = 0;                // for pointBack and keep
        FlightGroupReference ref;  // its site now (the owner where it stands now)
        std::string text;          // "names 'Delta' (was 'Gamma' before Remove)"; UTF-8
        bool canPointBack = false;
        std::string whyNot;        // why it cannot be pointed back; UTF-8
    };

    // The rows that stand now, one per reference at most: the shift that
    // made it is done, nobody pressed Keep, the bytes still hold what the
    // shift left there, and that no longer names the flight group chosen.
    std::vector<Row> standingRows() const;

    // "Point it back": the reference names the flight group it named before
    // the shifts again, as one step of the history.
    bool pointBack(int id);
    // "Keep": the row goes; the reference stays as it is.
    void keep(int id);

signals:
    // Rows came, went or changed state.
    void rowsChanged();
    // A shift added rows.
    void rowsAdded();

private:
    // Where the records stand after a step: slot -> identity.
    struct Layout {
        std::vector<int> flightGroups;
        std::vector<int> messages;
        std::vector<std::string> names;  // the flight groups' names then
    };
    struct Shift {
        std::uint64_t serial = 0;
        FlightGroupShift::Kind kind = FlightGroupShift::Kind::Insert;
        bool flightGroups = true;  // false: messages moved
        int at = 0;
        Layout after;
        std::vector<int> gone;  // flight group identities it took out
    };
    struct Watched {
        FlightGroupReference site;  // number: the owner's slot when made
        int owner = -1;             // the owner's identity (flight groups, messages)
        int value = 0;              // the byte the shift left
        int chosen = -1;            // the identity of the flight group chosen
        std::string chosenName;     // its name then, and its slot
        int chosenSlot = 0;
        // The shifts that moved what the value names: (step, kind).
        std::vector<std::pair<std::uint64_t, FlightGroupShift::Kind>> shifts;
        bool kept = false;
    };

    MissionEditor& editor_;
    Layout base_;
    std::vector<Shift> shifts_;
    std::vector<Watched> watched_;
    int nextIdentity_ = 0;

    void Reset();
    const Layout& Current() const;
    void Added(Shift shift);
    void OnShifted(const FlightGroupShift& shift);
    void OnMessagesShifted(int at, bool inserted);
    // The site of a watched reference as it stands (nullopt: owner gone).
    std::optional<FlightGroupReference> SiteNow(const Watched& w, const Layout& layout) const;
    bool Stands(const Watched& w, const Layout& layout, FlightGroupReference& site) const;
    std::string Text(const Watched& w, const Layout& layout, int target) const;
};

class ProblemsWindow : public QWidget {
    Q_OBJECT
public:
    // How long an edit waits before the mission is checked again; edits in
    // between restart the wait.
    static constexpr int kRecheckDelayMs = 250;
    // The most findings the list shows (the summary counts them all).
    static constexpr int kListedFindings = 500;
    // Column 0 of a row holds its place as a path in the names of the JSON
    // dump (`flightGroups[2].orders[1].target3`).
    static constexpr int kPathRole = Qt::UserRole;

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
    std::uint64_t shownStep_ = 0;  // the last step of the history when the list was filled

    // What a row is about, to find it again once the list is filled anew:
    // a reference row by its watch, a finding by its path and text.
    struct RowKey {
        int reference = -1;
        QString path;
        QString text;
        int row = -1;  // where it stood
    };
    static RowKey KeyOf(const QTreeWidget& list, const QTreeWidgetItem* item);
    // The row `key` names, the first with its path, or the row that
    // took its place; null in an empty list.
    QTreeWidgetItem* Find(const RowKey& key) const;

    void Schedule();
    void OnActivated(QTreeWidgetItem* item);
    // Only the current row's buttons take the keyboard, right after the
    // list in the Tab chain.
    void OnCurrentRowChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void SetRowButtonsFocusable(QTreeWidgetItem* item, bool focusable);
};

// Fills the View menu's "&Problems": the reference rows are gathered from
// now on; the window is made when first shown.
void AddProblemsCommand(QMenu& view, MissionEditor& editor, QWidget& window);

}  // namespace qmr
