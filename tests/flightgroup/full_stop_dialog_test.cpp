/*
 * Tests FullStopDialog, which shows one list for the byte at record offset 92 and stores into it
 * only on TIE Fighter. LoadedMission takes an XvT flag, a flight group count and an optional seed.
 * at(fg, offset) reaches a record byte, and savedRecord(fg) gives the record as the saved file
 * holds it. The tests check the list's lines and current line, what a pick stores, and the dirty
 * flag.
 */
#include "flightgroup/full_stop_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "support/loaded_mission.h"
#include "support/form_helpers.h"

namespace qmr {
namespace {

using testing::Pick;
using testing::Items;

using testing::LoadedMission;

constexpr int kFullStop = 92;

TEST(FullStopDialog, OpensOnTieFighterWithTheFullStopTable) {
    LoadedMission m(false, 2);
    m.at(1, kFullStop) = 3;
    FullStopDialog dialog(m.editor, 1);
    EXPECT_EQ(dialog.objectName(), "IDtfFullStop");
    EXPECT_EQ(dialog.windowTitle(), "Full Stop Condition");
    auto* frame = dialog.findChild<QGroupBox*>("IDmainFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Full Stop Condition");
    auto* label = dialog.findChild<QLabel*>("IDmainPanel(8)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Condition A:");
    EXPECT_EQ(label->parentWidget(), frame);
    QComboBox* list = dialog.findChild<QComboBox*>("IDconditionB(3)");
    ASSERT_EQ(list, dialog.conditionList());
    EXPECT_EQ(list->parentWidget(), frame);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(Items(list), (QStringList{"None", "when shields are at 0%", "Unknown 02",
                                        "when all projectiles have been launched",
                                        "when hull is at 50%", "when attacked"}));
    EXPECT_EQ(list->currentIndex(), 3);
    EXPECT_EQ(dialog.findChild<QPushButton*>("IDbutton(0)")->text(), "Finished / Close Me");
    EXPECT_EQ(m.session->state.dirty, 0);
}

// Only byte 92 of the saved record may differ from the record saved before the pick.
TEST(FullStopDialog, WhenAttackedStoresFiveAtItsOffset) {
    LoadedMission m(false, 3, 5);
    m.at(2, kFullStop) = 0;
    const auto before = m.savedRecord(2);
    FullStopDialog dialog(m.editor, 2);
    Pick(dialog.conditionList(), 5);
    EXPECT_EQ(m.at(2, kFullStop), 5);
    EXPECT_EQ(m.session->state.dirty, 1);
    auto expected = before;
    expected[kFullStop] = 5;
    EXPECT_EQ(m.savedRecord(2), expected);
}

// 9 lies beyond the six lines, so no line is current. The braces destroy the dialog before the
// byte is checked, which shows that closing writes nothing back either.
TEST(FullStopDialog, AStoredNineShowsNothingAndStaysNine) {
    LoadedMission m(false, 1);
    m.at(0, kFullStop) = 9;
    {
        FullStopDialog dialog(m.editor, 0);
        EXPECT_EQ(dialog.conditionList()->currentIndex(), -1);
        dialog.findChild<QPushButton*>("IDbutton(0)")->click();
    }
    EXPECT_EQ(m.at(0, kFullStop), 9);
    EXPECT_EQ(m.session->state.dirty, 0);
}

// On XvT the list stays empty, and even an activated(0) signal stores nothing.
TEST(FullStopDialog, OnXvtTheListIsEmptyAndNothingIsStored) {
    LoadedMission m(true, 2, 9);
    const auto before = m.savedRecord(0);
    FullStopDialog dialog(m.editor, 0);
    QComboBox* list = dialog.conditionList();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->currentIndex(), -1);
    emit list->activated(0);
    EXPECT_EQ(m.savedRecord(0), before);
    EXPECT_EQ(m.session->state.dirty, 0);
}

// Every flight group of four, on both games, with three seeds; each record is saved before any
// dialog opens and compared afterwards.
TEST(FullStopDialog, OpeningAndClosingNeverWrites) {
    for (bool xvt : {false, true}) {
        for (unsigned seed : {2u, 13u, 31u}) {
            LoadedMission m(xvt, 4, seed);
            std::vector<std::basic_string<std::uint8_t>> all;
            for (int fg = 0; fg < 4; ++fg) all.push_back(m.savedRecord(fg));
            for (int fg = 0; fg < 4; ++fg) {
                FullStopDialog dialog(m.editor, fg);
                dialog.close();
            }
            for (int fg = 0; fg < 4; ++fg)
                EXPECT_EQ(m.savedRecord(fg), all[static_cast<std::size_t>(fg)]);
            EXPECT_EQ(m.session->state.dirty, 0);
        }
    }
}

// Flight group 5 lies beyond the two loaded, so nothing shows and a pick leaves the mission clean.
TEST(FullStopDialog, AnIndexBeyondTheFlightGroupsShowsAndStoresNothing) {
    LoadedMission m(false, 2);
    FullStopDialog dialog(m.editor, 5);
    EXPECT_EQ(dialog.conditionList()->currentIndex(), -1);
    Pick(dialog.conditionList(), 5);
    EXPECT_EQ(m.session->state.dirty, 0);
}

}  // namespace
}  // namespace qmr
