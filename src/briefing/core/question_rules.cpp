/*
 * Maps question pages to officer and question slots, bounds a page's text so the mission file's
 * 16-bit length word can hold it, and turns the bytes of an imported text file into a page's text.
 * FindQuestionImportFault judges a file byte by byte with the same test the box applies to typed
 * keys (QuestionCharacterTyped). ImportedQuestionText is meant to run only once that check has
 * found no fault. StoreQuestionText then writes the text and its length together.
 */
#include "briefing/core/question_rules.h"

namespace qmr {

namespace {

// A post-mission page: condition and goal bytes, then the text; the last
// non-empty page adds two spaces and 0xFF and counts three bytes more.
constexpr std::size_t kPostPageExtra = 2 + 3 + 3;
// The largest value the 16-bit length word holds. The post-mission limit is 0xFFFF - 8 = 65527
// bytes.
constexpr std::size_t kLengthWordMax = 0xFFFF;

}  // namespace

int QuestionPage(int officer, int question) {
    if (officer < 0 || officer >= kOfficerCount || question < 0 || question >= kQuestionsPerOfficer)
        return -1;
    // Example: officer 1, question 2 gives page 1 * 5 + 2 = 7.
    return officer * kQuestionsPerOfficer + question;
}

QuestionSet& SessionQuestions(TieHalf& tie, int session) {
    // Any session other than kDebriefingSession, including an out-of-range one, gets the
    // pre-mission set.
    return session == kDebriefingSession ? tie.postMissionQuestions : tie.preMissionQuestions;
}

const QuestionSet& SessionQuestions(const TieHalf& tie, int session) {
    return session == kDebriefingSession ? tie.postMissionQuestions : tie.preMissionQuestions;
}

std::size_t QuestionPageByteLimit(int session) {
    return session == kDebriefingSession ? kLengthWordMax - kPostPageExtra : kLengthWordMax;
}

bool QuestionTextFits(std::string_view text, int session) {
    std::size_t encoded = 0;
    for (char ch : text)
        if (ch != '\n') ++encoded;  // a line break is one byte in the file
    return encoded <= QuestionPageByteLimit(session);
}

std::string ImportedQuestionText(std::span<const std::uint8_t> bytes) {
    std::string text;
    // One extra byte in sixteen leaves room for bare LFs or CRs growing into CR LF.
    text.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = bytes[i];
        if (b == '\r') {
            text += "\r\n";
            // A CR directly followed by LF is one break, so the LF is skipped. Example:
            // "a\rb\r\nc\nd" becomes "a\r\nb\r\nc\r\nd".
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (b == '\n') {
            text += "\r\n";
        } else {
            text += static_cast<char>(b);
        }
    }
    return text;
}

bool QuestionCharacterTyped(std::uint8_t ch) {
    if (ch >= 0x20 && ch <= 0x7E) return true;
    switch (ch) {
        // Unassigned in Windows-1252 (shown as control codes), and the soft
        // hyphen, which no key types.
        case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D: case 0xAD:
            return false;
        default:
            // 0x7F, 0xFF and every code below 0x20 fall through to false.
            return ch >= 0x80 && ch <= 0xFE;
    }
}

std::optional<QuestionImportFault> FindQuestionImportFault(std::span<const std::uint8_t> bytes) {
    std::size_t length = 0;  // characters of the page so far
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        const bool lineBreak = b == '\r' || b == '\n';
        const auto fault = [&](QuestionImportFault::Kind kind) {
            // Built from the byte and index before a CR LF pair advances i, so the fault names the
            // CR.
            return QuestionImportFault{kind, b, i + 1, line, i - lineStart + 1};
        };
        if (!lineBreak && !QuestionCharacterTyped(b)) return fault(QuestionImportFault::Kind::Character);
        // A line break adds two characters, matching CR LF in the box. A file of 32767 'a'
        // followed by LF passes 32767 at the LF and faults TooLong at position 32768.
        length += lineBreak ? 2 : 1;
        if (length > kQuestionBoxChars) return fault(QuestionImportFault::Kind::TooLong);
        if (lineBreak) {
            // Only the CR's position is reported for a CR LF pair; the next line starts after the
            // LF.
            if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            ++line;
            lineStart = i + 1;
        }
    }
    return std::nullopt;
}

void StoreQuestionText(QuestionSet& set, int page, std::string text) {
    // A page outside 0..kQuestionCount-1 leaves the set unchanged.
    if (page < 0 || page >= kQuestionCount) return;
    const auto k = static_cast<std::size_t>(page);
    // The length is read before the text is moved into the set. A line break counts as its two
    // bytes.
    set.lengths[k] = static_cast<std::uint32_t>(text.size());
    set.texts[k] = std::move(text);
}

}  // namespace qmr
