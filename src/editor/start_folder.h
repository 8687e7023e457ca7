// Where the editor's file dialogs start: in the open mission's folder, and
// with no mission of a file of its own open, in the folder last used in one
// of them (at first the folder the editor was started in). Every file
// dialog of the editor asks through ChooseFileFromStartFolder.
#pragma once

#include <QString>
#include <optional>

#include "editor/prompts.h"
#include "editor/session.h"

class QWidget;

namespace qmr {

// The folder a file dialog starts in; empty when none is known.
QString StartFolder(const Session& session);

// Remembers the folder of `path` (a file chosen, opened or saved) as the
// last folder used.
void RememberFolderOf(Session& session, const QString& path);

// Shows the file dialog of `request` starting in StartFolder; the folder of
// the file chosen becomes the last folder used. Nullopt on Cancel.
std::optional<QString> ChooseFileFromStartFolder(Session& session, Prompts& prompts,
                                                 QWidget* parent, FileDialogRequest request);

}  // namespace qmr
