// While it lives, bytes of the mission found written outside an edit scope
// fail the test that wrote them: every write a form makes must name what it
// edits. (A test's own arranging writes happen before it is made.)
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/mission_editor.h"

namespace qmr::testing {

class RequireScopedWrites {
public:
    RequireScopedWrites() {
        MissionEditor::unscopedWriteSeen = [](const std::string& where) {
            ADD_FAILURE() << "bytes of the mission were written outside an edit scope: " << where;
        };
    }
    ~RequireScopedWrites() { MissionEditor::unscopedWriteSeen = nullptr; }
    RequireScopedWrites(const RequireScopedWrites&) = delete;
    RequireScopedWrites& operator=(const RequireScopedWrites&) = delete;
};

}  // namespace qmr::testing
