// The map grid of the "Basic Grid" tab: flight groups as icons on a
// 200 x 200 km grid, zoomed and scrolled, moved with the right button.
//
// The grid works in kilometres. The visible part spans S x S km whatever
// the size of IDgridBase; its left and top edges are h * d - S/2 and
// v * d - S/2, where h and v are the scroll bar values (-100..100) and d the
// scroll step. Stored y grows downward; the read-out shows -y.
#pragma once

#include <QColor>
#include <QLabel>
#include <QLineF>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <array>

#include "editor/mission_editor.h"

class QAction;
class QScrollBar;

namespace qmr {

// The "&Grid" menu's entries that the map answers (index = the entry's
// index; entries that are separators or submenu titles may be null).
struct MapMenuEntries {
    std::array<QAction*, 4> gridItem{};
    std::array<QAction*, 8> brfMapItem{};
    std::array<QAction*, 7> zoomItem{};
};

class MapGrid;

// IDgridBase: the black picture box the grid is drawn on.
class MapGridBase : public QWidget {
    Q_OBJECT
public:
    MapGridBase(MapGrid& grid, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MapGrid& grid_;
};

// IDshipIcon(i): the caption "(X)" or "(O)" of flight group slot i.
class MapShipIcon : public QLabel {
    Q_OBJECT
public:
    MapShipIcon(MapGrid& grid, int index, QWidget* parent);
    int index() const { return index_; }
    QColor textColour() const { return colour_; }
    void setTextColour(const QColor& colour);
    // Sets the label's text; drawn from a prepared layout, as the map
    // repaints all hundred icons at every scroll step.
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MapGrid& grid_;
    int index_;
    QColor colour_;
    QStaticText staticText_;
};

class MapGrid : public QObject {
    Q_OBJECT
public:
    static constexpr int kIconCount = 100;
    static constexpr int kLineCount = 42;
    static constexpr int kScrollLimit = 100;

    // Builds IDgridBase, its lines, icons, read-out and scroll bars inside
    // `area` (the map area of the "Basic Grid" tab) and connects the
    // "&Grid" menu entries `menus`.
    MapGrid(MissionEditor& editor, QWidget* area, const MapMenuEntries& menus = {});

    // Start-up: icons and lines created, 50 km zoom, centred, lines drawn.
    void InitialiseMap();
    // A newly bound mission: "&Initial Waypoint Layout" chosen, icons placed.
    void ChooseInitialLayout();
    void PlaceMapIcons();
    // Places the icon of flight group i alone, after an edit of its
    // coordinates (all icons when i names no flight group).
    void PlaceMapIcon(int i);
    void ColourMapIcons();
    // Close: scroll bars to 0, icons hidden, read-out "(0.00, 0.00)".
    void ResetForClose();

    // The scroll step d = (100 - S/2) / 100 km per scroll unit.
    void ComputeScrollSteps();
    // Places the 42 grid lines for the visible part of the map.
    void DrawGridLines();

    // "&Grid" menu entries (also reached through their QActions).
    void ClickZoomItem(int k);
    void ClickGridItem(int k);
    void ClickBriefingMapItem(int n);

    // Sets both scroll bars (h = IDvscroll, v = IDhscroll) and redraws.
    void ScrollTo(int h, int v);

    // Pointer handlers; positions in grid kilometres, stored orientation.
    void GridMouseMove(QPointF km);
    void GridMouseUp(Qt::MouseButton button);
    void IconMouseMove(int i);
    void IconMouseUp(int i, Qt::MouseButton button);

    // View state.
    double zoomScale() const { return zoom_; }
    double scrollStep() const { return step_; }
    QRectF visibleKm() const { return QRectF(left_, top_, zoom_, zoom_); }
    // 0 for the initial waypoint layout, n = 1..8 for team n's briefing.
    int layoutTeam() const { return layoutTeam_; }
    // Last pointer position as shown in the read-out (px, py).
    QPointF pointerKm() const { return QPointF(px_, py_); }

    // Conversions between IDgridBase pixels and grid kilometres.
    QPointF kmToPixel(QPointF km) const;
    QPointF pixelToKm(QPointF pixel) const;

    // What the icons show.
    QPointF iconCentreKm(int i) const { return iconKm_.at(static_cast<std::size_t>(i)); }
    bool iconVisible(int i) const;
    QString iconCaption(int i) const;
    QColor iconColour(int i) const;
    // The icon in front of all others, -1 when none is shown.
    int topIcon() const;
    QString readout() const;

    // The line's end points in grid kilometres.
    static QLineF GridLineKm(int j);
    static QColor GridLineColour(int j);

    MapGridBase* gridBase() const { return base_; }
    // The icon of slot `i` (the icons are made now if no flight group
    // needed them yet).
    MapShipIcon* icon(int i) const {
        EnsureIcons();
        return icons_.at(static_cast<std::size_t>(i));
    }
    QWidget* gridLine(int j) const { return lines_.at(static_cast<std::size_t>(j)); }
    QLabel* readoutLabel() const { return readout_; }
    QScrollBar* horizontalBar() const { return vscroll_; }  // IDvscroll, value h
    QScrollBar* verticalBar() const { return hscroll_; }    // IDhscroll, value v

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the hundred icons, hidden, the first time one is needed.
    void EnsureIcons() const;
    void LayoutControls();
    void ApplyScroll();
    void PlaceIcon(int i, QPointF km);
    bool ReadMapPoint(int i, QPointF& km) const;
    int FlightGroupCount() const;
    void SetChecked(QAction* action, bool on);

    void OnMissionReplaced();

    MissionEditor& editor_;
    Session& session_;
    MapMenuEntries menus_;
    QWidget* area_;
    MapGridBase* base_ = nullptr;
    QLabel* readout_ = nullptr;
    QScrollBar* vscroll_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    std::array<QWidget*, kLineCount> lines_{};
    mutable std::array<MapShipIcon*, kIconCount> icons_{};
    std::array<QPointF, kIconCount> iconKm_{};

    double zoom_ = 50.0;
    double step_ = 0.75;
    double left_ = -25.0;
    double top_ = -25.0;
    int layoutTeam_ = 0;
    double px_ = 0.0;
    double py_ = 0.0;
};

}  // namespace qmr
