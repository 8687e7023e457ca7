// The one crossing between the document's Windows-1252 texts and the
// toolkit's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "document/text_encoding.h"

namespace qmr {

inline QString ToQString(std::string_view cp1252) {
    // Outside 0x80..0x9F the code page is Latin-1, byte for character: the
    // usual text is taken as that, straight, with no UTF-8 copy between.
    for (const char ch : cp1252) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0) return QString::fromStdString(Cp1252ToUtf8(cp1252));
    }
    return QString::fromLatin1(cp1252.data(), static_cast<qsizetype>(cp1252.size()));
}

inline std::string FromQString(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// Whether a document text can hold `ch` (FromQString would make any other
// character a '?'); half of a surrogate pair never can.
inline bool InCp1252(QChar ch) {
    return !ch.isSurrogate() && HasCp1252Code(static_cast<char32_t>(ch.unicode()));
}

}  // namespace qmr
