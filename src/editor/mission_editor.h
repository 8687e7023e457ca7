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
#include <cstdint>
#include <memory>
#include <span>
#include <string>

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

    // Marks the document changed, and records what changed since the last
    // step as a step of the undo history.
    void markChanged();
    // Marks the document changed by a key typed into `box` (a text box that
    // is not one of the edit boxes of blocks.h, which say so themselves):
    // consecutive keys in one box are one step of the undo history.
    void markTyped(const QObject* box);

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

    // Announce an edit already written into the document; each also marks
    // the document changed.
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
    void missionReplacedNow();

    // The undo history of the open mission. Every step is read off the
    // document by markChanged; undo and redo put the bytes back and announce
    // them, so every part shows the restored state.
    QUndoStack& history() { return history_; }
    void undo();
    void redo();
    // Records any change not yet recorded as a step of its own.
    void recordPending();
    // An edit that lasts over several events (a point dragged on a map):
    // from begin to end every change is written and announced as usual but
    // recorded only at the end, as one step. An edit that ends with every
    // byte as it began records nothing and leaves `dirty` as it was. Undo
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

private:
    Session& session_;
    Prompts& prompts_;
    QPointer<QWidget> promptParent_;

    QUndoStack history_;
    std::unique_ptr<DocumentRecorder> recorder_;
    // The box whose typed key is being stored (see TypingSource), and the
    // box the last step was typed into; null once the box is gone.
    QPointer<const QObject> typingSource_;
    QPointer<const QObject> lastTypingSource_;
    // `dirty` at the history's saved point: 0 for a mission read from or
    // saved to its file, 1 for a new mission never saved.
    std::uint8_t cleanDirty_ = 0;
    bool restoring_ = false;
    bool lasting_ = false;
    std::uint8_t dirtyBeforeLasting_ = 0;

    friend class HistoryStep;
    friend class TypingSource;
    void RecordStep(bool marking);
    void Restore(const DocumentStep& step, bool undo);
    void AnnounceRestored();

    bool live() const;
    void warn(const QString& title, const QString& text);
};

}  // namespace qmr
