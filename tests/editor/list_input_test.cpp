// In every form that holds lists: a list showing a stored value in its
// overflow box keeps it whatever key reaches the list or its box, and the
// focus stays where it was; a wheel turn over a list without the focus
// changes nothing and gives it no focus. Every list whose stored byte lies
// beyond its lines shows the byte as a number, and only a line the
// designer picks replaces it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "briefing/briefing_editors.h"
#include "briefing/core/briefing_events.h"
#include "document/mission_file.h"
#include "document/records.h"
#include "editor/blocks.h"
#include "flightgroup/detail_editors.h"
#include "mission/mission_editors.h"
#include "support/form_helpers.h"
#include "support/form_openers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using testing::BriefingItem;
using testing::Detail;
using testing::FormCase;
using testing::Mission;
using testing::Opener;

std::vector<std::uint8_t> Saved(testing::LoadedMission& m) {
    const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
    EXPECT_TRUE(saved.ok) << saved.error;
    return {saved.bytes.begin(), saved.bytes.end()};
}

void Turn(QWidget* w) {
    const QPointF at(4, 4);
    QWheelEvent wheel(at, w->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

class ListInput : public ::testing::TestWithParam<FormCase> {
protected:
    void Open() {
        const FormCase& c = GetParam();
        m = std::make_unique<testing::LoadedMission>(c.xvt, 3, 7, 3);
        m->editor.missionReplacedNow();
        dialog = c.open(m->editor);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
        before = Saved(*m);
    }
    std::unique_ptr<testing::LoadedMission> m;
    std::unique_ptr<QDialog> dialog;
    std::vector<std::uint8_t> before;
};

TEST_P(ListInput, NoKeyStoresThroughAnOverflowBoxAndTheFocusStays) {
    Open();
    int tried = 0;
    for (OverflowList* list : dialog->findChildren<OverflowList*>()) {
        if (!list->isVisibleTo(dialog.get()) || !list->isEnabled() || list->count() == 0) continue;
        // A value no line stands for, as a stored byte beyond the list shows.
        if (!list->overflowShown()) list->showStored(255);
        if (!list->overflowShown()) continue;
        ++tried;
        QLineEdit* box = list->overflowBox();
        list->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), list) << list->objectName().toStdString();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End,
                            Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_A}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(QApplication::focusWidget(), list) << list->objectName().toStdString();
        }
        // Typing into the box itself is refused.
        const QString shown = box->text();
        QTest::keyClicks(box, "12");
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->text(), shown) << box->objectName().toStdString();
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(list->overflowShown()) << list->objectName().toStdString();
        EXPECT_EQ(Saved(*m), before) << list->objectName().toStdString();
    }
    EXPECT_EQ(tried > 0, !dialog->findChildren<OverflowList*>().isEmpty());
    EXPECT_EQ(m->session->state.dirty, 0);
    EXPECT_EQ(m->editor.history().count(), 0);
}

TEST_P(ListInput, AWheelTurnOverAListWithoutTheFocusChangesNothing) {
    Open();
    const QList<QComboBox*> lists = dialog->findChildren<QComboBox*>();
    ASSERT_FALSE(lists.isEmpty());
    QComboBox* turned = nullptr;
    for (QComboBox* list : lists) {
        if (!list->isVisibleTo(dialog.get()) || !list->isEnabled()) continue;
        dialog->setFocus();
        const int line = list->currentIndex();
        Turn(list);
        EXPECT_EQ(list->currentIndex(), line) << list->objectName().toStdString();
        EXPECT_FALSE(list->hasFocus()) << list->objectName().toStdString();
        EXPECT_EQ(Saved(*m), before) << list->objectName().toStdString();
        auto* overflow = qobject_cast<OverflowList*>(list);
        if (!turned && list->count() > 2 && line >= 0 && line + 1 < list->count() &&
            !(overflow && overflow->overflowShown()))
            turned = list;
    }
    EXPECT_EQ(m->session->state.dirty, 0);
    // The same turn over a focused list picks the next line.
    if (!turned) return;  // no list here has a line after its selection
    const int line = turned->currentIndex();
    turned->setFocus();
    Turn(turned);
    EXPECT_EQ(turned->currentIndex(), line + 1) << turned->objectName().toStdString();
}

// The same turn as the window system delivers it, over every list: a list
// that took the focus from the wheel would step to another line.
TEST_P(ListInput, AWheelTurnFromTheWindowSystemGivesNoFocusAndStoresNothing) {
    Open();
    int turned = 0;
    int overflowTurned = 0;
    bool anyOverflowList = false;
    for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
        if (!list->isVisible() || !list->isEnabled()) continue;
        // One list of each form shows a number, as a stored byte beyond its
        // lines does.
        if (auto* overflow = qobject_cast<OverflowList*>(list); overflow && !anyOverflowList) {
            anyOverflowList = true;
            if (!overflow->overflowShown()) overflow->showStored(255);
        }
        dialog->setFocus();
        QWidget* focus = QApplication::focusWidget();
        const int line = list->currentIndex();
        testing::TurnWheelFromTheWindowSystem(list);
        testing::TurnWheelFromTheWindowSystem(list, 1);
        ++turned;
        auto* overflow = qobject_cast<OverflowList*>(list);
        if (overflow && overflow->overflowShown()) ++overflowTurned;
        const std::string name = list->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), focus) << name;
        EXPECT_FALSE(list->hasFocus()) << name;
        EXPECT_EQ(list->currentIndex(), line) << name;
        EXPECT_EQ(Saved(*m), before) << name;
    }
    EXPECT_GT(turned, 0);
    EXPECT_EQ(overflowTurned > 0, anyOverflowList);
    EXPECT_EQ(m->session->state.dirty, 0);
    EXPECT_EQ(m->editor.history().count(), 0);
}

const FormCase kForms[] = {
    {"arrival", false, Detail(6)},      {"arrival", true, Detail(6)},
    {"departure", false, Detail(7)},    {"departure", true, Detail(7)},
    {"orders", false, Detail(9)},       {"orders", true, Detail(9)},
    {"radio", false, Mission(4)},       {"radio", true, Mission(4)},
    {"global goals", false, Mission(7)}, {"global goals", true, Mission(7)},
    {"briefing animation", false, BriefingItem(2)}, {"briefing animation", true, BriefingItem(2)},
    {"travel", false, Detail(8)},       {"travel", true, Detail(8)},
    {"flight goals", false, Detail(10)}, {"flight goals", true, Detail(10)},
    {"full stop", false, Detail(11)},   {"waypoints", true, Detail(12)},
    {"optional solutions", true, Detail(13)}, {"completion", true, Mission(3)},
    {"mission class", true, Mission(9)}, {"map texts", true, BriefingItem(3)},
};

INSTANTIATE_TEST_SUITE_P(Forms, ListInput, ::testing::ValuesIn(kForms));

// ---------------------------------------------------------------- bytes beyond the lines

// Where a list's stored value lives: `put` stores a value there, `get`
// reads it back.
struct StoredValue {
    std::function<void(testing::LoadedMission&, int)> put;
    std::function<int(testing::LoadedMission&)> get;
};

// Byte `field` of flight group 0's record.
StoredValue FlightGroupByte(const Field& field) {
    const auto offset = static_cast<int>(field.offset);
    return {[offset](testing::LoadedMission& m, int v) {
                m.at(0, offset) = static_cast<std::uint8_t>(v);
            },
            [offset](testing::LoadedMission& m) { return int{m.at(0, offset)}; }};
}

// Byte `field` of goal 0 of XvT flight group 0.
StoredValue XvtGoalByte(const Field& field) {
    return FlightGroupByte(XvtFlightGroup::goalField(0, field));
}

// The set logic of XvT message 0.
StoredValue XvtSetLogic() {
    return {[](testing::LoadedMission& m, int v) {
                m.session->doc.xvt.messages[0].setByte(XvtMessage::setLogic,
                                                       static_cast<std::uint8_t>(v));
            },
            [](testing::LoadedMission& m) {
                return int{m.session->doc.xvt.messages[0].byte(XvtMessage::setLogic)};
            }};
}

StoredValue XvtMissionClass() {
    return {[](testing::LoadedMission& m, int v) {
                m.session->doc.xvt.header.setByte(XvtHeader::missionClass,
                                                  static_cast<std::uint8_t>(v));
            },
            [](testing::LoadedMission& m) {
                return int{m.session->doc.xvt.header.byte(XvtHeader::missionClass)};
            }};
}

// The tag colour of the one event of briefing 0, a "Tag #1".
StoredValue TagColour() {
    return {[](testing::LoadedMission& m, int v) {
                Briefing& b = m.session->doc.briefings[0];
                b.events.fill(Briefing::EventRow{});
                b.events[0] = {5, 18, 0, 0, 0, static_cast<std::int16_t>(v)};
                b.events[1] = {kEndEventTime, kEndEventCommand, 0, 0, 0, 0};
                b.eventCount = 1;
            },
            [](testing::LoadedMission& m) {
                return int{m.session->doc.briefings[0].events[0][Briefing::Colour]};
            }};
}

// Shows the first configuration set of the optional solutions.
void ShowFirstSet(QDialog& dialog) {
    auto* sets = dialog.findChild<QListWidget*>(QStringLiteral("IDopFlight"));
    ASSERT_NE(sets, nullptr);
    ASSERT_GT(sets->count(), 0);
    QTest::mouseClick(sets->viewport(), Qt::LeftButton, {},
                      sets->visualItemRect(sets->item(0)).center());
}

struct BeyondCase {
    const char* list;  // the list's objectName
    bool xvt;
    Opener open;
    StoredValue value;
    int beyond;  // a value beyond the list's lines
    // What the designer does first to see the list's value (nothing: null).
    void (*reveal)(QDialog&) = nullptr;
};

void PrintTo(const BeyondCase& c, std::ostream* os) { *os << c.list << (c.xvt ? " XvT" : " TIE"); }

class ListBeyondItsLines : public ::testing::TestWithParam<BeyondCase> {};

TEST_P(ListBeyondItsLines, ShowsTheNumberAndOnlyAPickedLineReplacesIt) {
    const BeyondCase& c = GetParam();
    testing::LoadedMission m(c.xvt, 3, 7, 3);
    c.value.put(m, c.beyond);
    // The mission as loaded holds the value.
    {
        const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
        ASSERT_TRUE(saved.ok) << saved.error;
        m.bytes.assign(saved.bytes.begin(), saved.bytes.end());
    }
    m.editor.missionReplacedNow();
    std::unique_ptr<QDialog> dialog = c.open(m.editor);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QCoreApplication::processEvents();
    if (c.reveal) c.reveal(*dialog);
    auto* list = dialog->findChild<QComboBox*>(c.list);
    ASSERT_NE(list, nullptr);

    // Keys and wheel turns on the focused list keep the value.
    list->setFocus();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home,
                        Qt::Key_End, Qt::Key_Right, Qt::Key_A}) {
        QTest::keyClick(list, key);
        EXPECT_EQ(QApplication::focusWidget(), list) << key;
    }
    testing::TurnWheelFromTheWindowSystem(list);
    testing::TurnWheelFromTheWindowSystem(list, 1);
    EXPECT_EQ(c.value.get(m), c.beyond);
    EXPECT_EQ(m.session->state.dirty, 0);
    EXPECT_TRUE(m.SavesUnchanged());

    // The list shows the value as a number.
    auto* overflow = qobject_cast<OverflowList*>(list);
    ASSERT_NE(overflow, nullptr) << "a list that shows its number";
    EXPECT_TRUE(overflow->overflowShown());
    EXPECT_EQ(overflow->overflowBox()->text(), QString::number(c.beyond));
    EXPECT_EQ(list->currentIndex(), -1);

    // A picked line replaces it.
    testing::Pick(list, 1);
    EXPECT_EQ(c.value.get(m), 1);
    EXPECT_FALSE(overflow->overflowShown());
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(m.session->state.dirty, 1);
}

const BeyondCase kBeyond[] = {
    {"IDgoalSet(0)", false, Detail(10), FlightGroupByte(TieFlightGroup::primaryGoalCondition), 63},
    {"IDgoalSet(7)", false, Detail(10), FlightGroupByte(TieFlightGroup::bonusGoalAmount), 200},
    {"IDtravel(0)", false, Detail(8), FlightGroupByte(TieFlightGroup::arrivalMotherShip), 250},
    {"IDtravel(3)", false, Detail(8), FlightGroupByte(TieFlightGroup::departureMethod), 2},
    {"IDtravel(6)", true, Detail(8), FlightGroupByte(XvtFlightGroup::altDepartureMotherShip), 250},
    {"IDconditionB(3)", false, Detail(11), FlightGroupByte(TieFlightGroup::fullStop), 99},
    {"IDgoalXvT(0)", true, Detail(10), XvtGoalByte(XvtGoal::argument), 240},
    {"IDgoalXvT(1)", true, Detail(10), XvtGoalByte(XvtGoal::condition), 240},
    {"IDgoalXvT(2)", true, Detail(10), XvtGoalByte(XvtGoal::amount), 240},
    {"IDgoalXvT(4)", true, Detail(10), XvtGoalByte(XvtGoal::flightGroup), 40},
    {"IDgoalXvT(5)", true, Detail(10), XvtGoalByte(XvtGoal::team), 240},
    {"IDconditionB", true, Detail(13), FlightGroupByte(XvtFlightGroup::optionalCraftCategory), 200},
    {"IDxvtShipClass", true, Detail(13), FlightGroupByte(XvtFlightGroup::optionalShipType), 200,
     ShowFirstSet},
    {"IDconLogic", true, Mission(4), XvtSetLogic(), 7},
    {"IDconditionB", true, Mission(9), XvtMissionClass(), 63},
    {"IDgeneral(2)", false, BriefingItem(2), TagColour(), 9},
    {"IDgeneral(2)", true, BriefingItem(2), TagColour(), 300},
};

INSTANTIATE_TEST_SUITE_P(Lists, ListBeyondItsLines, ::testing::ValuesIn(kBeyond));

}  // namespace
}  // namespace qmr
