// While a form fills its controls from the document it sets the session's
// suppressEvents flag, so that no change handler writes back. This guard
// sets it for a scope and restores the value it found.
#pragma once

#include "editor/session.h"

namespace qmr {

class SuppressEvents {
public:
    explicit SuppressEvents(Session& session)
        : flag_(session.suppressEvents), before_(session.suppressEvents) {
        flag_ = true;
    }
    ~SuppressEvents() { flag_ = before_; }
    SuppressEvents(const SuppressEvents&) = delete;
    SuppressEvents& operator=(const SuppressEvents&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace qmr
