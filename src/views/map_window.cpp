/*
 * Shows the open mission's flight groups on a zoomable, pannable map in a separate window, and
 * lets the pointer move their points, pick among stacked groups and place a group's next point.
 * MapCanvas only forwards paint, pointer, wheel, key and tooltip events to MapWindow, which owns
 * the MapScene and the controls. The picture is rebuilt lazily: Invalidate clears pictureValid_,
 * and EnsurePicture rebuilds it from the editor's document before painting, hit testing or
 * fitting. A drag is recorded on press with the point's raw words. It becomes a lasting edit once
 * the pointer passes the start distance, and it ends on release or hide. Esc writes the press-time
 * words back. ownChange_ marks the document changes the window raises itself, so that they do not
 * end a drag in progress.
 */
#include "views/map_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "document/coordinates.h"
#include "document/records.h"
#include "editor/qt_text.h"
#include "editor/start_folder.h"
#include "editor/core/waypoint_rules.h"
#include "editor/core/roster_ops.h"
#include "views/view_commands.h"
#include "views/view_window.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

namespace {

// The room Fit leaves around the flight groups, as a share of their extent.
constexpr double kFitMargin = 0.12;
// One wheel notch zooms by this factor.
constexpr double kWheelFactor = 0.8;

QString Kilometres(double km) { return ToQString(ShownKilometres(km)); }

// "x 1.25, y 3.5, z 0 km": as the waypoints editor shows them, y up
// positive.
QString Coordinates(const SpacePoint& p) {
    // Only y is negated; x and z are shown as stored. For example, a stored y of -3.5 reads "y
    // 3.5".
    return QStringLiteral("x %1, y %2, z %3 km")
        .arg(Kilometres(p.x), Kilometres(-p.y), Kilometres(p.z));
}

}  // namespace

// ---------------------------------------------------------------- MapCanvas

MapCanvas::MapCanvas(MapWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("mapCanvas"));
    // Moves with no button held still reach PointerMoved, which drives the hover highlight and the
    // readout.
    setMouseTracking(true);
    // Focus lets Esc reach keyPressEvent and cancel a drag; a press also takes focus explicitly.
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the background before paintEvent, so what the scene paints is all that
    // shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

bool MapCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The window decides the text from what lies under the pointer; an empty string means
        // nothing is there.
        const QString text = window_.ToolTipAt(QPointF(help->pos()));
        if (text.isEmpty()) {
            QToolTip::hideText();
            // No text hides any tooltip still showing; the event is ignored but reported as
            // handled so QWidget adds no tooltip of its own.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void MapCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // scene() runs EnsurePicture first, so a pending rebuild happens here, once per paint however
    // often it was invalidated.
    window_.scene().paint(painter);
}

void MapCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    MapView view = window_.view();
    // The view's size follows the canvas and is kept at least 1 pixel, so it never has a zero
    // extent.
    view.width = std::max(1, width());
    view.height = std::max(1, height());
    window_.setView(view);
    // While a fit is still pending, each resize of the visible window refits, for example while
    // the layouts first size the canvas.
    if (window_.fitWhenShown_ && window_.isVisible()) window_.Fit();
}

void MapCanvas::mousePressEvent(QMouseEvent* event) {
    // Taking focus on press lets Esc reach this widget during the drag that follows.
    setFocus(Qt::MouseFocusReason);
    window_.PointerPressed(event->position(), event->button());
    event->accept();
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
    window_.PointerMoved(event->position(), event->buttons());
    event->accept();
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
    window_.PointerReleased(event->position(), event->button());
    event->accept();
}

void MapCanvas::leaveEvent(QEvent* event) {
    window_.PointerLeft();
    QWidget::leaveEvent(event);
}

void MapCanvas::wheelEvent(QWheelEvent* event) {
    // angleDelta counts eighths of a degree, 120 per standard notch, so one notch gives 1.0 and
    // finer wheels give fractions.
    window_.Wheel(event->position(), event->angleDelta().y() / 120.0);
    event->accept();
}

void MapCanvas::keyPressEvent(QKeyEvent* event) {
    // Esc is consumed only when a moving drag was undone; otherwise it passes on as usual.
    if (event->key() == Qt::Key_Escape && window_.CancelDrag()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- MapWindow

MapWindow::MapWindow(MissionEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor) {
    setObjectName(QStringLiteral("missionMap"));
    setWindowTitle(QStringLiteral("Mission Map"));
    StandBesideDialogs(*this);

    layout_ = new QComboBox(this);
    layout_->setObjectName(QStringLiteral("mapLayout"));
    layout_->setToolTip(QStringLiteral("Which position of each flight group the map shows"));
    plane_ = new QComboBox(this);
    plane_->setObjectName(QStringLiteral("mapPlane"));
    plane_->addItem(QStringLiteral("Top (x, y)"));
    plane_->addItem(QStringLiteral("Side (x, z)"));
    allPaths_ = new QCheckBox(QStringLiteral("All &Paths"), this);
    allPaths_->setObjectName(QStringLiteral("mapAllPaths"));
    allPaths_->setToolTip(QStringLiteral("Show the path of every flight group, faded"));
    readout_ = new QLabel(QStringLiteral("(0, 0)"), this);
    readout_->setObjectName(QStringLiteral("mapReadout"));
    // The readout is as wide as a long sample text, so the bar does not jump as the numbers
    // change.
    readout_->setMinimumWidth(readout_->fontMetrics().horizontalAdvance(
        QStringLiteral("(-000.00, -000.00)")));
    readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fit_ = new QPushButton(QStringLiteral("&Fit"), this);
    fit_->setObjectName(QStringLiteral("mapFit"));
    fit_->setToolTip(QStringLiteral("Show every flight group"));
    saveImage_ = new QPushButton(QStringLiteral("Save &Image…"), this);
    saveImage_->setObjectName(QStringLiteral("mapSaveImage"));
    canvas_ = new MapCanvas(*this, this);

    auto* bar = new QHBoxLayout;
    auto* layoutCaption = new QLabel(QStringLiteral("&Layout:"), this);
    // The buddy lets the caption's mnemonic move focus to the combo box.
    layoutCaption->setBuddy(layout_);
    auto* planeCaption = new QLabel(QStringLiteral("&View:"), this);
    planeCaption->setBuddy(plane_);
    bar->addWidget(layoutCaption);
    bar->addWidget(layout_);
    bar->addSpacing(8);
    bar->addWidget(planeCaption);
    bar->addWidget(plane_);
    bar->addSpacing(8);
    bar->addWidget(allPaths_);
    bar->addStretch(1);
    bar->addWidget(fit_);
    bar->addWidget(saveImage_);
    // Below the map: what the pointer can do, and where it is.
    auto* hint = new QLabel(
        QStringLiteral("Drag to move (Esc puts it back) \u00B7 click a stack (\u00D7n) again for its "
                       "next \u00B7 right-click to place the next point"),
        this);
    hint->setToolTip(
        QStringLiteral("Drag a flight group or a numbered point to move it (Esc puts it back); "
                       "click a stack of flight groups (\u00D7n) again to make its next one current, "
                       "the one a drag moves; right-click the map to place the current flight "
                       "group's next point"));
    hint->setObjectName(QStringLiteral("mapHint"));
    hint->setMinimumWidth(40);
    // An Ignored horizontal policy lets the long hint be cut short instead of widening the window;
    // the tooltip keeps the full text.
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* status = new QHBoxLayout;
    status->addWidget(hint, 1);
    status->addWidget(readout_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    column->addLayout(bar);
    column->addWidget(canvas_, 1);
    column->addLayout(status);

    QFont labelFont = font();
    // Map labels are half a point smaller than the window font, but never below 7 points.
    labelFont.setPointSizeF(std::max(7.0, labelFont.pointSizeF() - 0.5));
    scene_.setFont(labelFont);

    // A new layout or plane moves every marker, so the picture is rebuilt and the view refitted.
    connect(layout_, &QComboBox::currentIndexChanged, this, [this] {
        Invalidate();
        Fit();
    });
    connect(plane_, &QComboBox::currentIndexChanged, this, [this] {
        Invalidate();
        Fit();
    });
    // Showing all paths changes only what is drawn, so the view is kept.
    connect(allPaths_, &QCheckBox::toggled, this, [this] { Invalidate(); });
    connect(fit_, &QPushButton::clicked, this, [this] { Fit(); });
    connect(saveImage_, &QPushButton::clicked, this, [this] { SaveImage(); });

    // What the map shows follows every announcement of the editor.
    connect(&editor_, &MissionEditor::currentFlightGroupChanged, this, [this] { Invalidate(); });
    connect(&editor_, &MissionEditor::flightGroupNameChanged, this, [this] { Invalidate(); });
    connect(&editor_, &MissionEditor::flightGroupIffChanged, this, [this] { Invalidate(); });
    // Coordinate changes go to RefreshFlightGroup, which patches one group instead of rebuilding
    // everything.
    connect(&editor_, &MissionEditor::flightGroupCoordinatesChanged, this,
            &MapWindow::RefreshFlightGroup);
    connect(&editor_, &MissionEditor::flightGroupsChanged, this, [this] { OnDocumentChanged(); });
    connect(&editor_, &MissionEditor::documentRestored, this, [this] { OnDocumentChanged(); });
    connect(&editor_, &MissionEditor::missionReplaced, this, &MapWindow::OnMissionReplaced);
    // Any other step (a point switched on or off in the waypoints editor).
    connect(&editor_.history(), &QUndoStack::indexChanged, this, [this] { Invalidate(); });

    // Undo and redo reach the whole mission from here too.
    AddHistoryShortcuts(*this, editor_);

    resize(900, 680);
    // The stored geometry also serves as the last written value, which SaveGeometry compares
    // against.
    savedGeometry_ = ViewSettings().value(QLatin1String(kGeometryKey)).toByteArray();
    if (!savedGeometry_.isEmpty()) restoreGeometry(savedGeometry_);

    MapView view;
    // A first view sized to the canvas as it is now; resizeEvent corrects the size once the
    // layouts settle.
    view.width = std::max(1, canvas_->width());
    view.height = std::max(1, canvas_->height());
    scene_.setView(view);
    // Fills the layout list, sets the controls' enabled state and builds the first picture, as for
    // any newly loaded mission.
    OnMissionReplaced();
}

MapWindow::~MapWindow() {
    // The main window takes its own parts (and the editor object) down
    // before this window: nothing here reaches for the editor.
    if (isVisible()) SaveGeometry();
}

void MapWindow::SaveGeometry() {
    // Written only when it changed: each write syncs the settings file.
    const QByteArray geometry = saveGeometry();
    // Comparing with the last written value skips identical writes.
    if (geometry == savedGeometry_) return;
    savedGeometry_ = geometry;
    ViewSettings().setValue(QLatin1String(kGeometryKey), geometry);
}

void MapWindow::setVisible(bool visible) {
    // Shown again at the place it was closed at: the native window is made
    // anew on each showing, and a window manager places a new window where
    // it likes unless the program names the place (a move the person made
    // through the window manager does not count as named).
    if (visible && !isVisible() && !savedGeometry_.isEmpty()) restoreGeometry(savedGeometry_);
    QWidget::setVisible(visible);
}

void MapWindow::hideEvent(QHideEvent* event) {
    SaveGeometry();
    // A release may never arrive once the window is hidden, so a moving drag ends here and keeps
    // the moved position.
    if (drag_ && drag_->moving) EndDrag();
    QWidget::hideEvent(event);
}

void MapWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Fits that were requested while hidden run now that the canvas has its real size.
    if (fitWhenShown_) Fit();
}

// An empty combo box gives -1, which is read as 0, the initial layout.
int MapWindow::layoutTeam() const { return std::max(0, layout_->currentIndex()); }

MapPlane MapWindow::plane() const {
    // Index 1 is Side; every other index, including -1, is Top.
    return plane_->currentIndex() == 1 ? MapPlane::Side : MapPlane::Top;
}

void MapWindow::setView(const MapView& view) {
    scene_.setView(view);
    canvas_->update();
}

// Returns the scene only after any pending rebuild. Methods here that use scene_ directly call
// EnsurePicture themselves.
MapScene& MapWindow::scene() {
    EnsurePicture();
    return scene_;
}

void MapWindow::FillLayoutList() {
    // Blocking the signals keeps clear and addItem from each firing the Invalidate-and-Fit
    // handler; OnMissionReplaced does both once itself.
    const QSignalBlocker block(layout_);
    layout_->clear();
    layout_->addItem(QStringLiteral("Initial"));
    switch (editor_.platform()) {
        case Platform::TieFighter: layout_->addItem(QStringLiteral("Imperial Briefing")); break;
        case Platform::Xvt:
            // For Xvt, team n sits at index n. For TIE Fighter the one briefing sits at index 1.
            // layoutTeam passes this index on as is.
            for (int n = 1; n <= 8; ++n) layout_->addItem(QStringLiteral("Team %1 Briefing").arg(n));
            break;
        case Platform::None: break;
    }
    layout_->setCurrentIndex(0);
}

void MapWindow::OnMissionReplaced() {
    // A drag or pan refers to the previous mission's groups and view, so both are dropped.
    drag_.reset();
    pan_.reset();
    FillLayoutList();
    const bool open = editor_.missionOpen();
    // The controls work only while a mission is open.
    for (QWidget* w : std::initializer_list<QWidget*>{layout_, plane_, allPaths_, fit_, saveImage_})
        w->setEnabled(open);
    readout_->setText(QStringLiteral("(0, 0)"));
    Invalidate();
    // Set before the check so a hidden window fits when next shown; when visible, Fit runs now and
    // clears the flag again.
    fitWhenShown_ = true;
    if (isVisible()) Fit();
}

void MapWindow::OnDocumentChanged() {
    // The set of flight groups changed under a drag (which the mouse grab
    // makes all but impossible): what was dragged stays, as its own step.
    if (drag_ && !ownChange_) {
        if (drag_->moving) editor_.endLastingEdit();
        drag_.reset();
    }
    Invalidate();
}

void MapWindow::Invalidate() {
    // Only a flag and a repaint request; the rebuild waits for EnsurePicture, so several
    // invalidations before a paint cost one rebuild.
    pictureValid_ = false;
    canvas_->update();
}

FlightGroupPictureOptions MapWindow::PictureOptions() const {
    FlightGroupPictureOptions options;
    options.layoutTeam = layoutTeam();
    options.plane = plane();
    options.current = editor_.currentFlightGroup();
    options.hovered = hovered_;
    options.allPaths = allPaths_->isChecked();
    return options;
}

void MapWindow::RefreshFlightGroup(int fg) {
    // Patching needs a valid picture to patch and an existing group; otherwise a full rebuild
    // follows.
    if (!pictureValid_ || !editor_.isFlightGroup(fg)) {
        Invalidate();
        return;
    }
    // A drag moves one flight group many times a second: the others stay.
    FlightGroupPictureOptions options = PictureOptions();
    // With only set, the built picture holds just this group's marker and paths.
    options.only = fg;
    MapPicture one = FlightGroupPicture(editor_.doc(), editor_.platform(), options);
    MapPicture picture = scene_.picture();
    const auto marker = std::find_if(picture.markers.begin(), picture.markers.end(),
                                     [fg](const MapMarker& m) { return m.flightGroup == fg; });
    // The patch applies only when the old picture has this group's marker and the new one has
    // exactly one; any other outcome, such as the group no longer being shown, falls back to a
    // full rebuild.
    if (marker != picture.markers.end() && one.markers.size() == 1) {
        *marker = std::move(one.markers.front());
    } else {
        Invalidate();
        return;
    }
    // All of the group's old paths are replaced by its new ones; other groups' markers and paths
    // stay as they were.
    std::erase_if(picture.paths, [fg](const MapPath& p) { return p.flightGroup == fg; });
    for (MapPath& path : one.paths) picture.paths.push_back(std::move(path));
    scene_.setPicture(std::move(picture));
    canvas_->update();
}

void MapWindow::EnsurePicture() {
    if (pictureValid_) return;
    // The flag is set before building, so the picture is built once even when nothing can be
    // shown.
    pictureValid_ = true;
    MapPicture picture;
    if (editor_.missionOpen()) {
        picture = FlightGroupPicture(editor_.doc(), editor_.platform(), PictureOptions());
        // Markers on the same spot are stacked, which stackOf and the ×n stacks rely on.
        picture.stackMarkers = true;
    } else {
        picture.emptyText = QStringLiteral("No mission is open.");
    }
    scene_.setPicture(std::move(picture));
}

void MapWindow::Fit() {
    // Fitting while visible clears a pending fit; fitting while hidden leaves one pending for
    // showEvent.
    fitWhenShown_ = !isVisible();
    EnsurePicture();
    std::vector<PlanePoint> points;
    for (const MapMarker& m : scene_.picture().markers) points.push_back(m.at);
    for (const MapPath& path : scene_.picture().paths)
        for (const MapPathStop& s : path.stops) points.push_back(s.at);
    MapView view = scene_.view();
    view.width = std::max(1, canvas_->width());
    // The canvas size is read now, in case no resize has reached the view yet.
    view.height = std::max(1, canvas_->height());
    // The margin adds 12% of the points' extent as room around them.
    view = Fitted(view, points, kFitMargin);
    setView(view);
}

void MapWindow::ShowReadout(QPointF pixel) {
    readout_->setText(QString::fromStdString(PointerReadout(scene_.toKm(pixel))));
}

std::optional<std::array<std::uint16_t, 3>> MapWindow::PointWords(int fg, int point) {
    const std::span<const std::uint8_t> record = editor_.flightGroupBytes(fg);
    std::array<std::uint16_t, 3> words{};
    for (int axis = 0; axis < 3; ++axis) {
        const std::optional<std::uint16_t> word =
            ReadPointWord(record, editor_.platform(), point, static_cast<Axis>(axis));
        // Any unreadable axis gives nothing, so a drag never starts with a partial set of words.
        if (!word) return std::nullopt;
        words[static_cast<std::size_t>(axis)] = *word;
    }
    return words;
}

bool MapWindow::WritePoint(int fg, int point, const std::array<std::uint16_t, 3>& words) {
    const std::span<std::uint8_t> record = editor_.flightGroupBytes(fg);
    // The edit object stays alive through the loop, so every write falls inside it.
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::flightGroup(fg));
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        const std::optional<std::uint16_t> stored =
            ReadPointWord(record, editor_.platform(), point, static_cast<Axis>(axis));
        if (!stored) return false;
        const std::uint16_t word = words[static_cast<std::size_t>(axis)];
        // Words that already match are not written. A point dragged back to its press spot writes
        // nothing and returns false, so DragTo announces nothing.
        if (*stored == word) continue;
        WritePointWord(record, editor_.platform(), point, static_cast<Axis>(axis), word);
        changed = true;
    }
    return changed;
}

void MapWindow::PointerPressed(QPointF pixel, Qt::MouseButton button) {
    // Only a left press on an open mission that is not suppressed starts a drag or a pan.
    if (button != Qt::LeftButton || !editor_.missionOpen() || editor_.suppressed()) return;
    EnsurePicture();
    cycleOnRelease_ = false;
    int fg = -1;
    int point = -1;
    const int m = MarkerUnder(pixel);
    if (m >= 0) {
        fg = scene_.picture().markers[static_cast<std::size_t>(m)].flightGroup;
        // A marker stands for the group's point in the chosen layout, so that point is the one a
        // drag moves.
        point = LayoutPointOf(editor_.platform(), layoutTeam());
        // A click on a stack that shows the current flight group passes on
        // to the next one of the stack: the one a drag then moves.
        cycleOnRelease_ = scene_.stackOf(m).size() > 1 && fg == editor_.currentFlightGroup();
    } else if (const std::optional<MapScene::StopHit> hit = scene_.stopAt(pixel)) {
        const MapPath& path = scene_.picture().paths[static_cast<std::size_t>(hit->path)];
        fg = path.flightGroup;
        point = path.stops[static_cast<std::size_t>(hit->stop)].point;
    }
    // A press on empty map, or on a group that no longer exists, pans the view instead.
    if (fg < 0 || !editor_.isFlightGroup(fg)) {
        pan_ = Pan{pixel};
        return;
    }
    if (fg != editor_.currentFlightGroup()) {
        // As a click on the main map's icon: the flight group becomes current.
        editor_.state().keepCurrent = true;
        editor_.selectFlightGroup(fg);
    }
    const std::span<const std::uint8_t> record = editor_.flightGroupBytes(fg);
    const std::optional<SpacePoint> at = ReadSpacePoint(record, editor_.platform(), point);
    const std::optional<std::array<std::uint16_t, 3>> words = PointWords(fg, point);
    // When the point cannot be read, the press does nothing: no drag and no pan.
    if (!at || !words) return;
    Drag drag;
    drag.flightGroup = fg;
    drag.point = point;
    drag.pressPixel = pixel;
    // The press position in km and the point's plane position are both kept, so DragTo moves the
    // point by the pointer's offset instead of snapping it under the pointer.
    drag.pressKm = scene_.toKm(pixel);
    drag.start = *at;
    drag.startPlane = ToPlane(*at, plane());
    drag.words = *words;
    drag_ = drag;
}

void MapWindow::PointerMoved(QPointF pixel, Qt::MouseButtons buttons) {
    if (editor_.missionOpen()) ShowReadout(pixel);
    if (drag_ && (buttons & Qt::LeftButton)) {
        if (!drag_->moving) {
            // Below the platform's start distance nothing moves, so a plain click never becomes an
            // edit.
            if ((pixel - drag_->pressPixel).manhattanLength() < QApplication::startDragDistance())
                return;
            drag_->moving = true;
            cycleOnRelease_ = false;
            // One lasting edit per drag. EndDrag, CancelDrag or OnDocumentChanged closes it, and
            // each of them does so only when moving is set.
            editor_.beginLastingEdit();
        }
        DragTo(pixel);
        return;
    }
    if (pan_ && (buttons & Qt::LeftButton)) {
        // Panning moves the centre against the pointer. For example, 10 px to the right at 0.5 km
        // per pixel moves the centre 5 km the other way, so the map follows the pointer.
        const QPointF d = pixel - pan_->lastPixel;
        pan_->lastPixel = pixel;
        MapView view = scene_.view();
        const double k = view.kmPerPixel();
        view.centre = {view.centre.a - d.x() * k, view.centre.b - d.y() * k};
        setView(view);
        return;
    }
    if (!editor_.missionOpen()) return;
    EnsurePicture();
    // Hovering uses markerAt directly, without the stop preference of MarkerUnder.
    const int m = scene_.markerAt(pixel);
    const int fg = m >= 0 ? scene_.picture().markers[static_cast<std::size_t>(m)].flightGroup : -1;
    // The picture is invalidated only when the hovered group actually changes.
    if (fg != hovered_) {
        hovered_ = fg;
        Invalidate();
    }
    if (fg >= 0) {
        // As over the main map's icons: the roster shows the flight group too.
        editor_.state().keepCurrent = true;
        // The editor is told of the hover only when its roster shows a different group, not on
        // every move.
        if (editor_.session().roster.hoverIndex != fg) editor_.hoverFlightGroup(fg);
    }
}

void MapWindow::PointerLeft() {
    if (hovered_ < 0) return;
    hovered_ = -1;
    Invalidate();
}

void MapWindow::DragTo(QPointF pixel) {
    if (!drag_ || !editor_.isFlightGroup(drag_->flightGroup)) return;
    const PlanePoint km = scene_.toKm(pixel);
    const PlanePoint to{drag_->startPlane.a + (km.a - drag_->pressKm.a),
                        drag_->startPlane.b + (km.b - drag_->pressKm.b)};
    SpacePoint moved = WithPlanePosition(drag_->start, plane(), to);
    std::array<std::uint16_t, 3> words = drag_->words;
    // Only the two axes the plane shows are rewritten; the third keeps the word read at press
    // time.
    words[0] = WriteCoordinateWord(DragLimited(moved.x, drag_->start.x));
    if (plane() == MapPlane::Top) {
        words[1] = WriteCoordinateWord(DragLimited(moved.y, drag_->start.y));
    } else {
        words[2] = WriteCoordinateWord(DragLimited(moved.z, drag_->start.z));
    }
    // Nothing written means nothing to announce.
    if (!WritePoint(drag_->flightGroup, drag_->point, words)) return;
    // Marks the announcement as this window's own, so OnDocumentChanged does not end the drag it
    // is part of.
    ownChange_ = true;
    editor_.coordinatesEdited(drag_->flightGroup);
    ownChange_ = false;
}

void MapWindow::EndDrag() {
    const bool moving = drag_ && drag_->moving;
    // drag_ is cleared before the lasting edit ends, so anything reacting to the end sees no drag.
    drag_.reset();
    if (moving) editor_.endLastingEdit();
}

bool MapWindow::CancelDrag() {
    // A press that never moved has changed nothing, so Esc is left to others.
    if (!drag_ || !drag_->moving) return false;
    const Drag drag = *drag_;
    drag_.reset();
    if (editor_.isFlightGroup(drag.flightGroup) &&
        WritePoint(drag.flightGroup, drag.point, drag.words)) {
        ownChange_ = true;
        editor_.coordinatesEdited(drag.flightGroup);
        ownChange_ = false;
    }
    editor_.endLastingEdit();
    return true;
}

void MapWindow::PointerReleased(QPointF pixel, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        pan_.reset();
        // Cycling happens only when the press asked for it and no drag moved; EndDrag runs first
        // so the selection change meets no drag.
        const bool cycle = cycleOnRelease_ && drag_ && !drag_->moving;
        cycleOnRelease_ = false;
        if (drag_) EndDrag();
        if (cycle) CycleStack(pixel);
        return;
    }
    // A right click acts only on an open, unsuppressed mission with no left press pending.
    if (button != Qt::RightButton || !editor_.missionOpen() || editor_.suppressed() || drag_)
        return;
    EnsurePicture();
    if (const int m = MarkerUnder(pixel); m >= 0) {
        // A right click on a single marker or on a stop offers nothing; on a stack it offers a
        // pick among its groups.
        if (scene_.stackOf(m).size() > 1) OfferStack(pixel, m);
        return;
    }
    if (scene_.stopAt(pixel)) return;
    OfferPlacing(pixel);
}

int MapWindow::MarkerUnder(QPointF pixel) {
    const int m = scene_.markerAt(pixel);
    if (m < 0) return -1;
    // The current flight group's first numbered point lies on its marker
    // when the map shows the initial layout: there the marker is meant.
    if (const std::optional<MapScene::StopHit> hit = scene_.stopAt(pixel)) {
        const MapPath& path = scene_.picture().paths[static_cast<std::size_t>(hit->path)];
        const int point = path.stops[static_cast<std::size_t>(hit->stop)].point;
        // A stop that is not the layout point wins over the marker under it.
        if (point != LayoutPointOf(editor_.platform(), layoutTeam())) return -1;
        const std::vector<int> stack = scene_.stackOf(m);
        // The stop also wins when its group is not part of the stack under the pointer.
        if (std::none_of(stack.begin(), stack.end(), [&](int k) {
                return scene_.picture().markers[static_cast<std::size_t>(k)].flightGroup ==
                       path.flightGroup;
            }))
            return -1;
    }
    return m;
}

std::vector<int> MapWindow::StackFlightGroups(int marker) {
    std::vector<int> groups;
    // Group numbers come back in stackOf's order, which sets the order of cycling.
    for (int k : scene_.stackOf(marker))
        groups.push_back(scene_.picture().markers[static_cast<std::size_t>(k)].flightGroup);
    return groups;
}

void MapWindow::CycleStack(QPointF pixel) {
    EnsurePicture();
    const int m = scene_.markerAt(pixel);
    if (m < 0) return;
    const std::vector<int> groups = StackFlightGroups(m);
    const auto at = std::find(groups.begin(), groups.end(), editor_.currentFlightGroup());
    // Nothing happens when the current group is no longer in the stack, for example after a
    // selection changed since the press.
    if (groups.size() < 2 || at == groups.end()) return;
    // Wraps at the end: in a stack of groups 4, 7, 9 with 9 current, 4 becomes current.
    const int next = std::next(at) == groups.end() ? groups.front() : *std::next(at);
    if (!editor_.isFlightGroup(next)) return;
    editor_.state().keepCurrent = true;
    editor_.selectFlightGroup(next);
}

void MapWindow::OfferStack(QPointF pixel, int marker) {
    // Which of the flight groups on this spot is current, and so the one
    // a drag of the marker moves.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mapStackMenu"));
    const int current = editor_.currentFlightGroup();
    for (int k : scene_.stackOf(marker)) {
        const MapMarker& m = scene_.picture().markers[static_cast<std::size_t>(k)];
        QAction* pick = menu.addAction(m.label);
        pick->setObjectName(QStringLiteral("mapStackMember"));
        pick->setCheckable(true);
        // The check marks the current group; picking it again does nothing.
        pick->setChecked(m.flightGroup == current);
        const int fg = m.flightGroup;
        // The group number is captured by value and checked again when picked, as the mission may
        // change while the menu is open.
        connect(pick, &QAction::triggered, this, [this, fg] {
            if (!editor_.isFlightGroup(fg) || fg == editor_.currentFlightGroup()) return;
            editor_.state().keepCurrent = true;
            editor_.selectFlightGroup(fg);
        });
    }
    editor_.prompts().popupMenu(&menu, canvas_->mapToGlobal(pixel.toPoint()));
}

void MapWindow::OfferPlacing(QPointF pixel) {
    const int fg = editor_.currentFlightGroup();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mapMenu"));
    // The place is taken at the right click, not where the pointer is when the item is chosen.
    const PlanePoint at = scene_.toKm(pixel);
    if (editor_.isFlightGroup(fg)) {
        const int next = NextPointToPlace(editor_.flightGroupBytes(fg), editor_.platform());
        // A negative next means every point of the group is placed, so only a disabled note shows.
        if (next >= 0) {
            QAction* place = menu.addAction(
                QStringLiteral("Place %1 Here").arg(QString::fromStdString(PointName(next))));
            place->setObjectName(QStringLiteral("mapPlaceNext"));
            connect(place, &QAction::triggered, this, [this, next, at] { PlaceNextPoint(next, at); });
        } else {
            QAction* none = menu.addAction(QStringLiteral("Every Point Is Placed"));
            none->setEnabled(false);
        }
        menu.addSeparator();
    }
    QAction* fit = menu.addAction(QStringLiteral("Fit"));
    fit->setObjectName(QStringLiteral("mapMenuFit"));
    connect(fit, &QAction::triggered, this, [this] { Fit(); });
    editor_.prompts().popupMenu(&menu, canvas_->mapToGlobal(pixel.toPoint()));
}

void MapWindow::PlaceNextPoint(int point, PlanePoint at) {
    const int fg = editor_.currentFlightGroup();
    // Checked again because the current group or the suppression may have changed while the menu
    // was open.
    if (!editor_.isFlightGroup(fg) || editor_.suppressed()) return;
    const std::span<std::uint8_t> record = editor_.flightGroupBytes(fg);
    const std::optional<SpacePoint> was = ReadSpacePoint(record, editor_.platform(), point);
    std::optional<std::array<std::uint16_t, 3>> words = PointWords(fg, point);
    const int flag = PointWordOffset(editor_.platform(), point, Axis::Enabled);
    // The Enabled flag word must lie inside the record, two bytes from its offset, before anything
    // is written.
    if (!was || !words || flag < 0 || static_cast<std::size_t>(flag) + 2 > record.size()) return;
    const SpacePoint moved = WithPlanePosition(*was, plane(), at);
    (*words)[0] = WriteCoordinateWord(DragLimited(moved.x, 0.0));
    if (plane() == MapPlane::Top) {
        (*words)[1] = WriteCoordinateWord(DragLimited(moved.y, 0.0));
    } else {
        (*words)[2] = WriteCoordinateWord(DragLimited(moved.z, 0.0));
    }
    {
        const MissionEditor::Edit edit = editor_.edit(EditedRecord::flightGroup(fg));
        WritePoint(fg, point, *words);
        TurnPointOn(record, editor_.platform(), point);
    }
    editor_.coordinatesEdited(fg);
}

void MapWindow::Wheel(QPointF pixel, double notches) {
    // Zero, infinite or NaN notch counts leave the view as it is.
    if (notches == 0 || !std::isfinite(notches)) return;
    // The factor is 0.8 raised to the notch count: one notch gives 0.8 and two notches the other
    // way give 1.5625.
    setView(ZoomedAbout(scene_.view(), {pixel.x(), pixel.y()}, std::pow(kWheelFactor, notches)));
}

QString MapWindow::ToolTipAt(QPointF pixel) {
    if (!editor_.missionOpen()) return {};
    EnsurePicture();
    const Platform p = editor_.platform();
    const MissionDocument& doc = editor_.doc();
    const int m = MarkerUnder(pixel);
    if (m < 0) {
        const std::optional<MapScene::StopHit> hit = scene_.stopAt(pixel);
        if (!hit) return {};
        const MapPath& path = scene_.picture().paths[static_cast<std::size_t>(hit->path)];
        const MapPathStop& stop = path.stops[static_cast<std::size_t>(hit->stop)];
        const std::optional<SpacePoint> at =
            ReadSpacePoint(editor_.flightGroupBytes(path.flightGroup), p, stop.point);
        if (!at) return {};
        // Flight groups are shown counted from 1.
        return QStringLiteral("%1 %2: %3\n%4")
            .arg(path.flightGroup + 1)
            .arg(ToQString(FlightGroupName(doc, p, path.flightGroup)),
                 QString::fromStdString(PointName(stop.point)), Coordinates(*at));
    }
    const MapMarker& marker = scene_.picture().markers[static_cast<std::size_t>(m)];
    const int fg = marker.flightGroup;
    const std::optional<SpacePoint> at =
        ReadSpacePoint(editor_.flightGroupBytes(fg), p, LayoutPointOf(p, layoutTeam()));
    if (!at) return {};
    const QString iffName = IffName(FlightGroupIff(doc, p, fg));
    QString craft = ToQString(CraftTypeName(p, FlightGroupCraftType(doc, p, fg)));
    // A craft type with no name shows its number instead.
    if (craft.isEmpty()) craft = QStringLiteral("Craft %1").arg(FlightGroupCraftType(doc, p, fg));
    QString text = QStringLiteral("%1 %2\n%3, %4\n%5")
                       .arg(fg + 1)
                       .arg(ToQString(FlightGroupName(doc, p, fg)), craft, iffName, Coordinates(*at));
    // The rest of a stack is named too: only one marker shows.
    QStringList beneath;
    int more = 0;
    for (int k : scene_.stackOf(m)) {
        const MapMarker& other = scene_.picture().markers[static_cast<std::size_t>(k)];
        if (other.flightGroup == fg) continue;
        // Up to 12 other groups are named and the rest only counted: 15 others give 12 names and
        // "and 3 more".
        if (beneath.size() < 12) {
            beneath << other.label;
        } else {
            ++more;
        }
    }
    if (!beneath.isEmpty()) {
        text += QStringLiteral("\nAlso here: ") + beneath.join(QStringLiteral(", "));
        if (more > 0) text += QStringLiteral(" and %1 more").arg(more);
    }
    return text;
}

QString MapWindow::IffName(int iff) const {
    const Platform p = editor_.platform();
    // The names a TIE Fighter mission gives its four neutral codes.
    if (p == Platform::TieFighter && iff >= 2 && iff <= 5) {
        const std::span<const std::uint8_t> field = editor_.doc().tie.header.element(
            TieHeader::iffNames, iff - 2, TieHeader::kIffNameWidth);
        std::string text(field.begin(), field.end());
        // The name ends at the first NUL and loses trailing spaces; an empty name falls back to
        // the table.
        text = text.substr(0, text.find('\0'));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (!text.empty()) return ToQString(text);
    }
    const NameTable& iffs = p == Platform::Xvt ? editor_.tables().xvtIffs : editor_.tables().tieIffs;
    if (iff >= 0 && static_cast<std::size_t>(iff) < iffs.size())
        return ToQString(iffs[static_cast<std::size_t>(iff)]);
    // A code outside the table shows as its number.
    return QStringLiteral("IFF %1").arg(iff);
}

bool MapWindow::SaveImage() {
    if (!editor_.missionOpen()) return false;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = QStringLiteral("Save Image");
    request.filter = QStringLiteral("PNG Images (*.png)|*.png");
    request.defaultExtension = QStringLiteral("png");
    const QString title = QFileInfo(ToQString(editor_.state().fileTitle)).completeBaseName();
    // The suggested name is the mission file's base name plus " map.png", or "mission map.png"
    // when there is no title.
    request.initialFileName = (title.isEmpty() ? QStringLiteral("mission") : title) +
                              QStringLiteral(" map.png");
    request.flags = file_dialog_flags::kOverwritePrompt | file_dialog_flags::kHideReadOnly |
                    file_dialog_flags::kPathMustExist | file_dialog_flags::kNoReadOnlyReturn;
    const std::optional<QString> path =
        ChooseFileFromStartFolder(editor_.session(), editor_.prompts(), this, request);
    if (!path) return false;

    // The image is the canvas's size, and scene() makes sure the picture is current before
    // painting.
    QImage image(canvas_->size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The painter ends with the block, before the image is written.
        QPainter painter(&image);
        scene().paint(painter);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit; cancelWriting
    // discards a failed write.
    QSaveFile file(*path);
    QString error;
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
    } else {
        QImageWriter writer(&file, "png");
        if (!writer.write(image)) {
            error = writer.errorString();
            file.cancelWriting();
        } else if (!file.commit()) {
            error = file.errorString();
        }
    }
    // Success returns quietly; any failure is shown with the path and the error and returns false.
    if (error.isEmpty()) return true;
    editor_.prompts().showMessage(this, request.title,
                                  QStringLiteral("The image could not be saved as\n%1\n\n%2")
                                      .arg(QDir::toNativeSeparators(*path), error),
                                  QMessageBox::Warning, QMessageBox::Ok);
    return false;
}

}  // namespace qmr
