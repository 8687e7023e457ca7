// The map grid of the "Basic Grid" tab: flight groups as icons on a
// 200 x 200 km grid, zoomed and scrolled, moved with the right button.
#pragma once

#include <QObject>

#include "mainwindow/main_window_parts.h"

namespace qmr {

class MapGrid : public QObject {
    Q_OBJECT
public:
    // Builds IDgridBase, its lines, icons, read-out and scroll bars inside
    // `area` (the map area of the "Basic Grid" tab) and connects the
    // "&Grid" menu entries found in `parts`.
    MapGrid(MainWindowParts& parts, QWidget* area);

    // Start-up: icons and lines created, 50 km zoom, centred, lines drawn.
    void InitialiseMap();
    // A newly bound mission: "&Initial Waypoint Layout" chosen, icons placed.
    void ChooseInitialLayout();
    void PlaceMapIcons();
    void ColourMapIcons();
    // Close: scroll bars to 0, icons hidden, read-out "(0.00, 0.00)".
    void ResetForClose();

private:
    MainWindowParts& parts_;
};

}  // namespace qmr
