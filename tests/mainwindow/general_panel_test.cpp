/*
 * Tests the panel that edits one flight group's general data, working alone on two host pages with
 * no main window. It is driven through a MissionEditor over a Session and fake prompts. The
 * fixture's Open builds a new mission of one platform, names each group "Alpha" with one ship,
 * clears the dirty flag and fills the lookup tables. It then enables, binds, fills the lists and
 * fills the panel, in that order. Each test types into boxes or picks list lines, then reads the
 * record back through Byte and Text. Those two map control indices and text fields to record
 * offsets for the bound platform. Calling Open again rebinds the same panel to another platform.
 */
#include "mainwindow/general_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/templates.h"
#include "mainwindow/roster_list.h"
#include "support/fake_prompts.h"
#include "vocabulary/lookup_tables.h"
#include "support/form_helpers.h"

namespace qmr {
namespace {

using testing::Items;
using testing::Rows;

// Spells out expected NUL padding of stored text fields; for example, "Alpha" in a 12-byte TIE
// Fighter field is followed by Nuls(6) and a final space.
std::string Nuls(int n) { return std::string(static_cast<std::size_t>(n), '\0'); }

// Every widget hangs under `host`, so one findChild on it reaches controls on both the general
// page and the unknowns page.
class GeneralPanelTest : public ::testing::Test {
protected:
    GeneralPanelTest() {
        // The status label is wired to the editor's craftTypeShown signal, so tests can read the
        // craft type the panel reports without a main window.
        relayC = new QLabel(&host);
        QObject::connect(&editor, &MissionEditor::craftTypeShown, relayC, &QLabel::setText);
        general = new QWidget(&host);
        unknowns = new QWidget(&host);
        // Built after both pages exist, because the panel places its controls on `general` and
        // `unknowns`.
        panel = new GeneralPanel(editor, general, unknowns);
    }

    // A new mission of the platform with `count` flight groups, bound and
    // shown as the main window does after New.
    void Open(Platform p, int count = 1) {
        platform = p;
        // The path is only a name for the new mission; nothing is read from or written to it here.
        MakeNewMission(session->doc, session->state, p, "/tmp/untitled.tie");
        // The header count is set after the template is made, so lists and ship numbering see
        // `count` groups, not the template's.
        if (p == Platform::Xvt)
            session->doc.xvt.header.setInt16(XvtHeader::flightGroupCount,
                                             static_cast<std::int16_t>(count));
        else
            session->doc.tie.header.setInt16(TieHeader::flightGroupCount,
                                             static_cast<std::int16_t>(count));
        // Index 3 is the ship count byte, so every group starts with one ship and ship lists read
        // like "Alpha" or "1 Alpha".
        for (int i = 0; i < count; ++i) {
            SetName(i, "Alpha");
            SetByte(i, 3, 1);  // one ship
        }
        // Cleared after the setup writes, so any later 1 comes from the panel; the filling tests
        // check that filling alone leaves it at 0.
        session->state.dirty = 0;
        session->roster.currentIndex = 0;
        // The list contents that tests compare against come from the tables built by these four
        // calls.
        for (int selector : {static_cast<int>(p), -1, -2, 3})
            FillLookupTables(session->tables, session->doc, p, selector);
        // This order matters: binding sets per-platform captions and enabled states, the lists
        // must hold their lines before the panel selects from them, and filling comes last.
        panel->SetPanelControlsEnabled(true);
        panel->BindPlatform(p);
        panel->FillGeneralLists();
        panel->FillGeneralPanel();
    }

    // Record bytes of flight group `fg`.
    std::uint8_t* Record(int fg) {
        // Returns raw record bytes of the bound platform with no bounds check, so `fg` must be
        // below the number of records the document holds.
        return platform == Platform::Xvt ? session->doc.xvt.flightGroups[fg].bytes.data()
                                         : session->doc.tie.flightGroups[fg].bytes.data();
    }
    // Block byte of control index k (TIE Fighter offset 48 + i, XvT 80 + i).
    std::uint8_t& Byte(int k, int fg = 0) {
        // Maps a control index to its TIE Fighter block byte; -1 marks controls with no TIE byte
        // (8, 18, 19, 20). For example, k = 3 gives TIE 48 + 3 = 51 and XvT 80 + 3 = 83, the ship
        // count offsets.
        static const int tieByte[30] = {0,  1,  2,  3,  4,  5,  6,  7,  -1, 8,
                                        9,  10, 11, 12, 13, 14, 15, 16, -1, -1,
                                        -1, 17, 18, 19, 20, 21, 22, 23, 24, 25};
        const int i = platform == Platform::Xvt ? k : tieByte[k];
        // A test that asks for a control that has no TIE Fighter byte fails here.
        EXPECT_GE(i, 0);
        return Record(fg)[(platform == Platform::Xvt ? 80 : 48) + i];
    }
    void SetByte(int fg, int k, int v) { Byte(k, fg) = static_cast<std::uint8_t>(v); }
    // Text fields lie end to end from the record start, so Text(1) on TIE Fighter reads bytes 12
    // to 23 and on XvT bytes 20 to 39.
    int TextWidth() const { return platform == Platform::Xvt ? 20 : 12; }
    std::string Text(int j, int fg = 0) {
        const auto* p = Record(fg) + j * TextWidth();
        return std::string(p, p + TextWidth());
    }
    // Writes the record only, padded with NULs to the field width; the panel shows it only after
    // the next fill.
    void SetName(int fg, const std::string& name) {
        std::string field = name;
        field.resize(static_cast<std::size_t>(TextWidth()), '\0');
        std::copy(field.begin(), field.end(), Record(fg));
    }

    // Reports a missing name without stopping the test; callers dereference the result, so a
    // missing widget still ends the test.
    template <class T>
    T* W(const QString& name) {
        T* w = host.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QComboBox* List(int k) { return W<QComboBox>(QStringLiteral("IDgeneral(%1)").arg(k)); }
    QLineEdit* Number(int k) { return W<QLineEdit>(QStringLiteral("IDgeneralB(%1)").arg(k)); }
    QLineEdit* Overflow(int k) { return W<QLineEdit>(QStringLiteral("IDoverflow(%1)").arg(k)); }
    QLineEdit* Cargo(int j) { return W<QLineEdit>(QStringLiteral("IDcargo(%1)").arg(j)); }
    QLabel* Caption(int n) { return W<QLabel>(QStringLiteral("IDmainPanel(%1)").arg(n)); }

    // Replaces a box's text by typing, key by key.
    static void Type(QLineEdit* box, const QString& text) {
        // Clearing and then typing key by key fires the panel's key handlers at each step, unlike
        // setText, so every intermediate text gets stored.
        box->clear();
        QTest::keyClicks(box, text);
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // it is emitted by hand to reach the panel's store handler.
    static void Choose(QComboBox* list, int line) {
        list->setCurrentIndex(line);
        emit list->activated(line);
    }

    // Declared before `editor` because members are built in order, and the editor takes `*session`
    // and `prompts` by reference.
    std::unique_ptr<Session> session = std::make_unique<Session>();
    testing::FakePrompts prompts;
    MissionEditor editor{*session, prompts};
    QWidget host;
    QLabel* relayC = nullptr;
    QWidget* general = nullptr;
    QWidget* unknowns = nullptr;
    GeneralPanel* panel = nullptr;
    // Stays None until Open; Byte, Record and TextWidth branch on it.
    Platform platform = Platform::None;
};

// ---------------------------------------------------------------- building and binding

TEST_F(GeneralPanelTest, PagesHoldTheirControlsWithCaptions) {
    // A few of each family, on the page the layout puts them.
    for (const char* name : {"IDcargo(0)", "IDcargo(3)", "IDgeneral(0)", "IDgeneral(29)",
                             "IDgeneralB(3)", "IDgeneralB(15)", "IDgeneralD", "IDgeneralC(2)",
                             "IDoverflow(2)", "Command1(0)", "IDbutton(6)", "IDbutton(13)"})
        EXPECT_NE(general->findChild<QWidget*>(name), nullptr) << name;
    // These controls sit on the unknowns page, not on the general page.
    for (const char* name : {"IDgeneralB(12)", "IDgeneralB(16)", "IDgeneralB(18)",
                             "IDgeneralB(21)", "IDgeneralB(28)", "IDunknownA(0)", "IDunknownA(6)"})
        EXPECT_NE(unknowns->findChild<QWidget*>(name), nullptr) << name;

    EXPECT_EQ(Caption(0)->text(), "Flight Name:");
    EXPECT_EQ(Caption(16)->text(), "Unknown3:");
    EXPECT_EQ(Caption(26)->text(), "Player's Ship:");
    EXPECT_EQ(Caption(34)->text(), "Unknown 12:");
    EXPECT_EQ(Caption(40)->text(), "Unknown 18:");
    EXPECT_EQ(Caption(41)->text(), "CM Class:");
    EXPECT_EQ(Caption(42)->text(), "Global Unit:");

    const QStringList buttonCaptions = {"Arrival Condition(s)", "Departure Condition(s)",
                                        "Travel Methods",       "Flight Orders",
                                        "Flight Goals",         "Full Stop Condition",
                                        "Flight Waypoints",     "Optional Solutions"};
    for (int b = 6; b <= 13; ++b) {
        QPushButton* button = W<QPushButton>(QStringLiteral("IDbutton(%1)").arg(b));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), buttonCaptions[b - 6]);
    }
    EXPECT_EQ(W<QPushButton>("Command1(0)")->text(), "Next");
    EXPECT_EQ(W<QPushButton>("Command1(1)")->text(), "Previous");
    // Checked before any Open: the randomize list holds its two lines without a platform binding.
    EXPECT_EQ(Items(List(1)), (QStringList{"Randomize Off", "Randomize On"}));
}

TEST_F(GeneralPanelTest, BindingAdaptsThePanelToEachPlatform) {
    struct Row {
        const char* name;
        bool tieEnabled;
        bool xvtEnabled;
    };
    const Row rows[] = {
        {"IDmainPanel(12)", false, true}, {"IDmainPanel(22)", false, true},
        {"IDmainPanel(23)", false, true}, {"IDmainPanel(24)", false, true},
        {"IDmainPanel(41)", false, true}, {"IDmainPanel(42)", false, true},
        {"IDmainPanel(34)", false, true}, {"IDmainPanel(40)", false, true},
        {"IDgeneral(8)", false, true},    {"IDgeneral(20)", false, true},
        {"IDgeneralB(18)", false, true},  {"IDgeneralB(19)", false, true},
        {"IDunknownA(0)", false, true},   {"IDunknownA(6)", false, true},
        {"IDbutton(11)", true, false},    {"IDbutton(13)", false, true},
        {"IDgeneralC(2)", false, true},   {"IDgeneralD", false, true},
        {"IDgeneral(2)", true, true},     {"IDcargo(1)", true, true},
        {"IDmainPanel(13)", true, true},  {"IDbutton(12)", true, true},
    };
    // Going back to TIE Fighter after XvT checks that binding undoes XvT's enabled states,
    // captions and lengths, not just that a first binding is right.
    for (Platform p : {Platform::TieFighter, Platform::Xvt, Platform::TieFighter}) {
        const bool tie = p == Platform::TieFighter;
        SCOPED_TRACE(tie ? "TIE Fighter" : "XvT");
        Open(p);
        for (const Row& r : rows)
            EXPECT_EQ(W<QWidget>(r.name)->isEnabled(), tie ? r.tieEnabled : r.xvtEnabled)
                << r.name;
        EXPECT_EQ(Caption(1)->text(), tie ? "Passenger(s):" : "Goal String:");
        EXPECT_EQ(Caption(33)->text(), tie ? "Level(s):" : "Unknown:");
        // One less than the field width (11 of 12, 19 of 20); the text tests show TIE Fighter
        // keeps its last byte as a space.
        for (int j = 0; j < 4; ++j) EXPECT_EQ(Cargo(j)->maxLength(), tie ? 11 : 19);
        // Control 29 is a list (levels) on TIE Fighter and a number box on XvT; the other one of
        // each pair is hidden.
        EXPECT_EQ(List(29)->isHidden(), !tie);
        EXPECT_EQ(Number(29)->isHidden(), tie);
        if (tie) {
            // These controls have no TIE Fighter byte, so their boxes show 0.
            EXPECT_EQ(Number(18)->text(), "0");
            EXPECT_EQ(Number(19)->text(), "0");
            EXPECT_EQ(W<QLineEdit>("IDunknownA(3)")->text(), "0");
        }
    }
}

TEST_F(GeneralPanelTest, SwitchingPanelOffDisablesEveryControl) {
    Open(Platform::Xvt);
    panel->SetPanelControlsEnabled(false);
    for (const char* name : {"IDcargo(0)", "IDmainPanel(0)", "IDmainPanel(42)", "IDgeneral(0)",
                             "IDgeneral(22)", "IDgeneralB(3)", "IDgeneralB(28)", "IDgeneralC(2)",
                             "IDgeneralD", "IDbutton(6)", "IDbutton(13)", "IDmainPanel(36)"})
        EXPECT_FALSE(W<QWidget>(name)->isEnabled()) << name;
    // The Flight Unknowns boxes IDunknownA are not in that set: the platform
    // binding alone decides them.
    EXPECT_TRUE(W<QWidget>("IDunknownA(2)")->isEnabled());
}

TEST_F(GeneralPanelTest, ListsHoldTheTablesOfTheBoundPlatform) {
    for (Platform p : {Platform::Xvt, Platform::TieFighter}) {
        const bool tie = p == Platform::TieFighter;
        SCOPED_TRACE(tie ? "TIE Fighter" : "XvT");
        Open(p);
        const LookupTables& t = session->tables;
        EXPECT_EQ(Items(List(2)), Rows(tie ? t.tieCraftTypes : t.xvtCraftTypes));
        EXPECT_EQ(Items(List(4)), Rows(tie ? t.tieCraftStatus : t.xvtCraftStatus));
        EXPECT_EQ(Items(List(5)), Rows(tie ? t.tieWarheads : t.xvtWarheads));
        EXPECT_EQ(Items(List(6)), Rows(tie ? t.tieBeams : t.xvtBeams));
        EXPECT_EQ(Items(List(7)), Rows(tie ? t.tieIffs : t.xvtIffs));
        EXPECT_EQ(Items(List(9)), Rows(tie ? t.tieSkills : t.xvtSkills));
        EXPECT_EQ(Items(List(10)), Rows(tie ? t.tieMarkings : t.xvtMarkings));
        EXPECT_EQ(Items(List(11)), Rows(tie ? t.tieRadio : t.xvtRadio));
        EXPECT_EQ(Items(List(13)), Rows(tie ? t.tieFormations : t.xvtFormations));
        EXPECT_EQ(List(2)->count(), 88);
        EXPECT_EQ(List(2)->itemText(4), tie ? "B-wing" : "Z-95 Headhunter");
        EXPECT_EQ(List(11)->count(), tie ? 2 : 17);
        if (tie) {
            // TIE Fighter binds no team list and no player-flight list, so both lists stay empty.
            EXPECT_EQ(List(8)->count(), 0);
            EXPECT_EQ(List(20)->count(), 0);
            EXPECT_EQ(Items(List(29)),
                      (QStringList{"All", "Easy", "Medium", "Hard", "> Easy", "< Hard"}));
        } else {
            EXPECT_EQ(List(8)->count(), 10);
            EXPECT_EQ(List(8)->itemText(9), "Team 10");
            EXPECT_EQ(Items(List(20)), Rows(t.xvtPlayerFlights));
            EXPECT_EQ(List(20)->itemText(0), "AI Flight Roster only");
            EXPECT_EQ(Items(W<QComboBox>("IDgeneralD")), (QStringList{"None", "Chaff", "Flare"}));
        }
    }
}

// ---------------------------------------------------------------- filling

TEST_F(GeneralPanelTest, FillingShowsTheCurrentFlightGroup) {
    Open(Platform::Xvt, 2);
    auto& fg = session->doc.xvt.flightGroups[1];
    // Trailing spaces, a space fill and an embedded NUL show how filling cuts the display: "Red  "
    // shows "Red", and "Spice\0junk" stops at the NUL as "Spice".
    fg.setRawText(XvtFlightGroup::name, "Red  ", '\0');
    fg.setRawText(XvtFlightGroup::goalString, "Guard", ' ');
    fg.setRawText(XvtFlightGroup::cargo, std::string_view("Spice\0junk", 10), ' ');
    SetByte(1, 2, 7);    // TIE Bomber
    SetByte(1, 3, 2);    // two ships
    SetByte(1, 8, 3);    // Team 4
    SetByte(1, 14, 9);   // Spacing
    SetByte(1, 19, 44);  // Unknown 1
    SetByte(1, 22, 1);   // player's ship 2
    SetByte(1, 29, 77);  // Unknown
    fg.setByte(XvtFlightGroup::unknown12, 12);
    fg.setByte(XvtFlightGroup::unknown18, 18);
    fg.setByte(XvtFlightGroup::countermeasures, 2);
    fg.setByte(XvtFlightGroup::globalUnit, 6);
    session->roster.currentIndex = 1;
    panel->FillGeneralPanel();

    EXPECT_EQ(Cargo(0)->text(), "Red");
    EXPECT_EQ(Cargo(1)->text(), "Guard");
    EXPECT_EQ(Cargo(2)->text(), "Spice");
    EXPECT_EQ(List(2)->currentIndex(), 7);
    EXPECT_EQ(Number(3)->text(), "2");
    EXPECT_EQ(List(8)->currentText(), "Team 4");
    EXPECT_EQ(Number(14)->text(), "9");
    EXPECT_EQ(Number(19)->text(), "44");
    // The XvT player's-ship list has no "None" line, so byte 1 selects the second ship, "2 Red".
    EXPECT_EQ(List(22)->currentText(), "2 Red");
    EXPECT_EQ(Number(29)->text(), "77");
    EXPECT_EQ(W<QLineEdit>("IDunknownA(0)")->text(), "12");
    EXPECT_EQ(W<QLineEdit>("IDunknownA(6)")->text(), "18");
    EXPECT_EQ(W<QComboBox>("IDgeneralD")->currentText(), "Flare");
    EXPECT_EQ(W<QLineEdit>("IDgeneralC(2)")->text(), "6");
    // Filling writes nothing and leaves event suppression off when it returns.
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_FALSE(session->suppressEvents);
}

TEST_F(GeneralPanelTest, ValueWithoutLineShowsOverflowBoxUntilAValidNumberIsTyped) {
    Open(Platform::TieFighter, 2);
    // 200 is past the 88 craft type lines and 9 past the level lines, so both show their overflow
    // box.
    SetByte(0, 2, 200);  // no such craft type
    SetByte(0, 29, 9);   // no such level
    panel->FillGeneralPanel();
    QLineEdit* overflow = Overflow(2);
    EXPECT_FALSE(overflow->isHidden());
    EXPECT_EQ(overflow->text(), "200");
    EXPECT_FALSE(Overflow(29)->isHidden());
    EXPECT_TRUE(Overflow(4)->isHidden());

    // Numbers without a line keep the box; above 255 it shows "255".
    QLineEdit* levels = Overflow(29);
    // 999 is clamped to 255, both stored and shown; 255 has no level line either, so the box
    // stays.
    Type(levels, "999");
    EXPECT_EQ(levels->text(), "255");
    EXPECT_EQ(Byte(29), 255);
    EXPECT_FALSE(levels->isHidden());
    Type(levels, "9");
    EXPECT_EQ(Byte(29), 9);
    EXPECT_FALSE(levels->isHidden());

    // A number with a line hides the box and selects the line.
    Type(overflow, "7");
    EXPECT_EQ(Byte(2), 7);
    EXPECT_TRUE(overflow->isHidden());
    EXPECT_EQ(List(2)->currentIndex(), 7);
    EXPECT_EQ(session->state.dirty, 1);

    // Picking a line hides the box as well.
    EXPECT_FALSE(Overflow(29)->isHidden());
    Choose(List(29), 3);
    EXPECT_EQ(Byte(29), 3);
    EXPECT_TRUE(Overflow(29)->isHidden());
}

TEST_F(GeneralPanelTest, OverflowBoxesClearWhenAnotherFlightGroupIsShown) {
    Open(Platform::Xvt, 2);
    SetByte(0, 4, 99);   // status
    SetByte(0, 0, 50);   // special ship
    // Control 29 is a number box on XvT, so 99 shows there and no overflow box appears.
    SetByte(0, 29, 99);  // a number box on XvT: the hidden list shows no box
    SetByte(0, 22, 40);  // player's ship
    panel->FillGeneralPanel();
    // A click on a disabled button does nothing, so Next is enabled first.
    W<QPushButton>("Command1(0)")->setEnabled(true);
    EXPECT_FALSE(Overflow(4)->isHidden());
    EXPECT_FALSE(Overflow(0)->isHidden());
    EXPECT_FALSE(Overflow(22)->isHidden());
    EXPECT_EQ(Overflow(22)->text(), "40");
    EXPECT_TRUE(Overflow(29)->isHidden());
    EXPECT_EQ(Number(29)->text(), "99");

    QTest::mouseClick(W<QPushButton>("Command1(0)"), Qt::LeftButton);
    EXPECT_EQ(session->roster.currentIndex, 1);
    for (int k : {0, 4, 22, 29}) EXPECT_TRUE(Overflow(k)->isHidden()) << k;
    EXPECT_EQ(List(4)->currentIndex(), 0);
}

// ---------------------------------------------------------------- number boxes

TEST_F(GeneralPanelTest, NumberBoxesStoreTheirValueOnBothPlatforms) {
    // Each case gives the typed text, the byte it must leave and the box text. Filtered characters
    // are dropped, so "-7" leaves "7" and "2.5" leaves "25". Only clamping rewrites the text, so
    // "300" shows "255" while "007" stays "007" with 7 stored.
    struct Case {
        const char* typed;
        int stored;
        const char* shown;
    };
    // The boxes take digits only: a sign, a point or a letter is not typed.
    const Case cases[] = {{"300", 255, "255"}, {"-7", 7, "7"},   {"a4b2c", 42, "42"},
                          {"2.5", 25, "25"},   {"007", 7, "007"}, {"42", 42, "42"}};
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        Open(p);
        // These four controls have bytes on both games (TIE offsets 61, 64, 59, 72). The byte is
        // set to 99 first, so each case must really overwrite it.
        for (int k : {14, 17, 12, 28}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(p == Platform::Xvt ? "XvT " : "TIE ") + c.typed +
                             " into " + std::to_string(k));
                SetByte(0, k, 99);
                Type(Number(k), c.typed);
                EXPECT_EQ(Byte(k), c.stored);
                EXPECT_EQ(Number(k)->text(), c.shown);
            }
        }
        // The flag is set to 1 by an edit, not counted up per edit.
        EXPECT_EQ(session->state.dirty, 1);
    }
}

TEST_F(GeneralPanelTest, XvtOnlyNumberBoxes) {
    Open(Platform::Xvt, 2);
    auto& fg = session->doc.xvt.flightGroups[0];
    QLineEdit* unknown = W<QLineEdit>("IDunknownA(2)");
    Type(unknown, "-7");
    // The sign cannot be typed, so only 7 reaches unknown14.
    EXPECT_EQ(fg.byte(XvtFlightGroup::unknown14), 7);
    EXPECT_EQ(unknown->text(), "7");
    Type(unknown, "999");
    EXPECT_EQ(fg.byte(XvtFlightGroup::unknown14), 255);
    EXPECT_EQ(unknown->text(), "255");

    Type(Number(18), "31");
    EXPECT_EQ(fg.byte(XvtFlightGroup::unknown10), 31);

    // "Global Unit:" takes no sign, limits to 255 and rebuilds the list.
    session->doc.xvt.flightGroups[1].setByte(XvtFlightGroup::globalUnit, 4);
    QLineEdit* unit = W<QLineEdit>("IDgeneralC(2)");
    Type(unit, "9");
    EXPECT_EQ(fg.byte(XvtFlightGroup::globalUnit), 9);
    // Group 1 holds 4 and group 0 now 9, and the expected list is their distinct values in rising
    // order, not in group order.
    EXPECT_EQ(session->doc.xvt.globalUnitList[0], 4);
    EXPECT_EQ(session->doc.xvt.globalUnitList[1], 9);
    Type(unit, "-5");
    EXPECT_EQ(unit->text(), "5");
    EXPECT_EQ(fg.byte(XvtFlightGroup::globalUnit), 5);
    Type(unit, "300");
    EXPECT_EQ(unit->text(), "255");
    EXPECT_EQ(fg.byte(XvtFlightGroup::globalUnit), 255);

    Choose(W<QComboBox>("IDgeneralD"), 1);
    EXPECT_EQ(fg.byte(XvtFlightGroup::countermeasures), 1);
}

TEST_F(GeneralPanelTest, GlobalGroupEditRebuildsTheGlobalGroupList) {
    Open(Platform::TieFighter, 3);
    // Groups 1 and 2 share global group 3, and group 0 is set to 7 (TIE byte 62).
    SetByte(1, 15, 3);
    SetByte(2, 15, 3);
    Type(Number(15), "7");
    EXPECT_EQ(Byte(15), 7);
    const auto& list = session->doc.tie.globalGroupList;
    EXPECT_EQ(list[0], 3);
    // With 3 and 7 as the only distinct values, the third entry is expected to be 0: duplicates
    // are merged and the list is ordered by value.
    EXPECT_EQ(list[1], 7);
    EXPECT_EQ(list[2], 0);
}

// A letter, sign or point typed before, between or after the digits of a
// number box or an overflow box, or pasted into it, is refused: the box
// shows what the record holds.
TEST_F(GeneralPanelTest, NumberAndOverflowBoxesTakeDigitsOnly) {
    Open(Platform::Xvt);
    auto& fg = session->doc.xvt.flightGroups[0];
    // Craft type 99 has no line, so the overflow box is visible and can join the set of boxes.
    SetByte(0, 2, 99);  // no such craft type: the overflow box shows it
    panel->FillGeneralPanel();
    // Shown and made active so the boxes are live, visible widgets when cursor keys, typing and
    // paste reach them.
    host.show();
    QApplication::setActiveWindow(&host);
    struct BoxCase {
        QLineEdit* box;
        std::function<int()> stored;
    };
    const BoxCase boxes[] = {
        {Overflow(2), [&] { return int{Byte(2)}; }},
        {Number(14), [&] { return int{Byte(14)}; }},
        {Number(29), [&] { return int{Byte(29)}; }},
        {W<QLineEdit>("IDunknownA(3)"), [&] { return int{fg.byte(XvtFlightGroup::unknown15)}; }},
        {W<QLineEdit>("IDgeneralC(2)"), [&] { return int{fg.byte(XvtFlightGroup::globalUnit)}; }},
    };
    for (const BoxCase& c : boxes) {
        const std::string name = c.box->objectName().toStdString();
        ASSERT_FALSE(c.box->isHidden()) << name;
        Type(c.box, "99");
        ASSERT_EQ(c.stored(), 99) << name;
        // Each refused character is tried at the start, at the end and one place left of the end,
        // covering before, after and between the two digits.
        for (Qt::Key place : {Qt::Key_Home, Qt::Key_End, Qt::Key_Left}) {
            QTest::keyClick(c.box, place);
            for (const char* typed : {"k", "-", ".", " ", "+"}) {
                QTest::keyClicks(c.box, typed);
                EXPECT_EQ(c.box->text(), "99") << name << " " << typed;
                EXPECT_EQ(c.stored(), 99) << name << " " << typed;
            }
        }
        // Mixed content is refused whole: pasting "1k" over the selection must not leave "1".
        QGuiApplication::clipboard()->setText("1k");
        c.box->selectAll();
        c.box->paste();
        EXPECT_EQ(c.box->text(), "99") << name;
        EXPECT_EQ(c.stored(), 99) << name;
    }
}

// A list whose stored value no line can show shows the number, and no key
// or wheel turn on it stores anything: "CM Class:", and the special ship
// with a randomize byte beyond its two lines.
TEST_F(GeneralPanelTest, ListsShowValuesBeyondTheirLinesAndKeysKeepThem) {
    for (Platform p : {Platform::Xvt, Platform::TieFighter}) {
        const bool xvt = p == Platform::Xvt;
        SCOPED_TRACE(xvt ? "XvT" : "TIE Fighter");
        Open(p);
        // Randomize 5 has no line; with it, the special ship list shows its raw 0 instead of a
        // ship line.
        SetByte(0, 0, 0);  // special ship "Alpha"
        SetByte(0, 1, 5);  // randomize: no line
        if (xvt) session->doc.xvt.flightGroups[0].setByte(XvtFlightGroup::countermeasures, 9);
        panel->FillGeneralPanel();
        host.show();
        QApplication::setActiveWindow(&host);
        const std::size_t size = xvt ? XvtFlightGroup::kSize : TieFlightGroup::kSize;
        // A byte-for-byte snapshot of the whole record, so any stray write by keys or the wheel is
        // caught.
        const std::vector<std::uint8_t> before(Record(0), Record(0) + size);

        std::vector<std::pair<OverflowList*, QString>> shown = {
            {W<OverflowList>("IDgeneral(0)"), "0"}, {W<OverflowList>("IDgeneral(1)"), "5"}};
        if (xvt) shown.emplace_back(W<OverflowList>("IDgeneralD"), "9");
        for (const auto& [list, number] : shown) {
            ASSERT_NE(list, nullptr);
            const std::string name = list->objectName().toStdString();
            EXPECT_TRUE(list->overflowShown()) << name;
            EXPECT_EQ(list->overflowBox()->text(), number) << name;
            // No line is selected while the number is shown.
            EXPECT_EQ(list->currentIndex(), -1) << name;
            list->setFocus();
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Home,
                                Qt::Key_End, Qt::Key_N}) {
                QTest::keyClick(list, key);
                // Each key is swallowed: focus stays and the overflow state does not change.
                EXPECT_TRUE(list->hasFocus()) << name << " " << key;
            }
            // The wheel event is delivered as if it came from the window system, not through a
            // direct call on the list.
            testing::TurnWheelFromTheWindowSystem(list);
            EXPECT_TRUE(list->overflowShown()) << name;
            EXPECT_EQ(std::vector<std::uint8_t>(Record(0), Record(0) + size), before) << name;
        }
        // Neither keys nor the wheel marked the mission dirty.
        EXPECT_EQ(session->state.dirty, 0);

        // A picked line replaces the number.
        if (xvt) {
            Choose(W<QComboBox>("IDgeneralD"), 1);
            EXPECT_EQ(session->doc.xvt.flightGroups[0].byte(XvtFlightGroup::countermeasures), 1);
            EXPECT_FALSE(W<OverflowList>("IDgeneralD")->overflowShown());
        }
        // Choosing "Randomize Off" stores 0, a value with a line, so the special ship list leaves
        // its overflow state too.
        Choose(List(1), 0);
        EXPECT_EQ(Byte(1), 0);
        EXPECT_FALSE(W<OverflowList>("IDgeneral(1)")->overflowShown());
        host.hide();
    }
}

// ---------------------------------------------------------------- text boxes

TEST_F(GeneralPanelTest, TypedTextsAreStoredByThePlatformsRule) {
    Open(Platform::TieFighter);
    Type(Cargo(0), "Alpha");
    // TIE Fighter rule: the typed text, NULs up to character 11, then the last byte as a space, 12
    // bytes in all.
    EXPECT_EQ(Text(0), "Alpha" + Nuls(6) + " ");
    Type(Cargo(1), "VIP");
    EXPECT_EQ(Text(1), "VIP" + Nuls(8) + " ");
    // The box's 11-character limit leaves "A long carg", which fills the field up to the space, so
    // no NULs remain.
    Type(Cargo(3), "A long cargo text");  // cut at 11 by the box
    EXPECT_EQ(Cargo(3)->text(), "A long carg");
    EXPECT_EQ(Text(3), "A long carg ");

    Open(Platform::Xvt);
    // XvT rule: trimmed on both sides, then NULs to 20 bytes, so " Alpha " stores "Alpha" plus 15
    // NULs.
    Type(Cargo(0), " Alpha ");
    EXPECT_EQ(Text(0), "Alpha" + Nuls(15));
    Type(Cargo(2), "Spice");
    EXPECT_EQ(Text(2), "Spice" + Nuls(15));
    Type(Cargo(1), "Caf");
    // é becomes the single byte 0xE9, so "Café" fills 4 bytes and 16 NULs follow.
    QTest::sendKeyEvent(QTest::Click, Cargo(1), Qt::Key_Eacute, QString(QChar(0xE9)),
                        Qt::NoModifier);  // stored as Windows-1252
    EXPECT_EQ(Text(1), "Caf\xe9" + Nuls(16));
    EXPECT_EQ(session->state.dirty, 1);
}

TEST_F(GeneralPanelTest, RenamingUpdatesBothShipListsAtEveryKey) {
    Open(Platform::TieFighter);
    Type(Number(3), "2");
    SetByte(0, 22, 2);
    panel->FillGeneralPanel();
    ASSERT_EQ(List(22)->currentIndex(), 2);

    QLineEdit* name = Cargo(0);
    name->clear();
    // Each key rebuilds both lists. On TIE Fighter the special ship list has "None" last and the
    // player's-ship list has it first.
    QTest::keyClicks(name, "B");
    EXPECT_EQ(Items(List(0)), (QStringList{"1 B", "2 B", "None"}));
    EXPECT_EQ(Items(List(22)), (QStringList{"None", "1 B", "2 B"}));
    QTest::keyClicks(name, "lue");
    EXPECT_EQ(Items(List(0)), (QStringList{"1 Blue", "2 Blue", "None"}));
    EXPECT_EQ(List(22)->currentText(), "2 Blue");  // the selection survives
    EXPECT_EQ(Text(0), "Blue" + Nuls(7) + " ");
}

TEST_F(GeneralPanelTest, CurrentRosterRowFollowsTheNameBoxAndTheIffCode) {
    // Created before Open so its labels exist when the panel reports a rename or IFF change for
    // the current row.
    auto* roster = new RosterList(editor, &host);
    Open(Platform::Xvt, 3);
    session->roster.currentIndex = 1;
    roster->ResetRosterList();
    roster->DrawRosterRows();
    panel->FillGeneralPanel();
    QLabel* number = W<QLabel>("IDflightNumber(1)");
    QLabel* name = W<QLabel>("IDflightName(1)");

    // The row shows the box's text as typed, not the trimmed stored name.
    Type(Cargo(0), " Red ");
    // The stored name of group 1 is trimmed, "Red" plus 17 NULs, while the row keeps " Red " as
    // typed.
    EXPECT_EQ(Text(0, 1), "Red" + Nuls(17));
    EXPECT_EQ(name->text(), " Red ");
    EXPECT_EQ(W<QLabel>("IDflightName(0)")->text(), "Alpha");

    // A new IFF code colours the row; its caption stays.
    Choose(List(7), 1);
    EXPECT_EQ(Byte(7, 1), 1);
    for (QLabel* label : {number, name})
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_TRUE(name->autoFillBackground());
    EXPECT_EQ(name->palette().color(QPalette::Window), QColor(64, 0, 0));
    EXPECT_EQ(name->text(), " Red ");

    // A current flight group scrolled out of view changes no row.
    session->roster.currentIndex = 0;
    // With the top row at group 1, label 0 shows group 1 and group 0 has no row, so editing group
    // 0 must leave label 0 as "Red" with its colour.
    session->roster.topIndex = 1;
    roster->DrawRosterRows();
    panel->FillGeneralPanel();
    Type(Cargo(0), "Gold");
    Choose(List(7), 2);
    EXPECT_EQ(Byte(7, 0), 2);
    EXPECT_EQ(W<QLabel>("IDflightName(0)")->text(), "Red");
    EXPECT_EQ(W<QLabel>("IDflightName(1)")->text(), "Alpha");
    EXPECT_EQ(W<QLabel>("IDflightName(0)")->palette().color(QPalette::WindowText),
              QColor(192, 0, 0));
}

// ---------------------------------------------------------------- ship count

TEST_F(GeneralPanelTest, ShipListsFollowTheShipCount) {
    Open(Platform::TieFighter);
    // TIE Fighter lists: ships numbered from 1, with "None" after them on the special ship list
    // and before them on the player's-ship list.
    Type(Number(3), "3");
    EXPECT_EQ(Byte(3), 3);
    EXPECT_EQ(Items(List(0)), (QStringList{"1 Alpha", "2 Alpha", "3 Alpha", "None"}));
    EXPECT_EQ(Items(List(22)), (QStringList{"None", "1 Alpha", "2 Alpha", "3 Alpha"}));

    Open(Platform::Xvt);
    Type(Number(3), "3");
    EXPECT_EQ(Items(List(22)), (QStringList{"1 Alpha", "2 Alpha", "3 Alpha"}));

    // A count of 0 is stored as 1 and the box is rewritten to "1"; a single ship shows the bare
    // name with no number.
    Type(Number(3), "0");
    EXPECT_EQ(Byte(3), 1);
    EXPECT_EQ(Number(3)->text(), "1");
    EXPECT_EQ(Items(List(0)), (QStringList{"Alpha", "None"}));
}

TEST_F(GeneralPanelTest, XvtSpecialShipNoneStaysNoneWhenTheCountChanges) {
    Open(Platform::Xvt);
    // On XvT "None" is the line after the ships, so with 3 ships it stores 3.
    Type(Number(3), "3");
    Choose(List(0), 3);  // "None"
    ASSERT_EQ(Byte(0), 3);
    // The byte follows the count, 5 and then 2, so the list keeps showing "None".
    Type(Number(3), "5");
    EXPECT_EQ(Byte(0), 5);
    EXPECT_EQ(List(0)->currentText(), "None");
    Type(Number(3), "2");
    EXPECT_EQ(Byte(0), 2);
    EXPECT_EQ(List(0)->currentText(), "None");
}

TEST_F(GeneralPanelTest, TieSpecialShipNoneKeepsItsValueWhenTheCountRises) {
    Open(Platform::TieFighter);
    Type(Number(3), "3");
    Choose(List(0), 3);  // "None"
    ASSERT_EQ(Byte(0), 3);
    Type(Number(3), "5");
    EXPECT_EQ(Byte(0), 3);  // now names ship 4
    EXPECT_EQ(List(0)->currentText(), "4 Alpha");

    // Lowering below it makes it "None" again; the player's ship moves to
    // the last entry.
    Choose(List(22), 5);  // "5 Alpha"
    ASSERT_EQ(Byte(22), 5);
    // Lowering to 2 pulls special ship 3 down to 2, which is "None" now, and player's ship 5 down
    // to 2, the last entry.
    Type(Number(3), "2");
    EXPECT_EQ(Byte(0), 2);
    EXPECT_EQ(List(0)->currentText(), "None");
    EXPECT_EQ(Byte(22), 2);
    EXPECT_EQ(List(22)->currentText(), "2 Alpha");
}

TEST_F(GeneralPanelTest, RandomizedSpecialShipIsResetByACountChange) {
    Open(Platform::TieFighter);
    Type(Number(3), "3");
    // With randomize on, the special ship list shows "None" whatever its byte holds.
    SetByte(0, 0, 2);
    SetByte(0, 1, 1);
    panel->FillGeneralPanel();
    EXPECT_EQ(List(0)->currentText(), "None");
    EXPECT_EQ(List(1)->currentText(), "Randomize On");
    Type(Number(3), "4");
    EXPECT_EQ(Byte(0), 0);
    EXPECT_EQ(Byte(1), 1);
    EXPECT_EQ(List(0)->currentText(), "None");
}

// ---------------------------------------------------------------- lists

TEST_F(GeneralPanelTest, XvtSpecialShipAndRandomizeExcludeEachOther) {
    Open(Platform::Xvt);
    Type(Number(3), "3");
    // On XvT turning randomize on zeroes the special ship byte, and the list shows "None".
    Choose(List(1), 1);  // "Randomize On"
    EXPECT_EQ(Byte(1), 1);
    EXPECT_EQ(Byte(0), 0);
    EXPECT_EQ(List(0)->currentText(), "None");

    // Picking a ship stores its line index, 1, and switches randomize off.
    Choose(List(0), 1);  // "2 Alpha"
    EXPECT_EQ(Byte(0), 1);
    EXPECT_EQ(Byte(1), 0);
    EXPECT_EQ(List(1)->currentText(), "Randomize Off");

    // "Randomize Off" stores 0 as well; the list shows the ship 0 stands for.
    Choose(List(1), 0);
    // Both bytes end at 0, and 0 without randomize means ship 1.
    EXPECT_EQ(Byte(0), 0);
    EXPECT_EQ(Byte(1), 0);
    EXPECT_EQ(List(0)->currentText(), "1 Alpha");
}

TEST_F(GeneralPanelTest, TieSpecialShipAndRandomizeAreIndependent) {
    Open(Platform::TieFighter);
    Type(Number(3), "3");
    Choose(List(0), 2);
    Choose(List(1), 1);
    EXPECT_EQ(Byte(0), 2);
    EXPECT_EQ(Byte(1), 1);
    EXPECT_EQ(List(0)->currentText(), "3 Alpha");
}

TEST_F(GeneralPanelTest, ChosenLinesAreStoredAndCraftTypeIsShownInTheStatusPanel) {
    Open(Platform::TieFighter);
    // Craft type 7 reaches the status label through craftTypeShown as "TIE Bomber".
    Choose(List(2), 7);
    EXPECT_EQ(Byte(2), 7);
    EXPECT_EQ(relayC->text(), "TIE Bomber");
    Choose(List(7), 1);
    EXPECT_EQ(Byte(7), 1);
    Choose(List(13), 20);
    EXPECT_EQ(Byte(13), 20);
    EXPECT_EQ(session->state.dirty, 1);

    Open(Platform::Xvt);
    Choose(List(2), 4);
    EXPECT_EQ(relayC->text(), "Z-95 Headhunter");
    Choose(List(20), 8);
    EXPECT_EQ(Byte(20), 8);
}

// ---------------------------------------------------------------- guards and stepping

TEST_F(GeneralPanelTest, KeysThatLeaveTheTextAsItWasWriteNothing) {
    Open(Platform::TieFighter);
    SetByte(0, 3, 3);
    SetByte(0, 0, 2);
    SetByte(0, 1, 1);  // randomized: a count change would reset the special ship
    panel->FillGeneralPanel();
    // Neither key changes the text. A stored count would reset the randomized special ship to 0,
    // so byte 0 staying 2 shows nothing was stored.
    QTest::keyRelease(Number(3), Qt::Key_Tab);
    QTest::keyRelease(Number(3), Qt::Key_Right);
    EXPECT_EQ(Byte(0), 2);
    EXPECT_EQ(session->state.dirty, 0);

    // A key that leaves the box's text as it was stores nothing, even
    // when the text differs from the byte.
    Number(14)->setText("12");
    // setText sends no key, so this release is the only key event, and it changes no text.
    QTest::keyRelease(Number(14), Qt::Key_2);
    EXPECT_NE(Byte(14), 12);
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(GeneralPanelTest, NothingIsWrittenWhileEventsAreSuppressedOrNoMissionIsOpen) {
    Open(Platform::Xvt);
    const XvtFlightGroup before = session->doc.xvt.flightGroups[0];
    // The first guard: while suppressed, typing into a box, a text box and a list stores nothing.
    session->suppressEvents = true;
    Type(Number(14), "9");
    Type(Cargo(0), "Gold");
    Choose(List(2), 3);
    session->suppressEvents = false;
    // The second guard: -1 as the file number stands for no open mission, so edits are refused
    // again; the whole record is compared after both guards.
    session->state.fileNumber = -1;
    Type(Number(14), "9");
    Choose(List(2), 3);
    EXPECT_EQ(session->doc.xvt.flightGroups[0], before);
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(GeneralPanelTest, NextAndPreviousStepThroughTheFlightGroups) {
    Open(Platform::TieFighter, 3);
    SetName(1, "Beta");
    SetName(2, "Gamma");
    QPushButton* next = W<QPushButton>("Command1(0)");
    QPushButton* previous = W<QPushButton>("Command1(1)");
    // Only Next is enabled by hand; the enabled states checked below are then set by the panel
    // while stepping.
    next->setEnabled(true);

    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(session->roster.currentIndex, 1);
    EXPECT_EQ(Cargo(0)->text(), "Beta");
    EXPECT_TRUE(previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(session->roster.currentIndex, 2);
    EXPECT_EQ(Cargo(0)->text(), "Gamma");
    EXPECT_FALSE(next->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(session->roster.currentIndex, 0);
    EXPECT_FALSE(previous->isEnabled());
    // Stepping writes nothing: no keep-current flag and no dirty mark.
    EXPECT_FALSE(session->state.keepCurrent);
    EXPECT_EQ(session->state.dirty, 0);
}

}  // namespace
}  // namespace qmr
