// Whole-file reading and atomic replacement of a file.
#pragma once

#include <cstddef>
#include <string>

#ifndef _WIN32
#include <sys/types.h>
#endif

#include "document/bytes.h"
#include "document/mission_document.h"

namespace qmr {

namespace mission_size {
// Every section of a mission at its largest.
inline constexpr std::size_t kCountedString = 2 + 32767;     // a briefing string: length word, text
inline constexpr std::size_t kQuestionEntry = 2 + 65535;     // a question entry: length word, bytes
inline constexpr std::size_t kBriefingStrings = kBriefingStringCount * kCountedString;
inline constexpr std::size_t kTieBriefing = 10 + kBriefingEventAreaSize + kBriefingStrings;  // header words, events
inline constexpr std::size_t kXvtBriefing = kTieBriefing + kTeamCount;  // and the team visibility
inline constexpr std::size_t kTie = TieHeader::kSize + kMaxFlightGroups * TieFlightGroup::kSize +
                                    kMaxMessages * TieMessage::kSize + 3 * TieGlobalGoal::kSize +
                                    kTieBriefing + 2 * kQuestionCount * kQuestionEntry;
inline constexpr std::size_t kXvt = XvtHeader::kSize + kMaxFlightGroups * XvtFlightGroup::kSize +
                                    kMaxMessages * XvtMessage::kSize + kTeamCount * XvtGlobalGoal::kSize +
                                    kTeamCount * XvtTeam::kSize + kXvtBriefingCount * kXvtBriefing +
                                    kMaxFlightGroups * XvtGoalStrings::kSize +
                                    kTeamCount * XvtGlobalGoalStrings::kSize + kDescriptionSize;
}  // namespace mission_size

// The largest file a mission can be: 100 flight groups and 100 messages,
// every briefing string at its longest (32767 bytes) and, on TIE Fighter,
// every question entry at the most its 16-bit length word counts. XvT's
// eight briefings make its missions the larger: 17148386 bytes, against
// 3447508 for TIE Fighter. A larger file is no mission and is not read.
// Bytes after a mission's last section, which a load carries along, are not
// counted: a mission with them may be at most this large in all.
inline constexpr std::size_t kLargestMissionFileSize =
    mission_size::kXvt > mission_size::kTie ? mission_size::kXvt : mission_size::kTie;
static_assert(kLargestMissionFileSize == 17148386);

// The most bytes a file to be read may hold, and the refusal of a larger
// one (the reason, worded as the system words its own).
struct ReadLimit {
    std::size_t largest;
    const char* tooLarge;
};
inline constexpr ReadLimit kMissionFileLimit{kLargestMissionFileSize,
                                             "Larger than any mission file can be"};

// Reasons for a file that is not read, in the words of the system's own.
inline constexpr const char* kPipeReason = "Is a pipe, not a regular file";
inline constexpr const char* kDeviceReason = "Is a device, not a regular file";
inline constexpr const char* kOtherFileReason = "Not a regular file";

// Reads the whole file; on failure returns false and the reason: the
// system's, or one of those above. Only a regular file of at most
// `limit.largest` bytes is read; a folder, device, pipe or socket is
// refused without waiting on it.
bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error,
                   const ReadLimit& limit = kMissionFileLimit);

// Writes `data` to a temporary file in the same folder, flushes it to disk
// and renames it over `path`. On failure the old file is unchanged, the
// temporary file is removed and `error` holds the system's reason.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                         std::string& error);

// The system calls WriteFileAtomically makes to replace a file. The real
// calls are in place unless a test puts in its own to watch their order or
// to make one of them fail (setting the system's error as a real call
// does); it puts the real ones back when it is done.
#ifndef _WIN32
struct AtomicWriteCalls {
    int (*open)(const char* path, int flags, mode_t mode);  // the temporary file; the folder
    int (*fchmod)(int fd, mode_t mode);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
};
#else
// Handles are the system's HANDLE, results its BOOL, the reason of a
// failure its last error.
struct AtomicWriteCalls {
    void* (*create)(const wchar_t* path);  // the temporary file, new; INVALID_HANDLE_VALUE on failure
    int (*write)(void* file, const void* data, unsigned long size, unsigned long* written);
    int (*flush)(void* file);
    int (*close)(void* file);
    int (*rename)(const wchar_t* from, const wchar_t* to);  // over the target, written through
    int (*remove)(const wchar_t* path);
};
#endif
extern const AtomicWriteCalls kSystemAtomicWriteCalls;
extern AtomicWriteCalls atomicWriteCalls;

}  // namespace qmr
