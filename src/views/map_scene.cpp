/*
 * Turns a mission's flight groups into a map picture and paints it. FlightGroupPicture reads each
 * flight group's chosen point, name and IFF into markers, with the current one appended last, and
 * reads their flight paths into paths. MapScene holds that picture and a view. Setting either, or
 * the font, marks the labels to be placed again, and every query and every paint first calls
 * PlaceLabelsIfNeeded, which groups nearby markers into stacks and places one label per stack.
 * Painting reuses a background pixmap of the grid and the faded paths, keyed on what they depend
 * on. It then draws paths, boxes, markers, labels, stop tags, briefing tags and bands on top.
 */
#include "views/map_scene.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>

#include "editor/qt_text.h"
#include "editor/core/roster_ops.h"

namespace qmr {

namespace {

// kBackground is also the outline of plain markers and of tags, the fill of stop tags, and the
// colour faded paths are mixed toward.
const QColor kBackground(12, 16, 24);
const QColor kGridMinor(26, 34, 46);
const QColor kGridMajor(40, 52, 70);
const QColor kAxis(62, 96, 84);
const QColor kRangeSquare(70, 92, 112);
const QColor kGridText(96, 116, 136);
const QColor kHoverRing(255, 255, 128);
const QColor kCurrentRing(255, 255, 255);
const QColor kLabelBack(20, 25, 35, 215);
const QColor kBandBack(0, 0, 0, 170);

// Pixels beyond which nothing is drawn, so that far points neither overflow
// the painter's integers nor cost time.
constexpr double kPixelLimit = 1.0e5;
// Half the side of the dashed square PaintGrid draws around the origin.
constexpr double kRangeKm = 100.0;

// True when p lies in the w x h view grown by margin on every side. Callers pass a margin about
// the size of what they draw at p, so a thing is skipped only when it is wholly off screen.
bool Near(const QPointF& p, double w, double h, double margin) {
    return p.x() >= -margin && p.y() >= -margin && p.x() <= w + margin && p.y() <= h + margin;
}

// Keeps a far point within plus or minus kPixelLimit on each axis, so a line to it still leaves
// the view in the right direction.
QPointF Clamped(QPointF p) {
    return {std::clamp(p.x(), -kPixelLimit, kPixelLimit),
            std::clamp(p.y(), -kPixelLimit, kPixelLimit)};
}

QColor Mixed(const QColor& c, const QColor& with, double amount) {
    return QColor::fromRgbF(static_cast<float>(c.redF() * (1 - amount) + with.redF() * amount),
                            static_cast<float>(c.greenF() * (1 - amount) + with.greenF() * amount),
                            static_cast<float>(c.blueF() * (1 - amount) + with.blueF() * amount),
                            c.alphaF());
}

QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// A short grid value: 25, 2.5, −100 (a minus sign that reads as one).
QString GridValue(double km) {
    // A rounding residue such as -1e-15 would otherwise print with a minus sign; 'g' with 6
    // significant digits also drops trailing zeros.
    if (std::fabs(km) < 1e-9) km = 0;
    QString text = QString::number(km, 'g', 6);
    if (text.startsWith(QLatin1Char('-'))) text.replace(0, 1, QChar(0x2212));
    return text;
}

}  // namespace

// With no platform, every code gets kUnknownIffText. Otherwise the roster colour comes from the
// platform's IFF table, with codes 4 and 5 replaced, and the packed value is unpacked from its
// red, green and blue bytes.
QColor MapIffColour(Platform platform, int iff) {
    RosterView colours;
    colours.iffColours = IffColourTable(platform);
    std::uint32_t rgb = platform == Platform::None ? kUnknownIffText : RowTextColour(colours, iff);
    // The roster's list tells the codes apart by their place as well; on
    // the map a colour alone must: the codes whose roster colour is near
    // another's (4 red as 1, 5 magenta as 3) get a hue of their own.
    if (platform != Platform::None && iff == 4) rgb = Rgb(255, 140, 0);
    if (platform != Platform::None && iff == 5) rgb = Rgb(150, 120, 255);
    const QColor roster((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    // The roster's colours are made for a white list; lightened a little
    // they read on the dark map and keep their hue.
    return Mixed(roster, Qt::white, 0.22);
}

// Only TIE Fighter and XvT missions give markers; any other platform returns an empty picture. The
// count is clamped to 0..kMaxFlightGroups, so record() is never asked for more flight groups than
// that.
MapPicture FlightGroupPicture(const MissionDocument& doc, Platform platform,
                              const FlightGroupPictureOptions& options) {
    MapPicture picture;
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return picture;
    const int count = std::clamp(FlightGroupCount(doc, platform), 0, kMaxFlightGroups);
    // Which stored point of a flight group places its marker, chosen from the platform and the
    // layout team.
    const int layoutPoint = LayoutPointOf(platform, options.layoutTeam);
    picture.markers.reserve(static_cast<std::size_t>(count));
    // The raw bytes of flight group i, taken from the platform's own array.
    const auto record = [&](int i) -> std::span<const std::uint8_t> {
        if (platform == Platform::Xvt) return doc.xvt.flightGroups[static_cast<std::size_t>(i)].bytes;
        return doc.tie.flightGroups[static_cast<std::size_t>(i)].bytes;
    };
    // Every stop of flight group i's path, projected onto the chosen plane with its point tag.
    // `faded` marks the other flight groups' paths, which are painted into the background.
    const auto pathOf = [&](int i, bool faded) {
        MapPath path;
        path.flightGroup = i;
        path.colour = MapIffColour(platform, FlightGroupIff(doc, platform, i));
        path.faded = faded;
        for (const PathStop& stop : FlightPath(record(i), platform))
            path.stops.push_back({ToPlane(stop.at, options.plane), stop.point,
                                  QString::fromStdString(PointTag(stop.point))});
        return path;
    };
    std::optional<MapMarker> current;
    // With options.only set, every other flight group is skipped, both its marker and its faded
    // path. A flight group that lacks the layout point gets no marker and, being skipped, no faded
    // path either.
    for (int i = 0; i < count; ++i) {
        if (options.only >= 0 && i != options.only) continue;
        const std::optional<SpacePoint> at = ReadSpacePoint(record(i), platform, layoutPoint);
        if (!at) continue;
        MapMarker m;
        m.flightGroup = i;
        m.at = ToPlane(*at, options.plane);
        m.label = QString::number(i + 1) + QLatin1Char(' ') +
                  ToQString(FlightGroupName(doc, platform, i));
        m.colour = MapIffColour(platform, FlightGroupIff(doc, platform, i));
        m.current = i == options.current;
        m.hovered = i == options.hovered;
        // The current marker is held back and appended after the loop, so it comes last and is
        // painted over the rest.
        if (m.current) {
            current = m;
        } else {
            picture.markers.push_back(std::move(m));
        }
        if (options.allPaths && i != options.current) picture.paths.push_back(pathOf(i, true));
    }
    if (current) picture.markers.push_back(std::move(*current));
    // The current path is added only when options.current names a flight group within the count
    // that `only` does not filter out. It is not faded, so it is drawn over the background instead
    // of being baked into it.
    if (options.currentPath && options.current >= 0 && options.current < count &&
        (options.only < 0 || options.only == options.current))
        picture.paths.push_back(pathOf(options.current, false));
    return picture;
}

// ---------------------------------------------------------------- MapScene

MapScene::MapScene() { setFont(QFont()); }

void MapScene::setView(const MapView& view) {
    view_ = view;
    // A new view or picture moves markers on screen, so the labels are placed again on their next
    // use.
    labelsPlaced_ = false;
}

void MapScene::setPicture(MapPicture picture) {
    picture_ = std::move(picture);
    labelsPlaced_ = false;
}

void MapScene::setFont(const QFont& font) {
    // boldFont_ serves the briefing tags and the title. tagFont_ serves the stop tags, one point
    // smaller but not under 6 pt; a font sized in pixels keeps its size. Prepared texts are laid
    // out in a given font, so both caches are emptied.
    font_ = font;
    boldFont_ = font;
    boldFont_.setBold(true);
    tagFont_ = font;
    tagFont_.setBold(true);
    if (font.pointSizeF() > 0) tagFont_.setPointSizeF(std::max(6.0, font.pointSizeF() - 1.0));
    plainTexts_.clear();
    tagTexts_.clear();
    labelsPlaced_ = false;
}

QPointF MapScene::toPixel(PlanePoint km) const {
    const PlanePoint p = view_.toPixel(km);
    return Clamped(QPointF(p.a, p.b));
}

PlanePoint MapScene::toKm(QPointF pixel) const { return view_.toKm({pixel.x(), pixel.y()}); }

double MapScene::radiusOf(const MapMarker& m) const {
    return m.current ? kCurrentRadius : kMarkerRadius;
}

// Groups markers whose pixels lie within kStackPixels, on both axes, of a stack's first marker.
// Only that first marker is compared, so a chain of markers, each near the next, may still form
// several stacks. With stackMarkers off, every marker is a stack of its own.
void MapScene::FindStacks() {
    const std::size_t n = picture_.markers.size();
    stacks_.clear();
    stackOfMarker_.assign(n, -1);
    // By flight group, so that what a stack shows first does not hang on
    // the order the markers come in.
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return picture_.markers[static_cast<std::size_t>(a)].flightGroup <
               picture_.markers[static_cast<std::size_t>(b)].flightGroup;
    });
    std::vector<QPointF> spots;  // each stack's first marker, in pixels
    for (int i : order) {
        const QPointF c = toPixel(picture_.markers[static_cast<std::size_t>(i)].at);
        int s = -1;
        if (picture_.stackMarkers) {
            for (std::size_t k = 0; k < spots.size(); ++k) {
                if (std::abs(spots[k].x() - c.x()) <= kStackPixels &&
                    std::abs(spots[k].y() - c.y()) <= kStackPixels) {
                    s = static_cast<int>(k);
                    break;
                }
            }
        }
        if (s < 0) {
            s = static_cast<int>(stacks_.size());
            stacks_.emplace_back();
            spots.push_back(c);
        }
        stacks_[static_cast<std::size_t>(s)].members.push_back(i);
        stackOfMarker_[static_cast<std::size_t>(i)] = s;
    }
    // The shown member is the first by flight group, unless the stack holds the current marker. A
    // single marker's text is its label. Two or more give the label, a space, a sign and the
    // member count; an empty label gives only the sign and the count.
    for (Stack& stack : stacks_) {
        stack.shown = stack.members.front();
        for (int m : stack.members)
            if (picture_.markers[static_cast<std::size_t>(m)].current) stack.shown = m;
        const QString& label = picture_.markers[static_cast<std::size_t>(stack.shown)].label;
        const std::size_t count = stack.members.size();
        if (count < 2) {
            stack.text = label;
        } else {
            stack.text = (label.isEmpty() ? QString() : label + QLatin1Char(' ')) +
                         QChar(0x00D7) + QString::number(count);
        }
    }
}

// Runs once between changes of view, picture or font. It regroups the stacks, builds one label
// request per stack near the view and obstacle requests for briefing tags, and hands them all to
// PlaceLabels within the area below the title band.
void MapScene::PlaceLabelsIfNeeded() {
    if (labelsPlaced_) return;
    labelsPlaced_ = true;
    FindStacks();

    // Every label is drawn in one face (the current one stands out by its
    // colours), and the stack's widest member sets its size: what is
    // current or under the pointer moves no label.
    const auto widthOf = [&](const QString& text) {
        return Prepared(plainTexts_, text, font_).size().width();
    };
    const double padX = 3.0;
    const double height = QFontMetricsF(font_).height() + 1;
    std::vector<LabelRequest> requests;
    std::vector<std::size_t> owner;
    std::vector<QPointF> centres;
    requests.reserve(stacks_.size());
    owner.reserve(stacks_.size());
    for (std::size_t s = 0; s < stacks_.size(); ++s) {
        Stack& stack = stacks_[s];
        const MapMarker& shown = picture_.markers[static_cast<std::size_t>(stack.shown)];
        const QPointF c = toPixel(shown.at);
        // Stacks whose shown marker lies more than 80 px outside the view get no request, so the
        // steps below never give them a label.
        if (!Near(c, view_.width, view_.height, 80.0)) continue;
        LabelRequest r;
        r.anchor = {c.x(), c.y()};
        r.radius = kCurrentRadius + 1;
        // A boxed marker's label goes outside its box.
        if (std::any_of(picture_.boxes.begin(), picture_.boxes.end(),
                        [&](const MapBox& b) { return b.flightGroup == shown.flightGroup; }))
            r.radius = std::max(r.radius, radiusOf(shown) + kBoxMargin + 2);
        if (!stack.text.isEmpty()) {
            double w = 0;
            // The suffix is the stack's text past the shown label, that is the count if there is
            // one. Each member's label is measured with that suffix, and the widest sets the
            // width, so the box fits whichever member becomes shown.
            const QString suffix = stack.text.mid(shown.label.size());
            for (int m : stack.members)
                w = std::max(w, widthOf(picture_.markers[static_cast<std::size_t>(m)].label + suffix));
            r.width = w + 2 * padX;
            r.height = height;
            r.always = shown.current;
        }
        requests.push_back(r);
        owner.push_back(s);
        centres.push_back(c);
    }
    // A briefing's tags are written over the map: labels keep off their
    // text (squares of the text's height along it; obstacles only).
    const std::size_t labelled = requests.size();
    for (const MapTag& tag : picture_.tags) {
        const std::optional<QRectF> text = tagRect(tag);
        if (!text) continue;
        const double side = std::max(1.0, text->height());
        const double half = side / 2;
        // Squares with a side equal to the text's height, centred on its middle line, one every
        // side from the left edge until the right edge is covered: a 100 x 16 text gets 7 squares.
        for (double x = text->left() + half; x - half < text->right(); x += side) {
            LabelRequest obstacle;
            obstacle.anchor = {x, text->center().y()};
            obstacle.radius = half;
            requests.push_back(obstacle);
        }
    }
    // Labels are kept inside the view and below the title band.
    const ScreenRect area{0, TitleBandHeight(), static_cast<double>(view_.width),
                          view_.height - TitleBandHeight()};
    const std::vector<std::optional<ScreenRect>> placed = PlaceLabels(requests, &area);
    // Only the first `labelled` results belong to stacks. A request that finds no place leaves its
    // stack without a label or a leader.
    for (std::size_t k = 0; k < labelled; ++k) {
        Stack& stack = stacks_[owner[k]];
        stack.label.reset();
        stack.leader.reset();
        if (placed[k]) stack.label = QRectF(placed[k]->x, placed[k]->y, placed[k]->w, placed[k]->h);
    }
    // The current label shown where no place was free hides the labels
    // beneath it (they keep their places for when it moves on).
    for (std::size_t k = 0; k < labelled; ++k) {
        const Stack& stack = stacks_[owner[k]];
        if (!requests[k].always || !stack.label) continue;
        for (std::size_t j = 0; j < labelled; ++j) {
            Stack& other = stacks_[owner[j]];
            if (j != k && other.label && other.label->intersects(*stack.label)) other.label.reset();
        }
    }
    // A label away from its marker, or nearer another marker than its own,
    // is joined to its marker by a line.
    const auto distanceTo = [](const QRectF& r, QPointF p) {
        const QPointF q(std::clamp(p.x(), r.left(), r.right()),
                        std::clamp(p.y(), r.top(), r.bottom()));
        return std::hypot(q.x() - p.x(), q.y() - p.y());
    };
    // How far a label may sit from its marker and still read as beside it: the placement radius
    // (kCurrentRadius + 1) plus a few pixels of slack.
    const double beside = kCurrentRadius + 1 + 3 + 1.5;
    for (std::size_t k = 0; k < labelled; ++k) {
        Stack& stack = stacks_[owner[k]];
        if (!stack.label) continue;
        const QRectF& r = *stack.label;
        const QPointF c = centres[k];
        const double own = distanceTo(r, c);
        bool joined = own > beside;
        // Markers farther off than the label's size plus twice `beside`, on either axis, are
        // skipped without measuring. Another marker must be nearer by more than half a pixel to
        // count, so a tie draws no line.
        for (std::size_t j = 0; j < labelled && !joined; ++j) {
            if (j == k) continue;
            const QPointF o = centres[j];
            if (std::abs(o.x() - c.x()) > r.width() + 2 * beside ||
                std::abs(o.y() - c.y()) > r.height() + 2 * beside)
                continue;
            if (distanceTo(r, o) < own - 0.5) joined = true;
        }
        if (!joined) continue;
        // The leader runs from one pixel outside the marker's rim to the point of the label
        // nearest the centre; when that point lies within the rim, no line is drawn. For a radius
        // of 5 and a label 30 px to the right, the line goes from 6 px to 30 px.
        const QPointF to(std::clamp(c.x(), r.left(), r.right()),
                         std::clamp(c.y(), r.top(), r.bottom()));
        const QPointF d = to - c;
        const double len = std::hypot(d.x(), d.y());
        const double from = radiusOf(picture_.markers[static_cast<std::size_t>(stack.shown)]) + 1;
        if (len <= from) continue;
        stack.leader = QLineF(c + d * (from / len), to);
    }
}

// Answers only for the marker a stack shows; the other members of a stack, and a stack with empty
// text, have no label.
std::optional<QRectF> MapScene::labelRect(int marker) {
    PlaceLabelsIfNeeded();
    if (marker < 0 || static_cast<std::size_t>(marker) >= stackOfMarker_.size()) return std::nullopt;
    const Stack& stack = stacks_[static_cast<std::size_t>(stackOfMarker_[static_cast<std::size_t>(marker)])];
    if (stack.shown != marker || stack.text.isEmpty()) return std::nullopt;
    return stack.label;
}

// Empty for every member of a stack but the one it shows.
QString MapScene::labelText(int marker) {
    PlaceLabelsIfNeeded();
    if (marker < 0 || static_cast<std::size_t>(marker) >= stackOfMarker_.size()) return {};
    const Stack& stack = stacks_[static_cast<std::size_t>(stackOfMarker_[static_cast<std::size_t>(marker)])];
    return stack.shown == marker ? stack.text : QString();
}

std::optional<QLineF> MapScene::leaderLine(int marker) {
    PlaceLabelsIfNeeded();
    if (marker < 0 || static_cast<std::size_t>(marker) >= stackOfMarker_.size()) return std::nullopt;
    const Stack& stack = stacks_[static_cast<std::size_t>(stackOfMarker_[static_cast<std::size_t>(marker)])];
    if (stack.shown != marker || !stack.label) return std::nullopt;
    return stack.leader;
}

// All markers of the marker's stack, in flight group order; empty for an index out of range.
std::vector<int> MapScene::stackOf(int marker) {
    PlaceLabelsIfNeeded();
    if (marker < 0 || static_cast<std::size_t>(marker) >= stackOfMarker_.size()) return {};
    return stacks_[static_cast<std::size_t>(stackOfMarker_[static_cast<std::size_t>(marker)])].members;
}

// -1 for an index out of range.
int MapScene::shownOf(int marker) {
    PlaceLabelsIfNeeded();
    if (marker < 0 || static_cast<std::size_t>(marker) >= stackOfMarker_.size()) return -1;
    return stacks_[static_cast<std::size_t>(stackOfMarker_[static_cast<std::size_t>(marker)])].shown;
}

// Markers are tested from the last drawn to the first; a marker a stack hides is never hit, and a
// hit counts up to 3 px beyond the disc.
int MapScene::markerAt(QPointF pixel) {
    PlaceLabelsIfNeeded();
    // Drawn last is on top; a stack answers with the marker it shows.
    for (std::size_t i = picture_.markers.size(); i-- > 0;) {
        const MapMarker& m = picture_.markers[i];
        if (shownOf(static_cast<int>(i)) != static_cast<int>(i)) continue;
        const QPointF c = toPixel(m.at);
        const double r = radiusOf(m) + 3.0;
        const QPointF d = pixel - c;
        if (d.x() * d.x() + d.y() * d.y() <= r * r) return static_cast<int>(i);
    }
    return -1;
}

// Searches the unfaded paths from the last drawn and their stops from the last, and returns the
// first stop within 8 px; faded paths take no clicks.
std::optional<MapScene::StopHit> MapScene::stopAt(QPointF pixel) const {
    for (std::size_t p = picture_.paths.size(); p-- > 0;) {
        const MapPath& path = picture_.paths[p];
        if (path.faded) continue;
        for (std::size_t s = path.stops.size(); s-- > 0;) {
            const QPointF d = pixel - toPixel(path.stops[s].at);
            if (d.x() * d.x() + d.y() * d.y() <= 8.0 * 8.0)
                return StopHit{static_cast<int>(p), static_cast<int>(s)};
        }
    }
    return std::nullopt;
}

// Mixes into one hash everything the background pixmap depends on. That is the view's centre, span
// and size, the pixel ratio, the grid, whether a caption and a title exist (both move the grid's
// text), and the colour and stops of every faded path. Equal keys reuse the pixmap, so anything
// new drawn into the background must be mixed in here as well.
std::size_t MapScene::BackgroundKey(qreal ratio) const {
    std::size_t key = std::hash<double>()(view_.centre.a);
    const auto mix = [&key](std::size_t v) { key ^= v + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2); };
    mix(std::hash<double>()(view_.centre.b));
    mix(std::hash<double>()(view_.span));
    mix(static_cast<std::size_t>(view_.width) << 20 | static_cast<std::size_t>(view_.height));
    mix(std::hash<double>()(ratio));
    mix(picture_.grid ? 1 : 2);
    mix(picture_.caption.isEmpty() ? 3 : 4);
    mix(picture_.title.isEmpty() ? 5 : 6);
    for (const MapPath& path : picture_.paths) {
        if (!path.faded) continue;
        mix(path.colour.rgba());
        for (const MapPathStop& stop : path.stops) {
            mix(std::hash<double>()(stop.at.a));
            mix(std::hash<double>()(stop.at.b));
        }
    }
    return key;
}

void MapScene::paint(QPainter& painter) {
    PlaceLabelsIfNeeded();
    painter.save();
    // What changes least (the grid and the faded paths) is drawn once into
    // a picture of its own and reused while the view and those paths stay:
    // a drag or a hover repaints only what lies on top.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const std::size_t key = BackgroundKey(ratio);
    if (background_.isNull() || key != backgroundKey_) {
        backgroundKey_ = key;
        // The pixmap is made in device pixels, its size times the ratio, and given that ratio, so
        // it maps one to one onto the screen's pixels.
        background_ = QPixmap(QSize(std::max(1, view_.width), std::max(1, view_.height)) * ratio);
        background_.setDevicePixelRatio(ratio);
        QPainter layer(&background_);
        layer.fillRect(QRectF(0, 0, view_.width, view_.height), kBackground);
        if (picture_.grid) PaintGrid(layer);
        PaintFadedPaths(layer);
    }
    painter.drawPixmap(QPointF(0, 0), background_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Unfaded paths are drawn twice: their lines here, beneath markers and labels, and their stop
    // tags after the labels.
    for (const MapPath& path : picture_.paths)
        if (!path.faded) PaintPath(painter, path, false);
    PaintBoxes(painter);
    PaintMarkers(painter);
    PaintLabels(painter);
    // The numbered points stay readable over the labels (which do not make
    // way for the current path, so as not to move when another becomes
    // current).
    for (const MapPath& path : picture_.paths)
        if (!path.faded) PaintPath(painter, path, true);
    // A briefing's tags are what it says: they stay readable over labels.
    PaintTags(painter);
    // The title and caption bands come last, over everything else.
    PaintBands(painter);
    painter.restore();
}

void MapScene::PaintGrid(QPainter& painter) const {
    const double w = view_.width, h = view_.height;
    const double k = view_.kmPerPixel();
    // Lines come every GridStep km, the step chosen from the scale with a 40 px target. Minor
    // lines are drawn in the first pass and bright ones in the second, so no minor line is drawn
    // over a bright one.
    const double step = GridStep(k, 40.0);
    // Every fifth line is brighter (every second on a step of 5 x 10^n), so
    // that the bright lines fall on round numbers.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const int majorEvery = mantissa > 4.0 ? 2 : 5;
    const PlanePoint topLeft = view_.toKm({0, 0});
    const PlanePoint bottomRight = view_.toKm({w, h});
    const auto lines = [&](double from, double to, auto draw) {
        // Indices run from floor(from/step) to ceil(to/step), one line past each edge, and at most
        // 1001 are drawn. The index decides whether a line is bright, and j % 5 is 0 for -5 as
        // well, so negative lines follow the same rule.
        const long long first = static_cast<long long>(std::floor(from / step));
        const long long last = static_cast<long long>(std::ceil(to / step));
        for (long long j = first; j <= last && j - first < 1000; ++j) draw(j, j * step);
    };
    // Without smoothing, a line on a rounded coordinate fills one pixel column instead of blurring
    // over two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int pass = 0; pass < 2; ++pass) {
        painter.setPen(QPen(pass == 0 ? kGridMinor : kGridMajor, 1));
        lines(topLeft.a, bottomRight.a, [&](long long j, double km) {
            if ((j % majorEvery == 0) != (pass == 1)) return;
            const double x = std::round(toPixel({km, 0}).x());
            painter.drawLine(QPointF(x, 0), QPointF(x, h));
        });
        lines(topLeft.b, bottomRight.b, [&](long long j, double km) {
            if ((j % majorEvery == 0) != (pass == 1)) return;
            const double y = std::round(toPixel({0, km}).y());
            painter.drawLine(QPointF(0, y), QPointF(w, y));
        });
    }
    // The axes and the square of -100..100 km the main map's grid spans.
    painter.setPen(QPen(kAxis, 1));
    const QPointF origin = toPixel({0, 0});
    painter.drawLine(QPointF(std::round(origin.x()), 0), QPointF(std::round(origin.x()), h));
    painter.drawLine(QPointF(0, std::round(origin.y())), QPointF(w, std::round(origin.y())));
    QPen range(kRangeSquare, 1, Qt::DashLine);
    painter.setPen(range);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(toPixel({-kRangeKm, -kRangeKm}), toPixel({kRangeKm, kRangeKm})));

    // The bright lines' values along the top (below a title) and left
    // edges, and the step.
    painter.setFont(font_);
    painter.setPen(kGridText);
    const QFontMetricsF fm(font_);
    for (const GridLabel& label : gridLabels())
        painter.drawStaticText(label.rect.topLeft(), Prepared(plainTexts_, label.text, font_));
    const QString legend = QStringLiteral("grid %1 km").arg(GridValue(step));
    // The caption band covers the bottom right, so the step's legend is left out when there is a
    // caption.
    if (picture_.caption.isEmpty())
        painter.drawText(QPointF(w - 6 - fm.horizontalAdvance(legend), h - 6), legend);
}

// Lays a text out once in the given font and keeps it. The cache is keyed by text alone, so each
// cache must serve one font; setFont empties both.
const QStaticText& MapScene::Prepared(QHash<QString, QStaticText>& cache, const QString& text,
                                      const QFont& font) const {
    auto it = cache.find(text);
    if (it == cache.end()) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), font);
        it = cache.insert(text, prepared);
    }
    return *it;
}

void MapScene::PaintFadedPaths(QPainter& painter) const {
    // Many of them: thin lines and square dots in the colour mixed into
    // the background (the painter blends see-through lines many times
    // slower), drawn without smoothing, all of one colour at once.
    struct Ink {
        QColor line, dot;
        QVector<QLineF> lines;
        QVector<QRectF> dots;
    };
    // One ink per distinct line colour, so all paths of one colour share one drawLines call and
    // one drawRects call.
    std::vector<Ink> inks;
    for (const MapPath& path : picture_.paths) {
        if (!path.faded || path.stops.empty()) continue;
        const QColor line = Mixed(path.colour, kBackground, 0.65);
        auto ink = std::find_if(inks.begin(), inks.end(),
                                [&](const Ink& k) { return k.line.rgba() == line.rgba(); });
        if (ink == inks.end()) {
            inks.push_back({line, Mixed(path.colour, kBackground, 0.45), {}, {}});
            ink = std::prev(inks.end());
        }
        QPointF last;
        for (std::size_t s = 0; s < path.stops.size(); ++s) {
            const QPointF p = toPixel(path.stops[s].at);
            // Each leg joins the previous stop even when both lie off screen, so a leg crossing
            // the view is still drawn. Dots are made only for stops near the view: 3 x 3 px
            // squares centred on the rounded pixel.
            if (s > 0) ink->lines.append(QLineF(last, p));
            if (Near(p, view_.width, view_.height, 4))
                ink->dots.append(QRectF(std::round(p.x()) - 1, std::round(p.y()) - 1, 3, 3));
            last = p;
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Ink& ink : inks) {
        painter.setPen(QPen(ink.line, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawLines(ink.lines);
    }
    // Dots are drawn after all the lines, so no line of another colour crosses them.
    for (const Ink& ink : inks) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink.dot);
        painter.drawRects(ink.dots);
    }
}

// Repeats PaintGrid's step and bright-line rule, so the values sit exactly on the bright lines;
// empty without a grid.
std::vector<MapScene::GridLabel> MapScene::gridLabels() const {
    std::vector<GridLabel> labels;
    if (!picture_.grid) return labels;
    const double w = view_.width, h = view_.height;
    const double step = GridStep(view_.kmPerPixel(), 40.0);
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const int majorEvery = mantissa > 4.0 ? 2 : 5;
    const PlanePoint topLeft = view_.toKm({0, 0});
    const PlanePoint bottomRight = view_.toKm({w, h});
    const double top = TitleBandHeight();
    const QFontMetricsF fm(font_);
    const auto values = [&](double from, double to, auto add) {
        const long long first = static_cast<long long>(std::floor(from / step));
        const long long last = static_cast<long long>(std::ceil(to / step));
        for (long long j = first; j <= last && j - first < 1000; ++j)
            if (j % majorEvery == 0) add(j * step);
    };
    // A value is written whole or not at all: one cut by the edge would
    // lose its sign.
    const auto whole = [&](const QRectF& r) {
        return r.left() >= 0 && r.top() >= 0 && r.right() <= w && r.bottom() <= h;
    };
    values(topLeft.a, bottomRight.a, [&](double km) {
        const double x = std::round(toPixel({km, 0}).x());
        const QString text = GridValue(km);
        // An x value sits 3 px to the right of its line, just below the title band.
        const QRectF r(x + 3, top + 2, Prepared(plainTexts_, text, font_).size().width(), fm.height());
        if (x >= 0 && whole(r)) labels.push_back({text, r});
    });
    values(topLeft.b, bottomRight.b, [&](double km) {
        const double y = std::round(toPixel({0, km}).y());
        if (y < top + fm.height() + 4) return;  // keeps clear of the top row of values
        // Shown up positive, as the read-out shows it.
        const QString text = GridValue(-km);
        const QRectF r(3, y - 3 - fm.ascent(), Prepared(plainTexts_, text, font_).size().width(),
                       fm.height());
        if (whole(r)) labels.push_back({text, r});
    });
    return labels;
}

// Called twice for each unfaded path: with `tags` false it draws the line and arrows, with `tags`
// true only the stop tags. A faded path returns before its line is drawn.
void MapScene::PaintPath(QPainter& painter, const MapPath& path, bool tags) const {
    if (path.stops.empty()) return;
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(path.stops.size()));
    for (const MapPathStop& s : path.stops) line << toPixel(s.at);
    if (tags) {
        PaintStopTags(painter, path, line);
        return;
    }
    if (path.faded) return;  // drawn with the background, see PaintFadedPaths
    // The numbered path: a line with an arrow halfway along each leg, then
    // a tag at every stop.
    painter.setPen(QPen(path.colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(path.colour);
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1], b = line[i];
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        // Legs shorter than 40 px get no arrow. The tip sits 5 px past the leg's middle along the
        // leg, and the arrow is 10 px long and 9 px wide.
        if (len < 40.0) continue;
        const QPointF u = d / len;
        const QPointF n(-u.y(), u.x());
        const QPointF tip = a + d / 2 + u * 5.0;
        if (!Near(tip, view_.width, view_.height, 10)) continue;
        painter.drawPolygon(QPolygonF({tip, tip - u * 10.0 + n * 4.5, tip - u * 10.0 - n * 4.5}));
    }
}

// Each stop near the view gets a pill as high as the tag font and at least as wide as it is high,
// so a one-character tag makes a circle. The pill is outlined in the path's colour, with white
// text centred in it.
void MapScene::PaintStopTags(QPainter& painter, const MapPath& path, const QPolygonF& line) const {
    painter.setFont(tagFont_);
    const QFontMetricsF fm(tagFont_);
    for (std::size_t s = 0; s < path.stops.size(); ++s) {
        const QPointF p = line[static_cast<qsizetype>(s)];
        if (!Near(p, view_.width, view_.height, 20)) continue;
        const QStaticText& tag = Prepared(tagTexts_, path.stops[s].tag, tagFont_);
        const QSizeF size = tag.size();
        const double w = std::max(fm.height(), size.width() + 6);
        const QRectF pill(p.x() - w / 2, p.y() - fm.height() / 2, w, fm.height());
        painter.setPen(QPen(path.colour, 1.5));
        painter.setBrush(kBackground);
        painter.drawRoundedRect(pill, fm.height() / 2, fm.height() / 2);
        painter.setPen(Qt::white);
        painter.drawStaticText(QPointF(pill.center().x() - size.width() / 2,
                                       pill.center().y() - size.height() / 2),
                               tag);
    }
}

// Sprites are cached by colour, state (current, hovered or plain) and pixel ratio. Every sprite
// has the size the current marker needs with its glow, so all sprites are centred the same way.
const QPixmap& MapScene::MarkerSprite(const MapMarker& m, qreal ratio) {
    const QString key = QStringLiteral("%1 %2 %3 %4")
                            .arg(m.colour.rgba())
                            .arg(m.current ? 2 : m.hovered ? 1 : 0)
                            .arg(ratio);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return *it;
    // A disc with its ring, drawn once per colour and state.
    const double r = radiusOf(m);
    const int side = static_cast<int>(std::ceil(2 * (kCurrentRadius + 7)));
    QPixmap sprite(QSize(side, side) * ratio);
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c(side / 2.0, side / 2.0);
    if (m.current) {
        p.setPen(Qt::NoPen);
        p.setBrush(WithAlpha(m.colour, 70));
        p.drawEllipse(c, r + 6, r + 6);
        p.setPen(QPen(kCurrentRing, 2));
    } else if (m.hovered) {
        p.setPen(QPen(kHoverRing, 2));
    } else {
        p.setPen(QPen(kBackground, 1));
    }
    p.setBrush(m.colour);
    p.drawEllipse(c, r, r);
    p.end();
    return *sprites_.insert(key, sprite);
}

void MapScene::PaintMarkers(QPainter& painter) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The lines joining labels to their markers first, beneath the markers.
    for (const Stack& stack : stacks_) {
        if (!stack.leader) continue;
        const MapMarker& m = picture_.markers[static_cast<std::size_t>(stack.shown)];
        painter.setPen(QPen(Mixed(m.colour, kBackground, m.current ? 0.1 : 0.35), m.current ? 1.5 : 1.0));
        painter.drawLine(*stack.leader);
    }
    const auto draw = [&](const MapMarker& m, QPointF at) {
        const QPixmap& sprite = MarkerSprite(m, ratio);
        const double half = sprite.width() / ratio / 2.0;
        // Rounding to whole pixels keeps the sprite sharp instead of resampled.
        painter.drawPixmap(QPointF(std::round(at.x() - half), std::round(at.y() - half)), sprite);
    };
    for (std::size_t i = 0; i < picture_.markers.size(); ++i) {
        const MapMarker& m = picture_.markers[i];
        const Stack& stack = stacks_[static_cast<std::size_t>(stackOfMarker_[i])];
        if (stack.shown != static_cast<int>(i)) continue;
        const QPointF c = toPixel(m.at);
        if (!Near(c, view_.width, view_.height, 12)) continue;
        // A stack shows the next of its markers peeking out behind.
        if (stack.members.size() > 1) {
            // The marker behind is the stack's first member, or its second when the first is the
            // one shown. It is drawn 3 px right and 3 px up in its plain state, before the shown
            // marker.
            const int behind = stack.members[stack.members.front() == stack.shown ? 1 : 0];
            MapMarker under = picture_.markers[static_cast<std::size_t>(behind)];
            under.current = false;
            under.hovered = false;
            draw(under, c + QPointF(3, -3));
        }
        draw(m, c);
    }
}

void MapScene::PaintLabels(QPainter& painter) {
    // In the order the markers are drawn: the current label on top.
    for (std::size_t i = 0; i < picture_.markers.size(); ++i) {
        const Stack& stack = stacks_[static_cast<std::size_t>(stackOfMarker_[i])];
        const std::optional<QRectF>& rect = stack.label;
        const MapMarker& m = picture_.markers[i];
        if (stack.shown != static_cast<int>(i) || !rect || stack.text.isEmpty()) continue;
        // A current label is filled with its own colour darkened; other labels are filled with
        // kLabelBack.
        painter.fillRect(*rect, m.current ? Mixed(m.colour, Qt::black, 0.45) : kLabelBack);
        painter.setFont(font_);
        painter.setPen(m.current ? QColor(Qt::white) : m.hovered ? kHoverRing : m.colour);
        // Laid out once per text: a hundred labels at every repaint.
        const QStaticText& text = Prepared(plainTexts_, stack.text, font_);
        const QSizeF size = text.size();
        // A label sized for a stack's longest name keeps its text by the
        // marker's side.
        const double c = toPixel(m.at).x();
        const double room = rect->width() - size.width();
        // A marker left of the box puts the text at the box's left, one to the right puts it at
        // the right, and one within the box's width centres it. The margin is the smaller of 3 px
        // and half the spare width: a box 20 px wider than its text gets 3 px.
        const double x = c <= rect->left() ? rect->x() + std::min(3.0, room / 2)
                         : c >= rect->right() ? rect->right() - size.width() - std::min(3.0, room / 2)
                                              : rect->x() + room / 2;
        painter.drawStaticText(QPointF(x, rect->y() + (rect->height() - size.height()) / 2), text);
    }
}

// Every marker of a boxed flight group gets a square of side 2 x (radius + kBoxMargin) around its
// centre, hidden stack members included.
void MapScene::PaintBoxes(QPainter& painter) const {
    for (const MapBox& box : picture_.boxes) {
        for (const MapMarker& m : picture_.markers) {
            if (m.flightGroup != box.flightGroup) continue;
            const QPointF c = toPixel(m.at);
            const double r = radiusOf(m) + kBoxMargin;
            painter.setPen(QPen(box.colour, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        }
    }
}

// 60 % of the view's width, and at least 20 px.
double MapScene::LongestTag() const { return std::max(20.0, view_.width * 0.6); }

// The space PaintTags fills with the tag's text, so that label placement can keep off it; nullopt
// when the point lies farther outside the view than the longest tag.
std::optional<QRectF> MapScene::tagRect(const MapTag& tag) const {
    const QPointF p = toPixel(tag.at);
    const double longest = LongestTag();
    if (!Near(p, view_.width, view_.height, longest)) return std::nullopt;
    const QFontMetricsF metrics(boldFont_);
    const QString text = metrics.elidedText(tag.text, Qt::ElideRight, longest);
    // With the one-pixel outline around the letters.
    return QRectF(p.x() - 1, p.y() - metrics.height() / 2 - 1, metrics.horizontalAdvance(text) + 2,
                  metrics.height() + 2);
}

void MapScene::PaintTags(QPainter& painter) const {
    // A tag's text starts at its point, centred on it from top to bottom;
    // a long one is cut short with an ellipsis at 60 % of the view's width.
    painter.setFont(boldFont_);
    const QFontMetricsF metrics(boldFont_);
    const double longest = LongestTag();
    for (const MapTag& tag : picture_.tags) {
        const QPointF p = toPixel(tag.at);
        if (!Near(p, view_.width, view_.height, longest)) continue;
        const QString text = metrics.elidedText(tag.text, Qt::ElideRight, longest);
        // The box is taller than the text and as wide as the longest tag, so AlignVCenter centres
        // the text on its point. The four copies, offset one pixel diagonally in the background
        // colour, make the outline.
        const QRectF box(p.x(), p.y() - metrics.height(), longest + 4, 2 * metrics.height());
        painter.setPen(QPen(kBackground, 1));
        for (const QPointF& d : {QPointF(1, 1), QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1)})
            painter.drawText(box.translated(d), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.setPen(tag.colour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// Bold, three points larger than the map font, and at least 9 pt.
QFont MapScene::TitleFont() const {
    QFont f = boldFont_;
    f.setPointSizeF(std::max(9.0, font_.pointSizeF() + 3));
    return f;
}

double MapScene::TitleBandHeight() const {
    // No title means no band, so grid values and label placement start at the very top.
    if (picture_.title.isEmpty()) return 0.0;
    return QFontMetricsF(TitleFont()).height() + 10;
}

void MapScene::PaintBands(QPainter& painter) const {
    const double w = view_.width, h = view_.height;
    if (!picture_.title.isEmpty()) {
        const QFont f = TitleFont();
        const QRectF band(0, 0, w, TitleBandHeight());
        painter.fillRect(band, kBandBack);
        painter.setFont(f);
        painter.setPen(Qt::white);
        painter.drawText(band, Qt::AlignCenter, picture_.title);
    }
    if (!picture_.caption.isEmpty()) {
        const QFontMetricsF fm(font_);
        const QRectF text(12, 0, std::max(1.0, w - 24), h);
        const QRectF needed =
            fm.boundingRect(text, Qt::AlignHCenter | Qt::TextWordWrap, picture_.caption);
        // The band is as tall as the wrapped caption plus 12 px, but never more than half the
        // view.
        const double bandHeight = std::min(h / 2, needed.height() + 12);
        const QRectF band(0, h - bandHeight, w, bandHeight);
        painter.fillRect(band, kBandBack);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(band.adjusted(12, 6, -12, -6), Qt::AlignHCenter | Qt::TextWordWrap,
                         picture_.caption);
    }
    // emptyText shows only when there are no markers at all.
    if (picture_.markers.empty() && !picture_.emptyText.isEmpty()) {
        painter.setFont(font_);
        painter.setPen(kGridText);
        painter.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, picture_.emptyText);
    }
}

}  // namespace qmr
