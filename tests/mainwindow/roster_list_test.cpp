// The roster and the clipboard list of the main window, built alone on a
// plain widget with the scripted prompts.
#include "mainwindow/roster_list.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "document/templates.h"
#include "editor/core/roster_ops.h"
#include "mainwindow/clipboard_list.h"
#include "mainwindow/general_panel.h"
#include "support/fake_prompts.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {
namespace {

using testing::FakePrompts;

constexpr Platform kTie = Platform::TieFighter;
constexpr Platform kXvt = Platform::Xvt;

// Each expected message is compared exactly, including the trailing two spaces that end every
// text.
const QString kFullMissionTitle = "Create Flight Group";
const QString kFullMissionText = "Quillmar can support only 100 Flight Groups.  ";
const QString kDeleteTitle = "Delete Flight Group";
const QString kLastFlightGroupText = "You must have at least 1 Flight Group!  ";
// This is the second message when a removal finds the clipboard full: the cut's copy step is
// refused first, then this warning follows.
const QString kDeleteFullText =
    "The Flight Group clipboard is presently full.  If you choose to continue with this "
    "operation, the last flight group on the clipboard will be overwritten.  Do you wish to "
    "continue?  ";
// Shown when the clipboard already holds 100 entries and another copy is attempted, whether
// directly or as part of a removal.
const QString kDuplicationTitle = "Flight Duplication Error";
const QString kDuplicationText = "The Flight Group clipboard can support only 100 objects.  ";

// Unpacks a 0xRRGGBB value into a QColor: red is bits 16-23, green 8-15, blue 0-7, and anything
// above bit 23 is masked off; for example 0xC000C0 gives (192, 0, 192).
QColor Colour(std::uint32_t rgb) {
    return QColor(static_cast<int>(rgb >> 16) & 0xFF, static_cast<int>(rgb >> 8) & 0xFF,
                  static_cast<int>(rgb) & 0xFF);
}

// Every test gets a fresh session, editor and widget tree. All the lists hang under one top-level
// widget, so the lookups by object name in the helpers below can find every control.
class RosterListTest : public ::testing::Test {
protected:
    // Order matters here: the editor keeps references to the session and the prompts, and the
    // roster must exist before the clipboard list, which is handed the roster's scroll clock
    // rather than a timer of its own.
    void SetUp() override {
        session = std::make_unique<Session>();
        editor = std::make_unique<MissionEditor>(*session, prompts);
        area = std::make_unique<QWidget>();
        area->resize(360, 460);
        relayC = new QLabel(area.get());
        // relayC records the last text emitted by craftTypeShown, so tests can check which craft
        // type a hover, click or add announced.
        QObject::connect(editor.get(), &MissionEditor::craftTypeShown, relayC, &QLabel::setText);
        roster = new RosterList(*editor, area.get());
        // Both lists share the object returned by scrollClock(), which is why holding a clipboard
        // arrow is checked against the same clock as the roster.
        clipboard = new ClipboardList(*editor, area.get(), *roster->scrollClock());
        // The general panel, on a page of its own, holds "Next" and "Previous".
        auto* page = new QWidget(area.get());
        // The page is parented to the area so Find can reach the panel's buttons; hiding it keeps
        // it off the test's layout. Command1(0) is "Next" and Command1(1) is "Previous", as
        // CommandStatesFollowCountsAndCurrent reads them.
        page->hide();
        new GeneralPanel(*editor, page, page);
        for (int i = 0; i < 2; ++i)
            nextPrevious[i] = Find<QPushButton>(QStringLiteral("Command1(%1)").arg(i));
    }

    // A new mission of `count` flight groups: flight group k (k >= 1) is
    // named "Flight k", has IFF k % 6 and craft type k % 5 + 1.
    void Open(Platform p, int count) {
        // Flight group 0 comes from the new-mission template, and the tests show it named "New
        // Flight" with trailing spaces; only groups 1 and up are filled in below.
        MakeNewMission(session->doc, session->state, p, "/tmp/untitled.tie");
        // Each further slot starts as a full copy of group 0, so every field not set here matches
        // the template; only name, IFF and craft type differ. For example, with k = 7 the IFF is 1
        // and the craft type is 3.
        for (int k = 1; k < count; ++k) {
            const auto s = static_cast<std::size_t>(k);
            const std::string name = "Flight " + std::to_string(k);
            if (p == kTie) {
                auto& fg = session->doc.tie.flightGroups[s];
                fg = session->doc.tie.flightGroups[0];
                fg.setRawText(TieFlightGroup::name, name);
                fg.setByte(TieFlightGroup::iff, static_cast<std::uint8_t>(k % 6));
                fg.setByte(TieFlightGroup::craftType, static_cast<std::uint8_t>(k % 5 + 1));
            } else {
                auto& fg = session->doc.xvt.flightGroups[s];
                fg = session->doc.xvt.flightGroups[0];
                fg.setRawText(XvtFlightGroup::name, name);
                fg.setByte(XvtFlightGroup::iff, static_cast<std::uint8_t>(k % 6));
                fg.setByte(XvtFlightGroup::craftType, static_cast<std::uint8_t>(k % 5 + 1));
                // On kXvt the goal-string text is set to the same name, so tests can see goal
                // strings travel with their flight group through insert, cut and paste.
                session->doc.xvt.goalStrings[s].setRawText(XvtGoalStrings::texts, name);
            }
        }
        // The count is set after the slots are written; slots at or past `count` are not part of
        // the mission.
        SetFlightGroupCount(session->doc, p, count);
        // Cleared so tests can tell that editing sets dirty to 1 while copying leaves it at 0.
        session->state.dirty = 0;
        // As the main window binds a mission.
        for (int selector : {static_cast<int>(p), -1, -2, 3})
            FillLookupTables(session->tables, session->doc, p, selector);
        // Before any mission the session's currentIndex is -9999, as NothingHappensWithoutAMission
        // checks; resetting it to 0 here lets the editor act on the new mission.
        session->roster.currentIndex = 0;
        // The editor redraws for the new mission first, then selecting group 0 colours row 0 and
        // sets the command buttons and menu entries for that selection.
        editor->missionReplacedNow();
        editor->selectFlightGroup(0);
    }

    template <typename T>
    T* Find(const QString& name) {
        T* found = area->findChild<T*>(name);
        // EXPECT rather than ASSERT, so a missing control is reported by name and the test goes
        // on.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Object names follow the pattern "control(index)"; for example, Label("IDflightName", 3)
    // finds "IDflightName(3)".
    QLabel* Label(const char* control, int i) {
        return Find<QLabel>(QStringLiteral("%1(%2)").arg(control).arg(i));
    }
    // Rows are screen rows (0-9 on the roster, 0-4 on the clipboard), not flight group indexes.
    // With topIndex 1, row 4 shows flight group 5, numbered "6".
    QString Number(int row) { return Label("IDflightNumber", row)->text(); }
    QString NameOf(int row) { return Label("IDflightName", row)->text(); }
    QString ClipNumber(int row) { return Label("IDflightNumberC", row)->text(); }
    QString ClipName(int row) { return Label("IDflightNameC", row)->text(); }
    // Arrow labels 0 and 1 are the roster's up and down arrows, 2 and 3 the clipboard's; the drawn
    // image is read back from the "imageIndex" property.
    int ArrowImage(int i) {
        return Label("IDrosterScroll", i)->property("imageIndex").toInt();
    }
    QPushButton* Button(int i) { return Find<QPushButton>(QStringLiteral("IDbutton(%1)").arg(i)); }
    QAction* RosterItem(int i) { return Find<QAction>(QStringLiteral("rosterItem(%1)").arg(i)); }
    QAction* ClipItem(int i) { return Find<QAction>(QStringLiteral("IDclipItem(%1)").arg(i)); }
    // These counts read the session's own document and clipboard for the platform currently bound,
    // not the widgets.
    int Count() { return FlightGroupCount(session->doc, session->platform()); }
    int ClipCount() { return ClipboardCount(session->clipboard, session->platform()); }
    std::string FgName(int i) { return FlightGroupName(session->doc, session->platform(), i); }

    // A mouse release with `button` over a roster or clipboard name label.
    void Click(QLabel* label, Qt::MouseButton button = Qt::LeftButton) {
        // The point (4, 4) lies inside the label; mouseClick sends a press and then a release
        // there.
        QTest::mouseClick(label, button, Qt::NoModifier, QPoint(4, 4));
    }
    // The pointer moves over a widget with no button held.
    void Hover(QWidget* widget) {
        const QPointF local(5, 5);
        // Sent with sendEvent, so it is delivered synchronously and the hover state can be checked
        // on the next line, whatever the real cursor is doing.
        QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // Scripts the next pop-up menu to choose the entry with `objectName`.
    void ChooseFromMenu(const QString& objectName) {
        // Scripts queue in order, so each call pairs with the next menu the prompts are asked to
        // show; the returned action is taken as the choice, and the shown menu's object name is
        // recorded in prompts.menus.
        prompts.menuScripts.push_back(
            [objectName](QMenu* menu) { return menu->findChild<QAction*>(objectName); });
    }

    // Declared first, so it is constructed before the editor that refers to it and destroyed last;
    // area is destroyed before editor and session, so widgets that use the editor go away first.
    FakePrompts prompts;
    std::unique_ptr<Session> session;
    std::unique_ptr<MissionEditor> editor;
    std::unique_ptr<QWidget> area;
    // These raw pointers are owned by area as Qt children and are never deleted here.
    QLabel* relayC = nullptr;
    QPushButton* nextPrevious[2] = {};
    RosterList* roster = nullptr;
    ClipboardList* clipboard = nullptr;
};

// ---------------------------------------------------------------- controls

TEST_F(RosterListTest, BuildsTheNamedControls) {
    // Ten roster rows (0-9) and five clipboard rows (0-4); the two lookups after the loops confirm
    // there is no eleventh or sixth row.
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(Label("IDflightNumber", i)->parentWidget(), Find<QWidget>("IDrosterPad"));
        EXPECT_TRUE(Label("IDflightNumber", i)->alignment() & Qt::AlignRight);
        const QFont font = Label("IDflightName", i)->font();
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
        EXPECT_EQ(font.families().value(0), "Lucida Sans");
    }
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(Label("IDflightNameC", i)->parentWidget(), Find<QWidget>("IDcbRoster"));
    }
    EXPECT_EQ(area->findChild<QLabel*>("IDflightName(10)"), nullptr);
    EXPECT_EQ(area->findChild<QLabel*>("IDflightNameC(5)"), nullptr);
    // Label's lookup records a failure if any of the four arrow labels is missing.
    for (int i = 0; i < 4; ++i) Label("IDrosterScroll", i);
    // Six IDad1r labels and the "Clear Me" button live on IDmainbar(3), which starts hidden.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Label("IDad1r", k)->parentWidget(), Find<QWidget>("IDmainbar(3)"));
    EXPECT_TRUE(Find<QWidget>("IDmainbar(3)")->isHidden());
    const char* captions[6] = {"Add / Insert", "Remove", "Copy", "Paste", "Clear Me", "Clear All"};
    // No mission is bound yet, so all six command buttons start disabled.
    for (int b = 0; b < 6; ++b) {
        EXPECT_EQ(Button(b)->text(), captions[b]);
        EXPECT_FALSE(Button(b)->isEnabled());
    }
    EXPECT_EQ(Button(4)->parentWidget(), Find<QWidget>("IDmainbar(3)"));
    // The clock runs only while an arrow is held.
    EXPECT_FALSE(roster->scrollClock()->isActive());
    EXPECT_EQ(roster->scrollClock()->objectName(), "IDrosterClock");
}

TEST_F(RosterListTest, RosterMenuEntries) {
    // A separator ("-") is a plain line: it carries no text that a style
    // would draw beside it, as in the menu bar's menus.
    auto expectEntry = [](QAction* action, const QString& caption, int i) {
        // A separator must report isSeparator() and carry an empty text; every other entry must
        // match its caption exactly, mnemonic ampersand included.
        if (caption == "-") {
            EXPECT_TRUE(action->isSeparator()) << i;
            EXPECT_EQ(action->text(), "") << i;
        } else {
            EXPECT_FALSE(action->isSeparator()) << i;
            EXPECT_EQ(action->text(), caption) << i;
        }
    };
    QMenu* menu = Find<QMenu>("IDrosterMenu");
    EXPECT_EQ(menu->title(), "&Roster Menu");
    const char* texts[9] = {"&Edit", "-", "&Create", "&Remove", "-", "C&opy", "&Paste", "-",
                            "C&ancel"};
    // "&Edit" and the separator after it are hidden; every entry from "&Create" on is visible.
    const bool visible[9] = {false, false, true, true, true, true, true, true, true};
    // ASSERT, so indexing actions() in the loop stays within the nine entries.
    ASSERT_EQ(menu->actions().size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(menu->actions()[i], RosterItem(i));
        expectEntry(RosterItem(i), texts[i], i);
        EXPECT_EQ(RosterItem(i)->isVisible(), visible[i]) << i;
    }
    QMenu* clipMenu = Find<QMenu>("IDflightCBmenu");
    EXPECT_EQ(clipMenu->title(), "Clip&board Menu");
    const char* clipTexts[4] = {"Clear &Me", "Clear &All", "-", "&Cancel"};
    ASSERT_EQ(clipMenu->actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(clipMenu->actions()[i], ClipItem(i));
        expectEntry(ClipItem(i), clipTexts[i], i);
    }
    // Both clear entries start disabled because the clipboard is empty.
    EXPECT_FALSE(ClipItem(0)->isEnabled());
    EXPECT_FALSE(ClipItem(1)->isEnabled());
}

// ---------------------------------------------------------------- drawing and scrolling

struct ScrollCase {
    // Cases cover a short kTie mission, a kXvt mission one row longer than it can show, and both
    // platforms at the 100 cap.
    Platform platform;
    int count;
    // Empty when fewer than ten flight groups exist, since row 9 is then blank.
    QString lastRowNumber;  // row 9 at top 0
    int downImage;          // at top 0
    // Equals count - 10 when the mission overflows the ten rows, else 0: 11 gives 1 and 100 gives
    // 90.
    int bottomTop;          // topIndex after holding the down arrow
};

class RosterScrollTest : public RosterListTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(RosterScrollTest, RowsArrowsAndHoldingTheDownArrow) {
    const ScrollCase c = GetParam();
    // With 11 groups, rows 0-9 show groups 0-9 numbered 1-10, one group stays hidden below, so the
    // down arrow starts enabled; with 9 groups every group fits and it starts disabled.
    Open(c.platform, c.count);
    EXPECT_EQ(Number(0), "1");
    EXPECT_EQ(NameOf(0).trimmed(), "New Flight");
    EXPECT_EQ(Number(1), "2");
    EXPECT_EQ(NameOf(1), "Flight 1");
    EXPECT_EQ(Number(9), c.lastRowNumber);
    EXPECT_EQ(NameOf(9), c.count >= 10 ? "Flight 9" : "");
    EXPECT_EQ(session->roster.upArrow, kUpDisabled);
    EXPECT_EQ(session->roster.downArrow, c.downImage);
    EXPECT_EQ(ArrowImage(0), kUpDisabled);
    EXPECT_EQ(ArrowImage(1), c.downImage);

    // Holding the down arrow: the first step comes at once, the timer
    // repeats the steps until the last flight group is in the last row.
    QTest::mousePress(Label("IDrosterScroll", 1), Qt::LeftButton);
    // The press itself makes the first step, so heldArrow is already 1 and the clock is already
    // running before any tick.
    EXPECT_EQ(session->roster.heldArrow, 1);
    EXPECT_TRUE(roster->scrollClock()->isActive());
    // 120 ticks exceed the 90 steps the longest case needs; the extra ticks stop at the bottom, so
    // topIndex ends at bottomTop.
    for (int i = 0; i < 120; ++i) roster->ScrollTimerTick();
    EXPECT_EQ(session->roster.topIndex, c.bottomTop);
    // The pressed image and the moved rows are only expected when scrolling was possible; with 9
    // groups the arrow stays disabled.
    if (c.downImage == kDownEnabled) {
        EXPECT_EQ(ArrowImage(1), kDownPressed);
        // At the bottom, row 9 holds group count - 1, which is numbered count.
        EXPECT_EQ(Number(9), QString::number(c.count));
        EXPECT_EQ(NameOf(9), QString("Flight %1").arg(c.count - 1));
    }
    QTest::mouseRelease(Label("IDrosterScroll", 1), Qt::LeftButton);
    EXPECT_FALSE(roster->scrollClock()->isActive());
    EXPECT_EQ(session->roster.heldArrow, -1);
    // After the release at the bottom the down arrow is disabled in every case, and the up arrow
    // is enabled only if the list moved.
    EXPECT_EQ(ArrowImage(1), kDownDisabled);
    EXPECT_EQ(ArrowImage(0), c.bottomTop > 0 ? kUpEnabled : kUpDisabled);

    // And back up to the top.
    roster->PressArrow(0);
    for (int i = 0; i < 120; ++i) roster->ScrollTimerTick();
    EXPECT_EQ(session->roster.topIndex, 0);
    roster->ReleaseArrow(0);
    EXPECT_EQ(ArrowImage(0), kUpDisabled);
    EXPECT_EQ(ArrowImage(1), c.downImage);
    EXPECT_EQ(Number(0), "1");
}

// Each case runs the whole scroll test on a fresh fixture.
INSTANTIATE_TEST_SUITE_P(Roster, RosterScrollTest,
                         ::testing::Values(ScrollCase{kTie, 9, "", kDownDisabled, 0},
                                           ScrollCase{kXvt, 11, "10", kDownEnabled, 1},
                                           ScrollCase{kTie, 100, "10", kDownEnabled, 90},
                                           ScrollCase{kXvt, 100, "10", kDownEnabled, 90}));

TEST_F(RosterListTest, ResetAndClearBlankTheRowsAndDisableTheArrows) {
    // One clipboard entry and a one-step scroll put both roster arrows into their enabled state
    // before the reset.
    Open(kXvt, 20);
    editor->copyToClipboard();
    roster->PressArrow(1);
    roster->ReleaseArrow(1);
    ASSERT_EQ(ArrowImage(0), kUpEnabled);
    ASSERT_EQ(ArrowImage(1), kDownEnabled);
    // As Close does, while the mission's platform is still set.
    roster->ResetRosterList();
    roster->ClearRosterRows();
    // After these four calls the clipboard holds no entries and its first row is blank, as the
    // checks below show.
    clipboard->ResetRosterList();
    clipboard->ClearRosterRows();
    for (int row = 0; row <= 9; ++row) {
        EXPECT_EQ(Number(row), "");
        EXPECT_EQ(NameOf(row), "");
        EXPECT_FALSE(Label("IDflightName", row)->autoFillBackground());
    }
    EXPECT_EQ(ClipName(0), "");
    EXPECT_EQ(session->roster.topIndex, 0);
    EXPECT_EQ(session->roster.currentIndex, 0);  // left to the caller
    EXPECT_EQ(ClipboardCount(session->clipboard, kXvt), 0);
    // Arrows 0 and 2 are the up arrows and 1 and 3 the down arrows, of the roster and the
    // clipboard.
    for (int i : {0, 2}) EXPECT_EQ(ArrowImage(i), kUpDisabled);
    for (int i : {1, 3}) EXPECT_EQ(ArrowImage(i), kDownDisabled);
}

TEST_F(RosterListTest, OneTickMovesOneRowAndShowsThePressedImage) {
    Open(kTie, 30);
    // With 30 groups the press moves topIndex to 1 at once; the tick then makes it 2, so row 9
    // shows group 11, numbered "12".
    roster->PressArrow(1);  // the first step
    EXPECT_EQ(session->roster.topIndex, 1);
    EXPECT_EQ(ArrowImage(1), kDownPressed);
    EXPECT_EQ(Number(0), "2");
    roster->ScrollTimerTick();
    EXPECT_EQ(session->roster.topIndex, 2);
    EXPECT_EQ(Number(9), "12");
    roster->ReleaseArrow(1);
    // After the release at top 2 of 30, both arrows are enabled again.
    EXPECT_EQ(ArrowImage(0), kUpEnabled);
    EXPECT_EQ(ArrowImage(1), kDownEnabled);
}

TEST_F(RosterListTest, RowColoursFollowIffCodeHoverAndCurrent) {
    for (Platform p : {kTie, kXvt}) {
        Open(p, 12);
        const auto table = IffColourTable(p);
        // Open gave group k the IFF k % 6, so row k's text colour is table[0][k % 6]. Row 0 is
        // skipped because its IFF comes from the template.
        for (int row = 1; row <= 9; ++row) {
            const QColor text = Colour(table[0][static_cast<std::size_t>(row % 6)]);
            EXPECT_EQ(Label("IDflightNumber", row)->palette().color(QPalette::WindowText), text);
            EXPECT_EQ(Label("IDflightName", row)->palette().color(QPalette::WindowText), text);
        }
        // IFF 3 differs between the platforms.
        EXPECT_EQ(Label("IDflightName", 3)->palette().color(QPalette::WindowText),
                  p == kTie ? QColor(192, 0, 192) : QColor(192, 192, 0));

        // Clicking row 3 makes group 3 current, which fills its background with table[1][3];
        // hovering row 5 fills it with (0, 0, 128); every other row has no filled background.
        Click(Label("IDflightName", 3));
        Hover(Label("IDflightName", 5));
        for (int row = 0; row <= 9; ++row) {
            QLabel* name = Label("IDflightName", row);
            if (row == 3) {
                EXPECT_TRUE(name->autoFillBackground());
                EXPECT_EQ(name->palette().color(QPalette::Window), Colour(table[1][3]));
            } else if (row == 5) {
                EXPECT_TRUE(name->autoFillBackground());
                EXPECT_EQ(name->palette().color(QPalette::Window), QColor(0, 0, 128));
            } else {
                EXPECT_FALSE(name->autoFillBackground()) << row;
            }
        }
        // The current row wins over the hover.
        Hover(Label("IDflightName", 3));
        EXPECT_EQ(Label("IDflightName", 3)->palette().color(QPalette::Window), Colour(table[1][3]));
        // Moving the pointer from row 5 to row 3 clears row 5's hover fill.
        EXPECT_FALSE(Label("IDflightName", 5)->autoFillBackground());
    }
}

TEST_F(RosterListTest, IffCodesAboveFiveGetTheFallbackColours) {
    Open(kXvt, 3);
    // The IFF is changed in the document without a redraw; the click that follows redraws row 2,
    // so the new code is shown.
    session->doc.xvt.flightGroups[2].setByte(XvtFlightGroup::iff, 9);
    Click(Label("IDflightName", 2));
    // Both the text and the background use the fallback constants, not entries from the IFF table.
    EXPECT_EQ(Label("IDflightName", 2)->palette().color(QPalette::WindowText),
              Colour(kUnknownIffText));
    EXPECT_EQ(Label("IDflightName", 2)->palette().color(QPalette::Window),
              Colour(kUnknownIffBackground));
}

TEST_F(RosterListTest, HoverShowsTheCraftTypeAndEmptyRowsDoNothing) {
    Open(kTie, 4);
    Hover(Label("IDflightName", 2));
    EXPECT_EQ(session->roster.hoverIndex, 2);
    // Group 2 has craft type 2 % 5 + 1 = 3.
    EXPECT_EQ(relayC->text().toStdString(), CraftTypeName(kTie, 3));
    // keepCurrent is set by hand so the next two hovers can show which one clears it: a hover past
    // the last group (row 7 of 4 groups) changes neither hoverIndex nor keepCurrent, while a hover
    // over the pad itself clears it.
    session->state.keepCurrent = true;
    Hover(Label("IDflightName", 7));  // past the end
    EXPECT_EQ(session->roster.hoverIndex, 2);
    EXPECT_TRUE(session->state.keepCurrent);
    Hover(Find<QWidget>("IDrosterPad"));
    EXPECT_FALSE(session->state.keepCurrent);
}

TEST_F(RosterListTest, NamesShowAmpersandsLiterally) {
    Open(kTie, 2);
    // The name is changed in the document after Open, so DrawRosterRows is called to show it.
    session->doc.tie.flightGroups[1].setRawText(TieFlightGroup::name, "R&D <b>");
    roster->DrawRosterRows();
    EXPECT_EQ(NameOf(1), "R&D <b>");
    // Plain text keeps "&" from becoming a mnemonic and "<b>" from being read as markup.
    EXPECT_EQ(Label("IDflightName", 1)->textFormat(), Qt::PlainText);
}

TEST_F(RosterListTest, ShowRowNameChangesOnlyAVisibleRowOfTheMission) {
    Open(kTie, 12);
    roster->PressArrow(1);
    roster->ReleaseArrow(1);  // rows show flight groups 1..10
    // At top 1, flight group 5 sits on row 4; only that label changes.
    roster->ShowRowName(5, "A&B <i> ");
    EXPECT_EQ(NameOf(4), "A&B <i> ");
    EXPECT_EQ(Number(4), "6");
    EXPECT_EQ(FgName(5), "Flight 5");  // the document is not touched
    // Groups 0 and 11 are outside rows 0-9 at top 1, and after the second Open group 3 is past the
    // end of a three-group mission, so none of these calls may write a label.
    roster->ShowRowName(0, "hidden");   // scrolled out above
    roster->ShowRowName(11, "hidden");  // scrolled out below
    Open(kTie, 3);
    roster->ShowRowName(3, "hidden");   // past the end
    for (int row = 0; row <= 9; ++row) EXPECT_NE(NameOf(row), "hidden") << row;
    EXPECT_EQ(NameOf(3), "");
}

TEST_F(RosterListTest, AnyMouseButtonHoldsAnArrow) {
    Open(kXvt, 14);
    // A right press also holds the arrow and makes the first step at once.
    QTest::mousePress(Label("IDrosterScroll", 1), Qt::RightButton);
    EXPECT_EQ(session->roster.heldArrow, 1);
    EXPECT_EQ(session->roster.topIndex, 1);
    QTest::mouseRelease(Label("IDrosterScroll", 1), Qt::RightButton);
    EXPECT_EQ(session->roster.heldArrow, -1);
    EXPECT_FALSE(roster->scrollClock()->isActive());
    // At top 1 of 14 groups, four groups are still hidden below, so the down arrow returns to
    // enabled.
    EXPECT_EQ(ArrowImage(1), kDownEnabled);
}

// ---------------------------------------------------------------- selection

TEST_F(RosterListTest, ClickingARowMakesItCurrentAndEmptyRowsDoNothing) {
    Open(kXvt, 15);
    roster->PressArrow(1);
    roster->ReleaseArrow(1);  // top 1
    // At top 1, row 4 is flight group 5.
    Click(Label("IDflightName", 4));
    EXPECT_EQ(session->roster.currentIndex, 5);
    Open(kXvt, 3);
    Click(Label("IDflightName", 2));
    // Row 6 is blank with three groups, so the click is ignored and group 2 stays current.
    Click(Label("IDflightName", 6));
    EXPECT_EQ(session->roster.currentIndex, 2);
    // Left clicks never open a menu.
    EXPECT_TRUE(prompts.menus.empty());
}

TEST_F(RosterListTest, NothingHappensWithoutAMission) {
    // Without Open no mission is bound, and every input below must do nothing: no prompts, no
    // timer, no change to the document.
    Click(Label("IDflightName", 0));
    Click(Label("IDflightName", 0), Qt::RightButton);
    Hover(Label("IDflightName", 0));
    editor->addFlightGroup();
    editor->removeFlightGroup();
    editor->copyToClipboard();
    editor->pasteFromClipboard();
    roster->PressArrow(1);
    EXPECT_EQ(session->roster.currentIndex, -9999);
    EXPECT_TRUE(prompts.menus.empty());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(roster->scrollClock()->isActive());
    EXPECT_EQ(session->state.dirty, 0);
    for (int b = 0; b < 6; ++b) EXPECT_FALSE(Button(b)->isEnabled());
}

TEST_F(RosterListTest, RightClickSelectsThenShowsTheMenuWhoseChoiceRuns) {
    Open(kTie, 4);
    // The right click first makes group 2 current, then shows the menu; the script picks
    // "&Create", which inserts after group 2.
    ChooseFromMenu("rosterItem(2)");  // "&Create"
    Click(Label("IDflightName", 2), Qt::RightButton);
    ASSERT_EQ(prompts.menus.size(), 1u);
    EXPECT_EQ(prompts.menus[0], "IDrosterMenu");
    // Flight group 3 was made current first; the new one follows it.
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(session->roster.currentIndex, 3);
    EXPECT_EQ(FgName(2), "Flight 2");
    // Names are compared with the trailing spaces they carry as stored.
    EXPECT_EQ(FgName(3), "New Flight  ");
    EXPECT_EQ(NameOf(3), "New Flight  ");

    // "C&ancel" runs nothing, but the right click has already made group 1 current.
    ChooseFromMenu("rosterItem(8)");  // "C&ancel"
    Click(Label("IDflightName", 1), Qt::RightButton);
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(session->roster.currentIndex, 1);
}

// ---------------------------------------------------------------- add and remove

TEST_F(RosterListTest, AddInsertsAfterTheCurrentOneAndScrollsFromTheTenthRow) {
    Open(kXvt, 12);
    // Row 9 at top 0 is group 9; the new group goes in at index 10, which is past the last row, so
    // the roster scrolls one step to top 1 and shows it on row 9, numbered "11".
    Click(Label("IDflightName", 9));
    Find<QPushButton>("IDbutton(0)")->click();
    EXPECT_EQ(Count(), 13);
    EXPECT_EQ(session->roster.currentIndex, 10);
    EXPECT_EQ(session->roster.topIndex, 1);
    EXPECT_EQ(Number(9), "11");
    EXPECT_EQ(NameOf(9), "New Flight          ");
    EXPECT_EQ(NameOf(8), "Flight 9");
    // The old group 10 moved up to index 11.
    EXPECT_EQ(FgName(11), "Flight 10");
    EXPECT_EQ(session->state.dirty, 1);
    // The craft type announced is the new group's, taken from the template.
    EXPECT_EQ(relayC->text().toStdString(), CraftTypeName(kXvt, 1));
    EXPECT_TRUE(Label("IDflightName", 9)->autoFillBackground());
    EXPECT_FALSE(session->state.keepCurrent);
    // Goal strings moved with their flight group; the new one has none.
    EXPECT_EQ(session->doc.xvt.goalStrings[11].text(XvtGoalStrings::texts), "Flight 10");
    EXPECT_EQ(session->doc.xvt.goalStrings[10].text(XvtGoalStrings::texts), "");
}

TEST_F(RosterListTest, AddWithOneHundredFlightGroupsWarns) {
    Open(kTie, 100);
    // At 100 groups the add button and the "&Create" entry are disabled, but calling
    // addFlightGroup directly still shows the warning and leaves the mission and dirty untouched.
    EXPECT_FALSE(Button(0)->isEnabled());
    EXPECT_FALSE(RosterItem(2)->isEnabled());
    editor->addFlightGroup();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, kFullMissionTitle);
    EXPECT_EQ(prompts.messages[0].text, kFullMissionText);
    EXPECT_EQ(prompts.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(prompts.messages[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(Count(), 100);
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(RosterListTest, RemoveIsACutOntoTheClipboard) {
    Open(kXvt, 5);
    // Removing group 2 moves it to the clipboard as entry 0; group 3 slides down into index 2 and
    // stays current, and row 4 goes blank because only four groups remain.
    Click(Label("IDflightName", 2));
    Button(1)->click();
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(session->roster.currentIndex, 2);  // its successor took the index
    EXPECT_EQ(NameOf(2), "Flight 3");
    EXPECT_EQ(Number(4), "");
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_EQ(ClipNumber(0), "1");
    EXPECT_EQ(ClipName(0), "Flight 2");
    EXPECT_EQ(ClipboardCount(session->clipboard, kXvt), 1);
    // The clipboard keeps the removed group's goal strings with it.
    EXPECT_EQ(session->clipboard.goalStrings[0].text(XvtGoalStrings::texts), "Flight 2");
    EXPECT_TRUE(ClipItem(0)->isEnabled());
    EXPECT_TRUE(ClipItem(1)->isEnabled());
    EXPECT_TRUE(Button(3)->isEnabled());
    EXPECT_TRUE(RosterItem(6)->isEnabled());

    // Removing the last one makes the new last one current.
    Click(Label("IDflightName", 3));
    editor->removeFlightGroup();
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(session->roster.currentIndex, 2);
    EXPECT_EQ(ClipName(1), "Flight 4");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(RosterListTest, RemoveKeepsTheRosterFullWhenScrolledToItsEnd) {
    Open(kTie, 12);
    // One press step and one tick put the 12-group roster at top 2, its bottom (12 - 10).
    roster->PressArrow(1);
    roster->ScrollTimerTick();
    roster->ReleaseArrow(1);
    ASSERT_EQ(session->roster.topIndex, 2);
    Click(Label("IDflightName", 9));
    // Removing group 11 leaves 11 groups, so topIndex drops to 1 (11 - 10) and row 9 still shows
    // the last group, which becomes current.
    editor->removeFlightGroup();
    EXPECT_EQ(session->roster.topIndex, 1);
    EXPECT_EQ(session->roster.currentIndex, 10);
    EXPECT_EQ(Number(9), "11");
    EXPECT_EQ(ArrowImage(1), kDownDisabled);
}

TEST_F(RosterListTest, RemovingTheOnlyFlightGroupWarns) {
    Open(kTie, 1);
    // With only one group, remove is disabled; the direct call warns and puts nothing on the
    // clipboard.
    EXPECT_FALSE(Button(1)->isEnabled());
    EXPECT_FALSE(RosterItem(3)->isEnabled());
    editor->removeFlightGroup();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, kDeleteTitle);
    EXPECT_EQ(prompts.messages[0].text, kLastFlightGroupText);
    EXPECT_EQ(prompts.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(prompts.messages[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(ClipboardCount(session->clipboard, kTie), 0);
}

TEST_F(RosterListTest, RemovingWithAFullClipboardWarnsTwiceAndRemovesNothing) {
    Open(kXvt, 3);
    // 100 copies fill the clipboard, which disables remove since a removal is a cut.
    for (int i = 0; i < 100; ++i) editor->copyToClipboard();
    EXPECT_FALSE(Button(1)->isEnabled());
    EXPECT_FALSE(RosterItem(3)->isEnabled());
    Click(Label("IDflightName", 1));
    editor->removeFlightGroup();
    // The cut's copy step fails first with the duplication error, then the delete warning follows;
    // the group and the clipboard are unchanged.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].title, kDuplicationTitle);
    EXPECT_EQ(prompts.messages[0].text, kDuplicationText);
    EXPECT_EQ(prompts.messages[1].title, kDeleteTitle);
    EXPECT_EQ(prompts.messages[1].text, kDeleteFullText);
    EXPECT_EQ(prompts.messages[1].icon, QMessageBox::Warning);
    EXPECT_EQ(prompts.messages[1].buttons, QMessageBox::Ok);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(FgName(1), "Flight 1");
    EXPECT_EQ(ClipboardCount(session->clipboard, kXvt), 100);
}

// ---------------------------------------------------------------- clipboard

TEST_F(RosterListTest, CopyingSixScrollsTheClipboardToTheSixth) {
    Open(kTie, 8);
    // Each pass makes group `row` current and copies it, giving six entries; the clipboard shows
    // five rows, so the sixth entry scrolls it to top 1 and appears on row 4, numbered "6".
    for (int row = 1; row <= 6; ++row) {
        Click(Label("IDflightName", row));
        Button(2)->click();
    }
    EXPECT_EQ(ClipCount(), 6);
    EXPECT_EQ(session->clipboardView.currentIndex, 5);
    EXPECT_EQ(session->clipboardView.topIndex, 1);
    EXPECT_EQ(ClipNumber(4), "6");
    EXPECT_EQ(ClipName(4), "Flight 6");
    EXPECT_EQ(ClipName(0), "Flight 2");
    EXPECT_TRUE(Label("IDflightNameC", 4)->autoFillBackground());
    EXPECT_EQ(ArrowImage(2), kUpEnabled);
    EXPECT_EQ(ArrowImage(3), kDownDisabled);
    EXPECT_EQ(session->state.dirty, 0);  // copying leaves the mission unchanged
    // The last copy announces group 6's craft type, 6 % 5 + 1 = 2.
    EXPECT_EQ(relayC->text().toStdString(), CraftTypeName(kTie, 6 % 5 + 1));

    // The clipboard's arrows scroll its own list.
    QTest::mousePress(Label("IDrosterScroll", 2), Qt::LeftButton);
    EXPECT_EQ(session->clipboardView.heldArrow, 2);
    EXPECT_EQ(session->clipboardView.topIndex, 0);
    EXPECT_EQ(ArrowImage(2), kUpPressed);
    QTest::mouseRelease(Label("IDrosterScroll", 2), Qt::LeftButton);
    EXPECT_EQ(ArrowImage(2), kUpDisabled);
    EXPECT_EQ(ArrowImage(3), kDownEnabled);
    EXPECT_EQ(session->roster.topIndex, 0);
}

TEST_F(RosterListTest, TheHundredAndFirstCopyWarnsAndChangesNothing) {
    Open(kTie, 2);
    // Exactly 100 copies succeed without any message.
    for (int i = 0; i < 100; ++i) editor->copyToClipboard();
    EXPECT_TRUE(prompts.messages.empty());
    // RosterItem(5) is "C&opy"; the 101st copy warns and leaves the count at 100.
    RosterItem(5)->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, kDuplicationTitle);
    EXPECT_EQ(prompts.messages[0].text, kDuplicationText);
    EXPECT_EQ(prompts.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(prompts.messages[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(ClipCount(), 100);
    EXPECT_EQ(session->clipboardView.currentIndex, 99);
    // Entry 99 is on row 4, numbered "100", so the list stays scrolled to its end.
    EXPECT_EQ(ClipNumber(4), "100");
}

TEST_F(RosterListTest, PasteOverwritesTheCurrentFlightGroupAndKeepsTheClipboard) {
    Open(kXvt, 6);
    // Entries 0-2 become copies of groups 1-3.
    for (int row : {1, 2, 3}) {
        Click(Label("IDflightName", row));
        editor->copyToClipboard();
    }
    Click(Label("IDflightNameC", 1));  // entry 2: the copy of flight group 2
    EXPECT_EQ(session->clipboardView.currentIndex, 1);
    Click(Label("IDflightName", 5));
    // A snapshot of group 2 taken before the paste; the paste must make group 5 equal to it in
    // every field.
    const XvtFlightGroup copied = session->doc.xvt.flightGroups[2];
    Button(3)->click();
    EXPECT_TRUE(session->doc.xvt.flightGroups[5] == copied);
    EXPECT_EQ(session->doc.xvt.goalStrings[5].text(XvtGoalStrings::texts), "Flight 2");
    EXPECT_EQ(Count(), 6);
    EXPECT_EQ(NameOf(5), "Flight 2");
    EXPECT_EQ(session->state.dirty, 1);
    // Pasting keeps the entry on the clipboard, so the same entry can be pasted again below
    // through the "&Paste" menu entry.
    EXPECT_EQ(ClipCount(), 3);
    EXPECT_EQ(ClipName(1), "Flight 2");

    // The same entry pastes over another flight group as well.
    Click(Label("IDflightName", 0));
    RosterItem(6)->trigger();
    EXPECT_TRUE(session->doc.xvt.flightGroups[0] == copied);
}

TEST_F(RosterListTest, ClipboardMenuClearsOneEntryOrAll) {
    Open(kTie, 5);
    // The clipboard is empty, so row 0 is blank and no menu is shown.
    Click(Label("IDflightNameC", 0), Qt::RightButton);  // blank row: nothing
    EXPECT_TRUE(prompts.menus.empty());
    EXPECT_FALSE(Button(3)->isEnabled());

    for (int row : {1, 2, 3}) {
        Click(Label("IDflightName", row));
        editor->copyToClipboard();
    }
    EXPECT_TRUE(ClipItem(0)->isEnabled());
    EXPECT_TRUE(ClipItem(1)->isEnabled());
    // The hidden buttons are set by the main window when it binds a mission
    // (when the clipboard is always empty), not by copying.
    EXPECT_FALSE(Button(4)->isEnabled());
    EXPECT_FALSE(Button(5)->isEnabled());

    // "Clear &Me" on the last entry makes the new last one current.
    ChooseFromMenu("IDclipItem(0)");
    // Clearing the last entry, index 2, leaves two entries and makes index 1 current, highlighted
    // on row 1.
    Click(Label("IDflightNameC", 2), Qt::RightButton);
    ASSERT_EQ(prompts.menus.size(), 1u);
    EXPECT_EQ(prompts.menus[0], "IDflightCBmenu");
    EXPECT_EQ(ClipCount(), 2);
    EXPECT_EQ(session->clipboardView.currentIndex, 1);
    EXPECT_EQ(ClipName(1), "Flight 2");
    EXPECT_EQ(ClipName(2), "");
    EXPECT_TRUE(Label("IDflightNameC", 1)->autoFillBackground());

    // "&Cancel" changes nothing; "Clear &All" empties the clipboard.
    ChooseFromMenu("IDclipItem(3)");
    // The right click makes entry 0 current even though "&Cancel" clears nothing.
    Click(Label("IDflightNameC", 0), Qt::RightButton);
    EXPECT_EQ(ClipCount(), 2);
    EXPECT_EQ(session->clipboardView.currentIndex, 0);
    ChooseFromMenu("IDclipItem(1)");
    Click(Label("IDflightNameC", 0), Qt::RightButton);
    EXPECT_EQ(ClipCount(), 0);
    EXPECT_EQ(ClipNumber(0), "");
    // Clearing all empties the craft-type text, disables the clipboard's clear entries and paste,
    // and leaves the mission clean.
    EXPECT_EQ(relayC->text(), "");
    EXPECT_FALSE(ClipItem(0)->isEnabled());
    EXPECT_FALSE(ClipItem(1)->isEnabled());
    EXPECT_FALSE(Button(3)->isEnabled());
    EXPECT_FALSE(RosterItem(6)->isEnabled());
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(RosterListTest, ClearMeOnTheOnlyEntryEmptiesTheClipboard) {
    Open(kXvt, 2);
    // One copy makes paste available; clearing that only entry disables it again.
    editor->copyToClipboard();
    EXPECT_TRUE(Button(3)->isEnabled());
    ChooseFromMenu("IDclipItem(0)");  // "Clear &Me"
    Click(Label("IDflightNameC", 0), Qt::RightButton);
    EXPECT_EQ(ClipCount(), 0);
    EXPECT_EQ(ClipNumber(0), "");
    EXPECT_FALSE(Button(3)->isEnabled());
    EXPECT_FALSE(RosterItem(6)->isEnabled());
    EXPECT_FALSE(ClipItem(0)->isEnabled());
    EXPECT_FALSE(ClipItem(1)->isEnabled());
}

TEST_F(RosterListTest, ClipboardHoverShowsTheEntrysCraftType) {
    Open(kTie, 4);
    Click(Label("IDflightName", 3));
    editor->copyToClipboard();
    // Cleared first, so only the hover's emission is checked: group 3's craft type is 3 % 5 + 1 =
    // 4.
    relayC->clear();
    Hover(Label("IDflightNameC", 0));
    EXPECT_EQ(session->clipboardView.hoverIndex, 0);
    EXPECT_EQ(relayC->text().toStdString(), CraftTypeName(kTie, 3 % 5 + 1));
    relayC->clear();
    // Row 3 is blank with one entry, so nothing is emitted.
    Hover(Label("IDflightNameC", 3));  // blank row
    EXPECT_EQ(relayC->text(), "");
}

TEST_F(RosterListTest, CommandStatesFollowCountsAndCurrent) {
    struct Case {
        int count, copies, current;
        bool add, remove, paste, previous, next;
    };
    // Add follows the 100-group cap, remove needs more than one group and room on the clipboard,
    // paste needs an entry, and previous and next depend on whether the current group is first or
    // last; copy is always enabled.
    const Case cases[] = {
        {1, 0, 0, true, false, false, false, false},
        {5, 0, 2, true, true, false, true, true},
        {5, 1, 4, true, true, true, true, false},
        {100, 100, 0, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        Open(kTie, c.count);
        for (int i = 0; i < c.copies; ++i) editor->copyToClipboard();
        // Selecting after the copies sets the command states for the case's current group.
        editor->selectFlightGroup(c.current);
        EXPECT_EQ(Button(0)->isEnabled(), c.add) << c.count;
        EXPECT_EQ(RosterItem(2)->isEnabled(), c.add) << c.count;
        EXPECT_EQ(Button(1)->isEnabled(), c.remove) << c.count;
        EXPECT_EQ(RosterItem(3)->isEnabled(), c.remove) << c.count;
        EXPECT_TRUE(Button(2)->isEnabled());
        EXPECT_TRUE(RosterItem(5)->isEnabled());
        EXPECT_EQ(Button(3)->isEnabled(), c.paste) << c.count;
        EXPECT_EQ(RosterItem(6)->isEnabled(), c.paste) << c.count;
        EXPECT_EQ(nextPrevious[1]->isEnabled(), c.previous) << c.count;
        EXPECT_EQ(nextPrevious[0]->isEnabled(), c.next) << c.count;
    }
}

}  // namespace
}  // namespace qmr
