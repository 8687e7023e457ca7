/*
 * Paints one briefing frame with a QPainter. DrawBriefingMap fits the map rectangle into the area
 * with BriefingMapRect and builds a Projection from the frame's centre and spans. It then paints
 * in layers, each over the one before: grid, flight-group diamonds with their names, boxes, tags,
 * the title band and the caption band. The painter state is saved at the start and restored at the
 * end, so the caller's pen, brush, font, clip and render hints are unchanged afterwards. GridStep
 * and DrawGrid serve only the grid layer.
 */
#include "views/briefing_map_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qmr {

namespace {

const QColor kBackground(0, 0, 0);
const QColor kLetterbox(24, 24, 28);
const QColor kLineBright(0, 192, 0);
const QColor kLineDark(0, 64, 0);
const QColor kIcon(128, 128, 255);
const QColor kName(170, 170, 200);
const QColor kBox(255, 255, 128);
const QColor kTitle(255, 255, 255);
const QColor kCaption(255, 230, 150);
// Grid lines are drawn only between -100 and +100 km on each axis. The lines at 0 and at ±100 are
// the bright ones.
constexpr double kGridLimitKm = 100.0;
constexpr double kMinLineGapPx = 28.0;
constexpr double kIconRadius = 4.0;
constexpr double kBoxHalf = 11.0;

// Kilometres (stored orientation) to pixels of the map rectangle.
struct Projection {
    QRectF rect;
    // When the map rectangle keeps the spans' aspect, as BriefingMapRect makes it, the two scales
    // come out equal.
    double cx, cy, pxPerKmX, pxPerKmY;
    // The centre kilometre lands on the rectangle's centre. For example, with cx 0 and 3 px per
    // km, x = 10 lies 30 px right of centre.
    QPointF operator()(double x, double y) const {
        return {rect.center().x() + (x - cx) * pxPerKmX, rect.center().y() + (y - cy) * pxPerKmY};
    }
};

// The grid step: the smallest of 1, 2, 5, 10, 20, 50 km whose lines lie at
// least kMinLineGapPx apart.
double GridStep(double pxPerKm) {
    // Example: at 4 px per km, 1, 2 and 5 km give 4, 8 and 20 px, all under 28, so 10 km (40 px)
    // is chosen. Below about 0.56 px per km even 50 km is too close, and 100 is returned.
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0})
        if (step * pxPerKm >= kMinLineGapPx) return step;
    return 100.0;
}

void DrawGrid(QPainter& p, const Projection& at) {
    // The kilometre range that is visible: half the rectangle's size divided by the scale, on each
    // side of the centre.
    const double left = at.cx - at.rect.width() / 2 / at.pxPerKmX;
    const double right = at.cx + at.rect.width() / 2 / at.pxPerKmX;
    const double top = at.cy - at.rect.height() / 2 / at.pxPerKmY;
    const double bottom = at.cy + at.rect.height() / 2 / at.pxPerKmY;
    auto lines = [&](double from, double to, double step, bool vertical) {
        // The first line is the first multiple of the step at or past `from`, never below -100.
        // For example, from -13 km at a 5 km step gives ceil(-2.6) * 5 = -10.
        const double first = std::max(std::ceil(from / step) * step, -kGridLimitKm);
        for (double v = first; v <= std::min(to, kGridLimitKm); v += step) {
            // The tolerance absorbs the rounding that builds up from adding the step again and
            // again, so the axis and the ±100 km lines still test as exact.
            const bool bright = std::abs(v) < 1e-9 || std::abs(std::abs(v) - kGridLimitKm) < 1e-9;
            // A pen width of 0 is Qt's cosmetic pen: one pixel wide whatever the transform.
            p.setPen(QPen(bright ? kLineBright : kLineDark, 0));
            if (vertical)
                p.drawLine(at(v, std::max(top, -kGridLimitKm)), at(v, std::min(bottom, kGridLimitKm)));
            else
                p.drawLine(at(std::max(left, -kGridLimitKm), v), at(std::min(right, kGridLimitKm), v));
        }
    };
    // Vertical lines step across x, horizontal lines down y, each with the step for its own scale.
    lines(left, right, GridStep(at.pxPerKmX), true);
    lines(top, bottom, GridStep(at.pxPerKmY), false);
}

}  // namespace

QColor BriefingTagColour(int colour) {
    static const std::array<QColor, kBriefingTagColours> kColours = {
        QColor(60, 220, 60),  QColor(235, 60, 60),  QColor(200, 90, 240),
        QColor(90, 150, 255), QColor(200, 90, 240), QColor(245, 245, 245)};
    // Indices outside the table get grey; the check runs before the array is read.
    if (colour < 0 || colour >= kBriefingTagColours) return QColor(150, 150, 150);
    return kColours[static_cast<std::size_t>(colour)];
}

QRectF BriefingMapRect(const QRectF& area, const BriefingFrame& frame) {
    const double aspect = frame.spanXKm() / frame.spanYKm();
    double w = area.width(), h = area.height();
    // A wider area than the spans' aspect loses width and shows bars left and right; otherwise it
    // loses height. For example, a 400 by 200 area at aspect 1 gives 2 > 1, so the map is 200 by
    // 200. The max() keeps the ratio finite for a zero height.
    if (w / std::max(h, 1.0) > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return QRectF(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
}

void DrawBriefingMap(QPainter& p, const QRectF& area, const BriefingScene& scene) {
    const BriefingFrame& f = scene.frame;
    p.save();
    // The whole area takes the letterbox colour first; the map rectangle is then painted black
    // over it.
    p.fillRect(area, kLetterbox);
    const QRectF map = BriefingMapRect(area, f);
    p.fillRect(map, kBackground);
    // Clipping to the map keeps text and lines out of the letterbox bars.
    p.setClipRect(map);
    p.setRenderHint(QPainter::Antialiasing, true);
    const Projection at{map, f.centreXKm, f.centreYKm, map.width() / f.spanXKm(),
                        map.height() / f.spanYKm()};
    DrawGrid(p, at);
    // Anything drawn beyond this margin of the map cannot show.
    const QRectF near = map.adjusted(-400, -200, 400, 200);

    // Flight groups at their briefing places.
    QFont small = p.font();
    // The names use 85% of the current font size, never below 6 pt.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    p.setFont(small);
    const QFontMetricsF smallMetrics(small);
    for (const BriefingMapPoint& point : scene.points) {
        const QPointF c = at(point.xKm, point.yKm);
        if (!near.contains(c)) continue;
        p.setPen(Qt::NoPen);
        p.setBrush(kIcon);
        const QPointF diamond[4] = {c + QPointF(0, -kIconRadius), c + QPointF(kIconRadius, 0),
                                    c + QPointF(0, kIconRadius), c + QPointF(-kIconRadius, 0)};
        p.drawPolygon(diamond, 4);
        // A negative flight group index becomes a huge unsigned value, fails the size check and
        // draws no name.
        const std::size_t i = static_cast<std::size_t>(point.flightGroup);
        if (i < scene.names.size() && !scene.names[i].isEmpty()) {
            p.setPen(kName);
            // The name starts 3 px right of the diamond, its baseline lowered by half the ascent
            // so the text sits level with the icon's centre.
            p.drawText(c + QPointF(kIconRadius + 3, smallMetrics.ascent() / 2 - 1), scene.names[i]);
        }
    }
    p.setBrush(Qt::NoBrush);

    // Boxes around the flight groups they name; one naming none is not drawn.
    p.setPen(QPen(kBox, 1.5));
    for (const BriefingBox& box : f.boxes) {
        if (!box.shown) continue;
        // Only the first point with the box's flight group is used.
        const auto it = std::find_if(scene.points.begin(), scene.points.end(),
                                     [&](const BriefingMapPoint& m) { return m.flightGroup == box.flightGroup; });
        if (it == scene.points.end()) continue;
        const QPointF c = at(it->xKm, it->yKm);
        if (!near.contains(c)) continue;
        p.drawRect(QRectF(c.x() - kBoxHalf, c.y() - kBoxHalf, 2 * kBoxHalf, 2 * kBoxHalf));
    }

    // Tags: their text with its first letter's left edge at the tag's place.
    QFont tagFont = p.font();
    // Dividing by 0.85 brings back the size the font had before the shrink, unless the 6 pt floor
    // was applied.
    tagFont.setPointSizeF(small.pointSizeF() / 0.85);
    tagFont.setBold(true);
    p.setFont(tagFont);
    const QFontMetricsF tagMetrics(tagFont);
    for (std::size_t s = 0; s < f.tags.size(); ++s) {
        const BriefingTag& tag = f.tags[s];
        if (!tag.shown || scene.tagTexts[s].isEmpty()) continue;
        const QPointF c = at(tag.xKm, tag.yKm);
        if (!near.contains(c)) continue;
        p.setPen(BriefingTagColour(tag.colour));
        // Long tags are cut with an ellipsis at 60% of the map width.
        const QString text = tagMetrics.elidedText(scene.tagTexts[s], Qt::ElideRight, map.width() * 0.6);
        p.drawText(c + QPointF(0, tagMetrics.ascent() / 2), text);
    }

    // The title above the map, the caption below, over a dark band.
    p.setRenderHint(QPainter::Antialiasing, false);
    const double pad = 8;
    if (f.title.shown && !scene.title.isEmpty()) {
        QFont titleFont = tagFont;
        titleFont.setPointSizeF(tagFont.pointSizeF() * 1.3);
        p.setFont(titleFont);
        const QFontMetricsF m(titleFont);
        // The title band sits at the top of the map: one text height plus the padding above and
        // below.
        const QRectF band(map.left(), map.top(), map.width(), m.height() + 2 * pad);
        // Black at alpha 170 darkens the map under the text without hiding it.
        p.fillRect(band, QColor(0, 0, 0, 170));
        p.setPen(kTitle);
        // Newlines become spaces because the title is drawn on one line, elided to fit between the
        // pads.
        p.drawText(band.adjusted(pad, 0, -pad, 0), Qt::AlignCenter | Qt::TextSingleLine,
                   m.elidedText(QString(scene.title).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                Qt::ElideRight, band.width() - 2 * pad));
    }
    if (f.caption.shown && !scene.caption.isEmpty()) {
        QFont captionFont = tagFont;
        captionFont.setBold(false);
        p.setFont(captionFont);
        const QFontMetricsF m(captionFont);
        // The caption is measured word-wrapped in the map width less the pads, in a box four lines
        // tall.
        const QRectF text(map.left() + pad, 0, map.width() - 2 * pad, m.lineSpacing() * 4);
        const QRectF used = m.boundingRect(text, Qt::TextWordWrap | Qt::AlignHCenter, scene.caption);
        // The band grows with the caption but never past four lines plus padding, and it is
        // anchored to the map's bottom edge.
        const double height = std::min(used.height(), m.lineSpacing() * 4) + 2 * pad;
        const QRectF band(map.left(), map.bottom() - height, map.width(), height);
        p.fillRect(band, QColor(0, 0, 0, 170));
        p.setPen(kCaption);
        p.drawText(band.adjusted(pad, pad, -pad, -pad), Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
                   scene.caption);
    }
    // This restore matches the save() at the start.
    p.restore();
}

}  // namespace qmr
