#include "editor/start_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qmr {

namespace {

QString FromNative(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

QString StartFolder(const Session& session) {
    // A new mission's path lies in the program's folder until it is saved:
    // not a folder the designer chose.
    if (session.missionOpen() && !session.untitled && !session.state.filePath.empty())
        return QFileInfo(FromNative(session.state.filePath)).absolutePath();
    return FromNative(session.lastFolder);
}

void RememberFolderOf(Session& session, const QString& path) {
    if (path.isEmpty()) return;
    session.lastFolder = QFile::encodeName(QFileInfo(path).absolutePath()).toStdString();
}

std::optional<QString> ChooseFileFromStartFolder(Session& session, Prompts& prompts,
                                                 QWidget* parent, FileDialogRequest request) {
    request.startFolder = StartFolder(session);
    std::optional<QString> chosen = prompts.chooseFile(parent, request);
    if (chosen && !chosen->isEmpty()) RememberFolderOf(session, *chosen);
    return chosen;
}

}  // namespace qmr
