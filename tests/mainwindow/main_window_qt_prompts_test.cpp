// The Qt prompts turn the classic file dialog request into a QFileDialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <memory>

#include "mainwindow/qt_prompts.h"

namespace qmr {
namespace {

// Each classic filter alternates a description and a pattern, separated by "|". In the expected
// output a trailing "..." is dropped from each description. The pattern is added in parentheses
// unless the description already ends with it; "TIE Fighter (Mission files)" still gets "
// (*.tie)". Any ";" between patterns becomes a space, and an empty string gives no filters.
TEST(QtPromptsTest, ClassicFiltersBecomeQtNameFilters) {
    const std::pair<const char*, QStringList> cases[] = {
        {"TIE Mission Files (*.tie)...|*.tie|All formats...|*.*",
         {"TIE Mission Files (*.tie)", "All formats (*.*)"}},
        {"TIE Fighter (Mission files)...|*.tie|All formats...|*.*",
         {"TIE Fighter (Mission files) (*.tie)", "All formats (*.*)"}},
        {"Text files (*.txt)...|*.txt|All formats...|*.*", {"Text files (*.txt)", "All formats (*.*)"}},
        {"Pictures|*.bmp;*.png", {"Pictures (*.bmp *.png)"}},
        {"", {}},
    };
    // Streaming the classic string names the failing case in the report, because the structured
    // binding hides which element of the array failed.
    for (const auto& [classic, expected] : cases) EXPECT_EQ(QtPrompts::ConvertFilter(classic), expected) << classic;
}

// One request drives both modes. Kind alone picks the accept mode and the file mode. The raw flags
// value is only carried along, except for the overwrite-prompt bit tested at the end.
TEST(QtPromptsTest, OpenAndSaveRequestsSetTheDialog) {
    FileDialogRequest open;
    open.kind = FileDialogRequest::Kind::Open;
    open.title = "Load an Existing TIE Mission...";
    open.filter = "TIE Mission Files (*.tie)...|*.tie|All formats...|*.*";
    open.defaultExtension = "tie";
    open.initialFileName = "untitled";
    open.flags = 38916;
    QFileDialog openDialog;
    QtPrompts::ConfigureFileDialog(openDialog, open);
    EXPECT_EQ(openDialog.windowTitle(), open.title);
    EXPECT_EQ(openDialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(openDialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(openDialog.defaultSuffix(), "tie");
    EXPECT_EQ(openDialog.nameFilters(), (QStringList{"TIE Mission Files (*.tie)", "All formats (*.*)"}));

    FileDialogRequest save = open;
    save.kind = FileDialogRequest::Kind::Save;
    save.title = "Save Mission As...";
    save.flags = 34822;
    QFileDialog saveDialog;
    QtPrompts::ConfigureFileDialog(saveDialog, save);
    EXPECT_EQ(saveDialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(saveDialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_FALSE(saveDialog.testOption(QFileDialog::DontConfirmOverwrite));

    // Only the overwrite-prompt bit is cleared from the save flags. With that bit set,
    // DontConfirmOverwrite stays off; with it cleared, the option turns on.
    save.flags = 34822 & ~file_dialog_flags::kOverwritePrompt;
    QFileDialog quietDialog;
    QtPrompts::ConfigureFileDialog(quietDialog, save);
    EXPECT_TRUE(quietDialog.testOption(QFileDialog::DontConfirmOverwrite));
}

// The dialog shows the folder the request starts in, with the initial name
// in it.
TEST(QtPromptsTest, TheDialogStartsInTheRequestsFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FileDialogRequest save;
    save.kind = FileDialogRequest::Kind::Save;
    save.title = "Save Image";
    save.filter = "PNG Images (*.png)|*.png";
    save.initialFileName = "mission map.png";
    save.startFolder = folder.path();
    QFileDialog dialog;
    // Qt's own dialog is forced, so directory() reports the folder the request set rather than
    // whatever a platform dialog keeps.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QtPrompts::ConfigureFileDialog(dialog, save);
    // Both sides are compared as canonical paths, so a temporary folder reached through a symbolic
    // link still matches.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
}

TEST(QtPromptsTest, MessageBoxesAreWideEnoughForTheirTitles) {
    const char* titles[] = {"Unrecognized File Format", "Flight Duplication Error",
                            "Delete Flight Group"};
    for (const char* title : titles) {
        std::unique_ptr<QMessageBox> box = QtPrompts::BuildMessageBox(
            nullptr, title, "OK?", QMessageBox::Warning, QMessageBox::Ok);
        // The box is shown before its width is read, so the check measures the size the box takes
        // on screen.
        box->show();
        EXPECT_EQ(box->windowTitle(), title);
        // TitleWidth is the width a title needs. A box narrower than that would cut off its
        // caption.
        EXPECT_GE(box->width(), QtPrompts::TitleWidth(title)) << title;
        box->hide();
    }
}

}  // namespace
}  // namespace qmr
