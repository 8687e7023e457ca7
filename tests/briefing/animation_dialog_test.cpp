/*
 * Drives BriefingAnimationDialog on a LoadedMission and checks both its widgets and the Briefing
 * rows in the session's document. A test loads a generated mission, gives one briefing exact
 * events with SetEvents (which clears the dirty flag), opens the dialog on the editor, then acts
 * through Pick, Retype, key presses and button clicks. Controls are found by object name. Results
 * are checked as event rows, the "n of 800 bytes" area line, the dirty flag, the prompt messages,
 * and for saving, the words of BuildMissionFile's bytes or a LoadMission reload.
 */
#include "briefing/animation_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "briefing/core/briefing_events.h"
#include "document/mission_file.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using Row = Briefing::EventRow;
using testing::Items;
using testing::Lines;
using testing::Pick;
using testing::Retype;

// The row expected right after the last event. Tests compare against it to see where the end
// marker moved.
constexpr Row kEnd{kEndEventTime, kEndEventCommand, 0, 0, 0, 0};

class AnimationDialogTest : public ::testing::Test {
protected:
    // When `named` is true, flight group fg is named "Alpha " followed by the digit '1' + fg,
    // which stays a digit for fg < 9. With false, the builder's own names stay.
    void Load(bool xvt, int flightGroups = 3, unsigned seed = 5, bool named = true) {
        mission = std::make_unique<testing::LoadedMission>(xvt, flightGroups, seed);
        if (!named) return;
        for (int fg = 0; fg < flightGroups; ++fg)
            mission->setName(fg, std::string("Alpha ") + static_cast<char>('1' + fg));
    }
    // Briefing b gets exactly these events, the end marker after them and
    // the rows after it blank.
    void SetEvents(int b, const std::vector<Row>& events) {
        Briefing& br = Brief(b);
        // Blanking every row first makes rows past the end marker compare equal to Row{}, which
        // the delete tests rely on.
        br.events.fill(Row{});
        for (std::size_t r = 0; r < events.size(); ++r) br.events[r] = events[r];
        // The marker goes at index events.size(), so 200 events write row 200. The events array
        // must have more rows than the events passed in.
        br.events[events.size()] = kEnd;
        br.eventCount = static_cast<std::int16_t>(events.size());
        // Clearing the flag here means a test's dirty check counts only what the dialog wrote.
        session().state.dirty = 0;
    }
    Session& session() { return *mission->session; }
    Briefing& Brief(int b = 0) { return session().doc.briefings[static_cast<std::size_t>(b)]; }
    Row Event(int r, int b = 0) { return Brief(b).events[static_cast<std::size_t>(r)]; }
    int Dirty() { return session().state.dirty; }

    // The dialog is built on the test's editor but not shown; tests call show() when visibility or
    // layout matters.
    std::unique_ptr<BriefingAnimationDialog> Open() {
        auto d = std::make_unique<BriefingAnimationDialog>(mission->editor);
        return d;
    }

    template <class T>
    static T* W(const QWidget* d, const QString& name) {
        T* w = d->findChild<T*>(name);
        // EXPECT_NE records a failure naming the missing widget and lets the test go on, so one
        // absent control does not hide the other checks.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // From the tests below: IDgeneral(0..3) are the command, object, colour and briefing lists,
    // IDunknown(0..3) the time, X, Y and running-time boxes, and IDbutton(0..2) Insert, Delete and
    // Done.
    static QListWidget* EventList(const QWidget* d) { return W<QListWidget>(d, "IDcommands"); }
    static OverflowList* List(const QWidget* d, int k) {
        return W<OverflowList>(d, QStringLiteral("IDgeneral(%1)").arg(k));
    }
    static QComboBox* Combo(const QWidget* d, int k) {
        return W<QComboBox>(d, QStringLiteral("IDgeneral(%1)").arg(k));
    }
    static QLineEdit* Box(const QWidget* d, int k) {
        return W<QLineEdit>(d, QStringLiteral("IDunknown(%1)").arg(k));
    }
    static QPushButton* Button(const QWidget* d, int k) {
        return W<QPushButton>(d, QStringLiteral("IDbutton(%1)").arg(k));
    }
    static QString AreaLine(const QWidget* d) { return W<QLabel>(d, "IDareaUsed")->text(); }
    static void SelectEvent(QWidget* d, int line) { EventList(d)->setCurrentRow(line); }
    static bool Enabled(const QWidget* d, const QString& name) {
        return W<QWidget>(d, name)->isEnabled();
    }

    std::unique_ptr<testing::LoadedMission> mission;
};

// ---------------------------------------------------------------- opening

TEST_F(AnimationDialogTest, OpensOnTieFighterWithOneBriefingAndNoTeams) {
    Load(false);
    SetEvents(0, {{0, 4, 0, 0, 0, 0}, {20, 6, 0, 160, -320, 0}, {40, 18, 2, 80, 80, 1}});
    auto d = Open();
    d->show();
    EXPECT_EQ(d->objectName(), "IDbrfEditorA");
    EXPECT_EQ(d->windowTitle(), "Briefing Map Animation Editor");
    EXPECT_FALSE(W<QWidget>(d.get(), "IDteamsCanSee")->isVisible());
    EXPECT_FALSE(W<QWidget>(d.get(), "IDteamsFrame")->isVisible());
    // 7575 / 15 is 505 pixels.
    EXPECT_EQ(d->width(), 7575 / 15);
    EXPECT_EQ(Items(Combo(d.get(), 3)), QStringList{"Briefing #1"});
    EXPECT_FALSE(Combo(d.get(), 3)->isEnabled());
    EXPECT_EQ(Combo(d.get(), 3)->currentIndex(), 0);

    const NameTable& names = session().tables.briefingCommands;
    QStringList offered;
    // The command list offers table rows 3..25, so a list index is the command minus 3. Later
    // tests pick "Tag #1" as 18 - 3 for this reason.
    for (int c = 3; c <= 25; ++c) offered << ToQString(names[static_cast<std::size_t>(c)]);
    EXPECT_EQ(Items(Combo(d.get(), 0)), offered);
    EXPECT_EQ(Items(Combo(d.get(), 0)).first(), "Clear Text");
    EXPECT_EQ(Items(Combo(d.get(), 0)).last(), "Tag #8");
    EXPECT_EQ(Items(Combo(d.get(), 2)),
              (QStringList{"Green", "Red", "Purple", "Blue", "Purple", "White"}));
    EXPECT_EQ(Lines(EventList(d.get())),
              (QStringList{"Display Title Text", "Center Map", "Tag #1"}));
    EXPECT_EQ(EventList(d.get())->currentRow(), 0);
    EXPECT_EQ(AreaLine(d.get()), "30 of 800 bytes");  // 6 + 8 + 12 + 4

    // Each pair is a panel index and the caption that panel must show.
    const std::pair<int, const char*> captions[] = {
        {6, "Briefing:"},     {3, "Total Running Time:"}, {8, "Clock Ticks:"},
        {0, "Command:"},      {1, "Object:"},             {2, "X coordinate:"},
        {4, "Y coordinate:"}, {5, "Tag Color:"}};
    for (const auto& [n, text] : captions)
        EXPECT_EQ(W<QLabel>(d.get(), QStringLiteral("IDmainPanel(%1)").arg(n))->text(), text);
    const std::pair<int, const char*> buttons[] = {{0, "Insert"}, {1, "Delete"}, {2, "Done"}};
    for (const auto& [k, text] : buttons) EXPECT_EQ(Button(d.get(), k)->text(), text);
}

TEST_F(AnimationDialogTest, OpensOnXvtWithEightBriefingsAndTheTeamsThatMayView) {
    Load(true);
    // Byte 1 selects a team's line. Team 2 holds 2, which must not count as selected.
    Brief(0).teamVisibility = {1, 0, 2, 1, 0, 0, 0, 0, 0, 1};
    Brief(5).teamVisibility = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    auto d = Open();
    d->show();
    QStringList briefings;
    for (int b = 1; b <= 8; ++b) briefings << QStringLiteral("Briefing #%1").arg(b);
    EXPECT_EQ(Items(Combo(d.get(), 3)), briefings);
    EXPECT_TRUE(Combo(d.get(), 3)->isEnabled());
    QListWidget* teams = W<QListWidget>(d.get(), "IDteamsCanSee");
    EXPECT_TRUE(teams->isVisible());
    EXPECT_EQ(teams->count(), 10);
    EXPECT_EQ(teams->item(0)->text(), "Team 1 may view briefing");
    EXPECT_EQ(teams->item(9)->text(), "Team 10 may view briefing");
    auto selectedTeams = [&] {
        std::vector<int> rows;
        for (int t = 0; t < 10; ++t)
            if (teams->item(t)->isSelected()) rows.push_back(t);
        return rows;
    };
    // Selected exactly where the byte is 1 (2 is no 1).
    EXPECT_EQ(selectedTeams(), (std::vector<int>{0, 3, 9}));
    // Switching to briefing 5 shows only its own team bytes and writes nothing. Briefing 0's byte
    // 2 survives the switch unchanged.
    Pick(Combo(d.get(), 3), 5);
    EXPECT_EQ(d->currentBriefing(), 5);
    EXPECT_EQ(selectedTeams(), (std::vector<int>{1}));
    EXPECT_EQ(Dirty(), 0);
    EXPECT_EQ(Brief(0).teamVisibility[2], 2);
}

// ---------------------------------------------------------------- viewing

TEST_F(AnimationDialogTest, ViewingEveryBriefingAndEventWritesNothing) {
    // The builder's briefings hold every kind of command, unknown codes
    // and random parameters (objects beyond every list, colours beyond six).
    for (bool xvt : {false, true}) {
        // Two platforms times two seeds give four generated missions. Each must come out with no
        // dirty flag and save to the same bytes.
        for (unsigned seed : {3u, 8u}) {
            SCOPED_TRACE(::testing::Message() << (xvt ? "XvT" : "TIE") << " seed " << seed);
            Load(xvt, 4, seed, false);
            auto d = Open();
            d->show();
            // Lets queued events run before the lists are read, so the checks see the dialog's
            // settled state.
            QCoreApplication::processEvents();
            QComboBox* briefings = Combo(d.get(), 3);
            for (int b = 0; b < briefings->count(); ++b) {
                Pick(briefings, b);
                for (int e = 0; e < EventList(d.get())->count(); ++e) SelectEvent(d.get(), e);
            }
            d->close();
            d.reset();
            EXPECT_EQ(Dirty(), 0);
            EXPECT_TRUE(mission->SavesUnchanged());
        }
    }
}

TEST_F(AnimationDialogTest, AnObjectWithNoLineShowsInTheOverflowBoxUntilALineIsPicked) {
    Load(false, 3);
    SetEvents(0, {{5, 9, 57, 0, 0, 0}, {6, 4, 1000, 0, 0, 0}, {7, 18, -3, 0, 0, 9}});
    auto d = Open();
    d->show();
    OverflowList* object = List(d.get(), 1);
    EXPECT_EQ(Items(object), (QStringList{"Alpha 1", "Alpha 2", "Alpha 3"}));
    EXPECT_TRUE(object->overflowShown());
    EXPECT_EQ(object->overflowBox()->text(), "57");
    EXPECT_EQ(object->currentIndex(), -1);
    SelectEvent(d.get(), 1);
    EXPECT_EQ(object->count(), 32);
    EXPECT_EQ(object->overflowBox()->text(), "1000");
    SelectEvent(d.get(), 2);
    EXPECT_EQ(object->overflowBox()->text(), "-3");
    EXPECT_EQ(Combo(d.get(), 2)->currentIndex(), -1);  // colour 9 has no line
    EXPECT_EQ(Event(0)[Briefing::Object], 57);
    EXPECT_EQ(Event(1)[Briefing::Object], 1000);
    EXPECT_EQ(Event(2)[Briefing::Object], -3);
    EXPECT_EQ(Event(2)[Briefing::Colour], 9);
    // Showing values that have no line must leave the stored words unchanged.
    EXPECT_EQ(Dirty(), 0);

    SelectEvent(d.get(), 0);
    // Picking a real line replaces 57 with the line index, hides the overflow box and marks the
    // document dirty.
    Pick(object, 1);
    EXPECT_EQ(Event(0)[Briefing::Object], 1);
    EXPECT_FALSE(object->overflowShown());
    EXPECT_EQ(Dirty(), 1);
}

TEST_F(AnimationDialogTest, ACommandBeyondTheTableShowsReadablyAndKeepsItsWords) {
    Load(true);
    SetEvents(0, {{5, 31, 7, 160, 320, 4}, {6, 1, 2, 3, 4, 5}, {7, -5, 1, 1, 1, 1}});
    auto d = Open();
    d->show();
    EXPECT_EQ(Lines(EventList(d.get())), (QStringList{"(??? 31)", "(??? 01)", "(??? -5)"}));
    OverflowList* command = List(d.get(), 0);
    EXPECT_TRUE(command->overflowShown());
    EXPECT_EQ(command->overflowBox()->text(), "31");
    // For a command with no known meaning, only the command list stays enabled; the object, X, Y
    // and colour controls are disabled.
    for (const char* name : {"IDgeneral(1)", "IDunknown(1)", "IDunknown(2)", "IDgeneral(2)"})
        EXPECT_FALSE(Enabled(d.get(), name)) << name;
    EXPECT_TRUE(Enabled(d.get(), "IDgeneral(0)"));
    EXPECT_EQ(Box(d.get(), 1)->text(), "1");   // x shown as stored
    EXPECT_EQ(Box(d.get(), 2)->text(), "-2");  // y with the opposite sign
    SelectEvent(d.get(), 2);
    EXPECT_EQ(command->overflowBox()->text(), "-5");
    EXPECT_EQ(Event(0), (Row{5, 31, 7, 160, 320, 4}));
    EXPECT_EQ(Dirty(), 0);

    // Picking a command gives the event its words.
    SelectEvent(d.get(), 0);
    Pick(command, 0);  // "Clear Text"
    // The new command keeps time and coordinates but zeroes object and colour, which Clear Text
    // does not use.
    EXPECT_EQ(Event(0), (Row{5, 3, 0, 160, 320, 0}));
    EXPECT_EQ(EventList(d.get())->item(0)->text(), "Clear Text");
    EXPECT_FALSE(command->overflowShown());
    EXPECT_EQ(Dirty(), 1);
}

// ---------------------------------------------------------------- insert, delete

TEST_F(AnimationDialogTest, InsertIntoAnEmptyBriefingMakesAClearTextBeforeTheEndMarker) {
    Load(true);
    SetEvents(2, {});
    auto d = Open();
    d->show();
    Pick(Combo(d.get(), 3), 2);
    EXPECT_FALSE(EventList(d.get())->isEnabled());
    EXPECT_FALSE(Button(d.get(), 1)->isEnabled());
    for (const char* name : {"IDgeneral(0)", "IDunknown(0)", "IDgeneral(1)", "IDunknown(1)",
                             "IDunknown(2)", "IDgeneral(2)", "IDmainPanel(0)", "IDmainPanel(8)"})
        EXPECT_FALSE(Enabled(d.get(), name)) << name;
    // The empty briefing holds only the end marker, which takes 4 bytes.
    EXPECT_EQ(AreaLine(d.get()), "4 of 800 bytes");

    Button(d.get(), 0)->click();
    EXPECT_EQ(Brief(2).eventCount, 1);
    // With nothing to copy, Insert makes a Clear Text at time 9999 and moves the end marker behind
    // it.
    EXPECT_EQ(Event(0, 2), (Row{9999, 3, 0, 0, 0, 0}));
    EXPECT_EQ(Event(1, 2), kEnd);
    EXPECT_EQ(Lines(EventList(d.get())), QStringList{"Clear Text"});
    EXPECT_EQ(EventList(d.get())->currentRow(), 0);
    EXPECT_TRUE(Button(d.get(), 1)->isEnabled());
    EXPECT_TRUE(Enabled(d.get(), "IDgeneral(0)"));
    EXPECT_TRUE(Enabled(d.get(), "IDunknown(0)"));
    EXPECT_EQ(Box(d.get(), 0)->text(), "9999");
    // The new Clear Text (4 bytes) plus the end marker (4 bytes) make 8.
    EXPECT_EQ(AreaLine(d.get()), "8 of 800 bytes");
    EXPECT_EQ(Dirty(), 1);
}

TEST_F(AnimationDialogTest, InsertCopiesTheSelectedEventAfterIt) {
    Load(false);
    const std::vector<Row> events = {{0, 4, 1, 0, 0, 0},   {10, 6, 0, 160, 160, 0},
                                     {20, 9, 2, 0, 0, 0},  {30, 18, 3, 80, -80, 2},
                                     {40, 17, 0, 0, 0, 0}};
    SetEvents(0, events);
    auto d = Open();
    d->show();
    // Row 3 is the tag, so the copy goes in at row 4 and the Clear All Tags row shifts to 5.
    SelectEvent(d.get(), 3);
    Button(d.get(), 0)->click();
    EXPECT_EQ(Brief().eventCount, 6);
    for (int r = 0; r <= 3; ++r) EXPECT_EQ(Event(r), events[static_cast<std::size_t>(r)]);
    EXPECT_EQ(Event(4), events[3]);
    EXPECT_EQ(Event(5), events[4]);
    EXPECT_EQ(Event(6), kEnd);
    EXPECT_EQ(EventList(d.get())->currentRow(), 4);
    EXPECT_EQ(Combo(d.get(), 0)->currentText(), "Tag #1");
    // The events use 6 + 8 + 6 + 12 + 4 = 36 bytes, the end marker 4 and the tag's copy 12, giving
    // 52.
    EXPECT_EQ(AreaLine(d.get()), "52 of 800 bytes");
}

TEST_F(AnimationDialogTest, AnInsertThatWouldNotFitIsRefusedWithTheLimitNamed) {
    Load(false);
    // 199 Clear Texts at 4 bytes each, plus the 4-byte end marker, make 800.
    SetEvents(0, std::vector<Row>(199, Row{1, 3, 0, 0, 0, 0}));  // 800 bytes exactly
    // The Briefing is copied before the refused insert so the whole struct can be compared
    // afterwards.
    const auto before = std::make_unique<Briefing>(Brief());
    auto d = Open();
    d->show();
    EXPECT_EQ(AreaLine(d.get()), "800 of 800 bytes");
    Button(d.get(), 0)->click();
    ASSERT_EQ(mission->prompts.messages.size(), 1u);
    EXPECT_TRUE(mission->prompts.messages[0].text.contains("800 bytes"));
    EXPECT_EQ(Brief(), *before);
    EXPECT_EQ(Dirty(), 0);
    EXPECT_EQ(EventList(d.get())->count(), 199);

    // A tag's copy does not fit beside 66 tags; once one of them is a
    // Clear Text, the copy of that one does.
    d->close();
    d.reset();
    // 66 tags at 12 bytes plus the end marker make 796. Copying a tag would add 12, giving 808.
    SetEvents(0, std::vector<Row>(66, Row{1, 18, 0, 0, 0, 0}));  // 796 bytes
    auto d2 = Open();
    // The second dialog is never shown; selection and clicks still act on the document.
    SelectEvent(d2.get(), 0);
    Button(d2.get(), 0)->click();  // a tag copy: 808
    EXPECT_EQ(mission->prompts.messages.size(), 2u);
    EXPECT_EQ(Brief().eventCount, 66);
    // Changing a tag to Clear Text saves 8 bytes (796 to 788), so a 4-byte copy now fits at 792.
    Pick(Combo(d2.get(), 0), 0);  // the first event becomes a Clear Text: 788
    Button(d2.get(), 0)->click();  // its copy fits: 792
    EXPECT_EQ(Brief().eventCount, 67);
    EXPECT_EQ(AreaLine(d2.get()), "792 of 800 bytes");
    EXPECT_EQ(mission->prompts.messages.size(), 2u);
}

TEST_F(AnimationDialogTest, ACommandChangeThatWouldNotFitIsRefused) {
    Load(true);
    SetEvents(0, std::vector<Row>(199, Row{1, 3, 0, 0, 0, 0}));
    auto d = Open();
    d->show();
    SelectEvent(d.get(), 7);
    // Changing row 7 from Clear Text (4 bytes) to Tag #1 (12 bytes) would add 8, taking 800 to
    // 808.
    Pick(Combo(d.get(), 0), 18 - 3);  // "Tag #1" would need 8 more bytes
    ASSERT_EQ(mission->prompts.messages.size(), 1u);
    EXPECT_TRUE(mission->prompts.messages[0].text.contains("800"));
    EXPECT_TRUE(mission->prompts.messages[0].text.contains("Tag #1"));
    EXPECT_EQ(Event(7)[Briefing::Command], 3);
    // A refused pick puts the list and the event line back to the stored command, and nothing is
    // written.
    EXPECT_EQ(Combo(d.get(), 0)->currentText(), "Clear Text");
    EXPECT_EQ(EventList(d.get())->item(7)->text(), "Clear Text");
    EXPECT_EQ(Dirty(), 0);
    // Clear All Tags takes the same 4 bytes as Clear Text, so the change is accepted without a
    // message.
    Pick(Combo(d.get(), 0), 17 - 3);  // "Clear All Tags" is as long
    EXPECT_EQ(Event(7)[Briefing::Command], 17);
    EXPECT_EQ(mission->prompts.messages.size(), 1u);
}

TEST_F(AnimationDialogTest, TheTwoHundredthEventDisablesInsertAndADeleteEnablesIt) {
    // 200 events cannot be saved (the area holds 199 at most); a briefing
    // made in memory still obeys the event limit.
    Load(false);
    SetEvents(0, std::vector<Row>(200, Row{1, 3, 0, 0, 0, 0}));
    auto d = Open();
    d->show();
    // Insert is disabled as soon as the briefing holds 200 events, before any byte limit is
    // checked.
    EXPECT_FALSE(Button(d.get(), 0)->isEnabled());
    SelectEvent(d.get(), 199);
    Button(d.get(), 1)->click();
    EXPECT_EQ(Brief().eventCount, 199);
    EXPECT_TRUE(Button(d.get(), 0)->isEnabled());
    // Deleting the last row selects the new last row (198), moves the end marker to 199 and blanks
    // row 200.
    EXPECT_EQ(EventList(d.get())->currentRow(), 198);
    EXPECT_EQ(Event(199), kEnd);
    EXPECT_EQ(Event(200), Row{});
}

TEST_F(AnimationDialogTest, DeletingTheOnlyEventLeavesAnEmptyDisabledList) {
    Load(true);
    SetEvents(0, {{12, 6, 0, 160, 160, 0}});
    auto d = Open();
    d->show();
    // Delete works with no explicit selection because the first row is selected when the dialog
    // opens.
    Button(d.get(), 1)->click();
    EXPECT_EQ(Brief().eventCount, 0);
    EXPECT_EQ(Event(0), kEnd);
    EXPECT_EQ(Event(1), Row{});
    EXPECT_EQ(EventList(d.get())->count(), 0);
    EXPECT_FALSE(EventList(d.get())->isEnabled());
    for (const char* name : {"IDbutton(1)", "IDgeneral(0)", "IDunknown(0)", "IDgeneral(1)",
                             "IDunknown(1)", "IDunknown(2)", "IDgeneral(2)", "IDmainPanel(2)",
                             "IDmainPanel(4)"})
        EXPECT_FALSE(Enabled(d.get(), name)) << name;
    EXPECT_EQ(Dirty(), 1);
}

// ---------------------------------------------------------------- boxes and lists

TEST_F(AnimationDialogTest, CoordinateBoxesLimitAndStoreWords) {
    Load(false);
    SetEvents(0, {{0, 6, 0, 0, 0, 0}, {0, 3, 0, 0, 0, 0}});
    auto d = Open();
    d->show();
    // The X box holds kilometres at 160 words each, limited to 100 km. "150" is cut back to "100"
    // and stored as 16000.
    Retype(Box(d.get(), 1), "150");
    EXPECT_EQ(Box(d.get(), 1)->text(), "100");
    EXPECT_EQ(static_cast<std::uint16_t>(Event(0)[Briefing::X]), 16000);
    // The Y box shows the stored word with the opposite sign, so -2.5 × 160 is stored as +400.
    Retype(Box(d.get(), 2), "-2.5");
    EXPECT_EQ(Event(0)[Briefing::Y], 400);
    EXPECT_EQ(Dirty(), 1);
    // Moving away and back makes the boxes show again what was stored.
    SelectEvent(d.get(), 1);
    SelectEvent(d.get(), 0);
    EXPECT_EQ(Box(d.get(), 1)->text(), "100");
    EXPECT_EQ(Box(d.get(), 2)->text(), "-2.5");
    // -.5 × 160 = -80. A leading "-." is accepted and shown back as typed.
    Retype(Box(d.get(), 1), "-.5");
    EXPECT_EQ(Event(0)[Briefing::X], -80);
    SelectEvent(d.get(), 1);
    SelectEvent(d.get(), 0);
    EXPECT_EQ(Box(d.get(), 1)->text(), "-.5");
}

// The X and Y boxes show a stored coordinate exactly, however long its
// decimal form, and retyping the last character shown (Backspace, then the
// same key) stores the same word; a word beyond 100 km is limited when
// retyped.
TEST_F(AnimationDialogTest, CoordinateBoxesShowStoredWordsExactlyAndRetypingKeepsThem) {
    struct Case {
        int word;
        const char* x;  // what "X coordinate:" shows; "Y coordinate:" shows the opposite
        const char* y;
        int retyped;    // the word after retyping (the same within 100 km)
    };
    // A shown value is the word divided by 160, for example 1975 / 160 = 12.34375 and 1 / 160 =
    // .00625. Retyping limits a value past ±16000 to that limit, and words 20481, 32767 and -32768
    // all retype to 16000.
    const Case cases[] = {
        {-1975, "-12.34375", "12.34375", -1975},
        {1975, "12.34375", "-12.34375", 1975},
        {0, "0", "0", 0},
        {1, ".00625", "-.00625", 1},
        {-1, "-.00625", ".00625", -1},
        {12345, "77.15625", "-77.15625", 12345},
        {-15999, "-99.99375", "99.99375", -15999},
        {16000, "100", "-100", 16000},
        {-16000, "-100", "100", -16000},
        {-16001, "-100.00625", "100.00625", -16000},
        {20481, "128.00625", "-128.00625", 16000},
        {32767, "204.79375", "-204.79375", 16000},
        {-32768, "204.8", "-204.8", 16000},  // the word 32768 reads positive
    };
    Load(true);
    for (const Case& c : cases) {
        for (int k : {1, 2}) {
            SCOPED_TRACE(std::to_string(c.word) + (k == 1 ? " x" : " y"));
            const auto word = static_cast<std::int16_t>(c.word);
            SetEvents(0, {{10, 6, 0, word, word, 0}});
            auto d = Open();
            d->show();
            QLineEdit* box = Box(d.get(), k);
            const QString shown = QString::fromLatin1(k == 1 ? c.x : c.y);
            EXPECT_EQ(box->text(), shown);
            // The box's length limit must be at least as long as the longest value it can show.
            EXPECT_GE(box->maxLength(), static_cast<int>(shown.size()));
            // Moves the cursor to the end without selecting, so Backspace removes only the last
            // character.
            box->end(false);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, shown.right(1));
            const std::size_t at = k == 1 ? Briefing::X : Briefing::Y;
            EXPECT_EQ(Event(0)[at], static_cast<std::int16_t>(c.retyped));
            // Editing one coordinate must leave the other word as it was.
            EXPECT_EQ(Event(0)[k == 1 ? Briefing::Y : Briefing::X], word);
            // (A box emptied shows "0" at once, so "0" retyped reads "00".)
            if (c.retyped == c.word && c.word != 0) {
                EXPECT_EQ(box->text(), shown);
            }
        }
    }
}

TEST_F(AnimationDialogTest, TimeBoxesLimitToTheirRange) {
    Load(true);
    // Briefing 1 has one event, so both the time box and the running-time box are active.
    SetEvents(1, {{0, 3, 0, 0, 0, 0}});
    auto d = Open();
    d->show();
    Pick(Combo(d.get(), 3), 1);
    // 40000 does not fit a signed 16-bit word, so the box limits it to 32767.
    Retype(Box(d.get(), 0), "40000");
    EXPECT_EQ(Box(d.get(), 0)->text(), "32767");
    EXPECT_EQ(Event(0, 1)[Briefing::Time], 32767);
    // A negative running time is raised to 0.
    Retype(Box(d.get(), 3), "-7");
    EXPECT_EQ(Box(d.get(), 3)->text(), "0");
    EXPECT_EQ(Brief(1).runningTime(), 0);
    Retype(Box(d.get(), 3), "450");
    EXPECT_EQ(Brief(1).runningTime(), 450);
    EXPECT_EQ(Dirty(), 1);
}

TEST_F(AnimationDialogTest, WithNoEventsTypingARunningTimeChangesNothing) {
    Load(false);
    SetEvents(0, {});
    Brief().setRunningTime(72);
    auto d = Open();
    d->show();
    // With no events the typed key is not stored, and the box goes back to showing 72.
    QTest::keyClicks(Box(d.get(), 3), "5");
    EXPECT_EQ(Brief().runningTime(), 72);
    EXPECT_EQ(Box(d.get(), 3)->text(), "72");
    EXPECT_EQ(Dirty(), 0);
}

TEST_F(AnimationDialogTest, ATagBecomingABoxKeepsTimeAndCoordinates) {
    Load(true, 4);
    // The tag uses object 5 and colour 3 ("Blue"), so the check below shows both being reset.
    SetEvents(0, {{25, 18, 5, 321, -654, 3}});
    auto d = Open();
    d->show();
    EXPECT_EQ(Combo(d.get(), 2)->currentText(), "Blue");
    Pick(Combo(d.get(), 0), 9 - 3);  // "Box #1"
    // Time and coordinates are kept. Object and colour become 0, and object 0 shows as "Alpha 1".
    EXPECT_EQ(Event(0), (Row{25, 9, 0, 321, -654, 0}));
    EXPECT_EQ(List(d.get(), 1)->currentText(), "Alpha 1");
    EXPECT_EQ(Items(List(d.get(), 1)).size(), 4);
    EXPECT_FALSE(Enabled(d.get(), "IDunknown(1)"));
    EXPECT_FALSE(Enabled(d.get(), "IDgeneral(2)"));
    EXPECT_EQ(EventList(d.get())->item(0)->text(), "Box #1");
    // A box (6 bytes) plus the end marker (4 bytes) make 10.
    EXPECT_EQ(AreaLine(d.get()), "10 of 800 bytes");
}

TEST_F(AnimationDialogTest, ObjectListsFollowTheCommand) {
    Load(false, 2);
    Brief().strings[0] = "Tag zero";
    Brief().strings[31] = "Tag last";
    Brief().strings[32] = "Title text";
    Brief().strings[33] = "Main\r\ntext";
    SetEvents(0, {{0, 4, 0, 0, 0, 0}, {0, 5, 1, 0, 0, 0}, {0, 25, 31, 0, 0, 5}, {0, 7, 0, 0, 0, 0}});
    auto d = Open();
    d->show();
    OverflowList* object = List(d.get(), 1);
    EXPECT_EQ(object->count(), 32);
    EXPECT_EQ(object->itemText(0), "Title text");
    SelectEvent(d.get(), 1);
    // The main text's CR LF is shown as two spaces so it fits on one line.
    EXPECT_EQ(object->currentText(), "Main  text");
    SelectEvent(d.get(), 2);
    // For a tag, object 31 is strings[31].
    EXPECT_EQ(object->currentText(), "Tag last");
    EXPECT_EQ(Combo(d.get(), 2)->currentText(), "White");
    EXPECT_TRUE(Enabled(d.get(), "IDunknown(2)"));
    SelectEvent(d.get(), 3);
    // Zoom Map has no object, so the list is emptied and disabled. The X box is enabled and the
    // colour list is disabled.
    EXPECT_EQ(object->count(), 0);
    EXPECT_FALSE(object->isEnabled());
    EXPECT_TRUE(Enabled(d.get(), "IDunknown(1)"));
    EXPECT_FALSE(Enabled(d.get(), "IDgeneral(2)"));
    // Picking in the disabled colour list must not reach the event.
    Pick(Combo(d.get(), 2), 1);  // a disabled list: nothing happens to the event
    EXPECT_EQ(Dirty(), 0);
}

TEST_F(AnimationDialogTest, TeamLinesStoreTheirBytes) {
    Load(true);
    Brief(0).teamVisibility.fill(0);
    Brief(0).teamVisibility[6] = 7;
    session().state.dirty = 0;
    auto d = Open();
    d->show();
    QListWidget* teams = W<QListWidget>(d.get(), "IDteamsCanSee");
    // A real mouse click at the centre of the line, so the selection change goes through the view
    // as a user's would.
    auto click = [&](int t) {
        QTest::mouseClick(teams->viewport(), Qt::LeftButton, {},
                          teams->visualItemRect(teams->item(t)).center());
    };
    click(3);
    EXPECT_EQ(Brief(0).teamVisibility[3], 1);
    EXPECT_EQ(Dirty(), 1);
    click(3);
    EXPECT_EQ(Brief(0).teamVisibility[3], 0);
    // The stored 7 is left alone until that line is clicked, and the click then stores 1.
    EXPECT_EQ(Brief(0).teamVisibility[6], 7);  // untouched until clicked
    click(6);
    EXPECT_EQ(Brief(0).teamVisibility[6], 1);
}

TEST_F(AnimationDialogTest, ReloadShowsTheDocumentAgain) {
    Load(true);
    SetEvents(3, {{0, 3, 0, 0, 0, 0}, {9, 8, 0, 0, 0, 0}});
    auto d = Open();
    d->show();
    Pick(Combo(d.get(), 3), 3);
    SelectEvent(d.get(), 1);
    // The document changes behind the dialog, which shows the old events until documentRestored
    // arrives.
    SetEvents(3, {{0, 3, 0, 0, 0, 0}, {4, 17, 0, 0, 0, 0}, {5, 5, 0, 0, 0, 0}});
    emit mission->editor.documentRestored();
    EXPECT_EQ(d->currentBriefing(), 3);
    EXPECT_EQ(Lines(EventList(d.get())),
              (QStringList{"Clear Text", "Clear All Tags", "Display Main Text"}));
    // The selected row is kept across the reload.
    EXPECT_EQ(EventList(d.get())->currentRow(), 1);
    EXPECT_EQ(Box(d.get(), 0)->text(), "4");
    // Clear Text 4, Clear All Tags 4, Display Main Text 6 and the end marker 4 make 18 bytes.
    EXPECT_EQ(AreaLine(d.get()), "18 of 800 bytes");
    // Reloading only reads the document, so the dirty flag stays clear.
    EXPECT_EQ(Dirty(), 0);
}

// ---------------------------------------------------------------- saving

TEST_F(AnimationDialogTest, TieFighterEditsReachTheSavedFile) {
    Load(false, 2);
    SetEvents(0, {});
    auto d = Open();
    d->show();
    Retype(Box(d.get(), 3), "300");  // no events yet: kept
    Button(d.get(), 0)->click();     // Clear Text at 9999
    Retype(Box(d.get(), 0), "15");
    Button(d.get(), 0)->click();      // its copy
    Pick(Combo(d.get(), 0), 6 - 3);   // "Center Map"
    Retype(Box(d.get(), 1), "2.5");
    Retype(Box(d.get(), 2), "-1");
    Retype(Box(d.get(), 3), "240");
    d->close();

    const SaveResult saved = BuildMissionFile(session().doc, session().state);
    ASSERT_TRUE(saved.ok) << saved.error;
    const std::size_t at = 458 + 292 * 2 + 84;  // header, flight groups, global goals
    ASSERT_GT(saved.bytes.size(), at + 810);
    // Each word is read as two little-endian bytes taken as a signed 16-bit value.
    auto word = [&](std::size_t k) {
        return static_cast<std::int16_t>(saved.bytes[at + 2 * k] | saved.bytes[at + 2 * k + 1] << 8);
    };
    EXPECT_EQ(word(0), 240);  // running time
    EXPECT_EQ(word(3), 2 + 4);  // eventWords: a Center Map and the end
    // The stream holds the Clear Text at time 15, then the Center Map at 15 with X 2.5 × 160 = 400
    // and Y −(−1) × 160 = 160, followed by two more words.
    const std::vector<std::int16_t> stream = {15, 3, 15, 6, 400, 160, 9999, 34, 0};
    for (std::size_t k = 0; k < stream.size(); ++k) EXPECT_EQ(word(5 + k), stream[k]) << k;
}

TEST_F(AnimationDialogTest, XvtEditsSaveAndLoadBack) {
    Load(true, 3);
    SetEvents(2, {{0, 4, 0, 0, 0, 0}});
    Brief(2).teamVisibility.fill(0);
    auto d = Open();
    d->show();
    Pick(Combo(d.get(), 3), 2);
    Button(d.get(), 0)->click();
    Pick(Combo(d.get(), 0), 10 - 3);  // "Box #2"
    Pick(List(d.get(), 1), 2);
    Button(d.get(), 0)->click();
    Pick(Combo(d.get(), 0), 19 - 3);  // "Tag #2"
    Pick(List(d.get(), 1), 4);
    Pick(Combo(d.get(), 2), 3);
    Retype(Box(d.get(), 1), "-3");
    // Selecting the lines directly must also store the bytes for teams 0 and 3.
    W<QListWidget>(d.get(), "IDteamsCanSee")->item(0)->setSelected(true);
    W<QListWidget>(d.get(), "IDteamsCanSee")->item(3)->setSelected(true);
    d->close();
    // Row 1 is Box #2 on object 2. Row 2 is Tag #2 on object 4 with colour 3 and X −3 × 160 =
    // −480.
    const std::vector<Row> expected = {{0, 4, 0, 0, 0, 0},
                                       {0, 10, 2, 0, 0, 0},
                                       {0, 19, 4, -480, 0, 3},
                                       kEnd};

    const SaveResult saved = BuildMissionFile(session().doc, session().state);
    ASSERT_TRUE(saved.ok) << saved.error;
    auto reread = std::make_unique<Session>();
    ASSERT_TRUE(LoadMission(saved.bytes, reread->doc, reread->state).ok);
    const Briefing& b = reread->doc.briefings[2];
    EXPECT_EQ(b.eventCount, 3);
    for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(b.events[r], expected[r]) << r;
    EXPECT_EQ(b.eventWords(), 2 + 3 + 3 + 2);
    EXPECT_EQ(b.teamVisibility, (std::array<std::uint8_t, 10>{1, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    // The other briefings are as they were.
    for (int o : {0, 1, 3, 7}) EXPECT_EQ(reread->doc.briefings[static_cast<std::size_t>(o)].events,
                                         Brief(o).events);
}

}  // namespace
}  // namespace qmr
