#include "mainwindow/map_grid.h"

namespace qmr {

MapGrid::MapGrid(MainWindowParts& parts, QWidget* area) : QObject(area), parts_(parts) {
    parts_.map = this;
}

void MapGrid::InitialiseMap() {}
void MapGrid::ChooseInitialLayout() {}
void MapGrid::PlaceMapIcons() {}
void MapGrid::ColourMapIcons() {}
void MapGrid::ResetForClose() {}

}  // namespace qmr
