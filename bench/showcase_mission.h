// A real-looking mission in a session, for looking at the dialogs and
// timing them: named flight groups of several craft types and IFF codes,
// global groups and units in use, triggers naming flight groups and global
// groups, orders with targets, mother ships, and one value beyond its list.
#pragma once

#include "editor/session.h"

namespace qmr::bench {

// Fills `session` with a new mission of `platform` grown to `flightGroups`
// flight groups (1..100), binds the name tables and derived lists, and
// makes flight group 0 current. The mission is open and unchanged.
void MakeShowcaseMission(Session& session, Platform platform, int flightGroups);

}  // namespace qmr::bench
