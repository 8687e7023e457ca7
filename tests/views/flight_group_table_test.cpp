// The "Flight Groups" window on the real main window, on both games: a
// column set for several selected rows stores, for each flight group, the
// bytes the general panel stores for it, as one step of the history; sorting
// and filtering never change the mission; "Where used" lists the fields of
// the reference table that name the selected flight group, and opens each
// one's dialog; Ctrl+C copies the rows; a letter jumps to the next name.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QFocusEvent>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QTabWidget>
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "common/mission_builder.h"
#include "document/records.h"
#include "editor/core/roster_ops.h"
#include "editor/mission_editor.h"
#include "flightgroup/arrival_dialog.h"
#include "support/form_helpers.h"
#include "support/main_window_harness.h"
#include "support/scoped_writes.h"
#include "views/flight_group_table.h"
#include "views/problem_navigation.h"

namespace qmr {
namespace {

using C = FlightGroupColumn;
using T = TieFlightGroup;
using X = XvtFlightGroup;

class FlightGroupTableTest : public ::testing::TestWithParam<Platform>, protected testing::MainWindowHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartWindow());
        ASSERT_TRUE(NewMissionOf(GetParam()));
        // Five flight groups of differing ships, special and player's ships.
        for (int i = 0; i < 4; ++i) window->findChild<QPushButton*>("IDbutton(0)")->click();
        const char* names[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
        const int block = Xvt() ? X::specialCraft.offset : T::specialCraft.offset;
        // specialCraft, randomizeSpecial, craftCount; playerCraft
        const int ships[5][4] = {{0, 0, 1, 0}, {2, 0, 3, 1}, {4, 0, 4, 3}, {1, 1, 2, 2}, {9, 0, 2, 0}};
        for (int i = 0; i < 5; ++i) {
            std::span<std::uint8_t> fg = Editor().flightGroupBytes(i);
            std::copy_n(names[i], std::strlen(names[i]) + 1, fg.begin());
            fg[static_cast<std::size_t>(block)] = static_cast<std::uint8_t>(ships[i][0]);
            fg[static_cast<std::size_t>(block + 1)] = static_cast<std::uint8_t>(ships[i][1]);
            fg[static_cast<std::size_t>(block + 3)] = static_cast<std::uint8_t>(ships[i][2]);
            fg[Xvt() ? X::playerCraft.offset : T::playerCraft.offset] = static_cast<std::uint8_t>(ships[i][3]);
            fg[Xvt() ? X::iff.offset : T::iff.offset] = static_cast<std::uint8_t>(i % 3);
        }
        Editor().recordPending();
        Editor().selectFlightGroup(0);
        Trigger("viewFlightGroups");
        ASSERT_NE(Table(), nullptr);
    }

    bool Xvt() const { return GetParam() == Platform::Xvt; }
    MissionEditor& Editor() { return window->editor(); }
    FlightGroupTable* Table() { return window->findChild<FlightGroupTable*>(QStringLiteral("frmFlightGroups")); }
    FlightGroupTableView* View() { return Table()->view(); }

    std::vector<std::uint8_t> Record(int i) {
        const std::span<std::uint8_t> b = Editor().flightGroupBytes(i);
        return {b.begin(), b.end()};
    }

    // The proxy row that shows flight group `fg`.
    int RowOf(int fg) {
        return Table()->filter()->mapFromSource(Table()->model()->index(fg, 0)).row();
    }

    // Selects the rows of these flight groups as Ctrl+clicks do.
    void SelectRows(const std::vector<int>& groups) {
        View()->clearSelection();
        for (int fg : groups) {
            const QModelIndex at = View()->model()->index(RowOf(fg), static_cast<int>(C::Name));
            QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              View()->visualRect(at).center());
        }
    }

    // Sets `column` of the selected rows through the cell editor of the
    // first one: F2, a line picked or a number typed, Enter.
    void EditCell(int fg, C column, int value) {
        const QModelIndex at = View()->model()->index(RowOf(fg), static_cast<int>(column));
        View()->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        View()->setFocus();
        QTest::keyClick(View(), Qt::Key_F2);
        QWidget* editor = CellEditor();
        ASSERT_NE(editor, nullptr);
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            ASSERT_LT(value, list->count());
            list->setCurrentIndex(value);
        } else {
            auto* box = qobject_cast<QLineEdit*>(editor);
            ASSERT_NE(box, nullptr) << editor->objectName().toStdString();
            box->selectAll();
            QTest::keyClicks(box, QString::number(value));
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the editor commits once the key is handled
    }

    QWidget* CellEditor() {
        // An editor closed before is gone once its deletion is handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* name : {"IDcellList", "IDcellNumber"})
            if (auto* w = View()->findChild<QWidget*>(name)) return w;
        return nullptr;
    }

    // Shows the page of the main window's tabs that holds `control`.
    void ShowPageOf(QWidget* control) {
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("IDmainTabs"));
        for (int i = 0; tabs != nullptr && i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
    }

    // What the general panel stores: flight group `fg` made current, the
    // line picked in its list or the number typed over its box's text.
    void PanelStore(int fg, int k, int value) {
        Editor().selectFlightGroup(fg);
        auto* list = window->findChild<QComboBox*>(QStringLiteral("IDgeneral(%1)").arg(k));
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("IDgeneralB(%1)").arg(k));
        if (box != nullptr && !box->isHidden()) {
            ShowPageOf(box);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::number(value));
        } else {
            ASSERT_NE(list, nullptr) << k;
            ShowPageOf(list);
            testing::Pick(list, value);
        }
    }
};

// A column set for three selected rows of a sorted table stores, for each
// flight group, what the panel stores for it (the ship count with the
// special and player's ship bytes it derives), as one step; undone, the
// mission is as before. A line the panel has not is refused.
TEST_P(FlightGroupTableTest, AColumnSetForSeveralRowsStoresWhatThePanelStoresAsOneStep) {
    testing::RequireScopedWrites scoped;
    struct Case {
        C column;
        int panelControl;
        int value;
    };
    std::vector<Case> cases = {{C::Craft, 2, 5},  {C::Ships, 3, 2},     {C::Ships, 3, 0},    {C::Ships, 3, 5},
                               {C::Waves, 17, 3}, {C::Iff, 7, 4},       {C::AiSkill, 9, 4},  {C::Status, 4, 2},
                               {C::Formation, 13, 6}, {C::Spacing, 14, 7}, {C::GlobalGroup, 15, 6}};
    if (Xvt())
        cases.push_back({C::Team, 8, 3});
    else
        cases.push_back({C::Levels, 29, 2});
    // Sorted by name backwards: the rows are not in the flight groups' order.
    View()->sortByColumn(static_cast<int>(C::Name), Qt::DescendingOrder);
    const std::vector<int> groups = {1, 2, 4};  // clicked in this order
    for (const Case& c : cases) {
        SCOPED_TRACE(ColumnInfo(c.column).title + std::string(" ") + std::to_string(c.value));
        std::vector<std::vector<std::uint8_t>> before;
        for (int i = 0; i < 5; ++i) before.push_back(Record(i));
        const int steps = Editor().history().index();

        SelectRows(groups);
        EditCell(groups[1], c.column, c.value);
        std::vector<std::vector<std::uint8_t>> byTable;
        for (int i = 0; i < 5; ++i) byTable.push_back(Record(i));
        EXPECT_EQ(Editor().history().index(), steps + 1);
        for (int i : {0, 3}) EXPECT_EQ(byTable[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
        // The table shows what it stored.
        const QString shown =
            View()->model()->index(RowOf(groups[0]), static_cast<int>(c.column)).data().toString();
        EXPECT_EQ(shown, Table()->model()->index(groups[0], static_cast<int>(c.column)).data().toString());
        EXPECT_EQ(Table()->model()->index(groups[0], static_cast<int>(c.column)).data(Qt::EditRole).toInt(),
                  c.panelControl == 3 ? std::max(1, c.value) : c.value);

        // The main window's panel shows the current flight group (the last
        // clicked, among the edited) with its new value.
        ASSERT_EQ(Editor().currentFlightGroup(), groups.back());
        const int stored = c.panelControl == 3 ? std::max(1, c.value) : c.value;
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("IDgeneralB(%1)").arg(c.panelControl));
        if (box != nullptr && !box->isHidden()) {
            EXPECT_EQ(box->text(), QString::number(stored));
        } else {
            EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("IDgeneral(%1)").arg(c.panelControl))->currentIndex(),
                      stored);
        }

        Editor().undo();
        for (int i = 0; i < 5; ++i) ASSERT_EQ(Record(i), before[static_cast<std::size_t>(i)]);

        for (int fg : groups) PanelStore(fg, c.panelControl, c.value);
        for (int fg : groups)
            EXPECT_EQ(Record(fg), byTable[static_cast<std::size_t>(fg)]) << "flight group " << fg;
        while (Editor().history().index() > steps) Editor().undo();
    }
    // A line beyond the IFF list is refused: nothing stored, no step.
    const std::vector<std::uint8_t> before = Record(1);
    const int steps = Editor().history().index();
    EXPECT_FALSE(Table()->SetColumn(C::Iff, 6, {1, 2}));
    EXPECT_FALSE(Table()->SetColumn(Xvt() ? C::Levels : C::Team, 1, {1, 2}));  // not on this game
    EXPECT_FALSE(Table()->SetColumn(C::Arrival, 1, {1}));                      // only shown
    EXPECT_EQ(Record(1), before);
    EXPECT_EQ(Editor().history().index(), steps);
}

// Sorting by every column both ways and typing a filter show the rows
// asked for and change no byte, no step and no changed state; the table
// follows an edit made elsewhere, its undo and its redo.
TEST_P(FlightGroupTableTest, SortAndFilterNeverChangeTheMission) {
    testing::RequireScopedWrites scoped;
    Editor().markSaved();
    const std::vector<std::uint8_t> saved = testing::SaveBytes(*session);
    const int steps = Editor().history().count();
    QHeaderView* header = View()->horizontalHeader();
    for (int c = 0; c < kFlightGroupColumns; ++c)
        for (int twice = 0; twice < 2; ++twice)
            if (!View()->isColumnHidden(c))
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    View()->sortByColumn(static_cast<int>(C::Name), Qt::AscendingOrder);
    QStringList names;
    for (int r = 0; r < View()->model()->rowCount(); ++r)
        names << View()->model()->index(r, static_cast<int>(C::Name)).data().toString();
    EXPECT_EQ(names, QStringList({"Alpha", "Beta", "Delta", "Epsilon", "Gamma"}));

    QTest::keyClicks(Table()->filterBox(), "ta");  // Beta, Delta
    EXPECT_EQ(View()->model()->rowCount(), 2);
    QTest::keyClick(Table()->filterBox(), Qt::Key_Backspace);
    QTest::keyClick(Table()->filterBox(), Qt::Key_Backspace);
    QTest::keyClicks(Table()->filterBox(), "imperial");  // by IFF: Beta, Epsilon
    EXPECT_EQ(View()->model()->rowCount(), 2);
    Table()->filterBox()->clear();
    EXPECT_EQ(View()->model()->rowCount(), 5);
    Table()->Recount();
    EXPECT_EQ(testing::SaveBytes(*session), saved);
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(Editor().history().count(), steps);

    // An edit in the panel, its undo and redo: the table shows each.
    const auto craftOf0 = [&] { return Table()->model()->index(0, static_cast<int>(C::Craft)).data(Qt::EditRole).toInt(); };
    const int craft = craftOf0();
    PanelStore(0, 2, craft + 1);
    EXPECT_EQ(craftOf0(), craft + 1);
    Editor().undo();
    EXPECT_EQ(craftOf0(), craft);
    Editor().redo();
    EXPECT_EQ(craftOf0(), craft + 1);
}

// Flight group 2 "Beta" named by every kind of field the game has:
// "Where used" lists exactly the reference table's fields that name it, and
// a row opens the dialog that edits its field.
TEST_P(FlightGroupTableTest, WhereUsedListsTheReferencesToTheGroup) {
    MissionDocument& d = Editor().doc();
    const auto trigger = [](std::span<std::uint8_t> b, std::size_t at, int target) {
        b[at] = 2;  // "must be destroyed"
        b[at + 1] = 1;
        b[at + 2] = static_cast<std::uint8_t>(target);
    };
    if (Xvt()) {
        trigger(d.xvt.flightGroups[0].bytes, X::arrivalTriggerC.offset, 1);
        trigger(d.xvt.flightGroups[2].bytes, X::departureTriggerB.offset, 1);
        trigger(d.xvt.flightGroups[3].bytes, X::arrivalTriggerA.offset, 2);  // names another
        d.xvt.flightGroups[0].setByte(X::orderField(1, TieOrder::target2Kind), 1);
        d.xvt.flightGroups[0].setByte(X::orderField(1, TieOrder::target2), 1);
        d.xvt.flightGroups[3].setByte(X::goalField(2, XvtGoal::condition), 2);
        d.xvt.flightGroups[3].setByte(X::goalField(2, XvtGoal::flightGroup), 1);
        d.xvt.flightGroups[4].setByte(X::arrivalMethod, 1);
        d.xvt.flightGroups[4].setByte(X::arrivalMotherShip, 1);
        trigger(d.xvt.messages[0].bytes, XvtMessage::triggerB.offset, 1);
        trigger(d.xvt.globalGoals[0].bytes, XvtGlobalGoal::goalField(1, XvtGlobalGoalEntry::triggerA).offset, 1);
        Briefing& b = d.briefings[0];
        b.events[0] = {10, 16, 1, 0, 0, 0};
        b.events[1] = {9999, kEndEventCommand, 0, 0, 0, 0};
        b.eventCount = 1;
    } else {
        trigger(d.tie.flightGroups[0].bytes, T::arrivalTriggerB.offset, 1);
        trigger(d.tie.flightGroups[2].bytes, T::departureTrigger.offset, 1);
        trigger(d.tie.flightGroups[3].bytes, T::arrivalTriggerA.offset, 2);  // names another
        d.tie.flightGroups[0].setByte(T::orderField(2, TieOrder::target4Kind), 1);
        d.tie.flightGroups[0].setByte(T::orderField(2, TieOrder::target4), 1);
        d.tie.flightGroups[4].setByte(T::altArrivalMethod, 1);
        d.tie.flightGroups[4].setByte(T::altArrivalMotherShip, 1);
        trigger(d.tie.messages[0].bytes, TieMessage::triggerB.offset, 1);
        trigger(d.tie.globalGoals[1].bytes, TieGlobalGoal::triggerA.offset, 1);
        Briefing& b = d.briefings[0];
        b.events[3] = b.events[2];
        b.events[2] = {10, 9, 1, 0, 0, 0};
        b.eventCount = 3;
    }
    Editor().recordPending();

    View()->setCurrentIndex(View()->model()->index(RowOf(1), static_cast<int>(C::Name)));
    QStringList listed;
    QTreeWidget* where = Table()->whereUsed();
    for (int i = 0; i < where->topLevelItemCount(); ++i)
        listed << where->topLevelItem(i)->data(0, Qt::UserRole).toString();
    QStringList expected;
    std::set<FlightGroupReference::Kind> kinds;
    for (const FlightGroupReference& r : ListFlightGroupReferences(d, GetParam()))
        if (r.value == 1) {
            expected << QString::fromStdString(r.Path());
            kinds.insert(r.kind);
        }
    EXPECT_EQ(listed, expected);
    // Every kind the game has: the goals of a flight group are XvT's.
    EXPECT_EQ(kinds.size(), Xvt() ? 8u : 7u);
    EXPECT_EQ(where->topLevelItem(0)->text(0).toStdString(), Xvt() ? "Flight group 1 \"Alpha\" · arrival condition C"
                                                     : "Flight group 1 \"Alpha\" · arrival condition B");

    // The first row opens flight group 1's arrival dialog on the target.
    const std::string path = where->topLevelItem(0)->data(0, Qt::UserRole).toString().toStdString();
    const QStringList controls = EditorOfPlace(PlaceOfPath(path), GetParam()).focus;
    ASSERT_FALSE(controls.isEmpty());
    QString focused;
    bool arrival = false;
    prompts.modalScripts.push_back([&](QDialog* dialog) {
        arrival = qobject_cast<ArrivalDialog*>(dialog) != nullptr;
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
    });
    emit where->itemActivated(where->topLevelItem(0), 0);
    EXPECT_TRUE(arrival);
    EXPECT_EQ(Editor().currentFlightGroup(), 0);
    EXPECT_TRUE(controls.contains(focused)) << focused.toStdString();
}

// Ctrl+C copies the selected rows, titles first; a typed letter goes to the
// next flight group whose name starts with it; a click makes the group
// current in the main window; the table's rows take the roster's colours.
TEST_P(FlightGroupTableTest, CopyJumpAndClick) {
    SelectRows({3, 1});
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("#\tName\tCraft\tShips\tWaves\tIFF\t")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("2\tBeta\t")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("4\tDelta\t")) << lines[2].toStdString();
    EXPECT_EQ(lines[1].count('\t'), lines[0].count('\t'));
    EXPECT_EQ(Editor().currentFlightGroup(), 1);  // the last click

    View()->setCurrentIndex(View()->model()->index(RowOf(0), static_cast<int>(C::Craft)));
    QTest::keyClicks(View(), "e");
    EXPECT_EQ(Table()->filter()->mapToSource(View()->currentIndex()).row(), 4);  // Epsilon
    QTest::keyClicks(View(), "d");
    EXPECT_EQ(Table()->filter()->mapToSource(View()->currentIndex()).row(), 3);  // Delta

    // An editor left for another row with nothing picked stores nothing:
    // the selected rows keep their own values.
    {
        SelectRows({1, 2});
        const std::vector<std::uint8_t> one = Record(1), two = Record(2);
        const int steps = Editor().history().index();
        // Their IFFs differ (1 and 2).
        View()->selectionModel()->setCurrentIndex(View()->model()->index(RowOf(1), static_cast<int>(C::Iff)),
                                                  QItemSelectionModel::NoUpdate);
        QTest::keyClick(View(), Qt::Key_F2);
        QPointer<QWidget> opened = CellEditor();
        ASSERT_NE(opened, nullptr);
        View()->setFocus();
        if (opened) {
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(opened, &out);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(Record(1), one);
        EXPECT_EQ(Record(2), two);
        EXPECT_EQ(Editor().history().index(), steps);
    }

    // Escape takes back an open cell editor: nothing stored.
    const std::vector<std::uint8_t> before = Record(3);
    QTest::keyClick(View(), Qt::Key_Return);
    QWidget* editor = CellEditor();
    ASSERT_NE(editor, nullptr);
    if (auto* list = qobject_cast<QComboBox*>(editor)) list->setCurrentIndex(1);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Record(3), before);

    // Beta (IFF 1) in the roster's colours, on its current-row colour while
    // it is current.
    const auto colours = IffColourTable(GetParam());
    const auto colour = [](std::uint32_t rgb) {
        return QColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    };
    Editor().selectFlightGroup(1);
    EXPECT_EQ(Table()->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), colour(colours[0][1]));
    EXPECT_EQ(Table()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), colour(colours[1][1]));
    EXPECT_NE(Table()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), colour(colours[1][0]));
}

INSTANTIATE_TEST_SUITE_P(BothGames, FlightGroupTableTest,
                         ::testing::Values(Platform::TieFighter, Platform::Xvt),
                         [](const ::testing::TestParamInfo<Platform>& info) {
                             return info.param == Platform::Xvt ? std::string("Xvt") : std::string("Tie");
                         });

}  // namespace
}  // namespace qmr
