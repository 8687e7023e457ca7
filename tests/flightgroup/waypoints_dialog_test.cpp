/*
 * Checks the waypoints dialog on both games, and through the main window the map icon that follows
 * it. Each of 15 rows has x, y and z boxes, numbered row, 15 + row and 30 + row, plus one on/off
 * check box. Each box shows a little-endian word from the arrays at the offsets in Area, read as
 * 160 units to a kilometre, with y shown negated. Typing stores the box's word at once, and on XvT
 * the map set list swaps row 14 between the teams' briefing points. Small helpers reach record
 * words by offset and controls by object name.
 */
#include "flightgroup/waypoints_dialog.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "mainwindow/main_window.h"
#include "mainwindow/map_grid.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::Items;
using testing::LoadedMission;
using testing::Pick;
using testing::Retype;

// Record offsets of the x, y, z and on/off word arrays.
struct Area {
    // Byte offset of the first word of each array; row r lives 2 * r bytes further on.
    int x, y, z, flag;
};
// On TIE Fighter the arrays are 30 bytes apart, 15 words each. On XvT they are 44 bytes apart, 22
// words each, and words 14 to 21 hold the team 1 to 8 briefing points.
constexpr Area kTieArea{168, 198, 228, 258};
constexpr Area kXvtArea{1126, 1170, 1214, 1258};
const Area& AreaOf(const LoadedMission& m) { return m.xvt() ? kXvtArea : kTieArea; }

// Low byte first: 0x34 at offset and 0x12 at offset + 1 read as 0x1234.
int Word(LoadedMission& m, int fg, int offset) { return m.at(fg, offset) | (m.at(fg, offset + 1) << 8); }
void PutWord(LoadedMission& m, int fg, int offset, int word) {
    m.at(fg, offset) = static_cast<std::uint8_t>(word & 0xFF);
    m.at(fg, offset + 1) = static_cast<std::uint8_t>((word >> 8) & 0xFF);
}

// A missing box records a failure without stopping the test, and the caller still receives null.
WaypointBox* Box(QDialog& d, int i) {
    auto* box = d.findChild<WaypointBox*>(QStringLiteral("IDwaypoint(%1)").arg(i));
    EXPECT_NE(box, nullptr) << i;
    return box;
}
QCheckBox* Enable(QDialog& d, int r) {
    auto* box = d.findChild<QCheckBox*>(QStringLiteral("IDenable(%1)").arg(r));
    EXPECT_NE(box, nullptr) << r;
    return box;
}
QComboBox* MapSet(QDialog& d) { return d.findChild<QComboBox*>("IDcondition"); }

class WaypointsDialogTest : public ::testing::TestWithParam<bool> {};

TEST_P(WaypointsDialogTest, OpensWithRowCaptionsBoxesAndMapSet) {
    LoadedMission m(GetParam(), 2);
    WaypointsDialog dialog(m.editor, 1);
    EXPECT_EQ(dialog.objectName(), "IDwaypointFG");
    EXPECT_EQ(dialog.windowTitle(), "Waypoints Editor");
    const QStringList captions{"Arrival 1:",  "Arrival 2:",  "Arrival 3:",  "Arrival 4:",
                               "Waypoint 1:", "Waypoint 2:", "Waypoint 3:", "Waypoint 4:",
                               "Waypoint 5:", "Waypoint 6:", "Waypoint 7:", "Waypoint 8:",
                               "Rendezvous:", "Departure:",  "Briefing Map:"};
    // Captions IDpanel(20) to IDpanel(34) label the rows in order, and each row r has check box
    // IDenable(r).
    for (int r = 0; r < 15; ++r) {
        auto* caption = dialog.findChild<QLabel*>(QStringLiteral("IDpanel(%1)").arg(20 + r));
        ASSERT_NE(caption, nullptr) << r;
        EXPECT_EQ(caption->text(), captions[r]) << r;
        ASSERT_NE(Enable(dialog, r), nullptr);
    }
    // 45 boxes, three columns of 15 rows, each reachable both by object name and by waypointBox.
    for (int i = 0; i < 45; ++i) {
        ASSERT_NE(Box(dialog, i), nullptr);
        EXPECT_EQ(Box(dialog, i), dialog.waypointBox(i));
    }
    EXPECT_EQ(dialog.findChildren<WaypointBox*>().size(), 45);
    EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), 15);

    auto* mapSetCaption = dialog.findChild<QLabel*>("IDpanel(0)");
    ASSERT_NE(mapSetCaption, nullptr);
    EXPECT_EQ(mapSetCaption->text(), "Map Set:");
    QComboBox* mapSet = MapSet(dialog);
    ASSERT_NE(mapSet, nullptr);
    EXPECT_FALSE(mapSet->isEditable());
    EXPECT_EQ(Items(mapSet), (QStringList{"Team 1", "Team 2", "Team 3", "Team 4", "Team 5",
                                          "Team 6", "Team 7", "Team 8"}));
    EXPECT_EQ(mapSet->currentIndex(), 0);
    // Only XvT keeps a briefing map point per team.
    EXPECT_EQ(mapSet->isEnabled(), m.xvt());
    EXPECT_EQ(mapSetCaption->isEnabled(), m.xvt());

    auto* finished = dialog.findChild<QPushButton*>("IDbutton(0)");
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->text(), "Finished / Close Me");
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST_P(WaypointsDialogTest, ShowsEveryPointInKilometresWithYReversed) {
    LoadedMission m(GetParam(), 2, 5);
    const Area& a = AreaOf(m);
    // Row r: x = 160 * r (r km), y = 400 (2.5 km, shown -2.5), z = 65535.
    for (int p = 0; p < 15; ++p) {
        PutWord(m, 0, a.x + 2 * p, 160 * p);
        PutWord(m, 0, a.y + 2 * p, 400);
        PutWord(m, 0, a.z + 2 * p, 65535);
    }
    PutWord(m, 0, a.x + 2 * 4, 1974);    // 12.3375 km
    // 49535 is past 49534, so it reads as 49535 − 65536 = −16001 units, −100.00625 km, and the y
    // box shows 100.00625.
    PutWord(m, 0, a.y + 2 * 4, 49535);   // -100.00625 km, shown reversed
    // 49534 is the largest word still read as positive: 49534 / 160 = 309.5875.
    PutWord(m, 0, a.z + 2 * 4, 49534);   // 309.5875 km: beyond the grid, shown as read
    PutWord(m, 0, a.y + 2 * 5, 0);
    // On TIE Fighter the flag is the whole word; on XvT its first byte.
    PutWord(m, 0, a.flag + 2 * 0, 0x0100);
    // Row 0 holds 0x0100 and is checked only on TIE Fighter; row 1 holds 0x0002 and is checked on
    // both games; row 2 holds 0 and stays unchecked.
    PutWord(m, 0, a.flag + 2 * 1, 0x0002);
    PutWord(m, 0, a.flag + 2 * 2, 0);
    WaypointsDialog dialog(m.editor, 0);
    for (int r = 0; r < 15; ++r) {
        if (r == 4 || r == 5) continue;
        EXPECT_EQ(dialog.waypointBox(r)->text(), QString::number(r)) << r;
        EXPECT_EQ(dialog.waypointBox(15 + r)->text(), "-2.5") << r;
        EXPECT_EQ(dialog.waypointBox(30 + r)->text(), "-0.00625") << r;
    }
    EXPECT_EQ(dialog.waypointBox(4)->text(), "12.3375");
    EXPECT_EQ(dialog.waypointBox(19)->text(), "100.00625");
    EXPECT_EQ(dialog.waypointBox(34)->text(), "309.5875");
    EXPECT_EQ(dialog.waypointBox(20)->text(), "0");  // never "-0"
    EXPECT_EQ(dialog.enableBox(0)->isChecked(), !m.xvt());
    EXPECT_TRUE(dialog.enableBox(1)->isChecked());
    EXPECT_FALSE(dialog.enableBox(2)->isChecked());
    EXPECT_EQ(m.session->state.dirty, 0);
}

// One typed text: what the box shows afterwards and the word stored.
struct Typed {
    int box;
    const char* text;
    const char* shown;
    int word;
};

TEST_P(WaypointsDialogTest, TypedValuesStoreTheirWordAndNothingElse) {
    LoadedMission m(GetParam(), 3, 9);
    const Area& a = AreaOf(m);
    PutWord(m, 1, a.y + 2 * 2, 160);  // "Arrival 3:" y: 1 km, shown -1
    WaypointsDialog dialog(m.editor, 1);
    EXPECT_EQ(dialog.waypointBox(17)->text(), "-1");
    // Box 0 typed 150 is limited to 100 km, stored as 16000 and shown as 100. Box 30 typed −150
    // becomes −100 km, 65536 − 16000 = 49536. Box 31 typed −0.001 is −0.16 units and stores 65535.
    // A letter resets the box to 0, while 1,5, --3 and - keep their text and store the leading
    // number, or 0.
    const Typed cases[] = {
        {17, "2.5", "2.5", 65136},       // y reversed: -400 units
        {4, "12.34", "12.34", 1974},     // "Waypoint 1:" x, round(1974.4)
        {0, "150", "100", 16000},
        {30, "-150", "-100", 49536},
        {15, "-150", "-100", 16000},     // y: +100 km stored
        {31, "-0.001", "-0.001", 65535}, // the word's upper limit
        {5, "ab", "0", 0},               // a letter resets the box
        {6, "7q", "0", 0},
        {7, "1,5", "1,5", 160},          // the number at the start
        {8, "--3", "--3", 0},            // not a number: 0
        {9, "-", "-", 0},
        {44, "-7.25", "-7.25", 64376},   // "Briefing Map:" z
    };
    for (const Typed& c : cases) {
        const auto before = m.savedRecord(1);
        Retype(dialog.waypointBox(c.box), QString::fromLatin1(c.text));
        EXPECT_EQ(dialog.waypointBox(c.box)->text(), c.shown) << c.box << " " << c.text;
        // Box i is column i / 15 (x, y, z) and row i % 15; for example, box 44 is the z of row 14
        // at offset a.z + 28.
        const int column = c.box / 15;
        const int offset = (column == 0 ? a.x : column == 1 ? a.y : a.z) + 2 * (c.box % 15);
        EXPECT_EQ(Word(m, 1, offset), c.word) << c.box << " " << c.text;
        // Only the two bytes of that word may differ from the record taken before this case.
        auto expected = before;
        expected[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(c.word & 0xFF);
        expected[static_cast<std::size_t>(offset + 1)] = static_cast<std::uint8_t>(c.word >> 8);
        EXPECT_EQ(m.savedRecord(1), expected) << c.box << " " << c.text;
    }
    // After twelve stored edits dirty reads 1, not a count of edits.
    EXPECT_EQ(m.session->state.dirty, 1);
    // The design's own offsets on TIE Fighter.
    if (!m.xvt()) {
        // 176 = 168 + 2 * 4 is the x of row 4, and 202 = 198 + 2 * 2 is the y of row 2: the words
        // of the first two cases.
        EXPECT_EQ(m.at(1, 176) | (m.at(1, 177) << 8), 1974);
        EXPECT_EQ(m.at(1, 202) | (m.at(1, 203) << 8), 65136);
    }
}

// A box shows a stored word exactly, however long its decimal form, and
// retyping the last character shown (Backspace, then the same key) stores
// the same word; a word beyond 100 km is limited when retyped.
TEST_P(WaypointsDialogTest, BoxesShowStoredWordsExactlyAndRetypingKeepsThem) {
    // Words 0 to 49534 read as word / 160 km, and 49535 to 65535 as (word − 65536) / 160. Retyped
    // values are limited to ±100 km, so 20481 (128.00625 km) becomes 16000 and 49535 (−100.00625
    // km) becomes 49536.
    struct Case {
        int word;
        const char* x;  // what an x box shows; a y box shows the opposite
        const char* y;
        int retyped;    // the word after retyping (the same within 100 km)
    };
    const Case cases[] = {
        {65536 - 1975, "-12.34375", "12.34375", 65536 - 1975},
        {1975, "12.34375", "-12.34375", 1975},
        {0, "0", "0", 0},
        {1, "0.00625", "-0.00625", 1},
        {65535, "-0.00625", "0.00625", 65535},
        {1924, "12.025", "-12.025", 1924},
        {65536 - 1924, "-12.025", "12.025", 65536 - 1924},
        {12345, "77.15625", "-77.15625", 12345},
        {65536 - 15999, "-99.99375", "99.99375", 65536 - 15999},
        {16000, "100", "-100", 16000},
        {49536, "-100", "100", 49536},
        {49535, "-100.00625", "100.00625", 49536},
        {20481, "128.00625", "-128.00625", 16000},
        {32767, "204.79375", "-204.79375", 16000},
        {32768, "204.8", "-204.8", 16000},
        {49534, "309.5875", "-309.5875", 16000},
    };
    LoadedMission m(GetParam(), 1);
    const Area& a = AreaOf(m);
    for (const Case& c : cases) {
        for (int column : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.word) + (column == 0 ? " x" : " y"));
            // Row 4 is used, and the other column holds the same word, so a retype that touched
            // both columns would show up.
            const int offset = (column == 0 ? a.x : a.y) + 2 * 4;  // "Waypoint 1:"
            const int other = (column == 0 ? a.y : a.x) + 2 * 4;
            PutWord(m, 0, offset, c.word);
            PutWord(m, 0, other, c.word);
            WaypointsDialog dialog(m.editor, 0);
            WaypointBox* box = dialog.waypointBox(15 * column + 4);
            const QString shown = QString::fromLatin1(column == 0 ? c.x : c.y);
            EXPECT_EQ(box->text(), shown);
            // Backspace at the end followed by the same key rewrites the last character, so the
            // box reparses its full shown text.
            box->end(false);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, shown.right(1));
            EXPECT_EQ(Word(m, 0, offset), c.retyped);
            EXPECT_EQ(Word(m, 0, other), c.word);
            // (A box emptied shows "0" at once, so "0" retyped reads "00".)
            if (c.retyped == c.word && c.word != 0) {
                EXPECT_EQ(box->text(), shown);
            }
        }
    }
}

TEST_P(WaypointsDialogTest, EmptyingABoxStoresZeroAndShowsIt) {
    LoadedMission m(GetParam(), 1);
    const Area& a = AreaOf(m);
    PutWord(m, 0, a.z + 2 * 12, 800);  // "Rendezvous:" z, 5 km
    WaypointsDialog dialog(m.editor, 0);
    // Box 42 = 30 + 12 is the z of row 12, whose word sits at a.z + 24; 800 / 160 shows as 5.
    WaypointBox* box = dialog.waypointBox(42);
    EXPECT_EQ(box->text(), "5");
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    // Once emptied, the box shows 0 at once, stores 0 and marks the mission changed.
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(Word(m, 0, a.z + 24), 0);
    EXPECT_EQ(m.session->state.dirty, 1);
}

TEST_P(WaypointsDialogTest, KeysThatChangeNoTextStoreNothing) {
    LoadedMission m(GetParam(), 2, 4);
    const Area& a = AreaOf(m);
    PutWord(m, 0, a.x + 2 * 3, 49535);  // shows -100.00625, as long as a box takes
    // 0xFFFE is −2 units, shown as −0.0125.
    PutWord(m, 0, a.x + 2 * 6, 0xFFFE);
    const auto before = m.savedRecord(0);
    WaypointsDialog dialog(m.editor, 0);
    // Boxes 3 and 6 are the x of rows 3 and 6; box 21 is the y of row 6.
    for (int i : {3, 6, 21}) {
        WaypointBox* box = dialog.waypointBox(i);
        const QString shown = box->text();
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Shift);
        QTest::keyClick(box, Qt::Key_G, Qt::AltModifier);  // a button's key
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Escape);
        box->end(false);
        QTest::keyClick(box, Qt::Key_Delete);  // nothing after the cursor
        EXPECT_EQ(box->text(), shown) << i;
    }
    // An eleventh typed character is refused: the text stays, nothing stored.
    WaypointBox* longBox = dialog.waypointBox(3);
    longBox->end(false);
    QTest::keyClick(longBox, Qt::Key_5);
    QTest::keyClick(longBox, Qt::Key_X);  // a refused letter does not reset the box
    EXPECT_EQ(longBox->text(), "-100.00625");
    EXPECT_EQ(m.savedRecord(0), before);
    EXPECT_EQ(m.session->state.dirty, 0);
    // −12.343750 fills ten characters. Its stored word is read back so the refused 1 can be shown
    // to store nothing; 0xFFFE is then put back, so the whole record must match the start.
    Retype(dialog.waypointBox(6), "-12.343750");
    const int typed = Word(m, 0, a.x + 12);
    QTest::keyClick(dialog.waypointBox(6), Qt::Key_1);
    EXPECT_EQ(dialog.waypointBox(6)->text(), "-12.343750");
    EXPECT_EQ(Word(m, 0, a.x + 12), typed);
    PutWord(m, 0, a.x + 12, 0xFFFE);
    EXPECT_EQ(m.savedRecord(0), before);
}

TEST_P(WaypointsDialogTest, AnEditWithTheMouseStoresAtOnce) {
    LoadedMission m(GetParam(), 1);
    const Area& a = AreaOf(m);
    WaypointsDialog dialog(m.editor, 0);
    WaypointBox* box = dialog.waypointBox(16);  // "Arrival 2:" y
    // Box 16 is the y of row 1, so pasting −3 stores +3 km, 480 units, at a.y + 2.
    QGuiApplication::clipboard()->setText(QStringLiteral("-3"));
    box->selectAll();
    box->paste();
    EXPECT_EQ(Word(m, 0, a.y + 2), 480);
    EXPECT_EQ(m.session->state.dirty, 1);
    // A paste beyond ten characters is refused whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("12345678901"));
    box->end(false);
    box->paste();
    EXPECT_EQ(box->text(), "-3");
    EXPECT_EQ(Word(m, 0, a.y + 2), 480);
    // Ctrl+V pastes a number; it is no letter typed into the box.
    QGuiApplication::clipboard()->setText(QStringLiteral("8"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "8");
    // 8 in a y box stores −8 km: −1280 units, 64256.
    EXPECT_EQ(Word(m, 0, a.y + 2), 65536 - 1280);
}

TEST_P(WaypointsDialogTest, OnOffBoxesStoreTheWholeWordOnTieAndTheFirstByteOnXvt) {
    LoadedMission m(GetParam(), 2, 13);
    const Area& a = AreaOf(m);
    const int rendezvous = a.flag + 24;  // XvT: 1282, TIE Fighter: 282
    // Bytes 5 and 7 are nonzero on either game, so the box opens checked.
    m.at(0, rendezvous) = 5;
    m.at(0, rendezvous + 1) = 7;
    WaypointsDialog dialog(m.editor, 0);
    QCheckBox* box = dialog.enableBox(12);
    EXPECT_TRUE(box->isChecked());
    // Unchecking writes 0 to the first byte; TIE Fighter also clears the second byte, and XvT
    // keeps it at 7.
    box->click();
    EXPECT_EQ(m.at(0, rendezvous), 0);
    EXPECT_EQ(m.at(0, rendezvous + 1), m.xvt() ? 7 : 0);
    EXPECT_EQ(m.session->state.dirty, 1);
    box->click();
    // Checking writes 1, not the earlier 5.
    EXPECT_EQ(m.at(0, rendezvous), 1);
    EXPECT_EQ(m.at(0, rendezvous + 1), m.xvt() ? 7 : 0);
    if (m.xvt()) {
        EXPECT_EQ(rendezvous, 1282);
    }
}

TEST(WaypointsDialogXvt, MapSetShowsAndEditsTheChosenTeamsBriefingPoint) {
    LoadedMission m(true, 2, 21);
    // Points 14 to 21 are the team briefing points: x 160p shows p km, y 80 shows −0.5, z 16p
    // shows p / 10, and only point 16 has a first flag byte of 0.
    for (int p = 14; p < 22; ++p) {
        PutWord(m, 1, 1126 + 2 * p, 160 * p);
        PutWord(m, 1, 1170 + 2 * p, 80);
        PutWord(m, 1, 1214 + 2 * p, 16 * p);
        PutWord(m, 1, 1258 + 2 * p, p == 16 ? 0x0100 : 0x0001);
    }
    const int teamOneX = Word(m, 1, 1154);
    // Clearing dirty here makes the later check count only what the dialog does.
    m.session->state.dirty = 0;
    WaypointsDialog dialog(m.editor, 1);
    EXPECT_EQ(dialog.waypointBox(14)->text(), "14");
    EXPECT_EQ(dialog.waypointBox(29)->text(), "-0.5");
    EXPECT_EQ(dialog.waypointBox(44)->text(), "1.4");
    EXPECT_TRUE(dialog.enableBox(14)->isChecked());

    // Team 3 is point 16, with words at 1126 + 32 = 1158, 1170 + 32 = 1202 and flag 1258 + 32 =
    // 1290.
    Pick(MapSet(dialog), 2);  // "Team 3": point 16
    EXPECT_EQ(dialog.waypointBox(14)->text(), "16");
    EXPECT_EQ(dialog.waypointBox(44)->text(), "1.6");
    EXPECT_FALSE(dialog.enableBox(14)->isChecked());  // first byte 0
    EXPECT_EQ(m.session->state.dirty, 0);

    const auto before = m.savedRecord(1);
    // −20 km is −3200 units, 62336 = 0xF380, stored as bytes 0x80, 0xF3; y typed 3 stores −480 =
    // 0xFE20.
    Retype(dialog.waypointBox(14), "-20");
    EXPECT_EQ(Word(m, 1, 1158), 65536 - 3200);
    Retype(dialog.waypointBox(29), "3");
    EXPECT_EQ(Word(m, 1, 1202), 65536 - 480);
    // The click sets byte 1290 to 1 and leaves 1291 at 1, the high byte of 0x0100.
    dialog.enableBox(14)->click();
    EXPECT_EQ(m.at(1, 1290), 1);
    EXPECT_EQ(m.at(1, 1291), 1);
    auto expected = before;
    for (auto [offset, value] : {std::pair{1158, 0x80}, {1159, 0xF3}, {1202, 0x20}, {1203, 0xFE},
                                 {1290, 0x01}})
        expected[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
    EXPECT_EQ(m.savedRecord(1), expected);
    // Team 1's point, whose x word is at 1154, stays untouched.
    EXPECT_EQ(Word(m, 1, 1154), teamOneX);

    // Switching teams rereads the record: team 1 shows 14 again, and team 3 shows its edits.
    Pick(MapSet(dialog), 0);
    EXPECT_EQ(dialog.waypointBox(14)->text(), "14");
    Pick(MapSet(dialog), 2);
    EXPECT_EQ(dialog.waypointBox(14)->text(), "-20");
    EXPECT_EQ(dialog.waypointBox(29)->text(), "3");
    EXPECT_TRUE(dialog.enableBox(14)->isChecked());
}

TEST_P(WaypointsDialogTest, ViewingEveryRowAndTeamNeverWrites) {
    for (unsigned seed : {2u, 17u, 40u}) {
        LoadedMission m(GetParam(), 5, seed);
        std::vector<std::basic_string<std::uint8_t>> all;
        for (int fg = 0; fg < 5; ++fg) all.push_back(m.savedRecord(fg));
        for (int fg = 0; fg < 5; ++fg) {
            WaypointsDialog dialog(m.editor, fg);
            QComboBox* mapSet = MapSet(dialog);
            // Picking each team and pressing Tab and Right in every box only moves the view, focus
            // and cursor.
            for (int t = 0; t < mapSet->count(); ++t) Pick(mapSet, t);
            for (int i = 0; i < 45; ++i) {
                QTest::keyClick(dialog.waypointBox(i), Qt::Key_Tab);
                QTest::keyClick(dialog.waypointBox(i), Qt::Key_Right);
            }
            dialog.findChild<QPushButton*>("IDbutton(0)")->click();
        }
        for (int fg = 0; fg < 5; ++fg)
            EXPECT_EQ(m.savedRecord(fg), all[static_cast<std::size_t>(fg)]) << seed << " " << fg;
        EXPECT_EQ(m.session->state.dirty, 0);
    }
}

TEST_P(WaypointsDialogTest, NothingIsStoredWhileFillingOrWithoutAFlightGroup) {
    LoadedMission m(GetParam(), 2, 6);
    const auto before = m.savedRecord(0);
    {
        WaypointsDialog dialog(m.editor, 0);
        // With suppressEvents set, as while the dialog fills its controls, neither the typed text
        // nor the click may reach the record.
        m.session->suppressEvents = true;
        Retype(dialog.waypointBox(0), "42");
        dialog.enableBox(0)->click();
        m.session->suppressEvents = false;
    }
    {
        // Flight group 2 of two: every box shows 100.00, and no edit, check or team pick reaches
        // any record.
        WaypointsDialog beyond(m.editor, 2);
        for (int i = 0; i < 45; ++i) EXPECT_EQ(beyond.waypointBox(i)->text(), "100.00") << i;
        Retype(beyond.waypointBox(0), "42");
        beyond.enableBox(3)->click();
        Pick(MapSet(beyond), 1);
    }
    EXPECT_EQ(m.savedRecord(0), before);
    EXPECT_EQ(m.session->state.dirty, 0);
}

INSTANTIATE_TEST_SUITE_P(BothGames, WaypointsDialogTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Xvt" : "Tie"; });

// Through the real main window: the map icon follows the typed point.
class WaypointsOnTheMapTest : public testing::MainWindowHarness, public ::testing::TestWithParam<bool> {
protected:
    // Starts the real window and makes a new mission on the chosen platform. It then clicks
    // IDbutton(0) to reach two flight groups and selects the second.
    void SetUp() override {
        ASSERT_TRUE(StartWindow());
        map = window->findChild<MapGrid*>();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(NewMissionOf(GetParam() ? Platform::Xvt : Platform::TieFighter));
        QTest::mouseClick(window->findChild<QPushButton*>("IDbutton(0)"), Qt::LeftButton);
        ASSERT_EQ(session->doc.flightGroupCount(session->platform()), 2);
        window->editor().selectFlightGroup(1);
    }
    // The icon's centre in IDgridBase pixels, as the map places it.
    void ExpectIconAt(int i, QPointF km) {
        // Checks the icon's position to 1e-4 km, and its widget centre against kmToPixel within
        // half a pixel.
        EXPECT_TRUE(map->iconVisible(i));
        EXPECT_NEAR(map->iconCentreKm(i).x(), km.x(), 1e-4) << i;
        EXPECT_NEAR(map->iconCentreKm(i).y(), km.y(), 1e-4) << i;
        const QPointF pixel = map->kmToPixel(km);
        const QPointF centre = QRectF(map->icon(i)->geometry()).center();
        EXPECT_NEAR(centre.x(), pixel.x(), 0.5) << i;  // placed to whole pixels
        EXPECT_NEAR(centre.y(), pixel.y(), 0.5) << i;
    }

    MapGrid* map = nullptr;
};

TEST_P(WaypointsOnTheMapTest, TheIconSitsAtTheTypedPointAfterTheDialogCloses) {
    // Icon 0 belongs to the other flight group and must not move.
    const QPointF other = map->iconCentreKm(0);
    auto dialog = std::make_unique<WaypointsDialog>(window->editor(), 1);
    Retype(dialog->waypointBox(0), "12.5");   // x of "Arrival 1:"
    // The icon follows the typed x while the dialog is still open.
    ExpectIconAt(1, QPointF(12.5, map->iconCentreKm(1).y()));
    Retype(dialog->waypointBox(15), "-3");    // y shown reversed: 3 km down
    Retype(dialog->waypointBox(4), "40");     // a point the map does not show
    Retype(dialog->waypointBox(30), "9");
    dialog->findChild<QPushButton*>("IDbutton(0)")->click();
    dialog.reset();
    // The y box typed −3 puts the icon at +3 km on the map, and the x of 40 typed for Waypoint 1
    // does not move it.
    ExpectIconAt(1, QPointF(12.5, 3.0));
    ExpectIconAt(0, other);
    EXPECT_EQ(map->iconCaption(1), "(O)");
    EXPECT_EQ(session->state.dirty, 1);
}

TEST_P(WaypointsOnTheMapTest, ABriefingLayoutFollowsItsTeamsBriefingPoint) {
    const bool xvt = GetParam();
    // On XvT the team 3 briefing layout is shown and the map set picks that same team, so row 14
    // edits its point; on TIE Fighter row 14 is the only briefing point.
    map->ClickBriefingMapItem(xvt ? 2 : 0);  // team 3 on XvT
    auto dialog = std::make_unique<WaypointsDialog>(window->editor(), 1);
    if (xvt) Pick(MapSet(*dialog), 2);
    Retype(dialog->waypointBox(0), "50");     // the initial point: not shown now
    Retype(dialog->waypointBox(14), "-7.5");
    Retype(dialog->waypointBox(29), "22");
    dialog->close();
    dialog.reset();
    // The briefing y typed as 22 lands at −22 km on the map, as −3 landed at 3 above.
    ExpectIconAt(1, QPointF(-7.5, -22.0));
    // Back on the grid layout, the icon takes the Arrival 1 x of 50 that was typed while the
    // briefing layout was shown.
    map->ClickGridItem(1);
    ExpectIconAt(1, QPointF(50.0, map->iconCentreKm(1).y()));
}

INSTANTIATE_TEST_SUITE_P(BothGames, WaypointsOnTheMapTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Xvt" : "Tie"; });

}  // namespace
}  // namespace qmr
