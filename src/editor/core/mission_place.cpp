#include "editor/core/mission_place.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "document/text_encoding.h"

namespace qmr {

namespace {

// One piece of a path: a key and the index after it (-1: none).
struct Piece {
    std::string_view key;
    int index = -1;
};

// Splits off the first piece of `path` ("orders[2]" of "orders[2].target1").
Piece TakePiece(std::string_view& path) {
    const std::size_t dot = path.find('.');
    std::string_view head = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    Piece piece{head};
    const std::size_t open = head.find('[');
    if (open == std::string_view::npos || head.back() != ']') return piece;
    piece.key = head.substr(0, open);
    const std::string_view digits = head.substr(open + 1, head.size() - open - 2);
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc{} && end == digits.data() + digits.size() && value >= 0) piece.index = value;
    return piece;
}

std::string Trimmed(const std::string& cp1252) {
    const auto end = cp1252.find_last_not_of(' ');
    if (end == std::string::npos) return {};
    return Cp1252ToUtf8(std::string_view(cp1252).substr(0, end + 1));
}

// "Flight group 3 Beta": the number, and the name where the slot is live.
std::string FlightGroupWords(int index, const MissionDocument& doc, Platform platform) {
    std::string s = "Flight group " + std::to_string(index + 1);
    const int count = std::clamp(doc.flightGroupCount(platform), 0, kMaxFlightGroups);
    if (index < 0 || index >= count) return s;
    const std::string name =
        Trimmed(platform == Platform::Xvt ? doc.xvt.flightGroups[static_cast<std::size_t>(index)].text(XvtFlightGroup::name)
                                          : doc.tie.flightGroups[static_cast<std::size_t>(index)].text(TieFlightGroup::name));
    if (!name.empty()) s += " " + name;
    return s;
}

constexpr std::array<std::string_view, 3> kGoalStringStates{"Unresolved", "Completed", "Not completed"};

}  // namespace

MissionPlace PlaceOfPath(std::string_view path) {
    MissionPlace place;
    std::string_view rest = path;
    const Piece first = TakePiece(rest);
    place.top = std::string(first.key);
    if (first.index < 0) return place;
    place.number = first.index;
    if (first.key == "flightGroups" || first.key == "goalStrings") {
        place.owner = PlaceOwner::FlightGroup;
    } else if (first.key == "messages") {
        place.owner = PlaceOwner::Message;
    } else if (first.key == "briefings") {
        place.owner = PlaceOwner::Briefing;
    } else if (first.key == "preMissionQuestions") {
        place.owner = PlaceOwner::PreQuestion;
    } else if (first.key == "postMissionQuestions") {
        place.owner = PlaceOwner::PostQuestion;
    } else if (first.key == "globalGoalStrings") {
        place.owner = PlaceOwner::TeamGlobalGoal;
    } else if (first.key == "globalGoals") {
        place.owner = PlaceOwner::TieGlobalGoal;
        if (rest.substr(0, 6) == "goals[") {
            const Piece goal = TakePiece(rest);
            place.owner = PlaceOwner::TeamGlobalGoal;
            place.sub = goal.index;
        }
    } else {
        place.number = -1;
        return place;
    }
    if (rest.empty()) return place;
    const Piece second = TakePiece(rest);
    place.key = std::string(second.key);
    place.item = second.index;
    place.field = std::string(rest);
    return place;
}

std::string KeyWords(std::string_view key, int item, Platform platform) {
    const std::string n = std::to_string(item + 1);
    if (key.empty()) return {};
    if (key == "orders" && item >= 0) return "order " + n;
    if (key == "goals" && item >= 0) return "goal " + n;
    if (key == "events" && item >= 0) return "event " + n;
    if (key == "tags" && item >= 0) return "map tag " + n;
    if (key == "texts" && item >= 0) return "map text " + n;
    if (key == "waypointX" || key == "waypointY" || key == "waypointZ" || key == "waypointEnabled")
        return "waypoints";
    struct Named {
        std::string_view key, words;
    };
    static constexpr Named kNamed[] = {
        {"arrivalTriggerA", "arrival trigger A"},
        {"arrivalTriggerB", "arrival trigger B"},
        {"arrivalTriggerC", "arrival trigger C"},
        {"arrivalTriggerD", "arrival trigger D"},
        {"arrivalLogic", "arrival And/Or"},
        {"arrivalLogicAB", "arrival And/Or of A and B"},
        {"arrivalLogicCD", "arrival And/Or of C and D"},
        {"arrivalSetLogic", "arrival And/Or of the pairs"},
        {"departureTrigger", "departure trigger"},
        {"departureTriggerA", "departure trigger A"},
        {"departureTriggerB", "departure trigger B"},
        {"departureLogic", "departure And/Or"},
        {"arrivalMotherShip", "arrival mother ship"},
        {"arrivalMethod", "arrival method"},
        {"departureMotherShip", "departure mother ship"},
        {"departureMethod", "departure method"},
        {"altArrivalMotherShip", "alternate arrival mother ship"},
        {"altArrivalMethod", "alternate arrival method"},
        {"altDepartureMotherShip", "alternate departure mother ship"},
        {"altDepartureMethod", "alternate departure method"},
        {"primaryGoalCondition", "primary goal"},
        {"primaryGoalAmount", "primary goal"},
        {"secondaryGoalCondition", "secondary goal"},
        {"secondaryGoalAmount", "secondary goal"},
        {"secretGoalCondition", "secret goal"},
        {"secretGoalAmount", "secret goal"},
        {"bonusGoalCondition", "bonus goal"},
        {"bonusGoalAmount", "bonus goal"},
        {"triggerA", "trigger A"},
        {"triggerB", "trigger B"},
        {"triggerC", "trigger C"},
        {"triggerD", "trigger D"},
        {"triggerLogic", "And/Or"},
        {"logicAB", "And/Or of A and B"},
        {"logicCD", "And/Or of C and D"},
        {"setLogic", "And/Or of the pairs"},
        {"runningTime", "running time"},
        {"teamVisibility", "teams that may view it"},
        {"countermeasures", "countermeasures"},
    };
    for (const Named& named : kNamed)
        if (named.key == key) return std::string(named.words);
    (void)platform;
    // Any other field by its name, in words: "craftType" is "craft type".
    std::string words;
    for (const char c : key) {
        if (c >= 'A' && c <= 'Z') {
            words += ' ';
            words += static_cast<char>(c - 'A' + 'a');
        } else {
            words += c;
        }
    }
    return words;
}

std::string PlaceWords(const MissionPlace& place, const MissionDocument& doc, Platform platform) {
    const std::string n = std::to_string(place.number + 1);
    std::string s;
    std::string part = KeyWords(place.key, place.item, platform);
    switch (place.owner) {
        case PlaceOwner::Mission:
            if (place.top == "flightGroups") return "Flight groups";
            if (place.top == "messages") return "Messages";
            return "Mission";
        case PlaceOwner::FlightGroup:
            s = FlightGroupWords(place.number, doc, platform);
            if (place.top == "goalStrings" && place.item >= 0)
                part = "goal " + std::to_string(place.item / 3 + 1) + " text \"" +
                       std::string(kGoalStringStates[static_cast<std::size_t>(place.item % 3)]) + "\"";
            break;
        case PlaceOwner::Message:
            s = "Message " + n;
            break;
        case PlaceOwner::TieGlobalGoal: {
            static constexpr std::array<std::string_view, 3> kNames{"Primary goal", "Secondary goal", "Bonus goal"};
            s = place.number >= 0 && place.number < 3 ? std::string(kNames[static_cast<std::size_t>(place.number)])
                                                      : "Global goal " + n;
            break;
        }
        case PlaceOwner::TeamGlobalGoal: {
            s = "Team " + n;
            if (place.number >= 0 && place.number < kTeamCount) {
                const std::string name = Trimmed(doc.xvt.teams[static_cast<std::size_t>(place.number)].text(XvtTeam::name));
                if (!name.empty()) s += " " + name;
            }
            if (place.top == "globalGoalStrings" && place.item >= 0) {
                const int k = place.item;
                s += " · global goal " + std::to_string(k / 12 + 1);
                part = "text " + std::to_string(k % 12 + 1);
            } else if (place.sub >= 0) {
                s += " · global goal " + std::to_string(place.sub + 1);
            }
            break;
        }
        case PlaceOwner::Briefing:
            s = "Briefing " + n;
            break;
        case PlaceOwner::PreQuestion:
        case PlaceOwner::PostQuestion:
            s = std::string(place.owner == PlaceOwner::PreQuestion ? "Pre-mission" : "Post-mission") + " question " +
                std::to_string(place.number % 5 + 1) + " of the " +
                (place.number < 5 ? "flight officer" : "secret order officer");
            break;
    }
    if (!part.empty()) s += " · " + part;
    return s;
}

}  // namespace qmr
