#include "document/codecs.h"

#include <algorithm>

namespace qmr {

int BriefingParameterCount(std::int16_t command) {
    if (command == 4 || command == 5 || (command >= 9 && command <= 16)) return 1;
    if (command == 6 || command == 7) return 2;
    if (command >= 18 && command <= 25) return 4;
    return 0;
}

int BriefingEventWordCount(std::int16_t command) {
    if (command == 4 || command == 5 || (command >= 9 && command <= 16)) return 3;
    if (command == 6 || command == 7) return 4;
    if (command >= 18 && command <= 25) return 2;
    return 0;
}

namespace {

// The row words an event's parameters go to, in file order.
int FirstParameterWord(std::int16_t command) {
    return (command == 6 || command == 7) ? Briefing::X : Briefing::Object;
}

constexpr std::size_t kBriefingFixedSize = 10 + kBriefingEventAreaSize;  // header + area

}  // namespace

BriefingReadError ReadBriefing(ByteCursor& in, Briefing& briefing, bool xvt) {
    const std::size_t start = in.position();
    if (!in.has(kBriefingFixedSize)) return BriefingReadError::Truncated;
    for (auto& w : briefing.header) in.readI16(w);

    const std::size_t areaEnd = start + kBriefingFixedSize;
    bool ended = false;
    for (int r = 0; r < kBriefingEventRows && !ended; ++r) {
        auto& row = briefing.events[static_cast<std::size_t>(r)];
        if (in.position() + 4 > areaEnd) return BriefingReadError::EventAreaOverflow;
        in.readI16(row[Briefing::Time]);
        in.readI16(row[Briefing::Command]);
        const std::int16_t command = row[Briefing::Command];
        const int params = BriefingParameterCount(command);
        if (in.position() + 2u * static_cast<std::size_t>(params) > areaEnd)
            return BriefingReadError::EventAreaOverflow;
        const int first = FirstParameterWord(command);
        for (int k = 0; k < params; ++k) in.readI16(row[static_cast<std::size_t>(first + k)]);
        if (command == kEndEventCommand) {
            briefing.eventCount = static_cast<std::int16_t>(r);
            ended = true;
        }
    }
    if (!ended) return BriefingReadError::NoEndEvent;

    in.seek(areaEnd);
    if (xvt && !in.read(briefing.teamVisibility.data(), briefing.teamVisibility.size()))
        return BriefingReadError::Truncated;
    for (auto& s : briefing.strings) {
        std::int16_t n = 0;
        if (!in.readI16(n)) return BriefingReadError::Truncated;
        if (n < 0) return BriefingReadError::NegativeStringLength;
        const auto text = in.peek(static_cast<std::size_t>(n));
        if (n > 0 && text.empty()) return BriefingReadError::Truncated;
        s.assign(text.begin(), text.end());
        in.skip(static_cast<std::size_t>(n));
    }
    return BriefingReadError::None;
}

BriefingWriteError WriteBriefing(Bytes& out, Briefing& briefing, bool xvt, int* badString) {
    // Find the end event and measure the stream before writing anything.
    int endRow = -1;
    std::size_t streamBytes = 0;
    int eventWords = 2;
    for (int r = 0; r < kBriefingEventRows; ++r) {
        const std::int16_t command = briefing.events[static_cast<std::size_t>(r)][Briefing::Command];
        streamBytes += 4 + 2u * static_cast<std::size_t>(BriefingParameterCount(command));
        if (command == kEndEventCommand) {
            endRow = r;
            break;
        }
        eventWords += BriefingEventWordCount(command);
    }
    if (endRow < 0) return BriefingWriteError::NoEndEvent;
    if (streamBytes > kBriefingEventAreaSize) return BriefingWriteError::EventAreaOverflow;
    for (std::size_t i = 0; i < briefing.strings.size(); ++i) {
        if (briefing.strings[i].size() > 32767) {
            if (badString) *badString = static_cast<int>(i);
            return BriefingWriteError::StringTooLong;
        }
    }

    briefing.header[3] = static_cast<std::int16_t>(eventWords);
    const std::size_t start = out.size();
    for (auto w : briefing.header) AppendI16(out, w);
    for (int r = 0; r <= endRow; ++r) {
        const auto& row = briefing.events[static_cast<std::size_t>(r)];
        const std::int16_t command = row[Briefing::Command];
        AppendI16(out, row[Briefing::Time]);
        AppendI16(out, command);
        const int first = FirstParameterWord(command);
        const int params = BriefingParameterCount(command);
        for (int k = 0; k < params; ++k) AppendI16(out, row[static_cast<std::size_t>(first + k)]);
    }
    out.resize(start + kBriefingFixedSize, 0);
    if (xvt) out.append(briefing.teamVisibility.data(), briefing.teamVisibility.size());
    for (const auto& s : briefing.strings) {
        AppendI16(out, static_cast<std::int16_t>(s.size()));
        out.append(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
    return BriefingWriteError::None;
}

std::string DecodeQuestionText(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() + 8);
    for (std::uint8_t b : bytes) {
        switch (b) {
            case 0x0A: text += "\r\n"; break;
            case 0x01: text += ']'; break;
            case 0x02: text += '['; break;
            case 0xFF: text.resize(text.size() >= 2 ? text.size() - 2 : 0); break;
            default: text += static_cast<char>(b); break;
        }
    }
    return text;
}

Bytes EncodeQuestionText(std::string_view text) {
    Bytes out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
            case '\r': out += std::uint8_t{0x0A}; break;
            case '\n': break;
            case ']': out += std::uint8_t{0x01}; break;
            case '[': out += std::uint8_t{0x02}; break;
            default: out += static_cast<std::uint8_t>(ch); break;
        }
    }
    return out;
}

QuestionReadError ReadPreMissionQuestions(ByteCursor& in, QuestionSet& set) {
    for (int k = 0; k < kQuestionCount; ++k) {
        std::uint16_t length = 0;
        if (!in.readU16(length)) return QuestionReadError::Truncated;
        const auto bytes = in.peek(length);
        if (length > 0 && bytes.empty()) return QuestionReadError::Truncated;
        set.texts[static_cast<std::size_t>(k)] = DecodeQuestionText(bytes);
        set.lengths[static_cast<std::size_t>(k)] = length;
        in.skip(length);
    }
    return QuestionReadError::None;
}

QuestionReadError ReadPostMissionQuestions(ByteCursor& in, QuestionSet& set) {
    static constexpr std::uint8_t kMarker[3] = {0x20, 0x20, 0xFF};
    for (int k = 0; k < kQuestionCount; ++k) {
        const auto idx = static_cast<std::size_t>(k);
        std::uint16_t length = 0;
        if (!in.readU16(length)) return QuestionReadError::Truncated;
        set.lengths[idx] = length;
        if (length == 0) {
            set.texts[idx].clear();
            continue;
        }
        if (length < 2) return QuestionReadError::BadLength;
        if (!in.readU8(set.conditions[idx]) || !in.readU8(set.goals[idx]))
            return QuestionReadError::Truncated;
        std::size_t textLength = length - 2u;
        // The last non-empty entry's length word counts three bytes beyond
        // its text, which ends with 20 20 FF. Those three bytes belong to the
        // following entries' zero length words (or lie past the end of the
        // section): take only the entry's own bytes.
        if (textLength >= 6) {
            const std::size_t own = textLength - 3;
            const std::size_t following = std::min<std::size_t>(3, 2u * static_cast<std::size_t>(kQuestionCount - 1 - k));
            const auto ownBytes = in.peek(own + following);
            if (!ownBytes.empty() && std::equal(kMarker, kMarker + 3, ownBytes.begin() + static_cast<std::ptrdiff_t>(own) - 3) &&
                std::all_of(ownBytes.begin() + static_cast<std::ptrdiff_t>(own), ownBytes.end(),
                            [](std::uint8_t b) { return b == 0; }))
                textLength = own;
        }
        const auto bytes = in.peek(textLength);
        if (textLength > 0 && bytes.empty()) return QuestionReadError::Truncated;
        set.texts[idx] = DecodeQuestionText(bytes);
        in.skip(textLength);
    }
    return QuestionReadError::None;
}

std::optional<int> WritePreMissionQuestions(Bytes& out, QuestionSet& set) {
    std::array<Bytes, kQuestionCount> encoded;
    for (int k = 0; k < kQuestionCount; ++k) {
        encoded[static_cast<std::size_t>(k)] = EncodeQuestionText(set.texts[static_cast<std::size_t>(k)]);
        if (encoded[static_cast<std::size_t>(k)].size() > 0xFFFF) return k;
    }
    for (int k = 0; k < kQuestionCount; ++k) {
        const auto& e = encoded[static_cast<std::size_t>(k)];
        AppendU16(out, static_cast<std::uint16_t>(e.size()));
        out += e;
        set.lengths[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(e.size());
    }
    return std::nullopt;
}

std::optional<int> WritePostMissionQuestions(Bytes& out, QuestionSet& set) {
    int last = 0;
    for (int k = 0; k < kQuestionCount; ++k)
        if (!set.texts[static_cast<std::size_t>(k)].empty()) last = k;

    std::array<Bytes, kQuestionCount> encoded;
    std::array<std::uint32_t, kQuestionCount> words{};
    for (int k = 0; k < kQuestionCount; ++k) {
        const auto idx = static_cast<std::size_t>(k);
        Bytes e = EncodeQuestionText(set.texts[idx]);
        if (k == last) e += Bytes{0x20, 0x20, 0xFF};
        const std::uint32_t word = e.empty() ? 0u : static_cast<std::uint32_t>(e.size()) + 2u + (k == last ? 3u : 0u);
        if (word > 0xFFFF) return k;
        words[idx] = word;
        encoded[idx] = std::move(e);
    }
    for (int k = 0; k < kQuestionCount; ++k) {
        const auto idx = static_cast<std::size_t>(k);
        AppendU16(out, static_cast<std::uint16_t>(words[idx]));
        if (!encoded[idx].empty()) {
            out += set.conditions[idx];
            out += set.goals[idx];
            out += encoded[idx];
        }
        set.lengths[idx] = words[idx];
    }
    return std::nullopt;
}

std::string DecodeDescription(std::span<const std::uint8_t> field) {
    std::string text;
    const std::size_t limit = std::min<std::size_t>(field.size(), kDescriptionSize - 1);
    for (std::size_t i = 0; i < limit && field[i] != 0; ++i) {
        if (field[i] == '$')
            text += "\r\n";
        else
            text += static_cast<char>(field[i]);
    }
    if (text.size() < kDescriptionSize) text.resize(kDescriptionSize, ' ');
    return text;
}

std::array<std::uint8_t, kDescriptionSize> EncodeDescription(std::string_view text) {
    std::array<std::uint8_t, kDescriptionSize> field{};
    std::size_t n = 0;
    for (char ch : text) {
        if (ch == '\0' || n >= kDescriptionSize - 1) break;
        if (ch == '\n') continue;
        field[n++] = static_cast<std::uint8_t>(ch == '\r' ? '$' : ch);
    }
    for (std::size_t i = kDescriptionSize; i-- > 0;) {
        if (field[i] != ' ' && field[i] != 0) break;
        field[i] = 0;
    }
    return field;
}

}  // namespace qmr
