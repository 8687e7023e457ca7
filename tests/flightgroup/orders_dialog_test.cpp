// The orders dialog on both games: its lists and panels, which order record
// each set shows, what every control stores into the shown record, and
// that looking at any record, through every set, writes nothing.
#include "flightgroup/orders_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "editor/mission_editor.h"
#include "support/fake_prompts.h"
#include "vocabulary/lookup_tables.h"
#include "support/form_helpers.h"

namespace qmr {
namespace {

using testing::Items;
using testing::Rows;

// Record offset of order set 0, bytes per set, sets; global group and unit.
struct Game {
    // Set for XvT missions; selects the larger record layout, the fourth order set and the
    // description field.
    bool xvt;
    int firstSet;
    int setSize;
    int sets;
    int globalGroup;
};
// Worked offsets: TIE set 2 starts at 104 + 2 × 18 = 140, and XvT set 3 at 162 + 3 × 82 = 408.
// Both are checked by the showing tests.
constexpr Game kTie{false, 104, 18, 3, 62};
constexpr Game kXvt{true, 162, 82, 4, 95};
// Offset of the global unit byte in an XvT flight group record; only the XvT tests write it.
constexpr int kXvtGlobalUnit = 1318;

// Each test calls Open, optionally edits record bytes directly, then Show, and drives controls by
// object name. The session holds the document, the state and the lookup tables. The editor wraps
// the session, and the dialog reads and writes the record through that editor.
class OrdersDialogTest : public ::testing::Test {
protected:
    // Loads a mission of arbitrary record bytes with `count` flight groups.
    void Open(const Game& g, int count = 3, unsigned seed = 11) {
        // Stored first so that Order and SetName use this game's offsets and name length.
        game = g;
        file = testing::BuildMission({.xvt = g.xvt, .flightGroups = count, .seed = seed});
        const LoadResult r = LoadMission(file, session.doc, session.state);
        ASSERT_TRUE(r.ok) << r.message.text;
        ASSERT_EQ(session.state.platform, g.xvt ? Platform::Xvt : Platform::TieFighter);
        // Lookup tables are built from the freshly loaded document, so the dialog's lists reflect
        // its flight groups.
        Rebuild();
        session.roster.currentIndex = 0;
        // Cleared so that later checks on dirty see only what the dialog itself wrote.
        session.state.dirty = 0;
    }
    void Rebuild() {
        const Platform p = session.state.platform;
        // Fills the tables once for each selector, in this fixed order, from the current document.
        // Tests that change global group or unit bytes after Open call this again before Show.
        for (int selector : {static_cast<int>(p), -1, -2, 3})
            FillLookupTables(session.tables, session.doc, p, selector);
    }
    // Replaces any earlier dialog with a new one for flight group fg. It opens on set 0, as the
    // opening tests check.
    void Show(int fg = 0) { dialog = std::make_unique<OrdersDialog>(editor, fg); }

    // Writes through this pointer go straight into the document, bypassing the editor. Tests
    // therefore see dirty stay 0 after SetOrder.
    std::uint8_t* Record(int fg = 0) { return editor.flightGroupBytes(fg).data(); }
    // A copy, not a view, so before-and-after comparisons survive later edits.
    std::vector<std::uint8_t> RecordCopy(int fg = 0) {
        const auto b = editor.flightGroupBytes(fg);
        return {b.begin(), b.end()};
    }
    // Byte k of order set s of flight group 0.
    std::uint8_t& Order(int s, int k) { return Record()[game.firstSet + game.setSize * s + k]; }
    // The cast keeps only the low byte of v.
    void SetOrder(int s, int k, int v) { Order(s, k) = static_cast<std::uint8_t>(v); }
    void SetName(int fg, const std::string& name) {
        std::string field = name;
        // The name field is 20 bytes on XvT and 12 on TIE, at the record's start. resize pads
        // short names with NULs and cuts long ones.
        field.resize(game.xvt ? 20 : 12, '\0');
        std::copy(field.begin(), field.end(), Record(fg));
    }

    template <class T>
    T* W(const QString& name) {
        // findChild searches all descendants, so controls inside the panels are found too. EXPECT
        // rather than ASSERT lets the test go on and report the missing name.
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // The number k in each control name is the byte k of the shown set that it edits. Both Time
    // lists edit byte 2, and Box(19) edits the description.
    QComboBox* SetList() { return W<QComboBox>(QStringLiteral("IDordersSet")); }
    QComboBox* List(int k) { return W<QComboBox>(QStringLiteral("IDordersList(%1)").arg(k)); }
    QLineEdit* Overflow(int k) { return testing::OverflowBox(dialog.get(), QStringLiteral("IDoverflow(%1)").arg(k)); }
    QLineEdit* Box(int k) { return W<QLineEdit>(QStringLiteral("IDunknown(%1)").arg(k)); }
    QComboBox* Time(int k) { return W<QComboBox>(QStringLiteral("IDinitDelay(%1)").arg(k)); }

    // Acting through the form helpers, as a user would, so that the dialog's change handlers run
    // and store.
    static void Choose(QComboBox* list, int line) { testing::Pick(list, line); }
    static void Type(QLineEdit* box, const QString& text) { testing::Retype(box, text); }
    // Shows order set s as the designer does.
    void ShowSet(int s) { Choose(SetList(), s); }

    Game game = kTie;
    testing::FileBytes file;
    Session session;
    testing::FakePrompts prompts;
    // Declared after session and prompts, so by the language's member order both exist before the
    // editor is built from them.
    MissionEditor editor{session, prompts};
    std::unique_ptr<OrdersDialog> dialog;
};

// TIE shows only the first three names.
const QStringList kSets{"Primary Orders", "Secondary Orders", "Tertiary orders", "Secret Orders"};
// Lists that have an overflow box for a stored byte with no line of its own.
const std::vector<int> kLists{0, 1, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16};
// Number boxes; byte 2 (the time lists) and byte 19 (the description) are not among them.
const std::vector<int> kBoxes{3, 4, 5, 11, 17, 18};

// ------------------------------------------------------------------ opening

TEST_F(OrdersDialogTest, OpensOnTieFighterWithThreeSetsAndTheXvtFieldsDisabled) {
    Open(kTie);
    Show();
    EXPECT_EQ(dialog->objectName(), "IDordersFX");
    EXPECT_EQ(dialog->windowTitle(), "Flight Group Orders");
    // Three sets on TIE, matching kTie.sets.
    EXPECT_EQ(Items(SetList()), kSets.mid(0, 3));
    EXPECT_EQ(SetList()->currentIndex(), 0);
    EXPECT_EQ(Items(List(0)), Rows(session.tables.tieOrders));
    EXPECT_EQ(List(0)->itemText(24), "Cap:  Wait");
    for (int k : {6, 7, 12, 14}) EXPECT_EQ(Items(List(k)), Rows(session.tables.tieTargetKinds));

    // The XvT-only byte 18 box and the description box, with their labels, are disabled on TIE.
    for (QWidget* w : {static_cast<QWidget*>(Box(18)), static_cast<QWidget*>(Box(19)),
                       static_cast<QWidget*>(W<QLabel>("IDunknownLabel(18)")),
                       static_cast<QWidget*>(W<QLabel>("IDunknownLabel(19)"))})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(W<QLabel>("IDunknownLabel(18)")->text(), "Unknown:");
    EXPECT_EQ(W<QLabel>("IDunknownLabel(19)")->text(), "Description:");
    // The TIE Fighter record has no byte 18 and no description to show.
    EXPECT_EQ(Box(18)->text(), "");
    EXPECT_EQ(Box(19)->text(), "");
    // An ordinary number box stays enabled, which shows that only the XvT-only controls are
    // switched off.
    EXPECT_TRUE(Box(3)->isEnabled());
}

TEST_F(OrdersDialogTest, OpensOnXvtWithFourSetsAndItsTables) {
    Open(kXvt);
    Show();
    EXPECT_EQ(Items(SetList()), kSets);
    EXPECT_EQ(Items(List(0)), Rows(session.tables.xvtOrders));
    EXPECT_EQ(List(0)->itemText(37), "Kamikaze assault");
    for (int k : {6, 7, 12, 14}) EXPECT_EQ(Items(List(k)), Rows(session.tables.xvtTargetKinds));
    EXPECT_TRUE(Box(18)->isEnabled());
    EXPECT_TRUE(Box(19)->isEnabled());
    // 62 characters leave room in the 63-byte description field for a closing NUL, as
    // TypedDescriptionIsStoredFilledWithNuls shows.
    EXPECT_EQ(Box(19)->maxLength(), 62);
}

TEST_F(OrdersDialogTest, FixedListsPanelsAndOverflowBoxes) {
    for (const Game& g : {kTie, kXvt}) {
        SCOPED_TRACE(g.xvt ? "XvT" : "TIE");
        Open(g);
        Show();
        QStringList throttle;
        // Throttle lines run 0% to 100% in steps of ten. A stored 7 shows "70%", and 11 has no
        // line.
        for (int i = 0; i <= 10; ++i) throttle << QStringLiteral("%1%").arg(10 * i);
        EXPECT_EQ(Items(List(1)), throttle);
        // Minutes 0 to 21 give 22 lines; seconds 0 to 55 by fives give 12. The stored byte counts
        // five-second units.
        EXPECT_EQ(Time(0)->count(), 22);
        EXPECT_EQ(Time(0)->itemText(1), "1 minute");
        EXPECT_EQ(Time(0)->itemText(21), "21 minutes");
        EXPECT_EQ(Time(1)->count(), 12);
        EXPECT_EQ(Time(1)->itemText(11), "55 seconds");
        EXPECT_EQ(Items(List(16)), QStringList({"Disable 1 & 2", "Enable 1 & 2"}));
        EXPECT_EQ(Items(List(10)), QStringList({"Disable 3 & 4", "Enable 3 & 4"}));
        // Three characters hold any byte value up to 255.
        for (int k : kLists) EXPECT_EQ(Overflow(k)->maxLength(), 3);
        for (int k : kBoxes) EXPECT_EQ(Box(k)->maxLength(), 3);

        // Panel 0 holds targets 1 and 2 with their flag; panel 1 targets 3 and 4.
        auto* p0 = W<QFrame>("IDmainSSpanel(0)");
        auto* p1 = W<QFrame>("IDmainSSpanel(1)");
        for (const char* name : {"IDordersList(16)", "IDunknown(17)", "IDordersList(12)",
                                 "IDordersList(13)", "IDordersList(14)", "IDordersList(15)"})
            EXPECT_NE(p0->findChild<QWidget*>(name), nullptr) << name;
        for (const char* name : {"IDordersList(10)", "IDunknown(11)", "IDordersList(6)",
                                 "IDordersList(8)", "IDordersList(7)", "IDordersList(9)"})
            EXPECT_NE(p1->findChild<QWidget*>(name), nullptr) << name;
        auto* finished = W<QPushButton>("IDbutton(0)");
        EXPECT_EQ(finished->text(), "Finished / Close Me");
        // Shown first so that isVisible after the click measures what the button did.
        dialog->show();
        finished->click();
        EXPECT_FALSE(dialog->isVisible());
    }
}

// ------------------------------------------------------------------ showing

TEST_F(OrdersDialogTest, TertiaryOrdersOnTieFighterShowTheRecordAt140) {
    Open(kTie);
    // Index k is byte k of set 2. Kind 1 at byte 12 with target 2 at byte 13 names flight group 2,
    // which SetName labels "Gold Two".
    const int codes[18] = {33, 7, 30, 4, 5, 6, 2, 3, 1, 2, 1, 99, 1, 2, 5, 3, 0, 201};
    for (int k = 0; k < 18; ++k) SetOrder(2, k, codes[k]);
    // Set 0 gets a different order so the check at 190 proves the dialog opens on set 0 before
    // switching.
    SetOrder(0, 0, 1);
    SetName(2, "Gold Two");
    ASSERT_EQ(&Order(2, 0), Record() + 140);
    Show();
    EXPECT_EQ(List(0)->currentIndex(), 1);
    ShowSet(2);
    EXPECT_EQ(dialog->shownSet(), 2);
    EXPECT_EQ(List(0)->currentText(), "Cap:  Sit & Fire");
    EXPECT_EQ(List(1)->currentText(), "70%");
    EXPECT_EQ(Time(0)->currentIndex(), 2);
    EXPECT_EQ(Time(1)->currentIndex(), 6);
    EXPECT_EQ(Box(3)->text(), "4");
    EXPECT_EQ(Box(11)->text(), "99");
    EXPECT_EQ(Box(17)->text(), "201");
    EXPECT_EQ(List(6)->currentText(), "Ship Type");
    EXPECT_EQ(List(8)->currentText(), "Y-wing");  // kind 2 leaves out "Unassigned": 1 is row 2
    EXPECT_EQ(List(9)->currentText(), "Freighter Craft");
    EXPECT_EQ(List(13)->currentText(), "Gold Two");
    EXPECT_EQ(List(15)->currentText(), "Neutral 2");
    EXPECT_EQ(List(10)->currentText(), "Enable 3 & 4");
    EXPECT_EQ(List(16)->currentText(), "Disable 1 & 2");
    // Switching sets only reads the record.
    EXPECT_EQ(session.state.dirty, 0);
}

TEST_F(OrdersDialogTest, SecretOrdersOnXvtShowTheRecordAt408WithItsDescription) {
    Open(kXvt);
    ASSERT_EQ(&Order(3, 0), Record() + 408);
    SetOrder(3, 0, 37);
    // Byte 18 of an XvT set feeds Box(18). The description occupies bytes 19 to 81 of the set,
    // which is 427 to 489 here.
    SetOrder(3, 18, 77);
    const std::string text = "Hold until the convoy jumps";
    std::fill(Record() + 427, Record() + 490, std::uint8_t{0});
    std::copy(text.begin(), text.end(), Record() + 427);
    Record()[490] = 'X';  // the byte after the description is not part of it
    Show();
    ShowSet(3);
    EXPECT_EQ(List(0)->currentText(), "Kamikaze assault");
    EXPECT_EQ(Box(18)->text(), "77");
    EXPECT_EQ(Box(19)->text(), QString::fromStdString(text));
}

TEST_F(OrdersDialogTest, StoredBytesBeyondTheirListsShowInTheOverflowBoxes) {
    Open(kTie);
    struct Case {
        int k;
        int stored;
    };
    // Each stored value lies past its list: order 45, throttle 11 (lines end at 10), 2 and 255 for
    // the two-line enable lists, and kinds 9 and 200.
    for (const Case c : {Case{0, 45}, Case{1, 11}, Case{10, 2}, Case{16, 255}, Case{12, 9},
                         Case{7, 200}}) {
        SCOPED_TRACE(c.k);
        SetOrder(1, c.k, c.stored);
        // A new dialog each round, since set 1 still holds the bytes of earlier rounds.
        Show();
        ShowSet(1);
        EXPECT_FALSE(Overflow(c.k)->isHidden());
        EXPECT_EQ(Overflow(c.k)->text(), QString::number(c.stored));
        EXPECT_EQ(List(c.k)->currentIndex(), -1);
        SetOrder(0, c.k, 0);
        ShowSet(0);  // a set whose byte has a line hides the box again
        EXPECT_TRUE(Overflow(c.k)->isHidden());
    }
    // A flight group target beyond the live flight groups.
    SetOrder(0, 12, 1);
    SetOrder(0, 13, 40);
    Show();
    EXPECT_EQ(Overflow(13)->text(), "40");
    EXPECT_FALSE(Overflow(13)->isHidden());
    EXPECT_EQ(session.state.dirty, 0);
}

TEST_F(OrdersDialogTest, GlobalGroupAndUnitTargetsNoLineStandsForShowTheStoredNumber) {
    Open(kXvt, 4);
    const int groups[4] = {3, 0, 3, 7};
    for (int i = 0; i < 4; ++i) {
        Record(i)[kXvt.globalGroup] = static_cast<std::uint8_t>(groups[i]);
        Record(i)[kXvtGlobalUnit] = static_cast<std::uint8_t>(groups[i] + 1);
    }
    // Rebuilt after the direct byte writes so the global lists see the new numbers.
    Rebuild();
    SetOrder(0, 12, 8);
    SetOrder(0, 13, 3);  // in use: second line
    SetOrder(0, 14, 8);
    SetOrder(0, 15, 5);  // no line
    SetOrder(0, 6, 23);
    SetOrder(0, 8, 8);   // "Global Unit 8": in use
    SetOrder(0, 7, 23);
    SetOrder(0, 9, 2);   // no line
    Show();
    EXPECT_EQ(Items(List(13)), QStringList({"Global Group 0", "Global Group 3", "Global Group 7"}));
    EXPECT_EQ(List(13)->currentIndex(), 1);
    EXPECT_TRUE(Overflow(13)->isHidden());
    EXPECT_EQ(List(15)->currentIndex(), -1);
    EXPECT_FALSE(Overflow(15)->isHidden());
    EXPECT_EQ(Overflow(15)->text(), "5");
    EXPECT_EQ(Items(List(8)), QStringList({"Global Unit 1", "Global Unit 4", "Global Unit 8"}));
    EXPECT_EQ(List(8)->currentText(), "Global Unit 8");
    EXPECT_EQ(Overflow(9)->text(), "2");
    EXPECT_FALSE(Overflow(9)->isHidden());
    // A number shown only in an overflow box is left in the record as stored.
    EXPECT_EQ(Order(0, 15), 5);
    EXPECT_EQ(session.state.dirty, 0);
}

// ------------------------------------------------------------------ viewing

TEST_F(OrdersDialogTest, ViewingAnyRecordThroughEverySetWritesNothing) {
    for (const Game& g : {kTie, kXvt}) {
        for (unsigned seed : {3u, 4u, 5u}) {
            SCOPED_TRACE(std::string(g.xvt ? "XvT" : "TIE") + " seed " + std::to_string(seed));
            Open(g, 5, seed);
            // Global group and unit kinds too, whose numbers no line stands for.
            SetOrder(1, 12, 8);
            // 254 and 253 match no global group or unit line, so the overflow path is also read on
            // every seed.
            SetOrder(1, 13, 254);
            if (g.xvt) {
                SetOrder(2, 14, 23);
                SetOrder(2, 15, 253);
            }
            std::vector<std::vector<std::uint8_t>> before;
            for (int fg = 0; fg < 5; ++fg) before.push_back(RecordCopy(fg));
            for (int fg = 0; fg < 5; ++fg) {
                Show(fg);
                // Visits every set and then returns to 0, so each switch rereads a record already
                // shown.
                for (int s = 0; s < g.sets; ++s) ShowSet(s);
                ShowSet(0);
                // Closed and dropped so each flight group gets a fresh dialog.
                dialog->close();
                dialog.reset();
            }
            for (int fg = 0; fg < 5; ++fg) EXPECT_EQ(RecordCopy(fg), before[fg]) << fg;
            EXPECT_EQ(session.state.dirty, 0);
        }
    }
}

TEST_F(OrdersDialogTest, KeysThatLeaveABoxUnchangedStoreNothing) {
    Open(kXvt);
    // 255 fills the three-character box, so the 9 typed next cannot enter.
    SetOrder(0, 3, 255);
    Show();
    const auto before = RecordCopy();
    QTest::keyClick(Box(3), Qt::Key_End);
    QTest::keyClick(Box(3), Qt::Key_9);  // the box is full: the text stays
    QTest::keyClick(Box(19), Qt::Key_Home);
    EXPECT_EQ(RecordCopy(), before);
    EXPECT_EQ(session.state.dirty, 0);
}

// ------------------------------------------------------------------ editing

TEST_F(OrdersDialogTest, EveryControlStoresIntoTheShownSetOnly) {
    for (const Game& g : {kTie, kXvt}) {
        SCOPED_TRACE(g.xvt ? "XvT" : "TIE");
        Open(g);
        // Plain lists of every order set at line 0, so that a pick is a change.
        for (int s = 0; s < g.sets; ++s)
            for (int k = 0; k < 18; ++k) SetOrder(s, k, 0);
        Show();
        ShowSet(1);
        auto expected = RecordCopy();
        // Maps byte k of set 1 into the copy. On TIE, byte 10 is at 104 + 18 + 10 = 132.
        auto at = [&](int k) -> std::uint8_t& {
            return expected[static_cast<std::size_t>(g.firstSet + g.setSize + k)];
        };
        Choose(List(0), 12);
        at(0) = 12;
        Choose(List(1), 10);
        at(1) = 10;
        Choose(List(10), 1);
        at(10) = 1;
        Choose(List(16), 1);
        at(16) = 1;
        Choose(List(7), 5);  // IFF Code
        at(7) = 5;
        Choose(List(9), 3);
        at(9) = 3;
        for (int k : kBoxes) {
            // On TIE byte 18 would be byte 0 of set 2, and Box(18) is disabled there.
            if (k == 18 && !g.xvt) continue;
            Type(Box(k), QString::number(100 + k));
            at(k) = static_cast<std::uint8_t>(100 + k);
        }
        // 3 minutes and 0 seconds make 180 s, stored as 180 / 5 = 36.
        Choose(Time(0), 3);
        at(2) = 36;
        EXPECT_EQ(RecordCopy(), expected);
        // dirty becomes 1 however many edits are made.
        EXPECT_EQ(session.state.dirty, 1);
        EXPECT_EQ(List(9)->currentText(), "Neutral 2");
    }
}

TEST_F(OrdersDialogTest, DockingTimeThroughTheMinutesAndSecondsLists) {
    for (const Game& g : {kTie, kXvt}) {
        SCOPED_TRACE(g.xvt ? "XvT" : "TIE");
        Open(g);
        SetOrder(0, 2, 30);
        Show();
        EXPECT_EQ(Time(0)->currentIndex(), 2);
        EXPECT_EQ(Time(1)->currentIndex(), 6);
        EXPECT_EQ(Time(1)->currentText(), "30 seconds");
        // 1 minute with the 30 seconds still shown is 90 s, stored as 18.
        Choose(Time(0), 1);
        EXPECT_EQ(Order(0, 2), 18);
        EXPECT_EQ(session.state.dirty, 1);
        Choose(Time(0), 21);
        // 21 minutes 55 seconds is 1315 s, or 263 units, more than a byte holds, so 255 is stored.
        Choose(Time(1), 11);
        EXPECT_EQ(Order(0, 2), 255);
        // The lists show at once what was stored, not the 55 seconds picked.
        EXPECT_EQ(Time(0)->currentIndex(), 21);
        EXPECT_EQ(Time(1)->currentIndex(), 3);
        // A stored time of 255 shows as 21 minutes 15 seconds.
        ShowSet(1);
        ShowSet(0);
        EXPECT_EQ(Time(0)->currentIndex(), 21);
        EXPECT_EQ(Time(1)->currentIndex(), 3);
    }
}

TEST_F(OrdersDialogTest, GlobalGroupKindResetsTheTargetAndLinesStoreTheirNumbers) {
    for (const Game& g : {kTie, kXvt}) {
        SCOPED_TRACE(g.xvt ? "XvT" : "TIE");
        Open(g, 4);
        const int groups[4] = {3, 0, 3, 7};
        for (int i = 0; i < 4; ++i) Record(i)[g.globalGroup] = static_cast<std::uint8_t>(groups[i]);
        Rebuild();
        SetOrder(1, 12, 1);
        SetOrder(1, 13, 2);
        Show();
        ShowSet(1);
        Choose(List(12), 8);
        EXPECT_EQ(Order(1, 12), 8);
        EXPECT_EQ(Order(1, 13), 0);
        EXPECT_EQ(Items(List(13)), QStringList({"Global Group 0", "Global Group 3", "Global Group 7"}));
        EXPECT_EQ(List(13)->currentIndex(), 0);
        EXPECT_EQ(session.state.dirty, 1);
        Choose(List(13), 2);
        EXPECT_EQ(Order(1, 13), 7);
        Choose(List(13), 1);
        EXPECT_EQ(Order(1, 13), 3);
    }
}

TEST_F(OrdersDialogTest, GlobalUnitKindOnXvtStoresTheUnitNumber) {
    Open(kXvt, 3);
    // Units 9, 2 and 9 give the lines "Global Unit 2" and "Global Unit 9".
    const int units[3] = {9, 2, 9};
    for (int i = 0; i < 3; ++i) Record(i)[kXvtGlobalUnit] = static_cast<std::uint8_t>(units[i]);
    Rebuild();
    Show();
    ShowSet(3);
    Choose(List(7), 23);
    EXPECT_EQ(Order(3, 7), 23);
    EXPECT_EQ(Order(3, 9), 2);  // the line shown: "Global Unit 2"
    EXPECT_EQ(Items(List(9)), QStringList({"Global Unit 2", "Global Unit 9"}));
    EXPECT_EQ(List(9)->currentIndex(), 0);
    EXPECT_TRUE(Overflow(9)->isHidden());
    Choose(List(9), 1);
    EXPECT_EQ(Order(3, 9), 9);
}

TEST_F(OrdersDialogTest, NewTargetKindHidesBothOverflowBoxesAndSelectsLineZero) {
    Open(kTie, 3);
    SetName(0, "Red");
    SetName(1, "Gold");
    // Kind 200 and target 150 both lie past their tables, so both overflow boxes show.
    SetOrder(0, 6, 200);  // kind beyond the table
    SetOrder(0, 8, 150);
    SetOrder(0, 14, 1);
    SetOrder(0, 15, 40);  // flight group 40 of 3
    Show();
    ASSERT_FALSE(Overflow(6)->isHidden());
    ASSERT_FALSE(Overflow(15)->isHidden());
    Choose(List(14), 1);  // the same kind again: the target is still reset
    EXPECT_EQ(Order(0, 15), 0);
    EXPECT_TRUE(Overflow(15)->isHidden());
    // Target 0 names flight group 0, which SetName labels "Red".
    EXPECT_EQ(List(15)->currentText(), "Red");
    Choose(List(15), 1);
    EXPECT_EQ(Order(0, 15), 1);

    // A new kind at byte 6 resets byte 8 to 0 and hides the overflow boxes of both the kind and
    // the target.
    Choose(List(6), 4);
    EXPECT_EQ(Order(0, 6), 4);
    EXPECT_EQ(Order(0, 8), 0);
    EXPECT_TRUE(Overflow(6)->isHidden());
    EXPECT_TRUE(Overflow(8)->isHidden());
    EXPECT_EQ(Items(List(8)), QStringList({"Space Craft", "Weapons", "Satellites"}));
    EXPECT_EQ(List(8)->currentIndex(), 0);
}

TEST_F(OrdersDialogTest, ChoosingAnOrderWhileTheOverflowShows45StoresItAndHidesTheBox) {
    Open(kXvt);
    SetOrder(0, 0, 45);
    Show();
    ASSERT_FALSE(Overflow(0)->isHidden());
    ASSERT_EQ(Overflow(0)->text(), "45");
    // Typing into the overflow box changes nothing.
    QTest::keyClicks(Overflow(0), "7");
    EXPECT_EQ(Order(0, 0), 45);
    EXPECT_EQ(session.state.dirty, 0);
    // Picking a real line replaces the stored 45 and makes the overflow box redundant.
    Choose(List(0), 31);
    EXPECT_EQ(Order(0, 0), 31);
    EXPECT_TRUE(Overflow(0)->isHidden());
    EXPECT_EQ(session.state.dirty, 1);
}

TEST_F(OrdersDialogTest, NumberBoxesClampAndRound) {
    Open(kTie);
    Show();
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    // -5 and 300 are clamped, and the box is rewritten to 0 or 255. "2.5" stays as typed but
    // stores 2. "abc" stays as typed but stores 0.
    for (const Case c : {Case{"-5", "0", 0}, Case{"300", "255", 255}, Case{"2.5", "2.5", 2},
                         Case{"abc", "abc", 0}, Case{"42", "42", 42}}) {
        SCOPED_TRACE(c.typed);
        // Reset to 99 before each case, so a stored 0 proves that a write happened.
        SetOrder(0, 4, 99);
        Type(Box(4), c.typed);
        EXPECT_EQ(Box(4)->text(), c.shown);
        EXPECT_EQ(Order(0, 4), c.stored);
    }
}

TEST_F(OrdersDialogTest, TypedDescriptionIsStoredFilledWithNuls) {
    Open(kXvt);
    // Filled with '#' so any byte the dialog fails to overwrite stands out. The neighbours at 426
    // and 490 are kept for the checks at the end.
    std::fill(Record() + 427, Record() + 490, std::uint8_t{'#'});
    const std::uint8_t after = Record()[490];
    const std::uint8_t before = Record()[426];
    Show();
    ShowSet(3);
    const std::string text = "Escort the Mule";  // 15 characters, with "X" 16
    Type(Box(19), QString::fromStdString(text + "X"));
    // 16 characters plus 47 NULs fill the whole 63-byte field.
    std::string expected = text + "X" + std::string(47, '\0');
    EXPECT_EQ(std::string(Record() + 427, Record() + 490), expected);
    // Trailing blanks become NULs; at most 62 characters are taken.
    Type(Box(19), QStringLiteral("Go   "));
    EXPECT_EQ(std::string(Record() + 427, Record() + 490), "Go" + std::string(61, '\0'));
    Type(Box(19), QString(70, QChar('a')));
    EXPECT_EQ(std::string(Record() + 427, Record() + 490), std::string(62, 'a') + '\0');
    EXPECT_EQ(Record()[490], after);
    EXPECT_EQ(Record()[426], before);
    EXPECT_EQ(session.state.dirty, 1);
}

TEST_F(OrdersDialogTest, EditsReachTheSavedFile) {
    for (const Game& g : {kTie, kXvt}) {
        SCOPED_TRACE(g.xvt ? "XvT" : "TIE");
        Open(g, 2);
        Show(1);
        ShowSet(2);
        Choose(List(0), 9);
        Type(Box(17), QStringLiteral("77"));
        const SaveResult saved = BuildMissionFile(session.doc, session.state);
        ASSERT_TRUE(saved.ok) << saved.error;
        // Worked offsets of set 2, byte 0, of flight group 1: TIE 458 + 292 + 104 + 36 = 890, and
        // XvT 164 + 1378 + 162 + 164 = 1868.
        const int header = g.xvt ? 164 : 458;
        const int recordSize = g.xvt ? 1378 : 292;
        // Byte 17 of that set is at order + 17, hence the size check before reading it.
        const std::size_t order = static_cast<std::size_t>(header + recordSize + g.firstSet + 2 * g.setSize);
        ASSERT_GT(saved.bytes.size(), order + 17);
        EXPECT_EQ(saved.bytes[order], 9);
        EXPECT_EQ(saved.bytes[order + 17], 77);
        // Flight group 0 is untouched.
        EXPECT_EQ(saved.bytes[static_cast<std::size_t>(header + g.firstSet + 2 * g.setSize)],
                  file[static_cast<std::size_t>(header + g.firstSet + 2 * g.setSize)]);
    }
}

}  // namespace
}  // namespace qmr
