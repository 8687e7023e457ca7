/*
 * Maps lines of the two map-text sets to string slots and stores typed texts with trailing spaces
 * removed.
 */
#include "briefing/core/map_text_rules.h"

namespace qmr {

int MapStringIndex(MapStringSet set, int line) {
    if (line < 0 || line >= kMapStringLines) return -1;
    // Tags use slots 0 up to kMapStringLines-1, and the other set uses the kMapStringLines slots
    // after them.
    return set == MapStringSet::Tags ? line : kMapStringLines + line;
}

std::string StoredMapString(std::string_view typed) {
    // Leading spaces are kept; an empty or all-space text is stored as empty.
    const std::size_t end = typed.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : typed.substr(0, end + 1));
}

bool StoreMapString(Briefing& briefing, int index, std::string_view typed) {
    if (index < 0 || index >= kBriefingStringCount) return false;
    briefing.strings[static_cast<std::size_t>(index)] = StoredMapString(typed);
    return true;
}

}  // namespace qmr
