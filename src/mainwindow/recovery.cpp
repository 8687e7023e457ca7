#include "mainwindow/recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <vector>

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

QString Stem(qint64 pid) { return QStringLiteral("quillmar-%1").arg(pid); }

// What a write on the writer's thread works from: a copy of the mission
// as it stood, so that the editing goes on meanwhile.
struct Snapshot {
    MissionDocument doc;
    SessionState state;
};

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

    const QString stem = Stem(QCoreApplication::applicationPid());
    QDir dir(folder_);
    copyPath_ = dir.filePath(stem + QStringLiteral(".tie"));
    pathFile_ = dir.filePath(stem + QStringLiteral(".path"));
    if (!QFileInfo(folder_).isDir()) {
        if (!QDir().mkpath(folder_)) {
            offReason_ = QStringLiteral("The folder could not be made.");
            return;
        }
        // The copies hold the user's work: for the user's eyes only.
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    lock_ = std::make_unique<QLockFile>(dir.filePath(stem + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
    if (!lock_->tryLock(0)) {
        offReason_ = lock_->error() == QLockFile::PermissionError
                         ? QStringLiteral("The folder cannot be written.")
                         : QStringLiteral("The folder's lock file could not be made.");
        lock_.reset();
        return;
    }
    active_ = true;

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
    const QString missionPath = FromNative(session.state.filePath);
    const bool newPath = !haveCopy_ || missionPath != writtenPath_;
    haveCopy_ = true;
    writtenPath_ = missionPath;
    QPointer<MissionRecovery> self(this);
    const std::string copy = Native(copyPath_);
    const std::string pathFile = Native(pathFile_);
    writer_.start([self, snapshot, copy, pathFile, newPath, missionPath] {
        // The writer recomputes derived words in the copy, never in the
        // mission being edited.
        const SaveResult built = BuildMissionFile(snapshot->doc, snapshot->state);
        if (!built.ok) return;  // Save reports it; the copy before stays
        std::string error;
        const QByteArray utf8 = missionPath.toUtf8();
        const bool ok =
            (!newPath ||
             WriteFileAtomically(pathFile,
                                 std::span(reinterpret_cast<const std::uint8_t*>(utf8.constData()),
                                           static_cast<std::size_t>(utf8.size())),
                                 error)) &&
            WriteFileAtomically(copy, built.bytes, error);
        if (!ok) {
            const QString reason = QString::fromLocal8Bit(error.c_str());
            QMetaObject::invokeMethod(
                self, [self, reason] { if (self) self->WriteFailed(reason); },
                Qt::QueuedConnection);
        }
    });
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

QString MissionRecovery::PathOf(const QString& pathFile) const {
    QFile file(pathFile);
    if (file.size() <= 4096 && file.open(QIODevice::ReadOnly)) {
        const QString path = QString::fromUtf8(file.readAll());
        if (!path.isEmpty() && !path.contains(QChar(0)) && QDir::isAbsolutePath(path)) return path;
    }
    // A copy whose file is not known is saved as a new mission would be.
    return QDir(FromNative(window_.editor().session().programFolder))
        .filePath(QStringLiteral("untitled.tie"));
}

void MissionRecovery::OfferLeftCopies() {
    if (!active_ || window_.editor().missionOpen()) return;
    static const QRegularExpression name(QStringLiteral("^quillmar-(\\d{1,10})\\.tie$"));
    QDir dir(folder_);
    const QFileInfoList found =
        dir.entryInfoList({QStringLiteral("quillmar-*.tie")}, QDir::Files, QDir::Time);
    const qint64 own = QCoreApplication::applicationPid();
    for (const QFileInfo& info : found) {
        const QRegularExpressionMatch match = name.match(info.fileName());
        if (!match.hasMatch() || match.captured(1).toLongLong() == own) continue;
        const QString stem = QStringLiteral("quillmar-") + match.captured(1);
        // Held while its editor runs; taken here, it also keeps a second
        // editor starting now from offering the same copy.
        QLockFile lock(dir.filePath(stem + QStringLiteral(".lock")));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) continue;
        OfferCopy(info.filePath(), dir.filePath(stem + QStringLiteral(".path")));
        if (window_.editor().missionOpen()) break;  // one mission at a time
    }
}

void MissionRecovery::OfferCopy(const QString& copy, const QString& pathFile) {
    Prompts& prompts = window_.editor().prompts();
    const QString missionPath = PathOf(pathFile);
    const QString when = QLocale().toString(QFileInfo(copy).lastModified(), QLocale::ShortFormat);
    const QMessageBox::StandardButton answer = prompts.showMessage(
        &window_, kTitle,
        QStringLiteral("Quillmar ended without closing the mission\n%1\n"
                       "It left a recovery copy of the unsaved changes, made %2.\n\n"
                       "Do you want to restore it?\n\n"
                       "Yes opens the copy as an unsaved mission.\n"
                       "No deletes the copy.\n"
                       "Cancel keeps it for the next start.")
            .arg(QDir::toNativeSeparators(missionPath), when),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No) {
        QFile::remove(copy);
        QFile::remove(pathFile);
        return;
    }
    if (answer != QMessageBox::Yes) return;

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
            // The copy becomes this editor's own.
            QFile::remove(copyPath_);
            QFile::remove(pathFile_);
            if (QFile::rename(copy, copyPath_) && QFile::rename(pathFile, pathFile_)) {
                haveCopy_ = true;
                writtenPath_ = missionPath;
            } else {
                haveCopy_ = QFileInfo::exists(copyPath_);
                writtenPath_.clear();
                WriteNow();  // a copy of its own at once
            }
            return;
        }
        if (refusal.text.empty()) return;  // the window reported it already
    }
    const QString kept = KeepAside(copy, pathFile);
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
