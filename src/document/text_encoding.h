// Windows-1252 bytes <-> UTF-8, for showing record texts.
#pragma once

#include <string>
#include <string_view>

namespace qmr {

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters with no Windows-1252 code become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// Whether the code page holds the character `c` (every byte's own
// character does, the five bytes without one as the matching C1 control).
bool HasCp1252Code(char32_t c);

}  // namespace qmr
