// The named control slots of the general flight data panel, shared by its
// page builders (general_panel_pages.cpp) and its handlers
// (general_panel.cpp), and the width rule of its lists.
#pragma once

class QComboBox;

namespace qmr::panel_slots {

// Caption index of control k.
inline constexpr int CaptionOf(int k) { return k + 4; }

// The control slots k (IDgeneral(k), IDgeneralB(k), IDoverflow(k)) the
// panel names.
inline constexpr int kSpecialShip = 0;
inline constexpr int kRandomize = 1;
inline constexpr int kTeam = 8;
inline constexpr int kUnknown10 = 18;
inline constexpr int kUnknown1 = 19;
inline constexpr int kFlightRoster = 20;
inline constexpr int kPlayerShip = 22;
inline constexpr int kLevels = 29;  // a list on TIE Fighter, a number box on XvT
// The captions that stand for no control slot.
inline constexpr int kPassengersCaption = 1;
inline constexpr int kFirstUnknownACaption = 34;  // IDunknownA(j) has caption 34 + j
inline constexpr int kCmClassCaption = 41;
inline constexpr int kGlobalUnitCaption = 42;
// The flight group dialog buttons IDbutton(b) are dialogButtons_[b - 6].
inline constexpr int kFirstDialogButton = 6;
inline constexpr int kFullStopButton = 11;
inline constexpr int kOptionalSolutionsButton = 13;

// The narrowest a list of the general page is drawn.
inline constexpr int kListMinWidth = 120;

// Makes a list filled from a table as wide as its longest line: the
// columns of the general page take the width their lists need. The ship
// lists, whose lines carry the flight group's name, are not fitted so: a
// name of wide letters would push the grid past the fixed window's edge.
// They fill the two outer columns, which get all the width the captions and
// the middle column leave, enough for a 20-character name.
void FitList(QComboBox* list);

}  // namespace qmr::panel_slots
