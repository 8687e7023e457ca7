// Effects that cross the parts of the main window: an edit made in one part
// (or through the editor) shows in the others. Each runs on the real window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "document/coordinates.h"
#include "document/file_io.h"
#include "document/mission_file.h"
#include "document/templates.h"
#include "editor/blocks.h"
#include "editor/core/roster_ops.h"
#include "mainwindow/main_window.h"
#include "mainwindow/map_grid.h"
#include "support/fake_prompts.h"
#include "vocabulary/lookup_tables.h"
#include "support/form_helpers.h"
#include "support/main_window_harness.h"

namespace qmr {
namespace {

using testing::Items;

// The fixture gives each test a fresh main window from the harness and finds the map grid once.
// The helpers below look up controls by object name, where an indexed control is named as its base
// with the index in brackets: Button("IDbutton", 2) finds "IDbutton(2)".
class CrossPartTest : public ::testing::Test, protected testing::MainWindowHarness {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, which uses window and map without checking
        // them again.
        ASSERT_TRUE(StartWindow(false));
        map = window->findChild<MapGrid*>();
        ASSERT_NE(map, nullptr);
    }

    // File > New for the platform; the mission then holds `count` flight
    // groups made by Add / Insert.
    void New(Platform platform, int count = 1) {
        // A new mission already holds one flight group, so the loop clicks Add / Insert count - 1
        // times: count 3 clicks twice, and count 1 clicks not at all. The assertion then checks
        // that each click added exactly one.
        ASSERT_TRUE(NewMissionOf(platform));
        for (int i = 1; i < count; ++i) Button("IDbutton", 0)->click();
        ASSERT_EQ(session->doc.flightGroupCount(platform), count);
    }

    // A missing widget records a non-fatal failure that names it, and returns null. The test goes
    // on and the caller gets null.
    template <class T>
    T* W(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QPushButton* Button(const char* control, int i) {
        return W<QPushButton>(QStringLiteral("%1(%2)").arg(control).arg(i));
    }
    QLabel* RowName(int row) { return W<QLabel>(QStringLiteral("IDflightName(%1)").arg(row)); }
    QLineEdit* NameBox() { return W<QLineEdit>("IDcargo(0)"); }
    // The status panel label; the tests compare its text with craft type names.
    QString Status() { return W<QLabel>("IDrelayC")->text(); }

    // Flight group i's initial point, in km (TIE Fighter).
    void PutPoint(int i, double x, double y) {
        // This writes straight into the document, bypassing the editor. The window shows the
        // change only after a later editor action, such as select, Add or Paste, refreshes the
        // parts. i must index an existing flight group.
        auto& fg = session->doc.tie.flightGroups[static_cast<std::size_t>(i)];
        fg.setUInt16(TieFlightGroup::waypointX, WriteCoordinateWord(x), 0);
        fg.setUInt16(TieFlightGroup::waypointY, WriteCoordinateWord(y), 0);
    }
    void PutName(int i, const std::string& name) {
        session->doc.tie.flightGroups[static_cast<std::size_t>(i)].setRawText(TieFlightGroup::name,
                                                                              name);
    }

    MapGrid* map = nullptr;
};

// Flight group 0 is renamed and moved, then copied; flight group 1 is still the default until the
// paste.
TEST_F(CrossPartTest, PasteRefreshesTheRosterThePanelAndTheMap) {
    New(Platform::TieFighter, 2);
    PutName(0, "Alpha");
    PutPoint(0, 5.0, -4.0);
    window->editor().selectFlightGroup(0);
    Button("IDbutton", 2)->click();  // Copy
    window->editor().selectFlightGroup(1);
    // These preconditions show that flight group 1 starts with the default name and point, so the
    // expectations below can only pass through the paste.
    ASSERT_EQ(NameBox()->text(), "New Flight");
    ASSERT_EQ(map->iconCentreKm(1), QPointF(0.0, 0.0));
    // Clearing the dirty mark lets the last check see that the paste alone marked the mission
    // changed.
    session->state.dirty = 0;

    Button("IDbutton", 3)->click();  // Paste
    EXPECT_EQ(RowName(1)->text(), "Alpha");
    EXPECT_EQ(NameBox()->text(), "Alpha");
    EXPECT_EQ(map->iconCentreKm(1), QPointF(5.0, -4.0));
    EXPECT_EQ(session->state.dirty, 1);
}

TEST_F(CrossPartTest, AddAndRemovePlaceTheMapIcons) {
    New(Platform::TieFighter, 2);
    PutPoint(1, 8.0, -6.0);
    window->editor().selectFlightGroup(0);
    // With only flight groups 0 and 1 there is no icon 2 before the Add.
    ASSERT_FALSE(map->iconVisible(2));

    Button("IDbutton", 0)->click();  // Add after flight group 0: 1 moves to 2
    EXPECT_TRUE(map->iconVisible(2));
    EXPECT_EQ(map->iconCentreKm(2), QPointF(8.0, -6.0));
    // "(O)" marks the selected flight group, which after the Add is the new one at index 1. The
    // name box likewise shows its default name.
    EXPECT_EQ(map->iconCaption(1), "(O)");
    EXPECT_EQ(NameBox()->text(), "New Flight");

    window->editor().selectFlightGroup(1);
    Button("IDbutton", 1)->click();  // Remove the new one: 2 moves back to 1
    EXPECT_FALSE(map->iconVisible(2));
    EXPECT_EQ(map->iconCentreKm(1), QPointF(8.0, -6.0));
}

TEST_F(CrossPartTest, NextAndPreviousRefreshTheRosterThePanelAndTheMap) {
    New(Platform::TieFighter, 3);
    PutName(1, "Beta");
    window->editor().selectFlightGroup(0);
    // With flight group 0 selected, Previous (Command1(1)) starts disabled.
    ASSERT_FALSE(Button("Command1", 1)->isEnabled());

    Button("Command1", 0)->click();  // Next
    EXPECT_EQ(session->roster.currentIndex, 1);
    EXPECT_EQ(NameBox()->text(), "Beta");
    // The selected row is painted dark green. Row 0, which was just left, keeps the blue hover
    // colour.
    EXPECT_TRUE(RowName(1)->autoFillBackground());
    EXPECT_EQ(RowName(1)->palette().color(QPalette::Window), QColor(0, 64, 0));
    EXPECT_EQ(RowName(0)->palette().color(QPalette::Window), QColor(0, 0, 128));  // hovered
    // The selected icon has caption "(O)" and the others have "(X)".
    EXPECT_EQ(map->iconCaption(1), "(O)");
    EXPECT_EQ(map->iconCaption(0), "(X)");
    EXPECT_TRUE(Button("Command1", 1)->isEnabled());

    Button("Command1", 1)->click();  // Previous
    EXPECT_EQ(session->roster.currentIndex, 0);
    EXPECT_EQ(NameBox()->text(), "New Flight");
    EXPECT_TRUE(RowName(0)->autoFillBackground());
    EXPECT_EQ(map->iconCaption(0), "(O)");
    EXPECT_FALSE(Button("Command1", 1)->isEnabled());
    EXPECT_EQ(session->state.dirty, 1);  // from the Add / Insert of New only
}

TEST_F(CrossPartTest, OpeningBuildsTheGlobalGroupAndUnitLists) {
    // An XvT mission of three flight groups in global groups 7, 3, 7 and
    // units 2, 2, 9, saved to a file.
    Session source;
    MakeNewMission(source.doc, source.state, Platform::Xvt, "/tmp/untitled.tie");
    auto& xvt = source.doc.xvt;
    const std::uint8_t groups[3] = {7, 3, 7};
    const std::uint8_t units[3] = {2, 2, 9};
    for (int i = 0; i < 3; ++i) {
        // Slots 1 and 2 become copies of flight group 0, so all three are complete before their
        // group and unit are set. For i = 0 this is a self-copy.
        xvt.flightGroups[i] = xvt.flightGroups[0];
        xvt.flightGroups[i].setByte(XvtFlightGroup::globalGroup, groups[i]);
        xvt.flightGroups[i].setByte(XvtFlightGroup::globalUnit, units[i]);
    }
    // The header count makes the built file hold three flight groups.
    xvt.header.setInt16(XvtHeader::flightGroupCount, 3);
    SaveResult built = BuildMissionFile(source.doc, source.state);
    ASSERT_TRUE(built.ok) << built.error;
    const QString path = dir.filePath("groups.tie");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(QFile::encodeName(path).toStdString(), built.bytes, error));

    // The fake prompt answers the Open dialog with this path.
    prompts.fileAnswers.push_back(path);
    ASSERT_TRUE(window->OpenMission());
    const auto& list = session->doc.xvt.globalGroupList;
    // On opening, the lists come out ascending with duplicates dropped. Groups 7, 3, 7 give 3, 7
    // and units 2, 2, 9 give 2, 9.
    EXPECT_EQ(list[0], 3);
    EXPECT_EQ(list[1], 7);
    EXPECT_EQ(session->doc.xvt.globalUnitList[0], 2);
    EXPECT_EQ(session->doc.xvt.globalUnitList[1], 9);
}

TEST_F(CrossPartTest, ARenameShowsOnTheRosterRowAndTheShipLists) {
    New(Platform::TieFighter, 2);
    // Two ships give each ship list two numbered entries.
    session->doc.tie.flightGroups[1].setByte(TieFlightGroup::craftCount, 2);  // two ships
    window->editor().selectFlightGroup(1);

    NameBox()->clear();
    QTest::keyClicks(NameBox(), "Red");
    EXPECT_EQ(RowName(1)->text(), "Red");
    EXPECT_EQ(RowName(0)->text(), "New Flight  ");
    // Each entry is the ship number and the name. IDgeneral(0) puts "None" last and IDgeneral(22)
    // puts it first.
    EXPECT_EQ(Items(W<QComboBox>("IDgeneral(0)")), (QStringList{"1 Red", "2 Red", "None"}));
    EXPECT_EQ(Items(W<QComboBox>("IDgeneral(22)")), (QStringList{"None", "1 Red", "2 Red"}));
}

TEST_F(CrossPartTest, ShipListsShowAWholeNameInsideTheFixedWindow) {
    // The longest names each game keeps, on a flight group of twelve ships.
    struct Case {
        Platform platform;
        std::string name;
    };
    const Case cases[] = {{Platform::Xvt, "Red Squadron Leader!"},
                          {Platform::TieFighter, "Mon Calamari"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new mission; the close at the end of the loop leaves the window empty
        // for the next one.
        New(c.platform);
        if (c.platform == Platform::Xvt) {
            auto& fg = session->doc.xvt.flightGroups[0];
            fg.setRawText(XvtFlightGroup::name, c.name, '\0');
            fg.setByte(XvtFlightGroup::craftCount, 12);
        } else {
            PutName(0, c.name);
            session->doc.tie.flightGroups[0].setByte(TieFlightGroup::craftCount, 12);
        }
        window->editor().selectFlightGroup(0);
        // The window is shown on the General tab and events are processed, so the lists have their
        // laid-out widths before they are measured.
        window->show();
        W<QTabWidget>("IDmainTabs")->setCurrentIndex(1);
        QApplication::processEvents();

        // With twelve ships the widest entry is the two-digit one, for example "12 Mon Calamari".
        const QString longest = QString::fromStdString("12 " + c.name);
        for (const char* name : {"IDgeneral(0)", "IDgeneral(22)"}) {
            auto* list = W<FittedList>(name);
            ASSERT_TRUE(Items(list).contains(longest)) << name;
            // The list must be at least as wide as its widest item needs, so no name is cut.
            const int needed =
                list->widthForText(WidestLineWidth(list->fontMetrics(), Items(list)));
            EXPECT_GE(list->width(), needed) << name;
        }
        // The page keeps every control inside the window.
        QWidget* page = W<QWidget>("generalPage");
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Only visible direct children of the panel content are checked. Each right edge,
            // mapped into page coordinates, must not pass the page width.
            if (!w->isVisible() || w->parentWidget() != W<QWidget>("generalPanelContent")) continue;
            EXPECT_LE(w->mapTo(page, QPoint(w->width(), 0)).x(), page->width())
                << w->objectName().toStdString();
        }
        // With the dirty mark cleared, the close goes ahead without asking to save.
        session->state.dirty = 0;
        ASSERT_TRUE(window->CloseMission());
    }
}

TEST_F(CrossPartTest, AnIffCodeColoursTheRosterRow) {
    New(Platform::TieFighter, 2);
    window->editor().selectFlightGroup(1);
    auto* iff = W<QComboBox>("IDgeneral(7)");
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The test
    // emits it itself so the handler runs as it would for a pick.
    iff->setCurrentIndex(1);
    emit iff->activated(1);
    EXPECT_EQ(RowName(1)->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_EQ(RowName(1)->palette().color(QPalette::Window), QColor(64, 0, 0));
}

TEST_F(CrossPartTest, ACraftTypeShowsInTheStatusPanel) {
    New(Platform::TieFighter);
    auto* craft = W<QComboBox>("IDgeneral(2)");
    craft->setCurrentIndex(4);
    emit craft->activated(4);
    // The status panel names the chosen craft type, here index 4 for TIE Fighter.
    EXPECT_EQ(Status().toStdString(), CraftTypeName(Platform::TieFighter, 4));
}

TEST_F(CrossPartTest, CopyAndRemoveEnableTheClipboardMenuEntries) {
    New(Platform::TieFighter, 3);
    QAction* clearMe = W<QAction>("IDclipItem(0)");
    QAction* clearAll = W<QAction>("IDclipItem(1)");
    // Before any Copy the clipboard is empty, so its entry is disabled.
    ASSERT_FALSE(clearMe->isEnabled());
    Button("IDbutton", 2)->click();  // Copy
    EXPECT_TRUE(clearMe->isEnabled());
    EXPECT_TRUE(clearAll->isEnabled());
    EXPECT_TRUE(Button("IDbutton", 3)->isEnabled());  // Paste
    // The clipboard row label shows the copied flight group's name.
    EXPECT_EQ(W<QLabel>("IDflightNameC(0)")->text(), "New Flight  ");

    // Clearing everything disables both the clipboard entry and Paste.
    clearAll->trigger();
    EXPECT_FALSE(clearMe->isEnabled());
    EXPECT_FALSE(Button("IDbutton", 3)->isEnabled());

    Button("IDbutton", 1)->click();  // Remove is a cut
    // Removing the current flight group puts it on the clipboard, so the entries and Paste enable
    // again.
    EXPECT_TRUE(clearMe->isEnabled());
    EXPECT_TRUE(clearAll->isEnabled());
    EXPECT_TRUE(Button("IDbutton", 3)->isEnabled());
}

TEST_F(CrossPartTest, HoverOnAMapIconMarksTheRosterRowAndTheReverse) {
    New(Platform::TieFighter, 3);
    // The window is placed, shown and exposed so that mapToGlobal gives real screen positions for
    // the mouse event below.
    window->move(30, 30);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->editor().selectFlightGroup(0);
    // Giving flight group 2 its own craft type lets the status check tell the hovered flight group
    // from the selected one.
    session->doc.tie.flightGroups[2].setByte(TieFlightGroup::craftType, 5);

    // Hovering through the editor marks row 2 in blue and icon 2 in yellow, and shows flight group
    // 2's craft in the status panel.
    window->editor().hoverFlightGroup(2);
    EXPECT_TRUE(RowName(2)->autoFillBackground());
    EXPECT_EQ(RowName(2)->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(map->iconColour(2), QColor(255, 255, 128));
    EXPECT_EQ(Status().toStdString(), CraftTypeName(Platform::TieFighter, 5));

    // The pointer on roster row 1 colours icon 1.
    QLabel* row = RowName(1);
    const QPointF local(5, 5);
    QMouseEvent move(QEvent::MouseMove, local, row->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The move event is sent straight to row 1's label at (5, 5). Flight group 1 becomes the
    // hovered one, and icon 2 returns to its plain colour.
    QApplication::sendEvent(row, &move);
    EXPECT_EQ(map->iconColour(1), QColor(255, 255, 128));
    EXPECT_EQ(map->iconColour(2), QColor(128, 128, 255));
}

TEST_F(CrossPartTest, ClosingEmptiesEveryPart) {
    New(Platform::TieFighter, 2);
    // The copy fills the clipboard, so the check below shows that closing empties it.
    Button("IDbutton", 2)->click();  // Copy
    // The close asks a question; the script answers No through IDbutton(1), and the close goes on.
    prompts.modalScripts.push_back([](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("IDbutton(1)"))->click();  // No
    });
    ASSERT_TRUE(window->CloseMission());
    EXPECT_EQ(RowName(0)->text(), "");
    EXPECT_EQ(W<QLabel>("IDflightNameC(0)")->text(), "");
    EXPECT_FALSE(W<QAction>("IDclipItem(0)")->isEnabled());
    EXPECT_FALSE(map->iconVisible(0));
    // All fourteen roster buttons, 0 through 13, and both Next / Previous buttons must end
    // disabled.
    for (int b = 0; b <= 13; ++b) EXPECT_FALSE(Button("IDbutton", b)->isEnabled()) << b;
    for (int b = 0; b < 2; ++b) EXPECT_FALSE(Button("Command1", b)->isEnabled()) << b;
}

}  // namespace
}  // namespace qmr
