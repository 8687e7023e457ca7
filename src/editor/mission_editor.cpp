#include "editor/mission_editor.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "editor/qt_text.h"
#include "editor/text_guard.h"
#include "editor/core/roster_ops.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

// One step of the history: the bytes an edit changed, old and new, and its
// number in the order steps are made.
class HistoryStep : public QUndoCommand {
public:
    struct Payload {
        DocumentStep step;
        std::uint64_t serial = 0;
    };

    HistoryStep(MissionEditor& editor, Payload payload)
        : editor_(editor), payload_(std::move(payload)) {
        Account();
    }
    ~HistoryStep() override { editor_.historyBytes_ -= cost_; }

    void undo() override { editor_.Restore(payload_.step, true); }
    void redo() override {
        // Pushing the step: its bytes are in the document already.
        if (pushed_) editor_.Restore(payload_.step, false);
        pushed_ = true;
    }
    std::uint64_t serial() const { return payload_.serial; }
    std::size_t cost() const { return cost_; }
    const DocumentStep& step() const { return payload_.step; }
    void Absorb(const DocumentStep& later) {
        payload_.step.Absorb(later);
        Account();
    }
    // Hands the step's bytes to a new step of a rebuilt history.
    Payload Take() {
        editor_.historyBytes_ -= cost_;
        cost_ = 0;
        return std::move(payload_);
    }

private:
    void Account() {
        editor_.historyBytes_ -= cost_;
        // The command's own share: the object, its private part and text.
        cost_ = sizeof(HistoryStep) + 96 + payload_.step.memoryBytes();
        editor_.historyBytes_ += cost_;
    }

    MissionEditor& editor_;
    Payload payload_;
    std::size_t cost_ = 0;
    bool pushed_ = false;
};

namespace {

HistoryStep* StepAt(QUndoStack& history, int index) {
    return static_cast<HistoryStep*>(const_cast<QUndoCommand*>(history.command(index)));
}

}  // namespace

void (*MissionEditor::unscopedWriteSeen)(const std::string&) = nullptr;

MissionEditor::Edit::Edit(MissionEditor& editor, const EditedRecord& record,
                          const QObject* typingBox)
    : editor_(editor) {
    if (editor_.openEdits_++ > 0) return;  // part of the open edit
    if (unscopedWriteSeen) editor_.CheckUnscoped();
    editor_.scope_ = Scope{record, typingBox};
}

MissionEditor::Edit::~Edit() {
    if (--editor_.openEdits_ == 0) editor_.RecordStep();
}

namespace {
void LeaveHistoryKeysToWindows();
}  // namespace

MissionEditor::MissionEditor(Session& session, Prompts& prompts, QObject* parent)
    : QObject(parent),
      session_(session),
      prompts_(prompts),
      recorder_(std::make_unique<DocumentRecorder>(session.doc)) {
    announcedDirty_ = session_.state.dirty != 0;
    RefuseLinkDrops();
    LeaveHistoryKeysToWindows();
}

MissionEditor::~MissionEditor() {
    // The steps refer to the editor: they go first, telling no one.
    history_.blockSignals(true);
    history_.clear();
}

int MissionEditor::flightGroupCount() const {
    if (platform() == Platform::None) return 0;
    return session_.doc.flightGroupCount(platform());
}

TieFlightGroup& MissionEditor::tieFlightGroup(int index) {
    return session_.doc.tie.flightGroups.at(static_cast<std::size_t>(index));
}

XvtFlightGroup& MissionEditor::xvtFlightGroup(int index) {
    return session_.doc.xvt.flightGroups.at(static_cast<std::size_t>(index));
}

std::span<std::uint8_t> MissionEditor::flightGroupBytes(int index) {
    if (index < 0 || index > kMaxFlightGroups) return {};
    switch (platform()) {
        case Platform::TieFighter: return tieFlightGroup(index).bytes;
        case Platform::Xvt: return xvtFlightGroup(index).bytes;
        case Platform::None: break;
    }
    return {};
}

std::string MissionEditor::flightGroupName(int index) const {
    if (index < 0 || index > kMaxFlightGroups) return {};
    switch (platform()) {
        case Platform::TieFighter:
            return session_.doc.tie.flightGroups[static_cast<std::size_t>(index)].text(
                TieFlightGroup::name);
        case Platform::Xvt:
            return session_.doc.xvt.flightGroups[static_cast<std::size_t>(index)].text(
                XvtFlightGroup::name);
        case Platform::None: break;
    }
    return {};
}

void MissionEditor::CheckUnscoped() {
    // Bytes written since the last step belong to no scope: they are a step
    // of their own, never folded into another.
    if (lasting_ || restoring_ || openEdits_ > 1) return;
    DocumentStep unscoped = recorder_->Capture();
    if (unscoped.empty()) return;
    std::string where = "texts";
    if (!unscoped.runs.empty()) {
        int slot = -1;
        const DocumentStep::Run& run = unscoped.runs.front();
        const DocumentPart part = recorder_->Locate(run.position, slot);
        where = "position " + std::to_string(run.position) + " (part " +
                std::to_string(static_cast<int>(part)) + ", slot " + std::to_string(slot) +
                "), " + std::to_string(run.length) + " bytes, first " +
                std::to_string(unscoped.bytes[run.data]) + " -> " +
                std::to_string(unscoped.bytes[run.data + run.length]);
    }
    unscopedWriteSeen(where);
    scope_ = Scope{};
    Record(std::move(unscoped));
}

void MissionEditor::recordPending() {
    if (unscopedWriteSeen && openEdits_ == 0) CheckUnscoped();
    scope_ = Scope{};
    RecordStep();
}

void MissionEditor::RecordStep() {
    if (restoring_) return;
    if (lasting_) return;  // recorded when the lasting edit ends
    Record(recorder_->Capture());
}

void MissionEditor::Record(DocumentStep step) {
    const bool changed = !step.empty();
    if (changed) {
        const QObject* box = scope_.box.data();
        const int top = history_.index();
        HistoryStep* last = top > 0 && top == history_.count() ? StepAt(history_, top - 1) : nullptr;
        if (box && Folds(box) && last) {
            last->Absorb(step);
            if (last->step().changesNothing()) {
                // The keys took back what they typed: no step is left.
                discarded_.insert(last->serial());
                last->setObsolete(true);
                history_.undo();
                lastTyping_.reset();
            }
        } else {
            if (box) lastTyping_ = scope_;
            else lastTyping_.reset();
            Discard(history_.index());  // the redo steps go
            history_.push(new HistoryStep(*this, {std::move(step), nextSerial_++}));
            DropOldestSteps();
        }
    }
    scope_ = Scope{};
    UpdateDirty();
    if (changed) emit edited();
}

bool MissionEditor::Folds(const QObject* box) const {
    // Keys typed one after another into the same box for the same record
    // are one step, unless the last one is the saved point (undoing must be
    // able to reach it) or was made before the open dialog opened.
    const int top = history_.index();
    return lastTyping_ && lastTyping_->box.data() == box &&
           lastTyping_->record == scope_.record && top == history_.count() &&
           history_.cleanIndex() != top && Reachable(top - 1);
}

void MissionEditor::chooseBriefingEvent(int briefing, int event) {
    emit briefingEventChosen(briefing, event);
}

void MissionEditor::showBriefingPlayer(int briefing, int event) {
    emit briefingPlayerRequested(briefing, event);
}

void MissionEditor::DropOldestSteps() {
    const int count = history_.count();
    if (historyBytes_ <= historyBudget_ || count <= 1 || history_.index() != count) return;
    // Down to three quarters of the budget, so that the next steps do not
    // drop again at once; the newest step always stays.
    int first = 0;
    std::size_t bytes = historyBytes_;
    while (first < count - 1 && bytes > historyBudget_ / 4 * 3) {
        bytes -= StepAt(history_, first)->cost();
        ++first;
    }
    // QUndoStack drops steps from its start only through a count limit set
    // while it is empty: the steps kept are pushed into it again.
    std::vector<HistoryStep::Payload> kept;
    kept.reserve(static_cast<std::size_t>(count - first));
    for (int i = first; i < count; ++i) kept.push_back(StepAt(history_, i)->Take());
    const int clean = history_.cleanIndex();
    history_.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (clean >= first && static_cast<int>(i) == clean - first) history_.setClean();
        history_.push(new HistoryStep(*this, std::move(kept[i])));
    }
    if (clean == count) history_.setClean();
    else if (clean < first) history_.resetClean();
}

void MissionEditor::UpdateDirty() {
    const bool dirty = neverSaved_ || recorder_->DiffersFromSaved();
    session_.state.dirty = dirty ? 1 : 0;
    if (dirty == announcedDirty_) return;
    announcedDirty_ = dirty;
    emit dirtyChanged(dirty);
}

bool MissionEditor::Reachable(int index) const {
    if (index < 0 || index >= history_.count()) return false;
    if (dialogFloors_.empty()) return true;
    return StepAt(const_cast<QUndoStack&>(history_), index)->serial() >= dialogFloors_.back().second;
}

bool MissionEditor::canUndo() const { return Reachable(history_.index() - 1); }

bool MissionEditor::canRedo() const { return Reachable(history_.index()); }

void MissionEditor::dialogOpened(const QObject* dialog) {
    lastTyping_.reset();
    dialogFloors_.emplace_back(dialog, nextSerial_);
}

void MissionEditor::dialogClosed(const QObject* dialog) {
    lastTyping_.reset();
    std::erase_if(dialogFloors_, [dialog](const auto& floor) { return floor.first == dialog; });
}

void MissionEditor::beginLastingEdit() {
    if (lasting_) return;
    // What came before is a step of its own.
    recordPending();
    lasting_ = true;
}

void MissionEditor::endLastingEdit() {
    if (!lasting_) return;
    lasting_ = false;
    scope_ = Scope{};
    RecordStep();
}

void MissionEditor::Discard(int from) {
    for (int i = std::max(from, 0); i < history_.count(); ++i) discarded_.insert(StepAt(history_, i)->serial());
}

std::uint64_t MissionEditor::lastStepSerial() const {
    const int top = history_.index();
    return top > 0 ? StepAt(const_cast<QUndoStack&>(history_), top - 1)->serial() : 0;
}

bool MissionEditor::stepDone(std::uint64_t serial) const {
    if (serial == 0 || serial >= nextSerial_ || discarded_.contains(serial)) return false;
    // The numbers grow along the history.
    auto& history = const_cast<QUndoStack&>(history_);
    int low = 0, high = history.count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (StepAt(history, mid)->serial() < serial) low = mid + 1;
        else high = mid;
    }
    if (low < history.count() && StepAt(history, low)->serial() == serial) return low < history.index();
    // Not in the history: dropped from its start while done.
    return true;
}

void MissionEditor::startHistory() {
    lasting_ = false;
    lastTyping_.reset();
    Discard(history_.index());
    history_.clear();
    recorder_->Rebase();
    neverSaved_ = session_.state.dirty != 0;
    UpdateDirty();
}

void MissionEditor::markSaved() {
    // The writer recomputes derived words (a briefing's event words): they
    // are the saved state, not an edit.
    recorder_->Rebase();
    lastTyping_.reset();
    neverSaved_ = false;
    history_.setClean();
    UpdateDirty();
}

void MissionEditor::undo() {
    if (lasting_) return;
    recordPending();
    if (!canUndo()) return;
    lastTyping_.reset();
    history_.undo();
    AnnounceRestored();
}

void MissionEditor::redo() {
    if (lasting_) return;
    recordPending();
    if (!canRedo()) return;
    lastTyping_.reset();
    history_.redo();
    AnnounceRestored();
}

void MissionEditor::Restore(const DocumentStep& step, bool undo) {
    restoring_ = true;
    recorder_->Apply(step, undo);
    const Platform p = platform();
    // The flight group the step changed becomes current, the way the edit
    // left it; with none, the current one stays where it still exists.
    int changed = -1;
    for (const DocumentStep::Run& run : step.runs) {
        int slot = -1;
        const DocumentPart part = recorder_->Locate(run.position, slot);
        const bool ours = p == Platform::Xvt ? (part == DocumentPart::XvtFlightGroups ||
                                                part == DocumentPart::XvtGoalStrings)
                                             : part == DocumentPart::TieFlightGroups;
        if (ours && slot >= 0 && slot < kMaxFlightGroups && (changed < 0 || slot < changed))
            changed = slot;
    }
    if (live()) {
        RebuildGlobalLists(session_.doc, p, -1);
        RebuildGlobalLists(session_.doc, p, -2);
        const int count = flightGroupCount();
        int current = currentFlightGroup();
        if (changed >= 0 && changed < count) current = changed;
        if (current >= count) current = count - 1;
        if (current < 0 && count > 0) current = 0;
        session_.roster.currentIndex = static_cast<std::int16_t>(current);
    }
    restoring_ = false;
}

void MissionEditor::AnnounceRestored() {
    UpdateDirty();
    emit edited();
    // Lists of names are filled again first; then the parts show the set of
    // flight groups and the current one.
    emit documentRestored();
    if (live()) {
        emit flightGroupsChanged();
        showCraftTypeOf(currentFlightGroup());
    }
}

bool MissionEditor::live() const {
    const Platform p = platform();
    return missionOpen() && (p == Platform::TieFighter || p == Platform::Xvt);
}

void MissionEditor::warn(const QString& title, const QString& text) {
    prompts_.showMessage(promptParent_, title, text, QMessageBox::Warning, QMessageBox::Ok);
}

void MissionEditor::showCraftType(const QString& name) { emit craftTypeShown(name); }

void MissionEditor::showCraftTypeOf(int index) {
    const Platform p = platform();
    showCraftType(ToQString(CraftTypeName(p, FlightGroupCraftType(session_.doc, p, index))));
}

void MissionEditor::selectFlightGroup(int index) {
    if (!missionOpen()) return;
    if (dialogOpen() && index != currentFlightGroup()) return;
    // Keys typed after choosing a flight group start a step of their own.
    lastTyping_.reset();
    session_.roster.currentIndex = static_cast<std::int16_t>(index);
    emit currentFlightGroupChanged(index);
}

void MissionEditor::stepFlightGroup(int step) {
    if (suppressed() || !live() || !isFlightGroup(currentFlightGroup())) return;
    StepCurrentEntry(session_.roster, flightGroupCount(), step > 0 ? 1 : -1);
    selectFlightGroup(currentFlightGroup());
}

void MissionEditor::hoverFlightGroup(int index) {
    if (!missionOpen()) return;
    session_.roster.hoverIndex = static_cast<std::int16_t>(index);
    showCraftTypeOf(index);
    emit flightGroupHovered(index);
}

bool MissionEditor::addFlightGroup() {
    if (!live()) return false;
    if (flightGroupCount() >= kMaxFlightGroups) {
        warn(QStringLiteral("Create Flight Group"),
             QStringLiteral("Quillmar can support only 100 Flight Groups.  "));
        return false;
    }
    FlightGroupShift shift{FlightGroupShift::Kind::Insert, 0, FlightGroupNames(doc(), platform())};
    {
        const Edit edit = this->edit(EditedRecord::flightGroup(currentFlightGroup()));
        if (!AddRosterEntry(session_.doc, platform(), session_.roster)) return false;
    }
    showCraftTypeOf(currentFlightGroup());
    shift.at = currentFlightGroup();
    emit flightGroupsShifted(shift);
    emit flightGroupsChanged();
    return true;
}

bool MissionEditor::removeFlightGroup() {
    if (!live()) return false;
    const Platform p = platform();
    const int n = flightGroupCount();
    if (n <= 1) {
        warn(QStringLiteral("Delete Flight Group"),
             QStringLiteral("You must have at least 1 Flight Group!  "));
        return false;
    }
    if (!isFlightGroup(currentFlightGroup())) return false;

    // Removing is a cut: the flight group goes to the clipboard first.
    const int before = ClipboardCount(session_.clipboard, p);
    copyToClipboard();
    if (ClipboardCount(session_.clipboard, p) <= before) {
        warn(QStringLiteral("Delete Flight Group"),
             QStringLiteral("The Flight Group clipboard is presently full.  If you choose to "
                            "continue with this operation, the last flight group on the clipboard "
                            "will be overwritten.  Do you wish to continue?  "));
        return false;
    }
    const FlightGroupShift shift{FlightGroupShift::Kind::Remove, currentFlightGroup(),
                                 FlightGroupNames(doc(), p)};
    {
        const Edit edit = this->edit(EditedRecord::flightGroup(currentFlightGroup()));
        if (!RemoveRosterEntry(session_.doc, p, session_.roster)) return false;
    }
    showCraftTypeOf(currentFlightGroup());
    emit flightGroupsShifted(shift);
    emit flightGroupsChanged();
    return true;
}

bool MissionEditor::copyToClipboard() {
    if (!live()) return false;
    const CopyResult result = CopyFlightGroupToClipboard(
        session_.doc, platform(), currentFlightGroup(), session_.clipboard, session_.clipboardView);
    if (result == CopyResult::ClipboardFull) {
        warn(QStringLiteral("Flight Duplication Error"),
             QStringLiteral("The Flight Group clipboard can support only 100 objects.  "));
        return false;
    }
    if (result != CopyResult::Copied) return false;
    showCraftTypeOf(currentFlightGroup());
    emit clipboardChanged();
    return true;
}

bool MissionEditor::pasteFromClipboard() {
    if (!live()) return false;
    const int target = currentFlightGroup();
    const FlightGroupShift shift{FlightGroupShift::Kind::Paste, target,
                                 FlightGroupNames(doc(), platform())};
    {
        const Edit edit = this->edit(EditedRecord::flightGroup(currentFlightGroup()));
        if (!PasteFlightGroupFromClipboard(session_.doc, platform(), target, session_.clipboard,
                                           session_.clipboardView)) {
            return false;
        }
    }
    showCraftTypeOf(target);
    emit flightGroupsShifted(shift);
    emit flightGroupsChanged();
    return true;
}

void MissionEditor::clearClipboardEntry() {
    if (!live()) return;
    const int m = ClipboardCount(session_.clipboard, platform());
    if (m == 0) return;
    if (m == 1) {
        clearClipboard();
        return;
    }
    RemoveClipboardEntry(session_.clipboard, platform(), session_.clipboardView);
    emit clipboardChanged();
}

void MissionEditor::clearClipboard() {
    if (!live()) return;
    ClearClipboardEntries(session_.clipboard, platform(), session_.clipboardView);
    showCraftType(QString());
    emit clipboardChanged();
}

void MissionEditor::nameEdited(int index, const QString& shownText) {
    emit flightGroupNameChanged(index, shownText);
}

void MissionEditor::iffEdited(int index) {
    emit flightGroupIffChanged(index);
}

void MissionEditor::craftEdited(int index) {
    showCraftTypeOf(index);
    emit flightGroupCraftChanged(index);
}

void MissionEditor::coordinatesEdited(int index) {
    emit flightGroupCoordinatesChanged(index);
}

void MissionEditor::globalGroupEdited(int index) {
    RebuildGlobalLists(session_.doc, platform(), -1);
    RebuildGlobalLists(session_.doc, platform(), -2);
    emit flightGroupGlobalGroupChanged(index);
}

void MissionEditor::flightGroupsReplaced() { emit flightGroupsChanged(); }

void MissionEditor::clipboardReplaced() { emit clipboardChanged(); }

void MissionEditor::missionReplacedNow() {
    startHistory();
    emit missionReplaced();
}

namespace {

// A text box takes Ctrl+Z and the redo keys for its own typing. When it has
// nothing of its own to undo or redo, the keys are left to the window's
// shortcuts, which undo or redo the mission's last step. Ctrl+Y and
// Ctrl+Shift+Z are both redo inside a box as everywhere else, also where
// the system's box knows only one of them: the other is not left to the
// window while the box has typing of its own to redo.
class BoxHistoryKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* line = qobject_cast<QLineEdit*>(watched);
        auto* text = line ? nullptr : qobject_cast<QPlainTextEdit*>(watched);
        if (!line && !text) return false;
        const bool undo = key->matches(QKeySequence::Undo);
        const bool boxRedo = key->matches(QKeySequence::Redo);
        const bool redo = boxRedo ||
                          key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
                          key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        if (!undo && !redo) return false;
        const bool own = line ? !line->isReadOnly() &&
                                    (undo ? line->isUndoAvailable() : line->isRedoAvailable())
                              : !text->isReadOnly() && (undo ? text->document()->isUndoAvailable()
                                                             : text->document()->isRedoAvailable());
        // A redo key the box does not know itself redoes its typing here.
        const bool foreignRedo = redo && !undo && !boxRedo && own;
        if (type == QEvent::KeyPress) {
            if (!foreignRedo) return false;
            if (line) line->redo();
            else text->redo();
            return true;
        }
        if (foreignRedo) {
            event->accept();  // claimed for the box: the key press follows
            return true;
        }
        // Filtered and not accepted: the box does not claim the key.
        return !own;
    }
};

// Once for the application: every window's boxes leave the history keys
// to the window when they have nothing of their own to undo.
void LeaveHistoryKeysToWindows() {
    static QPointer<BoxHistoryKeys> boxKeys;
    if (!boxKeys && QCoreApplication::instance()) {
        boxKeys = new BoxHistoryKeys(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(boxKeys);
    }
}

}  // namespace

void AddHistoryShortcuts(QWidget& owner, MissionEditor& editor) {
    auto* undo = new QAction(&owner);
    undo->setObjectName(QStringLiteral("undoShortcut"));
    undo->setShortcuts(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(undo, &QAction::triggered, &editor, &MissionEditor::undo);
    auto* redo = new QAction(&owner);
    redo->setObjectName(QStringLiteral("redoShortcut"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                        QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(redo, &QAction::triggered, &editor, &MissionEditor::redo);
    owner.addAction(undo);
    owner.addAction(redo);
}

}  // namespace qmr
