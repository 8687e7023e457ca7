/*
 * Converts the variable-length mission sections between file bytes and the in-memory Briefing and
 * QuestionSet, and converts the fixed description field to and from text. Each reader is one
 * private parser that takes an optional destination; given null, it runs the same checks and only
 * advances the cursor, so Skip and Read accept exactly the same input. The writers validate and
 * measure everything before appending, so a failed write leaves out unchanged. Text is mapped
 * between the file's codes and editor text: CR LF, square brackets, the 0xFF trim and '$'.
 */
#include "document/codecs.h"

#include <algorithm>

namespace qmr {

// Command 2 carries one word in the games' event streams; the editor does
// not offer it, shows it by its code and carries the word unchanged.
int BriefingParameterCount(std::int16_t command) {
    // For example, command 6 has two parameter words, so its row takes 4 + 4 = 8 bytes of the
    // event area, and a command outside every range takes just its 4-byte time and command.
    if (command == 2 || command == 4 || command == 5 || (command >= 9 && command <= 16)) return 1;
    if (command == 6 || command == 7) return 2;
    if (command >= 18 && command <= 25) return 4;
    return 0;
}

// This differs from the parameter count: a command in 18..25 has four parameter words but adds
// only 2 to eventWords, while command 4 has one word and adds 3.
int BriefingEventWordCount(std::int16_t command) {
    if (command == 2 || command == 4 || command == 5 || (command >= 9 && command <= 16)) return 3;
    if (command == 6 || command == 7) return 4;
    if (command >= 18 && command <= 25) return 2;
    return 0;
}

namespace {

// The row words an event's parameters go to, in file order.
int FirstParameterWord(std::int16_t command) {
    // Commands 6 and 7 put their two words in row[X] and row[X + 1]; every other command starts
    // its words at row[Object].
    return (command == 6 || command == 7) ? Briefing::X : Briefing::Object;
}

// The 10-byte header followed by the fixed event area; the team visibility bytes and strings come
// after this block.
constexpr std::size_t kBriefingFixedSize = 10 + kBriefingEventAreaSize;  // header + area

}  // namespace

namespace {

// Reads one briefing block into `briefing`, or with no briefing only checks
// it and moves past it: both run the same checks, so a block that passes the
// check is read without error afterwards. Every event row read is stored
// whole, the words its command does not use as 0.
BriefingReadError ParseBriefing(ByteCursor& in, Briefing* briefing, bool xvt) {
    const std::size_t start = in.position();
    // The whole fixed block is peeked without being consumed, so on truncation the cursor has not
    // moved.
    const auto block = in.peek(kBriefingFixedSize);
    if (block.empty()) return BriefingReadError::Truncated;
    const std::uint8_t* p = block.data();
    if (briefing)
        for (std::size_t w = 0; w < briefing->header.size(); ++w) briefing->header[w] = ReadI16(p + 2 * w);

    // The event area: rows of time, command and the command's parameters.
    constexpr std::size_t kAreaBegin = 10;
    constexpr std::size_t kAreaEnd = kBriefingFixedSize;
    std::size_t at = kAreaBegin;
    // Stays -1 until the end event is met; a block without one is rejected after the loop.
    int endRow = -1;
    for (int r = 0; r < kBriefingEventRows; ++r) {
        // Each row needs at least its time and command words, and this is checked before the
        // command is read from the block.
        if (at + 4 > kAreaEnd) return BriefingReadError::EventAreaOverflow;
        const std::int16_t command = ReadI16(p + at + 2);
        const int params = BriefingParameterCount(command);
        // A row whose parameters would run past the area is rejected before any of its words are
        // read.
        if (at + 4 + 2u * static_cast<std::size_t>(params) > kAreaEnd)
            return BriefingReadError::EventAreaOverflow;
        if (briefing) {
            Briefing::EventRow row{};
            row[Briefing::Time] = ReadI16(p + at);
            row[Briefing::Command] = command;
            const int first = FirstParameterWord(command);
            for (int k = 0; k < params; ++k)
                row[static_cast<std::size_t>(first + k)] = ReadI16(p + at + 4 + 2u * static_cast<std::size_t>(k));
            briefing->events[static_cast<std::size_t>(r)] = row;
        }
        // For example, the first row starts at 10; with command 6 the next row starts at 10 + 4 +
        // 4 = 18.
        at += 4 + 2u * static_cast<std::size_t>(params);
        // The end event row is stored but not counted: an end event in row 3 gives eventCount 3.
        if (command == kEndEventCommand) {
            endRow = r;
            break;
        }
    }
    if (endRow < 0) return BriefingReadError::NoEndEvent;
    if (briefing) briefing->eventCount = static_cast<std::int16_t>(endRow);

    // The rest of the area after the end event is skipped. This seek cannot fail, because the
    // whole block was peeked above.
    in.seek(start + kBriefingFixedSize);
    if (xvt) {
        // When only checking, 10 bytes are taken as the team visibility size.
        const auto teams = in.peek(briefing ? briefing->teamVisibility.size() : 10);
        if (teams.empty()) return BriefingReadError::Truncated;
        if (briefing) std::copy(teams.begin(), teams.end(), briefing->teamVisibility.begin());
        in.skip(teams.size());
    } else if (briefing) {
        briefing->teamVisibility = {};
    }
    for (int i = 0; i < kBriefingStringCount; ++i) {
        std::int16_t n = 0;
        if (!in.readI16(n)) return BriefingReadError::Truncated;
        // A negative length is rejected before the cast below, where it would become a huge
        // size_t.
        if (n < 0) return BriefingReadError::NegativeStringLength;
        const auto text = in.peek(static_cast<std::size_t>(n));
        // A length of 0 also yields an empty span, so only a positive length with no bytes counts
        // as truncation.
        if (n > 0 && text.empty()) return BriefingReadError::Truncated;
        if (briefing)
            briefing->strings[static_cast<std::size_t>(i)].assign(reinterpret_cast<const char*>(text.data()),
                                                                  text.size());
        in.skip(static_cast<std::size_t>(n));
    }
    return BriefingReadError::None;
}

}  // namespace

BriefingReadError ReadBriefing(ByteCursor& in, Briefing& briefing, bool xvt) {
    return ParseBriefing(in, &briefing, xvt);
}

BriefingReadError SkipBriefing(ByteCursor& in, bool xvt) { return ParseBriefing(in, nullptr, xvt); }

BriefingWriteError WriteBriefing(Bytes& out, Briefing& briefing, bool xvt, int* badString) {
    // Find the end event and measure the stream before writing anything.
    int endRow = -1;
    std::size_t streamBytes = 0;
    // Starts at 2 because the end event breaks out before it is added. Rows with commands 4, 6 and
    // then the end event give 2 + 3 + 4 = 9.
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
    // The measured stream includes the end event's own 4 bytes.
    if (streamBytes > kBriefingEventAreaSize) return BriefingWriteError::EventAreaOverflow;
    for (std::size_t i = 0; i < briefing.strings.size(); ++i) {
        // 32767 is the largest length an int16 word can carry, since the reader rejects negative
        // lengths.
        if (briefing.strings[i].size() > 32767) {
            if (badString) *badString = static_cast<int>(i);
            return BriefingWriteError::StringTooLong;
        }
    }

    // Written only after every check has passed, so a failed write leaves the briefing untouched.
    briefing.header[3] = static_cast<std::int16_t>(eventWords);
    // The header and the event area (zero after the end event) are built
    // whole, then appended at once.
    std::array<std::uint8_t, kBriefingFixedSize> block{};
    std::uint8_t* p = block.data();
    auto put = [&p](std::int16_t w) {
        WriteI16(p, w);
        p += 2;
    };
    for (auto w : briefing.header) put(w);
    for (int r = 0; r <= endRow; ++r) {
        const auto& row = briefing.events[static_cast<std::size_t>(r)];
        const std::int16_t command = row[Briefing::Command];
        put(row[Briefing::Time]);
        put(command);
        const int first = FirstParameterWord(command);
        const int params = BriefingParameterCount(command);
        for (int k = 0; k < params; ++k) put(row[static_cast<std::size_t>(first + k)]);
    }
    out.append(block.data(), block.size());
    // In XvT the team visibility bytes come directly after the fixed block, where ParseBriefing
    // reads them.
    if (xvt) out.append(briefing.teamVisibility.data(), briefing.teamVisibility.size());
    for (const auto& s : briefing.strings) {
        std::uint8_t length[2];
        // The cast cannot go negative, because every string was checked against 32767 above.
        WriteI16(length, static_cast<std::int16_t>(s.size()));
        out.append(length, 2);
        out.append(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
    return BriefingWriteError::None;
}

void DecodeQuestionTextInto(std::string& text, std::span<const std::uint8_t> bytes) {
    text.clear();
    text.reserve(bytes.size() + 8);
    for (std::uint8_t b : bytes) {
        switch (b) {
            // A 0x0A byte becomes CR LF, and EncodeQuestionText turns CR back into 0x0A and drops
            // LF, so a line break round-trips as one byte.
            case 0x0A: text += "\r\n"; break;
            case 0x01: text += ']'; break;
            case 0x02: text += '['; break;
            // This drops the last two characters, so a text ending in 20 20 FF decodes without its
            // two trailing spaces. With fewer than two characters the text is emptied.
            case 0xFF: text.resize(text.size() >= 2 ? text.size() - 2 : 0); break;
            default: text += static_cast<char>(b); break;
        }
    }
}

std::string DecodeQuestionText(std::span<const std::uint8_t> bytes) {
    std::string text;
    DecodeQuestionTextInto(text, bytes);
    return text;
}

Bytes EncodeQuestionText(std::string_view text) {
    Bytes out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
            case '\r': out += std::uint8_t{0x0A}; break;
            // A lone LF with no CR before it is dropped and lost.
            case '\n': break;
            case ']': out += std::uint8_t{0x01}; break;
            case '[': out += std::uint8_t{0x02}; break;
            default: out += static_cast<std::uint8_t>(ch); break;
        }
    }
    return out;
}

namespace {

// The question readers, as the briefing reader: with no set they only check
// the section and move past it.
QuestionReadError ParsePreMissionQuestions(ByteCursor& in, QuestionSet* set) {
    for (int k = 0; k < kQuestionCount; ++k) {
        std::uint16_t length = 0;
        // The length word is unsigned, so unlike briefing strings no negative check is needed.
        if (!in.readU16(length)) return QuestionReadError::Truncated;
        const auto bytes = in.peek(length);
        if (length > 0 && bytes.empty()) return QuestionReadError::Truncated;
        if (set) {
            DecodeQuestionTextInto(set->texts[static_cast<std::size_t>(k)], bytes);
            set->lengths[static_cast<std::size_t>(k)] = length;
        }
        in.skip(length);
    }
    return QuestionReadError::None;
}

QuestionReadError ParsePostMissionQuestions(ByteCursor& in, QuestionSet* set) {
    static constexpr std::uint8_t kMarker[3] = {0x20, 0x20, 0xFF};
    for (int k = 0; k < kQuestionCount; ++k) {
        const auto idx = static_cast<std::size_t>(k);
        std::uint16_t length = 0;
        if (!in.readU16(length)) return QuestionReadError::Truncated;
        if (set) set->lengths[idx] = length;
        // An entry of length 0 has no condition or goal bytes, so its codes are cleared and
        // nothing more is read.
        if (length == 0) {
            if (set) {
                set->texts[idx].clear();
                set->conditions[idx] = 0;
                set->goals[idx] = 0;
            }
            continue;
        }
        // A length of 1 cannot hold the two code bytes.
        if (length < 2) return QuestionReadError::BadLength;
        const auto codes = in.peek(2);
        if (codes.empty()) return QuestionReadError::Truncated;
        if (set) {
            set->conditions[idx] = codes[0];
            set->goals[idx] = codes[1];
        }
        in.skip(2);
        std::size_t textLength = length - 2u;
        // The last non-empty entry's length word counts three bytes beyond
        // its text, which ends with 20 20 FF. Those three bytes belong to the
        // following entries' zero length words (or lie past the end of the
        // section): take only the entry's own bytes.
        if (textLength >= 6) {
            const std::size_t own = textLength - 3;
            // Gives the number of zero bytes the following length words can supply: 2 per
            // remaining entry, at most 3, and 0 for the last entry.
            const std::size_t following = std::min<std::size_t>(3, 2u * static_cast<std::size_t>(kQuestionCount - 1 - k));
            const auto ownBytes = in.peek(own + following);
            // If the section is too short to show the marker and zeros, or they differ, textLength
            // keeps the full word. Worked example: "Hi" written last gives word 10 and textLength
            // 8; own is 5, the bytes 2..4 are 20 20 FF, and the following zeros confirm it, so 5
            // bytes are taken.
            if (!ownBytes.empty() && std::equal(kMarker, kMarker + 3, ownBytes.begin() + static_cast<std::ptrdiff_t>(own) - 3) &&
                std::all_of(ownBytes.begin() + static_cast<std::ptrdiff_t>(own), ownBytes.end(),
                            [](std::uint8_t b) { return b == 0; }))
                textLength = own;
        }
        // The trim above applies only when textLength is at least 6, so own is at least 3 and the
        // marker check never starts before the text.
        const auto bytes = in.peek(textLength);
        if (textLength > 0 && bytes.empty()) return QuestionReadError::Truncated;
        if (set) DecodeQuestionTextInto(set->texts[idx], bytes);
        in.skip(textLength);
    }
    return QuestionReadError::None;
}

}  // namespace

QuestionReadError ReadPreMissionQuestions(ByteCursor& in, QuestionSet& set) {
    return ParsePreMissionQuestions(in, &set);
}
QuestionReadError ReadPostMissionQuestions(ByteCursor& in, QuestionSet& set) {
    return ParsePostMissionQuestions(in, &set);
}
QuestionReadError SkipPreMissionQuestions(ByteCursor& in) { return ParsePreMissionQuestions(in, nullptr); }
QuestionReadError SkipPostMissionQuestions(ByteCursor& in) { return ParsePostMissionQuestions(in, nullptr); }

std::optional<int> WritePreMissionQuestions(Bytes& out, QuestionSet& set) {
    std::array<Bytes, kQuestionCount> encoded;
    for (int k = 0; k < kQuestionCount; ++k) {
        encoded[static_cast<std::size_t>(k)] = EncodeQuestionText(set.texts[static_cast<std::size_t>(k)]);
        // 0xFFFF is the largest value the length word can hold. The first entry too long for it is
        // reported, and nothing is appended because writing happens in the second loop.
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
    // The highest index with text. If every text is empty it stays 0, so entry 0 is written as the
    // bare marker with word 3 + 2 + 3 = 8.
    int last = 0;
    for (int k = 0; k < kQuestionCount; ++k)
        if (!set.texts[static_cast<std::size_t>(k)].empty()) last = k;

    std::array<Bytes, kQuestionCount> encoded;
    std::array<std::uint32_t, kQuestionCount> words{};
    for (int k = 0; k < kQuestionCount; ++k) {
        const auto idx = static_cast<std::size_t>(k);
        Bytes e = EncodeQuestionText(set.texts[idx]);
        if (k == last) e += Bytes{0x20, 0x20, 0xFF};
        // The word counts the encoded text with its marker, the 2 code bytes and 3 more for the
        // last entry: "Hi" gives 5 + 2 + 3 = 10, which the reader trims back to 5.
        const std::uint32_t word = e.empty() ? 0u : static_cast<std::uint32_t>(e.size()) + 2u + (k == last ? 3u : 0u);
        if (word > 0xFFFF) return k;
        words[idx] = word;
        encoded[idx] = std::move(e);
    }
    for (int k = 0; k < kQuestionCount; ++k) {
        const auto idx = static_cast<std::size_t>(k);
        AppendU16(out, static_cast<std::uint16_t>(words[idx]));
        if (!encoded[idx].empty()) {
            // The condition and goal bytes come before the text; an empty entry gets only its zero
            // length word.
            out += set.conditions[idx];
            out += set.goals[idx];
            out += encoded[idx];
        }
        // Records the word actually written, so lengths match the file afterwards.
        set.lengths[idx] = words[idx];
    }
    return std::nullopt;
}

void DecodeDescriptionInto(std::string& text, std::span<const std::uint8_t> field) {
    text.clear();
    text.reserve(kDescriptionSize + 32);
    // Stops at the first NUL or at kDescriptionSize - 1 bytes, so the field's last byte is never
    // shown.
    const std::size_t limit = std::min<std::size_t>(field.size(), kDescriptionSize - 1);
    for (std::size_t i = 0; i < limit && field[i] != 0; ++i) {
        if (field[i] == '$')
            text += "\r\n";
        else
            text += static_cast<char>(field[i]);
    }
    // The text is padded with spaces to kDescriptionSize characters; EncodeDescription clears
    // trailing spaces back to 0.
    if (text.size() < kDescriptionSize) text.resize(kDescriptionSize, ' ');
}

std::string DecodeDescription(std::span<const std::uint8_t> field) {
    std::string text;
    DecodeDescriptionInto(text, field);
    return text;
}

std::array<std::uint8_t, kDescriptionSize> EncodeDescription(std::string_view text) {
    std::array<std::uint8_t, kDescriptionSize> field{};
    std::size_t n = 0;
    for (char ch : text) {
        // At most kDescriptionSize - 1 bytes are stored, so the last byte of the field stays 0.
        if (ch == '\0' || n >= kDescriptionSize - 1) break;
        if (ch == '\n') continue;
        // CR becomes '$' and LF is dropped, so a CR LF pair decodes back to one '$'.
        field[n++] = static_cast<std::uint8_t>(ch == '\r' ? '$' : ch);
    }
    // Clears trailing spaces and NULs from the end, stopping at the first other byte; this also
    // removes spaces typed at the end of the text.
    for (std::size_t i = kDescriptionSize; i-- > 0;) {
        if (field[i] != ' ' && field[i] != 0) break;
        field[i] = 0;
    }
    return field;
}

}  // namespace qmr
