/*
 * QtPrompts carries out the editor's Prompts with real Qt widgets. A message is built by
 * BuildMessageBox, which widens the box by a spacer as wide as TitleWidth gives, and is then run
 * modally. A file request has its classic "text|patterns" filter turned into Qt name filters by
 * ConvertFilter and its options set by ConfigureFileDialog. chooseFile then runs that dialog until
 * a choice is accepted or the dialog is cancelled. runModal and popupMenu hand straight to exec.
 */
#include "mainwindow/qt_prompts.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMenu>
#include <QSpacerItem>

namespace qmr {

QMessageBox::StandardButton QtPrompts::showMessage(QWidget* parent, const QString& title,
                                                   const QString& text, QMessageBox::Icon icon,
                                                   QMessageBox::StandardButtons buttons) {
    std::unique_ptr<QMessageBox> box = BuildMessageBox(parent, title, text, icon, buttons);
    // exec returns the value of the standard button that closed the box, so it can be cast back to
    // StandardButton.
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

int QtPrompts::TitleWidth(const QString& title) {
    // The title's text in the title bar's font, and room for the window
    // icon and the close button on either side.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    constexpr int kTitleBarControls = 96;
    return metrics.horizontalAdvance(title) + kTitleBarControls;
}

std::unique_ptr<QMessageBox> QtPrompts::BuildMessageBox(QWidget* parent, const QString& title,
                                                        const QString& text,
                                                        QMessageBox::Icon icon,
                                                        QMessageBox::StandardButtons buttons) {
    auto box = std::make_unique<QMessageBox>(icon, title, text, buttons, parent);
    // QMessageBox sets its own size from its contents; a spacer across its
    // grid is the width it keeps.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // The spacer fills a new row below everything else and spans every column, and its height
        // is 0, so it adds width and no height.
        grid->addItem(new QSpacerItem(TitleWidth(title), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

QStringList QtPrompts::ConvertFilter(const QString& classicFilter) {
    const QStringList parts = classicFilter.split('|');
    QStringList filters;
    // Text and pattern come in pairs, so a last text without a pattern is dropped: "A|*.a|B" gives
    // only "A (*.a)". An empty filter gives no filters.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i].trimmed();
        while (text.endsWith('.')) text.chop(1);  // "All formats..." reads "All formats"
        text = text.trimmed();
        // Qt separates patterns with spaces: "All formats...|*.a;*.b" becomes the text "All
        // formats" with the patterns "*.a *.b", which gives "All formats (*.a *.b)".
        const QString patterns = QString(parts[i + 1]).replace(';', ' ').simplified();
        // A text such as "Text (*.a)" already names its patterns and is kept as it is.
        if (text.endsWith('(' + patterns + ')'))
            filters << text;
        else
            filters << QString("%1 (%2)").arg(text, patterns);
    }
    return filters;
}

void QtPrompts::ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    namespace f = file_dialog_flags;
    dialog.setWindowTitle(request.title);
    dialog.setNameFilters(ConvertFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    if (request.kind == FileDialogRequest::Kind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Only kFileMustExist limits an open to files that exist.
        dialog.setFileMode((request.flags & f::kFileMustExist) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question is asked only when kOverwritePrompt is set.
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
                         !(request.flags & f::kOverwritePrompt));
    }
    // The classic dialog's read-only check box has no counterpart to hide,
    // and QFileDialog only offers folders that exist.
    if (!request.startFolder.isEmpty()) dialog.setDirectory(request.startFolder);
    if (!request.initialFileName.isEmpty()) dialog.selectFile(request.initialFileName);
}

std::optional<QString> QtPrompts::chooseFile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    ConfigureFileDialog(dialog, request);
    // A choice that is refused reopens the same dialog, which keeps its folder and filter.
    // Rejecting it ends the loop with no file.
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList files = dialog.selectedFiles();
        // An accepted dialog with no selection counts as a cancel.
        if (files.isEmpty()) return std::nullopt;
        const QFileInfo chosen(files.first());
        // "No read-only result": a write-protected file is refused when saving.
        if (request.kind == FileDialogRequest::Kind::Save &&
            (request.flags & file_dialog_flags::kNoReadOnlyReturn) && chosen.exists() &&
            !chosen.isWritable()) {
            QMessageBox::warning(&dialog, request.title,
                                 QString("%1\nis write-protected. Choose another name.")
                                     .arg(QDir::toNativeSeparators(chosen.filePath())));
            continue;
        }
        return chosen.filePath();
    }
    return std::nullopt;
}

int QtPrompts::runModal(QDialog* dialog) { return dialog->exec(); }

QAction* QtPrompts::popupMenu(QMenu* menu, const QPoint& globalPos) {
    return menu->exec(globalPos);
}

}  // namespace qmr
