/*
 * Finds problems in the open mission and shows them in one window, together with flight-group
 * references that an Insert, Remove or Paste left naming another flight group. ReferenceWatch
 * gives every flight group and message slot an identity that moves with the record. It keeps one
 * layout per history step, and reads the layout of the newest step still done, so undo and redo
 * need no work of their own. ProblemsWindow reruns the checker after a pause in editing and asks
 * the watch for its standing rows. It rebuilds the list, puts back the row, scroll position and
 * focus the designer had, and sends "Point it back" and "Keep" to the watch. AddProblemsCommand
 * owns the watch from menu setup onward, makes the window when it is first needed, and shows it
 * when new reference rows appear.
 */
#include "views/problems_window.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include "editor/mission_editor.h"
#include "editor/qt_text.h"
#include "editor/visible_focus.h"
#include "views/problem_navigation.h"
#include "views/view_window.h"

namespace qmr {

namespace {

// Column 0 holds both roles; only rows made for a changed reference carry a watch id of zero or
// more.
constexpr int kPathRole = ProblemsWindow::kPathRole;  // a row's path
constexpr int kReferenceRole = Qt::UserRole + 1;  // a reference row's index; -1 for a finding

// The byte count is passed explicitly, so the conversion does not stop at a zero byte.
QString Utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A row's words: where, what, and the whole of both as its tooltip (a
// column too narrow for them cuts them short).
void SetRowText(QTreeWidgetItem& item, const std::string& place, const std::string& text) {
    // Columns: 0 kind, 1 place, 2 text, 3 the row's buttons. For example, place "Gamma" and text
    // "no orders" give the tooltip "Gamma: no orders", and an empty place gives just the text.
    item.setText(1, Utf8(place));
    item.setText(2, Utf8(text));
    const QString whole = Utf8(place.empty() ? text : place + ": " + text);
    for (int c = 0; c < 3; ++c) item.setToolTip(c, whole);
}

// Counted(1, "error", "errors") gives "1 error"; 0 and 2 take the plural, as in "0 errors".
QString Counted(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

// ------------------------------------------------------------ reference rows

ReferenceWatch::ReferenceWatch(MissionEditor& editor, QObject* parent) : QObject(parent), editor_(editor) {
    // Base identities are handed out in order: flight group slots take 0 to kMaxFlightGroups-1,
    // and message slots continue from there. Each later identity comes from nextIdentity_, so no
    // two are ever equal within a session.
    Reset();
    connect(&editor_, &MissionEditor::flightGroupsShifted, this, &ReferenceWatch::OnShifted);
    connect(&editor_, &MissionEditor::messagesShifted, this, &ReferenceWatch::OnMessagesShifted);
    // A new mission throws away every watch and shift, since their identities and step serials
    // belonged to the old one.
    connect(&editor_, &MissionEditor::missionReplaced, this, [this] {
        Reset();
        emit rowsChanged();
    });
}

void ReferenceWatch::Reset() {
    shifts_.clear();
    watched_.clear();
    base_ = Layout{};
    nextIdentity_ = 0;
    // Every slot has an identity, in use or not.
    for (int i = 0; i < kMaxFlightGroups; ++i) base_.flightGroups.push_back(nextIdentity_++);
    for (int i = 0; i < kMaxMessages; ++i) base_.messages.push_back(nextIdentity_++);
    base_.names = FlightGroupNames(editor_.doc(), editor_.platform());
}

const ReferenceWatch::Layout& ReferenceWatch::Current() const {
    // The shifts are made in the order of their steps: the last one done
    // left the records where they are.
    for (auto it = shifts_.rbegin(); it != shifts_.rend(); ++it)
        if (editor_.stepDone(it->serial)) return it->after;
    // With no shift done (none made yet, or all undone), records stand where they stood at Reset.
    return base_;
}

namespace {

// Gives the slot of an identity, or -1 when it is absent or sits at or beyond the live count. For
// example, order {5,3,9}, identity 9 and live 2 give -1.
int SlotOf(const std::vector<int>& order, int identity, int live) {
    const auto it = std::find(order.begin(), order.end(), identity);
    if (it == order.end()) return -1;
    const int slot = static_cast<int>(it - order.begin());
    return slot < live ? slot : -1;
}

// The clamp keeps a bad message count inside the message layout's size.
int LiveMessages(const MissionDocument& doc, Platform platform) {
    return std::clamp(doc.messageCount(platform), 0, kMaxMessages);
}

// Inserts a new identity at `at` (the last slot's drops out), or takes the
// one at `at` out (a new one fills the last slot).
void Move(std::vector<int>& order, int at, bool inserted, int& next) {
    // The vector keeps its length. With order {0,1,2,3} and next 10, an insert at 1 gives
    // {0,10,1,2} and a remove at 1 gives {0,2,3,10}. An out-of-range `at` changes nothing and uses
    // up no identity.
    if (at < 0 || at >= static_cast<int>(order.size())) return;
    if (inserted) {
        order.insert(order.begin() + at, next++);
        order.pop_back();
    } else {
        order.erase(order.begin() + at);
        order.push_back(next++);
    }
}

}  // namespace

void ReferenceWatch::OnShifted(const FlightGroupShift& shift) {
    Shift made;
    // The shift is tied to the newest history step, so Current() counts it only while that step is
    // done.
    made.serial = editor_.lastStepSerial();
    made.kind = shift.kind;
    made.at = shift.at;
    // `before` may point into shifts_. The new shift is appended only after the loop below, so the
    // reference stays valid while the loop reads it.
    const Layout& before = Current();
    made.after = before;
    std::vector<int>& order = made.after.flightGroups;
    if (shift.at >= 0 && shift.at < static_cast<int>(order.size())) {
        switch (shift.kind) {
            case FlightGroupShift::Kind::Insert: Move(order, shift.at, true, nextIdentity_); break;
            case FlightGroupShift::Kind::Remove:
                made.gone.push_back(order[static_cast<std::size_t>(shift.at)]);
                Move(order, shift.at, false, nextIdentity_);
                break;
            // A paste keeps every slot in place, but the record at `at` is a new one: its old
            // identity goes into `gone`, and the slot gets a fresh identity.
            case FlightGroupShift::Kind::Paste:
                made.gone.push_back(order[static_cast<std::size_t>(shift.at)]);
                order[static_cast<std::size_t>(shift.at)] = nextIdentity_++;
                break;
        }
    }
    // Names are taken after the shift, for the layout as it now stands.
    made.after.names = FlightGroupNames(editor_.doc(), editor_.platform());

    bool added = false;
    for (const ChangedReference& c : ChangedReferences(editor_.doc(), editor_.platform(), shift)) {
        // owner stays -1 for records that are not moved by slot (goals, briefing, mission). A
        // flight group or message owner whose number lies past the layout is skipped.
        int owner = -1;
        const auto n = static_cast<std::size_t>(c.ref.number);
        if (c.ref.owner == PlaceOwner::FlightGroup && n < made.after.flightGroups.size())
            owner = made.after.flightGroups[n];
        else if (c.ref.owner == PlaceOwner::Message && n < made.after.messages.size())
            owner = made.after.messages[n];
        else if (c.ref.owner == PlaceOwner::FlightGroup || c.ref.owner == PlaceOwner::Message)
            continue;
        // A reference already watched, holding the same byte, stays about
        // the flight group first chosen.
        const auto same = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) {
            // For a reference with no movable owner, the record number must match as well. A watch
            // whose first step was undone does not absorb the new shift.
            return !w.kept && w.owner == owner && w.site.owner == c.ref.owner && w.site.sub == c.ref.sub &&
                   w.site.offset == c.ref.offset && w.site.kind == c.ref.kind &&
                   (owner >= 0 || w.site.number == c.ref.number) && w.value == c.ref.value &&
                   editor_.stepDone(w.shifts.front().first);
        });
        if (same != watched_.end()) {
            same->shifts.emplace_back(made.serial, shift.kind);
            continue;
        }
        Watched w;
        w.site = c.ref;
        w.owner = owner;
        w.value = c.ref.value;
        // chosen is the identity that the byte named before the shift, so it follows that flight
        // group through later moves.
        w.chosen = before.flightGroups[static_cast<std::size_t>(c.ref.value)];
        w.chosenName = c.nameBefore;
        w.chosenSlot = c.ref.value;
        w.shifts.emplace_back(made.serial, shift.kind);
        watched_.push_back(std::move(w));
        added = true;
    }
    shifts_.push_back(std::move(made));
    // rowsAdded fires only when a new watch was made; a shift absorbed by an existing watch only
    // changes rows.
    if (added) emit rowsAdded();
    emit rowsChanged();
}

void ReferenceWatch::OnMessagesShifted(int at, bool inserted) {
    Shift made;
    made.serial = editor_.lastStepSerial();
    // A message shift leaves `kind` at its default; Text skips it because flightGroups is false.
    made.flightGroups = false;
    made.at = at;
    made.after = Current();
    Move(made.after.messages, at, inserted, nextIdentity_);
    shifts_.push_back(std::move(made));
    emit rowsChanged();
}

// Only flight group and message owners are moved by slot. Any other owner keeps the number it was
// recorded with.
std::optional<FlightGroupReference> ReferenceWatch::SiteNow(const Watched& w, const Layout& layout) const {
    FlightGroupReference site = w.site;
    if (w.site.owner == PlaceOwner::FlightGroup)
        site.number = SlotOf(layout.flightGroups, w.owner, editor_.flightGroupCount());
    else if (w.site.owner == PlaceOwner::Message)
        site.number = SlotOf(layout.messages, w.owner, LiveMessages(editor_.doc(), editor_.platform()));
    if (site.number < 0) return std::nullopt;
    return site;
}

bool ReferenceWatch::Stands(const Watched& w, const Layout& layout, FlightGroupReference& site) const {
    // An undone first shift hides the row; a redo brings it back.
    if (w.kept || !editor_.stepDone(w.shifts.front().first)) return false;
    const auto now = SiteNow(w, layout);
    if (!now) return false;
    site = *now;
    // The designer wrote another byte since (or pointed it back).
    if (ReadFlightGroupReference(editor_.doc(), editor_.platform(), site) != w.value) return false;
    site.value = w.value;
    // If the chosen flight group is gone, SlotOf gives -1, which never equals a byte, so the row
    // stands. If an undo or another move puts the chosen group back at the slot the byte names,
    // the row stops standing.
    return SlotOf(layout.flightGroups, w.chosen, editor_.flightGroupCount()) != w.value;
}

std::string ReferenceWatch::Text(const Watched& w, const Layout& /*layout*/, int target) const {
    // The kind reported is that of the newest shift of this watch that is still done. If none is
    // done, the first one is used.
    FlightGroupShift::Kind op = w.shifts.front().second;
    for (auto it = w.shifts.rbegin(); it != w.shifts.rend(); ++it)
        if (editor_.stepDone(it->first)) {
            op = it->second;
            break;
        }
    // The names as they stand now (a flight group may have been renamed).
    const std::vector<std::string> names = FlightGroupNames(editor_.doc(), editor_.platform());
    // With the chosen flight group gone, the kind comes instead from the first done flight-group
    // shift that took its identity out.
    if (target < 0) {
        // The shift that took the chosen flight group out.
        for (const Shift& s : shifts_) {
            if (!s.flightGroups || std::find(s.gone.begin(), s.gone.end(), w.chosen) == s.gone.end()) continue;
            if (!editor_.stepDone(s.serial)) continue;
            op = s.kind;
            break;
        }
    }
    return ChangedReferenceText({op, w.value, names, w.chosenName, w.chosenSlot, target});
}

std::vector<ReferenceWatch::Row> ReferenceWatch::standingRows() const {
    std::vector<Row> rows;
    const Layout& layout = Current();
    for (int i = 0; i < static_cast<int>(watched_.size()); ++i) {
        const Watched& w = watched_[static_cast<std::size_t>(i)];
        Row row;
        if (!Stands(w, layout, row.ref)) continue;
        const int target = SlotOf(layout.flightGroups, w.chosen, editor_.flightGroupCount());
        // The id is the index into watched_. Watches are never erased (Keep only marks them), so
        // ids stay valid across refreshes.
        row.id = i;
        row.text = Text(w, layout, target);
        row.canPointBack = target >= 0;
        if (target < 0) row.whyNot = QuotedFlightGroup(w.chosenName, w.chosenSlot) + " is no longer in the mission";
        // One row per reference: the later watch of a site wins.
        std::erase_if(rows, [&](const Row& r) { return r.ref.SameSite(row.ref) && r.ref.sub == row.ref.sub; });
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// The record that holds a reference.
EditedRecord RecordOf(const FlightGroupReference& ref) {
    // Chooses the record the edit step is filed under. Question and mission owners fall back to
    // the whole mission.
    switch (ref.owner) {
        case PlaceOwner::FlightGroup: return EditedRecord::flightGroup(ref.number);
        case PlaceOwner::Message: return EditedRecord::message(ref.number);
        case PlaceOwner::TieGlobalGoal: return EditedRecord::globalGoal(0, ref.number);
        case PlaceOwner::TeamGlobalGoal: return EditedRecord::globalGoal(ref.number, ref.sub);
        case PlaceOwner::Briefing: return EditedRecord::briefing(ref.number, ref.offset);
        case PlaceOwner::PreQuestion:
        case PlaceOwner::PostQuestion:
        case PlaceOwner::Mission: break;
    }
    return EditedRecord::mission();
}

}  // namespace

bool ReferenceWatch::pointBack(int id) {
    if (id < 0 || id >= static_cast<int>(watched_.size())) return false;
    const Watched& w = watched_[static_cast<std::size_t>(id)];
    const Layout& layout = Current();
    FlightGroupReference site;
    // Stands is checked again because history may have moved since the row was shown. A reference
    // that no longer stands is left untouched.
    if (!Stands(w, layout, site)) return false;
    const int target = SlotOf(layout.flightGroups, w.chosen, editor_.flightGroupCount());
    if (target < 0) return false;
    {
        // The block ends the edit before the reselection and the signal below, so they see the
        // finished step.
        const auto edit = editor_.edit(RecordOf(site));
        if (!WriteFlightGroupReference(editor_.doc(), editor_.platform(), site, target)) return false;
    }
    // The parts that show the owner show it again.
    if (site.owner == PlaceOwner::FlightGroup) editor_.selectFlightGroup(editor_.currentFlightGroup());
    emit rowsChanged();
    return true;
}

void ReferenceWatch::keep(int id) {
    if (id < 0 || id >= static_cast<int>(watched_.size())) return;
    // The watch stays in watched_ so later ids do not move; Stands ignores it from now on.
    watched_[static_cast<std::size_t>(id)].kept = true;
    emit rowsChanged();
}

// ------------------------------------------------------------------ window

ProblemsWindow::ProblemsWindow(MissionEditor& editor, ReferenceWatch& watch, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), watch_(watch) {
    setObjectName(QStringLiteral("frmProblems"));
    setWindowTitle(QStringLiteral("Problems"));
    StandBesideDialogs(*this);
    auto* column = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("IDproblemsSummary"));
    column->addWidget(summary_);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("IDproblems"));
    list_->setColumnCount(4);
    // Column 3 has no header; it holds the buttons of reference rows.
    list_->setHeaderLabels({QString(), QStringLiteral("Where"), QStringLiteral("Problem"), QString()});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    list_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    list_->setColumnWidth(1, 300);
    column->addWidget(list_);
    resize(900, 320);

    timer_.setSingleShot(true);
    timer_.setInterval(kRecheckDelayMs);
    // A timeout while hidden leaves stale_ set, and showEvent then does the refresh.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (isVisible()) Refresh();
    });
    connect(list_, &QTreeWidget::itemActivated, this, &ProblemsWindow::OnActivated);
    connect(list_, &QTreeWidget::currentItemChanged, this, &ProblemsWindow::OnCurrentRowChanged);
    // Undo and redo here too, as in the main window.
    auto* undo = new QAction(this);
    undo->setShortcuts(QKeySequence::Undo);
    connect(undo, &QAction::triggered, &editor_, &MissionEditor::undo);
    auto* redo = new QAction(this);
    // Redo has two keys of its own rather than the platform's standard one.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(redo, &QAction::triggered, &editor_, &MissionEditor::redo);
    addAction(undo);
    addAction(redo);
    connect(&editor_, &MissionEditor::edited, this, &ProblemsWindow::Schedule);
    connect(&editor_, &MissionEditor::documentRestored, this, &ProblemsWindow::Schedule);
    connect(&editor_, &MissionEditor::missionReplaced, this, &ProblemsWindow::Schedule);
    connect(&editor_, &MissionEditor::flightGroupsChanged, this, &ProblemsWindow::Schedule);
    connect(&watch_, &ReferenceWatch::rowsChanged, this, &ProblemsWindow::Schedule);
    // A Remove, Insert or Paste is one command, not a key of a word being
    // typed: the references it changed are shown as soon as it is over.
    // (Once the command's own announcements are over; a window that came
    // up for it has shown them already.)
    connect(&watch_, &ReferenceWatch::rowsAdded, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // shownStep_ already matching means a refresh since the command (for example, the
                // one made when the window was shown) has listed its rows.
                if (isVisible() && editor_.lastStepSerial() != shownStep_) Refresh();
            },
            Qt::QueuedConnection);
    });
}

void ProblemsWindow::Schedule() {
    stale_ = true;
    // Only a key's worth of work here: the check waits for a pause.
    timer_.start();
}

void ProblemsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window that was hidden while edits came in is checked once, when it appears.
    if (stale_) Refresh();
}

void ProblemsWindow::Refresh() {
    timer_.stop();
    stale_ = false;
    // Recording the step lets the queued rowsAdded handler skip a second refresh for the same
    // step.
    shownStep_ = editor_.lastStepSerial();
    // The row the designer is on, found again below; and whether the
    // keyboard was on one of the row buttons that go with the list.
    const RowKey current = KeyOf(*list_, list_->currentItem());
    QWidget* focused = QApplication::focusWidget();
    const bool onRowButton = focused != nullptr && focused != list_ && list_->isAncestorOf(focused);
    const bool onList = focused == list_ || onRowButton;
    // Key, focus and scroll position are read before the clear destroys the items and their
    // buttons.
    const int scrolled = list_->verticalScrollBar()->value();
    {
        // Filling the list is no move of the designer's.
        const QSignalBlocker quiet(list_);
        list_->clear();
    }
    const Platform platform = editor_.platform();
    // Only TIE Fighter and XvT missions are checked. Otherwise the list stays empty and stale_
    // stays cleared until the next edit.
    if (!editor_.missionOpen() || (platform != Platform::TieFighter && platform != Platform::Xvt)) {
        summary_->setText(QStringLiteral("No mission is open."));
        return;
    }
    MissionDocument& doc = editor_.doc();
    const std::vector<ReferenceWatch::Row> references = watch_.standingRows();
    const std::vector<Finding> findings = checker_.Check(doc, platform);

    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(references.size() + findings.size()));
    // Reference rows go first, so items[k] for k below references.size() is reference k. The
    // button loop below depends on this order.
    for (const ReferenceWatch::Row& row : references) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QStringLiteral("Changed"));
        SetRowText(*item, PlaceWords(row.ref.Place(), doc, platform), row.text);
        item->setData(0, kPathRole, Utf8(row.ref.Path()));
        item->setData(0, kReferenceRole, row.id);
        items.push_back(item);
    }
    int errors = 0, warnings = 0;
    // Any severity other than Error counts as a warning.
    for (const Finding& f : findings) ++(f.severity == Severity::Error ? errors : warnings);
    // A mission of random bytes can have thousands of findings; the list
    // shows the first of them and says how many more there are.
    const std::size_t shown = std::min(findings.size(), static_cast<std::size_t>(kListedFindings));
    for (std::size_t k = 0; k < shown; ++k) {
        const Finding& f = findings[k];
        auto* item = new QTreeWidgetItem;
        const bool error = f.severity == Severity::Error;
        item->setText(0, error ? QStringLiteral("Error") : QStringLiteral("Warning"));
        SetRowText(*item, f.place, f.text);
        item->setData(0, kPathRole, Utf8(f.path));
        item->setData(0, kReferenceRole, -1);
        items.push_back(item);
    }
    // The extra row has no path and no watch id, so activating it does nothing.
    if (findings.size() > shown) {
        auto* more = new QTreeWidgetItem;
        more->setText(2, QStringLiteral("and %1 more").arg(findings.size() - shown));
        more->setData(0, kReferenceRole, -1);
        items.push_back(more);
    }
    {
        const QSignalBlocker quiet(list_);
        list_->addTopLevelItems(items);
    }

    // Each changed reference: "Point it back" and "Keep". They belong to
    // their row: a screen reader names them with it, and only the current
    // row's take the keyboard (see OnCurrentRowChanged).
    for (std::size_t k = 0; k < references.size(); ++k) {
        const ReferenceWatch::Row& reference = references[k];
        QTreeWidgetItem* item = items[static_cast<qsizetype>(k)];
        const int r = reference.id;
        const QString where = item->text(1);
        const QString about = where + QStringLiteral(": ") + item->text(2);
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* back = new QToolButton(box);
        back->setText(QStringLiteral("Point it back"));
        back->setObjectName(QStringLiteral("IDpointBack(%1)").arg(r));
        back->setEnabled(reference.canPointBack);
        if (!reference.canPointBack) back->setToolTip(Utf8(reference.whyNot));
        back->setAccessibleName(back->text() + QStringLiteral(", ") + where);
        back->setAccessibleDescription(reference.canPointBack ? about
                                                              : about + QStringLiteral(". ") + Utf8(reference.whyNot));
        auto* keep = new QToolButton(box);
        keep->setText(QStringLiteral("Keep"));
        keep->setObjectName(QStringLiteral("IDkeep(%1)").arg(r));
        keep->setAccessibleName(keep->text() + QStringLiteral(", ") + where);
        keep->setAccessibleDescription(about);
        row->addWidget(back);
        row->addWidget(keep);
        // The list is filled again once the click is over (the buttons go
        // with it).
        connect(back, &QToolButton::clicked, this, [this, r] {
            watch_.pointBack(r);
            QMetaObject::invokeMethod(this, &ProblemsWindow::Refresh, Qt::QueuedConnection);
        });
        connect(keep, &QToolButton::clicked, this, [this, r] {
            watch_.keep(r);
            QMetaObject::invokeMethod(this, &ProblemsWindow::Refresh, Qt::QueuedConnection);
        });
        list_->setItemWidget(item, 3, box);
        // Every row's buttons start outside the Tab chain; only the current row's are let in
        // further down.
        SetRowButtonsFocusable(item, false);
    }

    // The designer stays on the row, or on the one that took its place.
    if (current.row >= 0) {
        if (QTreeWidgetItem* again = Find(current)) {
            list_->setCurrentItem(again);
            // Restoring the old offset first keeps the view where it was; scrollToItem moves it
            // only if the row is out of sight.
            list_->verticalScrollBar()->setValue(scrolled);
            list_->scrollToItem(again);
        }
    }
    SetRowButtonsFocusable(list_->currentItem(), true);
    // The focused button may have been destroyed by the clear, so focus goes back to the list. It
    // is only taken while this window is active.
    if (onList && isActiveWindow()) list_->setFocus(Qt::OtherFocusReason);

    // For example, 1 error, 3 warnings and 2 standing references read "1 error, 3 warnings, 2
    // changed references".
    QString text = Counted(errors, "error", "errors") + QStringLiteral(", ") +
                   Counted(warnings, "warning", "warnings");
    if (!references.empty())
        text += QStringLiteral(", ") +
                Counted(static_cast<int>(references.size()), "changed reference", "changed references");
    summary_->setText(text);
}

ProblemsWindow::RowKey ProblemsWindow::KeyOf(const QTreeWidget& list, const QTreeWidgetItem* item) {
    RowKey key;
    // A null item gives row -1, which makes Refresh skip restoring the row.
    if (item == nullptr) return key;
    key.reference = item->data(0, kReferenceRole).toInt();
    key.path = item->data(0, kPathRole).toString();
    key.text = item->text(2);
    key.row = list.indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    return key;
}

QTreeWidgetItem* ProblemsWindow::Find(const RowKey& key) const {
    const int count = list_->topLevelItemCount();
    if (count == 0) return nullptr;
    QTreeWidgetItem* samePath = nullptr;
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        const int reference = item->data(0, kReferenceRole).toInt();
        // A reference key matches only its own watch id. If that row is gone, the search falls
        // through to the position fallback, not to a path match.
        if (key.reference >= 0) {
            if (reference == key.reference) return item;
            continue;
        }
        if (reference >= 0 || item->data(0, kPathRole).toString() != key.path) continue;
        if (item->text(2) == key.text) return item;
        if (samePath == nullptr) samePath = item;
    }
    if (samePath != nullptr) return samePath;
    // Last resort: the row at the old position, clamped to the list. For example, old row 7 in a
    // list of 5 gives row 4.
    return list_->topLevelItem(std::clamp(key.row, 0, count - 1));
}

void ProblemsWindow::SetRowButtonsFocusable(QTreeWidgetItem* item, bool focusable) {
    if (item == nullptr) return;
    QWidget* box = list_->itemWidget(item, 3);
    // Finding rows have no widget in column 3, so nothing is done for them.
    if (box == nullptr) return;
    QWidget* previous = list_;
    for (QToolButton* button : box->findChildren<QToolButton*>()) {
        button->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
        if (!focusable) continue;
        // Tab goes from the list to this row's buttons, then back to the list.
        setTabOrder(previous, button);
        previous = button;
    }
}

void ProblemsWindow::OnCurrentRowChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // Previous goes first, so only one row's buttons are ever in the Tab chain.
    SetRowButtonsFocusable(previous, false);
    SetRowButtonsFocusable(current, true);
}

void ProblemsWindow::OnActivated(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const std::string path = item->data(0, kPathRole).toString().toStdString();
    // Only the "and N more" row has no path.
    if (path.empty()) return;
    const RowKey key = KeyOf(*list_, item);
    QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
    // OpenPlace may open a dialog that runs while this window is closed or destroyed. The guard
    // stops the return of focus in that case.
    const QPointer<ProblemsWindow> alive(this);
    if (!OpenPlace(editor_, PlaceOfPath(path), owner) || !alive || !isVisible()) return;
    // The dialog is closed: the keyboard comes back to the list, on the row
    // it was opened from (the list may have been filled anew meanwhile).
    raise();
    activateWindow();
    if (QTreeWidgetItem* again = Find(key)) list_->setCurrentItem(again);
    FocusVisibly(list_);
}

// ------------------------------------------------------------------ command

namespace {

// The command's state, owned by the main window: the session's reference
// rows and the window once made.
class ProblemsCommand : public QObject {
public:
    // Parented to the main window, so the command, its watch and the window are destroyed with it.
    // The watch is built at once, so changes are tracked before the window exists.
    ProblemsCommand(MissionEditor& editor, QWidget& window)
        : QObject(&window), editor_(editor), window_(window), watch_(editor) {}

    ReferenceWatch& watch() { return watch_; }
    ProblemsWindow* Window() {
        // A window that was destroyed is made again, with the same watch, so no rows are lost.
        if (problems_.isNull()) problems_ = new ProblemsWindow(editor_, watch_, &window_);
        return problems_.data();
    }

private:
    MissionEditor& editor_;
    QWidget& window_;
    ReferenceWatch watch_;
    QPointer<ProblemsWindow> problems_;
};

}  // namespace

void AddProblemsCommand(QMenu& view, MissionEditor& editor, QWidget& window) {
    auto* command = new ProblemsCommand(editor, window);
    QAction* action = view.addAction(QStringLiteral("&Problems"));
    action->setObjectName(QStringLiteral("mnuProblems"));
    QObject::connect(action, &QAction::triggered, command, [command] {
        ProblemsWindow* w = command->Window();
        w->show();
        // WA_ShowWithoutActivating, once set below, stays set. Showing from the menu therefore
        // raises and activates explicitly.
        w->raise();
        w->activateWindow();
    });
    // A reference that now names another flight group is shown at once,
    // without taking the keyboard from the main window.
    QObject::connect(&command->watch(), &ReferenceWatch::rowsAdded, command, [command] {
        ProblemsWindow* w = command->Window();
        // A window already on screen refreshes through its own queued rowsAdded handler.
        if (w->isVisible()) return;
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
    });
}

}  // namespace qmr
