// The briefing player: plays a briefing of the open mission as the pilot
// will see it, beside the editors. A timeline from 0 to the briefing's
// "Total Running Time:" in clock ticks with a mark per event, play and
// pause, the previous and next event, the tick read out, the playback rate
// (a setting kept between runs), and "Save Frame..." to a PNG file. It
// holds the editor object, follows its signals and writes nothing into the
// mission: an edit anywhere redraws the frame at once.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "editor/core/briefing_frame.h"
#include "views/map_scene.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace qmr {

class BriefingPlayer;
class MissionEditor;

// A frame made ready to draw: the texts in the toolkit's strings, and the
// picture the shared map drawing shows (the flight groups at their places
// on the briefing's map, the boxes, the tags, the title and the caption).
struct BriefingScene {
    BriefingFrame frame;
    QString title;
    QString caption;
    std::array<QString, kBriefingSlots> tagTexts;
    MapPicture picture;
};

// The colour a tag of colour index `colour` is drawn in ("Green", "Red",
// "Purple", "Blue", "Purple", "White"; grey for an index beyond them).
QColor BriefingTagColour(int colour);

// The map of the frame shown.
class BriefingMapCanvas : public QWidget {
    Q_OBJECT
public:
    BriefingMapCanvas(BriefingPlayer& player, QWidget* parent);
    QSize sizeHint() const override { return {560, 460}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    BriefingPlayer& player_;
};

// A mark above the timeline for every event; a click on one chooses it.
class BriefingMarksStrip : public QWidget {
    Q_OBJECT
public:
    BriefingMarksStrip(const std::vector<BriefingMark>& marks, const QSlider& slider,
                       std::function<QString(int)> describe, QWidget* parent);
    QSize sizeHint() const override { return {200, 16}; }
    QSize minimumSizeHint() const override { return {40, 16}; }
    // The x of tick `tick` on the strip, under the slider's handle.
    double tickX(int tick) const;
    // The event whose mark is at x (the first of those at one place), -1.
    int eventAt(double x) const;
    void setChosen(int event);
    int chosen() const { return chosen_; }

signals:
    void markClicked(int event);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    const std::vector<BriefingMark>& marks_;
    const QSlider& slider_;
    std::function<QString(int)> describe_;
    int chosen_ = -1;
};

class BriefingPlayer : public QWidget {
    Q_OBJECT
public:
    // The playback rate when none was set: clock ticks per second.
    static constexpr int kDefaultTicksPerSecond = 20;
    static constexpr int kMaxTicksPerSecond = 1000;

    explicit BriefingPlayer(MissionEditor& editor, QWidget* parent = nullptr);
    ~BriefingPlayer() override;

    // The model the window shows.
    int briefing() const { return briefing_; }
    int tick() const { return scene_.frame.tick; }
    int timelineEnd() const { return end_; }
    const BriefingFrame& frame() const { return scene_.frame; }
    const BriefingScene& scene() const { return scene_; }
    const std::vector<BriefingMark>& marks() const { return marks_; }
    bool playing() const { return timer_.isActive(); }
    int ticksPerSecond() const;
    int chosenEvent() const;

    // Shows briefing `b` (0..7; TIE Fighter has only 0) from tick 0.
    void chooseBriefing(int b);
    // Shows briefing `b` at the time of its event `event` (-1: from tick 0).
    void goTo(int b, int event);
    // Moves to `tick`: backward it shows the frame anew, forward it plays on.
    void seek(int tick);
    void play();
    void pause();
    // The previous (-1) or next (+1) event's time.
    void stepEvent(int direction);
    // Plays on by `milliseconds` of the clock at the playback rate (what
    // the timer does; tests call it to play without waiting).
    void advanceClock(qint64 milliseconds);
    // Writes the frame as a PNG file to `path`; false with a message when
    // it cannot.
    bool saveFrame(const QString& path);
    // "Save Frame...": asks for the file, then saves.
    void SaveFrameAs();
    // Draws the frame into an image of the map's size.
    QImage renderFrame(QSize size);
    // Draws the frame into `area`: a square in its middle, whatever the
    // zoom, shows "Zoom Map"'s span across and its span down (each scale of
    // its own), with the title and the caption across the whole square;
    // the rest of the area is a dark border.
    void paintFrame(QPainter& painter, const QRectF& area);
    // The square of `area` the frame takes, in whole pixels (at least 1).
    static QRect FrameRect(const QRectF& area);
    // The drawing the frames are painted with (as last painted).
    MapScene& mapScene() { return mapScene_; }

    // The window's note on what it shows.
    static QString PreviewNote();

protected:
    // A closed player does not play on; its size and place are kept for
    // the next time it opens, in this run or the next.
    void hideEvent(QHideEvent* event) override;

private:
    const Briefing* shownBriefing() const;
    void Rebuild();           // everything after an edit or another mission
    void ShowTick(int tick);  // the frame, the slider and the read-out
    void BuildScene();
    void FillBriefingList();
    void OnTimer();
    void OnMarkClicked(int event);
    void OnEventChosen(int briefing, int event);
    void OnRateChanged(int rate);
    void SaveGeometry();

    MissionEditor& editor_;
    int briefing_ = 0;
    int end_ = 0;
    std::vector<BriefingMark> marks_;
    BriefingScene scene_;
    MapPicture flightGroups_;  // the markers of the briefing's map
    MapScene mapScene_;

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 clockMs_ = 0;       // clock time of the last tick reached
    double carriedTicks_ = 0;  // part of a tick played but not yet shown
    bool showing_ = false;

    QComboBox* briefingList_ = nullptr;  // IDplayerBriefing
    BriefingMapCanvas* canvas_ = nullptr;
    BriefingMarksStrip* marksStrip_ = nullptr;
    QSlider* slider_ = nullptr;          // IDtimeline
    QPushButton* previous_ = nullptr;
    QPushButton* playPause_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* saveFrame_ = nullptr;
    QLabel* readOut_ = nullptr;          // IDtickReadOut
    QLabel* eventLine_ = nullptr;        // IDplayerEvent
    QSpinBox* rate_ = nullptr;           // IDticksPerSecond
};

}  // namespace qmr
