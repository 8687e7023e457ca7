/*
 * Drives the editor's input widgets with Qt events (key and mouse clicks, wheel turns, clipboard
 * pastes, window-level mouse events) and checks both what each widget shows and what it reports
 * through its signals. The choice-list tests check that a stored byte with a matching line selects
 * that line, while any other byte shows as a number in a read-only box laid over the list's text
 * part, left of the drop-down button, and that a pick hides the box and reports the line's index
 * and byte. The number, time and text box tests check how typed text maps to a stored byte or
 * fixed-width field, how out-of-range values are clamped, and that only edits which change the
 * text are reported. Each test builds its own widgets on a stack-owned host; only the clipboard
 * and QTest's mouse timestamp are shared between tests.
 */
#include "editor/blocks.h"
#include "editor/qt_text.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <QApplication>
#include <array>

namespace qmr {
namespace {

// The drop-down button's rectangle of a list.
QRect ArrowRect(QComboBox* list) {
    // The option is filled from the list's current size, state and editability, so the style
    // computes the arrow rectangle for the list as it is now; the layout tests call this again
    // after a resize for that reason.
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.subControls = QStyle::SC_All;
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow,
                                         list);
}

// Lines and bytes run in parallel, so line i stands for bytes[i]: with {0, 3, 7}, picking index 2
// reports byte 7, and a stored 3 selects index 1.
ChoiceList Choices(std::vector<std::string> lines, std::vector<std::uint8_t> bytes) {
    return ChoiceList{std::move(lines), std::move(bytes)};
}

// ---------------------------------------------------------------- OverflowList

class OverflowListTest : public ::testing::Test {
protected:
    // The layout gives the list real geometry and the minimum width leaves room for the box beside
    // the arrow. With the plain lines "And" and "Or", stored bytes 0 and 1 have lines and anything
    // else, such as 200, does not. The host is shown so visibility and geometry checks mean
    // something.
    OverflowListTest() : list(new OverflowList("IDcondition(2)", "IDoverflow(2)", &host)) {
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(list);
        list->setMinimumWidth(180);
        list->setPlainLines({"And", "Or"});
        host.show();
    }
    // host must stay declared before list: fields are built in declaration order, so host already
    // exists when the list's initializer passes &host as its parent, and host then owns and
    // deletes the list.
    QWidget host;
    OverflowList* list;
};

// Lists crossed one after another, each the same as an earlier one, or
// differing from it in one line, or in its length, or its line bytes.
TEST(ToQStringListTest, EachListBecomesItsOwnLinesWhateverWasCrossedBefore) {
    const std::vector<std::vector<std::string>> lists = {
        {"Alpha", "Beta", "Gamma"},
        {"Alpha", "Beta", "Gamma"},
        {"Alpha", "Beta", "Delta"},
        {"Alpha", "Beta"},
        {"Alpha", "Beta", "Gamma", ""},
        {"Alpha", "Beta", "Gamma"},
        {"\xE9t\xE9", "B"},
        {"a", "b"},
        {"c"},
        {"d"},
        {"e"},
        {"Alpha", "Beta", "Delta"},
        {},
        {"\xE9t\xE9", "B"},
    };
    // Each list is converted on its own and compared element by element with single-string
    // conversion, so a result that wrongly reuses an earlier, similar list shows up as a wrong
    // size or a wrong line at index k.
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const QStringList crossed = ToQStringList(lists[k]);
        ASSERT_EQ(crossed.size(), static_cast<qsizetype>(lists[k].size())) << k;
        for (std::size_t i = 0; i < lists[k].size(); ++i)
            EXPECT_EQ(crossed[static_cast<qsizetype>(i)], ToQString(lists[k][i])) << k << " " << i;
    }
    // A lone 0xE9 byte is not valid UTF-8, yet it comes out as U+00E9, so the conversion reads
    // each byte as a character of the file's code page.
    EXPECT_EQ(ToQStringList({"\xE9t\xE9"}).front(), QString::fromUtf8("\u00e9t\u00e9"));
}

TEST_F(OverflowListTest, AStoredLineIsSelectedAndTheBoxStaysHidden) {
    EXPECT_EQ(list->objectName(), "IDcondition(2)");
    EXPECT_EQ(list->overflowBox()->objectName(), "IDoverflow(2)");
    EXPECT_FALSE(list->isEditable());
    // A width of three characters is enough for any byte, up to "255".
    EXPECT_EQ(list->overflowBox()->maxLength(), 3);
    // Before any byte is shown, no line is selected.
    EXPECT_EQ(list->currentIndex(), -1);
    list->showStored(1);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_FALSE(list->overflowShown());
    EXPECT_FALSE(list->overflowBox()->isVisible());
}

TEST_F(OverflowListTest, AByteNoLineStandsForShowsInTheBoxOverTheTextPart) {
    list->showStored(1);
    // Showing 1 first puts a line in place, so this checks that a byte with no line (200, with
    // only two lines) clears that selection rather than leaving it.
    list->showStored(200);
    EXPECT_EQ(list->currentIndex(), -1);
    ASSERT_TRUE(list->overflowShown());
    EXPECT_TRUE(list->overflowBox()->isVisible());
    EXPECT_EQ(list->overflowBox()->text(), "200");

    const QRect box = list->overflowBox()->geometry();
    const QRect arrow = ArrowRect(list);
    // Together these checks put the box over the text part only: inside the list, clear of the
    // arrow, and wider than half the list.
    EXPECT_TRUE(list->rect().contains(box)) << "box inside the list";
    EXPECT_LT(box.width(), list->width());
    EXPECT_FALSE(box.intersects(arrow)) << "the drop-down button stays uncovered";
    EXPECT_GT(box.width(), list->width() / 2) << "the box covers the text part";

    // A later resize keeps the box off the button.
    list->setMinimumWidth(300);
    host.adjustSize();
    // Processing events delivers the resize, so the box's geometry has been recomputed before it
    // is checked against the new arrow rectangle.
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->overflowBox()->geometry().intersects(ArrowRect(list)));
    EXPECT_LT(list->overflowBox()->geometry().right(), ArrowRect(list).left());
}

TEST_F(OverflowListTest, TheListStaysUsableBesideTheBox) {
    list->showStored(7);
    ASSERT_TRUE(list->overflowBox()->isVisible());
    const QPoint button = ArrowRect(list).center();
    // If the box sat under the button's center, the click below would reach the box instead of the
    // list.
    EXPECT_NE(list->childAt(button), list->overflowBox());
    QTest::mouseClick(list, Qt::LeftButton, {}, button);
    EXPECT_TRUE(list->view()->isVisible()) << "a click on the button opens the lines";
    // Closing the popup keeps an open drop-down from outliving the test.
    list->hidePopup();
}

TEST_F(OverflowListTest, APickHidesTheBoxAndReportsTheBytesOfTheLine) {
    list->setChoices(Choices({"Global Group 0", "Global Group 3", "Global Group 7"}, {0, 3, 7}));
    list->showStored(5);
    ASSERT_TRUE(list->overflowShown());
    QSignalSpy spy(list, &OverflowList::chosen);
    // activated is emitted by hand because setCurrentIndex alone does not emit it; together the
    // two stand in for a user's pick.
    list->setCurrentIndex(2);
    emit list->activated(2);
    ASSERT_EQ(spy.count(), 1);
    // chosen carries the index and then the byte of the line: index 2 maps to byte 7 through the
    // choice table.
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_EQ(spy.at(0).at(1).value<std::uint8_t>(), 7);
    EXPECT_FALSE(list->overflowShown());

    // Byte 3 selects index 1, the line whose byte is 3, not index 3, so stored bytes are matched
    // through the table rather than used as indexes.
    list->showStored(3);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_FALSE(list->overflowShown());
}

TEST_F(OverflowListTest, TheBoxOnlyShowsItsNumber) {
    list->setPlainLines({"And", "Or", "Either"});
    list->showStored(99);
    QSignalSpy spy(list, &OverflowList::chosen);
    QLineEdit* box = list->overflowBox();
    // Read-only with no focus: typed keys and Backspace cannot change the shown number, so the
    // stored byte cannot drift through the box.
    EXPECT_TRUE(box->isReadOnly()) << "no caret";
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    QTest::keyClicks(box, "3E");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "99");
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_TRUE(list->overflowShown());
    EXPECT_EQ(spy.count(), 0);

    // A click on the number opens the lines; picking one stores it.
    QTest::mouseClick(list, Qt::LeftButton, {}, box->geometry().center());
    EXPECT_TRUE(list->view()->isVisible());
    list->hidePopup();
    EXPECT_EQ(spy.count(), 0);
}

// Mouse events as the window system delivers them to `window` (at a point
// of the window), with their own time stamps: the drop-down of a list gets
// the clicks that land on it.
class WindowMouse {
public:
    // Starting one second past QTest's last mouse time keeps this object's first press from
    // pairing with an earlier QTest click as a double click. The destructor moves QTest's time one
    // second past this object's events for the same reason in the other direction.
    explicit WindowMouse(QWindow* window) : window_(window), time_(QTest::lastMouseTimestamp + 1000) {}
    ~WindowMouse() { QTest::lastMouseTimestamp = static_cast<int>(time_) + 1000; }
    void press(QPoint at) { send(at, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress); }
    void release(QPoint at) { send(at, {}, Qt::LeftButton, QEvent::MouseButtonRelease); }
    void move(QPoint at) { send(at, {}, Qt::NoButton, QEvent::MouseMove); }
    // Lets more than a double-click interval pass.
    void pause() { time_ += 1000; }

private:
    void send(QPoint at, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type) {
        // Injecting at the window level routes each event to whatever window lies under the point,
        // such as an open drop-down, instead of to a chosen widget; the global position is mapped
        // from the same point so both agree.
        qt_handleMouseEvent(window_, at, window_->mapToGlobal(at), state, button, type, {},
                            static_cast<int>(time_));
        // Each event comes 40 ms after the one before, so a press, release, press run falls close
        // enough together to count as a double click.
        time_ += 40;
        // Processing events after each one lets its effects, such as the popup opening, land
        // before the next event is sent.
        QCoreApplication::processEvents();
    }
    QWindow* window_;
    long time_;
};

// A double-click on the drop-down button opens the lines with the first
// under the pointer; the second click picks none of them, even when the
// pointer moved a little between the clicks. A later click picks a line.
TEST_F(OverflowListTest, ADoubleClickOnTheButtonPicksNoLine) {
    list->showStored(99);
    // Window-level events reach the host's window, so it is made active; the click point is mapped
    // from list to host coordinates to match.
    QApplication::setActiveWindow(&host);
    QCoreApplication::processEvents();
    QSignalSpy spy(list, &OverflowList::chosen);
    const QPoint at = list->mapTo(&host, ArrowRect(list).center());
    // The second pass moves the pointer 5 pixels between the clicks, so the second press lands
    // over the open lines rather than exactly on the button.
    for (const QPoint jitter : {QPoint(0, 0), QPoint(-5, 5)}) {
        // A fresh WindowMouse for each pass keeps the passes' timestamps apart, so the first press
        // of a pass never pairs with the last click of the one before.
        WindowMouse mouse(host.windowHandle());
        mouse.press(at);
        ASSERT_TRUE(list->view()->isVisible());
        mouse.release(at);
        mouse.move(at + jitter);
        mouse.press(at + jitter);
        mouse.release(at + jitter);
        EXPECT_EQ(spy.count(), 0) << jitter.x();
        EXPECT_TRUE(list->overflowShown());
        EXPECT_EQ(list->currentIndex(), -1);
        if (jitter.isNull()) {
            list->hidePopup();
            continue;
        }
        // The lines stay open: a click on one later picks it.
        ASSERT_TRUE(list->view()->isVisible());
        QAbstractItemView* view = list->view();
        const QPoint line = host.windowHandle()->mapFromGlobal(
            view->viewport()->mapToGlobal(view->visualRect(view->model()->index(1, 0)).center()));
        // Pausing first makes this click a single click, so it picks the line: index 1 is reported
        // and the box hides.
        mouse.pause();
        mouse.move(line);
        mouse.press(line);
        mouse.release(line);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
        EXPECT_FALSE(list->overflowShown());
    }
}

// While the box shows, keys that step through a closed list and the wheel
// (even with the focus) leave the stored byte; the focus stays on the list.
// Where the box takes typing, a typed number that hides it keeps the focus
// on the list.
TEST_F(OverflowListTest, NoKeyOrWheelStepsAwayFromAShownNumber) {
    list->setPlainLines({"And", "Or", "Either"});
    list->showStored(99);
    QSignalSpy spy(list, &OverflowList::chosen);
    QApplication::setActiveWindow(&host);
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    // Each key goes to whatever has the focus now, so if one key moved the focus, the check after
    // it fails. E and O start the lines "Either" and "Or" and would pick them by keyboard search
    // in an ordinary list.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home,
                        Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_E, Qt::Key_O}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), list) << key;
    }
    // An angle delta of -120 is one wheel notch downward.
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // Even with the focus on the list, the turn leaves the index at -1 and the byte at 99.
    QApplication::sendEvent(list, &wheel);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_TRUE(list->overflowShown());
    EXPECT_EQ(list->overflowBox()->text(), "99");

    // An editable box: its keys go to the box; a step key reaches no line.
    list->setOverflowEditable(true);
    QLineEdit* box = list->overflowBox();
    // Once the box takes typing, a click on it gives it the focus, so the step keys that follow
    // are tested against the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(QApplication::focusWidget(), box);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), box) << key;
    }
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(list->currentIndex(), -1);
    // Its owner hides it when a typed number has a line: the focus stays.
    list->showStored(1);
    EXPECT_FALSE(list->overflowShown());
    EXPECT_EQ(QApplication::focusWidget(), list);
}

// A wheel turn over a list changes it only while it has the focus; else the
// turn is left to what holds the list.
TEST(FittedList, TheWheelTurnsOnlyAFocusedList) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* list = new FittedList("IDcondition(0)", &host);
    auto* other = new FittedList("IDcondition(1)", &host);
    layout->addWidget(list);
    layout->addWidget(other);
    list->addItems({"a", "b", "c"});
    list->setCurrentIndex(1);
    host.show();
    QApplication::setActiveWindow(&host);
    other->setFocus();
    QSignalSpy spy(list, &QComboBox::activated);
    // The result is whether the list accepted the event: an ignored wheel event goes on to the
    // list's parent, such as a scrolling page.
    const auto turn = [&] {
        QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
        return wheel.isAccepted();
    };
    // While the other list holds the focus, the turn is ignored and the index stays at 1.
    EXPECT_FALSE(turn()) << "left to what holds the list";
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(other->hasFocus()) << "the wheel gives no focus";

    list->setFocus();
    // With the focus, one notch down moves index 1 to 2 and emits activated once, as a user's pick
    // would.
    turn();
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(spy.count(), 1);
}

// ---------------------------------------------------------------- NumberBox

TEST(NumberBox, AKeyReleaseClampsTheTextAndReportsTheByte) {
    QWidget host;
    NumberBox box("IDgeneral(5)", &host);
    EXPECT_EQ(box.maxLength(), 3);
    box.showStored(12);
    EXPECT_EQ(box.text(), "12");
    QSignalSpy spy(&box, &NumberBox::typed);

    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    // 300 is clamped to 255 and the text is rewritten to match; -5 becomes 0. 2.5 stores 2 and 3.5
    // stores 4 while the text stays as typed, and x stores 0.
    const Case cases[] = {{"75", "75", 75}, {"300", "255", 255}, {"-5", "0", 0}, {"2.5", "2.5", 2},
                          {"3.5", "3.5", 4}, {"x", "x", 0}};
    for (const Case& c : cases) {
        box.clear();
        spy.clear();
        // keyClicks sends one key per character and each release reports, so only the last report
        // holds the whole typed value.
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text(), c.shown) << c.typed;
        ASSERT_FALSE(spy.isEmpty()) << c.typed;
        EXPECT_EQ(spy.last().at(0).value<std::uint8_t>(), c.stored) << c.typed;
    }
}

TEST(NumberBox, AKeyThatLeavesTheTextReportsNothing) {
    QWidget host;
    NumberBox box("IDgeneral(5)", &host);
    box.showStored(42);
    QSignalSpy spy(&box, &NumberBox::typed);
    QTest::keyClick(&box, Qt::Key_Tab);
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Right);
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(&box, Qt::Key_Escape);
    QTest::keyClick(&box, Qt::Key_F1);
    box.setCursorPosition(0);
    // Backspace with the cursor at position 0 deletes nothing, so it reports nothing.
    QTest::keyClick(&box, Qt::Key_Backspace);  // nothing before the cursor
    EXPECT_EQ(box.text(), "42");
    EXPECT_EQ(spy.count(), 0);
    QTest::keyClick(&box, Qt::Key_End);
    // Deleting the 2 from "42" leaves "4", reported as byte 4.
    QTest::keyClick(&box, Qt::Key_Backspace);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<std::uint8_t>(), 4);
}

// A paste or cut made with the mouse (no key pressed) stores at once, so the
// box never shows a value the record does not hold.
TEST(NumberBox, AnEditWithTheMouseStoresAtOnce) {
    QWidget host;
    NumberBox box("IDunknown(3)", &host);
    box.showStored(42);
    QSignalSpy spy(&box, &NumberBox::typed);
    QGuiApplication::clipboard()->setText(QStringLiteral("300"));
    box.selectAll();
    // Pasting "300" over the selection is clamped and stored at once: one report of 255, and the
    // text is rewritten to "255".
    box.paste();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<std::uint8_t>(), 255);
    EXPECT_EQ(box.text(), "255");
    box.selectAll();
    // Cutting everything leaves an empty box, which stores 0.
    box.cut();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).value<std::uint8_t>(), 0);
}

TEST(NumberBox, PointBoxShowsFiftyTimesTheSignedByteAndStoresTheByte) {
    QWidget host;
    NumberBox box("IDpoints(0)", &host, NumberBox::Kind::Points);
    EXPECT_EQ(box.kind(), NumberBox::Kind::Points);
    // The byte is read as signed and multiplied by 50: 128 is -128, shown as -6400; 255 is -1,
    // shown as -50; 200 is -56, shown as -2800.
    const std::pair<int, const char*> shown[] = {{0, "0"}, {1, "50"}, {127, "6350"},
                                                 {128, "-6400"}, {255, "-50"}, {200, "-2800"}};
    for (const auto& [stored, text] : shown) {
        box.showStored(static_cast<std::uint8_t>(stored));
        EXPECT_EQ(box.text(), text) << stored;
    }
    QSignalSpy spy(&box, &NumberBox::typed);
    box.clear();
    QTest::keyClicks(&box, "-100");
    ASSERT_FALSE(spy.isEmpty());
    // -100 divided by 50 is -2, which is stored as byte 254.
    EXPECT_EQ(spy.last().at(0).value<std::uint8_t>(), 254);
    box.clear();
    QTest::keyClicks(&box, "9000");
    // 9000 divided by 50 is 180, above the signed byte's 127, so it is clamped and shown again as
    // 127 times 50, that is 6350.
    EXPECT_EQ(box.text(), "6350");
    EXPECT_EQ(spy.last().at(0).value<std::uint8_t>(), 127);
}

// ---------------------------------------------------------------- TimeLists

TEST(TimeLists, LinesAndChosenUnitsCappedAt255) {
    QWidget host;
    TimeLists time("IDtime(0)", "IDtime(1)", &host);
    time.fill();
    QComboBox* minutes = host.findChild<QComboBox*>("IDtime(0)");
    QComboBox* seconds = host.findChild<QComboBox*>("IDtime(1)");
    ASSERT_EQ(minutes, time.minutes());
    ASSERT_EQ(seconds, time.seconds());
    ASSERT_EQ(minutes->count(), 22);
    ASSERT_EQ(seconds->count(), 12);
    EXPECT_EQ(minutes->itemText(0), "0 minutes");
    EXPECT_EQ(minutes->itemText(1), "1 minute");
    EXPECT_EQ(minutes->itemText(2), "2 minutes");
    EXPECT_EQ(minutes->itemText(21), "21 minutes");
    EXPECT_EQ(seconds->itemText(0), "0 seconds");
    EXPECT_EQ(seconds->itemText(11), "55 seconds");

    // The byte counts 5-second units: 255 × 5 = 1275 seconds, that is 21 minutes (index 21) and 15
    // seconds (index 3).
    time.showStored(255);
    EXPECT_EQ(minutes->currentIndex(), 21);
    EXPECT_EQ(seconds->currentIndex(), 3);

    QSignalSpy spy(&time, &TimeLists::chosen);
    seconds->setCurrentIndex(11);
    emit seconds->activated(11);  // 21 minutes 55 seconds
    ASSERT_EQ(spy.count(), 1);
    // 21 minutes 55 seconds is 1315 seconds, 263 units, which is capped at 255.
    EXPECT_EQ(spy.at(0).at(0).value<std::uint8_t>(), 255);
    // The lists show what is reported: 21 minutes 15 seconds.
    EXPECT_EQ(minutes->currentIndex(), 21);
    EXPECT_EQ(seconds->currentIndex(), 3);
    seconds->setCurrentIndex(11);
    // Both lists are set by hand so that minute 1 is combined with 55 seconds: 115 seconds, 23
    // units, under the cap, so the lists keep what was picked.
    minutes->setCurrentIndex(1);
    emit minutes->activated(1);  // 1 minute 55 seconds
    EXPECT_EQ(spy.last().at(0).value<std::uint8_t>(), 23);
    EXPECT_EQ(minutes->currentIndex(), 1);
    EXPECT_EQ(seconds->currentIndex(), 11);
}

// ---------------------------------------------------------------- FixedTextBox

TEST(FixedTextBox, ShowsUpToTheFirstNulAndReportsOnlyChangedText) {
    QWidget host;
    FixedTextBox box("IDname(0)", 12, &host);
    EXPECT_EQ(box.maxLength(), 12);
    // The bytes after the first NUL ('x', 'y') are part of the field but are not shown.
    std::array<std::uint8_t, 12> field{'R', 'e', 'd', 0, 'x', 'y', 0, 0, 0, 0, 0, 0};
    box.showField(field);
    EXPECT_EQ(box.text(), "Red");
    QSignalSpy spy(&box, &FixedTextBox::typed);
    // Keys that change no text (moving the cursor, Tab, Escape, an Alt shortcut) report nothing;
    // the added "s" changes the text and is reported once.
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Tab);
    QTest::keyClick(&box, Qt::Key_Escape);
    QTest::keyClick(&box, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(spy.count(), 0);
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, "s");
    EXPECT_EQ(spy.count(), 1);
}

TEST(FixedTextBox, AFieldOfBlanksOrLongerThanTheBoxReportsOnlyAChangedText) {
    QWidget host;
    FixedTextBox box("IDname(0)", 11, &host);
    QSignalSpy spy(&box, &FixedTextBox::typed);
    std::array<std::uint8_t, 12> blanks;
    blanks.fill(' ');
    // A field of blanks shows as empty text, and Backspace on empty text changes nothing, so it
    // reports nothing.
    box.showField(blanks);
    EXPECT_EQ(box.text(), "");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(spy.count(), 0);

    const std::array<std::uint8_t, 12> full{'T', 'w', 'e', 'l', 'v', 'e', 'C', 'h', 'a', 'r', 's', '!'};
    // The field holds 12 bytes but the box takes 11, so the shown text is cut to the box's width.
    box.showField(full);
    EXPECT_EQ(box.text(), "TwelveChars");
    QTest::keyClick(&box, Qt::Key_End);
    // The box is already at its maximum length, so the X is refused and nothing is reported.
    QTest::keyClicks(&box, "X");  // the box is full: nothing typed
    EXPECT_EQ(spy.count(), 0);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(spy.count(), 1);
}

// A loaded text may hold a control character: it stays, and the box still
// takes what the file can hold around it and refuses anything else.
TEST(FixedTextBox, ALoadedControlCharacterStaysWhileTheBoxRefusesWhatTheFileCannotHold) {
    QWidget host;
    FixedTextBox box("IDname(0)", 11, &host);
    QSignalSpy spy(&box, &FixedTextBox::typed);
    const std::array<std::uint8_t, 6> field{'R', '\t', 'd', 0, 0, 0};
    // The tab loaded from the field stays in the text; typing next to it is still accepted.
    box.showField(field);
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, "s");
    EXPECT_EQ(box.text(), "R\tds");
    // A snowman has no byte in the code page, and a pasted tab is a control character; each paste
    // is refused as a whole, so the text stays as it was.
    for (const QString& pasted : {QStringLiteral("\u2603"), QStringLiteral("x\ty")}) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text().toStdString(), "R\tds") << pasted.toStdString();
    }
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), "\tds");
    // Only two edits are reported: the typed "s" and the Delete that removed the "R".
    EXPECT_EQ(spy.count(), 2);
}

TEST(FixedTextBox, StoreIntoFollowsTheFixedTextRule) {
    QWidget host;
    FixedTextBox box("IDname(0)", 8, &host);
    std::array<std::uint8_t, 8> field;
    // The field starts full of 'x' so that every byte storeInto writes can be seen.
    field.fill('x');
    box.setText(QStringLiteral("A B  "));
    // Trailing blanks are dropped and every byte after the text becomes NUL; the blank between A
    // and B stays.
    box.storeInto(field);
    EXPECT_EQ(field, (std::array<std::uint8_t, 8>{'A', ' ', 'B', 0, 0, 0, 0, 0}));

    box.setText(QStringLiteral("Caf\u00e9"));  // one byte in the file's code page
    box.storeInto(field);
    // é is stored as the one byte 0xE9, not as its two UTF-8 bytes.
    EXPECT_EQ(field, (std::array<std::uint8_t, 8>{'C', 'a', 'f', 0xE9, 0, 0, 0, 0}));

    box.setText(QString());
    box.storeInto(field);
    // Empty text clears the whole field to zeros.
    EXPECT_EQ(field, (std::array<std::uint8_t, 8>{}));
}

// ---------------------------------------------------------------- button

// A box that holds five characters.
class FiveCharacterBox : public BoundedTextBox {
public:
    FiveCharacterBox() : BoundedTextBox(QStringLiteral("IDfive"), nullptr) {}
    // Sets the text without a report, as loading a value does; the check right after showing shows
    // that no report is made.
    void Show(const QString& text) { ShowRawText(text); }

protected:
    bool Fits(const QString& inserted) const override {
        // Counts the length after the inserted text replaces any selection: "abcd" with nothing
        // selected plus "ef" gives 4 - 0 + 2 = 6, which is refused.
        return toPlainText().size() - textCursor().selectedText().size() + inserted.size() <= 5;
    }
};

TEST(BoundedTextBox, RefusesWhatDoesNotFitWholeAndReportsOnlyChanges) {
    FiveCharacterBox box;
    QSignalSpy typed(&box, &BoundedTextBox::typed);
    box.Show(QStringLiteral("ab"));
    EXPECT_EQ(typed.count(), 0);

    box.moveCursor(QTextCursor::End);
    // Starting from "ab", c, d and e fit and are reported one each; f and g would make six
    // characters and are refused.
    QTest::keyClicks(&box, QStringLiteral("cdefg"));
    EXPECT_EQ(box.toPlainText(), "abcde");  // f and g do not fit
    EXPECT_EQ(typed.count(), 3);            // one report per key that changed the text

    QTest::keyClick(&box, Qt::Key_Left);  // a key that changes nothing
    QTest::keyClick(&box, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(box.toPlainText(), "abcde");
    EXPECT_EQ(typed.count(), 3);

    // A paste too long for the room left is refused whole; one that fits is
    // reported at once.
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    box.selectAll();
    // Deleting the whole selection changes the text, so it is the fourth report.
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(typed.count(), 4);
    QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
    // Six characters do not fit the five allowed, so the paste is refused whole rather than cut
    // down to five.
    box.paste();
    EXPECT_EQ(box.toPlainText(), "");
    QGuiApplication::clipboard()->setText(QStringLiteral("1234"));
    box.paste();
    EXPECT_EQ(box.toPlainText(), "1234");
    EXPECT_EQ(typed.count(), 5);
}

TEST(FinishedButton, ClosesItsDialog) {
    QDialog dialog;
    // The button is given the dialog as its parent and as the dialog it closes, so it is owned and
    // deleted with it.
    QPushButton* button = MakeFinishedButton(&dialog, &dialog);
    EXPECT_EQ(button->objectName(), "IDbutton(0)");
    EXPECT_EQ(button->text(), "Finished / Close Me");
    EXPECT_EQ(button->parentWidget(), &dialog);
    dialog.show();
    ASSERT_TRUE(dialog.isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // A click on the button hides its dialog.
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace qmr
