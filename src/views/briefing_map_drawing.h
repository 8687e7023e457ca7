// Draws a briefing map frame: the map grid in kilometres around the frame's
// centre at its zoom, the flight groups at their briefing places, the
// boxes, the tags, and the title and caption over the map. One function,
// so that the player needs nothing else to show or save a frame.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

#include "editor/core/briefing_frame.h"

class QPainter;

namespace qmr {

// A frame made ready to draw: the texts in the toolkit's strings.
struct BriefingScene {
    BriefingFrame frame;
    std::vector<BriefingMapPoint> points;  // the flight groups on the map
    std::vector<QString> names;            // by flight group index
    QString title;
    QString caption;
    std::array<QString, kBriefingSlots> tagTexts;
};

// The colour a tag of colour index `colour` is drawn in ("Green", "Red",
// "Purple", "Blue", "Purple", "White"; grey for an index beyond them).
QColor BriefingTagColour(int colour);

// The part of `area` the map takes: the frame's spans, letterboxed.
QRectF BriefingMapRect(const QRectF& area, const BriefingFrame& frame);

// Draws `scene` into `area`.
void DrawBriefingMap(QPainter& painter, const QRectF& area, const BriefingScene& scene);

}  // namespace qmr
