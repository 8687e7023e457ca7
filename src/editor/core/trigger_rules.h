// The rules every trigger editor shares: which lines a target list holds
// for a target kind and which byte each line stands for, how a stored byte
// is shown (a line, or the number in the list's overflow box), which byte a
// chosen line stores, and what the target becomes after a new target kind.
// Texts are Windows-1252 bytes, as in the name tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/mission_document.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

// Target kinds whose target lines come from the derived lists.
inline constexpr int kTargetKindFlightGroup = 1;
inline constexpr int kTargetKindGlobalGroup = 8;
inline constexpr int kTargetKindTeam = 12;
inline constexpr int kTargetKindGlobalUnit = 23;

// The lines of a list and the byte each line stands for.
struct ChoiceList {
    std::vector<std::string> lines;
    std::vector<std::uint8_t> bytes;  // bytes[p] is stored for line p
    int size() const { return static_cast<int>(lines.size()); }
};

// A list whose line p stands for byte p.
ChoiceList PlainChoiceList(const std::vector<std::string>& lines);

struct TargetListOptions {
    // The TIE Fighter global goals editor lists 256 "Unknown n" lines for
    // the kinds "Team" and "Global Unit" instead of none.
    bool unknownLinesForTeamKinds = false;
};

// The target list for a target kind on a platform, from the live flight
// groups and the derived global group and unit lists of `doc`. A "Global
// Group" / "Global Unit" line stores the number it shows; the other kinds
// store the line number. Platform::None has no lines.
ChoiceList BuildTargetList(int targetKind, Platform platform, const MissionDocument& doc,
                           const LookupTables& tables, TargetListOptions options = {});

// How a list shows a stored byte: the first line that stands for it is
// selected; when no line does, nothing is selected and the overflow box
// shows the byte. This holds for every list, "Global Group" and "Global
// Unit" targets included.
struct ShownChoice {
    int line = -1;          // -1: nothing selected
    bool overflow = false;  // show the byte in the overflow box
};
ShownChoice ShowStoredChoice(const ChoiceList& list, std::uint8_t stored);

// The byte a chosen line stores, or -1 for a line outside the list (which
// stores nothing).
int StoreChoice(const ChoiceList& list, int line);

// The editors that show triggers.
enum class TriggerEditor { Arrival, Departure, Orders, RadioMessages, GlobalGoals };

// What the target byte becomes after a new target kind is chosen, given the
// target list rebuilt for the new kind: the byte its first line stands for
// (the line the list then shows; for "Global Group" and "Global Unit" the
// smallest number in use), or 0 when the list has no line. Every editor
// stores it, so the list never shows a target the record does not hold.
std::uint8_t TargetAfterKindChange(const ChoiceList& newTargets);

// The lines of a set logic list: left text, logic text and right text
// joined without blanks, one line per logic value.
std::vector<std::string> SetLogicLines(const std::vector<std::string>& logic,
                                       const std::string& left, const std::string& right);

}  // namespace qmr
