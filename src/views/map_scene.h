// The drawing of the mission's map, shared by every window that shows the
// flight groups in space (the mission map window, the briefing player).
//
// A `MapPicture` says what to draw, in plane kilometres (see
// views/core/map_geometry.h: (x, y) in the top view, (x, -z) in the side
// view): markers with a label each, paths of numbered stops, and the items a
// briefing adds (boxes around markers, text tags at a point, a title and a
// caption). A `MapScene` draws a picture through a `MapView` onto any
// QPainter (a widget, an image to be saved) and answers what lies under a
// pixel. It holds no editor and reads no document: `FlightGroupPicture`
// builds the picture of a mission's flight groups, and the caller adds what
// else it shows.
//
// Drawn from back to front: the background, the grid (its spacing adapts to
// the zoom, with the axes and the -100..100 km square brighter), faded
// paths, the numbered paths, boxes, markers (the current one last and
// largest), labels (moved apart, see PlaceLabels, outside any box and off
// the tags' texts; a label that finds no free place is left out, the
// marker's tooltip still names it), tags over the labels, and the title and
// caption bands.
//
// Labels are placed in the order of the flight groups, whatever is current
// or under the pointer, so that the same picture and view always give the
// same drawing; only the current flight group's label is shown even where
// no place is free (over the others). A label that does not sit right beside
// its marker, or sits nearer another marker than its own, is joined to its
// marker by a line. A picture that stacks its markers draws the markers on
// one spot of the view as one, the count after its label ("×3"): the
// current flight group when it is one of them, otherwise the first.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QLineF>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <optional>
#include <vector>

#include "document/mission_document.h"
#include "views/core/map_geometry.h"

class QPainter;
class QPolygonF;

namespace qmr {

struct MapMarker {
    int flightGroup = -1;
    PlanePoint at;
    QString label;  // e.g. "3 Alpha"; empty draws no label
    QColor colour;
    bool current = false;
    bool hovered = false;
};

struct MapPathStop {
    PlanePoint at;
    int point = 0;  // the flight group's point index (PointTag names it)
    QString tag;    // shown on a numbered path
};

struct MapPath {
    int flightGroup = -1;
    std::vector<MapPathStop> stops;
    QColor colour;
    bool faded = false;     // thin and see-through, without tags
};

// A frame around the marker of `flightGroup`.
struct MapBox {
    int flightGroup = -1;
    QColor colour;
};

// A text starting at a plane point (a long one is cut short).
struct MapTag {
    PlanePoint at;
    QString text;
    QColor colour;
};

struct MapPicture {
    std::vector<MapMarker> markers;
    std::vector<MapPath> paths;
    std::vector<MapBox> boxes;
    std::vector<MapTag> tags;
    QString title;    // a band at the top
    QString caption;  // a band at the bottom
    QString emptyText;  // shown in the middle when there are no markers
    bool grid = true;
    bool stackMarkers = false;  // markers on one spot drawn as one with a count
};

// The colour of an IFF code on the map: the roster's colours for codes
// 0..3 of the platform, an orange and a violet for 4 and 5 (so that no two
// codes look alike), grey for any other.
QColor MapIffColour(Platform platform, int iff);

struct FlightGroupPictureOptions {
    int layoutTeam = 0;  // 0 initial position, 1..8 a team's briefing position
    MapPlane plane = MapPlane::Top;
    int current = -1;
    int hovered = -1;
    bool currentPath = true;  // the current flight group's numbered path
    bool allPaths = false;    // every other flight group's path, faded
    int only = -1;            // 0 or more: that flight group's marker and paths alone
};

// The flight groups of the live platform's half as markers at the layout's
// point, labelled with their number and name, coloured by IFF; with the
// paths the options ask for. The current flight group's marker comes last.
MapPicture FlightGroupPicture(const MissionDocument& doc, Platform platform,
                              const FlightGroupPictureOptions& options);

class MapScene {
public:
    MapScene();

    void setView(const MapView& view);
    const MapView& view() const { return view_; }
    void setPicture(MapPicture picture);
    const MapPicture& picture() const { return picture_; }
    // The labels' font (tags and titles are drawn in sizes derived from it).
    void setFont(const QFont& font);

    // Draws the picture over the whole view (0, 0, width, height).
    void paint(QPainter& painter);

    // Pixels of a plane point in the view, and back.
    QPointF toPixel(PlanePoint km) const;
    PlanePoint toKm(QPointF pixel) const;

    // The marker (index into picture().markers) under a pixel, the one
    // drawn on top first (of a stack, the one it shows); -1 when none.
    int markerAt(QPointF pixel);
    // The markers drawn as one with marker i, by flight group: {i} alone
    // when it has its spot to itself; empty for no marker.
    std::vector<int> stackOf(int marker);
    // The marker a stack shows: marker i itself when it is drawn.
    int shownOf(int marker);
    // The stop of a numbered (not faded) path under a pixel.
    struct StopHit {
        int path = -1;
        int stop = -1;
    };
    std::optional<StopHit> stopAt(QPointF pixel) const;
    // Where marker i's label is drawn (nullopt: left out, no label, or
    // hidden in a stack), its text, and the line joining it to the marker
    // when there is one.
    std::optional<QRectF> labelRect(int marker);
    QString labelText(int marker);
    std::optional<QLineF> leaderLine(int marker);

    // A value written along the grid's top or left edge, where it is drawn.
    struct GridLabel {
        QString text;
        QRectF rect;
    };
    std::vector<GridLabel> gridLabels() const;
    // How near (pixels, on either axis) markers lie to be drawn as one.
    static constexpr double kStackPixels = 3.0;
    // Where a tag's text is drawn (nullopt: far outside the view).
    std::optional<QRectF> tagRect(const MapTag& tag) const;

    static constexpr double kMarkerRadius = 5.0;
    static constexpr double kCurrentRadius = 7.5;
    // How far a box stands off its marker's edge.
    static constexpr double kBoxMargin = 7.0;

private:
    struct Stack {
        std::vector<int> members;  // markers, by flight group
        int shown = -1;
        std::optional<QRectF> label;
        std::optional<QLineF> leader;
        QString text;
    };
    void PlaceLabelsIfNeeded();
    void FindStacks();
    void PaintGrid(QPainter& painter) const;
    // The path's line and arrows, or (`tags`) the tags of its stops.
    void PaintPath(QPainter& painter, const MapPath& path, bool tags) const;
    void PaintStopTags(QPainter& painter, const MapPath& path, const QPolygonF& line) const;
    void PaintMarkers(QPainter& painter);
    void PaintLabels(QPainter& painter);
    const QPixmap& MarkerSprite(const MapMarker& m, qreal ratio);
    std::size_t BackgroundKey(qreal ratio) const;
    void PaintBoxes(QPainter& painter) const;
    void PaintTags(QPainter& painter) const;
    double LongestTag() const;
    void PaintBands(QPainter& painter) const;
    QFont TitleFont() const;
    double TitleBandHeight() const;  // 0 without a title
    double radiusOf(const MapMarker& m) const;

    MapView view_;
    MapPicture picture_;
    QFont font_;
    QFont boldFont_;
    QFont tagFont_;
    bool labelsPlaced_ = false;
    std::vector<Stack> stacks_;
    std::vector<int> stackOfMarker_;
    // Texts laid out once: labels, grid values, point tags.
    const QStaticText& Prepared(QHash<QString, QStaticText>& cache, const QString& text,
                                const QFont& font) const;
    void PaintFadedPaths(QPainter& painter) const;
    mutable QHash<QString, QStaticText> plainTexts_;
    mutable QHash<QString, QStaticText> tagTexts_;
    QHash<QString, QPixmap> sprites_;
    QPixmap background_;
    std::size_t backgroundKey_ = 0;
};

}  // namespace qmr
