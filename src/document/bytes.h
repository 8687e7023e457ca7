// Little-endian byte helpers and the declarative field tables that describe
// every fixed-size record of the mission formats.
#pragma once

#include <algorithm>
#include <cassert>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qmr {

using Bytes = std::basic_string<std::uint8_t>;

inline std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t ReadI16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(ReadU16(p));
}
inline void WriteU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void WriteI16(std::uint8_t* p, std::int16_t v) {
    WriteU16(p, static_cast<std::uint16_t>(v));
}

// How a field's bytes are to be understood.
enum class FieldKind : std::uint8_t {
    Byte,        // unsigned 8-bit
    SignedByte,  // signed 8-bit
    Int16,       // signed 16-bit little-endian (width may hold several words)
    UInt16,      // unsigned 16-bit little-endian
    Text,        // fixed-width Windows-1252 text, no length byte
    Raw,         // bytes carried unchanged (reserved areas, packed sub-records)
};

// One named field of a record: its name, byte offset, width in bytes and
// kind. A field wider than its kind's unit (a run of bytes or words) is an
// array of that unit.
struct Field {
    std::string_view name;
    std::uint16_t offset;
    std::uint16_t width;
    FieldKind kind;
    // Text fields that hold several texts side by side: the width of one
    // text (0: the field is one text).
    std::uint16_t textWidth = 0;

    constexpr std::uint16_t end() const { return static_cast<std::uint16_t>(offset + width); }
    // The field `count` bytes further on (for repeated sub-records).
    constexpr Field shifted(int by) const {
        return Field{name, static_cast<std::uint16_t>(offset + by), width, kind, textWidth};
    }
};

// A fixed-size record held as the exact image of its bytes in the file.
template <std::size_t N>
struct RecordImage {
    static constexpr std::size_t kSize = N;
    std::array<std::uint8_t, N> bytes{};

    // Debug builds check that an access stays inside its field (and the
    // field inside the record).
    static constexpr bool Inside(const Field& f, int index, int unit) {
        return index >= 0 && unit * (index + 1) <= f.width && f.end() <= N;
    }

    std::uint8_t byte(const Field& f, int index = 0) const {
        assert(Inside(f, index, 1));
        return bytes[f.offset + index];
    }
    void setByte(const Field& f, std::uint8_t v, int index = 0) {
        assert(Inside(f, index, 1));
        bytes[f.offset + index] = v;
    }

    std::int8_t signedByte(const Field& f, int index = 0) const {
        assert(Inside(f, index, 1));
        return static_cast<std::int8_t>(bytes[f.offset + index]);
    }
    void setSignedByte(const Field& f, std::int8_t v, int index = 0) {
        assert(Inside(f, index, 1));
        bytes[f.offset + index] = static_cast<std::uint8_t>(v);
    }

    std::int16_t int16(const Field& f, int index = 0) const {
        assert(Inside(f, index, 2));
        return ReadI16(bytes.data() + f.offset + 2 * index);
    }
    void setInt16(const Field& f, std::int16_t v, int index = 0) {
        assert(Inside(f, index, 2));
        WriteI16(bytes.data() + f.offset + 2 * index, v);
    }
    std::uint16_t uint16(const Field& f, int index = 0) const {
        assert(Inside(f, index, 2));
        return ReadU16(bytes.data() + f.offset + 2 * index);
    }
    void setUInt16(const Field& f, std::uint16_t v, int index = 0) {
        assert(Inside(f, index, 2));
        WriteU16(bytes.data() + f.offset + 2 * index, v);
    }

    // All bytes of a field, fill included.
    std::span<std::uint8_t> span(const Field& f) {
        assert(f.end() <= N);
        return {bytes.data() + f.offset, f.width};
    }
    std::span<const std::uint8_t> span(const Field& f) const {
        assert(f.end() <= N);
        return {bytes.data() + f.offset, f.width};
    }

    // The `index`-th element of width `w` inside a field (for arrays of texts).
    std::span<std::uint8_t> element(const Field& f, int index, int w) {
        assert(Inside(f, index, w));
        return {bytes.data() + f.offset + index * w, static_cast<std::size_t>(w)};
    }
    std::span<const std::uint8_t> element(const Field& f, int index, int w) const {
        assert(Inside(f, index, w));
        return {bytes.data() + f.offset + index * w, static_cast<std::size_t>(w)};
    }

    // A text field as shown: its bytes up to the first NUL.
    std::string text(const Field& f) const { return TextOf(span(f)); }

    // Stores raw bytes into a field: copied, then the rest filled with `fill`.
    void setRawText(const Field& f, std::string_view s, std::uint8_t fill = 0) {
        SetTextBytes(span(f), s, fill);
    }

    static std::string TextOf(std::span<const std::uint8_t> s) {
        auto end = std::find(s.begin(), s.end(), std::uint8_t{0});
        return std::string(s.begin(), end);
    }
    static void SetTextBytes(std::span<std::uint8_t> dst, std::string_view s, std::uint8_t fill) {
        const std::size_t n = std::min(dst.size(), s.size());
        auto out = std::transform(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), dst.begin(),
                                  [](char c) { return static_cast<std::uint8_t>(c); });
        std::fill(out, dst.end(), fill);
    }

    bool operator==(const RecordImage&) const = default;
};

}  // namespace qmr
