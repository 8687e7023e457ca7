// Missions the benchmarks load and save.
#pragma once

#include "document/bytes.h"

namespace qmr::bench {

// A new mission of either game, as the editor's File > New saves it.
const Bytes& NewTieMissionBytes();
const Bytes& NewXvtMissionBytes();
// A large XvT mission: 100 flight groups, 100 messages, eight briefings with
// full event areas and 64 strings of 200 characters each.
const Bytes& LargeXvtMissionBytes();

}  // namespace qmr::bench
