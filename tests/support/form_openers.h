// The editor's dialogs as a table of test cases: each opens one form on a
// mission of one game, the way its menu or button does.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <ostream>

#include "briefing/briefing_editors.h"
#include "editor/mission_editor.h"
#include "flightgroup/detail_editors.h"
#include "mission/mission_editors.h"

namespace qmr::testing {

using Opener = std::function<std::unique_ptr<QDialog>(MissionEditor&)>;

// A flight group dialog ("General Flight Data" button k), a Mission menu
// item, a Briefing menu item.
inline Opener Detail(int k) {
    return [k](MissionEditor& e) { return MakeDetailEditor(e, k, nullptr); };
}
inline Opener Mission(int item) {
    return [item](MissionEditor& e) { return MakeMissionEditor(e, item, nullptr); };
}
inline Opener BriefingItem(int item) {
    return [item](MissionEditor& e) { return MakeBriefingEditor(e, item, nullptr); };
}

struct FormCase {
    const char* form;
    bool xvt;
    Opener open;
};

inline void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.form << (c.xvt ? " XvT" : " TIE");
}

}  // namespace qmr::testing
