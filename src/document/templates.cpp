/*
 * Builds the smallest mission a new file starts from, in the chosen platform's half of
 * MissionDocument. MakeNewMission stores the platform and, unless it is Platform::None, runs
 * FillNewMissionTemplate, then ResetNewMissionBriefings, then resets the session's file fields and
 * marks it dirty. FillNewMissionTemplate dispatches to FillTie or FillXvt and clears the trailing
 * bytes. Each fill resets its headers, copies the kBlankSlot record over the record slots, then
 * gives flight group 0 and message 0 their starting values.
 */
#include "document/templates.h"

namespace qmr {
namespace {

void FillTie(MissionDocument& doc) {
    auto& tie = doc.tie;
    tie.header = TieHeader{};
    tie.header.bytes[0] = 255;
    tie.header.bytes[1] = 255;
    tie.header.setInt16(TieHeader::flightGroupCount, 1);
    tie.header.setInt16(TieHeader::messageCount, 1);
    tie.header.setInt16(TieHeader::reserved6, 3);
    tie.header.setRawText(TieHeader::iffNames, "", ' ');  // four names of 12 spaces

    // The bound is inclusive: slots 0 through kMaxFlightGroups all take a copy of the kBlankSlot
    // record before flight group 0 is written below.
    for (int i = 0; i <= kMaxFlightGroups; ++i) tie.flightGroups[static_cast<std::size_t>(i)] = tie.flightGroups[kBlankSlot];
    for (int i = 0; i <= kMaxMessages; ++i) tie.messages[static_cast<std::size_t>(i)] = tie.messages[kBlankSlot];
    auto& fg = tie.flightGroups[0];
    fg.setByte(TieFlightGroup::specialCraft, 1);
    fg.setByte(TieFlightGroup::craftType, 5);
    fg.setByte(TieFlightGroup::craftCount, 1);
    fg.setRawText(TieFlightGroup::name, "New Flight  ");
    tie.messages[0].setRawText(TieMessage::text, "New radio message.");
    tie.globalGoals = {};

    tie.preMissionQuestions = QuestionSet{};
    tie.preMissionQuestions.texts[0] = "What is the objective of this mission?";
    tie.preMissionQuestions.texts[1] = "What craft will I be flying?";
    tie.preMissionQuestions.texts[2] = "What opposition will there be?";
    tie.preMissionQuestions.texts[5] = "How may I serve the Emperor?";
    tie.postMissionQuestions = QuestionSet{};
    tie.postMissionQuestions.texts[0] = "What have we accomplished?";
    tie.postMissionQuestions.texts[1] = "Are there any special instructions?";
    tie.postMissionQuestions.texts[5] = "What did I accomplish?";
    tie.postMissionQuestions.texts[6] = "Are there any special instructions?";
    // Lengths are set after all texts, so each equals its text's byte count: entries left empty
    // get 0, and pre-mission entry 1 gets 28 for its 28 characters.
    for (auto* set : {&tie.preMissionQuestions, &tie.postMissionQuestions})
        for (std::size_t k = 0; k < set->texts.size(); ++k)
            set->lengths[k] = static_cast<std::uint32_t>(set->texts[k].size());
}

void FillXvt(MissionDocument& doc) {
    auto& xvt = doc.xvt;
    xvt.header = XvtHeader{};
    xvt.header.bytes[0] = 12;
    xvt.header.bytes[1] = 0;
    xvt.header.setInt16(XvtHeader::flightGroupCount, 1);
    xvt.header.setInt16(XvtHeader::messageCount, 1);
    for (int t = 0; t < kTeamCount; ++t) {
        const auto i = static_cast<std::size_t>(t);
        xvt.teams[i] = XvtTeam{};
        xvt.teams[i].setInt16(XvtTeam::reserved0, 1);
        xvt.globalGoals[i] = XvtGlobalGoal{};
        xvt.globalGoals[i].setInt16(XvtGlobalGoal::reserved0, 3);
        xvt.globalGoalStrings[i] = XvtGlobalGoalStrings{};
    }
    for (int i = 0; i <= kMaxFlightGroups; ++i) {
        xvt.flightGroups[static_cast<std::size_t>(i)] = xvt.flightGroups[kBlankSlot];
        xvt.goalStrings[static_cast<std::size_t>(i)] = xvt.goalStrings[kBlankSlot];
    }
    for (int i = 0; i <= kMaxMessages; ++i) xvt.messages[static_cast<std::size_t>(i)] = xvt.messages[kBlankSlot];
    auto& fg = xvt.flightGroups[0];
    fg.setByte(XvtFlightGroup::specialCraft, 1);
    fg.setByte(XvtFlightGroup::craftType, 1);
    fg.setByte(XvtFlightGroup::craftCount, 1);
    fg.setRawText(XvtFlightGroup::name, "New Flight          ");
    xvt.messages[0].setRawText(XvtMessage::text, "New radio message.", ' ');
    xvt.description = "Mission Summary goes here.";
    // Pads the summary with spaces up to kDescriptionSize, or cuts it if kDescriptionSize is
    // shorter than its 26 characters.
    xvt.description.resize(kDescriptionSize, ' ');
}

}  // namespace

// There are two separate checks, so Platform::None fills neither half; the trailing bytes are
// cleared on every call, None included.
void FillNewMissionTemplate(MissionDocument& doc, Platform platform) {
    if (platform == Platform::TieFighter) FillTie(doc);
    if (platform == Platform::Xvt) FillXvt(doc);
    doc.trailingBytes.clear();
}

void ResetNewMissionBriefings(MissionDocument& doc) {
    doc.ResetBriefings();
    // Briefing 0 counts two events, both at time 0, and its slot 2 holds the end marker at time
    // 9999. Every other briefing below kXvtBriefingCount counts none and holds only the end
    // marker, with running time 200 against briefing 0's 72.
    Briefing& first = doc.briefings[0];
    first.eventCount = 2;
    first.setRunningTime(72);
    first.events[0] = {0, 4, 0, 0, 0, 0};
    first.events[1] = {0, 5, 0, 0, 0, 0};
    first.events[2] = {9999, kEndEventCommand, 0, 0, 0, 0};
    for (int b = 1; b < kXvtBriefingCount; ++b) {
        Briefing& br = doc.briefings[static_cast<std::size_t>(b)];
        br.eventCount = 0;
        br.setRunningTime(200);
        br.events[0] = {9999, kEndEventCommand, 0, 0, 0, 0};
    }
}

void MakeNewMission(MissionDocument& doc, SessionState& state, Platform platform,
                    const std::string& filePath) {
    // The platform is stored before the None check, so Platform::None records it but leaves the
    // document and every other session field untouched.
    state.platform = platform;
    if (platform == Platform::None) return;
    FillNewMissionTemplate(doc, platform);
    ResetNewMissionBriefings(doc);
    state.fileNumber = 1;
    state.filePath = filePath;
    // The title is the same on both platforms.
    state.fileTitle = "untitled.tie";
    state.errorCode = 0;
    state.filePosition = 1;
    state.ioMode = 0;
    state.dirty = 1;
}

}  // namespace qmr
