/*
 * Checks the travel dialog of one flight group on both games: the test parameter is true for XvT
 * and false for TIE Fighter, and Base gives the record offset where eight travel bytes begin. Each
 * even byte holds a mother ship as a flight group index, and the odd byte after it holds a method,
 * 0 for Hyperspace or 1 for Mother Ship. List b shows byte b, and each method list turns its ship
 * list on or off. The tests trace how opening reads the bytes, how each pick writes exactly one
 * byte, and how opening, closing, filling or pointing past the flight groups stores nothing.
 */
#include "flightgroup/travel_dialog.h"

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

// Record offset of travel byte 0 (arrival mother ship) on each game.
int Base(const LoadedMission& m) { return m.xvt() ? 154 : 96; }

// Picks line `line` of a list as the designer does.
class TravelDialogTest : public ::testing::TestWithParam<bool> {};

TEST_P(TravelDialogTest, OpensWithFramesCaptionsAndListsOfTheMission) {
    // Three flight groups, so each ship list offers three names and any stored ship index of 3 or
    // more selects no line.
    LoadedMission m(GetParam(), 3);
    m.setName(0, "Alpha");
    m.setName(1, "Beta");
    m.setName(2, "Gamma");
    // Pairs for lists 0 to 7: ship 2 by method 1, ship 0 by method 1, ship 1 by method 0, then
    // ship 9 by method 0.
    const std::uint8_t travel[8] = {2, 1, 0, 1, 1, 0, 9, 0};
    for (int b = 0; b < 8; ++b) m.at(0, Base(m) + b) = travel[b];

    // The dirty check at the end of the test shows that filling the lists from these bytes stores
    // nothing.
    TravelDialog dialog(m.editor, 0);
    EXPECT_EQ(dialog.objectName(), "IDtravelFX");
    EXPECT_EQ(dialog.windowTitle(), "Flight Group Travel Methods");
    auto* primary = dialog.findChild<QGroupBox*>("IDmainFrame(2)");
    auto* secondary = dialog.findChild<QGroupBox*>("IDmainFrame(0)");
    ASSERT_TRUE(primary && secondary);
    EXPECT_EQ(primary->title(), "Primary Travel Methods");
    EXPECT_EQ(secondary->title(), "Secondary (Alternate) Travel Methods");
    const char* captions[8] = {"Mother Ship:",      "Departure Method:", "Mother Ship:",
                               "Arrival Method:",   "Mother Ship:",      "Departure Method:",
                               "Arrival Method:",   "Mother Ship:"};
    for (int k = 0; k < 8; ++k) {
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("IDmethod(%1)").arg(k));
        ASSERT_NE(label, nullptr) << k;
        EXPECT_EQ(label->text(), captions[k]) << k;
        // Labels 0, 1, 2, 6 sit in the primary frame, 3, 4, 5, 7 in the secondary.
        const bool inPrimary = k == 0 || k == 1 || k == 2 || k == 6;
        EXPECT_EQ(label->parentWidget(), inPrimary ? primary : secondary) << k;
    }
    auto* finished = dialog.findChild<QPushButton*>("IDbutton(0)");
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->text(), "Finished / Close Me");

    const QStringList names{"Alpha", "Beta", "Gamma"};
    const QStringList methods{"Hyperspace", "Mother Ship"};
    const int shown[8] = {2, 1, 0, 1, 1, 0, -1, 0};  // mother ship 9 is beyond the list
    // Even lists offer the flight group names and odd lists the two methods; lists 0 to 3 sit in
    // the primary frame and lists 4 to 7 in the secondary frame.
    for (int b = 0; b < 8; ++b) {
        QComboBox* list = dialog.travelList(b);
        ASSERT_EQ(list, dialog.findChild<QComboBox*>(QStringLiteral("IDtravel(%1)").arg(b)));
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->parentWidget(), b < 4 ? primary : secondary) << b;
        EXPECT_EQ(Items(list), b % 2 ? methods : names) << b;
        EXPECT_EQ(list->currentIndex(), shown[b]) << b;
    }
    // Method 1 enables its mother ship list, method 0 disables it.
    EXPECT_TRUE(dialog.travelList(0)->isEnabled());
    // List 2 follows byte 3 = 1, list 4 follows byte 5 = 0 and list 6 follows byte 7 = 0.
    EXPECT_TRUE(dialog.travelList(2)->isEnabled());
    EXPECT_FALSE(dialog.travelList(4)->isEnabled());
    EXPECT_FALSE(dialog.travelList(6)->isEnabled());
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST_P(TravelDialogTest, ArrivalMethodEnablesAndDisablesTheMotherShipListAndKeepsItsByte) {
    LoadedMission m(GetParam(), 4);
    const int base = Base(m);
    m.at(1, base + 0) = 3;  // mother ship flight group 3
    m.at(1, base + 1) = 0;  // by hyperspace
    TravelDialog dialog(m.editor, 1);
    QComboBox* motherShip = dialog.travelList(0);
    QComboBox* method = dialog.travelList(1);
    EXPECT_FALSE(motherShip->isEnabled());
    EXPECT_EQ(motherShip->currentIndex(), 3);

    Pick(method, 1);  // "Mother Ship"
    EXPECT_TRUE(motherShip->isEnabled());
    // Byte base + 1 is written out as 155 on XvT and 97 on TIE Fighter, which ties Base to the
    // offsets the dialog writes.
    EXPECT_EQ(m.at(1, m.xvt() ? 155 : 97), 1);
    EXPECT_EQ(m.session->state.dirty, 1);
    EXPECT_EQ(m.savedRecord(1)[static_cast<std::size_t>(base + 1)], 1);

    // Switching back disables the list without clearing the ship byte, so the list keeps showing
    // ship 3.
    Pick(method, 0);  // "Hyperspace"
    EXPECT_FALSE(motherShip->isEnabled());
    EXPECT_EQ(m.at(1, base + 1), 0);
    EXPECT_EQ(m.at(1, base + 0), 3);
    EXPECT_EQ(motherShip->currentIndex(), 3);
}

TEST_P(TravelDialogTest, EachListStoresItsLineIntoItsOwnByte) {
    // Five flight groups with seed 7, so ship picks 4, 3, 2 and 1 all fall inside the names.
    LoadedMission m(GetParam(), 5, 7);
    const int base = Base(m);
    // Every method starts at Mother Ship. Each ship list is therefore enabled when its turn comes,
    // and only after that does the pick on the next list set its method to Hyperspace.
    for (int b = 0; b < 8; ++b) m.at(2, base + b) = b % 2 ? 1 : 0;
    TravelDialog dialog(m.editor, 2);
    const int picks[8] = {4, 0, 3, 0, 2, 0, 1, 0};
    for (int b = 0; b < 8; ++b) {
        // The record is snapshotted before each pick, so a write to any byte other than base + b
        // shows up as a mismatch.
        const auto before = m.savedRecord(2);
        Pick(dialog.travelList(b), picks[b]);
        auto expected = before;
        expected[static_cast<std::size_t>(base + b)] = static_cast<std::uint8_t>(picks[b]);
        EXPECT_EQ(m.savedRecord(2), expected) << b;  // that byte only
    }
    // The methods just picked were all "Hyperspace".
    for (int b = 0; b < 8; b += 2) EXPECT_FALSE(dialog.travelList(b)->isEnabled()) << b;
}

TEST_P(TravelDialogTest, ValuesBeyondTheListsShowNothingAndOtherMethodsLeaveTheListEnabled) {
    LoadedMission m(GetParam(), 3);
    const int base = Base(m);
    // With three names and two methods, ship bytes 3, 200, 40 and 3 and method bytes 2, 255 and 7
    // all lie past their lists; only byte 7 = 1 selects a line.
    const std::uint8_t travel[8] = {3, 2, 200, 255, 40, 7, 3, 1};
    for (int b = 0; b < 8; ++b) m.at(0, base + b) = travel[b];
    {
        TravelDialog dialog(m.editor, 0);
        for (int b = 0; b < 8; ++b) {
            if (b == 7) continue;
            EXPECT_EQ(dialog.travelList(b)->currentIndex(), -1) << b;
        }
        EXPECT_EQ(dialog.travelList(7)->currentIndex(), 1);
        // Only method 0 disables a ship list; methods 2, 255, 7 and 1 leave every ship list
        // enabled.
        for (int b = 0; b < 8; b += 2) EXPECT_TRUE(dialog.travelList(b)->isEnabled()) << b;
        dialog.close();
    }
    // After the dialog closes, every out-of-range byte is still as written and nothing is marked
    // changed.
    for (int b = 0; b < 8; ++b) EXPECT_EQ(m.at(0, base + b), travel[b]) << b;
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST_P(TravelDialogTest, AMissionOfOneFlightGroupOffersItselfAsMotherShip) {
    // A single flight group still fills each ship list with its own name, so index 0 is a valid
    // choice.
    LoadedMission m(GetParam(), 1);
    m.setName(0, "Lonely");
    // Method byte 3 = 1 enables the departure ship list, list 2, before it is picked.
    m.at(0, Base(m) + 3) = 1;
    TravelDialog dialog(m.editor, 0);
    QComboBox* departureShip = dialog.travelList(2);
    EXPECT_EQ(Items(departureShip), QStringList{"Lonely"});
    Pick(departureShip, 0);
    EXPECT_EQ(m.at(0, Base(m) + 2), 0);
    EXPECT_EQ(m.session->state.dirty, 1);
}

TEST_P(TravelDialogTest, OpeningAndClosingNeverWrites) {
    // Three seeds give three sets of record bytes; each flight group's dialog is opened and then
    // closed through Finished.
    for (unsigned seed : {3u, 11u, 29u}) {
        LoadedMission m(GetParam(), 6, seed);
        std::vector<std::basic_string<std::uint8_t>> all;
        for (int fg = 0; fg < 6; ++fg) all.push_back(m.savedRecord(fg));
        for (int fg = 0; fg < 6; ++fg) {
            TravelDialog dialog(m.editor, fg);
            dialog.findChild<QPushButton*>("IDbutton(0)")->click();
        }
        for (int fg = 0; fg < 6; ++fg) EXPECT_EQ(m.savedRecord(fg), all[static_cast<std::size_t>(fg)]);
        EXPECT_EQ(m.session->state.dirty, 0);
    }
}

TEST_P(TravelDialogTest, APickWhileControlsAreFilledStoresNothing) {
    LoadedMission m(GetParam(), 3);
    m.at(0, Base(m) + 1) = 0;
    TravelDialog dialog(m.editor, 0);
    // With suppressEvents set, as while the dialog fills its controls, the pick must not reach the
    // record.
    m.session->suppressEvents = true;
    Pick(dialog.travelList(1), 1);
    m.session->suppressEvents = false;
    EXPECT_EQ(m.at(0, Base(m) + 1), 0);
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST_P(TravelDialogTest, AnIndexBeyondTheFlightGroupsShowsAndStoresNothing) {
    LoadedMission m(GetParam(), 2);
    // Index 2 while only groups 0 and 1 exist, so there is no record to read or write.
    TravelDialog dialog(m.editor, 2);
    for (int b = 0; b < 8; ++b) EXPECT_EQ(dialog.travelList(b)->currentIndex(), -1) << b;
    Pick(dialog.travelList(1), 1);
    Pick(dialog.travelList(0), 0);
    EXPECT_EQ(m.session->state.dirty, 0);
}

// The parameter false names the cases Tie and true names them Xvt.
INSTANTIATE_TEST_SUITE_P(BothGames, TravelDialogTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Xvt" : "Tie"; });

}  // namespace
}  // namespace qmr
