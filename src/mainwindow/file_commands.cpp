#include "mainwindow/file_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <utility>

#include "document/file_io.h"
#include "document/templates.h"
#include "editor/qt_text.h"
#include "editor/start_folder.h"
#include "mainwindow/new_mission_dialog.h"
#include "mainwindow/unsaved_prompt.h"

namespace qmr {

namespace {

// Texts of the session (file system names) to and from QString.
QString PathToQString(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }
std::string PathFromQString(const QString& s) { return QFile::encodeName(s).toStdString(); }

}  // namespace

FileCommands::FileCommands(Session& session, Prompts& prompts, MissionEditor& editor,
                           QWidget* parent, FileCommandHooks hooks)
    : session_(session), prompts_(prompts), editor_(editor), parent_(parent), hooks_(std::move(hooks)) {}

bool FileCommands::RunCommonTail() {
    const Platform platform = session_.state.platform;
    session_.roster.currentIndex = 0;
    // The history starts from the mission just taken, before the binding
    // checks the menus through their handlers.
    editor_.startHistory();

    if (!hooks_.bindMission()) {
        session_.suppressEvents = false;
        return false;
    }
    session_.suppressEvents = false;

    // The names of the platform, then the global group and unit lists.
    for (int selector : {static_cast<int>(platform), -1, -2, 3})
        FillLookupTables(session_.tables, session_.doc, platform, selector);

    // The parts take up the new mission; flight group 0 becomes current.
    session_.state.keepCurrent = false;
    editor_.missionReplacedNow();
    editor_.selectFlightGroup(0);

    hooks_.showMission(platform);
    return true;
}

bool FileCommands::New() {
    if (session_.missionOpen()) return false;  // New is offered only with no mission open
    session_.suppressEvents = true;
    session_.state.platform = Platform::None;
    {
        NewMissionDialog dialog(session_, parent_);
        prompts_.runModal(&dialog);
    }
    if (session_.state.platform == Platform::None) {
        session_.suppressEvents = false;
        return false;
    }
    // The dialog has filled the chosen game's records; the briefings follow.
    ResetNewMissionBriefings(session_.doc);
    session_.state.fileNumber = 1;
    session_.state.filePath = UntitledPath();
    session_.state.fileTitle = "untitled.tie";
    session_.state.errorCode = 0;
    session_.state.filePosition = 1;

    if (!RunCommonTail()) return false;
    // A new mission is unsaved from the start, also when every edit made
    // to it is undone; the program's folder is no place to save it in (it
    // may not be writable, and the next new mission would go to the same
    // file), so it waits for a file of its own.
    session_.state.dirty = 1;
    session_.untitled = true;
    editor_.startHistory();
    return true;
}

bool FileCommands::Open() {
    if (session_.missionOpen()) return false;  // Open is offered only with no mission open
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = "Load an Existing TIE Mission...";
    request.filter = "TIE Mission Files (*.tie)...|*.tie|All formats...|*.*";
    request.defaultExtension = "tie";
    request.initialFileName = "untitled";
    request.flags = file_dialog_flags::kOpenMission;
    const std::optional<QString> chosen = ChooseFileFromStartFolder(session_, prompts_, parent_, request);
    if (!chosen || chosen->isEmpty()) return false;
    return OpenFile(*chosen);
}

bool FileCommands::OpenFile(const QString& path) {
    SessionState& state = session_.state;
    auto report = [&](const QString& messageTitle, const QString& text) {
        prompts_.showMessage(parent_, messageTitle, text, QMessageBox::Warning, QMessageBox::Ok);
        return false;
    };
    Bytes bytes;
    std::string readError;
    if (!ReadWholeFile(PathFromQString(path), bytes, readError)) {
        if (!session_.missionOpen()) {
            state.fileNumber = -1;
            state.platform = Platform::None;
            state.filePath.clear();
            state.fileTitle.clear();
            state.errorCode = 0;
        }
        return report("Open Mission", QString("The mission file\n%1\ncould not be read: %2")
                                          .arg(path, QString::fromLocal8Bit(readError.c_str())));
    }
    if (session_.missionOpen()) {
        // The open mission goes only for a file that loads.
        auto trial = std::make_unique<MissionDocument>();
        SessionState trialState;
        const LoadResult tried = LoadMission(bytes, *trial, trialState);
        if (!tried.ok)
            return report(ToQString(tried.message.title), ToQString(tried.message.text));
        if (!Close()) return false;
    }
    LoadMessage refusal;
    if (!TakeMission(bytes, path, refusal)) {
        if (!refusal.text.empty()) report(ToQString(refusal.title), ToQString(refusal.text));
        return false;
    }
    state.dirty = 0;
    editor_.startHistory();  // binding checked the menus through their handlers
    RememberFolderOf(session_, path);
    hooks_.opened(path);
    return true;
}

std::string FileCommands::UntitledPath() const {
    return PathFromQString(QDir::toNativeSeparators(
        QDir(PathToQString(session_.programFolder)).filePath("untitled.tie")));
}

bool FileCommands::Restore(const Bytes& bytes, const QString& path, LoadMessage& refusal) {
    if (session_.missionOpen()) {
        refusal = {};
        return false;
    }
    const bool untitled = path.isEmpty();
    if (!TakeMission(bytes, untitled ? PathToQString(UntitledPath()) : path, refusal)) return false;
    session_.untitled = untitled;
    // Unsaved from the start, also when every edit made to it is undone.
    session_.state.dirty = 1;
    editor_.startHistory();
    return true;
}

bool FileCommands::TakeMission(const Bytes& bytes, const QString& path, LoadMessage& refusal) {
    SessionState& state = session_.state;
    const std::string file = PathFromQString(path);
    const std::string title = PathFromQString(QFileInfo(path).fileName());
    session_.suppressEvents = true;
    session_.untitled = false;
    state.fileNumber = 1;
    state.filePath = file;
    state.fileTitle = title;
    state.errorCode = 0;
    state.filePosition = 1;
    state.platform = Platform::None;

    const LoadResult result = LoadMission(bytes, session_.doc, state);
    if (!result.ok) {
        const int code = state.errorCode;
        state.fileNumber = -1;
        state.platform = Platform::None;
        state.filePath.clear();
        state.fileTitle.clear();
        state.errorCode = static_cast<std::int16_t>(code);
        session_.suppressEvents = false;
        refusal = result.message;
        return false;
    }
    state.fileNumber = 1;
    state.filePath = file;
    state.fileTitle = title;
    refusal = {};
    return RunCommonTail();
}

FileCommands::SaveAnswer FileCommands::AskToSave(bool cancelAllowed) {
    UnsavedPrompt prompt(cancelAllowed, parent_);
    prompts_.runModal(&prompt);
    switch (prompt.answer()) {
        case UnsavedPrompt::Answer::Yes: return SaveAnswer::Yes;
        case UnsavedPrompt::Answer::No: return SaveAnswer::No;
        default: return SaveAnswer::Cancel;
    }
}

bool FileCommands::SettleUnsavedChanges(bool cancelAllowed) {
    if (session_.state.dirty == 0) return true;
    switch (AskToSave(cancelAllowed)) {
        case SaveAnswer::Yes: return Save();  // a failure was reported; nothing is lost
        case SaveAnswer::No: return true;
        case SaveAnswer::Cancel: break;  // Cancel, or no answer: the mission stays open
    }
    return false;
}

bool FileCommands::Close() {
    if (!session_.missionOpen()) return false;
    SessionState& state = session_.state;
    if (!SettleUnsavedChanges(true)) return false;

    state.fileNumber = -1;
    session_.untitled = false;
    session_.clipboard.Clear();
    session_.roster.currentIndex = -9999;
    session_.clipboardView.currentIndex = -9999;
    state.platform = Platform::None;
    hooks_.showNoMission();

    session_.doc.ResetBriefings();
    state.dirty = 0;
    editor_.missionReplacedNow();
    return true;
}

void FileCommands::ReportSaveFailure(const std::string& reason) {
    prompts_.showMessage(parent_, kSaveErrorTitle,
                         QString("The mission could not be saved to\n%1\n\n%2\n\n"
                                 "The file on disk has not been changed.")
                             .arg(PathToQString(session_.state.filePath),
                                  QString::fromLocal8Bit(reason.c_str())),
                         QMessageBox::Warning, QMessageBox::Ok);
}

bool FileCommands::Save() {
    if (!session_.missionOpen() || session_.state.platform == Platform::None) return false;
    if (session_.untitled) return SaveAs();
    return WriteMission();
}

bool FileCommands::WriteMission() {
    SessionState& state = session_.state;

    // BuildMissionFile sets the position and the mode of its section loop.
    state.errorCode = 0;
    editor_.recordPending();
    SaveResult built = BuildMissionFile(session_.doc, state);
    std::string error;
    bool ok = built.ok;
    if (!ok) {
        error = built.error.empty() ? "The mission does not fit the file format." : built.error;
    } else {
        ok = WriteFileAtomically(state.filePath, built.bytes, error);
    }
    state.errorCode = 0;
    if (!ok) {
        ReportSaveFailure(error);
        return false;
    }
    editor_.markSaved();
    state.dirty = 0;
    hooks_.saved(PathToQString(state.filePath));
    return true;
}

bool FileCommands::SaveAs() {
    if (!session_.missionOpen()) return false;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "Save Mission As...";
    request.filter = "TIE Fighter (Mission files)...|*.tie|All formats...|*.*";
    request.defaultExtension = "tie";
    request.initialFileName = "untitled";
    request.flags = file_dialog_flags::kSaveMission;
    const std::optional<QString> chosen = ChooseFileFromStartFolder(session_, prompts_, parent_, request);
    if (!chosen || chosen->isEmpty()) return false;

    SessionState& state = session_.state;
    const std::string oldPath = state.filePath;
    const std::string oldTitle = state.fileTitle;
    state.filePath = PathFromQString(*chosen);
    state.fileTitle = PathFromQString(QFileInfo(*chosen).fileName());
    if (!WriteMission()) {
        // The mission keeps the file it had; nothing was written.
        state.filePath = oldPath;
        state.fileTitle = oldTitle;
        return false;
    }
    session_.untitled = false;
    hooks_.showFileTitle(PathToQString(state.fileTitle).toLower());
    state.dirty = 0;
    return true;
}

}  // namespace qmr
