/*
 * Drives the briefing player against a scripted briefing on both games. The fixture loads a
 * mission with three flight groups, names them, and overwrites one briefing's events and strings
 * with kScript. It then restarts the edit history and copies every briefing, so each test can
 * prove at its end that playing, seeking and rendering left the document and its dirty count as
 * they were. Each test opens a player with Open() and moves it by seek, the play clock, its
 * buttons or the editing dialogs. It then checks the frame the player computes, the scene and map
 * picture built from that frame, the event marks and the widgets that show the tick.
 */
#include "views/briefing_player.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>
#include <vector>

#include "briefing/animation_dialog.h"
#include "briefing/map_texts_dialog.h"
#include "document/coordinates.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"
#include "views/view_window.h"
#include "views/view_commands.h"

namespace qmr {
namespace {

using Row = Briefing::EventRow;
using testing::Retype;

// Turns kilometres into the signed coordinate words an event stores, at 160 words to the
// kilometre, truncated toward zero: Words(2) is 320, Words(-1.5) is -240 and Words(0.1) is 16.
constexpr std::int16_t Words(double km) { return static_cast<std::int16_t>(km * 160); }

// A briefing as a designer writes one (flight groups 0..2 are "Alpha 1"..).
const std::vector<Row> kScript = {
    {0, 4, 0, 0, 0, 0},             // 0 title: text 0
    {0, 5, 1, 0, 0, 0},             // 1 caption: text 1
    {10, 6, 0, Words(2), Words(-1.5), 0},   // 2 centre
    {20, 9, 1, 0, 0, 0},            // 3 Box #1 around Alpha 2
    {20, 13, 7, 0, 0, 0},           // 4 Box #5 around a flight group that does not exist
    {30, 18, 2, Words(3), Words(-4), 1},    // 5 Tag #1: "Convoy" at (3, -4), Red
    {30, 26, 0, 0, 0, 0},           // 6 a command no list names
    {50, 3, 0, 0, 0, 0},            // 7 clear text
    {60, 8, 0, 0, 0, 0},            // 8 clear boxes
    {60, 4, 2, 0, 0, 0},            // 9 title: text 2
};

// One row of the first test's table: what the player must show after seeking to one tick.
struct Expected {
    int tick;
    QString title, caption;
    std::vector<int> boxes;  // boxed flight groups, slot by slot, -1 when empty
    QString tag0;
    // The index of the last event that has played by that tick. At 25 the events at ticks 0, 10
    // and 20 have run, so it is 4; at tick 0 only the title and caption have run, so it is 1.
    int lastEvent;
};

// The parameter picks the game: false loads a TIE Fighter mission and true loads an XvT one.
class BriefingPlayerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Three flight groups, so indices 0 to 2 exist and Box #5's flight group 7 does not.
        mission = std::make_unique<testing::LoadedMission>(GetParam(), 3, 11);
        // Builds the names by character arithmetic: '1' + fg gives Alpha 1, Alpha 2 and Alpha 3.
        for (int fg = 0; fg < 3; ++fg) mission->setName(fg, std::string("Alpha ") + static_cast<char>('1' + fg));
        session().state.fileNumber = 1;  // a mission is open
        // XvT: the script is briefing 3's; the others stay as loaded.
        briefing = GetParam() ? 2 : 0;
        Briefing& b = Brief();
        // Every event slot is cleared first, so no loaded event is left after the script.
        b.events.fill(Row{});
        for (std::size_t r = 0; r < kScript.size(); ++r) b.events[r] = kScript[r];
        // The end event sits just after the last scripted row, at tick 9999; eventCount counts
        // only the ten scripted rows, not the end event.
        b.events[kScript.size()] = {9999, kEndEventCommand, 0, 0, 0, 0};
        b.eventCount = static_cast<std::int16_t>(kScript.size());
        // The timeline runs to tick 100, and the slider's maximum and the tick readout follow it.
        b.setRunningTime(100);
        // The tests expect title and caption text n to come from string 32 + n, so text 0 is
        // string 32. A tag's text comes from the string its event names, so Tag #1 reads string 2.
        for (int s = 0; s < 64; ++s) b.strings[static_cast<std::size_t>(s)].clear();
        b.strings[2] = "Convoy";
        b.strings[32] = "Operation Daybreak";
        b.strings[33] = "Escort the convoy.";
        b.strings[34] = "Second title";
        // History restarts after the arranging, so these writes are not undoable and undo in the
        // edit test stops at this script.
        mission->editor.startHistory();
        session().state.dirty = 0;
        // The snapshot ExpectUnchanged compares against; tests that rearrange the briefing before
        // opening a player take it again.
        loaded = session().doc.briefings;
    }
    Session& session() { return *mission->session; }
    Briefing& Brief() { return session().doc.briefings[static_cast<std::size_t>(briefing)]; }
    // Puts the player on the fixture's briefing, shows it, and lets the queued show and layout
    // events run before the test reads sizes or clicks.
    std::unique_ptr<BriefingPlayer> Open() {
        auto p = std::make_unique<BriefingPlayer>(mission->editor);
        p->goTo(briefing, -1);
        p->show();
        QCoreApplication::processEvents();
        return p;
    }
    // Flattens the frame's box slots for comparison, writing -1 for a slot that is not shown,
    // whatever flight group it still holds.
    static std::vector<int> Boxes(const BriefingFrame& f) {
        std::vector<int> boxes;
        for (const BriefingBox& b : f.boxes) boxes.push_back(b.shown ? b.flightGroup : -1);
        return boxes;
    }
    template <class T>
    static T* W(const QWidget* w, const QString& name) {
        T* found = w->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Both the dirty count and every briefing must match the snapshot, so viewing never counts as
    // an edit.
    void ExpectUnchanged() {
        EXPECT_EQ(session().state.dirty, 0);
        EXPECT_TRUE(session().doc.briefings == loaded);
    }

    std::unique_ptr<testing::LoadedMission> mission;
    int briefing = 0;
    std::array<Briefing, kXvtBriefingCount + 1> loaded{};
};

TEST_P(BriefingPlayerTest, TheFrameAtATickHoldsTheTextsBoxesAndTags) {
    auto p = Open();
    EXPECT_EQ(p->briefing(), briefing);
    // The timeline end comes from the running time set in SetUp.
    EXPECT_EQ(p->timelineEnd(), 100);
    EXPECT_EQ(W<QSlider>(p.get(), "IDtimeline")->maximum(), 100);
    // Eight box slots, all empty.
    const std::vector<int> none(8, -1);
    // Box #1 holds flight group 1 (Alpha 2) and Box #5 holds flight group 7; the frame keeps 7
    // even though no such group exists.
    const std::vector<int> boxed = {1, -1, -1, -1, 7, -1, -1, -1};
    // At 55, the clear-text event at 50 has emptied the title and caption but left the boxes and
    // tag. At 100 the boxes are cleared and title text 2 is up, while the caption stays empty.
    for (const Expected& e : {Expected{0, "Operation Daybreak", "Escort the convoy.", none, "", 1},
                              Expected{25, "Operation Daybreak", "Escort the convoy.", boxed, "", 4},
                              Expected{30, "Operation Daybreak", "Escort the convoy.", boxed, "Convoy", 6},
                              Expected{55, "", "", boxed, "Convoy", 7},
                              Expected{100, "Second title", "", none, "Convoy", 9}}) {
        p->seek(e.tick);
        const BriefingFrame& f = p->frame();
        EXPECT_EQ(p->tick(), e.tick);
        EXPECT_EQ(p->scene().title, e.title) << e.tick;
        EXPECT_EQ(p->scene().caption, e.caption) << e.tick;
        EXPECT_EQ(Boxes(f), e.boxes) << e.tick;
        EXPECT_EQ(p->scene().tagTexts[0], e.tag0) << e.tick;
        EXPECT_EQ(f.lastEvent, e.lastEvent) << e.tick;
        EXPECT_EQ(W<QLabel>(p.get(), "IDtickReadOut")->text(), QStringLiteral("Tick %1 of 100").arg(e.tick));
        EXPECT_EQ(W<QSlider>(p.get(), "IDtimeline")->value(), e.tick);
    }
    // Tick 40 lies past both the centre event and the tag event, so their words come back in
    // kilometres: 320 / 160 = 2 and -240 / 160 = -1.5.
    p->seek(40);
    EXPECT_DOUBLE_EQ(p->frame().centreXKm, 2);
    EXPECT_DOUBLE_EQ(p->frame().centreYKm, -1.5);
    EXPECT_DOUBLE_EQ(p->frame().tags[0].xKm, 3);
    EXPECT_DOUBLE_EQ(p->frame().tags[0].yKm, -4);
    EXPECT_EQ(p->frame().tags[0].colour, 1);
    // The flight groups stand on this briefing's map.
    ASSERT_EQ(p->scene().picture.markers.size(), 3u);
    // A marker's label is its flight group's number counted from 1, followed by its name.
    EXPECT_EQ(p->scene().picture.markers[1].label, "2 Alpha 2");
    // One mark per event; the unknown command's mark is there, not known.
    ASSERT_EQ(p->marks().size(), kScript.size());
    EXPECT_FALSE(p->marks()[6].known);
    ExpectUnchanged();
}

TEST_P(BriefingPlayerTest, TheMapDrawsTheFlightGroupsAtTheBriefingsPlacesWithTheFramesItems) {
    // Flight group 2's place on this briefing's map (TIE Fighter point 14,
    // XvT briefing 3: point 16), and a place on another briefing's map.
    const int point = GetParam() ? 14 + briefing : 14;
    // Writes waypoint `at` of flight group fg, as coordinate words, on the live game's record.
    const auto place = [&](int fg, int at, double x, double y) {
        if (GetParam()) {
            session().doc.xvt.flightGroups[static_cast<std::size_t>(fg)].setUInt16(XvtFlightGroup::waypointX, WriteCoordinateWord(x), at);
            session().doc.xvt.flightGroups[static_cast<std::size_t>(fg)].setUInt16(XvtFlightGroup::waypointY, WriteCoordinateWord(y), at);
        } else {
            session().doc.tie.flightGroups[static_cast<std::size_t>(fg)].setUInt16(TieFlightGroup::waypointX, WriteCoordinateWord(x), at);
            session().doc.tie.flightGroups[static_cast<std::size_t>(fg)].setUInt16(TieFlightGroup::waypointY, WriteCoordinateWord(y), at);
        }
    };
    place(1, point, 4.5, -2);
    // Waypoint 0 gets a distinct place, so a marker at (9, 9) would show that the wrong waypoint
    // was read.
    place(1, 0, 9, 9);  // the initial position does not count
    auto p = Open();
    p->seek(30);
    const MapPicture& picture = p->scene().picture;
    ASSERT_EQ(picture.markers.size(), 3u);
    EXPECT_EQ(picture.markers[1].flightGroup, 1);
    EXPECT_EQ(picture.markers[1].at, (PlanePoint{4.5, -2}));
    EXPECT_EQ(picture.title, "Operation Daybreak");
    EXPECT_EQ(picture.caption, "Escort the convoy.");
    // Box #1 around flight group 2 and Box #5 around one that does not
    // exist (nothing to draw it around); Tag #1 in red at (3, -4).
    ASSERT_EQ(picture.boxes.size(), 2u);
    EXPECT_EQ(picture.boxes[0].flightGroup, 1);
    EXPECT_EQ(picture.boxes[1].flightGroup, 7);
    ASSERT_EQ(picture.tags.size(), 1u);
    EXPECT_EQ(picture.tags[0].text, "Convoy");
    EXPECT_EQ(picture.tags[0].at, (PlanePoint{3, -4}));
    EXPECT_EQ(picture.tags[0].colour, BriefingTagColour(1));

    // The view is centred on "Center Map"'s point at the default span; the
    // map keeps the frame's proportions inside the canvas.
    const QImage frame = p->renderFrame(QSize(600, 400));
    const MapView& view = p->mapScene().view();
    EXPECT_EQ(view.centre, (PlanePoint{2, -1.5}));
    EXPECT_DOUBLE_EQ(view.span, kDefaultSpanKm);
    EXPECT_EQ(QSize(view.width, view.height), QSize(400, 400));
    // The letterbox is not the map's black.
    EXPECT_NE(frame.pixelColor(5, 200), frame.pixelColor(300, 5));

    // Flight groups on one spot: their labels never lie on each other.
    for (int fg = 0; fg < 3; ++fg) place(fg, point, 1, 1);
    // Tells the editor that waypoints changed, so the player rebuilds its picture before the next
    // render.
    mission->editor.flightGroupCoordinatesChanged(0);
    p->renderFrame(QSize(600, 400));
    std::vector<QRectF> labels;
    for (int m = 0; m < 3; ++m)
        if (const auto r = p->mapScene().labelRect(m)) labels.push_back(*r);
    EXPECT_GE(labels.size(), 2u);
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(labels[i].intersects(labels[j]));
}

TEST_P(BriefingPlayerTest, SeekingBackwardGivesTheFramePlayingForwardGives) {
    auto p = Open();
    p->play();
    EXPECT_TRUE(p->playing());
    EXPECT_EQ(W<QPushButton>(p.get(), "IDplayPause")->text(), "Pause");
    // Frames for ticks 0 to 100, recorded while playing, to compare with the frames reached by
    // seeking.
    std::vector<BriefingFrame> played(101);
    played[0] = p->frame();
    // At the default rate of 20 ticks a second a tick is 50 ms.
    EXPECT_EQ(p->ticksPerSecond(), BriefingPlayer::kDefaultTicksPerSecond);
    for (int t = 1; t <= 100; ++t) {
        // 50 ms at 20 ticks a second is exactly one tick.
        p->advanceClock(50);
        ASSERT_EQ(p->tick(), t);
        played[static_cast<std::size_t>(t)] = p->frame();
    }
    EXPECT_FALSE(p->playing());  // stopped at the end
    EXPECT_EQ(W<QPushButton>(p.get(), "IDplayPause")->text(), "Play");
    // Seeks back from 100 in steps of three, down to tick 1. Each frame reached by moving the
    // slider must equal the frame play computed at that tick.
    for (int t = 100; t >= 0; t -= 3) {
        W<QSlider>(p.get(), "IDtimeline")->setValue(t);  // as a drag of the handle does
        EXPECT_EQ(p->frame(), played[static_cast<std::size_t>(t)]) << t;
    }
    // Previous and next event.
    p->seek(25);
    // From 25, next event goes to the first event tick after it, 30. Previous event goes to the
    // latest event tick strictly before the current one: 20, then 10.
    W<QPushButton>(p.get(), "IDnextEvent")->click();
    EXPECT_EQ(p->tick(), 30);
    W<QPushButton>(p.get(), "IDpreviousEvent")->click();
    EXPECT_EQ(p->tick(), 20);
    W<QPushButton>(p.get(), "IDpreviousEvent")->click();
    EXPECT_EQ(p->tick(), 10);
    ExpectUnchanged();
}

TEST_P(BriefingPlayerTest, SelectingAnEventInTheAnimationEditorSeeksAndAMarkSelectsIt) {
    auto p = Open();
    BriefingAnimationDialog dialog(mission->editor);
    dialog.show();
    QCoreApplication::processEvents();
    auto* events = W<QListWidget>(&dialog, "IDcommands");
    if (GetParam()) {
        // The editor shows briefing 1; choosing it there moves the player too.
        auto* chooser = W<QComboBox>(&dialog, "IDgeneral(3)");
        // Picking the fixture's briefing in the dialog's chooser moves the player to it as well.
        testing::Pick(chooser, briefing);
        EXPECT_EQ(p->briefing(), briefing);
    }
    // Choosing an event seeks the player to its time and makes it the chosen event: row 5 is the
    // tag at 30 and row 2 is the centre at 10.
    events->setCurrentRow(5);
    EXPECT_EQ(p->tick(), 30);
    EXPECT_EQ(p->chosenEvent(), 5);
    events->setCurrentRow(2);
    EXPECT_EQ(p->tick(), 10);

    // A click on event 8's mark (at tick 60) selects it in the editor.
    auto* strip = W<BriefingMarksStrip>(p.get(), "IDeventMarks");
    // Events 8 and 9 both sit at tick 60. A click at that x selects row 8 and fills its time box
    // with 60.
    const int x = static_cast<int>(std::round(strip->tickX(60)));
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(x, strip->height() / 2));
    EXPECT_EQ(events->currentRow(), 8);
    EXPECT_EQ(p->tick(), 60);
    EXPECT_EQ(W<QLineEdit>(&dialog, "IDunknown(0)")->text(), "60");

    if (GetParam()) {
        // On another briefing in the editor, a mark brings the editor to the player's.
        testing::Pick(W<QComboBox>(&dialog, "IDgeneral(3)"), 0);
        EXPECT_EQ(p->briefing(), 0);
        p->chooseBriefing(briefing);
        QCoreApplication::processEvents();
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(static_cast<int>(std::round(strip->tickX(30))), 8));
        EXPECT_EQ(dialog.currentBriefing(), briefing);
        EXPECT_EQ(events->currentRow(), 5);
    }
    ExpectUnchanged();
}

TEST_P(BriefingPlayerTest, EditsTextsAndUndoRedrawAtOnce) {
    auto p = Open();
    // Tick 20 is past the title event, so the title text is on screen when the title box is
    // edited.
    p->seek(20);
    {
        MapTextsDialog texts(mission->editor);
        // On XvT the dialog is pointed at the fixture's briefing before editing.
        if (GetParam()) testing::Pick(W<QComboBox>(&texts, "IDcondition"), briefing);
        Retype(W<QLineEdit>(&texts, "Text1(0)"), "Operation Nightfall");
        EXPECT_EQ(p->scene().title, "Operation Nightfall");
        // Row 2 of the string list is string 2, the Convoy tag's text.
        W<QListWidget>(&texts, "IDgeneral(1)")->setCurrentRow(2);
        Retype(W<QLineEdit>(&texts, "Text1(1)"), "Freighters");
    }
    p->seek(30);
    EXPECT_EQ(p->scene().tagTexts[0], "Freighters");
    {
        // The tag's event moves to tick 40: at 30 it no longer shows.
        BriefingAnimationDialog animation(mission->editor);
        if (GetParam()) testing::Pick(W<QComboBox>(&animation, "IDgeneral(3)"), briefing);
        W<QListWidget>(&animation, "IDcommands")->setCurrentRow(5);
        p->seek(30);
        // Retyping the time as 40 leaves the player at tick 30, but the tag event is no longer
        // played at that tick.
        Retype(W<QLineEdit>(&animation, "IDunknown(0)"), "40");
        EXPECT_EQ(p->tick(), 30);
        EXPECT_FALSE(p->frame().tags[0].shown);
        EXPECT_EQ(p->marks()[5].playTime, 40);
        // The event's line shows its new time beside its command.
        EXPECT_EQ(W<QListWidget>(&animation, "IDcommands")->item(5)->data(BriefingAnimationDialog::kEventTimeRole).toInt(), 40);
    }
    // These undos rely on each box's typing counting as one step, whatever the number of
    // keystrokes. One undo restores the time 30, and two more restore the tag text and then the
    // title.
    mission->editor.undo();
    EXPECT_TRUE(p->frame().tags[0].shown);
    EXPECT_EQ(p->marks()[5].playTime, 30);
    mission->editor.undo();
    mission->editor.undo();
    EXPECT_EQ(p->scene().title, "Operation Daybreak");
    EXPECT_EQ(p->scene().tagTexts[0], "Convoy");
    mission->editor.redo();
    EXPECT_EQ(p->scene().title, "Operation Nightfall");
}

TEST_P(BriefingPlayerTest, PlayInTheAnimationEditorAndTheViewMenuOpenThePlayer) {
    QWidget window;
    QMenu view;
    // The View menu's commands are built with window as owner, so the player they open becomes its
    // child and findChild finds it.
    AddViewCommands(view, mission->editor, window);
    QAction* item = view.findChild<QAction*>("viewBriefingPlayer");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(view.actions().contains(item));
    EXPECT_EQ(item->text(), "Briefing &Player");
    EXPECT_TRUE(item->isEnabled());
    BriefingAnimationDialog dialog(mission->editor);
    if (GetParam()) testing::Pick(W<QComboBox>(&dialog, "IDgeneral(3)"), briefing);
    W<QListWidget>(&dialog, "IDcommands")->setCurrentRow(3);
    // Play opens the player at the chosen row's time (event 3, at tick 20) and starts it; 500 ms
    // at 20 ticks a second then brings it to 30.
    W<QPushButton>(&dialog, "IDplay")->click();
    auto* player = window.findChild<BriefingPlayer*>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->briefing(), briefing);
    // It plays from the chosen event.
    EXPECT_EQ(player->tick(), 20);
    EXPECT_TRUE(player->playing());
    player->advanceClock(500);
    EXPECT_EQ(player->tick(), 30);
    EXPECT_EQ(player->windowTitle(), "Briefing Player");
    EXPECT_TRUE(W<QLabel>(player, "IDpreviewNote")->text().startsWith("A preview, not the game's own rendering."));
    player->close();
    // Triggering the menu item after closing shows the same player again instead of making a
    // second one.
    item->trigger();
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(window.findChildren<BriefingPlayer*>().size(), 1);
    ExpectUnchanged();
}

TEST_P(BriefingPlayerTest, SaveFrameWritesAPngThroughTheFileDialog) {
    auto p = Open();
    p->resize(700, 600);
    p->seek(30);
    QTemporaryDir dir;
    const QString path = dir.filePath("frame.png");
    // The queued path answers the Save dialog, so the click writes the file without a person.
    mission->prompts.fileAnswers.push_back(path);
    W<QPushButton>(p.get(), "IDsaveFrame")->click();
    ASSERT_EQ(mission->prompts.fileRequests.size(), 1u);
    const FileDialogRequest& asked = mission->prompts.fileRequests[0];
    EXPECT_EQ(asked.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(asked.title, "Save Frame");
    EXPECT_EQ(asked.defaultExtension, "png");
    // The suggested file name numbers briefings from 1.
    EXPECT_EQ(asked.initialFileName, QStringLiteral("briefing-%1-tick-30.png").arg(briefing + 1));
    QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    // The saved picture has the map widget's size, not the player's.
    EXPECT_EQ(saved.size(), W<QWidget>(p.get(), "IDbriefingMap")->size());
    // The red tag "Convoy" is in the picture; before it plays, no red is.
    auto hasRed = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 100 && c.blue() < 100) return true;
            }
        return false;
    };
    EXPECT_TRUE(hasRed(saved));
    // At 20 the tag event has not played yet, so a render there must hold no red.
    p->seek(20);
    EXPECT_FALSE(hasRed(p->renderFrame(saved.size())));
    EXPECT_TRUE(mission->prompts.messages.empty());
    // A folder that is not there: a message, no file.
    mission->prompts.fileAnswers.push_back(dir.filePath("missing/frame.png"));
    W<QPushButton>(p.get(), "IDsaveFrame")->click();
    ASSERT_EQ(mission->prompts.messages.size(), 1u);
    EXPECT_EQ(mission->prompts.messages[0].title, "Save Frame");
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/frame.png")));
    ExpectUnchanged();
}

TEST_P(BriefingPlayerTest, ThePlaybackRateIsASettingKeptForTheNextPlayer) {
    // Dropping the settings group makes this player start at the default rate, 20.
    ViewSettings().remove("briefingPlayer");
    {
        auto p = Open();
        EXPECT_EQ(W<QSpinBox>(p.get(), "IDticksPerSecond")->value(), 20);
        W<QSpinBox>(p.get(), "IDticksPerSecond")->setValue(40);
        // 250 ms at 40 ticks a second is 10 ticks.
        p->advanceClock(250);
        EXPECT_EQ(p->tick(), 10);
    }
    // The first player is gone by now; a new one reads the rate that player left.
    auto p = Open();
    EXPECT_EQ(p->ticksPerSecond(), 40);
    // Cleared again so that other tests see the default.
    ViewSettings().remove("briefingPlayer");
    ExpectUnchanged();
}

TEST_P(BriefingPlayerTest, StaysUsableBesideADialogModalToItsOwner) {
    QWidget window;
    auto* owned = new QPushButton(QStringLiteral("Owner's"), &window);
    int ownerClicks = 0;
    QObject::connect(owned, &QPushButton::clicked, [&] { ++ownerClicks; });
    window.show();
    // The player is a child of window, so window deletes it along with itself.
    auto* p = new BriefingPlayer(mission->editor, &window);
    p->goTo(briefing, -1);
    p->show();
    QCoreApplication::processEvents();
    // A click as the window system delivers it.
    const auto click = [](QWidget* top, QWidget* w) {
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
    };
    BriefingAnimationDialog dialog(mission->editor, &window);
    // The animation dialog is modal to window only. Its owner's button must ignore the click,
    // while the player still plays and steps.
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    click(&window, owned);
    EXPECT_EQ(ownerClicks, 0);
    auto* play = W<QPushButton>(p, "IDplayPause");
    click(p, play);
    EXPECT_TRUE(p->playing());
    p->pause();
    p->seek(0);
    click(p, W<QPushButton>(p, "IDnextEvent"));
    EXPECT_EQ(p->tick(), 10);
    // The player has no transient parent but has window as its parent widget, so it is a top-level
    // window of its own and the window-modal dialog does not block it.
    EXPECT_EQ(p->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(p->parentWidget(), &window);

    // Shown again while the dialog is open: usable as well.
    p->hide();
    p->show();
    QCoreApplication::processEvents();
    click(p, play);
    EXPECT_TRUE(p->playing());
    // With the dialog hidden, the owner takes clicks again.
    dialog.hide();
    QCoreApplication::processEvents();
    click(&window, owned);
    EXPECT_EQ(ownerClicks, 1);
    ExpectUnchanged();
}

TEST_P(BriefingPlayerTest, TheFrameKeepsOneShapeAndTheMapFollowsTheZoomAcrossAndDown) {
    // Flight group 2 at (4, -2) on this briefing's map; "Zoom Map" at tick
    // 0 and a centre at (1, 1).
    const int point = GetParam() ? 14 + briefing : 14;
    if (GetParam()) {
        auto& fg = session().doc.xvt.flightGroups[1];
        fg.setUInt16(XvtFlightGroup::waypointX, WriteCoordinateWord(4), point);
        fg.setUInt16(XvtFlightGroup::waypointY, WriteCoordinateWord(-2), point);
    } else {
        auto& fg = session().doc.tie.flightGroups[1];
        fg.setUInt16(TieFlightGroup::waypointX, WriteCoordinateWord(4), point);
        fg.setUInt16(TieFlightGroup::waypointY, WriteCoordinateWord(-2), point);
    }
    // x and y are the zoom event's words; spanX and spanY are the kilometres the map must show
    // across and down.
    struct Zoom {
        std::int16_t x, y;  // the event's words
        double spanX, spanY;
    };
    // Equal, unequal (the map is stretched down), and beyond the limits.
    for (const Zoom z : {Zoom{Words(1), Words(1), 50, 50}, Zoom{Words(2), Words(0.5), 25, 100},
                         Zoom{Words(0.1), 32767, 200, 1}}) {
        Briefing& b = Brief();
        // Event 2 becomes a zoom and event 3 a centre at (1, 1), both at tick 0, so both apply at
        // 25.
        b.events[2] = {0, 7, 0, z.x, z.y, 0};
        b.events[3] = {0, 6, 0, Words(1), Words(1), 0};
        // The briefing changed after SetUp, so the snapshot is taken again before opening.
        loaded = session().doc.briefings;
        auto p = Open();
        p->seek(25);
        const QImage frame = p->renderFrame(QSize(600, 400));
        const MapView& view = p->mapScene().view();
        // A 600 by 400 canvas always gives the map a 400 by 400 square, whatever the zoom.
        EXPECT_EQ(QSize(view.width, view.height), QSize(400, 400)) << z.spanY;
        EXPECT_DOUBLE_EQ(view.span, z.spanX);
        const QPointF at = p->mapScene().toPixel(p->scene().picture.markers[1].at);
        // A point lands at the view's centre pixel, 200, plus its offset from the centre scaled by
        // 400 / span. With span 50, x 4 gives 200 + 3 * 8 = 224 and y -2 gives 200 - 24 = 176.
        EXPECT_NEAR(at.x(), 200 + (4 - 1) * 400 / z.spanX, 1e-6) << z.spanY;
        EXPECT_NEAR(at.y(), 200 + (-2 - 1) * 400 / z.spanY, 1e-6) << z.spanY;
        // The grid's values would be wrong down a stretched map.
        EXPECT_EQ(p->scene().picture.grid, z.spanX == z.spanY);
        // The title's band runs across the whole frame, inside the border.
        EXPECT_EQ(frame.pixelColor(102, 3), frame.pixelColor(497, 3)) << z.spanY;
        // Column 97 is letterbox, while columns 102 and 497 both lie in the band, just inside the
        // frame's columns 100 to 500.
        EXPECT_NE(frame.pixelColor(97, 3), frame.pixelColor(102, 3)) << z.spanY;
        ExpectUnchanged();
    }
}

TEST_P(BriefingPlayerTest, FlightGroupLabelsKeepOffTheTags) {
    // Flight group 1 just left of where Tag #1 "Convoy" starts: its label
    // would go to the right, under the tag.
    const int point = GetParam() ? 14 + briefing : 14;
    for (int fg = 0; fg < 3; ++fg) {
        // Flight group 0 sits at x 2.6, 0.4 km left of the tag at (3, -4); groups 1 and 2 are far
        // off, at 31 and 32.
        const double x = fg == 0 ? 2.6 : 30.0 + fg;
        if (GetParam()) {
            auto& r = session().doc.xvt.flightGroups[static_cast<std::size_t>(fg)];
            r.setUInt16(XvtFlightGroup::waypointX, WriteCoordinateWord(x), point);
            r.setUInt16(XvtFlightGroup::waypointY, WriteCoordinateWord(-4), point);
        } else {
            auto& r = session().doc.tie.flightGroups[static_cast<std::size_t>(fg)];
            r.setUInt16(TieFlightGroup::waypointX, WriteCoordinateWord(x), point);
            r.setUInt16(TieFlightGroup::waypointY, WriteCoordinateWord(-4), point);
        }
    }
    loaded = session().doc.briefings;
    auto p = Open();
    p->seek(30);
    ASSERT_EQ(p->scene().picture.tags.size(), 1u);
    // The label and tag rectangles come from the last render, so one is made first.
    p->renderFrame(QSize(460, 460));
    const std::optional<QRectF> tag = p->mapScene().tagRect(p->scene().picture.tags[0]);
    ASSERT_TRUE(tag.has_value());
    const std::optional<QRectF> label = p->mapScene().labelRect(0);
    ASSERT_TRUE(label.has_value());
    EXPECT_FALSE(label->intersects(*tag)) << label->x() << "," << label->y() << " " << tag->x() << "," << tag->y();
    ExpectUnchanged();
}

TEST_P(BriefingPlayerTest, AClickOnTheTimelineJumpsToTheTickUnderThePointer) {
    auto p = Open();
    p->resize(700, 600);
    QCoreApplication::processEvents();
    auto* slider = W<QSlider>(p.get(), "IDtimeline");
    auto* marks = W<BriefingMarksStrip>(p.get(), "IDeventMarks");
    for (int tick : {37, 80, 100, 3}) {
        // Maps the x where the marks strip draws the tick into slider coordinates, so the click
        // lands at the same point of the track.
        const QPoint at = slider->mapFromGlobal(
            marks->mapToGlobal(QPoint(static_cast<int>(std::lround(marks->tickX(tick))), 0)));
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(at.x(), slider->height() / 2));
        // The click jumps straight to the tick under the pointer, not by a page step toward it.
        EXPECT_EQ(p->tick(), tick);
        EXPECT_EQ(W<QLabel>(p.get(), "IDtickReadOut")->text(), QStringLiteral("Tick %1 of 100").arg(tick));
    }
    ExpectUnchanged();
}

TEST_P(BriefingPlayerTest, TheSizeAndPlaceAreKeptForTheNextPlayer) {
    ViewSettings().remove("briefingPlayer");
    const QRect kept(140, 90, 720, 610);
    {
        // Moved by the window system and closed from its title bar (its
        // native window goes), then shown again: where it was left.
        auto p = Open();
        // Moving the native window stands for a move by the window system, and the widget's
        // geometry must follow it.
        p->windowHandle()->setGeometry(kept.translated(-20, 10));
        QCoreApplication::processEvents();
        ASSERT_EQ(p->geometry(), kept.translated(-20, 10));
        // Closing the native window, as the title bar's close does, hides the player; shown again,
        // it keeps its place.
        p->windowHandle()->close();
        QCoreApplication::processEvents();
        ASSERT_FALSE(p->isVisible());
        p->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(p->geometry(), kept.translated(-20, 10));
    }
    {
        auto p = Open();
        // The geometry is set on the widget and the player closed, so the next player opens there.
        p->setGeometry(kept);
        QCoreApplication::processEvents();
        p->close();
    }
    auto p = Open();
    EXPECT_EQ(p->geometry(), kept);
    // Taken down while open (the program ends): kept as well.
    p->setGeometry(kept.translated(30, 20));
    // Destroying the player while it is open also records its geometry.
    p.reset();
    EXPECT_EQ(Open()->geometry(), kept.translated(30, 20));
    ViewSettings().remove("briefingPlayer");
}

TEST_P(BriefingPlayerTest, WithNoMissionOpenItShowsNothingAndCannotPlay) {
    auto p = Open();
    // Marks the session as having no mission and no game, then tells the editor the mission was
    // replaced, so the player empties.
    session().state.fileNumber = -1;
    session().state.platform = Platform::None;
    mission->editor.missionReplacedNow();
    EXPECT_FALSE(W<QPushButton>(p.get(), "IDplayPause")->isEnabled());
    // With no mission, play() does nothing.
    p->play();
    EXPECT_FALSE(p->playing());
    EXPECT_TRUE(p->marks().empty());
}

TEST_P(BriefingPlayerTest, InputTheGameWouldNotHoldShowsWhatItCan) {
    Briefing& b = Brief();
    const std::vector<Row> events = {
        {0, 4, 500, 0, 0, 0},                // a text that is not there
        {0, 7, 0, Words(0.1), 32767, 0},         // zoom beyond its limits
        {0, 6, 0, 32767, -32768, 0},         // centre far outside the map
        {0, 9, 99, 0, 0, 0},                 // a box around no flight group
        {0, 18, 3, Words(1), Words(1), 44},          // a 250-character tag in no colour
        {0, 19, 3, -32768, 32767, 2},        // the same tag far outside
        {5, 2, 7, 7, 7, 7},                  // unknown commands
        {6, 31000, 0, 0, 0, 0},
    };
    b.events.fill(Row{});
    for (std::size_t r = 0; r < events.size(); ++r) b.events[r] = events[r];
    b.events[events.size()] = {9999, kEndEventCommand, 0, 0, 0, 0};
    b.eventCount = static_cast<std::int16_t>(events.size());
    // String 3 holds the 250-character text that both tag events name.
    b.strings[3] = std::string(250, 'W');
    // Each running time is tried on its own player: zero, the largest word, and a negative one,
    // which the timeline shows as 0.
    for (std::int16_t running : {std::int16_t{0}, std::int16_t{32767}, std::int16_t{-1}}) {
        b.setRunningTime(running);
        loaded = session().doc.briefings;
        auto p = Open();
        EXPECT_EQ(p->timelineEnd(), running < 0 ? 0 : running);
        // Seeking to the largest tick leaves every event behind the player.
        p->seek(32767);
        const BriefingFrame& f = p->frame();
        EXPECT_TRUE(f.title.shown);
        // Text 500 does not exist, so the title counts as shown but has no text.
        EXPECT_TRUE(p->scene().title.isEmpty());
        // A zoom word of 16 is held at kMinZoom across, and 32767 at kMaxZoom down.
        EXPECT_EQ(f.zoomX, kMinZoom);
        EXPECT_EQ(f.zoomY, kMaxZoom);
        // Values the frame has nothing to draw with are kept as given: flight group 99 and colour
        // 44.
        EXPECT_EQ(f.boxes[0].flightGroup, 99);
        EXPECT_EQ(p->scene().tagTexts[0].size(), 250);
        EXPECT_EQ(f.tags[0].colour, 44);
        EXPECT_EQ(p->marks().size(), events.size());
        EXPECT_FALSE(p->marks()[6].known);
        EXPECT_FALSE(p->marks()[7].known);
        // Odd canvas sizes, down to one pixel, still give an image of exactly that size.
        for (QSize size : {QSize(560, 460), QSize(1, 1), QSize(4000, 30)})
            EXPECT_EQ(p->renderFrame(size).size(), size);
        p->play();
        // An hour on the clock plays to the timeline's end and stops there.
        p->advanceClock(3600 * 1000);
        EXPECT_EQ(p->tick(), p->timelineEnd());
        ExpectUnchanged();
    }
}

// Runs every test once per game, named TieFighter and Xvt.
INSTANTIATE_TEST_SUITE_P(BothGames, BriefingPlayerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Xvt" : "TieFighter");
                         });

}  // namespace
}  // namespace qmr
