// Loading and saving a whole mission file through the seven-step section
// loop. Loading validates the header and every length against the bytes
// that are really there; saving builds the whole file in memory first.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "document/bytes.h"
#include "document/mission_document.h"

namespace qmr {

inline constexpr const char* kLoadErrorTitle = "Unrecognized File Format";
inline constexpr const char* kSaveErrorTitle = "Save Mission";

// Load error codes: 2..7 and 990 come from the header checks; the codes from
// 991 on refuse files whose contents do not hold together.
enum LoadErrorCode : std::int16_t {
    kLoadOk = 0,
    kBadHeaderByte = 2,
    kBadFlightGroupCount = 3,
    kBadMessageCount = 4,
    kBadReserved6 = 5,
    kBadBriefingPersonnel = 6,
    kBadPilotSurvival = 7,
    kUnknownHeader = 990,
    kTruncatedFile = 991,
    kNegativeStringLength = 992,
    kNoBriefingEndEvent = 993,
    kBriefingAreaOverflow = 994,
    kBadQuestionLength = 995,
};

// The exact message text of a header error code (empty for 0 and for the
// codes whose text depends on the section).
std::string LoadErrorText(int code);

// What a step reports to the user: title and text of a message box with an
// exclamation icon and an OK button. `code` 0 means nothing to report.
struct LoadMessage {
    int code = 0;
    std::string title;
    std::string text;
};

// The state of one run of the section loop, in either direction.
struct FileTransfer {
    MissionDocument& doc;
    SessionState& state;
    std::span<const std::uint8_t> input;  // loading
    Bytes output;                          // saving
    LoadMessage message;                   // the first error reported
    std::string writeError;                // saving: why the file cannot be written
};

// Runs steps 0..6, loading (state.ioMode 0) or writing (state.ioMode 1),
// stopping at the first step that sets state.errorCode (or, while writing,
// writeError).
void TransferSections(FileTransfer& transfer);
void LoadSection(FileTransfer& transfer, int step);
void WriteSection(FileTransfer& transfer, int step);

// The message box a load error code produces; code 0 gives code 0.
LoadMessage ReportLoadError(int code, const std::string& title);

// Loads a whole file. On success the document and state hold the mission
// (platform set, fileNumber 1, dirty 0). Only what the file holds is
// written: the records beyond the counts, the event rows after each end
// event, the briefings the game does not have and the other game's half
// keep what they held (nothing reads or saves them; the blank slots are
// never touched). On refusal the document and state are left as they were,
// but state.errorCode, and the message says why.
struct LoadResult {
    bool ok = false;
    LoadMessage message;
};
LoadResult LoadMission(std::span<const std::uint8_t> bytes, MissionDocument& doc,
                       SessionState& state);

// Builds the bytes of the live half. On a limit of the format that the
// document breaks, ok is false, `error` names what does not fit and nothing
// is produced.
struct SaveResult {
    bool ok = false;
    Bytes bytes;
    std::string error;
};
SaveResult BuildMissionFile(MissionDocument& doc, SessionState& state);
// The same, built in `buffer`: its bytes are dropped and its storage reused
// (a tool that has just loaded a file hands over the file's bytes).
SaveResult BuildMissionFile(MissionDocument& doc, SessionState& state, Bytes buffer);

}  // namespace qmr
