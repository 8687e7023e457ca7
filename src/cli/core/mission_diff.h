// `qmr diff`: two missions compared field by field, through their dumps.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "document/mission_document.h"

namespace qmr {

// One line per difference: "<json path>: <old> -> <new>", texts quoted,
// coded values followed by their names, arrays of different lengths as
// "<path>: 3 -> 4 entries" (their common entries are compared as well).
// Missions of different games give the one line saying so.
std::vector<std::string> DiffMissions(const MissionDocument& a, Platform platformA, const MissionDocument& b,
                                      Platform platformB);

// `qmr diff A B`: the lines to `out`; exit status 0 when the missions are
// equal, 1 when they differ, 2 when one is refused.
int RunDiff(const std::string& pathA, const std::string& pathB, std::ostream& out, std::ostream& err);

}  // namespace qmr
