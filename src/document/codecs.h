// The variable-length parts of a mission file: briefing blocks, question
// entries and the XvT mission description.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/byte_cursor.h"
#include "document/mission_document.h"

namespace qmr {

// Words a briefing event of `command` has after its time and command.
int BriefingParameterCount(std::int16_t command);
// What an event of `command` adds to the header word eventWords.
int BriefingEventWordCount(std::int16_t command);

enum class BriefingReadError { None, Truncated, NoEndEvent, EventAreaOverflow, NegativeStringLength };

// Reads one briefing block at the cursor (which is left after it). Every
// event row up to the end event is stored whole (unused words 0); the rows
// after it are left as they were.
BriefingReadError ReadBriefing(ByteCursor& in, Briefing& briefing, bool xvt);
// Checks one briefing block as ReadBriefing does and moves past it, storing
// nothing.
BriefingReadError SkipBriefing(ByteCursor& in, bool xvt);

enum class BriefingWriteError { None, NoEndEvent, EventAreaOverflow, StringTooLong };

// Appends one briefing block; recomputes briefing.header[3] (eventWords).
// On error nothing is appended. `badString` names the string that is too long.
BriefingWriteError WriteBriefing(Bytes& out, Briefing& briefing, bool xvt, int* badString = nullptr);

// Question text <-> file bytes (CR LF <-> 0x0A, "]" <-> 0x01, "[" <-> 0x02,
// 0xFF on reading removes the last two characters).
std::string DecodeQuestionText(std::span<const std::uint8_t> bytes);
void DecodeQuestionTextInto(std::string& text, std::span<const std::uint8_t> bytes);
Bytes EncodeQuestionText(std::string_view text);

enum class QuestionReadError { None, Truncated, BadLength };
QuestionReadError ReadPreMissionQuestions(ByteCursor& in, QuestionSet& set);
QuestionReadError ReadPostMissionQuestions(ByteCursor& in, QuestionSet& set);
// Check a question section as the readers do and move past it, storing nothing.
QuestionReadError SkipPreMissionQuestions(ByteCursor& in);
QuestionReadError SkipPostMissionQuestions(ByteCursor& in);

// Appends the section; on an entry too long for its length word returns the
// entry's index and appends nothing.
std::optional<int> WritePreMissionQuestions(Bytes& out, QuestionSet& set);
std::optional<int> WritePostMissionQuestions(Bytes& out, QuestionSet& set);

// The 1024-byte description field <-> the in-memory text.
std::string DecodeDescription(std::span<const std::uint8_t> field);
void DecodeDescriptionInto(std::string& text, std::span<const std::uint8_t> field);
std::array<std::uint8_t, kDescriptionSize> EncodeDescription(std::string_view text);

}  // namespace qmr
