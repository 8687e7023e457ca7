// A bounds-checked reader over the bytes of a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "document/bytes.h"

namespace qmr {

// A read position over a span of bytes it does not own, so the bytes must outlive the cursor. Each
// read, skip and seek is checked against the end first. When too few bytes are left, the call
// returns false and the position stays where it was, so a caller can test each step and stop at
// the first failure. Sixteen-bit words are read low byte first through ReadU16, and a whole fixed
// record is copied byte for byte into a RecordImage. The Append helpers write the same layouts
// onto a Bytes buffer.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    std::size_t size() const { return data_.size(); }
    // Comparing against remaining() instead of computing pos_ + n keeps a huge n from wrapping
    // around past the end.
    bool has(std::size_t n) const { return n <= remaining(); }
    bool seek(std::size_t pos) {
        if (pos > data_.size()) return false;
        pos_ = pos;
        return true;
    }
    bool skip(std::size_t n) {
        if (!has(n)) return false;
        pos_ += n;
        return true;
    }
    bool read(std::uint8_t* dst, std::size_t n) {
        if (!has(n)) return false;
        // memcpy is skipped for n of 0, so a null dst with a zero count never reaches it.
        if (n) std::memcpy(dst, data_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    bool readU8(std::uint8_t& v) { return read(&v, 1); }
    bool readU16(std::uint16_t& v) {
        if (!has(2)) return false;
        v = ReadU16(data_.data() + pos_);
        pos_ += 2;
        return true;
    }
    bool readI16(std::int16_t& v) {
        std::uint16_t u = 0;
        if (!readU16(u)) return false;
        v = static_cast<std::int16_t>(u);
        return true;
    }
    // The next n bytes without consuming them (empty span when too few).
    std::span<const std::uint8_t> peek(std::size_t n) const {
        if (!has(n)) return {};
        return data_.subspan(pos_, n);
    }
    std::span<const std::uint8_t> rest() const { return data_.subspan(pos_); }
    template <std::size_t N>
    bool readRecord(RecordImage<N>& r) { return read(r.bytes.data(), N); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Low byte first, matching ReadU16: 0x1234 is appended as 34 12.
inline void AppendU16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void AppendI16(Bytes& out, std::int16_t v) { AppendU16(out, static_cast<std::uint16_t>(v)); }
template <std::size_t N>
inline void AppendRecord(Bytes& out, const RecordImage<N>& r) {
    out.append(r.bytes.data(), N);
}

}  // namespace qmr
