// A mission loaded from builder bytes into a fresh session, with the name
// tables and derived lists of its platform filled and flight group 0
// current, and the editor object the forms are built on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "common/mission_builder.h"
#include "document/mission_file.h"
#include "editor/mission_editor.h"
#include "editor/session.h"
#include "support/fake_prompts.h"
#include "vocabulary/lookup_tables.h"

namespace qmr::testing {

class LoadedMission {
public:
    LoadedMission(bool xvt, int flightGroups, unsigned seed = 1, int messages = 0)
        : session(std::make_unique<Session>()), editor(*session, prompts) {
        bytes = BuildMission(
            {.xvt = xvt, .flightGroups = flightGroups, .messages = messages, .seed = seed});
        const LoadResult loaded = LoadMission(
            std::span<const std::uint8_t>(bytes.data(), bytes.size()), session->doc,
            session->state);
        EXPECT_TRUE(loaded.ok) << loaded.message.text;
        platform = session->state.platform;
        FillLookupTables(session->tables, session->doc, platform, static_cast<int>(platform));
        FillLookupTables(session->tables, session->doc, platform, 3);
        RebuildLists();
        session->roster.currentIndex = 0;
        session->state.dirty = 0;
        // The file as loaded is the saved state and the history's start.
        editor.startHistory();
    }

    bool xvt() const { return platform == Platform::Xvt; }
    // Whether the writer makes exactly the bytes loaded, and nothing is
    // marked changed.
    bool SavesUnchanged() {
        const SaveResult saved = BuildMissionFile(session->doc, session->state);
        return saved.ok && session->state.dirty == 0 &&
               std::equal(saved.bytes.begin(), saved.bytes.end(), bytes.begin(), bytes.end());
    }
    // The record bytes of flight group `fg` of the live platform.
    std::span<std::uint8_t> record(int fg) { return editor.flightGroupBytes(fg); }
    std::uint8_t& at(int fg, int offset) { return record(fg)[static_cast<std::size_t>(offset)]; }
    void setName(int fg, const std::string& name) {
        if (xvt())
            session->doc.xvt.flightGroups[static_cast<std::size_t>(fg)].setRawText(
                XvtFlightGroup::name, name);
        else
            session->doc.tie.flightGroups[static_cast<std::size_t>(fg)].setRawText(
                TieFlightGroup::name, name);
    }
    void RebuildLists() {
        RebuildGlobalLists(session->doc, platform, -1);
        RebuildGlobalLists(session->doc, platform, -2);
    }
    // The bytes of flight group `fg` in the file the writer makes now.
    std::basic_string<std::uint8_t> savedRecord(int fg) {
        const SaveResult saved = BuildMissionFile(session->doc, session->state);
        EXPECT_TRUE(saved.ok) << saved.error;
        const std::size_t header = xvt() ? XvtHeader::kSize : TieHeader::kSize;
        const std::size_t size = xvt() ? XvtFlightGroup::kSize : TieFlightGroup::kSize;
        const std::size_t start = header + size * static_cast<std::size_t>(fg);
        if (saved.bytes.size() < start + size) return {};
        return std::basic_string<std::uint8_t>(saved.bytes.begin() + static_cast<std::ptrdiff_t>(start),
                                               saved.bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
    }

    std::unique_ptr<Session> session;
    FakePrompts prompts;
    MissionEditor editor;
    Platform platform = Platform::None;
    FileBytes bytes;  // the file loaded
};

}  // namespace qmr::testing
