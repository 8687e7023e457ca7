// The one mission being edited, and the state of the editing session.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/records.h"

namespace qmr {

// Which format the live half of the document uses.
enum class Platform : std::uint8_t { None = 0, TieFighter = 1, Xvt = 2 };

inline constexpr int kMaxFlightGroups = 100;
inline constexpr int kMaxMessages = 100;
inline constexpr int kBlankSlot = 100;        // index of the blank flight group / message
inline constexpr int kBlankBriefing = 8;      // index of the blank briefing
inline constexpr int kXvtBriefingCount = 8;
inline constexpr int kTeamCount = 10;
inline constexpr int kQuestionCount = 10;
inline constexpr int kBriefingEventRows = 1000;
inline constexpr int kBriefingStringCount = 64;
inline constexpr int kBriefingEventAreaSize = 800;
inline constexpr int kDescriptionSize = 1024;
inline constexpr std::int16_t kEndEventCommand = 34;

// A briefing in memory: header words, event rows, team visibility, strings.
struct Briefing {
    enum Word { Time = 0, Command = 1, Object = 2, X = 3, Y = 4, Colour = 5 };
    using EventRow = std::array<std::int16_t, 6>;

    std::int16_t eventCount = 0;
    // word 0 runningTime, word 3 eventWords (recomputed on save), 1, 2, 4 carried
    std::array<std::int16_t, 5> header{};
    std::array<EventRow, kBriefingEventRows> events{};
    std::array<std::uint8_t, 10> teamVisibility{};
    // 0..31 map tags, 32..63 map texts; Windows-1252 bytes, length = size()
    std::array<std::string, kBriefingStringCount> strings{};

    std::int16_t runningTime() const { return header[0]; }
    void setRunningTime(std::int16_t t) { header[0] = t; }
    std::int16_t eventWords() const { return header[3]; }

    bool operator==(const Briefing&) const = default;
};

// The ten pre- or post-mission question pages of a TIE Fighter mission.
// Texts hold CR LF for a line break and "[" / "]" for the highlight codes.
struct QuestionSet {
    std::array<std::string, kQuestionCount> texts{};
    std::array<std::uint32_t, kQuestionCount> lengths{};
    std::array<std::uint8_t, kQuestionCount> conditions{};  // post-mission only
    std::array<std::uint8_t, kQuestionCount> goals{};       // post-mission only
    // View state of the questions editor while it is open.
    int session = 0;
    int officer = 0;
    int question = 0;
};

// The TIE Fighter half of the document.
struct TieHalf {
    TieHeader header{};
    std::array<TieFlightGroup, kMaxFlightGroups + 1> flightGroups{};
    std::array<TieMessage, kMaxMessages + 1> messages{};
    std::array<TieGlobalGoal, 3> globalGoals{};
    QuestionSet preMissionQuestions{};
    QuestionSet postMissionQuestions{};
    std::array<std::uint8_t, kMaxFlightGroups + 1> globalGroupList{};  // derived
};

// The XvT half of the document.
struct XvtHalf {
    XvtHeader header{};
    std::array<XvtFlightGroup, kMaxFlightGroups + 1> flightGroups{};
    std::array<XvtGoalStrings, kMaxFlightGroups + 1> goalStrings{};
    std::array<XvtMessage, kMaxMessages + 1> messages{};
    std::array<XvtGlobalGoal, kTeamCount> globalGoals{};
    std::array<XvtTeam, kTeamCount> teams{};
    std::array<XvtGlobalGoalStrings, kTeamCount> globalGoalStrings{};
    // Windows-1252 text with CR LF line breaks, space-padded to at least 1024.
    std::string description = std::string(kDescriptionSize, ' ');
    std::array<std::uint8_t, kMaxFlightGroups + 1> globalGroupList{};  // derived
    std::array<std::uint8_t, kMaxFlightGroups + 1> globalUnitList{};   // derived
};

// The mission being edited: both platform halves side by side, of which
// SessionState::platform names the live one, and the shared briefings.
struct MissionDocument {
    TieHalf tie;
    XvtHalf xvt;
    std::array<Briefing, kXvtBriefingCount + 1> briefings{};
    // Bytes found after the last section of the file that was loaded; they
    // are written again after the last section on save.
    Bytes trailingBytes;

    // Convenience views of the live half's counts.
    int flightGroupCount(Platform p) const {
        return p == Platform::Xvt ? xvt.header.int16(XvtHeader::flightGroupCount)
                                  : tie.header.int16(TieHeader::flightGroupCount);
    }
    int messageCount(Platform p) const {
        return p == Platform::Xvt ? xvt.header.int16(XvtHeader::messageCount)
                                  : tie.header.int16(TieHeader::messageCount);
    }

    // Copies the blank briefing into briefings 0..7.
    void ResetBriefings() {
        for (int i = 0; i < kXvtBriefingCount; ++i) briefings[i] = briefings[kBlankBriefing];
    }
};

// Which file, which platform, whether it changed, where the loader stands.
struct SessionState {
    // The open mission's file number: -1 while no mission is open, 1 while
    // one is (the editor's "is a mission open" test).
    std::int16_t fileNumber = -1;
    std::string filePath;
    std::string fileTitle;
    std::int16_t errorCode = 0;
    // Where the next section of the file begins while it is read or written,
    // counted from 1 (the file's first byte is position 1).
    std::int32_t filePosition = 1;
    // Which way the section loop runs: 0 loading, 1 saving (the loader and
    // the writer set it themselves).
    std::int16_t ioMode = 0;
    Platform platform = Platform::None;
    std::uint8_t dirty = 0;
    std::uint8_t coordinateRecord = 0;
    std::uint8_t coordinateRow = 0;
    bool keepCurrent = false;
};

// View state of a numbered flight group list (the roster and the clipboard).
// The number of entries is the store's (the header's flight group count,
// `ClipboardCount`), never a copy.
struct RosterView {
    std::int16_t upArrow = -1;
    std::int16_t downArrow = -1;
    std::int16_t lastRow = 9;
    std::int16_t topIndex = 0;
    std::int16_t heldArrow = -1;
    std::int16_t hoverIndex = -1;
    std::int16_t currentIndex = -9999;
    std::int16_t rowHeight = 240;
    // row 0 text colour, row 1 current-row background; column = IFF code
    std::array<std::array<std::uint32_t, 6>, 2> iffColours{};
};

// Flight groups held apart from the mission; never saved.
struct FlightGroupClipboard {
    static constexpr int kCapacity = 100;
    Platform platform = Platform::None;
    std::vector<TieFlightGroup> tieFlightGroups;
    std::vector<XvtFlightGroup> xvtFlightGroups;
    std::vector<XvtGoalStrings> goalStrings;  // parallel to xvtFlightGroups

    int count() const {
        return static_cast<int>(platform == Platform::Xvt ? xvtFlightGroups.size()
                                                          : tieFlightGroups.size());
    }
    void Clear() {
        tieFlightGroups.clear();
        xvtFlightGroups.clear();
        goalStrings.clear();
    }
};

}  // namespace qmr
