// Builds mission files byte by byte, independently of the writer: every
// fixed record filled with varied bytes (reserved areas included), briefing
// streams of every kind of command, counted strings, questions in the form
// the games use, and a description.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qmr::testing {

using FileBytes = std::basic_string<std::uint8_t>;

// Shape of one generated mission; equal specs, seed included, give equal bytes, since all
// randomness comes from one mt19937 seeded with seed.
struct MissionSpec {
    // False writes a header, flight-group, message and fixed records, one briefing and both
    // question sections; true writes eight briefings with ten more bytes each and ends in a
    // 1024-byte description.
    bool xvt = false;
    int flightGroups = 1;
    int messages = 0;
    unsigned seed = 1;
    bool fullEventAreas = false;  // fill every event area to the brim with tag events
    int stringLength = -1;        // -1: varied lengths; otherwise every string this long
    bool emptyQuestions = false;  // TIE: all ten post-mission questions empty
};

class MissionBuilder {
public:
    explicit MissionBuilder(const MissionSpec& shape) : spec_(shape), rng_(shape.seed) {}

    // Clears out_ so a repeat call starts empty, but rng_ runs on, so a second Build on one
    // builder gives other bytes.
    FileBytes Build() {
        out_.clear();
        if (spec_.xvt) {
            Header(164, 12, 0);
            Random(1378 * spec_.flightGroups);
            Random(116 * spec_.messages);
            Random(128 * 10);
            Random(487 * 10);
            for (int b = 0; b < 8; ++b) Briefing(true);
            Random(1536 * spec_.flightGroups + 5376 * 10);
            Description();
        } else {
            Header(458, 255, 255);
            Random(292 * spec_.flightGroups);
            Random(90 * spec_.messages);
            Random(84);
            Briefing(false);
            PreQuestions();
            PostQuestions();
        }
        return out_;
    }

private:
    std::uint8_t Byte() { return static_cast<std::uint8_t>(rng_() & 0xFF); }
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Little-endian, low byte first: 0x5A02 gives 02 5A and -1 gives FF FF.
    void Word(int v) {
        out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out_.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    void Random(int n) {
        for (int i = 0; i < n; ++i) out_.push_back(Byte());
    }

    // Random bytes first, then b0 and b1 at the start and the flight-group and message counts as
    // words at offsets 2 and 4; the other layout also fixes offset 6 to 3, offset 10 to 0..3 and
    // byte 13 to 0 or 1.
    void Header(int size, std::uint8_t b0, std::uint8_t b1) {
        const std::size_t start = out_.size();
        Random(size);
        out_[start] = b0;
        out_[start + 1] = b1;
        auto put = [&](int off, int v) {
            out_[start + off] = static_cast<std::uint8_t>(v & 0xFF);
            out_[start + off + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        };
        put(2, spec_.flightGroups);
        put(4, spec_.messages);
        if (!spec_.xvt) {
            put(6, 3);
            put(10, Uniform(0, 3));
            out_[start + 13] = static_cast<std::uint8_t>(Uniform(0, 1));
        }
    }

    // Parameter words stored after time and command, whereas Words gives what the command adds to
    // the header's event-word total; a command 18..25 stores four but counts 2.
    static int Params(int c) {
        if (c == 2 || c == 4 || c == 5 || (c >= 9 && c <= 16)) return 1;
        if (c == 6 || c == 7) return 2;
        if (c >= 18 && c <= 25) return 4;
        return 0;
    }
    static int Words(int c) {
        if (c == 2 || c == 4 || c == 5 || (c >= 9 && c <= 16)) return 3;
        if (c == 6 || c == 7) return 4;
        if (c >= 18 && c <= 25) return 2;
        return 0;
    }

    void Briefing(bool xvt) {
        std::vector<int> stream;
        // The total starts at 2 for the end event appended after the loop.
        int words = 2;
        if (spec_.fullEventAreas) {
            // Adds a six-word tag only while it and the two-word end event still fit in 800 bytes:
            // sizes 0..390 pass ((390 + 8) * 2 = 796), 396 fails, so 66 tags and the end event
            // fill 796 bytes.
            while ((stream.size() + 6 + 2) * 2 <= 800) {
                const int c = Uniform(18, 25);
                stream.insert(stream.end(), {Uniform(0, 999), c, Uniform(0, 31), Uniform(-32768, 32767),
                                             Uniform(-32768, 32767), Uniform(0, 5)});
                words += Words(c);
            }
        } else {
            // Every kind of command once or so, unusual codes included.
            static const int kCommands[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 25, 26, 33, 35, 200, -5};
            for (int c : kCommands) {
                stream.push_back(Uniform(0, 500));
                stream.push_back(c);
                // Command 2's word is fixed, so that every seed gives the
                // bytes it gave before the word was known.
                for (int p = 0; p < Params(c); ++p) stream.push_back(c == 2 ? 0x5A02 : Uniform(-32768, 32767));
                words += Words(c);
            }
        }
        stream.push_back(9999);
        stream.push_back(34);
        Word(Uniform(0, 500));
        Word(Uniform(-32768, 32767));
        Word(Uniform(-32768, 32767));
        Word(words);
        Word(Uniform(-32768, 32767));
        for (int w : stream) Word(w);
        // Zero-pads the stream to the 800-byte event area, so the five header words and the area
        // always take 810 bytes.
        out_.resize(out_.size() + (800 - stream.size() * 2), 0);
        if (xvt)
            for (int t = 0; t < 10; ++t) out_.push_back(Byte());
        for (int s = 0; s < 64; ++s) {
            // Strings 0, 7, 14, ..., 63 get 0..300 bytes, the rest 0..12.
            const int n = spec_.stringLength >= 0 ? spec_.stringLength : (s % 7 == 0 ? Uniform(0, 300) : Uniform(0, 12));
            Word(n);
            Random(n);
        }
    }

    // Question text bytes that read back and write again unchanged.
    FileBytes QuestionBytes(int n) {
        FileBytes t;
        for (int i = 0; i < n; ++i) {
            std::uint8_t b = Byte();
            if (b == 0x0D || b == 0xFF || b == '[' || b == ']') b = 'q';
            t.push_back(b);
        }
        return t;
    }

    void PreQuestions() {
        for (int k = 0; k < 10; ++k) {
            // Entries 1, 4 and 7 are empty; pre-mission entries are a length word and text only,
            // with no condition or goal bytes.
            const int n = (k % 3 == 1) ? 0 : Uniform(1, 80);
            Word(n);
            out_ += QuestionBytes(n);
        }
    }

    void PostQuestions() {
        std::vector<FileBytes> texts(10);
        int last = 0;
        // Entries 2, 6 and 9 stay empty, so entry 8 is the last non-empty one; with emptyQuestions
        // all texts stay empty, last stays 0 and entry 0 is written as the marker alone.
        if (!spec_.emptyQuestions) {
            for (int k = 0; k < 10; ++k) {
                if (k % 4 == 2) continue;
                texts[static_cast<std::size_t>(k)] = QuestionBytes(Uniform(1, 60));
                last = k;
            }
            texts[9].clear();
            last = 8;
        }
        for (int k = 0; k < 10; ++k) {
            FileBytes t = texts[static_cast<std::size_t>(k)];
            if (k == last) t += FileBytes{0x20, 0x20, 0xFF};
            if (t.empty()) {
                Word(0);
                continue;
            }
            // The marked entry's word counts three bytes more than follow: a 10-byte text is 13
            // with the marker, its word 13 + 2 + 3 = 18, while 15 bytes follow.
            Word(static_cast<int>(t.size()) + 2 + (k == last ? 3 : 0));
            out_.push_back(Byte());  // condition
            out_.push_back(Byte());  // goal
            out_ += t;
        }
    }

    void Description() {
        FileBytes field(1024, 0);
        // At most 1023 bytes of text, so byte 1023 stays NUL; NUL, CR and LF become '$', which the
        // description codec reads as a line break.
        const int n = Uniform(0, 1023);
        for (int i = 0; i < n; ++i) {
            std::uint8_t b = Byte();
            if (b == 0 || b == '\r' || b == '\n') b = '$';
            field[static_cast<std::size_t>(i)] = b;
        }
        // Trailing spaces of the text become 'x', since encoding turns trailing spaces into NUL
        // and the field would not write back the same: "ab  " becomes "abxx".
        for (int i = n; i-- > 0 && field[static_cast<std::size_t>(i)] == ' ';) field[static_cast<std::size_t>(i)] = 'x';
        out_ += field;
    }

    MissionSpec spec_;
    std::mt19937 rng_;
    FileBytes out_;
};

inline FileBytes BuildMission(const MissionSpec& shape) { return MissionBuilder(shape).Build(); }

}  // namespace qmr::testing
