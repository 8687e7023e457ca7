// Crash recovery. While the open mission has unsaved changes, a recovery
// copy of it (the bytes Save would write) is kept in the user's state
// folder, written at most a second after an edit by a thread of its own,
// so typing never waits for the disk. Save, Close and a clean exit remove
// it. Each run of the editor keeps its own copy, named with an id drawn at
// random when the run starts (never with the process id: in a sandbox or a
// container every run may get the same one), and holds an OS file lock on
// its lock file for as long as it runs; the system lets go of that lock
// however the run ends. At start, copies whose run holds no lock any more
// are offered for restoring. A run writes and removes only its own copy;
// another's goes only when the user says so. The lock files of runs that
// ended with nothing unsaved are cleared at start and at a clean exit.
//
// Files in the folder, for a run of id R (32 hex digits):
//   quillmar-R.lock  locked while R runs
//   quillmar-R.tie   the recovery copy, a mission file, always replaced
//                    whole (written under another name, then renamed)
//   quillmar-R.path  the path of the mission's own file (UTF-8); empty for
//                    a new mission that has never been saved
//   kept/            copies that no longer load, set aside, never deleted
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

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
    // A clean exit: writes under way end, the copy is removed, and so are
    // the files of runs that ended meanwhile without a copy.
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
    // Offers, one by one, the copies left by runs that have ended. A copy
    // restored opens as an unsaved mission with its own file's path (a new
    // mission's stays without one); once this run's own copy of it is on
    // disk, the offered one goes. Then no more are offered.
    void OfferLeftCopies();
    // Writes a copy that is due now and waits until every write has ended.
    void Flush();

private:
    void Edited();
    void WriteNow();
    void Discard();
    void WriteFailed(const QString& reason);
    void OfferCopy(const QString& copy, const QString& pathFile, const QString& lockFile);
    bool WriteOwnCopyNow();
    QString KeepAside(const QString& copy, const QString& pathFile);
    static QString PathOf(const QString& pathFile);
    void ReleaseLock();
    void SweepEndedRuns();

    MainWindow& window_;
    QString folder_;
    QString copyPath_;
    QString pathFile_;
    QString lockPath_;
    int lockFd_ = -1;      // open, and locked, for the run's whole life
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
