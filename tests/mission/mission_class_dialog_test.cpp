/*
 * Checks the XvT mission classification dialog against two header bytes: the class at 100 and the
 * mission time at 102. Each test sets those bytes directly and opens the dialog. It then reads the
 * list, the number box and their form labels, or picks and retypes values. Comparing saved headers
 * from before and after an edit proves that only the expected byte changed and that merely viewing
 * writes nothing.
 */
#include "mission/mission_class_dialog.h"

#include <gtest/gtest.h>

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "editor/blocks.h"
#include "mission/mission_editors.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using testing::Items;
using testing::LoadedMission;
using testing::Pick;
using testing::Retype;

constexpr int kClass = 100;  // header offsets
constexpr int kTime = 102;

// Returns a reference into the XvT header, so a test can set a byte before opening the dialog and
// read it after an edit.
std::uint8_t& HeaderByte(LoadedMission& m, int offset) {
    return m.session->doc.xvt.header.bytes[static_cast<std::size_t>(offset)];
}

std::basic_string<std::uint8_t> SavedHeader(LoadedMission& m) {
    const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
    EXPECT_TRUE(saved.ok) << saved.error;
    return std::basic_string<std::uint8_t>(saved.bytes.begin(), saved.bytes.begin() + XvtHeader::kSize);
}

// Finds the label through the dialog's form layout. It returns an empty string when there is no
// form, or when the label is not a QLabel.
QString LabelOf(QDialog& dialog, QWidget* field) {
    auto* form = dialog.findChild<QFormLayout*>();
    auto* label = form ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr;
    return label ? label->text() : QString();
}

TEST(MissionClassDialogTest, OpensWithTheClassLinesAndTheStoredValues) {
    LoadedMission m(true, 2);
    HeaderByte(m, kClass) = 3;
    HeaderByte(m, kTime) = 42;
    MissionClassDialog dialog(m.editor);
    EXPECT_EQ(dialog.objectName(), "IDtfxvMH");
    EXPECT_EQ(dialog.windowTitle(), "Mission Classification");
    auto* list = dialog.findChild<QComboBox*>("IDconditionB");
    auto* box = dialog.findChild<NumberBox*>("IDunknown");
    ASSERT_TRUE(list && box);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(Items(list), (QStringList{"Unknown 0", "Exercise", "Melee", "Tournament",
                                        "Combat Engagement", "Battle"}));
    // The stored byte is the list index directly: 3 selects "Tournament".
    EXPECT_EQ(list->currentIndex(), 3);
    EXPECT_EQ(box->text(), "42");
    EXPECT_EQ(box->maxLength(), 3);
    EXPECT_EQ(LabelOf(dialog, list), "Mission Class:");
    EXPECT_EQ(LabelOf(dialog, box), "Mission Time:");
    auto* finished = dialog.findChild<QPushButton*>("IDbutton(0)");
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->text(), "Finished / Close Me");
    // The closed list is wide enough for its longest line.
    EXPECT_GE(list->minimumWidth(), list->fontMetrics().horizontalAdvance("Combat Engagement"));
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(MissionClassDialogTest, ClassSevenShowsNoLineAndPickingBattleStoresFive) {
    LoadedMission m(true, 1);
    HeaderByte(m, kClass) = 7;
    const auto before = SavedHeader(m);
    MissionClassDialog dialog(m.editor);
    // Value 7 is past the six lines, so nothing is selected, and opening does not clamp the stored
    // byte.
    EXPECT_EQ(dialog.classList()->currentIndex(), -1);
    EXPECT_EQ(HeaderByte(m, kClass), 7);
    EXPECT_EQ(m.session->state.dirty, 0);

    Pick(dialog.classList(), 5);
    EXPECT_EQ(HeaderByte(m, kClass), 5);
    EXPECT_EQ(m.session->state.dirty, 1);
    // The only expected change is byte 100, from 7 to 5.
    auto expected = before;
    expected[kClass] = 5;
    EXPECT_EQ(SavedHeader(m), expected);  // that byte only
}

TEST(MissionClassDialogTest, MissionTimeIsLimitedTo255AndStoredAsTyped) {
    LoadedMission m(true, 1);
    HeaderByte(m, kTime) = 9;
    const auto before = SavedHeader(m);
    MissionClassDialog dialog(m.editor);
    Retype(dialog.timeBox(), "300");
    // Typing 300 is clamped to 255 in both the box and the byte. Below, -7 is clamped to 0.
    EXPECT_EQ(dialog.timeBox()->text(), "255");
    EXPECT_EQ(HeaderByte(m, kTime), 255);
    EXPECT_EQ(m.session->state.dirty, 1);
    auto expected = before;
    expected[kTime] = 255;
    EXPECT_EQ(SavedHeader(m), expected);

    Retype(dialog.timeBox(), "-7");
    EXPECT_EQ(dialog.timeBox()->text(), "0");
    EXPECT_EQ(HeaderByte(m, kTime), 0);
    Retype(dialog.timeBox(), "17");
    EXPECT_EQ(HeaderByte(m, kTime), 17);
    EXPECT_EQ(SavedHeader(m)[kTime], 17);
    // Edits to the time leave the class byte as it was before the dialog opened.
    EXPECT_EQ(HeaderByte(m, kClass), before[kClass]);
}

TEST(MissionClassDialogTest, ViewingNeverWritesWhateverIsStored) {
    // Class values 6, 7, 128 and 255 have no list line. The time goes 255, 250, 249, 248, 127, 0
    // across the values.
    for (int value : {0, 5, 6, 7, 128, 255}) {
        LoadedMission m(true, 2, static_cast<unsigned>(value) + 3);
        HeaderByte(m, kClass) = static_cast<std::uint8_t>(value);
        HeaderByte(m, kTime) = static_cast<std::uint8_t>(255 - value);
        const auto before = SavedHeader(m);
        {
            MissionClassDialog dialog(m.editor);
            QTest::keyClick(dialog.timeBox(), Qt::Key_End);  // moves only
            dialog.close();
        }
        EXPECT_EQ(SavedHeader(m), before) << value;
        EXPECT_EQ(m.session->state.dirty, 0) << value;
    }
}

TEST(MissionClassDialogTest, OnlyTheXvtMenuEntryBuildsIt) {
    LoadedMission xvt(true, 1);
    // Menu entry 9 builds this dialog on XvT only and returns null on TIE Fighter.
    auto dialog = MakeMissionEditor(xvt.editor, 9, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "IDtfxvMH");
    LoadedMission tie(false, 1);
    EXPECT_EQ(MakeMissionEditor(tie.editor, 9, nullptr), nullptr);
}

}  // namespace
}  // namespace qmr
