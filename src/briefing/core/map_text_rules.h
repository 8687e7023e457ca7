// Toolkit-free rules of the briefing map texts editor: which of a
// briefing's 64 strings a line of the tag or text list stands for, and how
// a typed text is stored.
//
// Strings 0..31 are the map tags (tag t is string t), strings 32..63 the
// map texts (text t is string 32 + t). A string's length word is its
// number of characters, the size of the stored text.
#pragma once

#include <string>
#include <string_view>

#include "document/mission_document.h"

namespace qmr {

// Lines of each list and characters a text box takes.
inline constexpr int kMapStringLines = 32;
inline constexpr int kMapStringChars = 200;

enum class MapStringSet { Texts = 0, Tags = 1 };

// The string number that line `line` of a set's list stands for, or -1 for
// a line outside the list.
int MapStringIndex(MapStringSet set, int line);

// The text a typed box text is stored as: without its trailing spaces.
std::string StoredMapString(std::string_view typed);

// Stores a typed text (Windows-1252) as string `index` of `briefing`; the
// length word becomes the size of the stored text. An index outside
// 0..63 stores nothing. Returns whether the string was stored.
bool StoreMapString(Briefing& briefing, int index, std::string_view typed);

}  // namespace qmr
