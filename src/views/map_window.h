// "Mission Map": a window beside the main window that shows the open
// mission's flight groups in space and lets the designer shape them.
//
// Flight groups are markers at the point of the chosen layout (initial
// position or a team's briefing position), coloured by IFF and labelled
// with number and name; the current flight group's points that are on make
// a numbered path ("All Paths" adds every other path, faded). Flight groups
// on one spot of the view share a marker with their count; the tooltip
// names them all. A click on a marker makes its flight group current (a
// click on a stack that shows the current one passes to the next of the
// stack, and the right button on a stack lists them to choose from); a
// left drag of a marker or a path stop moves that point (the plane's two
// coordinates, stored as coordinate words; the third stays) as one step of
// the undo history, and Escape puts it back; a left drag on empty map
// moves the view. The right button on
// empty map offers to place the current flight group's next point that is
// off. The wheel zooms about the pointer.
//
// Like every part of the main window it holds the editor object, shows the
// document through the editor's signals and edits only through it: the
// main window's map follows a drag made here through the editor's
// announcement. Its size and place are remembered between runs.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/mission_editor.h"
#include "views/map_scene.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace qmr {

class MapWindow;

// The drawing area: the scene painted at its size, the pointer's work.
class MapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MapCanvas(MapWindow& window, QWidget* parent);
    QSize sizeHint() const override { return {720, 540}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MapWindow& window_;
};

class MapWindow : public QWidget {
    Q_OBJECT
public:
    explicit MapWindow(MissionEditor& editor, QWidget* parent = nullptr);
    ~MapWindow() override;

    QComboBox* layoutList() const { return layout_; }
    QComboBox* planeList() const { return plane_; }
    QCheckBox* allPathsBox() const { return allPaths_; }
    QPushButton* fitButton() const { return fit_; }
    QPushButton* saveImageButton() const { return saveImage_; }
    QLabel* readoutLabel() const { return readout_; }
    MapCanvas* canvas() const { return canvas_; }

    // 0 for the initial layout, n = 1..8 for team n's briefing position.
    int layoutTeam() const;
    MapPlane plane() const;
    const MapView& view() const { return scene_.view(); }
    void setView(const MapView& view);
    // The scene as it stands (the picture built from the document first).
    MapScene& scene();

    // "Fit": every flight group and every path shown in view.
    void Fit();
    // "Save Image…": what the map shows, as a PNG file chosen through the
    // prompts' Save dialog. False when cancelled or refused.
    bool SaveImage();

    // What the pointer and keys do, in canvas pixels (the canvas's events
    // call these).
    void PointerPressed(QPointF pixel, Qt::MouseButton button);
    void PointerMoved(QPointF pixel, Qt::MouseButtons buttons);
    void PointerReleased(QPointF pixel, Qt::MouseButton button);
    void Wheel(QPointF pixel, double notches);
    void PointerLeft();
    // Escape: a point being dragged goes back where it was.
    bool CancelDrag();
    bool dragging() const { return drag_ && drag_->moving; }
    QString ToolTipAt(QPointF pixel);

    // Remembered size and place.
    static constexpr const char* kGeometryKey = "MissionMap/geometry";

    void setVisible(bool visible) override;

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class MapCanvas;

    // A press on a marker or a stop that may become a drag.
    struct Drag {
        int flightGroup = -1;
        int point = 0;
        QPointF pressPixel;
        PlanePoint pressKm;
        PlanePoint startPlane;
        SpacePoint start;
        std::array<std::uint16_t, 3> words{};  // x, y, z as they were
        bool moving = false;
    };
    struct Pan {
        QPointF lastPixel;
    };

    void FillLayoutList();
    void OnMissionReplaced();
    void OnDocumentChanged();
    void Invalidate();
    void EnsurePicture();
    FlightGroupPictureOptions PictureOptions() const;
    // Flight group `fg`'s marker and paths read again, the rest kept.
    void RefreshFlightGroup(int fg);
    void ShowReadout(QPointF pixel);
    void BeginDrag();
    void DragTo(QPointF pixel);
    void EndDrag();
    // Writes a point's x, y, z words of flight group `fg`; true when a byte
    // changed.
    bool WritePoint(int fg, int point, const std::array<std::uint16_t, 3>& words);
    std::optional<std::array<std::uint16_t, 3>> PointWords(int fg, int point);
    void OfferPlacing(QPointF pixel);
    // The marker under a pixel that a press or the tooltip means (not a
    // numbered point of another place lying on it); -1 when none.
    int MarkerUnder(QPointF pixel);
    std::vector<int> StackFlightGroups(int marker);
    // The next flight group of the stack under `pixel` made current.
    void CycleStack(QPointF pixel);
    // The menu of a stack's flight groups: the one chosen becomes current.
    void OfferStack(QPointF pixel, int marker);
    // An IFF code's name: the mission's own name for a neutral code when it
    // gives one.
    QString IffName(int iff) const;
    void PlaceNextPoint(int point, PlanePoint at);
    void SaveGeometry();

    MissionEditor& editor_;
    MapScene scene_;
    bool pictureValid_ = false;
    bool fitWhenShown_ = true;
    bool ownChange_ = false;
    int hovered_ = -1;  // the flight group under the pointer
    bool cycleOnRelease_ = false;
    QByteArray savedGeometry_;  // as the settings hold it
    std::optional<Drag> drag_;
    std::optional<Pan> pan_;

    QComboBox* layout_ = nullptr;
    QComboBox* plane_ = nullptr;
    QCheckBox* allPaths_ = nullptr;
    QPushButton* fit_ = nullptr;
    QPushButton* saveImage_ = nullptr;
    QLabel* readout_ = nullptr;
    MapCanvas* canvas_ = nullptr;
};

}  // namespace qmr
