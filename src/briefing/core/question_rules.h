// The rules of the briefing question pages that do not depend on the
// toolkit: which page the questions editor shows, how large a page may grow
// so that the mission file can still hold it, and how a text file becomes
// a page's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "document/mission_document.h"

namespace qmr {

// Sessions and officers of the questions editor.
inline constexpr int kBriefingSession = 0;
inline constexpr int kDebriefingSession = 1;
inline constexpr int kOfficerCount = 2;
inline constexpr int kQuestionsPerOfficer = 5;
// Flag values the menus offer: goal types 0..4, conditions 0..5.
inline constexpr int kGoalTypeCount = 5;
inline constexpr int kConditionCount = 6;
// Characters the text box takes when typing (a line break counts two).
inline constexpr std::size_t kQuestionBoxChars = 32767;

// Page officer * 5 + question; -1 when either is outside its range.
int QuestionPage(int officer, int question);

// The set a session edits: 0 the pre-mission, 1 the post-mission questions.
QuestionSet& SessionQuestions(TieHalf& tie, int session);
const QuestionSet& SessionQuestions(const TieHalf& tie, int session);

// The most encoded bytes a page's text may take in a session's section so
// that its 16-bit length word always holds it. A post-mission page counts
// its two flag bytes and, when it is the last non-empty page, the three
// marker bytes and the three bytes its length word counts beyond them: the
// limit leaves room for these whichever page ends up last.
std::size_t QuestionPageByteLimit(int session);

// Whether `text` (in memory form) fits a page of `session` in the file.
bool QuestionTextFits(std::string_view text, int session);

// The bytes of an imported text file as a page's text, one character a
// byte: every line break (CR LF, or a bare LF or CR as other systems'
// editors write them) becomes CR LF, the page's line break.
std::string ImportedQuestionText(std::span<const std::uint8_t> bytes);

// Whether a file of `fileSize` bytes can be no page at all, without
// reading it (each line break takes at most two bytes in the file and one
// in the mission file).
bool QuestionFileTooLarge(std::uintmax_t fileSize, int session);

// Stores a page's text and its length (its number of characters).
void StoreQuestionText(QuestionSet& set, int page, std::string text);

}  // namespace qmr
