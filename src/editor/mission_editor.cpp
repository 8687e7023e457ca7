#include "editor/mission_editor.h"

#include "vocabulary/lookup_tables.h"

namespace qmr {

MissionEditor::MissionEditor(Session& session, Prompts& prompts, QObject* parent)
    : QObject(parent), session_(session), prompts_(prompts) {}

int MissionEditor::flightGroupCount() const {
    if (platform() == Platform::None) return 0;
    return session_.doc.flightGroupCount(platform());
}

TieFlightGroup& MissionEditor::tieFlightGroup(int index) {
    return session_.doc.tie.flightGroups.at(static_cast<std::size_t>(index));
}

XvtFlightGroup& MissionEditor::xvtFlightGroup(int index) {
    return session_.doc.xvt.flightGroups.at(static_cast<std::size_t>(index));
}

std::span<std::uint8_t> MissionEditor::flightGroupBytes(int index) {
    if (index < 0 || index > kMaxFlightGroups) return {};
    switch (platform()) {
        case Platform::TieFighter: return tieFlightGroup(index).bytes;
        case Platform::Xvt: return xvtFlightGroup(index).bytes;
        case Platform::None: break;
    }
    return {};
}

std::string MissionEditor::flightGroupName(int index) const {
    if (index < 0 || index > kMaxFlightGroups) return {};
    switch (platform()) {
        case Platform::TieFighter:
            return session_.doc.tie.flightGroups[static_cast<std::size_t>(index)].text(
                TieFlightGroup::name);
        case Platform::Xvt:
            return session_.doc.xvt.flightGroups[static_cast<std::size_t>(index)].text(
                XvtFlightGroup::name);
        case Platform::None: break;
    }
    return {};
}

void MissionEditor::markChanged() { session_.state.dirty = 1; }

void MissionEditor::selectFlightGroup(int index) {
    session_.roster.currentIndex = static_cast<std::int16_t>(index);
    emit currentFlightGroupChanged(index);
}

void MissionEditor::nameEdited(int index, const QString& shownText) {
    markChanged();
    emit flightGroupNameChanged(index, shownText);
}

void MissionEditor::iffEdited(int index) {
    markChanged();
    emit flightGroupIffChanged(index);
}

void MissionEditor::craftEdited(int index) {
    markChanged();
    emit flightGroupCraftChanged(index);
}

void MissionEditor::coordinatesEdited(int index) {
    markChanged();
    emit flightGroupCoordinatesChanged(index);
}

void MissionEditor::globalGroupEdited(int index) {
    markChanged();
    RebuildGlobalLists(session_.doc, platform(), -1);
    RebuildGlobalLists(session_.doc, platform(), -2);
    emit flightGroupGlobalGroupChanged(index);
}

void MissionEditor::flightGroupsReplaced() { emit flightGroupsChanged(); }

void MissionEditor::clipboardReplaced() { emit clipboardChanged(); }

void MissionEditor::missionReplacedNow() { emit missionReplaced(); }

}  // namespace qmr
