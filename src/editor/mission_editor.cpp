#include "editor/mission_editor.h"

#include "editor/typing_source.h"

#include "editor/qt_text.h"
#include "editor/core/roster_ops.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

// One step of the history: the bytes an edit changed, old and new.
class HistoryStep : public QUndoCommand {
public:
    HistoryStep(MissionEditor& editor, DocumentStep step, const QObject* source)
        : editor_(editor), step_(std::move(step)), source_(source) {}

    void undo() override { editor_.Restore(step_, true); }
    void redo() override {
        // Pushing the step: its bytes are in the document already.
        if (pushed_) editor_.Restore(step_, false);
        pushed_ = true;
    }
    const QObject* source() const { return source_; }
    void Absorb(const DocumentStep& later) { step_.Absorb(later); }

private:
    MissionEditor& editor_;
    DocumentStep step_;
    const QObject* source_;
    bool pushed_ = false;
};

MissionEditor::MissionEditor(Session& session, Prompts& prompts, QObject* parent)
    : QObject(parent),
      session_(session),
      prompts_(prompts),
      recorder_(std::make_unique<DocumentRecorder>(session.doc)) {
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

void MissionEditor::markChanged() { RecordStep(true); }

void MissionEditor::recordPending() { RecordStep(false); }

void MissionEditor::RecordStep(bool marking) {
    if (restoring_) return;
    if (marking) session_.state.dirty = 1;
    if (lasting_) return;  // recorded when the lasting edit ends
    DocumentStep step = recorder_->Capture();
    const QObject* source = typingSource_.data();
    if (step.empty()) return;
    // Keys typed one after another into the same box are one step, unless
    // the last one is the saved point (undoing must be able to reach it).
    const int top = history_.index();
    if (source && source == lastTypingSource_.data() && top == history_.count() && top > 0 &&
        history_.cleanIndex() != top) {
        auto* last = static_cast<HistoryStep*>(const_cast<QUndoCommand*>(history_.command(top - 1)));
        if (last->source() == source) {
            last->Absorb(step);
            return;
        }
    }
    lastTypingSource_ = source;
    history_.push(new HistoryStep(*this, std::move(step), source));
    if (!marking && history_.index() != history_.cleanIndex()) session_.state.dirty = 1;
}

void MissionEditor::beginLastingEdit() {
    if (lasting_) return;
    // What came before is a step of its own.
    recordPending();
    lasting_ = true;
    dirtyBeforeLasting_ = session_.state.dirty;
}

void MissionEditor::endLastingEdit() {
    if (!lasting_) return;
    lasting_ = false;
    const int before = history_.index();
    const TypingSource none(*this, nullptr);
    RecordStep(false);
    if (history_.index() == before) session_.state.dirty = dirtyBeforeLasting_;
}

void MissionEditor::startHistory() {
    lasting_ = false;
    lastTypingSource_ = nullptr;
    history_.clear();
    recorder_->Rebase();
    cleanDirty_ = session_.state.dirty;
}

void MissionEditor::markSaved() {
    // The writer recomputes derived words (a briefing's event words): they
    // are the saved state, not an edit.
    recorder_->Rebase();
    lastTypingSource_ = nullptr;
    cleanDirty_ = 0;
    history_.setClean();
}

void MissionEditor::undo() {
    if (lasting_) return;
    recordPending();
    if (!history_.canUndo()) return;
    lastTypingSource_ = nullptr;
    history_.undo();
    AnnounceRestored();
}

void MissionEditor::redo() {
    if (lasting_) return;
    recordPending();
    if (!history_.canRedo()) return;
    lastTypingSource_ = nullptr;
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
    session_.state.dirty = history_.isClean() ? cleanDirty_ : 1;
    // Lists of names are filled again first; then the parts show the set of
    // flight groups and the current one.
    emit documentRestored();
    if (live()) {
        emit flightGroupsChanged();
        showCraftTypeOf(currentFlightGroup());
    }
}

void MissionEditor::markTyped(const QObject* box) {
    const TypingSource source(*this, box);
    markChanged();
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
    if (!AddRosterEntry(session_.doc, platform(), session_.roster)) return false;
    showCraftTypeOf(currentFlightGroup());
    markChanged();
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
    if (!RemoveRosterEntry(session_.doc, p, session_.roster)) return false;
    showCraftTypeOf(currentFlightGroup());
    markChanged();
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
    if (!PasteFlightGroupFromClipboard(session_.doc, platform(), target, session_.clipboard,
                                       session_.clipboardView)) {
        return false;
    }
    showCraftTypeOf(target);
    markChanged();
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
    markChanged();
    emit flightGroupNameChanged(index, shownText);
}

void MissionEditor::iffEdited(int index) {
    markChanged();
    emit flightGroupIffChanged(index);
}

void MissionEditor::craftEdited(int index) {
    markChanged();
    showCraftTypeOf(index);
    emit flightGroupCraftChanged(index);
}

void MissionEditor::coordinatesEdited(int index) {
    markChanged();
    emit flightGroupCoordinatesChanged(index);
}

void MissionEditor::globalGroupEdited(int index) {
    RebuildGlobalLists(session_.doc, platform(), -1);
    RebuildGlobalLists(session_.doc, platform(), -2);
    markChanged();
    emit flightGroupGlobalGroupChanged(index);
}

void MissionEditor::flightGroupsReplaced() { emit flightGroupsChanged(); }

void MissionEditor::clipboardReplaced() { emit clipboardChanged(); }

void MissionEditor::missionReplacedNow() {
    startHistory();
    emit missionReplaced();
}

}  // namespace qmr
