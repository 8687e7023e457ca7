#include "editor/mission_editor.h"

#include "editor/typing_source.h"

#include "editor/qt_text.h"
#include "mainwindow/core/roster_ops.h"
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

void MissionEditor::markTyped(const QObject* box) {
    const TypingSource source(box);
    markChanged();
}

bool MissionEditor::live() const {
    const Platform p = platform();
    return missionOpen() && (p == Platform::TieFighter || p == Platform::Xvt);
}

void MissionEditor::warn(const QString& title, const QString& text) {
    prompts_.showMessage(promptParent_, title, text, QMessageBox::Warning, QMessageBox::Ok);
}

void MissionEditor::showCraftType(const QString& name) { emit craftTypeShown(name); }

void MissionEditor::showCraftTypeOf(int index) {
    const Platform p = platform();
    showCraftType(ToQString(CraftTypeName(p, FlightGroupCraftType(session_.doc, p, index))));
}

void MissionEditor::selectFlightGroup(int index) {
    if (!missionOpen()) return;
    session_.roster.currentIndex = static_cast<std::int16_t>(index);
    emit currentFlightGroupChanged(index);
}

void MissionEditor::stepFlightGroup(int step) {
    if (suppressed() || !live() || !isFlightGroup(currentFlightGroup())) return;
    StepCurrentEntry(session_.roster, flightGroupCount(), step > 0 ? 1 : -1);
    selectFlightGroup(currentFlightGroup());
}

void MissionEditor::hoverFlightGroup(int index) {
    if (!missionOpen()) return;
    session_.roster.hoverIndex = static_cast<std::int16_t>(index);
    showCraftTypeOf(index);
    emit flightGroupHovered(index);
}

bool MissionEditor::addFlightGroup() {
    if (!live()) return false;
    if (flightGroupCount() >= kMaxFlightGroups) {
        warn(QStringLiteral("Create Flight Group"),
             QStringLiteral("Quillmar can support only 100 Flight Groups.  "));
        return false;
    }
    if (!AddRosterEntry(session_.doc, platform(), session_.roster)) return false;
    showCraftTypeOf(currentFlightGroup());
    markChanged();
    emit flightGroupsChanged();
    return true;
}

bool MissionEditor::removeFlightGroup() {
    if (!live()) return false;
    const Platform p = platform();
    const int n = flightGroupCount();
    if (n <= 1) {
        warn(QStringLiteral("Delete Flight Group"),
             QStringLiteral("You must have at least 1 Flight Group!  "));
        return false;
    }
    if (!isFlightGroup(currentFlightGroup())) return false;

    // Removing is a cut: the flight group goes to the clipboard first.
    const int before = ClipboardCount(session_.clipboard, p);
    copyToClipboard();
    if (ClipboardCount(session_.clipboard, p) <= before) {
        warn(QStringLiteral("Delete Flight Group"),
             QStringLiteral("The Flight Group clipboard is presently full.  If you choose to "
                            "continue with this operation, the last flight group on the clipboard "
                            "will be overwritten.  Do you wish to continue?  "));
        return false;
    }
    if (!RemoveRosterEntry(session_.doc, p, session_.roster)) return false;
    showCraftTypeOf(currentFlightGroup());
    markChanged();
    emit flightGroupsChanged();
    return true;
}

bool MissionEditor::copyToClipboard() {
    if (!live()) return false;
    const CopyResult result = CopyFlightGroupToClipboard(
        session_.doc, platform(), currentFlightGroup(), session_.clipboard, session_.clipboardView);
    if (result == CopyResult::ClipboardFull) {
        warn(QStringLiteral("Flight Duplication Error"),
             QStringLiteral("The Flight Group clipboard can support only 100 objects.  "));
        return false;
    }
    if (result != CopyResult::Copied) return false;
    showCraftTypeOf(currentFlightGroup());
    emit clipboardChanged();
    return true;
}

bool MissionEditor::pasteFromClipboard() {
    if (!live()) return false;
    const int target = currentFlightGroup();
    if (!PasteFlightGroupFromClipboard(session_.doc, platform(), target, session_.clipboard,
                                       session_.clipboardView)) {
        return false;
    }
    showCraftTypeOf(target);
    markChanged();
    emit flightGroupsChanged();
    return true;
}

void MissionEditor::clearClipboardEntry() {
    if (!live()) return;
    const int m = ClipboardCount(session_.clipboard, platform());
    if (m == 0) return;
    if (m == 1) {
        clearClipboard();
        return;
    }
    RemoveClipboardEntry(session_.clipboard, platform(), session_.clipboardView);
    emit clipboardChanged();
}

void MissionEditor::clearClipboard() {
    if (!live()) return;
    ClearClipboardEntries(session_.clipboard, platform(), session_.clipboardView);
    showCraftType(QString());
    emit clipboardChanged();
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
    showCraftTypeOf(index);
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
