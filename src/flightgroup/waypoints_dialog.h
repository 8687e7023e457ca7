// "Waypoints Editor": the points of the current flight group as a table of
// kilometre values (x, y shown with the opposite sign, z) with an on/off
// box per point. Rows 0..13 are the arrival points, waypoints, rendezvous
// and departure; row 14 is the briefing map position (on XvT the one of the
// team chosen in "Map Set:"). Every typed value is stored at once and the
// flight group's map icon follows it.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <array>
#include <cstdint>

#include "editor/blocks.h"
#include "editor/core/waypoint_rules.h"
#include "flightgroup/flight_group_dialog.h"

class QComboBox;
class QLabel;

namespace qmr {

// IDwaypoint(i): a kilometre box that takes as many typed characters as
// the longest stored value shows (-100.00625), so that retyping what it
// shows stores the same word. The limit holds for typing and pasting only,
// never for the text shown. On each key release that changed the text it
// reports what was typed (and whether the key was a letter key).
class WaypointBox : public EditBox {
    Q_OBJECT
public:
    static constexpr int kTypedLength = kCoordinateBoxChars;

    WaypointBox(const QString& name, QWidget* parent);

signals:
    void typed(bool letterKey);

protected:
    void changed(const QKeyEvent* released) override;
    bool refuseMouseEdit() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Undoes an edit that made the text longer than the typing limit.
    bool RefuseOverlong(const QString& before, int cursorBefore);
};

class WaypointsDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 15;
    static constexpr int kBoxes = 3 * kRows;
    static constexpr int kTeams = 8;

    WaypointsDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    WaypointBox* waypointBox(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
    QCheckBox* enableBox(int r) const { return enables_[static_cast<std::size_t>(r)]; }
    QComboBox* mapSetList() const { return mapSet_; }

    // "Map Set:" gets "Team 1" .. "Team 8" and team 1 is chosen, which on
    // XvT shows its briefing map point. On TIE Fighter the caption and the
    // list are disabled.
    void FillMapSetList();
    // Rows 0..14 (TIE Fighter) or 0..13 (XvT) and their on/off boxes; on
    // XvT row 14 is shown by ShowBriefingMapPoint.
    void ShowWaypoints();
    // XvT: row 14 shows the briefing map point of the chosen team.
    void ShowBriefingMapPoint();
    // Stores box i's text after a key release.
    void StoreWaypointValue(int i, bool letterKey);

private:
    void Reload() override;
    // A point dragged on a map beside the dialog: its numbers as it moves.
    void CoordinatesMoved(int index) override;
    // The record offsets of box i's word and of row r's flag word for the
    // team chosen in "Map Set:"; -1 when the box or row does not exist.
    int BoxWordOffset(int i) const;
    int FlagOffset(int r) const;
    int ChosenTeam() const;
    void ShowRow(int r);
    void OnEnableClick(int r, bool checked);
    void OnMapSetClick();

    std::array<WaypointBox*, kBoxes> boxes_{};
    std::array<QCheckBox*, kRows> enables_{};
    QLabel* mapSetCaption_ = nullptr;
    QComboBox* mapSet_ = nullptr;
};

}  // namespace qmr
