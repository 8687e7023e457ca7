// The one crossing between the document's Windows-1252 texts and the
// toolkit's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "document/text_encoding.h"

namespace qmr {

inline QString ToQString(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

inline std::string FromQString(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// Whether a document text can hold `ch` (FromQString would make any other
// character a '?'); half of a surrogate pair never can.
inline bool InCp1252(QChar ch) {
    return !ch.isSurrogate() && HasCp1252Code(static_cast<char32_t>(ch.unicode()));
}

}  // namespace qmr
