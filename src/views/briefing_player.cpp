/*
 * Runs the briefing player window: a map canvas, a timeline slider with a strip of event marks
 * above it, play controls and read-outs. Rebuild takes the shown briefing's marks and timeline end
 * from the editor's document, places the flight groups and recomputes the frame at the current
 * tick. ShowTick moves that frame forward with AdvanceBriefingFrame, rebuilding the picture only
 * when needed. A precise QTimer feeds elapsed milliseconds into advanceClock, which turns them
 * into whole ticks. The showing_ flag marks slider changes made by the code, so the valueChanged
 * handler does not seek a second time.
 */
#include "views/briefing_player.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "editor/mission_editor.h"
#include "editor/qt_text.h"
#include "editor/start_folder.h"
#include "views/view_commands.h"
#include "views/view_window.h"

namespace qmr {

namespace {

const QString kTitle = QStringLiteral("Briefing Player");
const QString kSaveTitle = QStringLiteral("Save Frame");
const QString kRateKey = QStringLiteral("briefingPlayer/ticksPerSecond");
const QString kGeometryKey = QStringLiteral("briefingPlayer/geometry");
constexpr int kMarkReach = 4;  // pixels a click may miss a mark by
// Bounds on the timer interval. The interval is 1000 / ticks per second, so 10 ticks per second
// gives 100 ms and 100 gives 10, raised to 16. At high rates each timeout therefore advances
// several ticks.
constexpr int kFastestTimerMs = 16;
constexpr int kSlowestTimerMs = 100;

// The playback rate lives in the editor's settings, not in the mission.

const QColor kLetterbox(24, 24, 28);
const QColor kBoxColour(255, 255, 128);

// Converts the stored cp1252 text and turns CRLF and lone CR into LF. CRLF is replaced first; the
// other order would turn each CRLF into two line breaks.
QString Shown(const std::string& cp1252) {
    QString text = ToQString(cp1252);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The briefings a game's mission holds: one per XvT briefing set, TIE
// Fighter's one.
int BriefingCount(Platform platform) { return platform == Platform::Xvt ? kXvtBriefingCount : 1; }

// A click on the timeline's groove puts the handle under the pointer (the
// style's own answer moves it by a page).
class TimelineStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Every other hint comes from the base style.
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

QColor BriefingTagColour(int colour) {
    static const std::array<QColor, kBriefingTagColours> kColours = {
        QColor(60, 220, 60),  QColor(235, 60, 60),  QColor(200, 90, 240),
        QColor(90, 150, 255), QColor(200, 90, 240), QColor(245, 245, 245)};
    if (colour < 0 || colour >= kBriefingTagColours) return QColor(150, 150, 150);
    return kColours[static_cast<std::size_t>(colour)];
}

// ---------------------------------------------------------------- canvas

BriefingMapCanvas::BriefingMapCanvas(BriefingPlayer& player, QWidget* parent)
    : QWidget(parent), player_(player) {
    setObjectName(QStringLiteral("IDbriefingMap"));
    // Qt does not erase the background first; paintFrame fills the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(240, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BriefingMapCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The player draws the frame, so the canvas and renderFrame share one drawing path.
    player_.paintFrame(painter, rect());
}

// ---------------------------------------------------------------- marks

BriefingMarksStrip::BriefingMarksStrip(const std::vector<BriefingMark>& marks, const QSlider& slider,
                                       std::function<QString(int)> describe, QWidget* parent)
    : QWidget(parent), marks_(marks), slider_(slider), describe_(std::move(describe)) {
    setObjectName(QStringLiteral("IDeventMarks"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(false);
}

// Returns the x, in this strip's coordinates, of the slider handle's centre when it stands at
// `tick`, using the slider style's groove and handle rectangles. The marks therefore line up with
// the handle. For example, over 0 to 100 with 200 px of travel, tick 50 is 100 px into the travel.
double BriefingMarksStrip::tickX(int tick) const {
    QStyleOptionSlider opt;
    opt.initFrom(&slider_);
    opt.orientation = slider_.orientation();
    opt.minimum = slider_.minimum();
    opt.maximum = slider_.maximum();
    opt.sliderPosition = slider_.sliderPosition();
    opt.sliderValue = slider_.value();
    opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QRect groove = slider_.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, &slider_);
    const QRect handle = slider_.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &slider_);
    // The handle's travel: the groove width less the handle width, never negative.
    const int span = std::max(0, groove.width() - handle.width());
    // Ticks past the slider's range are drawn at its ends.
    const int clamped = std::clamp(tick, slider_.minimum(), slider_.maximum());
    const int pos = QStyle::sliderPositionFromValue(slider_.minimum(), slider_.maximum(), clamped, span);
    // The strip and the slider are separate widgets, so their gap is found through global
    // positions.
    const int offset = slider_.mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    return offset + groove.left() + handle.width() / 2.0 + pos;
}

// Finds the mark nearest to x within kMarkReach + 0.5 px and returns its event, or -1 when none is
// that close. The strict < keeps the earlier mark on a tie.
int BriefingMarksStrip::eventAt(double x) const {
    int found = -1;
    double best = kMarkReach + 0.5;
    for (const BriefingMark& m : marks_) {
        const double d = std::abs(tickX(m.playTime) - x);
        if (d < best) {
            best = d;
            found = m.event;
        }
    }
    return found;
}

void BriefingMarksStrip::setChosen(int event) {
    // No repaint when the choice is unchanged.
    if (chosen_ == event) return;
    chosen_ = event;
    update();
}

void BriefingMarksStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const int now = slider_.value();
    const int end = slider_.maximum();
    const int h = height();
    for (const BriefingMark& m : marks_) {
        // Rounding and adding half a pixel puts each mark on a pixel centre, so its edges stay
        // sharp.
        const double x = std::round(tickX(m.playTime)) + 0.5;
        const bool beyond = m.playTime > end;
        const bool played = m.playTime <= now;
        // Unknown commands are grey, played marks take the highlight colour and the rest the text
        // colour. A mark past the timeline's end is red whatever it is. Only known marks within
        // the end are filled; the others are outlines.
        QColor colour = !m.known ? QColor(140, 140, 140)
                        : played ? pal.color(QPalette::Highlight)
                                 : pal.color(QPalette::WindowText);
        if (beyond) colour = QColor(200, 80, 80);
        const QRectF mark(x - 2, 3, 4, h - 6);
        if (m.known && !beyond) {
            p.fillRect(mark, colour);
        } else {
            p.setPen(colour);
            p.drawRect(mark.adjusted(0, 0, -1, -1));
        }
    }
    // The chosen value indexes marks_ and is bounds-checked first, so -1 draws no frame.
    if (chosen_ >= 0 && chosen_ < static_cast<int>(marks_.size())) {
        const double x = std::round(tickX(marks_[static_cast<std::size_t>(chosen_)].playTime)) + 0.5;
        p.setPen(QPen(pal.color(QPalette::Highlight), 2));
        p.drawRect(QRectF(x - 4, 1, 8, h - 2));
    }
}

void BriefingMarksStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The button release counts as the click, and only for the left button.
    const int e = eventAt(event->position().x());
    if (e >= 0) emit markClicked(e);
}

bool BriefingMarksStrip::event(QEvent* event) {
    // The tooltip lists every mark with the found mark's play time, one line each, so stacked
    // marks are all described. Returning true keeps the base class from showing a tooltip of its
    // own.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int e = eventAt(help->pos().x());
        if (e >= 0 && describe_) {
            // Every event at that place.
            const int at = marks_[static_cast<std::size_t>(e)].playTime;
            QStringList lines;
            for (const BriefingMark& m : marks_)
                if (m.playTime == at) lines << describe_(m.event);
            QToolTip::showText(help->globalPos(), lines.join(QLatin1Char('\n')), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------- player

BriefingPlayer::BriefingPlayer(MissionEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor) {
    setObjectName(QStringLiteral("IDbriefingPlayer"));
    setWindowTitle(kTitle);
    auto* outer = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    auto* briefingCaption = new QLabel(QStringLiteral("Briefing:"), this);
    briefingList_ = new QComboBox(this);
    briefingList_->setObjectName(QStringLiteral("IDplayerBriefing"));
    briefingCaption->setBuddy(briefingList_);
    auto* rateCaption = new QLabel(QStringLiteral("Ticks per second:"), this);
    rate_ = new QSpinBox(this);
    rate_->setObjectName(QStringLiteral("IDticksPerSecond"));
    // The stored rate is clamped into the box's range before it is shown.
    rate_->setRange(1, kMaxTicksPerSecond);
    rate_->setValue(std::clamp(ViewSettings().value(kRateKey, kDefaultTicksPerSecond).toInt(), 1,
                               kMaxTicksPerSecond));
    rateCaption->setBuddy(rate_);
    head->addWidget(briefingCaption);
    head->addWidget(briefingList_);
    head->addStretch(1);
    head->addWidget(rateCaption);
    head->addWidget(rate_);
    outer->addLayout(head);

    canvas_ = new BriefingMapCanvas(*this, this);
    outer->addWidget(canvas_, 1);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("IDtimeline"));
    // Parented to the slider, the style is deleted with it; setStyle does not take ownership.
    auto* timelineStyle = new TimelineStyle;
    timelineStyle->setParent(slider_);
    slider_->setStyle(timelineStyle);
    marksStrip_ = new BriefingMarksStrip(
        marks_, *slider_,
        [this](int e) {
            const Briefing* b = shownBriefing();
            // An empty text when no briefing is shown or the event is out of range.
            if (!b || e < 0 || e >= static_cast<int>(marks_.size())) return QString();
            const BriefingMark& m = marks_[static_cast<std::size_t>(e)];
            // The text uses the event's stored time, while the marks are placed by playTime.
            return QStringLiteral("%1 at %2").arg(ToQString(BriefingCommandLine(editor_.tables().briefingCommands, m.command))).arg(m.time);
        },
        this);
    outer->addWidget(marksStrip_);
    outer->addWidget(slider_);

    auto* controls = new QHBoxLayout;
    previous_ = new QPushButton(QStringLiteral("Previous Event"), this);
    previous_->setObjectName(QStringLiteral("IDpreviousEvent"));
    playPause_ = new QPushButton(QStringLiteral("Play"), this);
    playPause_->setObjectName(QStringLiteral("IDplayPause"));
    next_ = new QPushButton(QStringLiteral("Next Event"), this);
    next_->setObjectName(QStringLiteral("IDnextEvent"));
    readOut_ = new QLabel(this);
    readOut_->setObjectName(QStringLiteral("IDtickReadOut"));
    // Room is reserved for the widest read-out, so the buttons do not shift as the numbers grow.
    readOut_->setMinimumWidth(readOut_->fontMetrics().horizontalAdvance(QStringLiteral("Tick 32767 of 32767")) + 8);
    saveFrame_ = new QPushButton(QStringLiteral("Save Frame\u2026"), this);
    saveFrame_->setObjectName(QStringLiteral("IDsaveFrame"));
    for (QWidget* w : {static_cast<QWidget*>(previous_), static_cast<QWidget*>(playPause_),
                       static_cast<QWidget*>(next_), static_cast<QWidget*>(readOut_)})
        controls->addWidget(w);
    controls->addStretch(1);
    controls->addWidget(saveFrame_);
    outer->addLayout(controls);

    eventLine_ = new QLabel(this);
    eventLine_->setObjectName(QStringLiteral("IDplayerEvent"));
    outer->addWidget(eventLine_);
    auto* note = new QLabel(PreviewNote(), this);
    note->setObjectName(QStringLiteral("IDpreviewNote"));
    note->setWordWrap(true);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    note->setFont(small);
    note->setForegroundRole(QPalette::PlaceholderText);
    outer->addWidget(note);

    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &BriefingPlayer::OnTimer);
    // activated fires only on a user's choice. The player switches briefing, then tells the editor
    // that no event is chosen (-1).
    connect(briefingList_, &QComboBox::activated, this, [this](int line) {
        chooseBriefing(line);
        editor_.chooseBriefingEvent(briefing_, -1);
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // The slider is moved by the code only inside showing_, so only user moves seek.
        if (!showing_) seek(value);
    });
    connect(previous_, &QPushButton::clicked, this, [this] { stepEvent(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { stepEvent(1); });
    connect(playPause_, &QPushButton::clicked, this, [this] { playing() ? pause() : play(); });
    connect(saveFrame_, &QPushButton::clicked, this, &BriefingPlayer::SaveFrameAs);
    connect(rate_, &QSpinBox::valueChanged, this, &BriefingPlayer::OnRateChanged);
    connect(marksStrip_, &BriefingMarksStrip::markClicked, this, &BriefingPlayer::OnMarkClicked);

    // Whatever changes the mission shows at once.
    for (auto signal : {&MissionEditor::edited, &MissionEditor::documentRestored,
                        &MissionEditor::flightGroupsChanged})
        connect(&editor_, signal, this, &BriefingPlayer::Rebuild);
    // Another mission starts from its first briefing's beginning.
    connect(&editor_, &MissionEditor::missionReplaced, this, [this] {
        // The choice and frame are cleared, so the frame's tick of 0 puts the timeline at its
        // start in Rebuild.
        pause();
        briefing_ = 0;
        marksStrip_->setChosen(-1);
        scene_.frame = BriefingFrame{};
        Rebuild();
    });
    connect(&editor_, &MissionEditor::flightGroupNameChanged, this, &BriefingPlayer::Rebuild);
    connect(&editor_, &MissionEditor::flightGroupCoordinatesChanged, this, &BriefingPlayer::Rebuild);
    connect(&editor_, &MissionEditor::briefingEventChosen, this, &BriefingPlayer::OnEventChosen);

    StandBesideDialogs(*this);
    playPause_->setFocus();
    // The size and place it had when it was last closed.
    const QByteArray geometry = ViewSettings().value(kGeometryKey).toByteArray();
    // The geometry is restored only when one was stored; otherwise the window keeps the place it
    // has.
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    // Rebuild runs last, once every widget it touches exists.
    Rebuild();
}

BriefingPlayer::~BriefingPlayer() {
    // The timer is stopped first. Geometry is saved here only while visible, because hideEvent has
    // already saved it for a hidden window.
    timer_.stop();
    if (isVisible()) SaveGeometry();
}

void BriefingPlayer::SaveGeometry() { ViewSettings().setValue(kGeometryKey, saveGeometry()); }

void BriefingPlayer::hideEvent(QHideEvent* event) {
    // Hiding always stops playback.
    pause();
    SaveGeometry();
    QWidget::hideEvent(event);
}

QString BriefingPlayer::PreviewNote() {
    return QStringLiteral(
        "A preview, not the game's own rendering. Events play in the order of the list, each at "
        "its clock ticks or right after the event before it. \"Center Map\" centres the map on its "
        "x, y in km; \"Zoom Map\" x and y magnify a %1 km view across and down (2 shows %2 km; "
        "%3 to %4; the sign does not count, 0 counts as 1). Flight groups stand at their briefing points. A box or "
        "tag that names nothing is not drawn; events of unknown commands are hollow marks.")
        .arg(kDefaultSpanKm)
        .arg(kDefaultSpanKm / 2)
        .arg(kMinZoom)
        .arg(kMaxZoom);
}

int BriefingPlayer::ticksPerSecond() const { return rate_->value(); }

int BriefingPlayer::chosenEvent() const { return marksStrip_->chosen(); }

const Briefing* BriefingPlayer::shownBriefing() const {
    const Platform p = editor_.platform();
    if (!editor_.missionOpen() || (p != Platform::TieFighter && p != Platform::Xvt)) return nullptr;
    // Null with no mission open or on a platform other than TIE Fighter or XvT. briefing_ is
    // clamped to a valid index before the document's briefings are read.
    return &editor_.doc().briefings[static_cast<std::size_t>(std::clamp(briefing_, 0, kXvtBriefingCount - 1))];
}

void BriefingPlayer::FillBriefingList() {
    const int count = BriefingCount(editor_.platform());
    // The list is refilled only when its count changes. Signals are blocked so the code's changes
    // notify no handler.
    if (briefingList_->count() != count) {
        const QSignalBlocker block(briefingList_);
        briefingList_->clear();
        for (int b = 0; b < count; ++b) briefingList_->addItem(QStringLiteral("Briefing #%1").arg(b + 1));
    }
    briefing_ = std::clamp(briefing_, 0, count - 1);
    const QSignalBlocker block(briefingList_);
    briefingList_->setCurrentIndex(briefing_);
    // The list can be used only when there is more than one briefing.
    briefingList_->setEnabled(count > 1);
}

void BriefingPlayer::Rebuild() {
    const Briefing* b = shownBriefing();
    const bool open = b != nullptr;
    for (QWidget* w : {static_cast<QWidget*>(slider_), static_cast<QWidget*>(previous_),
                       static_cast<QWidget*>(playPause_), static_cast<QWidget*>(next_),
                       static_cast<QWidget*>(saveFrame_), static_cast<QWidget*>(marksStrip_)})
        w->setEnabled(open);
    // With nothing to show, every part is emptied. The slider range is set inside showing_ so the
    // clamped value does not seek.
    if (!open) {
        pause();
        briefingList_->clear();
        briefingList_->setEnabled(false);
        marks_.clear();
        end_ = 0;
        scene_ = BriefingScene{};
        flightGroups_ = MapPicture{};
        mapScene_.setPicture(scene_.picture);
        showing_ = true;
        slider_->setRange(0, 0);
        showing_ = false;
        readOut_->clear();
        eventLine_->clear();
        marksStrip_->setChosen(-1);
        marksStrip_->update();
        canvas_->update();
        return;
    }
    FillBriefingList();
    b = shownBriefing();
    // The marks and the end are worked out again from the document on every rebuild.
    marks_ = BriefingMarks(*b);
    end_ = BriefingTimelineEnd(*b);
    // The choice is dropped when the marks no longer reach it.
    if (marksStrip_->chosen() >= static_cast<int>(marks_.size())) marksStrip_->setChosen(-1);
    // The previous frame's tick, clamped to the new end, keeps the place across edits.
    const int tick = std::clamp(scene_.frame.tick, 0, end_);
    showing_ = true;
    // setRange may clamp the value and emit valueChanged; showing_ stops that from seeking.
    slider_->setRange(0, end_);
    showing_ = false;
    // The flight groups at their places on this briefing's map: briefing b
    // is the layout of team b + 1 (TIE Fighter's one briefing is team 1's).
    FlightGroupPictureOptions options;
    options.layoutTeam = briefing_ + 1;
    options.currentPath = false;
    flightGroups_ = FlightGroupPicture(editor_.doc(), editor_.platform(), options);
    // The events may have changed under the frame: it is made anew.
    scene_.frame = BriefingFrameAt(*b, tick);
    BuildScene();
    // ShowTick sets the slider, the read-out and the event line for that tick.
    ShowTick(tick);
    marksStrip_->update();
    canvas_->update();
}

void BriefingPlayer::BuildScene() {
    const BriefingFrame& f = scene_.frame;
    scene_.title = f.title.shown ? Shown(f.title.text) : QString();
    scene_.caption = f.caption.shown ? Shown(f.caption.text) : QString();
    MapPicture picture;
    picture.markers = flightGroups_.markers;
    // The frame is square whatever the zoom: "Zoom Map" x and y scale the
    // map across and down apart, so the picture is drawn in plane units
    // stretched down by the ratio of the spans, about the centre, through a
    // view whose one scale is the one across. A grid would read wrong
    // values down a stretched map: it is drawn only when nothing is
    // stretched.
    const double stretch = f.spanXKm() / f.spanYKm();
    // X is kept; y's distance from the centre is multiplied by spanX / spanY. For example, with
    // spans 20 and 10 the stretch is 2, so a point 5 km below the centre is placed 10 km below.
    const auto placed = [&f, stretch](PlanePoint at) {
        return PlanePoint{at.a, f.centreYKm + (at.b - f.centreYKm) * stretch};
    };
    // The test is exact: only equal spans give a grid.
    picture.grid = stretch == 1.0;
    for (MapMarker& m : picture.markers) m.at = placed(m.at);
    picture.title = QString(scene_.title).replace(QLatin1Char('\n'), QLatin1Char(' '));
    picture.caption = scene_.caption;
    // A box naming no flight group on the map has no marker to go around:
    // the drawing leaves it out.
    for (const BriefingBox& box : f.boxes)
        if (box.shown) picture.boxes.push_back({box.flightGroup, kBoxColour});
    for (std::size_t s = 0; s < f.tags.size(); ++s) {
        const BriefingTag& tag = f.tags[s];
        // Tags are drawn on one line; a hidden or empty tag adds nothing to the picture.
        scene_.tagTexts[s] = tag.shown ? Shown(tag.text).replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString();
        if (!scene_.tagTexts[s].isEmpty())
            picture.tags.push_back({placed(PlanePoint{tag.xKm, tag.yKm}), scene_.tagTexts[s], BriefingTagColour(tag.colour)});
    }
    scene_.picture = std::move(picture);
    mapScene_.setPicture(scene_.picture);
}

QRect BriefingPlayer::FrameRect(const QRectF& area) {
    // The frame is the largest whole-pixel square in the area, at least 1 px, centred. For
    // example, 400 by 300 gives a 300 px side with its left edge at 200 - 150 = 50.
    const int side = std::max(1, static_cast<int>(std::floor(std::min(area.width(), area.height()))));
    const QPointF centre = area.center();
    return QRect(static_cast<int>(std::lround(centre.x() - side / 2.0)),
                 static_cast<int>(std::lround(centre.y() - side / 2.0)), side, side);
}

void BriefingPlayer::paintFrame(QPainter& painter, const QRectF& area) {
    const BriefingFrame& f = scene_.frame;
    const QRect map = FrameRect(area);
    // The picture is stretched down to the frame's span across (see
    // BuildScene): the view shows the span across on either side.
    MapView view;
    view.centre = {f.centreXKm, f.centreYKm};
    view.span = f.spanXKm();
    view.width = map.width();
    view.height = map.height();
    // A new view places the labels again: only when it moved.
    if (mapScene_.view() != view) mapScene_.setView(view);
    painter.save();
    painter.fillRect(area, kLetterbox);
    painter.setClipRect(map);
    // The scene paints from its own origin, so the painter is moved to the square's corner and
    // clipped to it.
    painter.translate(map.topLeft());
    mapScene_.paint(painter);
    painter.restore();
}

void BriefingPlayer::ShowTick(int tick) {
    const Briefing* b = shownBriefing();
    if (!b) return;
    // Ticks outside 0 to end_ are clamped.
    tick = std::clamp(tick, 0, end_);
    const int played = scene_.frame.played;
    const int before = scene_.frame.tick;
    AdvanceBriefingFrame(*b, scene_.frame, tick);
    // The picture is rebuilt only when the count of played events changed or time went back;
    // otherwise the picture already drawn stays.
    if (scene_.frame.played != played || tick < before) {
        BuildScene();
        canvas_->update();
    }
    showing_ = true;
    slider_->setValue(tick);
    showing_ = false;
    readOut_->setText(QStringLiteral("Tick %1 of %2").arg(tick).arg(end_));
    // lastEvent is an index into marks_, -1 before any event has played; the text shows it counted
    // from 1.
    const int last = scene_.frame.lastEvent;
    if (last < 0) {
        eventLine_->setText(QStringLiteral("No event has played yet."));
    } else {
        const BriefingMark& m = marks_[static_cast<std::size_t>(last)];
        eventLine_->setText(QStringLiteral("Event %1 of %2: %3 at %4")
                                .arg(last + 1)
                                .arg(marks_.size())
                                .arg(ToQString(BriefingCommandLine(editor_.tables().briefingCommands, m.command)))
                                .arg(m.playTime));
    }
    marksStrip_->update();
}

void BriefingPlayer::chooseBriefing(int b) {
    const int count = BriefingCount(editor_.platform());
    // Out-of-range briefings are ignored. Choosing the current briefing keeps its chosen mark but
    // still returns to tick 0.
    if (b < 0 || b >= count) return;
    if (b != briefing_) {
        briefing_ = b;
        marksStrip_->setChosen(-1);
        scene_.frame = BriefingFrame{};
    }
    Rebuild();
    seek(0);
}

void BriefingPlayer::goTo(int b, int event) {
    pause();
    chooseBriefing(b);
    // The event is shown only after the briefing switch, so it is checked against that briefing's
    // marks.
    if (event >= 0) OnEventChosen(briefing_, event);
}

void BriefingPlayer::seek(int tick) {
    // Any fraction of a tick carried from play is dropped on every jump.
    carriedTicks_ = 0;
    ShowTick(tick);
}

void BriefingPlayer::play() {
    // Nothing plays without a briefing or on a timeline of zero length. At the end, play starts
    // again from 0.
    if (!shownBriefing() || end_ <= 0) return;
    if (tick() >= end_) seek(0);
    carriedTicks_ = 0;
    clock_.start();
    // The clock and its last reading restart together, so the first timeout measures from here.
    clockMs_ = 0;
    timer_.start(std::clamp(1000 / std::max(ticksPerSecond(), 1), kFastestTimerMs, kSlowestTimerMs));
    playPause_->setText(QStringLiteral("Pause"));
}

void BriefingPlayer::pause() {
    timer_.stop();
    playPause_->setText(QStringLiteral("Play"));
}

void BriefingPlayer::OnTimer() {
    const qint64 now = clock_.elapsed();
    // Each timeout passes on only the milliseconds since the previous one.
    advanceClock(now - clockMs_);
    clockMs_ = now;
}

void BriefingPlayer::advanceClock(qint64 milliseconds) {
    if (!shownBriefing() || milliseconds <= 0) return;
    // Example: 100 ms at 25 ticks per second adds 2.5. Two whole ticks are played and 0.5 is kept,
    // so the next 100 ms makes 3.0 and plays three.
    carriedTicks_ += static_cast<double>(milliseconds) * ticksPerSecond() / 1000.0;
    const double whole = std::floor(carriedTicks_);
    if (whole >= 1) {
        carriedTicks_ -= whole;
        // Never past the end; playback then pauses.
        const double target = std::min<double>(tick() + whole, end_);
        ShowTick(static_cast<int>(target));
    }
    if (tick() >= end_) pause();
}

void BriefingPlayer::stepEvent(int direction) {
    const int t = direction < 0 ? PreviousEventTick(marks_, tick()) : NextEventTick(marks_, tick());
    // Going back, a negative answer is taken as tick 0. Going forward, only a tick within 0 to
    // end_ is sought; otherwise nothing moves.
    if (direction < 0)
        seek(std::max(t, 0));
    else if (t >= 0 && t <= end_)
        seek(t);
}

void BriefingPlayer::OnRateChanged(int rate) {
    ViewSettings().setValue(kRateKey, rate);
    // A new rate changes the interval at once only while playing; play() works it out again
    // anyway.
    if (playing()) timer_.setInterval(std::clamp(1000 / std::max(rate, 1), kFastestTimerMs, kSlowestTimerMs));
}

// The click is passed to the editor with the shown briefing.
void BriefingPlayer::OnMarkClicked(int event) { editor_.chooseBriefingEvent(briefing_, event); }

void BriefingPlayer::OnEventChosen(int b, int event) {
    const int count = BriefingCount(editor_.platform());
    // Calls for a briefing outside the platform's count, or with nothing shown, are ignored. A
    // different briefing is switched to first.
    if (!shownBriefing() || b < 0 || b >= count) return;
    if (b != briefing_) chooseBriefing(b);
    // The event is checked against the marks of the briefing now shown.
    if (event < 0 || event >= static_cast<int>(marks_.size())) return;
    pause();
    marksStrip_->setChosen(event);
    seek(marks_[static_cast<std::size_t>(event)].playTime);
}

QImage BriefingPlayer::renderFrame(QSize size) {
    // An invalid or empty size falls back to the canvas's size hint. paintFrame fills the whole
    // image, starting with the letterbox colour.
    QImage image(size.isValid() && !size.isEmpty() ? size : canvas_->sizeHint(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintFrame(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

bool BriefingPlayer::saveFrame(const QString& path) {
    // The saved picture has the canvas's current size.
    const QImage image = renderFrame(canvas_->size());
    // QSaveFile writes to a temporary file and replaces the target only on commit. After a
    // failure, cancelWriting leaves any file already at the path untouched.
    QSaveFile file(path);
    QString error;
    if (!file.open(QIODevice::WriteOnly))
        error = file.errorString();
    else if (!image.save(&file, "PNG"))
        error = QStringLiteral("The picture could not be written.");
    else if (!file.commit())
        error = file.errorString();
    if (error.isEmpty()) return true;
    file.cancelWriting();
    // The warning names the path and the reason the save failed.
    editor_.prompts().showMessage(this, kSaveTitle,
                                  QStringLiteral("The frame could not be saved to\n%1\n\n%2").arg(path, error),
                                  QMessageBox::Warning, QMessageBox::Ok);
    return false;
}

void BriefingPlayer::SaveFrameAs() {
    if (!shownBriefing()) return;
    namespace f = file_dialog_flags;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = kSaveTitle;
    request.filter = QStringLiteral("PNG Images (*.png)|*.png");
    request.defaultExtension = QStringLiteral("png");
    // The suggested name holds the briefing number and the tick, for example
    // briefing-1-tick-120.png.
    request.initialFileName = QStringLiteral("briefing-%1-tick-%2.png").arg(briefing_ + 1).arg(tick());
    request.flags = f::kOverwritePrompt | f::kHideReadOnly | f::kPathMustExist | f::kNoReadOnlyReturn;
    const std::optional<QString> path =
        ChooseFileFromStartFolder(editor_.session(), editor_.prompts(), this, request);
    // A cancelled dialog gives no path, and nothing is saved.
    if (path) saveFrame(*path);
}

}  // namespace qmr
