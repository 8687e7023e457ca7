// The one way edits made through the forms reach the mission. It holds the
// session and the prompts, offers the operations that change what several
// parts show, and announces each change with a signal; the roster, the
// clipboard, the general panel, the map and every dialog listen to what
// they show and never call one another.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

#include "editor/core/edited_record.h"
#include "editor/core/flight_group_refs.h"
#include "editor/core/document_history.h"
#include "editor/prompts.h"
#include "editor/session.h"

namespace qmr {

class MissionEditor : public QObject {
    Q_OBJECT
public:
    MissionEditor(Session& session, Prompts& prompts, QObject* parent = nullptr);
    ~MissionEditor() override;

    // The window that owns the editor's message boxes.
    void setPromptParent(QWidget* parent) { promptParent_ = parent; }
    QWidget* promptParent() const { return promptParent_; }

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    Prompts& prompts() { return prompts_; }
    MissionDocument& doc() { return session_.doc; }
    const MissionDocument& doc() const { return session_.doc; }
    SessionState& state() { return session_.state; }
    const LookupTables& tables() const { return session_.tables; }
    Platform platform() const { return session_.state.platform; }
    bool missionOpen() const { return session_.missionOpen(); }
    bool suppressed() const { return session_.suppressEvents; }

    // Flight groups of the live platform.
    int flightGroupCount() const;
    int currentFlightGroup() const { return session_.roster.currentIndex; }
    bool isFlightGroup(int index) const { return index >= 0 && index < flightGroupCount(); }
    TieFlightGroup& tieFlightGroup(int index);
    XvtFlightGroup& xvtFlightGroup(int index);
    // All bytes of flight group `index` of the live platform (empty with no
    // platform or an index outside the slots).
    std::span<std::uint8_t> flightGroupBytes(int index);
    // The stored name of flight group `index` (up to the first NUL).
    std::string flightGroupName(int index) const;

    // One edit of the mission: the one way a form changes it. Open it,
    // naming the record it writes, before writing, and let it close after:
    //
    //     auto edit = editor.edit(EditedRecord::flightGroup(index));
    //     *byte = value;
    //
    // When it closes, what changed in the document since the last step is
    // recorded as one step of the undo history and the changed state is
    // brought up to date; an edit that changed no byte records nothing. An
    // edit opened while another is open is part of the outer one.
    //
    // A key typed into a box is an edit by typing: keys that follow one
    // another into the same box for the same record are one step of the
    // history. Whether keys fold is decided by what the scopes name, and by
    // nothing else.
    class Edit {
    public:
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

    private:
        friend class MissionEditor;
        Edit(MissionEditor& editor, const EditedRecord& record, const QObject* typingBox);
        MissionEditor& editor_;
    };
    [[nodiscard]] Edit edit(const EditedRecord& record) { return Edit(*this, record, nullptr); }
    [[nodiscard]] Edit typing(const EditedRecord& record, const QObject* box) {
        return Edit(*this, record, box);
    }
    // Called when an edit opens while bytes written outside any edit are
    // still unrecorded (a write that named no record). Unset, such bytes
    // become a step of their own; tests set it to fail instead.
    // `where` names the first byte found (its flat position in the history's
    // image of the document).
    static void (*unscopedWriteSeen)(const std::string& where);

    // Whether the mission differs from the file last opened or saved (a new
    // mission never saved always does); `SessionState::dirty` says the same.
    // dirtyChanged announces each change of it.
    bool isDirty() const { return session_.state.dirty != 0; }

    // Makes flight group `index` current and announces it (also when it
    // already was current: everything that shows it is refreshed).
    void selectFlightGroup(int index);
    // "Next" (+1) and "Previous" (-1): the neighbour becomes current; at the
    // ends the current flight group is selected again.
    void stepFlightGroup(int step);
    // The pointer rests on flight group `index` (a roster row or a map icon):
    // the roster's hovered entry, with its craft type in the status panel.
    void hoverFlightGroup(int index);

    // The roster's commands. Each does nothing while no mission is open and
    // reports its refusals in the messages of the roster and the clipboard.
    // A new flight group after the current one, made current.
    bool addFlightGroup();
    // Cuts the current flight group to the clipboard.
    bool removeFlightGroup();
    // Appends the current flight group to the clipboard.
    bool copyToClipboard();
    // Overwrites the current flight group with the clipboard's current entry.
    bool pasteFromClipboard();
    // The clipboard menu's "Clear &Me" and "Clear &All".
    void clearClipboardEntry();
    void clearClipboard();

    // Shows a craft type name in the main window's status panel (empty
    // clears it); showCraftTypeOf shows flight group `index`'s.
    void showCraftType(const QString& name);
    void showCraftTypeOf(int index);

    // Announce an edit written into the document inside an edit scope, to
    // whatever shows it. They record nothing.
    void nameEdited(int index, const QString& shownText);
    void iffEdited(int index);
    void craftEdited(int index);
    void coordinatesEdited(int index);
    // Rebuilds the global group and unit lists first.
    void globalGroupEdited(int index);

    // Announce changes of the set of flight groups (which may also make
    // another flight group current), of the clipboard and of the whole
    // mission (new, opened, closed).
    void flightGroupsReplaced();
    void clipboardReplaced();
    // After the edit scope of a radio message's Insert or Delete has closed.
    void messagesMoved(int at, bool inserted) { emit messagesShifted(at, inserted); }
    void missionReplacedNow();

    // A briefing event chosen in one window (the animation editor's list, a
    // mark on the player's timeline): every window that shows briefing
    // events follows. `event` is -1 when only the briefing was chosen.
    void chooseBriefingEvent(int briefing, int event);
    // Asks for the briefing player, at `briefing` and `event` (-1: none).
    void showBriefingPlayer(int briefing, int event);

    // The undo history of the open mission. Every step is read off the
    // document when an edit closes; undo and redo put the bytes back and
    // announce them, so every part shows the restored state. The oldest
    // steps are dropped once the steps hold more than the history's budget
    // of memory.
    QUndoStack& history() { return history_; }
    void undo();
    void redo();
    // Whether undo or redo has a step to take where the designer stands
    // (inside an open dialog: only steps made since it opened).
    bool canUndo() const;
    bool canRedo() const;
    // While a dialog is open, undo and redo reach only the steps made since
    // it opened; once it closes the whole history is reachable again.
    // EditorDialog calls these when it is made and taken down.
    void dialogOpened(const QObject* dialog);
    void dialogClosed(const QObject* dialog);
    // Whether a dialog is open. The windows of the View menu stay usable
    // beside it, but the current flight group stays what it was when the
    // dialog opened (the dialog edits that one): selectFlightGroup keeps it.
    bool dialogOpen() const { return !dialogFloors_.empty(); }
    // The heap the history's steps may hold before the oldest are dropped.
    static constexpr std::size_t kHistoryBudget = std::size_t{64} << 20;
    void setHistoryBudget(std::size_t bytes) { historyBudget_ = bytes; }
    std::size_t historyBytes() const { return historyBytes_; }
    // Records any change not yet recorded as a step of its own.
    void recordPending();
    // Every step of the history has a number no other step of the session
    // ever gets. lastStepSerial is the number of the step just done (the one
    // undo would take back; 0 with none). stepDone says whether the step of
    // a number is done now: its bytes are in the document. A step dropped
    // from the history's start to keep within the budget stays done; one
    // thrown away with the redo steps, or whose keys took themselves back,
    // is never done again.
    std::uint64_t lastStepSerial() const;
    bool stepDone(std::uint64_t serial) const;
    // An edit that lasts over several events (a point dragged on a map):
    // from begin to end every change is written and announced as usual but
    // recorded only at the end, as one step. An edit that ends with every
    // byte as it began records nothing. Undo
    // and redo wait until it has ended.
    void beginLastingEdit();
    void endLastingEdit();
    bool lastingEdit() const { return lasting_; }
    // Starts a fresh history from the document and `dirty` as they stand
    // (the mission was made, opened or closed; missionReplacedNow does it
    // too).
    void startHistory();
    // A save wrote the document as it stands: the saved point of the
    // history, where `dirty` is clear.
    void markSaved();

signals:
    void currentFlightGroupChanged(int index);
    void flightGroupHovered(int index);
    void flightGroupNameChanged(int index, const QString& shownText);
    void flightGroupIffChanged(int index);
    void flightGroupCraftChanged(int index);
    void flightGroupCoordinatesChanged(int index);
    void flightGroupGlobalGroupChanged(int index);
    void flightGroupsChanged();
    void clipboardChanged();
    void missionReplaced();
    void craftTypeShown(const QString& name);
    // Undo or redo has put earlier bytes back anywhere in the mission: every
    // open form shows the document again.
    void documentRestored();
    // The mission has come to differ from its file (true) or is the same as
    // it again (false): after an edit, an undo or redo, a save, or when a
    // mission is made, opened or closed. Emitted only on a change.
    void dirtyChanged(bool dirty);
    // The document's bytes changed: an edit was recorded, or undo or redo
    // put other bytes back.
    void edited();
    // Insert, Remove or Paste moved flight groups; the step is recorded.
    void flightGroupsShifted(const qmr::FlightGroupShift& shift);
    // The messages editor's Insert put a blank message at `at` (inserted),
    // or its Delete took message `at` out; the step is recorded.
    void messagesShifted(int at, bool inserted);
    void briefingEventChosen(int briefing, int event);
    void briefingPlayerRequested(int briefing, int event);

private:
    Session& session_;
    Prompts& prompts_;
    QPointer<QWidget> promptParent_;

    QUndoStack history_;
    std::unique_ptr<DocumentRecorder> recorder_;
    // What the open edit names: its record and, for a typed key, its box;
    // and the same of the last step while keys may still fold into it (the
    // box is null once it is gone, and never matches then).
    struct Scope {
        EditedRecord record;
        QPointer<const QObject> box;
    };
    Scope scope_;
    std::optional<Scope> lastTyping_;
    // A new mission that was never saved differs from any file.
    bool neverSaved_ = false;
    bool announcedDirty_ = false;
    bool restoring_ = false;
    int openEdits_ = 0;
    // Steps are numbered as they are made; an open dialog reaches the steps
    // numbered from the first one made after it opened.
    std::uint64_t nextSerial_ = 1;
    // The numbers of steps thrown away undone (see stepDone).
    std::unordered_set<std::uint64_t> discarded_;
    void Discard(int from);
    std::vector<std::pair<const QObject*, std::uint64_t>> dialogFloors_;
    std::size_t historyBudget_ = kHistoryBudget;
    std::size_t historyBytes_ = 0;
    bool lasting_ = false;

    friend class HistoryStep;
    void RecordStep();
    void Record(DocumentStep step);
    void CheckUnscoped();
    bool Folds(const QObject* box) const;
    void DropOldestSteps();
    void UpdateDirty();
    bool Reachable(int index) const;
    void Restore(const DocumentStep& step, bool undo);
    void AnnounceRestored();

    bool live() const;
    void warn(const QString& title, const QString& text);
};

// Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redo while the focus is inside
// `owner` (a box that undoes its own typing keeps the keys while focused).
void AddHistoryShortcuts(QWidget& owner, MissionEditor& editor);

}  // namespace qmr
