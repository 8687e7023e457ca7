#include "mainwindow/qt_prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMenu>

namespace qmr {

QMessageBox::StandardButton QtPrompts::showMessage(QWidget* parent, const QString& title,
                                                   const QString& text, QMessageBox::Icon icon,
                                                   QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QStringList QtPrompts::ConvertFilter(const QString& classicFilter) {
    const QStringList parts = classicFilter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(';', ' ').simplified();
        if (text.endsWith('(' + patterns + ')'))
            filters << text;
        else
            filters << QString("%1 (%2)").arg(text, patterns);
    }
    return filters;
}

std::optional<QString> QtPrompts::chooseFile(QWidget* parent, const FileDialogRequest& request) {
    namespace f = file_dialog_flags;
    QFileDialog dialog(parent, request.title);
    dialog.setNameFilters(ConvertFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    if (request.kind == FileDialogRequest::Kind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode((request.flags & f::kFileMustExist) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
                         !(request.flags & f::kOverwritePrompt));
    }
    // The read-only check box of the classic dialog has no counterpart here;
    // a path that must exist is what QFileDialog asks for anyway.
    if (!request.initialFileName.isEmpty()) dialog.selectFile(request.initialFileName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

int QtPrompts::runModal(QDialog* dialog) { return dialog->exec(); }

QAction* QtPrompts::popupMenu(QMenu* menu, const QPoint& globalPos) {
    return menu->exec(globalPos);
}

}  // namespace qmr
