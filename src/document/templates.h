// The minimal valid missions that File > New starts from.
#pragma once

#include "document/mission_document.h"

namespace qmr {

// Fills the platform's half with the new-mission template (nothing for
// Platform::None).
void FillNewMissionTemplate(MissionDocument& doc, Platform platform);

// The briefing steps New runs after the template, on both platforms.
void ResetNewMissionBriefings(MissionDocument& doc);

// Both of the above, and the session state of a new mission: platform,
// fileNumber 1, dirty 1, the given path and the title "untitled.tie".
void MakeNewMission(MissionDocument& doc, SessionState& state, Platform platform,
                    const std::string& filePath);

}  // namespace qmr
