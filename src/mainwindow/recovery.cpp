#include "mainwindow/recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/file_io.h"
#include "document/mission_file.h"
#include "editor/mission_editor.h"
#include "editor/qt_text.h"
#include "mainwindow/main_window.h"

namespace qmr {

namespace {

constexpr const char* kTitle = "Crash Recovery";
// A copy larger than any mission file can be is not read into memory.
constexpr qint64 kLargestCopy = static_cast<qint64>(kLargestMissionFileSize);

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString FromNative(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// What a write on the writer's thread works from: a copy of the mission
// as it stood, so that the editing goes on meanwhile.
struct Snapshot {
    MissionDocument doc;
    SessionState state;
};

// A run's id: 128 random bits. Process ids cannot tell runs apart: in a
// PID namespace (a sandbox, a container) every run may have the same one.
QString NewRunId() { return QUuid::createUuid().toString(QUuid::Id128); }
QString Stem(const QString& runId) { return QStringLiteral("quillmar-") + runId; }

// The OS lock on a run's lock file (flock): it belongs to the open file, so
// it holds against every other opening of the file, in this process or any
// other, whatever their process ids; the system lets go of it when the run
// ends in any way. Opens `path` (making it if need be; with
// `exclusiveCreate` only a file made now will do) and locks it without
// waiting: the open, locked file, or -1 with errno set (EWOULDBLOCK: a
// running editor holds it, or it was removed meanwhile).
int LockRunFile(const QString& path, bool exclusiveCreate) {
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_RDWR | O_CLOEXEC | O_CREAT | (exclusiveCreate ? O_EXCL : 0);
    const int fd = ::open(name.constData(), flags, 0600);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    // Removed by the run that held it before the lock was had: that lock
    // guards nothing any more.
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0 || ::stat(name.constData(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(fd);
        errno = EWOULDBLOCK;
        return -1;
    }
    return fd;
}

// Lets go of a lock had with LockRunFile, removing its file first when
// asked (while still locked, so that no one takes a lock on a name that is
// going).
void UnlockRunFile(int fd, const QString& path, bool remove) {
    if (fd < 0) return;
    if (remove) QFile::remove(path);
    ::close(fd);
}

// Writes a recovery copy of `snapshot` to `copy`, and first, when
// `pathFile` is not empty, `missionPath` to it; each file is replaced whole.
bool WriteCopyFiles(Snapshot& snapshot, const std::string& copy, const std::string& pathFile,
                    const QByteArray& missionPath, std::string& error, bool& built) {
    const SaveResult result = BuildMissionFile(snapshot.doc, snapshot.state);
    built = result.ok;
    if (!result.ok) return false;
    return (pathFile.empty() ||
            WriteFileAtomically(pathFile,
                                std::span(reinterpret_cast<const std::uint8_t*>(missionPath.constData()),
                                          static_cast<std::size_t>(missionPath.size())),
                                error)) &&
           WriteFileAtomically(copy, result.bytes, error);
}

}  // namespace

QString MissionRecovery::DefaultFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/quillmar/recovery"));
#else
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                           QStringLiteral("/recovery"));
#endif
}

MissionRecovery::MissionRecovery(MainWindow& window, const QString& folder)
    : QObject(&window), window_(window), folder_(QDir::cleanPath(folder)) {
    writer_.setMaxThreadCount(1);
    timer_.setSingleShot(true);
    timer_.setInterval(kWriteDelayMs);
    connect(&timer_, &QTimer::timeout, this, &MissionRecovery::WriteNow);

    if (!QFileInfo(folder_).isDir()) {
        if (!QDir().mkpath(folder_)) {
            offReason_ = QStringLiteral("The folder could not be made.");
            return;
        }
        // The copies hold the user's work: for the user's eyes only.
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The lock file is made anew (never taken over), and no file of the
    // run's name may be there already: this run writes only files it made.
    QDir dir(folder_);
    for (int attempt = 0; attempt < 8 && lockFd_ < 0; ++attempt) {
        const QString stem = Stem(NewRunId());
        copyPath_ = dir.filePath(stem + QStringLiteral(".tie"));
        pathFile_ = dir.filePath(stem + QStringLiteral(".path"));
        lockPath_ = dir.filePath(stem + QStringLiteral(".lock"));
        if (QFileInfo::exists(copyPath_) || QFileInfo::exists(pathFile_)) continue;
        lockFd_ = LockRunFile(lockPath_, true);
        const int err = errno;
        // Taken by a start-up sweep of ended runs' files in the instant
        // between making and locking it: another id will do.
        if (lockFd_ < 0 && err == EWOULDBLOCK) QFile::remove(lockPath_);
        if (lockFd_ < 0 && err != EEXIST && err != EWOULDBLOCK) {
            // Made but not locked (a file system without locks): not left behind.
            if (err != EACCES && err != EROFS && err != EPERM && err != ENOENT)
                QFile::remove(lockPath_);
            offReason_ = err == EACCES || err == EROFS || err == EPERM
                             ? QStringLiteral("The folder cannot be written.")
                             : QStringLiteral("The folder's lock file could not be made: %1")
                                   .arg(QString::fromLocal8Bit(std::strerror(err)));
            return;
        }
    }
    if (lockFd_ < 0) {
        offReason_ = QStringLiteral("The folder's lock file could not be made.");
        return;
    }
    active_ = true;
    SweepEndedRuns();

    MissionEditor& editor = window_.editor();
    connect(&editor, &MissionEditor::edited, this, &MissionRecovery::Edited);
    connect(&editor, &MissionEditor::missionReplaced, this, [this] {
        // Closed, or another mission made or opened: the copy of the one
        // before has done its work.
        if (!restored_) Discard();
    });
    connect(&window_, &MainWindow::missionOpened, this, &MissionRecovery::Discard);
    connect(&window_, &MainWindow::missionSaved, this, &MissionRecovery::Discard);
}

MissionRecovery::~MissionRecovery() {
    timer_.stop();
    Discard();
    writer_.waitForDone();
    // Runs that ended while this one went on, with nothing unsaved, left
    // their lock files: cleared now too, not only at the next start.
    if (active_) SweepEndedRuns();
    ReleaseLock();
}

void MissionRecovery::ReleaseLock() {
    UnlockRunFile(lockFd_, lockPath_, true);
    lockFd_ = -1;
}

void MissionRecovery::ReportIfOff() {
    if (active_ || reported_) return;
    reported_ = true;
    window_.editor().prompts().showMessage(
        &window_, kTitle,
        QStringLiteral("Crash recovery is off: the recovery folder\n%1\ncannot be used. %2\n\n"
                       "Quillmar works as usual, but keeps no copy of unsaved changes.")
            .arg(QDir::toNativeSeparators(folder_), offReason_),
        QMessageBox::Warning, QMessageBox::Ok);
}

void MissionRecovery::Edited() {
    // The copy follows within the delay of the first edit not yet in it, so
    // that steady typing is saved too.
    if (active_ && !timer_.isActive()) timer_.start();
}

void MissionRecovery::WriteNow() {
    timer_.stop();
    if (!active_) return;
    const Session& session = window_.editor().session();
    if (!session.missionOpen() || session.state.dirty == 0 ||
        session.state.platform == Platform::None) {
        Discard();  // back where its file is: nothing to recover
        return;
    }
    auto snapshot = std::make_shared<Snapshot>(Snapshot{session.doc, session.state});
    // A new mission has no file of its own yet: its path stays empty.
    const QString missionPath = session.untitled ? QString() : FromNative(session.state.filePath);
    const bool newPath = !haveCopy_ || missionPath != writtenPath_;
    haveCopy_ = true;
    writtenPath_ = missionPath;
    QPointer<MissionRecovery> self(this);
    const std::string copy = Native(copyPath_);
    const std::string pathFile = newPath ? Native(pathFile_) : std::string();
    writer_.start([self, snapshot, copy, pathFile, missionPath] {
        // The writer recomputes derived words in the copy, never in the
        // mission being edited.
        std::string error;
        bool built = false;
        if (WriteCopyFiles(*snapshot, copy, pathFile, missionPath.toUtf8(), error, built)) return;
        if (!built) return;  // Save reports it; the copy before stays
        const QString reason = QString::fromLocal8Bit(error.c_str());
        QMetaObject::invokeMethod(
            self, [self, reason] { if (self) self->WriteFailed(reason); }, Qt::QueuedConnection);
    });
}

// The copy of the mission just restored, written at once on this thread:
// the copy it came from may go only once this one is on disk.
bool MissionRecovery::WriteOwnCopyNow() {
    timer_.stop();
    writer_.waitForDone();
    const Session& session = window_.editor().session();
    Snapshot snapshot{session.doc, session.state};
    const QString missionPath = session.untitled ? QString() : FromNative(session.state.filePath);
    std::string error;
    bool built = false;
    haveCopy_ = true;  // whatever was written goes with a clean exit
    if (!WriteCopyFiles(snapshot, Native(copyPath_), Native(pathFile_), missionPath.toUtf8(), error,
                        built)) {
        writtenPath_.clear();
        if (built) WriteFailed(QString::fromLocal8Bit(error.c_str()));
        return false;
    }
    writtenPath_ = missionPath;
    return true;
}

void MissionRecovery::Discard() {
    timer_.stop();
    if (!haveCopy_) return;
    haveCopy_ = false;
    writtenPath_.clear();
    const QString copy = copyPath_;
    const QString pathFile = pathFile_;
    writer_.start([copy, pathFile] {
        QFile::remove(copy);
        QFile::remove(pathFile);
    });
}

void MissionRecovery::WriteFailed(const QString& reason) {
    if (!active_) return;
    active_ = false;
    timer_.stop();
    reported_ = true;
    window_.editor().prompts().showMessage(
        &window_, kTitle,
        QStringLiteral("The recovery copy could not be written to\n%1\n\n%2\n\n"
                       "Crash recovery is off until Quillmar is started again; "
                       "Save works as usual.")
            .arg(QDir::toNativeSeparators(copyPath_), reason),
        QMessageBox::Warning, QMessageBox::Ok);
}

void MissionRecovery::Flush() {
    if (timer_.isActive()) WriteNow();
    writer_.waitForDone();
}

QString MissionRecovery::PathOf(const QString& pathFile) {
    // Empty for a new mission never saved, and for a copy whose file is not
    // known: either is saved as a new mission is.
    QFile file(pathFile);
    if (file.size() <= 4096 && file.open(QIODevice::ReadOnly)) {
        const QString path = QString::fromUtf8(file.readAll());
        if (!path.isEmpty() && !path.contains(QChar(0)) && QDir::isAbsolutePath(path)) return path;
    }
    return {};
}

void MissionRecovery::SweepEndedRuns() {
    // A run that ended with no copy leaves its lock file (and, when it
    // ended between writing the two, a path file alone): nothing to offer,
    // removed so that they do not pile up.
    static const QRegularExpression name(QStringLiteral("^(quillmar-[0-9A-Za-z]{1,32})\\.(lock|path)$"));
    QDir dir(folder_);
    const QStringList found = dir.entryList(
        {QStringLiteral("quillmar-*.lock"), QStringLiteral("quillmar-*.path")}, QDir::Files);
    for (const QString& file : found) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch()) continue;
        const QString stem = match.captured(1);
        const QString lockFile = dir.filePath(stem + QStringLiteral(".lock"));
        const QString copy = dir.filePath(stem + QStringLiteral(".tie"));
        if (lockFile == lockPath_ || QFileInfo::exists(copy) || !QFileInfo::exists(dir.filePath(file)))
            continue;
        const int lock = LockRunFile(lockFile, false);
        if (lock < 0) continue;  // its run goes on
        const bool ended = !QFileInfo::exists(copy);
        if (ended) QFile::remove(dir.filePath(stem + QStringLiteral(".path")));
        UnlockRunFile(lock, lockFile, ended);
    }
}

void MissionRecovery::OfferLeftCopies() {
    if (!active_ || window_.editor().missionOpen()) return;
    static const QRegularExpression name(QStringLiteral("^(quillmar-[0-9A-Za-z]{1,32})\\.tie$"));
    QDir dir(folder_);
    const QFileInfoList found =
        dir.entryInfoList({QStringLiteral("quillmar-*.tie")}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : found) {
        const QRegularExpressionMatch match = name.match(info.fileName());
        if (!match.hasMatch() || info.filePath() == copyPath_) continue;
        const QString stem = match.captured(1);
        OfferCopy(info.filePath(), dir.filePath(stem + QStringLiteral(".path")),
                  dir.filePath(stem + QStringLiteral(".lock")));
        if (window_.editor().missionOpen()) break;  // one mission at a time
    }
}

void MissionRecovery::OfferCopy(const QString& copy, const QString& pathFile,
                                const QString& lockFile) {
    // Locked while its run goes on. Had here, the lock also keeps a second
    // editor starting now from offering the same copy.
    const int lock = LockRunFile(lockFile, false);
    if (lock < 0) return;
    // Gone meanwhile (another editor had it first).
    if (!QFileInfo::exists(copy)) {
        UnlockRunFile(lock, lockFile, true);
        return;
    }
    Prompts& prompts = window_.editor().prompts();
    const QString missionPath = PathOf(pathFile);
    const QString shownPath = missionPath.isEmpty()
                                  ? QStringLiteral("untitled.tie (never saved)")
                                  : QDir::toNativeSeparators(missionPath);
    const QString when = QLocale().toString(QFileInfo(copy).lastModified(), QLocale::ShortFormat);
    const QMessageBox::StandardButton answer = prompts.showMessage(
        &window_, kTitle,
        QStringLiteral("Quillmar ended without closing the mission\n%1\n"
                       "It left a recovery copy of the unsaved changes, made %2.\n\n"
                       "Do you want to restore it?\n\n"
                       "Yes opens the copy as an unsaved mission.\n"
                       "No deletes the copy.\n"
                       "Cancel keeps it for the next start.")
            .arg(shownPath, when),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No) {
        QFile::remove(copy);
        QFile::remove(pathFile);
        UnlockRunFile(lock, lockFile, true);
        return;
    }
    if (answer != QMessageBox::Yes) {
        UnlockRunFile(lock, lockFile, false);  // kept, as it is, for the next start
        return;
    }

    Bytes bytes;
    std::string readError;
    LoadMessage refusal;
    bool read = false;
    if (QFileInfo(copy).size() > kLargestCopy) {
        refusal = {1, kTitle, "The recovery copy is too large to be a mission."};
    } else if (!ReadWholeFile(Native(copy), bytes, readError)) {
        refusal = {1, kTitle, "The recovery copy could not be read: " + readError};
    } else {
        read = true;
    }
    if (read) {
        restored_ = true;
        const bool restored = window_.RestoreMission(bytes, missionPath, refusal);
        restored_ = false;
        if (restored) {
            // This run keeps its own copy of the mission now; the offered
            // one goes once that is on disk, and stays when it could not be
            // written.
            const bool written = WriteOwnCopyNow();
            if (written) {
                QFile::remove(copy);
                QFile::remove(pathFile);
            }
            UnlockRunFile(lock, lockFile, written);
            return;
        }
        if (refusal.text.empty()) {  // the window reported it already
            UnlockRunFile(lock, lockFile, false);
            return;
        }
    }
    const QString kept = KeepAside(copy, pathFile);
    UnlockRunFile(lock, lockFile, !kept.isEmpty());
    prompts.showMessage(&window_, ToQString(refusal.title),
                        ToQString(refusal.text) +
                            (kept.isEmpty()
                                 ? QStringLiteral("\n\nThe recovery copy stays in\n%1")
                                       .arg(QDir::toNativeSeparators(copy))
                                 : QStringLiteral("\n\nThe recovery copy has been kept in\n%1")
                                       .arg(QDir::toNativeSeparators(kept))),
                        QMessageBox::Warning, QMessageBox::Ok);
}

QString MissionRecovery::KeepAside(const QString& copy, const QString& pathFile) {
    QDir dir(folder_);
    if (!dir.mkpath(QStringLiteral("kept"))) return {};
    const QString stem = QFileInfo(copy).completeBaseName() + QLatin1Char('-') +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const QString target = dir.filePath(QStringLiteral("kept/") + stem + QStringLiteral(".tie"));
    if (!QFile::rename(copy, target)) return {};
    if (QFileInfo::exists(pathFile))
        QFile::rename(pathFile, dir.filePath(QStringLiteral("kept/") + stem + QStringLiteral(".path")));
    return target;
}

}  // namespace qmr
