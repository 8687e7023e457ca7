/*
 * Converts text between Windows-1252 bytes and UTF-8. Decoding maps each byte to a code point,
 * taking bytes 0x80..0x9F from kHigh and every other byte as itself, then writes that code point
 * as UTF-8. Encoding parses UTF-8 by hand and maps each code point back through CodeOf, the
 * inverse lookup, so a decoded byte converts back to the same byte.
 */
#include "document/text_encoding.h"

#include <array>
#include <cstdint>

namespace qmr {
namespace {

// Code points of bytes 0x80..0x9F; 0 where the code page has no character
// (those bytes are shown as the matching C1 control so they survive).
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte 0x85 reads kHigh[5]; bytes below 0x80 and from 0xA0 up are their own code points.
char32_t ToCodePoint(std::uint8_t b) { return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b; }

// The range picks one to four bytes: 0x20AC, below 0x10000, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The byte of `c`, or none.
int CodeOf(char32_t c) {
    // Code points 0x80..0x9F fail the fast path and are found only if kHigh lists them; anything
    // else not listed gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

char FromCodePoint(char32_t c) {
    const int code = CodeOf(c);
    return code < 0 ? '?' : static_cast<char>(code);
}

}  // namespace

bool HasCp1252Code(char32_t c) { return CodeOf(c) >= 0; }

// Reserves the input size, a lower bound since each byte gives at least one UTF-8 byte.
std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) AppendUtf8(out, ToCodePoint(static_cast<std::uint8_t>(ch)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    // The lead byte sets the sequence length and its payload bits; a byte that cannot lead becomes
    // '?' and only it is skipped.
    while (i < utf8.size()) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        char32_t c = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the input gives one '?' and ends the loop.
        if (i + len > utf8.size()) {
            out += '?';
            break;
        }
        bool valid = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cb = static_cast<std::uint8_t>(utf8[i + k]);
            if ((cb & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (cb & 0x3F);
        }
        out += valid ? FromCodePoint(c) : '?';
        // After a bad continuation only the lead byte is skipped, so C3 41 gives '?' then 'A'.
        i += valid ? len : 1;
    }
    return out;
}

}  // namespace qmr
