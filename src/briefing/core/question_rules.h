// The rules of the briefing question pages that do not depend on the
// toolkit: which page the questions editor shows, how large a page may grow
// so that the mission file can still hold it, and how a text file becomes
// a page's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// Whether the page box takes character `ch` (a Windows-1252 code) from the
// keyboard: a printable character that the page's file encoding keeps as
// itself. Control codes (0x01 and 0x02 stand for the brackets in the file),
// the code page's unassigned and invisible codes and 0xFF (which removes
// two characters when the file is read) are not; line breaks are typed
// with the Return key and are not characters here.
bool QuestionCharacterTyped(std::uint8_t ch);

// Why a text file cannot become a page: a character the page box would
// not take, or the character at which the page would grow beyond the
// box's kQuestionBoxChars (a line break counting two).
struct QuestionImportFault {
    enum class Kind { Character, TooLong };
    Kind kind = Kind::Character;
    std::uint8_t byte = 0;     // the file's byte there (CR or LF for a line break)
    std::size_t position = 0;  // 1-based byte position in the file
    std::size_t line = 0;      // 1-based line and column of that byte
    std::size_t column = 0;
};

// The first fault of a text file as a page, or nullopt when the page box
// could have been given the whole file by typing. Only the first
// kQuestionBoxChars + 1 bytes of a file decide: every byte adds at least
// one character, so a longer file has its fault among them.
std::optional<QuestionImportFault> FindQuestionImportFault(std::span<const std::uint8_t> bytes);

// The bytes of an imported text file as a page's text, one character a
// byte: every line break (CR LF, or a bare LF or CR as other systems'
// editors write them) becomes CR LF, the page's line break.
std::string ImportedQuestionText(std::span<const std::uint8_t> bytes);

// Stores a page's text and its length (its number of characters).
void StoreQuestionText(QuestionSet& set, int page, std::string text);

}  // namespace qmr
