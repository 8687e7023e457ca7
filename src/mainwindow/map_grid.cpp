/*
 * Draws a 200 x 200 km grid on a black base widget inside the given area and places one caption
 * icon per flight group on it, at that flight group's coordinates. The base widget carries 42
 * one-pixel line widgets, up to 100 icon labels made on first need, a read-out label and two
 * scroll bars beside it. The view is a square S km wide: zoom_ is S, and left_ and top_ are its
 * top-left corner. When a scroll bar moves, ApplyScroll recomputes that corner, then DrawGridLines
 * and PlaceMapIcons reposition every child through kmToPixel. Pointer events on the base and the
 * icons are forwarded to MapGrid, which updates the read-out, hovers or selects a flight group, or
 * writes the pointer position into the current flight group's record. Editor signals re-place and
 * recolour the icons, and the "&Grid" menu entries set the zoom and which stored point (initial
 * layout or a team's briefing) ReadMapPoint reads.
 */
#include "mainwindow/map_grid.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "document/coordinates.h"
#include "editor/control_name.h"
#include "editor/core/map_points.h"

namespace qmr {

namespace {

const QColor kLineBright(0, 192, 0);
const QColor kLineDark(0, 64, 0);
const QColor kIconNormal(128, 128, 255);
const QColor kIconHover(255, 255, 128);
const QColor kIconCurrent(192, 255, 255);
const QString kCaptionOther = QStringLiteral("(X)");
const QString kCaptionCurrent = QStringLiteral("(O)");
const QString kReadoutAtRest = QStringLiteral("(0.00, 0.00)");

// Far enough outside any view that nothing is drawn, small enough for ints.
constexpr double kPixelLimit = 1.0e6;

// Used before every std::lround and int conversion below, so a point far outside the view still
// converts to an int.
double ClampPixel(double p) { return std::clamp(p, -kPixelLimit, kPixelLimit); }

// The "&Grid" menu's briefing entries the game offers: one for each of its
// layouts but the initial one; all of them while no game is bound.
int BriefingEntries(Platform platform, int menuEntries) {
    // Example: a game with 3 layouts offers 2 briefing entries, capped at the menu's size. A count
    // of 0 or less offers every entry.
    const int layouts = LayoutCountOf(platform);
    return layouts > 0 ? std::min(layouts - 1, menuEntries) : menuEntries;
}

// IDgridLine(j): one pixel wide, filled with its palette's window colour.
// It paints itself rather than filling its background, so Qt does not treat
// it as opaque and work out what it hides of the icons at every repaint.
class GridLineWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
};

}  // namespace

// ---------------------------------------------------------------- IDgridBase

MapGridBase::MapGridBase(MapGrid& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    // The background is filled black, and mouse tracking delivers moves without a button held, so
    // the read-out follows the pointer.
    setObjectName(QStringLiteral("IDgridBase"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setMouseTracking(true);
}

// Accepting the press keeps it from going on to the area, so the matching release arrives here.
void MapGridBase::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MapGridBase::mouseMoveEvent(QMouseEvent* event) {
    grid_.GridMouseMove(grid_.pixelToKm(event->position()));
    event->accept();
}

void MapGridBase::mouseReleaseEvent(QMouseEvent* event) {
    // Passes which button was released; GridMouseUp acts on every button except the left one.
    grid_.GridMouseUp(event->button());
    event->accept();
}

// ---------------------------------------------------------------- IDshipIcon

MapShipIcon::MapShipIcon(MapGrid& grid, int index, QWidget* parent)
    : QLabel(kCaptionOther, parent), grid_(grid), index_(index) {
    setObjectName(ControlName(QStringLiteral("IDshipIcon"), index));
    setAlignment(Qt::AlignCenter);
    // Tracking lets a bare hover reach IconMouseMove.
    setMouseTracking(true);
}

void MapShipIcon::setTextColour(const QColor& colour) {
    // ColourMapIcons calls this for every icon on each hover change, so an unchanged colour skips
    // the palette update.
    if (colour == colour_) return;
    colour_ = colour;  // the caption is painted in it
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void MapShipIcon::setCaption(const QString& caption) {
    if (caption == text()) return;
    setText(caption);
    staticText_.setText(caption);
    // The layout is prepared once per caption change, not on each repaint.
    staticText_.prepare(QTransform(), font());
}

void MapShipIcon::paintEvent(QPaintEvent*) {
    // Text set through QLabel::setText bypasses setCaption, so the prepared text is resynced here.
    if (staticText_.text() != text()) {  // captions set through QLabel::setText
        staticText_.setText(text());
        staticText_.prepare(QTransform(), font());
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(colour_);
    const QSizeF size = staticText_.size();
    // Centres the caption. Example: a 20 px wide icon with a 14 px caption draws it at x = 3.
    painter.drawStaticText(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                           staticText_);
}

void MapShipIcon::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MapShipIcon::mouseMoveEvent(QMouseEvent* event) {
    grid_.IconMouseMove(index_);
    event->accept();
}

void MapShipIcon::mouseReleaseEvent(QMouseEvent* event) {
    grid_.IconMouseUp(index_, event->button());
    event->accept();
}

// ---------------------------------------------------------------- MapGrid

MapGrid::MapGrid(MissionEditor& editor, QWidget* area, const MapMenuEntries& menus)
    : QObject(area), editor_(editor), session_(editor.session()), menus_(menus), area_(area) {

    // The base is a child of the area and is sized by LayoutControls.
    base_ = new MapGridBase(*this, area);

    // Lines first, so that icons and the read-out lie in front of them.
    for (int j = 0; j < kLineCount; ++j) {
        auto* line = new GridLineWidget(base_);
        line->setObjectName(ControlName(QStringLiteral("IDgridLine"), j));
        // Lines ignore the mouse, so moves over them still reach the base and the read-out keeps
        // updating.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, GridLineColour(j));
        line->setPalette(pal);
        lines_[static_cast<std::size_t>(j)] = line;
    }

    // The icons take their font from the grid; the read-out keeps the area's.
    // The icons themselves are made when the first flight group is placed.
    const QFont readoutFont = base_->font();
    QFont iconFont = readoutFont;
    iconFont.setPointSize(7);
    iconFont.setBold(true);
    // Icons created later inherit this 7 pt bold font, and EnsureIcons measures their size with
    // it.
    base_->setFont(iconFont);

    readout_ = new QLabel(kReadoutAtRest, base_);
    readout_->setObjectName(QStringLiteral("IDohgC"));
    readout_->setFont(readoutFont);
    // The read-out ignores the mouse, so the pointer's position is reported even over the corner
    // where it sits.
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    {
        QPalette pal = readout_->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        readout_->setPalette(pal);
    }
    readout_->move(2, 2);
    readout_->adjustSize();

    // The names are the other way round from the bars' directions.
    vscroll_ = new QScrollBar(Qt::Horizontal, area);
    vscroll_->setObjectName(QStringLiteral("IDvscroll"));
    hscroll_ = new QScrollBar(Qt::Vertical, area);
    hscroll_->setObjectName(QStringLiteral("IDhscroll"));
    for (QScrollBar* bar : {vscroll_, hscroll_}) {
        // Both bars run from -100 to 100, starting at 0. Every value change recomputes the view
        // through ApplyScroll.
        bar->setRange(-kScrollLimit, kScrollLimit);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        bar->setValue(0);
        connect(bar, &QScrollBar::valueChanged, this, [this] { ApplyScroll(); });
    }

    // Every zoom entry becomes checkable, though only entries 2 to 6 carry a scale.
    for (int k = 0; k < static_cast<int>(menus_.zoomItem.size()); ++k) {
        if (QAction* a = menus_.zoomItem[static_cast<std::size_t>(k)]) {
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, k] { ClickZoomItem(k); });
        }
    }
    for (int k = 0; k < static_cast<int>(menus_.gridItem.size()); ++k) {
        if (QAction* a = menus_.gridItem[static_cast<std::size_t>(k)]) {
            // Only entry 1 (the initial layout) shows a check mark among the grid entries.
            if (k == 1) a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, k] { ClickGridItem(k); });
        }
    }
    for (int n = 0; n < static_cast<int>(menus_.brfMapItem.size()); ++n) {
        if (QAction* a = menus_.brfMapItem[static_cast<std::size_t>(n)]) {
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, n] { ClickBriefingMapItem(n); });
        }
    }

    // The icons follow the editor's announcements.
    connect(&editor_, &MissionEditor::currentFlightGroupChanged, this, &MapGrid::ColourMapIcons);
    connect(&editor_, &MissionEditor::flightGroupHovered, this, &MapGrid::ColourMapIcons);
    connect(&editor_, &MissionEditor::flightGroupsChanged, this, &MapGrid::PlaceMapIcons);
    connect(&editor_, &MissionEditor::flightGroupCoordinatesChanged, this, &MapGrid::PlaceMapIcon);
    connect(&editor_, &MissionEditor::missionReplaced, this, &MapGrid::OnMissionReplaced);

    // The area's resize events are watched so the base and bars always fill it.
    area->installEventFilter(this);
    ComputeScrollSteps();
    // With the default zoom of 50 the step is 0.75 and the view spans -25 to 25 km on both axes.
    left_ = -zoom_ / 2;
    top_ = -zoom_ / 2;
    LayoutControls();
}

bool MapGrid::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on unchanged, so the area still handles its own resize.
    if (watched == area_ && event->type() == QEvent::Resize) LayoutControls();
    return QObject::eventFilter(watched, event);
}

void MapGrid::LayoutControls() {
    // The bars take the style's thickness and the base fills the rest. Example: a 400 x 300 area
    // with a 16 px extent gives a 384 x 284 base, the horizontal bar at y 284 and the vertical bar
    // at x 384.
    const int extent = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vscroll_);
    const int w = std::max(1, area_->width() - extent);
    const int h = std::max(1, area_->height() - extent);
    base_->setGeometry(0, 0, w, h);
    vscroll_->setGeometry(0, h, w, extent);
    hscroll_->setGeometry(w, 0, extent, h);
    DrawGridLines();
    PlaceMapIcons();
}

void MapGrid::EnsureIcons() const {
    // The first slot stands for all slots, because all 100 icons are made together.
    if (icons_[0]) return;
    const QFontMetrics fm(base_->font());
    // The size fits the wider of the two captions plus 2 px, so switching between "(X)" and "(O)"
    // never resizes an icon.
    const QSize iconSize(
        std::max(fm.horizontalAdvance(kCaptionOther), fm.horizontalAdvance(kCaptionCurrent)) + 2,
        fm.height());
    // In slot order, in front of the lines; the read-out in front of them.
    for (int i = 0; i < kIconCount; ++i) {
        // EnsureIcons is const because the const accessor icon() calls it, and icons_ is mutable.
        auto* icon = new MapShipIcon(const_cast<MapGrid&>(*this), i, base_);
        icon->setFixedSize(iconSize);
        icon->hide();
        icons_[static_cast<std::size_t>(i)] = icon;
    }
    // Siblings made later stack above earlier ones, so the read-out is raised back over the new
    // icons.
    readout_->raise();
}

void MapGrid::InitialiseMap() {
    zoom_ = 50.0;
    // Entry 5 maps to kScales[3], the 50 km scale set just above.
    for (int k = 2; k <= 6; ++k) SetChecked(menus_.zoomItem[static_cast<std::size_t>(k)], k == 5);
    // Signals are blocked so the bars do not call ApplyScroll before the step is recomputed; the
    // view corner is set directly below.
    const QSignalBlocker blockH(vscroll_);
    const QSignalBlocker blockV(hscroll_);
    vscroll_->setValue(0);
    hscroll_->setValue(0);
    ComputeScrollSteps();
    left_ = -zoom_ / 2;
    top_ = -zoom_ / 2;
    for (MapShipIcon* icon : icons_)
        if (icon) icon->hide();
    for (QWidget* line : lines_) line->show();
    // A hidden area gets its resize event only when shown; lay out now.
    LayoutControls();
}

void MapGrid::ChooseInitialLayout() { ClickGridItem(1); }

void MapGrid::OnMissionReplaced() {
    if (session_.missionOpen()) {
        ChooseInitialLayout();
    } else {
        ResetForClose();
    }
}

void MapGrid::ResetForClose() {
    // Only the scroll position is reset here; the zoom keeps its current value.
    ScrollTo(0, 0);
    for (MapShipIcon* icon : icons_)
        if (icon) icon->hide();
    px_ = 0.0;
    py_ = 0.0;
    readout_->setText(kReadoutAtRest);
    readout_->adjustSize();
}

// Examples: S = 50 gives 0.75, S = 5 gives 0.975, S = 75 gives 0.625. At h = 100 the left edge is
// 100 - S and the right edge exactly 100, so the bars reach the grid's edges and no further.
void MapGrid::ComputeScrollSteps() { step_ = (100.0 - zoom_ / 2) / 100.0; }

void MapGrid::ApplyScroll() {
    left_ = vscroll_->value() * step_ - zoom_ / 2;
    top_ = hscroll_->value() * step_ - zoom_ / 2;
    // Everything on the grid moves. Marking the whole grid for repainting
    // first lets Qt skip working out a region for each line and icon moved.
    base_->update();
    DrawGridLines();
    PlaceMapIcons();
}

void MapGrid::ScrollTo(int h, int v) {
    {
        // Without the blockers each setValue would call ApplyScroll, the first time with the other
        // bar still at its old value; a single pass follows instead.
        const QSignalBlocker blockH(vscroll_);
        const QSignalBlocker blockV(hscroll_);
        vscroll_->setValue(h);
        hscroll_->setValue(v);
    }
    ApplyScroll();
}

QPointF MapGrid::kmToPixel(QPointF km) const {
    // Example: left -25, zoom 50 and a width of 500 put x = 0 km at pixel 250.
    return QPointF((km.x() - left_) * base_->width() / zoom_,
                   (km.y() - top_) * base_->height() / zoom_);
}

QPointF MapGrid::pixelToKm(QPointF pixel) const {
    // The max(1, ...) guard avoids dividing by zero while the base has no size yet.
    return QPointF(left_ + pixel.x() * zoom_ / std::max(1, base_->width()),
                   top_ + pixel.y() * zoom_ / std::max(1, base_->height()));
}

QLineF MapGrid::GridLineKm(int j) {
    if (j <= 20) {
        const double x = 10.0 * (j - 10);
        return QLineF(x, -100.0, x, 100.0);
    }
    const double y = -10.0 * ((j - 21) - 10);
    return QLineF(-100.0, y, 100.0, y);
}

QColor MapGrid::GridLineColour(int j) {
    switch (j) {
        case 0: case 10: case 20: case 21: case 31: case 41: return kLineBright;
        default: return kLineDark;
    }
}

void MapGrid::DrawGridLines() {
    const int w = base_->width();
    const int h = base_->height();
    for (int j = 0; j < kLineCount; ++j) {
        const QLineF km = GridLineKm(j);
        const QPointF a = kmToPixel(km.p1());
        const QPointF b = kmToPixel(km.p2());
        QRect r;
        // Example: top -25, zoom 50 and a height of 500 give end points at -750 and 1250 px, kept
        // as -1 and 501. A line wholly outside the view keeps a length of 1 px.
        if (j <= 20) {
            // Only the part inside the view (and a pixel around it) is kept.
            const int x = static_cast<int>(std::lround(ClampPixel(a.x())));
            const int y1 = static_cast<int>(std::lround(std::max(ClampPixel(a.y()), -1.0)));
            const int y2 = static_cast<int>(std::lround(std::min(ClampPixel(b.y()), h + 1.0)));
            r = QRect(x, y1, 1, std::max(1, y2 - y1 + 1));
        } else {
            const int y = static_cast<int>(std::lround(ClampPixel(a.y())));
            const int x1 = static_cast<int>(std::lround(std::max(ClampPixel(a.x()), -1.0)));
            const int x2 = static_cast<int>(std::lround(std::min(ClampPixel(b.x()), w + 1.0)));
            r = QRect(x1, y, std::max(1, x2 - x1 + 1), 1);
        }
        QWidget* line = lines_[static_cast<std::size_t>(j)];
        // Setting the geometry only when it changed spares the move and resize events of lines
        // that stay in place.
        if (line->geometry() != r) line->setGeometry(r);
    }
}

int MapGrid::FlightGroupCount() const {
    const Platform p = session_.platform();
    // Without a bound game there are no flight groups.
    if (p == Platform::None) return 0;
    // The count is clamped to 0..100 so it never indexes past icons_.
    return std::clamp(session_.doc.flightGroupCount(p), 0, kIconCount);
}

bool MapGrid::ReadMapPoint(int i, QPointF& km) const {
    const Platform p = session_.platform();
    const std::optional<SpacePoint> point =
        ReadSpacePoint(editor_.flightGroupBytes(i), p, LayoutPointOf(p, layoutTeam_));
    if (!point) return false;
    // The grid places its icons at single precision, as the words read.
    km = QPointF(static_cast<float>(point->x), static_cast<float>(point->y));
    return true;
}

void MapGrid::PlaceIcon(int i, QPointF km) {
    // The centre is recorded here for iconCentreKm.
    iconKm_[static_cast<std::size_t>(i)] = km;
    MapShipIcon* icon = icons_[static_cast<std::size_t>(i)];
    const QPointF c = kmToPixel(km);
    // The icon's centre lands on the point. Example: a 20 px wide icon at pixel 250 moves to x =
    // 240.
    const QPoint topLeft(static_cast<int>(std::lround(ClampPixel(c.x() - icon->width() / 2.0))),
                         static_cast<int>(std::lround(ClampPixel(c.y() - icon->height() / 2.0))));
    if (icon->pos() != topLeft) icon->move(topLeft);
}

void MapGrid::PlaceMapIcons() {
    const int count = FlightGroupCount();
    // No icons are created while there is nothing to show.
    if (count == 0 && !icons_[0]) return;  // nothing to show, nothing shown
    EnsureIcons();
    for (int i = 0; i < kIconCount; ++i) {
        MapShipIcon* icon = icons_[static_cast<std::size_t>(i)];
        QPointF km;
        // Slots beyond the count, or with no readable point, are hidden; show and hide are only
        // called when the state changes.
        if (i < count && ReadMapPoint(i, km)) {
            PlaceIcon(i, km);
            if (icon->isHidden()) icon->show();
        } else if (!icon->isHidden()) {
            icon->hide();
        }
    }
    // Colours are refreshed after placing, since the set of shown icons may have changed.
    ColourMapIcons();
}

void MapGrid::PlaceMapIcon(int i) {
    // An index outside the current flight groups (the count may have changed) leads to a full
    // pass.
    if (i < 0 || i >= FlightGroupCount()) {
        PlaceMapIcons();
        return;
    }
    EnsureIcons();
    MapShipIcon* icon = icons_[static_cast<std::size_t>(i)];
    QPointF km;
    if (!ReadMapPoint(i, km)) {
        icon->hide();
        return;
    }
    PlaceIcon(i, km);
    // An icon that was already shown keeps its colour; only a newly shown one needs recolouring.
    if (icon->isHidden()) {
        icon->show();
        ColourMapIcons();
    }
}

void MapGrid::ColourMapIcons() {
    const int count = FlightGroupCount();
    if (count > 0) EnsureIcons();
    const RosterView& roster = session_.roster;
    for (int i = 0; i < count; ++i) {
        MapShipIcon* icon = icons_[static_cast<std::size_t>(i)];
        QColor colour = kIconNormal;
        // Current is checked after hover, so a flight group that is both hovered and current gets
        // the current colour.
        if (i == roster.hoverIndex) colour = kIconHover;
        if (i == roster.currentIndex) colour = kIconCurrent;
        icon->setTextColour(colour);
        // Only the current flight group shows "(O)".
        const QString& caption = i == roster.currentIndex ? kCaptionCurrent : kCaptionOther;
        icon->setCaption(caption);
    }
    const int current = roster.currentIndex;
    // The current icon is raised so it stays in front where icons overlap, and the read-out is
    // raised back above it. topIcon skips the raise when the current icon is already in front.
    if (current >= 0 && current < count && topIcon() != current) {
        icons_[static_cast<std::size_t>(current)]->raise();
        readout_->raise();
    }
}

// icon() creates the icons if needed, and at() throws for an index outside 0..99.
bool MapGrid::iconVisible(int i) const { return !icon(i)->isHidden(); }
QString MapGrid::iconCaption(int i) const { return icon(i)->text(); }
QColor MapGrid::iconColour(int i) const { return icon(i)->textColour(); }

int MapGrid::topIcon() const {
    const QObjectList& children = base_->children();
    // raise() moves a widget to the end of its parent's child list, so the last shown icon in that
    // list is the one in front. Lines and the read-out fail the cast and are skipped.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* icon = qobject_cast<MapShipIcon*>(*it);
        if (icon && !icon->isHidden()) return icon->index();
    }
    return -1;
}

QString MapGrid::readout() const { return readout_->text(); }

void MapGrid::GridMouseMove(QPointF km) {
    session_.state.keepCurrent = true;
    // px_ and py_ keep the reading in the read-out's orientation (up positive) for GridMouseUp.
    const PointerReading reading = ReadPointer(km.x(), km.y());
    px_ = reading.x;
    py_ = reading.up;
    readout_->setText(QString::fromStdString(reading.text));
    // The read-out is resized because its text width varies.
    readout_->adjustSize();
}

void MapGrid::GridMouseUp(Qt::MouseButton button) {
    Session& s = session_;
    // A release of any button but the left one moves the current flight group to the last pointer
    // position, unless events are suppressed.
    if (s.suppressEvents || button == Qt::LeftButton) return;
    const int count = FlightGroupCount();
    const int c = s.roster.currentIndex;
    if (!s.missionOpen() || c < 0 || c >= count) return;

    const Platform p = s.platform();
    const int point = LayoutPointOf(p, layoutTeam_);
    const std::span<std::uint8_t> record = editor_.flightGroupBytes(c);
    // The Edit object lives until the function returns, covering both word writes and the
    // coordinatesEdited call.
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::flightGroup(c));
    WritePointWord(record, p, point, Axis::X, WriteCoordinateWord(px_));
    // py_ is negated back into the stored orientation, where y grows downward.
    WritePointWord(record, p, point, Axis::Y, WriteCoordinateWord(-py_));
    editor_.coordinatesEdited(c);
}

void MapGrid::IconMouseMove(int i) {
    Session& s = session_;
    if (!s.missionOpen()) return;
    s.state.keepCurrent = true;
    // Repeated moves over the same icon do not announce the hover again.
    if (s.roster.hoverIndex == i) return;
    editor_.hoverFlightGroup(i);
}

void MapGrid::IconMouseUp(int i, Qt::MouseButton) {
    Session& s = session_;
    if (!s.missionOpen()) return;
    // The pointer reached the icon before the release, which keeps the
    // roster from choosing by row; the clicked flight group becomes current.
    s.state.keepCurrent = true;
    editor_.selectFlightGroup(i);
}

void MapGrid::SetChecked(QAction* action, bool on) {
    // Entries absent from the menu are null and are skipped.
    if (!action) return;
    action->setCheckable(true);
    action->setChecked(on);
}

void MapGrid::ClickZoomItem(int k) {
    // Indices outside 0..6 are ignored. Entries 0 and 1 are checked but carry no scale, so the
    // zoom stays as it was.
    if (k < 0 || k > 6) return;
    for (int j = 2; j <= 6; ++j) SetChecked(menus_.zoomItem[static_cast<std::size_t>(j)], false);
    SetChecked(menus_.zoomItem[static_cast<std::size_t>(k)], true);
    static constexpr double kScales[] = {5.0, 10.0, 25.0, 50.0, 75.0};
    if (k < 2) return;
    // Example: k = 2 gives 5 km and k = 6 gives 75 km.
    zoom_ = kScales[k - 2];
    // The step must be recomputed before ApplyScroll because the view corner depends on it.
    // Example: at h = 100, zooming from 50 to 5 moves the left edge from 50 to 95.
    ComputeScrollSteps();
    ApplyScroll();
}

void MapGrid::ClickGridItem(int k) {
    if (k != 1) return;  // the others are separators and submenu titles
    const int entries =
        BriefingEntries(session_.platform(), static_cast<int>(menus_.brfMapItem.size()));
    // Only the entries the game offers are unchecked here.
    for (int n = 0; n < entries; ++n) SetChecked(menus_.brfMapItem[static_cast<std::size_t>(n)], false);
    SetChecked(menus_.gridItem[1], true);
    // Team 0 selects the initial waypoint point in ReadMapPoint.
    layoutTeam_ = 0;
    PlaceMapIcons();
}

void MapGrid::ClickBriefingMapItem(int n) {
    // On TIE Fighter only the first entry exists (the others are hidden).
    if (n < 0 || n >= BriefingEntries(session_.platform(), static_cast<int>(menus_.brfMapItem.size())))
        return;
    SetChecked(menus_.gridItem[1], false);
    for (QAction* a : menus_.brfMapItem) SetChecked(a, false);
    SetChecked(menus_.brfMapItem[static_cast<std::size_t>(n)], true);
    // Entry 0 selects team 1's briefing, up to entry 7 for team 8.
    layoutTeam_ = n + 1;
    PlaceMapIcons();
}

}  // namespace qmr
