// Missions whose every record holds arbitrary bytes (craft types, IFF codes,
// counts, special ships, coordinates far off the grid, names without a NUL)
// open, show every flight group on every tab and in the mission map window's
// every layout and view, in the Problems list and in the flight group
// table, and close without harm.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "common/mission_builder.h"
#include "mainwindow/main_window.h"
#include "support/scoped_writes.h"
#include "support/fake_prompts.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "views/flight_group_table.h"
#include "views/map_window.h"
#include "views/problems_window.h"

namespace qmr {
namespace {

struct HostileCase {
    bool xvt;
    int flightGroups;
    unsigned seed;
};

class HostileMissions : public ::testing::TestWithParam<HostileCase> {
protected:
    // Whatever a form writes, it writes inside a scope naming its record.
    testing::RequireScopedWrites scopedWrites;
};

TEST_P(HostileMissions, OpenBrowseEditAndClose) {
    const HostileCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("hostile.tie");
    const auto bytes = testing::BuildMission(
        {.xvt = c.xvt, .flightGroups = c.flightGroups, .messages = 3, .seed = c.seed});
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    auto session = std::make_unique<Session>();
    testing::FakePrompts prompts;
    MainWindow window(*session, prompts);
    window.show();
    prompts.fileAnswers.push_back(path);
    ASSERT_TRUE(window.OpenMission());
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();

    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("IDmainTabs"));
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < c.flightGroups; ++i) {
        window.editor().selectFlightGroup(i);
        tabs->setCurrentIndex(i % 3);
        QCoreApplication::processEvents();
    }
    // Every zoom and layout with these coordinates.
    for (int k = 0; k < 7; ++k)
        window.findChild<QAction*>(QStringLiteral("zoomItem(%1)").arg(k))->trigger();
    for (int n = 0; n < 8; ++n) {
        QAction* layout = window.findChild<QAction*>(QStringLiteral("brfMapItem(%1)").arg(n));
        if (layout->isVisible()) layout->trigger();
    }
    QCoreApplication::processEvents();

    // The mission map: every layout in both views, with every path, fitted,
    // zoomed in and out to the ends, each flight group's tooltip; closed.
    window.findChild<QAction*>(QStringLiteral("viewMissionMap"))->trigger();
    auto* map = window.findChild<MapWindow*>(QStringLiteral("missionMap"));
    ASSERT_NE(map, nullptr);
    map->allPathsBox()->setChecked(true);
    for (int layout = 0; layout < map->layoutList()->count(); ++layout) {
        for (int plane = 0; plane < 2; ++plane) {
            map->layoutList()->setCurrentIndex(layout);
            map->planeList()->setCurrentIndex(plane);
            map->Fit();
            map->canvas()->repaint();
            for (double notches : {-40.0, 80.0}) {
                map->Wheel(QPointF(10, 10), notches);
                map->canvas()->repaint();
            }
        }
    }
    for (const MapMarker& m : map->scene().picture().markers)
        EXPECT_FALSE(map->ToolTipAt(map->scene().toPixel(m.at)).isEmpty());
    map->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(session->state.dirty, 0);

    // The Problems list of these records, each row chosen in turn; closed.
    window.findChild<QAction*>(QStringLiteral("mnuProblems"))->trigger();
    auto* problems = window.findChild<ProblemsWindow*>();
    ASSERT_NE(problems, nullptr);
    problems->Refresh();
    for (int row = 0; row < problems->list()->topLevelItemCount(); ++row)
        problems->list()->setCurrentItem(problems->list()->topLevelItem(row));
    problems->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(session->state.dirty, 0);

    // The flight group table: every row shown, a value beyond its list as
    // its number; sorted by every column both ways, filtered, each row made
    // the table's current row (its "Where used" listed) and copied; closed.
    window.findChild<QAction*>(QStringLiteral("viewFlightGroups"))->trigger();
    auto* table = window.findChild<FlightGroupTable*>(QStringLiteral("frmFlightGroups"));
    ASSERT_NE(table, nullptr);
    table->Recount();
    QAbstractItemModel* rows = table->view()->model();
    ASSERT_EQ(rows->rowCount(), c.flightGroups);
    const NameTable& crafts = c.xvt ? session->tables.xvtCraftTypes : session->tables.tieCraftTypes;
    for (int row = 0; row < c.flightGroups; ++row) {
        const QModelIndex craft = table->model()->index(row, static_cast<int>(FlightGroupColumn::Craft));
        const int v = craft.data(Qt::EditRole).toInt();
        if (static_cast<std::size_t>(v) >= crafts.size()) {
            EXPECT_EQ(craft.data().toString(), QString::number(v));
        }
    }
    for (int column = 0; column < kFlightGroupColumns; ++column)
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) table->view()->sortByColumn(column, order);
    for (const char* text : {"a", "e", "zzz", ""}) table->filterBox()->setText(QString::fromLatin1(text));
    for (int row = 0; row < rows->rowCount(); ++row) table->view()->setCurrentIndex(rows->index(row, 1));
    table->view()->selectAll();
    EXPECT_EQ(table->SelectedRowsText().count(QLatin1Char('\n')), c.flightGroups + 1);
    table->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(session->state.dirty, 0);

    // Nothing was edited: the file saves back byte for byte.
    ASSERT_TRUE(window.SaveMission());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray back = saved.readAll();
    EXPECT_EQ(back, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    EXPECT_TRUE(window.CloseMission());
    EXPECT_EQ(session->state.fileNumber, -1);
}

INSTANTIATE_TEST_SUITE_P(Both, HostileMissions,
                         ::testing::Values(HostileCase{false, 1, 41}, HostileCase{false, 30, 42},
                                           HostileCase{true, 1, 43}, HostileCase{true, 30, 44},
                                           HostileCase{false, 100, 45}, HostileCase{true, 100, 46}));

}  // namespace
}  // namespace qmr
