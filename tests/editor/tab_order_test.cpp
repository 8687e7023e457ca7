// Tab follows the layout in every form: from a form's first control, each
// press of Tab goes to the control that reads next (left to right on a row,
// then the rows below, a group of controls before the group beside it),
// and the walk reaches every control that takes the focus.
#include "editor/tab_order.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "briefing/briefing_editors.h"
#include "editor/trigger_row.h"
#include "flightgroup/detail_editors.h"
#include "flightgroup/goals_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/new_mission_dialog.h"
#include "mainwindow/title_screen.h"
#include "mainwindow/unsaved_prompt.h"
#include "mission/global_goals_dialog.h"
#include "mission/mission_editors.h"
#include "support/form_openers.h"
#include "support/loaded_mission.h"
#include "support/main_window_harness.h"
#include "views/briefing_player.h"
#include "views/map_window.h"
#include "views/problems_window.h"

namespace qmr {
namespace {

// A control the Tab key can reach in `form` now.
bool TabStop(const QWidget* w, const QWidget* form) {
    return w->window() == form->window() && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// Tab reaches only the checked one of a set of option buttons (the arrow
// keys move within the set).
bool RequiredStop(const QWidget* w) {
    const auto* option = qobject_cast<const QRadioButton*>(w);
    if (!option || option->isChecked() || !option->autoExclusive()) return true;
    for (const QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(
             QString(), Qt::FindDirectChildrenOnly))
        if (other->isChecked() && other->autoExclusive()) return false;
    return true;
}

QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

QRect Place(const QWidget* w, const QWidget* form) {
    return QRect(w->mapTo(form->window(), QPoint(0, 0)), w->size());
}

// Whether `b` may come after `a` when reading: to the right on the same
// row, on a lower row, or at the head of a group that lies wholly to the
// right of `a` (the next column of the form). Within one grid the rows are
// read in turn.
bool ReadsAfter(const QRect& a, const QRect& b) {
    const bool sameRow = (b.center().y() >= a.top() && b.center().y() <= a.bottom()) ||
                         (a.center().y() >= b.top() && a.center().y() <= b.bottom());
    if (sameRow) return b.left() >= a.left();
    if (b.center().y() > a.bottom()) return true;
    return b.left() >= a.right();
}

// The grid that lays out `w` as one of its cells, with the cell's place.
struct GridCell {
    const QGridLayout* grid = nullptr;
    int row = 0;
    int column = 0;
};
GridCell FindCell(const QLayout* layout, const QWidget* w) {
    if (!layout) return {};
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            GridCell cell;
            if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
                int rows = 0, columns = 0;
                grid->getItemPosition(i, &cell.row, &cell.column, &rows, &columns);
                cell.grid = grid;
            }
            return cell;
        }
        if (item->layout()) {
            const GridCell inner = FindCell(item->layout(), w);
            if (inner.grid) return inner;
        }
    }
    return {};
}
GridCell CellOf(const QWidget* w) {
    return w->parentWidget() ? FindCell(w->parentWidget()->layout(), w) : GridCell{};
}

// Presses Tab from `first` until the focus leaves `within` or comes back:
// the controls it reaches, `first` included.
std::vector<QWidget*> TabWalk(QWidget* first, const QWidget* within) {
    std::vector<QWidget*> walk;
    first->setFocus(Qt::TabFocusReason);
    QWidget* at = QApplication::focusWidget();
    EXPECT_EQ(at, first) << Name(first).toStdString();
    while (at && within->isAncestorOf(at) &&
           std::find(walk.begin(), walk.end(), at) == walk.end() && walk.size() < 500) {
        walk.push_back(at);
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    return walk;
}

// Checks the walk over the controls of `within` from its first control
// (the first of them in the window's focus chain, where the focus goes when
// the window opens): every control reached once, each reading after the one
// before.
void ExpectReadingOrder(QWidget* within) {
    std::vector<QWidget*> stops;
    for (QWidget* w : within->findChildren<QWidget*>())
        if (TabStop(w, within)) stops.push_back(w);
    ASSERT_FALSE(stops.empty());
    QWidget* first = nullptr;
    QWidget* window = within->window();
    for (QWidget* w = window->nextInFocusChain(); w != window && !first; w = w->nextInFocusChain())
        if (within->isAncestorOf(w) && TabStop(w, within)) first = w;
    ASSERT_NE(first, nullptr);
    const std::vector<QWidget*> walk = TabWalk(first, within);
    std::ostringstream order;
    for (QWidget* w : walk) order << Name(w).toStdString() << " ";
    for (std::size_t i = 1; i < walk.size(); ++i) {
        EXPECT_TRUE(ReadsAfter(Place(walk[i - 1], within), Place(walk[i], within)))
            << Name(walk[i]).toStdString() << " after " << Name(walk[i - 1]).toStdString()
            << "; walk: " << order.str();
        // The cells of one grid read row by row.
        const GridCell a = CellOf(walk[i - 1]), b = CellOf(walk[i]);
        if (a.grid && a.grid == b.grid) {
            EXPECT_LT(std::make_pair(a.row, a.column), std::make_pair(b.row, b.column))
                << Name(walk[i]).toStdString() << " after " << Name(walk[i - 1]).toStdString()
                << " in one grid; walk: " << order.str();
        }
    }
    for (QWidget* w : stops) {
        if (RequiredStop(w)) {
            EXPECT_NE(std::find(walk.begin(), walk.end(), w), walk.end())
                << Name(w).toStdString() << " not reached; walk: " << order.str();
        }
    }
}

void Show(QWidget* form) {
    form->show();
    QApplication::setActiveWindow(form);
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- the dialogs

using testing::BriefingItem;
using testing::Detail;
using testing::FormCase;
using testing::Mission;
using testing::Opener;

class TabOrder : public ::testing::TestWithParam<FormCase> {};

TEST_P(TabOrder, TabVisitsTheControlsAsTheyAreLaidOut) {
    const FormCase& c = GetParam();
    testing::LoadedMission m(c.xvt, 3, 7, 3);
    m.editor.missionReplacedNow();
    std::unique_ptr<QDialog> dialog = c.open(m.editor);
    ASSERT_NE(dialog, nullptr);
    Show(dialog.get());
    const SaveResult before = BuildMissionFile(m.session->doc, m.session->state);
    ExpectReadingOrder(dialog.get());
    // Moving about stores nothing.
    const SaveResult after = BuildMissionFile(m.session->doc, m.session->state);
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(m.session->state.dirty, 0);
}

const FormCase kForms[] = {
    {"arrival", false, Detail(6)},
    {"arrival", true, Detail(6)},
    {"departure", false, Detail(7)},
    {"departure", true, Detail(7)},
    {"travel", false, Detail(8)},
    {"travel", true, Detail(8)},
    {"orders", false, Detail(9)},
    {"orders", true, Detail(9)},
    {"goals", false, Detail(10)},
    {"goals", true, Detail(10)},
    {"goal strings", true,
     [](MissionEditor& e) { return std::make_unique<GoalStringsDialog>(e, 0, 0); }},
    {"full stop", false, Detail(11)},
    {"waypoints", false, Detail(12)},
    {"waypoints", true, Detail(12)},
    {"optional solutions", true, Detail(13)},
    {"completion", false, Mission(3)},
    {"completion", true, Mission(3)},
    {"radio", false, Mission(4)},
    {"radio", true, Mission(4)},
    {"IFF codes", false, Mission(6)},
    {"global goals", false, Mission(7)},
    {"global goals", true, Mission(7)},
    {"global goal strings", true,
     [](MissionEditor& e) { return std::make_unique<GlobalGoalStringsDialog>(e, 0, 0, 0); }},
    {"mission class", true, Mission(9)},
    {"description", true, [](MissionEditor& e) { return MakeDescriptionEditor(e, nullptr); }},
    {"briefing animation", false, BriefingItem(2)},
    {"briefing animation", true, BriefingItem(2)},
    {"map texts", false, BriefingItem(3)},
    {"map texts", true, BriefingItem(3)},
    {"questions", false, BriefingItem(5)},
};

INSTANTIATE_TEST_SUITE_P(Forms, TabOrder, ::testing::ValuesIn(kForms));

// ---------------------------------------------------------------- the main window

// Each page of the main window's tabs, the general flight data panel's
// among them, on either game.
TEST(TabOrderMainWindow, TabVisitsEachPageAsItIsLaidOut) {
    for (Platform platform : {Platform::TieFighter, Platform::Xvt}) {
        SCOPED_TRACE(platform == Platform::Xvt ? "XvT" : "TIE");
        testing::MainWindowHarness h;
        ASSERT_TRUE(h.StartWindow());
        ASSERT_TRUE(h.NewMissionOf(platform));
        // The craft status lies beyond its list: the panel shows it in the
        // list's overflow box, made only now, which Tab reaches after the list.
        MissionEditor& editor = h.window->editor();
        editor.flightGroupBytes(0)[platform == Platform::Xvt ? 84 : 52] = 200;
        editor.selectFlightGroup(0);
        QApplication::setActiveWindow(h.window.get());
        auto* tabs = h.window->findChild<QTabWidget*>(QStringLiteral("IDmainTabs"));
        ASSERT_NE(tabs, nullptr);
        for (int page = 1; page < tabs->count(); ++page) {
            SCOPED_TRACE(tabs->tabText(page).toStdString());
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            ExpectReadingOrder(tabs->widget(page));
            if (page != 1) continue;
            auto* overflow = tabs->widget(page)->findChild<QLineEdit*>(QStringLiteral("IDoverflow(4)"));
            ASSERT_NE(overflow, nullptr);
            EXPECT_TRUE(overflow->isVisible());
        }
    }
}

// The small windows of the main window: the new-mission choice, the
// unsaved-changes question and the title screen.
TEST(TabOrderMainWindow, TheSmallDialogsReadInOrder) {
    Session session;
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<NewMissionDialog>(session));
    dialogs.push_back(std::make_unique<UnsavedPrompt>(true));
    dialogs.push_back(std::make_unique<TitleScreen>(false));
    for (auto& d : dialogs) {
        SCOPED_TRACE(d->metaObject()->className());
        Show(d.get());
        bool any = false;
        for (QWidget* w : d->findChildren<QWidget*>()) any = any || TabStop(w, d.get());
        if (any) ExpectReadingOrder(d.get());
        d->hide();
    }
}

// The View windows: the map, the problems list and the briefing player.
TEST(TabOrderMainWindow, TheViewWindowsReadInOrder) {
    for (bool xvt : {false, true}) {
        SCOPED_TRACE(xvt ? "XvT" : "TIE");
        testing::LoadedMission m(xvt, 3, 7, 3);
        m.editor.missionReplacedNow();
        ReferenceWatch watch(m.editor);
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.push_back(std::make_unique<MapWindow>(m.editor));
        windows.push_back(std::make_unique<ProblemsWindow>(m.editor, watch, nullptr));
        windows.push_back(std::make_unique<BriefingPlayer>(m.editor));
        for (auto& w : windows) {
            SCOPED_TRACE(w->metaObject()->className());
            Show(w.get());
            ExpectReadingOrder(w.get());
            w->hide();
        }
    }
}

// ---------------------------------------------------------------- the rule itself

// A form of a grid, a row of a frame and controls made in another order
// than they are laid out; a box laid over a control (not in any layout)
// follows that control.
TEST(TabOrderRule, TheChainFollowsTheLayoutsNotTheOrderOfMaking) {
    QWidget form;
    auto* done = new QPushButton(QStringLiteral("Done"), &form);
    auto* column = new QVBoxLayout(&form);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    auto* frame = new QGroupBox(&form);
    auto* row = new QHBoxLayout(frame);
    column->addWidget(frame);
    column->addWidget(done);
    // Made from the last to the first.
    auto* right = new QComboBox(frame);
    auto* left = new QLineEdit(frame);
    row->addWidget(left);
    row->addWidget(right);
    auto* over = new QLineEdit(left);  // laid over `left`, in no layout
    QWidget* cells[2][2];
    for (int r = 1; r >= 0; --r)
        for (int c = 1; c >= 0; --c) {
            cells[r][c] = new QLineEdit(&form);
            grid->addWidget(cells[r][c], r, c);
        }
    auto* check = new QCheckBox(&form);
    grid->addWidget(check, 0, 2);
    auto* label = new QWidget(&form);  // takes no focus
    grid->addWidget(label, 1, 2);

    OrderTabChain(&form);

    const std::vector<QWidget*> expected = {cells[0][0], cells[0][1], check, cells[1][0],
                                            cells[1][1], left,        over,  right, done};
    // The next control Tab can reach (the frame and `label` take no focus).
    auto next = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // From the form's start: the first control first, though "Done" was
    // made before every other control.
    EXPECT_EQ(next(&form), expected.front());
    for (std::size_t i = 1; i < expected.size(); ++i) EXPECT_EQ(next(expected[i - 1]), expected[i]) << i;
    EXPECT_EQ(next(done), cells[0][0]);
}

// A trigger row reads amount, target kind, target, condition from the left,
// and Tab goes the same way.
TEST(TabOrderRule, ATriggerRowTabsLeftToRight) {
    testing::LoadedMission m(false, 2);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* above = new QLineEdit(&host);
    layout->addWidget(above);
    TriggerRow::Names names{QStringLiteral("IDcondition"), QStringLiteral("IDoverflow"), 0,
                            QStringLiteral("IDmainPanel(0)"), QStringLiteral("Condition A:")};
    auto* row = new TriggerRow(m.editor, TriggerEditor::Arrival, names,
                               [] { return std::span<std::uint8_t>(); },
                               [] { return EditedRecord::flightGroup(0); }, &host);
    layout->addWidget(row);
    auto* below = new QLineEdit(&host);
    layout->addWidget(below);
    row->fillLists();
    Show(&host);
    const std::vector<QWidget*> walk = TabWalk(above, &host);
    const std::vector<QWidget*> expected = {above, row->list(3), row->list(1), row->list(2),
                                            row->list(0), below};
    EXPECT_EQ(walk, expected);
    for (int k : {1, 2, 0}) EXPECT_GT(row->list(k)->x(), row->list(3)->x());
}

}  // namespace
}  // namespace qmr
