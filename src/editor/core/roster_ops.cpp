/*
 * Implements the flight group roster and clipboard operations on the TIE Fighter or XvT half of a
 * MissionDocument, plus the scroll and arrow state of the numbered lists that show them. Slot
 * edits move whole flight group records with OpenSlot and CloseSlot (on XvT the goal string array
 * moves the same way), then write the new count into the platform's header. The roster and
 * clipboard steps wrap these edits and adjust a RosterView's topIndex and currentIndex so the
 * visible rows stay filled. The clipboard holds records of one platform only: ClipboardCount is 0
 * whenever its platform is not the live one, so every clipboard accessor and paste refuses. The
 * list view functions map rows to entries through EntryOfRow, so captions and arrow states agree
 * on which entries are visible.
 */
#include "editor/core/roster_ops.h"

#include <algorithm>

namespace qmr {

namespace {

// Only these two platforms have a document half that the functions below edit; any other value
// makes counts 0 and edits refuse.
bool IsLive(Platform platform) {
    return platform == Platform::TieFighter || platform == Platform::Xvt;
}

// Text colour and current-row background per IFF code.
constexpr std::array<std::uint32_t, 6> kTextColours{
    Rgb(0, 192, 0), Rgb(192, 0, 0), Rgb(0, 192, 192), Rgb(192, 0, 192), Rgb(255, 0, 0),
    Rgb(255, 0, 255)};
// Indexed by IFF code 0..5 like kTextColours; IffColourTable replaces column 3 of both arrays for
// XvT.
constexpr std::array<std::uint32_t, 6> kCurrentColours{
    Rgb(0, 64, 0), Rgb(64, 0, 0), Rgb(0, 64, 64), Rgb(64, 0, 64), Rgb(64, 0, 0), Rgb(64, 0, 64)};

// Bound for the slot accessors, one past kMaxFlightGroups, so they read any stored slot, not only
// those below the mission's count.
constexpr int kSlots = kMaxFlightGroups + 1;

// Keeps a stored or requested count within 0..kMaxFlightGroups, so a corrupt header count cannot
// drive the slot loops past the arrays.
int ClampedCount(int count) { return std::clamp(count, 0, kMaxFlightGroups); }

}  // namespace

// ---------------------------------------------------------------- list view

std::array<std::array<std::uint32_t, 6>, 2> IffColourTable(Platform platform) {
    std::array<std::array<std::uint32_t, 6>, 2> table{};
    // Platform::None gets the all-zero table that the value initialisation above produced.
    if (!IsLive(platform)) return table;
    table[0] = kTextColours;
    table[1] = kCurrentColours;
    if (platform == Platform::Xvt) {
        table[0][3] = Rgb(192, 192, 0);
        table[1][3] = Rgb(64, 64, 0);
    }
    return table;
}

std::uint32_t RowTextColour(const RosterView& view, int iff) {
    // Codes outside 0..5 would index past the six columns, so they take the grey fallback instead.
    if (iff < 0 || iff > 5) return kUnknownIffText;
    return view.iffColours[0][static_cast<std::size_t>(iff)];
}

std::uint32_t RowCurrentColour(const RosterView& view, int iff) {
    if (iff < 0 || iff > 5) return kUnknownIffBackground;
    return view.iffColours[1][static_cast<std::size_t>(iff)];
}

void ResetListView(RosterView& view, Platform platform, std::int16_t lastRow) {
    view.upArrow = kUpDisabled;
    view.downArrow = kDownDisabled;
    view.lastRow = lastRow;
    view.topIndex = 0;
    view.heldArrow = -1;
    view.hoverIndex = 0;
    view.rowHeight = 240;
    // For a platform that is not live, the previous colour table is kept rather than zeroed.
    if (IsLive(platform)) view.iffColours = IffColourTable(platform);
}

int EntryOfRow(const RosterView& view, int row, int count) {
    const int entry = view.topIndex + row;
    // Example: topIndex 3 and row 2 give entry 5; with count 5 the test 5 + 1 > 5 gives -1, and
    // with count 6 entry 5 is returned.
    if (row < 0 || row > view.lastRow || entry < 0 || entry + 1 > count) return -1;
    return entry;
}

std::string RowNumberCaption(const RosterView& view, int row, int count) {
    const int entry = EntryOfRow(view, row, count);
    // Captions are one-based: entry 4 shows "5".
    return entry < 0 ? std::string() : std::to_string(entry + 1);
}

void UpdateArrowStates(RosterView& view, int count) {
    if (view.upArrow != kUpPressed) {
        // Row 0 shows an entry and it is not the first one.
        view.upArrow = (EntryOfRow(view, 0, count) > 0) ? kUpEnabled : kUpDisabled;
    }
    if (view.downArrow != kDownPressed) {
        // The last row shows an entry and it is not the last one.
        const int last = EntryOfRow(view, view.lastRow, count);
        // Example: lastRow 9, topIndex 0, count 10 gives last 9, and 9 + 1 == 10 disables the down
        // arrow; with count 11 it is enabled.
        view.downArrow = (last >= 0 && last + 1 != count) ? kDownEnabled : kDownDisabled;
    }
}

bool ScrollStep(RosterView& view, int count, std::int16_t heldArrowUp) {
    const std::int16_t before = view.topIndex;
    // Only the two held values heldArrowUp and heldArrowUp + 1 scroll; any other value, including
    // -1, changes nothing and returns false.
    if (view.heldArrow == heldArrowUp) {
        // A disabled arrow neither scrolls nor becomes pressed.
        if (view.upArrow == kUpDisabled) return false;
        if (view.topIndex > 0) --view.topIndex;
        // The arrow is marked pressed even when topIndex is already 0, so it stays pressed until
        // ReleaseArrows.
        view.upArrow = kUpPressed;
    } else if (view.heldArrow == heldArrowUp + 1) {
        if (view.downArrow == kDownDisabled) return false;
        // The top row stops at count - lastRow - 1 so the last row still shows the last entry.
        // Example: count 15, lastRow 9 stops at top 5, showing entries 5..14.
        if (view.topIndex < count - view.lastRow - 1) ++view.topIndex;
        view.downArrow = kDownPressed;
    }
    return view.topIndex != before;
}

void ReleaseArrows(RosterView& view, int count) {
    view.heldArrow = -1;
    // The pressed states must be cleared first, because UpdateArrowStates leaves an arrow that is
    // still pressed untouched.
    view.upArrow = kArrowRecompute;
    view.downArrow = kArrowRecompute;
    UpdateArrowStates(view, count);
}

// ---------------------------------------------------------------- flight group slots

int FlightGroupCount(const MissionDocument& doc, Platform platform) {
    if (!IsLive(platform)) return 0;
    return ClampedCount(doc.flightGroupCount(platform));
}

void SetFlightGroupCount(MissionDocument& doc, Platform platform, int count) {
    // The count is clamped before the int16 cast, so values out of range cannot wrap; a platform
    // other than the two live ones writes nothing.
    const auto n = static_cast<std::int16_t>(ClampedCount(count));
    if (platform == Platform::Xvt) {
        doc.xvt.header.setInt16(XvtHeader::flightGroupCount, n);
    } else if (platform == Platform::TieFighter) {
        doc.tie.header.setInt16(TieHeader::flightGroupCount, n);
    }
}

int FlightGroupIff(const MissionDocument& doc, Platform platform, int index) {
    if (index < 0 || index >= kSlots) return 0;
    const auto i = static_cast<std::size_t>(index);
    // Any platform other than XvT reads the TIE Fighter half; an index outside 0..kSlots-1 yields
    // 0.
    return platform == Platform::Xvt ? doc.xvt.flightGroups[i].byte(XvtFlightGroup::iff)
                                     : doc.tie.flightGroups[i].byte(TieFlightGroup::iff);
}

int FlightGroupCraftType(const MissionDocument& doc, Platform platform, int index) {
    if (index < 0 || index >= kSlots) return 0;
    const auto i = static_cast<std::size_t>(index);
    return platform == Platform::Xvt ? doc.xvt.flightGroups[i].byte(XvtFlightGroup::craftType)
                                     : doc.tie.flightGroups[i].byte(TieFlightGroup::craftType);
}

std::string FlightGroupName(const MissionDocument& doc, Platform platform, int index) {
    if (index < 0 || index >= kSlots) return {};
    const auto i = static_cast<std::size_t>(index);
    return platform == Platform::Xvt ? doc.xvt.flightGroups[i].text(XvtFlightGroup::name)
                                     : doc.tie.flightGroups[i].text(TieFlightGroup::name);
}

namespace {

template <typename FlightGroup>
void PrepareNewFlightGroup(FlightGroup& fg) {
    // The name is padded with spaces, not NULs, to the field width.
    fg.setByte(FlightGroup::specialCraft, 1);
    fg.setByte(FlightGroup::craftType, 1);
    fg.setByte(FlightGroup::craftCount, 1);
    fg.setRawText(FlightGroup::name, "New Flight", ' ');
}

// Moves slots first..count-1 up by one (highest first) and blanks `first`.
template <typename Array>
void OpenSlot(Array& slots, int first, int count) {
    // Copies run from the highest slot down, so no record is overwritten before it has moved.
    // Example: first 3, count 5 copies 4 to 5, then 3 to 4, and then blanks slot 3. Slot count
    // must exist in the array.
    for (int i = count; i > first; --i) {
        slots[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>(i - 1)];
    }
    slots[static_cast<std::size_t>(first)] = slots[kBlankSlot];
}

// Moves slots index+1..count-1 down by one (lowest first) and blanks count-1.
template <typename Array>
void CloseSlot(Array& slots, int index, int count) {
    // Copies run from the lowest slot up. Example: index 1, count 4 copies 2 to 1, then 3 to 2,
    // and then blanks slot 3.
    for (int i = index; i < count - 1; ++i) {
        slots[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>(i + 1)];
    }
    slots[static_cast<std::size_t>(count - 1)] = slots[kBlankSlot];
}

}  // namespace

int InsertFlightGroup(MissionDocument& doc, Platform platform, int current) {
    if (!IsLive(platform)) return -1;
    const int n = FlightGroupCount(doc, platform);
    if (n >= kMaxFlightGroups) return -1;
    // A current index out of range appends: with n 0 this gives slot 0, and with n 5 it gives slot
    // 5.
    if (current < 0 || current > n - 1) current = n - 1;
    const int slot = current + 1;
    if (platform == Platform::Xvt) {
        // Flight groups and goal strings are shifted by the same slot, so goal strings keep
        // belonging to their flight group.
        OpenSlot(doc.xvt.flightGroups, slot, n);
        OpenSlot(doc.xvt.goalStrings, slot, n);
        PrepareNewFlightGroup(doc.xvt.flightGroups[static_cast<std::size_t>(slot)]);
    } else {
        OpenSlot(doc.tie.flightGroups, slot, n);
        PrepareNewFlightGroup(doc.tie.flightGroups[static_cast<std::size_t>(slot)]);
    }
    // The count is written only after the slots have moved, because OpenSlot needs the old count
    // n.
    SetFlightGroupCount(doc, platform, n + 1);
    return slot;
}

bool DeleteFlightGroup(MissionDocument& doc, Platform platform, int index) {
    if (!IsLive(platform)) return false;
    const int n = FlightGroupCount(doc, platform);
    // Refusing n <= 1 keeps at least one flight group in the mission.
    if (n <= 1 || index < 0 || index >= n) return false;
    if (platform == Platform::Xvt) {
        CloseSlot(doc.xvt.flightGroups, index, n);
        CloseSlot(doc.xvt.goalStrings, index, n);
    } else {
        CloseSlot(doc.tie.flightGroups, index, n);
    }
    SetFlightGroupCount(doc, platform, n - 1);
    return true;
}

// ---------------------------------------------------------------- roster steps

bool AddRosterEntry(MissionDocument& doc, Platform platform, RosterView& roster) {
    const int added = InsertFlightGroup(doc, platform, roster.currentIndex);
    if (added < 0) return false;
    roster.currentIndex = static_cast<std::int16_t>(added);
    // Scrolls by one row when the new entry lands just below the visible rows. Example: topIndex
    // 0, lastRow 9, current 9 gives added 10; 0 + 9 < 10 sets topIndex to 1.
    if (roster.topIndex + roster.lastRow < roster.currentIndex) ++roster.topIndex;
    return true;
}

bool RemoveRosterEntry(MissionDocument& doc, Platform platform, RosterView& roster) {
    // n is the count before the deletion, which the adjustments below rely on.
    const int n = FlightGroupCount(doc, platform);
    const int c = roster.currentIndex;
    if (!DeleteFlightGroup(doc, platform, c)) return false;
    // Keep the visible rows filled: the list loses one entry at its end.
    if (roster.topIndex > (n - 1) - (roster.lastRow + 1) && roster.topIndex > 0) --roster.topIndex;
    // A deleted last entry moves current to the new last one, n - 2. Otherwise current keeps its
    // index, which now holds the successor.
    if (c > n - 2) roster.currentIndex = static_cast<std::int16_t>(n - 2);
    return true;
}

void StepCurrentEntry(RosterView& roster, int count, int delta) {
    // Only the sign of delta matters; the step is always one entry.
    if (delta > 0 && roster.currentIndex < count - 1) ++roster.currentIndex;
    if (delta < 0 && roster.currentIndex > 0) --roster.currentIndex;
}

// ---------------------------------------------------------------- clipboard

int ClipboardCount(const FlightGroupClipboard& clipboard, Platform platform) {
    if (!IsLive(platform) || clipboard.platform != platform) return 0;
    const std::size_t n = platform == Platform::Xvt ? clipboard.xvtFlightGroups.size()
                                                    : clipboard.tieFlightGroups.size();
    // Entries beyond kCapacity are never reported, even if the vectors hold more.
    return static_cast<int>(std::min<std::size_t>(n, FlightGroupClipboard::kCapacity));
}

int ClipboardIff(const FlightGroupClipboard& clipboard, Platform platform, int entry) {
    if (entry < 0 || entry >= ClipboardCount(clipboard, platform)) return 0;
    const auto i = static_cast<std::size_t>(entry);
    return platform == Platform::Xvt ? clipboard.xvtFlightGroups[i].byte(XvtFlightGroup::iff)
                                     : clipboard.tieFlightGroups[i].byte(TieFlightGroup::iff);
}

int ClipboardCraftType(const FlightGroupClipboard& clipboard, Platform platform, int entry) {
    if (entry < 0 || entry >= ClipboardCount(clipboard, platform)) return 0;
    const auto i = static_cast<std::size_t>(entry);
    return platform == Platform::Xvt
               ? clipboard.xvtFlightGroups[i].byte(XvtFlightGroup::craftType)
               : clipboard.tieFlightGroups[i].byte(TieFlightGroup::craftType);
}

std::string ClipboardName(const FlightGroupClipboard& clipboard, Platform platform, int entry) {
    if (entry < 0 || entry >= ClipboardCount(clipboard, platform)) return {};
    const auto i = static_cast<std::size_t>(entry);
    return platform == Platform::Xvt ? clipboard.xvtFlightGroups[i].text(XvtFlightGroup::name)
                                     : clipboard.tieFlightGroups[i].text(TieFlightGroup::name);
}

CopyResult CopyFlightGroupToClipboard(const MissionDocument& doc, Platform platform, int index,
                                      FlightGroupClipboard& clipboard, RosterView& clipView) {
    if (!IsLive(platform) || index < 0 || index >= FlightGroupCount(doc, platform)) {
        return CopyResult::NothingToCopy;
    }
    if (clipboard.platform != platform) {
        // The entries always have the live platform's layout.
        clipboard.Clear();
        clipboard.platform = platform;
    }
    const int m = ClipboardCount(clipboard, platform);
    if (m >= FlightGroupClipboard::kCapacity) return CopyResult::ClipboardFull;
    const auto i = static_cast<std::size_t>(index);
    if (platform == Platform::Xvt) {
        // On XvT both vectors grow together so that entry m has its goal strings at position m.
        clipboard.xvtFlightGroups.push_back(doc.xvt.flightGroups[i]);
        clipboard.goalStrings.push_back(doc.xvt.goalStrings[i]);
    } else {
        clipboard.tieFlightGroups.push_back(doc.tie.flightGroups[i]);
    }
    // m is the index the appended entry received.
    clipView.currentIndex = static_cast<std::int16_t>(m);
    if (clipView.topIndex + clipView.lastRow < clipView.currentIndex) {
        // Puts the new entry on the last visible row. Example: lastRow 4, m 7, topIndex 0 sets
        // topIndex to 3, showing entries 3..7.
        clipView.topIndex = static_cast<std::int16_t>(clipView.currentIndex - clipView.lastRow);
    }
    return CopyResult::Copied;
}

bool PasteFlightGroupFromClipboard(MissionDocument& doc, Platform platform, int target,
                                   const FlightGroupClipboard& clipboard,
                                   const RosterView& clipView) {
    const int entry = clipView.currentIndex;
    // A clipboard of another platform has count 0, so pasting it is refused here.
    if (entry < 0 || entry >= ClipboardCount(clipboard, platform)) return false;
    if (target < 0 || target >= FlightGroupCount(doc, platform)) return false;
    const auto e = static_cast<std::size_t>(entry);
    const auto t = static_cast<std::size_t>(target);
    if (platform == Platform::Xvt) {
        doc.xvt.flightGroups[t] = clipboard.xvtFlightGroups[e];
        // A goal string vector shorter than the flight groups falls back to the blank slot's goal
        // strings.
        doc.xvt.goalStrings[t] = e < clipboard.goalStrings.size()
                                     ? clipboard.goalStrings[e]
                                     : doc.xvt.goalStrings[kBlankSlot];
    } else {
        doc.tie.flightGroups[t] = clipboard.tieFlightGroups[e];
    }
    return true;
}

void RemoveClipboardEntry(FlightGroupClipboard& clipboard, Platform platform,
                          RosterView& clipView) {
    const int m = ClipboardCount(clipboard, platform);
    const int c = clipView.currentIndex;
    // With zero or one entry the whole clipboard is cleared and its view reset, as Clear All does.
    if (m <= 1) {
        ClearClipboardEntries(clipboard, platform, clipView);
        return;
    }
    if (c < 0 || c >= m) return;
    const auto at = static_cast<std::ptrdiff_t>(c);
    if (platform == Platform::Xvt) {
        clipboard.xvtFlightGroups.erase(clipboard.xvtFlightGroups.begin() + at);
        // The goal string is erased only when one exists at that position, so a shorter goal
        // string vector is not indexed past its end.
        if (at < static_cast<std::ptrdiff_t>(clipboard.goalStrings.size())) {
            clipboard.goalStrings.erase(clipboard.goalStrings.begin() + at);
        }
    } else {
        clipboard.tieFlightGroups.erase(clipboard.tieFlightGroups.begin() + at);
    }
    // Same scroll and current adjustment as RemoveRosterEntry, with m as the count before the
    // removal.
    if (clipView.topIndex > (m - 1) - (clipView.lastRow + 1) && clipView.topIndex > 0) {
        --clipView.topIndex;
    }
    if (c > m - 2) clipView.currentIndex = static_cast<std::int16_t>(m - 2);
}

void ClearClipboardEntries(FlightGroupClipboard& clipboard, Platform platform,
                           RosterView& clipView) {
    clipboard.Clear();
    const std::int16_t current = clipView.currentIndex;
    // Resets the list to the clipboard's five rows (last row 4) and disabled arrows; the colour
    // table is refreshed for a live platform only.
    ResetListView(clipView, platform, kClipboardLastRow);
    clipView.currentIndex = current;
}

}  // namespace qmr
