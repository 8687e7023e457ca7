// Toolkit-free rules of the flight group roster and the flight group
// clipboard: inserting, removing, copying and pasting flight group slots
// (always together with their XvT goal strings), and the view state of a
// numbered list (scroll position, arrow states, colours by IFF code).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/mission_document.h"

namespace qmr {

// ---------------------------------------------------------------- list view

// Arrow states of a list (RosterView::upArrow / downArrow).
inline constexpr std::int16_t kUpDisabled = 0;
inline constexpr std::int16_t kUpEnabled = 1;
inline constexpr std::int16_t kUpPressed = 2;
inline constexpr std::int16_t kDownDisabled = 3;
inline constexpr std::int16_t kDownEnabled = 4;
inline constexpr std::int16_t kDownPressed = 5;
inline constexpr std::int16_t kArrowRecompute = -1;

inline constexpr std::int16_t kRosterLastRow = 9;
inline constexpr std::int16_t kClipboardLastRow = 4;
inline constexpr std::int16_t kNoCurrent = -9999;

// Packs an RGB colour as 0x00RRGGBB.
constexpr std::uint32_t Rgb(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

inline constexpr std::uint32_t kHoverRowColour = Rgb(0, 0, 128);
// Colours of a row whose IFF code has no column in the table.
inline constexpr std::uint32_t kUnknownIffText = Rgb(192, 192, 192);
inline constexpr std::uint32_t kUnknownIffBackground = Rgb(64, 64, 64);

// The text (row 0) and current-row background (row 1) colours per IFF
// code of a platform. Platform::None yields an all-zero table.
std::array<std::array<std::uint32_t, 6>, 2> IffColourTable(Platform platform);

// Colours of a row by the IFF code of its entry; codes above 5 get the
// grey fallback colours.
std::uint32_t RowTextColour(const RosterView& view, int iff);
std::uint32_t RowCurrentColour(const RosterView& view, int iff);

// Resets a list's view state: arrows disabled, `lastRow` as given, top 0,
// no arrow held, hover 0, row height 240 twips. The colour table is filled
// for TIE Fighter and XvT and left as it is for None. `currentIndex` is not
// touched. (The clipboard's entry count is its store's, `ClipboardCount`.)
void ResetListView(RosterView& view, Platform platform, std::int16_t lastRow);

// The caption of a row's number label: the entry number, or "" past the end.
std::string RowNumberCaption(const RosterView& view, int row, int count);
// The entry a row shows, or -1 when the row is past the end.
int EntryOfRow(const RosterView& view, int row, int count);

// Recomputes both arrow states from the visible rows, keeping a pressed arrow.
void UpdateArrowStates(RosterView& view, int count);

// One auto-scroll step for the list's held arrow (`heldArrowUp` names the
// arrow value meaning "up" for this list: 0 roster, 2 clipboard). Returns
// true when `topIndex` changed.
bool ScrollStep(RosterView& view, int count, std::int16_t heldArrowUp);

// The arrow of the list was released: nothing held, both arrows recomputed.
void ReleaseArrows(RosterView& view, int count);

// ---------------------------------------------------------------- flight group slots

int FlightGroupCount(const MissionDocument& doc, Platform platform);
void SetFlightGroupCount(MissionDocument& doc, Platform platform, int count);

// Byte fields of flight group slot `index` of the live half.
int FlightGroupIff(const MissionDocument& doc, Platform platform, int index);
int FlightGroupCraftType(const MissionDocument& doc, Platform platform, int index);
// The name field as stored (Windows-1252 bytes up to the first NUL).
std::string FlightGroupName(const MissionDocument& doc, Platform platform, int index);

// Inserts a new flight group directly after `current`, shifting the ones
// behind it up by one slot (with their goal strings). The new slot is a
// copy of the blank slot with `specialCraft`, `craftType` and `craftCount`
// 1 and the name "New Flight" padded with spaces. Returns the new index, or
// -1 when the mission already holds 100 flight groups. A `current` outside
// 0..count-1 appends after the last flight group.
int InsertFlightGroup(MissionDocument& doc, Platform platform, int current);

// Removes flight group `index`, shifting the ones behind it down by one
// slot (with their goal strings); the freed last slot becomes blank.
// Refused (false) for the only flight group or an index outside the mission.
bool DeleteFlightGroup(MissionDocument& doc, Platform platform, int index);

// ---------------------------------------------------------------- roster steps

// AddFlightGroup's document and view steps: insert after the current
// flight group, make it current and scroll it into the last row when the
// current row was the last visible one. False when the mission is full.
bool AddRosterEntry(MissionDocument& doc, Platform platform, RosterView& roster);

// RemoveFlightGroup's document and view steps once the flight group has
// been put on the clipboard: delete the current flight group, keep the
// list full, make its successor (or the new last one) current. False when
// refused (one flight group only, or no valid current flight group).
bool RemoveRosterEntry(MissionDocument& doc, Platform platform, RosterView& roster);

// Next / Previous: moves `currentIndex` by one within 0..count-1.
void StepCurrentEntry(RosterView& roster, int count, int delta);

// ---------------------------------------------------------------- clipboard

enum class CopyResult { Copied, ClipboardFull, NothingToCopy };

int ClipboardCount(const FlightGroupClipboard& clipboard, Platform platform);
int ClipboardIff(const FlightGroupClipboard& clipboard, Platform platform, int entry);
int ClipboardCraftType(const FlightGroupClipboard& clipboard, Platform platform, int entry);
std::string ClipboardName(const FlightGroupClipboard& clipboard, Platform platform, int entry);

// Appends a copy of flight group `index` (and its goal strings) to the
// clipboard, makes it the clipboard's current entry and scrolls the
// clipboard list so that it is visible in the last row. Entries of another
// platform are dropped first. The document is not changed.
CopyResult CopyFlightGroupToClipboard(const MissionDocument& doc, Platform platform, int index,
                                      FlightGroupClipboard& clipboard, RosterView& clipView);

// Overwrites flight group `target` (and its goal strings) with the
// clipboard's current entry. The count does not change; the clipboard is
// kept. False when there is no such entry or target.
bool PasteFlightGroupFromClipboard(MissionDocument& doc, Platform platform, int target,
                                   const FlightGroupClipboard& clipboard,
                                   const RosterView& clipView);

// "Clear Me": removes the clipboard's current entry (the only entry empties
// the clipboard as "Clear All" does) and keeps the list full.
void RemoveClipboardEntry(FlightGroupClipboard& clipboard, Platform platform,
                          RosterView& clipView);

// "Clear All": every entry gone; the clipboard's list is reset (its
// `currentIndex` stays as it was).
void ClearClipboardEntries(FlightGroupClipboard& clipboard, Platform platform,
                           RosterView& clipView);

}  // namespace qmr
