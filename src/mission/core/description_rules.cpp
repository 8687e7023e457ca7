/*
 * Converts the XvT description between its stored form, with CR LF breaks and padding, and the
 * box's text, with "\n" breaks. It also measures a box text against the file's text limit.
 */
#include "mission/core/description_rules.h"

#include <algorithm>

#include "editor/core/box_rules.h"

namespace qmr {

std::string ShownDescription(std::string_view stored) {
    // Cutting at the first NUL and then dropping trailing spaces means "AB\r\nC\rD  \0x" shows as
    // "AB\nC\nD"; a lone LF is copied unchanged as the break character.
    stored = stored.substr(0, std::min(stored.find('\0'), stored.size()));
    while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
    std::string shown;
    shown.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char ch = stored[i];
        if (ch == '\r') {
            shown += '\n';
            if (i + 1 < stored.size() && stored[i + 1] == '\n') ++i;
        } else {
            shown += ch;
        }
    }
    return shown;
}

std::size_t EncodedDescriptionSize(std::string_view stored) {
    std::size_t n = 0;
    for (char ch : stored) {
        if (ch == '\0') break;
        // "AB\r\nC" counts 4 bytes: A, B, CR and C.
        if (ch != '\n') ++n;
    }
    return n;
}

std::size_t BoxDescriptionSize(std::string_view boxText) { return boxText.size(); }

int DescriptionRoomLeft(std::string_view boxText) {
    const std::size_t used = BoxDescriptionSize(boxText);
    // A box text of 1030 characters leaves 0 room, not a negative count.
    return used >= static_cast<std::size_t>(kDescriptionTextLimit)
               ? 0
               : kDescriptionTextLimit - static_cast<int>(used);
}

bool DescriptionFits(std::string_view boxText) {
    return BoxDescriptionSize(boxText) <= static_cast<std::size_t>(kDescriptionTextLimit);
}

void StoreDescription(std::string& stored, std::string_view boxText) {
    std::string typed;
    typed.reserve(boxText.size() + 64);
    for (char ch : boxText) {
        if (ch == '\n')
            typed += "\r\n";
        else
            typed += ch;
    }
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    // The field grows past kDescriptionSize only when the CR LF text needs it, keeping one byte
    // after the text. For example, 1000 characters with 30 breaks become 1030 bytes and a
    // 1031-byte field.
    const std::size_t width = std::max<std::size_t>(kDescriptionSize, typed.size() + 1);
    stored.assign(width, ' ');
    StoreFixedText(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(stored.data()),
                                           stored.size()),
                   typed);
}

std::string RoomLeftCaption(int room) {
    return std::to_string(room) + (room == 1 ? " character left" : " characters left");
}

}  // namespace qmr
