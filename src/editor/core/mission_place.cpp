/*
 * Turns a finding's dump path into a MissionPlace, and that place into the words the editor's
 * dialogs show. PlaceOfPath walks the path with TakePiece. It picks the owner from the first key
 * and keeps the key that follows, that key's index and the rest of the path. PlaceWords then names
 * the owner from the document's records (flight group names, message texts, team names) and
 * appends KeyWords for the field. KeyWords tries trigger letters first, then a fixed caption
 * table, then the general panel's captions reached through the panel block's byte map, and last
 * the field name split at its capitals. TriggerWords renders a trigger's four bytes with the
 * lookup tables' names.
 */
#include "editor/core/mission_place.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "document/text_encoding.h"
#include "editor/core/panel_rules.h"
#include "editor/core/trigger_rules.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

namespace {

// One piece of a path: a key and the index after it (-1: none).
struct Piece {
    // Without a well-formed index this is the whole head, brackets and all.
    std::string_view key;
    int index = -1;
};

// Splits off the first piece of `path` ("orders[2]" of "orders[2].target1").
Piece TakePiece(std::string_view& path) {
    // The rest after the first dot goes back through `path`; with no dot the head is everything
    // and `path` becomes empty. Repeated calls walk "globalGoals[1].goals[2].condition" as
    // globalGoals/1, goals/2, condition/-1.
    const std::size_t dot = path.find('.');
    std::string_view head = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    Piece piece{head};
    const std::size_t open = head.find('[');
    if (open == std::string_view::npos || head.back() != ']') return piece;
    piece.key = head.substr(0, open);
    // The digits lie between the '[' and the final ']': for "orders[12]" open is 6 and the size is
    // 10, so 2 characters from position 7.
    const std::string_view digits = head.substr(open + 1, head.size() - open - 2);
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The key is already cut before '[', so an empty, non-numeric or negative index ("goals[]",
    // "goals[x]", "goals[-1]") keeps the key with index -1. Digits followed by other characters
    // fail the whole-span check.
    if (error == std::errc{} && end == digits.data() + digits.size() && value >= 0) piece.index = value;
    return piece;
}

// A record text up to its first NUL, without trailing blanks, as UTF-8.
std::string Trimmed(const std::string& cp1252) {
    // Only blanks at the end are dropped; an empty or all-blank text gives the empty string, which
    // Quoted then leaves out.
    const auto end = cp1252.find_last_not_of(' ');
    if (end == std::string::npos) return {};
    return Cp1252ToUtf8(std::string_view(cp1252).substr(0, end + 1));
}

// ` "text"` for a non-empty text on one line, cut to `limit` bytes with "...".
std::string Quoted(std::string text, std::size_t limit = 1000) {
    // An empty text adds nothing, so a nameless flight group reads just `flight group 3`.
    if (text.empty()) return {};
    // Line breaks become blanks so a finding stays on one printed line.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > limit) {
        // Example: limit 40 and a 60-byte text whose last blank at or before byte 40 is at 33.
        // Since 33 is past 20, the cut falls there and the result is 33 bytes plus "...". With no
        // blank past 20 the cut starts at 40.
        std::size_t cut = limit;
        // At a blank where there is one, else between whole UTF-8 characters.
        if (const std::size_t blank = text.rfind(' ', cut); blank != std::string::npos && blank > limit / 2)
            cut = blank;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so after stepping back over them
        // `cut` sits where a character starts and none is split.
        text = text.substr(0, cut) + "...";
    }
    // The leading blank lets callers append this straight after a name, as in `Radio message 2
    // "Hold your fire"`.
    return " \"" + text + "\"";
}

std::string Capitalised(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// The captions of the general panel's controls 0..29 (29: TIE Fighter).
constexpr std::array<std::string_view, kPanelControlCount> kPanelCaptions = {
    "Special Ship", "Randomize",     "Ship Class", "Ship Count", "Ship Status", "Projectile",
    "Beam",         "IFF Code",      "Team",       "AI Skill",   "Markings",    "Radio",
    "Unknown3",     "Formation",     "Spacing",    "Global Group", "Unknown 11", "Waves",
    "Unknown 10",   "Unknown 1",     "Flight Roster", "Unknown 2", "Player's Ship", "Unknown 4",
    "Unknown 5",    "Unknown 6",     "Unknown 7",  "Unknown 8",  "Unknown 9",   "Level(s)"};

// The name of the record field at `offset`.
template <std::size_t N>
std::string_view FieldAt(const std::array<Field, N>& fields, int offset) {
    // Only one-byte fields match, since a panel control stores one byte. The first field whose
    // range covers the offset wins, and an offset in no such field gives an empty name.
    for (const Field& f : fields)
        if (offset >= f.offset && offset < f.end() && f.width == 1) return f.name;
    return {};
}

// The caption of the general panel control that edits the flight group
// field `key`; empty when none does.
std::string_view PanelCaptionOfField(std::string_view key, Platform platform) {
    // A platform with no panel table has no captions.
    const PanelRecordTable* panel = PanelTable(platform);
    if (panel == nullptr) return {};
    for (int k = 0; k < kPanelControlCount; ++k) {
        // Controls the platform lacks map to -1 and are skipped. For the rest, the control's byte
        // plus the block offset gives a record offset whose field name is compared with the key;
        // the first matching control supplies the caption.
        const int i = PanelBlockByte(platform, k);
        if (i < 0) continue;
        const int offset = panel->blockOffset + i;
        const std::string_view name = platform == Platform::Xvt ? FieldAt(XvtFlightGroup::fields, offset)
                                                                : FieldAt(TieFlightGroup::fields, offset);
        if (name == key) return PanelCaption(platform, k);
    }
    return {};
}

// Captions for orders[0..3]; KeyWords shows a higher index as "Orders N".
constexpr std::array<std::string_view, 4> kOrderSets{"Primary Orders", "Secondary Orders", "Tertiary orders",
                                                     "Secret Orders"};
// Names for globalGoals[0..2] on TIE Fighter; PlaceWords uses "Global goal N" past them.
constexpr std::array<std::string_view, 3> kTieGoalSets{"Primary Goals", "Secondary Goals", "Bonus Goals"};
// Indexed by a team goal's sub index, or by a goal string's index divided by 12.
constexpr std::array<std::string_view, 3> kXvtGoalTypes{"Accomplish Primary", "Preven Primary",
                                                        "Accomplish Other"};
// The goal string dialogs' captions of a trigger's or goal's three texts.
constexpr std::array<std::string_view, 3> kStringStates{"Unresolved", "Completed", "Not completed"};

// "Condition C" of "triggerC", "arrival condition A" of "arrivalTriggerA".
std::string TriggerKeyWords(std::string_view key) {
    struct Stem {
        std::string_view stem, words;
    };
    static constexpr Stem kStems[] = {
        {"arrivalTrigger", "arrival condition "}, {"departureTrigger", "departure condition "}, {"trigger", "Condition "}};
    for (const Stem& s : kStems) {
        // The key must be the whole stem plus exactly one letter. The bare "departureTrigger"
        // therefore matches nothing here and is worded by KeyWords' table instead.
        if (key.size() != s.stem.size() + 1 || key.substr(0, s.stem.size()) != s.stem) continue;
        const char letter = key.back();
        // Letters past D are rejected, so such a key falls through to the later rules.
        if (letter < 'A' || letter > 'D') continue;
        return std::string(s.words) + letter;
    }
    return {};
}

}  // namespace

// Control 29 is TIE Fighter's "Level(s)"; on XvT the same position reads "Unknown".
std::string_view PanelCaption(Platform platform, int k) {
    if (k < 0 || k >= kPanelControlCount) return {};
    if (k == kPanelControlCount - 1 && platform == Platform::Xvt) return "Unknown";
    return kPanelCaptions[static_cast<std::size_t>(k)];
}

// Example: "flightGroups[3].orders[1].target2" gives owner FlightGroup, number 3, key "orders",
// item 1 and field "target2".
MissionPlace PlaceOfPath(std::string_view path) {
    MissionPlace place;
    std::string_view rest = path;
    const Piece first = TakePiece(rest);
    place.top = std::string(first.key);
    // A top key with no index ("flightGroups", "messages") is the mission as a whole; `top` is
    // kept so PlaceWords can name the list.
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
        // globalGoals[n] alone is a TIE Fighter goal set. A following goals[...] piece makes it
        // team n's goal `sub`: "globalGoals[1].goals[2].condition" is team 1, goal 2, key
        // "condition".
        if (rest.substr(0, 6) == "goals[") {
            const Piece goal = TakePiece(rest);
            place.owner = PlaceOwner::TeamGlobalGoal;
            place.sub = goal.index;
        }
    } else {
        // An unknown top key is the mission with no number, even when the key carries an index.
        place.number = -1;
        return place;
    }
    if (rest.empty()) return place;
    const Piece second = TakePiece(rest);
    place.key = std::string(second.key);
    place.item = second.index;
    // Everything after the second piece stays one string, dots included, for PlaceWords to
    // inspect.
    place.field = std::string(rest);
    return place;
}

std::string KeyWords(std::string_view key, int item, Platform platform) {
    if (key.empty()) return {};
    // Most items are numbered from 1, as the editor lists them; map tags and texts below keep
    // their stored number from 0.
    const std::string n = std::to_string(item + 1);
    if (key == "orders" && item >= 0)
        return item < static_cast<int>(kOrderSets.size()) ? std::string(kOrderSets[static_cast<std::size_t>(item)])
                                                          : "Orders " + n;
    if (key == "goals" && item >= 0) return "Goal " + n;
    if (key == "events" && item >= 0) return "event " + n;
    // Map tags and texts by the number an event's "Object:" holds for them.
    if (key == "tags" && item >= 0) return "map tag " + std::to_string(item);
    if (key == "texts" && item >= 0) return "map text " + std::to_string(item);
    // All four waypoint arrays read "waypoints", whatever the index.
    if (key == "waypointX" || key == "waypointY" || key == "waypointZ" || key == "waypointEnabled")
        return "waypoints";
    // Trigger keys come before the table so "arrivalTriggerB" keeps its letter.
    if (std::string words = TriggerKeyWords(key); !words.empty()) return words;
    struct Named {
        std::string_view key, words;
    };
    // A field named here wins over any panel caption for it, for example "countermeasures" reads
    // "CM Class". A goal's condition and amount share one wording.
    static constexpr Named kNamed[] = {
        {"departureTrigger", "departure condition"},
        {"arrivalLogic", "arrival And/Or"},
        {"arrivalLogicAB", "arrival And/Or of A and B"},
        {"arrivalLogicCD", "arrival And/Or of C and D"},
        {"arrivalSetLogic", "arrival And/Or of the pairs"},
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
        {"triggerLogic", "And/Or"},
        {"logicAB", "And/Or of A and B"},
        {"logicCD", "And/Or of C and D"},
        {"setLogic", "And/Or of the pairs"},
        {"runningTime", "Total Running Time"},
        {"teamVisibility", "teams that may view it"},
        {"countermeasures", "CM Class"},
        {"globalUnit", "Global Unit"},
        {"name", "Flight Name"},
        {"cargo", "Cargo"},
        {"altCargo", "Alt. Cargo"},
        {"passengers", "Passenger(s)"},
        {"goalString", "Goal String"},
        {"text", "text"},
        {"index", "stored index"},
        {"goal", "goal type"},
    };
    for (const Named& named : kNamed)
        if (named.key == key) return std::string(named.words);
    // Fields not named above but edited by a general panel control take its caption, found by
    // scanning the controls in order.
    if (const std::string_view caption = PanelCaptionOfField(key, platform); !caption.empty())
        return std::string(caption);
    // Any other field by its name, in words: "unknown19" is "unknown19",
    // "specialCraft" is "special craft".
    std::string words;
    // Each capital becomes a blank plus its lowercase letter, and other characters stay; a key
    // starting with a capital therefore gets a leading blank.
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

std::string FlightGroupWords(int index, const MissionDocument& doc, Platform platform) {
    std::string s = "flight group " + std::to_string(index + 1);
    // The count is clamped to kMaxFlightGroups so the record array is never indexed past its size;
    // an index outside the count keeps only the number.
    const int count = std::clamp(doc.flightGroupCount(platform), 0, kMaxFlightGroups);
    if (index < 0 || index >= count) return s;
    const auto i = static_cast<std::size_t>(index);
    return s + Quoted(Trimmed(platform == Platform::Xvt ? doc.xvt.flightGroups[i].text(XvtFlightGroup::name)
                                                        : doc.tie.flightGroups[i].text(TieFlightGroup::name)));
}

std::string NamedFlightGroupWords(int value, const MissionDocument& doc, Platform platform) {
    const int count = std::clamp(doc.flightGroupCount(platform), 0, kMaxFlightGroups);
    // Unlike the roster number, a byte outside the roster is shown from 0, as its box shows it.
    // Value 5 with one flight group reads "no flight group: its box shows 5, and the mission's one
    // flight group is 0 there".
    if (value >= 0 && value < count) return FlightGroupWords(value, doc, platform);
    std::string s = "no flight group: its box shows " + std::to_string(value);
    if (count == 0) return s + ", and the mission has none";
    if (count == 1) return s + ", and the mission's one flight group is 0 there";
    return s + ", and the mission's " + std::to_string(count) + " flight groups are 0 to " +
           std::to_string(count - 1) + " there";
}

std::string TriggerWords(std::span<const std::uint8_t> trigger, const MissionDocument& doc, Platform platform,
                         const LookupTables& tables) {
    // Fewer than four bytes, or a platform without these tables, gives no words.
    if (trigger.size() < 4 || (platform != Platform::TieFighter && platform != Platform::Xvt)) return {};
    const bool xvt = platform == Platform::Xvt;
    // A leading '*' in a table line is dropped before the CP1252 conversion; a value off the table
    // shows as its number.
    const auto line = [](const NameTable& table, int value) -> std::string {
        if (value < 0 || static_cast<std::size_t>(value) >= table.size()) return std::to_string(value);
        std::string s = table[static_cast<std::size_t>(value)];
        if (!s.empty() && s.front() == '*') s.erase(0, 1);
        return Cp1252ToUtf8(s);
    };
    const int condition = trigger[TriggerLayout::condition.offset];
    const int kind = trigger[TriggerLayout::targetKind.offset];
    const int target = trigger[TriggerLayout::target.offset];
    const int amount = trigger[TriggerLayout::amount.offset];
    std::string what;
    // A flight group target is read against the clamped roster, and a byte past it is shown as
    // stored. Any other kind goes through the target list BuildTargetList makes for it, where
    // ShowStoredChoice finds the line showing the stored byte.
    if (kind == kTargetKindFlightGroup) {
        const int count = std::clamp(doc.flightGroupCount(platform), 0, kMaxFlightGroups);
        what = target < count ? FlightGroupWords(target, doc, platform)
                              : "no flight group (its box shows " + std::to_string(target) + ")";
    } else {
        const NameTable& kinds = xvt ? tables.xvtTargetKinds : tables.tieTargetKinds;
        const ChoiceList list = BuildTargetList(kind, platform, doc, tables);
        const ShownChoice shown = ShowStoredChoice(list, static_cast<std::uint8_t>(target));
        // A stored byte that no list line shows is appended as a bare number after the kind's
        // name.
        what = line(kinds, kind) +
               (shown.line >= 0 ? Quoted(Cp1252ToUtf8(list.lines[static_cast<std::size_t>(shown.line)]))
                                : " " + std::to_string(target));
    }
    // The words run amount, target, condition, so the tables' phrases read as one sentence.
    return line(xvt ? tables.xvtAmounts : tables.tieAmounts, amount) + " " + what + " " +
           line(xvt ? tables.xvtConditions : tables.tieConditions, condition);
}

std::string PlaceWords(const MissionPlace& place, const MissionDocument& doc, Platform platform) {
    const std::string n = std::to_string(place.number + 1);
    const bool xvt = platform == Platform::Xvt;
    std::string s;
    // The field's words come first; goal strings and order targets replace or extend them below.
    std::string part = KeyWords(place.key, place.item, platform);
    switch (place.owner) {
        case PlaceOwner::Mission:
            if (place.top == "flightGroups") return "Flight groups";
            if (place.top == "messages") return "Radio messages";
            return "Mission";
        case PlaceOwner::FlightGroup:
            s = Capitalised(FlightGroupWords(place.number, doc, platform));
            // Each goal has three strings: item 7 is Goal 3 (7/3 = 2) with kStringStates[7%3 = 1],
            // its "Completed:" string.
            if (place.top == "goalStrings" && place.item >= 0)
                part = "Goal " + std::to_string(place.item / 3 + 1) + " · \"" +
                       std::string(kStringStates[static_cast<std::size_t>(place.item % 3)]) + ":\" string";
            // An order's target by its caption.
            if (place.key == "orders" && place.field.size() == 7 && place.field.rfind("target", 0) == 0)
                part += " · Target " + place.field.substr(6);
            break;
        case PlaceOwner::Message: {
            s = "Radio message " + n;
            // The text is quoted only for a number within the clamped message count, and cut to 40
            // bytes to keep the place short.
            const int count = std::clamp(doc.messageCount(platform), 0, kMaxMessages);
            if (place.number >= 0 && place.number < count) {
                const auto m = static_cast<std::size_t>(place.number);
                // (The records' field `text` hides their text reader.)
                s += Quoted(Trimmed(xvt ? XvtMessage::TextOf(doc.xvt.messages[m].span(XvtMessage::text))
                                        : TieMessage::TextOf(doc.tie.messages[m].span(TieMessage::text))),
                            40);
            }
            break;
        }
        case PlaceOwner::TieGlobalGoal:
            // Beyond the three TIE goal sets, the number is shown from 1.
            s = place.number >= 0 && place.number < 3 ? std::string(kTieGoalSets[static_cast<std::size_t>(place.number)])
                                                      : "Global goal " + n;
            break;
        case PlaceOwner::TeamGlobalGoal: {
            s = "Team " + n;
            // The team name is read from the XvT teams, whatever the platform.
            if (place.number >= 0 && place.number < kTeamCount)
                s += Quoted(Trimmed(doc.xvt.teams[static_cast<std::size_t>(place.number)].text(XvtTeam::name)));
            const auto goalWords = [](int g) {
                return g >= 0 && g < 3 ? std::string(kXvtGoalTypes[static_cast<std::size_t>(g)])
                                       : "global goal " + std::to_string(g + 1);
            };
            if (place.top == "globalGoalStrings" && place.item >= 0) {
                const int k = place.item;
                // Team goal strings come 12 per goal type and 3 per condition A to D. For k = 17:
                // goal type 17/12 = 1, Condition 17%12/3 = 1 (B), state 17%3 = 2, "Not
                // completed:".
                if (k < 36) {
                    s += " · " + goalWords(k / 12) + " · Condition " + std::string(1, static_cast<char>('A' + k % 12 / 3));
                    part = "\"" + std::string(kStringStates[static_cast<std::size_t>(k % 3)]) + ":\" string";
                } else {
                    // From 36 up no dialog shows the string, so it goes by its stored position
                    // from 1.
                    part = "stored text " + std::to_string(k + 1) + " (no dialog shows it)";
                }
            } else if (place.sub >= 0) {
                s += " · " + goalWords(place.sub);
            }
            break;
        }
        case PlaceOwner::Briefing:
            s = "Briefing #" + n;
            break;
        case PlaceOwner::PreQuestion:
        case PlaceOwner::PostQuestion:
            // Indexes 0 to 4 belong to the flight officer and 5 up to the secret order officer,
            // each numbered by index mod 5 plus 1: index 7 is question 3 of the secret order
            // officer.
            s = std::string(place.owner == PlaceOwner::PreQuestion ? "Pre-mission" : "Post-mission") + " question " +
                std::to_string(place.number % 5 + 1) + " of the " +
                (place.number < 5 ? "flight officer" : "secret order officer");
            break;
    }
    // The field's words, when there are any, follow the owner after a middle dot.
    if (!part.empty()) s += " · " + part;
    return s;
}

}  // namespace qmr
