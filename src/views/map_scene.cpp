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

const QColor kBackground(12, 16, 24);
const QColor kGridMinor(26, 34, 46);
const QColor kGridMajor(40, 52, 70);
const QColor kAxis(62, 96, 84);
const QColor kRangeSquare(70, 92, 112);
const QColor kGridText(96, 116, 136);
const QColor kHoverRing(255, 255, 128);
const QColor kCurrentRing(255, 255, 255);
const QColor kLabelBack(20, 25, 35);
const QColor kBandBack(0, 0, 0, 170);

// Pixels beyond which nothing is drawn, so that far points neither overflow
// the painter's integers nor cost time.
constexpr double kPixelLimit = 1.0e5;
constexpr double kRangeKm = 100.0;

bool Near(const QPointF& p, double w, double h, double margin) {
    return p.x() >= -margin && p.y() >= -margin && p.x() <= w + margin && p.y() <= h + margin;
}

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

// A short grid value: 25, 2.5, -100.
QString GridValue(double km) {
    if (std::fabs(km) < 1e-9) km = 0;
    return QString::number(km, 'g', 6);
}

}  // namespace

QColor MapIffColour(Platform platform, int iff) {
    RosterView colours;
    colours.iffColours = IffColourTable(platform);
    const std::uint32_t rgb =
        platform == Platform::None ? kUnknownIffText : RowTextColour(colours, iff);
    const QColor roster((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    // The roster's colours are made for a white list; lightened a little
    // they read on the dark map and keep their hue.
    return Mixed(roster, Qt::white, 0.22);
}

MapPicture FlightGroupPicture(const MissionDocument& doc, Platform platform,
                              const FlightGroupPictureOptions& options) {
    MapPicture picture;
    if (platform != Platform::TieFighter && platform != Platform::Xvt) return picture;
    const int count = std::clamp(FlightGroupCount(doc, platform), 0, kMaxFlightGroups);
    const int layoutPoint = LayoutPointOf(platform, options.layoutTeam);
    picture.markers.reserve(static_cast<std::size_t>(count));
    const auto record = [&](int i) -> std::span<const std::uint8_t> {
        if (platform == Platform::Xvt) return doc.xvt.flightGroups[static_cast<std::size_t>(i)].bytes;
        return doc.tie.flightGroups[static_cast<std::size_t>(i)].bytes;
    };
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
        if (m.current) {
            current = m;
        } else {
            picture.markers.push_back(std::move(m));
        }
        if (options.allPaths && i != options.current) picture.paths.push_back(pathOf(i, true));
    }
    if (current) picture.markers.push_back(std::move(*current));
    if (options.currentPath && options.current >= 0 && options.current < count &&
        (options.only < 0 || options.only == options.current))
        picture.paths.push_back(pathOf(options.current, false));
    return picture;
}

// ---------------------------------------------------------------- MapScene

MapScene::MapScene() { setFont(QFont()); }

void MapScene::setView(const MapView& view) {
    view_ = view;
    labelsPlaced_ = false;
}

void MapScene::setPicture(MapPicture picture) {
    picture_ = std::move(picture);
    labelsPlaced_ = false;
}

void MapScene::setFont(const QFont& font) {
    font_ = font;
    boldFont_ = font;
    boldFont_.setBold(true);
    tagFont_ = font;
    tagFont_.setBold(true);
    if (font.pointSizeF() > 0) tagFont_.setPointSizeF(std::max(6.0, font.pointSizeF() - 1.0));
    labelWidths_.clear();
    plainTexts_.clear();
    boldTexts_.clear();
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

void MapScene::PlaceLabelsIfNeeded() {
    if (labelsPlaced_) return;
    labelsPlaced_ = true;
    const std::size_t n = picture_.markers.size();
    labels_.assign(n, std::nullopt);
    // The current flight group's label first, then the hovered one, then in
    // the order drawn: they keep their place when the labels are crowded.
    std::vector<std::size_t> order;
    order.reserve(n);
    for (std::size_t i = n; i-- > 0;)
        if (picture_.markers[i].current) order.push_back(i);
    for (std::size_t i = 0; i < n; ++i)
        if (picture_.markers[i].hovered && !picture_.markers[i].current) order.push_back(i);
    for (std::size_t i = 0; i < n; ++i)
        if (!picture_.markers[i].hovered && !picture_.markers[i].current) order.push_back(i);

    const QFontMetricsF plain(font_);
    const QFontMetricsF bold(boldFont_);
    const double padX = 3.0;
    std::vector<LabelRequest> requests;
    std::vector<std::size_t> owner;
    requests.reserve(n);
    owner.reserve(n);
    for (std::size_t i : order) {
        const MapMarker& m = picture_.markers[i];
        const QPointF c = toPixel(m.at);
        if (!Near(c, view_.width, view_.height, 80.0)) continue;
        LabelRequest r;
        r.anchor = {c.x(), c.y()};
        r.radius = radiusOf(m) + 1;
        // A boxed marker's label goes outside its box.
        if (std::any_of(picture_.boxes.begin(), picture_.boxes.end(),
                        [&](const MapBox& b) { return b.flightGroup == m.flightGroup; }))
            r.radius = radiusOf(m) + kBoxMargin + 2;
        if (!m.label.isEmpty()) {
            const QString key = (m.current ? QStringLiteral("b") : QStringLiteral("p")) + m.label;
            auto it = labelWidths_.find(key);
            if (it == labelWidths_.end()) {
                const double w = (m.current ? bold : plain).horizontalAdvance(m.label);
                it = labelWidths_.insert(key, w);
            }
            r.width = *it + 2 * padX;
            r.height = (m.current ? bold : plain).height() + 1;
        }
        requests.push_back(r);
        owner.push_back(i);
    }
    // The numbered paths' stops and lines stay readable: labels keep off
    // them (requests without a label are obstacles only).
    const std::size_t labelled = requests.size();
    for (const MapPath& path : picture_.paths) {
        if (path.faded) continue;
        QPointF last;
        for (std::size_t s = 0; s < path.stops.size(); ++s) {
            const QPointF p = toPixel(path.stops[s].at);
            if (s > 0) {
                const double len = std::hypot(p.x() - last.x(), p.y() - last.y());
                const int samples = static_cast<int>(std::min(200.0, len / 10.0));
                for (int k = 1; k < samples; ++k) {
                    const QPointF q = last + (p - last) * (static_cast<double>(k) / samples);
                    if (Near(q, view_.width, view_.height, 20.0))
                        requests.push_back({{q.x(), q.y()}, 2.0, 0.0, 0.0});
                }
            }
            if (Near(p, view_.width, view_.height, 20.0))
                requests.push_back({{p.x(), p.y()}, 7.0, 0.0, 0.0});
            last = p;
        }
    }
    // A briefing's tags are written over the map: labels keep off their
    // text (squares of the text's height along it).
    for (const MapTag& tag : picture_.tags) {
        const std::optional<QRectF> text = tagRect(tag);
        if (!text) continue;
        const double side = std::max(1.0, text->height());
        const double half = side / 2;
        for (double x = text->left() + half; x - half < text->right(); x += side)
            requests.push_back({{x, text->center().y()}, half, 0.0, 0.0});
    }
    const std::vector<std::optional<ScreenRect>> placed = PlaceLabels(requests);
    for (std::size_t k = 0; k < labelled; ++k) {
        if (!placed[k]) continue;
        const ScreenRect& r = *placed[k];
        labels_[owner[k]] = QRectF(r.x, r.y, r.w, r.h);
    }
}

std::optional<QRectF> MapScene::labelRect(int marker) {
    PlaceLabelsIfNeeded();
    if (marker < 0 || static_cast<std::size_t>(marker) >= labels_.size()) return std::nullopt;
    return labels_[static_cast<std::size_t>(marker)];
}

int MapScene::markerAt(QPointF pixel) const {
    // Drawn last is on top.
    for (std::size_t i = picture_.markers.size(); i-- > 0;) {
        const MapMarker& m = picture_.markers[i];
        const QPointF c = toPixel(m.at);
        const double r = radiusOf(m) + 3.0;
        const QPointF d = pixel - c;
        if (d.x() * d.x() + d.y() * d.y() <= r * r) return static_cast<int>(i);
    }
    return -1;
}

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
        background_ = QPixmap(QSize(std::max(1, view_.width), std::max(1, view_.height)) * ratio);
        background_.setDevicePixelRatio(ratio);
        QPainter layer(&background_);
        layer.fillRect(QRectF(0, 0, view_.width, view_.height), kBackground);
        if (picture_.grid) PaintGrid(layer);
        for (const MapPath& path : picture_.paths)
            if (path.faded) PaintPath(layer, path);
    }
    painter.drawPixmap(QPointF(0, 0), background_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const MapPath& path : picture_.paths)
        if (!path.faded) PaintPath(painter, path);
    PaintBoxes(painter);
    PaintMarkers(painter);
    PaintLabels(painter);
    // A briefing's tags are what it says: they stay readable over labels.
    PaintTags(painter);
    PaintBands(painter);
    painter.restore();
}

void MapScene::PaintGrid(QPainter& painter) const {
    const double w = view_.width, h = view_.height;
    const double k = view_.kmPerPixel();
    const double step = GridStep(k, 40.0);
    // Every fifth line is brighter (every second on a step of 5 x 10^n), so
    // that the bright lines fall on round numbers.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const int majorEvery = mantissa > 4.0 ? 2 : 5;
    const PlanePoint topLeft = view_.toKm({0, 0});
    const PlanePoint bottomRight = view_.toKm({w, h});
    const auto lines = [&](double from, double to, auto draw) {
        const long long first = static_cast<long long>(std::floor(from / step));
        const long long last = static_cast<long long>(std::ceil(to / step));
        for (long long j = first; j <= last && j - first < 1000; ++j) draw(j, j * step);
    };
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
    const double top = TitleBandHeight();
    painter.setFont(font_);
    painter.setPen(kGridText);
    const QFontMetricsF fm(font_);
    lines(topLeft.a, bottomRight.a, [&](long long j, double km) {
        if (j % majorEvery != 0) return;
        const double x = std::round(toPixel({km, 0}).x());
        painter.drawText(QPointF(x + 3, top + fm.ascent() + 2), GridValue(km));
    });
    lines(topLeft.b, bottomRight.b, [&](long long j, double km) {
        if (j % majorEvery != 0) return;
        const double y = std::round(toPixel({0, km}).y());
        if (y < top + fm.height() + 4) return;  // keeps clear of the top row of values
        // Shown up positive, as the read-out shows it.
        painter.drawText(QPointF(3, y - 3), GridValue(-km));
    });
    const QString legend = QStringLiteral("grid %1 km").arg(GridValue(step));
    if (picture_.caption.isEmpty())
        painter.drawText(QPointF(w - 6 - fm.horizontalAdvance(legend), h - 6), legend);
}

void MapScene::PaintPath(QPainter& painter, const MapPath& path) const {
    if (path.stops.empty()) return;
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(path.stops.size()));
    for (const MapPathStop& s : path.stops) line << toPixel(s.at);
    if (path.faded) {
        // Many of them: thin lines and square dots in the colour mixed into
        // the background (the painter blends see-through lines many times
        // slower), drawn without smoothing.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Mixed(path.colour, kBackground, 0.65), 1));
        painter.drawPolyline(line);
        const QColor dot = Mixed(path.colour, kBackground, 0.45);
        for (const QPointF& p : line) {
            if (Near(p, view_.width, view_.height, 4))
                painter.fillRect(QRectF(std::round(p.x()) - 1, std::round(p.y()) - 1, 3, 3), dot);
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        return;
    }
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
        if (len < 40.0) continue;
        const QPointF u = d / len;
        const QPointF n(-u.y(), u.x());
        const QPointF tip = a + d / 2 + u * 5.0;
        if (!Near(tip, view_.width, view_.height, 10)) continue;
        painter.drawPolygon(QPolygonF({tip, tip - u * 10.0 + n * 4.5, tip - u * 10.0 - n * 4.5}));
    }
    painter.setFont(tagFont_);
    const QFontMetricsF fm(tagFont_);
    for (std::size_t s = 0; s < path.stops.size(); ++s) {
        const QPointF p = line[static_cast<qsizetype>(s)];
        if (!Near(p, view_.width, view_.height, 20)) continue;
        const QString& tag = path.stops[s].tag;
        const double w = std::max(fm.height(), fm.horizontalAdvance(tag) + 6);
        const QRectF pill(p.x() - w / 2, p.y() - fm.height() / 2, w, fm.height());
        painter.setPen(QPen(path.colour, 1.5));
        painter.setBrush(kBackground);
        painter.drawRoundedRect(pill, fm.height() / 2, fm.height() / 2);
        painter.setPen(Qt::white);
        painter.drawText(pill, Qt::AlignCenter, tag);
    }
}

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
    for (const MapMarker& m : picture_.markers) {
        const QPointF c = toPixel(m.at);
        if (!Near(c, view_.width, view_.height, 12)) continue;
        const QPixmap& sprite = MarkerSprite(m, ratio);
        const double half = sprite.width() / ratio / 2.0;
        painter.drawPixmap(QPointF(std::round(c.x() - half), std::round(c.y() - half)), sprite);
    }
}

void MapScene::PaintLabels(QPainter& painter) {
    for (std::size_t i = 0; i < picture_.markers.size(); ++i) {
        const std::optional<QRectF>& rect = labels_[i];
        const MapMarker& m = picture_.markers[i];
        if (!rect || m.label.isEmpty()) continue;
        const QPointF c = toPixel(m.at);
        // A label moved away from its marker keeps a thin line to it.
        const QPointF nearest(std::clamp(c.x(), rect->left(), rect->right()),
                              std::clamp(c.y(), rect->top(), rect->bottom()));
        if (std::hypot(nearest.x() - c.x(), nearest.y() - c.y()) > radiusOf(m) + 6) {
            painter.setPen(QPen(Mixed(m.colour, kBackground, 0.6), 1));
            painter.drawLine(c, nearest);
        }
        painter.fillRect(*rect, m.current ? Mixed(m.colour, Qt::black, 0.55) : kLabelBack);
        painter.setFont(m.current ? boldFont_ : font_);
        painter.setPen(m.current ? QColor(Qt::white) : m.hovered ? kHoverRing : m.colour);
        // Laid out once per text: a hundred labels at every repaint.
        QHash<QString, QStaticText>& cache = m.current ? boldTexts_ : plainTexts_;
        auto it = cache.find(m.label);
        if (it == cache.end()) {
            QStaticText text(m.label);
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), m.current ? boldFont_ : font_);
            it = cache.insert(m.label, text);
        }
        const QSizeF size = it->size();
        painter.drawStaticText(QPointF(rect->x() + (rect->width() - size.width()) / 2,
                                       rect->y() + (rect->height() - size.height()) / 2),
                               *it);
    }
}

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

double MapScene::LongestTag() const { return std::max(20.0, view_.width * 0.6); }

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
        const QRectF box(p.x(), p.y() - metrics.height(), longest + 4, 2 * metrics.height());
        painter.setPen(QPen(kBackground, 1));
        for (const QPointF& d : {QPointF(1, 1), QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1)})
            painter.drawText(box.translated(d), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.setPen(tag.colour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

QFont MapScene::TitleFont() const {
    QFont f = boldFont_;
    f.setPointSizeF(std::max(9.0, font_.pointSizeF() + 3));
    return f;
}

double MapScene::TitleBandHeight() const {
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
        const double bandHeight = std::min(h / 2, needed.height() + 12);
        const QRectF band(0, h - bandHeight, w, bandHeight);
        painter.fillRect(band, kBandBack);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(band.adjusted(12, 6, -12, -6), Qt::AlignHCenter | Qt::TextWordWrap,
                         picture_.caption);
    }
    if (picture_.markers.empty() && !picture_.emptyText.isEmpty()) {
        painter.setFont(font_);
        painter.setPen(kGridText);
        painter.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, picture_.emptyText);
    }
}

}  // namespace qmr
