// Crash recovery. While the open mission has unsaved changes, a recovery
// copy of it (the bytes Save would write) is kept in the user's state
// folder, written at most a second after an edit by a thread of its own,
// so typing never waits for the disk. Save, Close and a clean exit remove
// it. Each running editor keeps its own copy, named with its process id
// and guarded by a lock file naming the process; at start, copies whose
// editor is no longer running are offered for restoring.
//
// Files in the folder, for an editor of process id P:
//   quillmar-P.lock  held while P runs
//   quillmar-P.tie   the recovery copy, a mission file
//   quillmar-P.path  the path of the mission's own file (UTF-8)
//   kept/            copies that no longer load, set aside, never deleted
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <memory>

class QLockFile;

namespace qmr {

class MainWindow;

class MissionRecovery : public QObject {
    Q_OBJECT
public:
    // The longest an edit waits before the copy holding it is written.
    static constexpr int kWriteDelayMs = 1000;

    // Keeps the copies of `window`'s missions in `folder` (made if need be).
    // When the folder cannot be made or written, recovery is off and
    // ReportIfOff says so.
    MissionRecovery(MainWindow& window, const QString& folder);
    // A clean exit: writes under way end, the copy is removed.
    ~MissionRecovery() override;

    // The user's state folder for recovery copies: $XDG_STATE_HOME (or
    // ~/.local/state) on Linux and other Unix systems, the application's
    // local data folder elsewhere.
    static QString DefaultFolder();

    bool active() const { return active_; }
    QString folder() const { return folder_; }
    // This editor's copy and the file holding its mission's path.
    QString copyPath() const { return copyPath_; }

    // Says once, in a message, that recovery is off when it is.
    void ReportIfOff();
    // Offers, one by one, the copies left by editors no longer running.
    // A copy restored opens as an unsaved mission with its own file's path
    // and becomes this editor's copy; then no more are offered.
    void OfferLeftCopies();
    // Writes a copy that is due now and waits until every write has ended.
    void Flush();

private:
    void Edited();
    void WriteNow();
    void Discard();
    void WriteFailed(const QString& reason);
    void OfferCopy(const QString& copy, const QString& pathFile);
    QString KeepAside(const QString& copy, const QString& pathFile);
    QString PathOf(const QString& pathFile) const;

    MainWindow& window_;
    QString folder_;
    QString copyPath_;
    QString pathFile_;
    std::unique_ptr<QLockFile> lock_;
    QString offReason_;
    bool active_ = false;
    bool reported_ = false;
    bool haveCopy_ = false;
    bool restored_ = false;
    QString writtenPath_;  // the path the path file holds
    QTimer timer_;
    QThreadPool writer_;   // one thread: writes and removals in order
};

}  // namespace qmr
