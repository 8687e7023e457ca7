// The record of the mission an edit writes: what the undo history tells
// apart when it decides whether typed keys fold into one step.
#pragma once

#include <cstdint>

namespace qmr {

struct EditedRecord {
    enum class Kind : std::uint8_t {
        Mission,      // header fields, IFF names, the description
        FlightGroup,  // index: the flight group; item: the order, map set... shown
        FlightGroups, // one field of several flight groups: index the first, item the last
        Message,      // index: the radio message
        GlobalGoal,   // index: the team (XvT) or 0; item: the goal
        Completion,   // index: the team or 0; item: the text
        Briefing,     // index: the briefing; item: the event, map text or -1
        Question,     // index: the pre- (0) or post-mission (1) set; item: the page
    };
    Kind kind = Kind::Mission;
    int index = 0;
    int item = -1;

    static constexpr EditedRecord mission() { return {}; }
    static constexpr EditedRecord flightGroup(int i, int item = -1) {
        return {Kind::FlightGroup, i, item};
    }
    // An edit of several flight groups at once (from `first` to `last`);
    // the edits of each, opened inside it, are part of it.
    static constexpr EditedRecord flightGroups(int first, int last) {
        return {Kind::FlightGroups, first, last};
    }
    static constexpr EditedRecord message(int i) { return {Kind::Message, i, -1}; }
    static constexpr EditedRecord globalGoal(int team, int goal) {
        return {Kind::GlobalGoal, team, goal};
    }
    static constexpr EditedRecord completion(int team, int text) {
        return {Kind::Completion, team, text};
    }
    static constexpr EditedRecord briefing(int b, int item = -1) { return {Kind::Briefing, b, item}; }
    static constexpr EditedRecord question(int set, int page) {
        return {Kind::Question, set, page};
    }

    friend constexpr bool operator==(const EditedRecord&, const EditedRecord&) = default;
};

}  // namespace qmr
