/*
 * Tests the XvT mission description dialog from file bytes back to file bytes. LoadField turns a
 * file field into the in-memory description through the loader's decoder. The dialog shows and
 * edits that text, and SavedField rebuilds the whole file and cuts out its description field.
 * Together they check the round trip between the file's '$' line breaks, the in-memory CR LF pairs
 * and the box's lines, the 1023-character limit, and that viewing alone never marks the mission
 * changed.
 */
#include "mission/description_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "document/codecs.h"
#include "mission/mission_editors.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using namespace std::string_literals;
using testing::LoadedMission;

std::string& Description(LoadedMission& m) { return m.session->doc.xvt.description; }

// The description field of the file the writer makes now (its last 1024 bytes).
std::string SavedField(LoadedMission& m) {
    const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
    EXPECT_TRUE(saved.ok) << saved.error;
    if (saved.bytes.size() < static_cast<std::size_t>(kDescriptionSize)) return {};
    // The description is the file's last kDescriptionSize bytes. An empty string signals a file
    // too short to hold it.
    return std::string(saved.bytes.end() - kDescriptionSize, saved.bytes.end());
}

// Loads a description field as the loader does.
void LoadField(LoadedMission& m, const std::string& text) {
    std::array<std::uint8_t, kDescriptionSize> field{};
    // The array starts zeroed, so text shorter than the field is followed by NULs, as in a file.
    std::copy(text.begin(), text.end(), field.begin());
    Description(m) = DecodeDescription(field);
}

QString BoxText(DescriptionDialog& d) { return d.descriptionBox()->toPlainText(); }

// The box is cleared with a real key press, so the change goes through the box's own edit
// handling, just as typing does.
void ClearBox(DescriptionBox* box) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
}

TEST(DescriptionDialogTest, OpensWithTheDescriptionWithoutItsTrailingSpaces) {
    LoadedMission m(true, 1);
    LoadField(m, "Escort the convoy.$Stay close$$Good luck   ");
    const std::string before = Description(m);
    DescriptionDialog dialog(m.editor);
    EXPECT_EQ(dialog.objectName(), "IDxvtBMDes");
    EXPECT_EQ(dialog.windowTitle(), "Mission Description");
    auto* box = dialog.findChild<QPlainTextEdit*>("IDunknown");
    ASSERT_EQ(box, dialog.descriptionBox());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Each '$' becomes a line break, and the trailing blanks are not shown.
    EXPECT_EQ(box->toPlainText(), "Escort the convoy.\nStay close\n\nGood luck");
    // The room left is 1023 minus the file length, with a line break counting once. The text here
    // is 40 characters, leaving 983.
    EXPECT_EQ(dialog.findChild<QLabel*>("IDroomLeft")->text(), "983 characters left");
    auto* finished = dialog.findChild<QPushButton*>("IDbutton(0)");
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->text(), "Finished / Close Me");
    dialog.show();
    finished->click();
    // Closing without an edit must leave the stored text untouched, trailing blanks included.
    EXPECT_EQ(Description(m), before);
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(DescriptionDialogTest, ThreeTypedLinesAreStoredWithCrLfAndNulsAfter) {
    LoadedMission m(true, 1);
    DescriptionDialog dialog(m.editor);
    DescriptionBox* box = dialog.descriptionBox();
    ClearBox(box);
    QTest::keyClicks(box, "Take the base");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "Hold it");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "Leave");
    EXPECT_EQ(m.session->state.dirty, 1);
    const std::string text = "Take the base\r\nHold it\r\nLeave";
    // In memory each break is CR LF, and the rest of the 1024 bytes are NUL. The file form is 27
    // characters, so 996 are left.
    EXPECT_EQ(Description(m), text + std::string(kDescriptionSize - text.size(), '\0'));
    EXPECT_EQ(dialog.roomLabel()->text(), "996 characters left");

    const std::string file = "Take the base$Hold it$Leave";
    EXPECT_EQ(SavedField(m), file + std::string(kDescriptionSize - file.size(), '\0'));
}

TEST(DescriptionDialogTest, AFullLoadedDescriptionShowsWholeAndRefusesMore) {
    LoadedMission m(true, 1);
    // 1023 file bytes with a line break every third byte: 1364 characters in memory.
    std::string field;
    // Every third byte is '$', giving 341 breaks. Each break becomes two bytes in memory, hence
    // 1023 + 341 = 1364.
    for (int i = 0; i < 1023; ++i) field += i % 3 == 2 ? '$' : static_cast<char>('a' + i % 26);
    LoadField(m, field);
    const std::string before = Description(m);
    ASSERT_GT(before.size(), static_cast<std::size_t>(kDescriptionSize));

    DescriptionDialog dialog(m.editor);
    DescriptionBox* box = dialog.descriptionBox();
    QString expected = QString::fromStdString(field);
    expected.replace('$', '\n');
    EXPECT_EQ(BoxText(dialog), expected);
    EXPECT_EQ(dialog.roomLabel()->text(), "0 characters left");

    // Typing, a line break and a paste are refused whole.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "xyz");
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::clipboard()->setText("pasted");
    box->paste();
    EXPECT_EQ(BoxText(dialog), expected);
    EXPECT_EQ(Description(m), before);
    EXPECT_EQ(m.session->state.dirty, 0);

    // Making room lets exactly that much in.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(dialog.roomLabel()->text(), "1 character left");
    QTest::keyClicks(box, "QR");
    EXPECT_TRUE(BoxText(dialog).endsWith("Q"));
    EXPECT_EQ(dialog.roomLabel()->text(), "0 characters left");
    EXPECT_EQ(m.session->state.dirty, 1);
    const std::string saved = SavedField(m);
    EXPECT_EQ(saved.substr(0, 1023), field.substr(0, 1022) + "Q");
    // The last byte of the field stays NUL even when the text is full.
    EXPECT_EQ(saved[1023], '\0');
    // Typing over a selection may replace it.
    box->moveCursor(QTextCursor::End);
    box->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    QTest::keyClicks(box, "Z");
    EXPECT_EQ(SavedField(m).substr(1022, 2), "Z\0"s);
}

TEST(DescriptionDialogTest, ATypedDollarComesBackAsALineBreak) {
    LoadedMission m(true, 1);
    {
        DescriptionDialog dialog(m.editor);
        ClearBox(dialog.descriptionBox());
        QTest::keyClicks(dialog.descriptionBox(), "A$B");
    }
    const std::string saved = SavedField(m);
    // The saved text, up to its first NUL, is loaded again and shown in a fresh dialog.
    LoadField(m, saved.substr(0, saved.find('\0')));
    DescriptionDialog again(m.editor);
    EXPECT_EQ(BoxText(again), "A\nB");
}

TEST(DescriptionDialogTest, ViewingAndMovingNeverWriteWhateverIsStored) {
    for (unsigned seed : {1u, 2u, 5u, 9u}) {
        LoadedMission m(true, 1, seed);  // a description of random bytes
        // Seed 9 instead stores a lone CR, a lone LF and 1010 trailing blanks, none of which the
        // dialog may alter.
        if (seed == 9) Description(m) = "Lone\rCR and lone\nLF  " + std::string(1010, ' ');
        const std::string before = Description(m);
        const std::string savedBefore = SavedField(m);
        {
            DescriptionDialog dialog(m.editor);
            // Ctrl+End and then Up move the cursor without editing anything.
            QTest::keyClick(dialog.descriptionBox(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(dialog.descriptionBox(), Qt::Key_Up);
            dialog.close();
        }
        EXPECT_EQ(Description(m), before) << seed;
        EXPECT_EQ(SavedField(m), savedBefore) << seed;
        EXPECT_EQ(m.session->state.dirty, 0) << seed;
    }
}

TEST(DescriptionDialogTest, OnlyTheXvtBriefingEntryBuildsIt) {
    LoadedMission xvt(true, 1);
    // Only the mission built with true is given a dialog; the one built with false gets none.
    auto dialog = MakeDescriptionEditor(xvt.editor, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "IDxvtBMDes");
    LoadedMission tie(false, 1);
    EXPECT_EQ(MakeDescriptionEditor(tie.editor, nullptr), nullptr);
}

}  // namespace
}  // namespace qmr
