/*
 * Edits the message list of either game through one byte map: MessageLayoutOf gives each game's
 * record offsets, with kMessageNoField where a game has no such byte. The operations count,
 * insert, delete and renumber records in the loaded game's array. Insert and delete shift whole
 * records with CopyMessage, fill the new or freed slot from record kBlankSlot, write the new count
 * into the game's header and then renumber. MessageCount clamps the header's count to 0 through
 * kMaxMessages before any of these use it.
 */
#include "mission/core/message_ops.h"

#include <algorithm>

#include "editor/core/box_rules.h"

namespace qmr {

namespace {

constexpr MessageLayout TieMessageLayout() {
    using M = TieMessage;
    MessageLayout m;
    m.size = static_cast<int>(M::kSize);
    // TIE has one pair of triggers, while the XvT layout sets pairs to 2.
    m.pairs = 1;
    m.text = M::text.offset;
    m.textWidth = M::text.width;
    m.shortId = M::shortId.offset;
    m.shortIdWidth = M::shortId.width;
    m.delay = M::delay.offset;
    // The list joining the pairs has no byte of its own here: it shares
    // the pair's logic byte (the list is hidden on this game).
    m.setLogic = M::triggerLogic.offset;
    // Trigger controls 0 to 3 map to triggerA's bytes and 4 to 7 to triggerB's; all other controls
    // stay kMessageNoField except control 10, which is set below.
    m.trigger.fill(kMessageNoField);
    for (int k = 0; k < 4; ++k) {
        m.trigger[static_cast<std::size_t>(k)] = M::triggerA.offset + k;
        m.trigger[static_cast<std::size_t>(4 + k)] = M::triggerB.offset + k;
    }
    // The pair's logic byte stands apart, after the delay.
    m.trigger[10] = M::triggerLogic.offset;
    return m;
}

constexpr MessageLayout XvtMessageLayout() {
    using M = XvtMessage;
    static_assert(M::logicCD.offset == M::triggerA.offset + kMessageTriggerControls - 1,
                  "the XvT trigger area is 22 bytes in control order");
    MessageLayout m;
    m.size = static_cast<int>(M::kSize);
    m.pairs = 2;
    m.index = M::index.offset;
    m.text = M::text.offset;
    m.textWidth = M::text.width;
    m.sentToTeam = M::sentToTeam.offset;
    m.shortId = M::shortId.offset;
    m.shortIdWidth = M::shortId.width;
    m.delay = M::delay.offset;
    m.setLogic = M::setLogic.offset;
    // On XvT, control k is simply byte k of the trigger area, and the assert above ties the last
    // control to the logicCD byte.
    for (int k = 0; k < kMessageTriggerControls; ++k)
        m.trigger[static_cast<std::size_t>(k)] = M::triggerA.offset + k;
    return m;
}

constexpr MessageLayout NoMessageLayout() {
    MessageLayout m;
    m.trigger.fill(kMessageNoField);
    return m;
}

constexpr MessageLayout kTieMessageLayout = TieMessageLayout();
constexpr MessageLayout kXvtMessageLayout = XvtMessageLayout();
constexpr MessageLayout kNoMessageLayout = NoMessageLayout();

void SetMessageCount(MissionDocument& doc, Platform platform, int count) {
    const auto n = static_cast<std::int16_t>(count);
    if (platform == Platform::Xvt) doc.xvt.header.setInt16(XvtHeader::messageCount, n);
    else if (platform == Platform::TieFighter) doc.tie.header.setInt16(TieHeader::messageCount, n);
}

// Copies whole records within the live game's message array.
void CopyMessage(MissionDocument& doc, Platform platform, int from, int to) {
    if (platform == Platform::Xvt)
        doc.xvt.messages[static_cast<std::size_t>(to)] = doc.xvt.messages[static_cast<std::size_t>(from)];
    else if (platform == Platform::TieFighter)
        doc.tie.messages[static_cast<std::size_t>(to)] = doc.tie.messages[static_cast<std::size_t>(from)];
}

}  // namespace

const MessageLayout& MessageLayoutOf(Platform platform) {
    switch (platform) {
        case Platform::TieFighter: return kTieMessageLayout;
        case Platform::Xvt: return kXvtMessageLayout;
        default: return kNoMessageLayout;
    }
}

int MessageCount(const MissionDocument& doc, Platform platform) {
    if (platform == Platform::None) return 0;
    // A header count below 0 or above kMaxMessages is clamped, so a count of -5 gives 0.
    return std::clamp(doc.messageCount(platform), 0, kMaxMessages);
}

std::span<std::uint8_t> MessageBytes(MissionDocument& doc, Platform platform, int index) {
    // For Platform::None the count is 0, so every index is rejected before the TIE branch.
    if (index < 0 || index >= MessageCount(doc, platform)) return {};
    if (platform == Platform::Xvt) return doc.xvt.messages[static_cast<std::size_t>(index)].bytes;
    return doc.tie.messages[static_cast<std::size_t>(index)].bytes;
}

std::span<const std::uint8_t> MessageBytes(const MissionDocument& doc, Platform platform,
                                           int index) {
    return MessageBytes(const_cast<MissionDocument&>(doc), platform, index);
}

int InsertMessage(MissionDocument& doc, Platform platform, int selected) {
    if (platform == Platform::None) return -1;
    const int n = MessageCount(doc, platform);
    if (n >= kMaxMessages) return -1;
    // The new record goes after the selection. With 3 messages and selection 1, record 2 moves to
    // 3 and the blank lands at 2; a selection of -1, or any selection with an empty list, inserts
    // at 0.
    const int c = std::clamp(selected, -1, n - 1);
    for (int i = n; i >= c + 2; --i) CopyMessage(doc, platform, i - 1, i);
    CopyMessage(doc, platform, kBlankSlot, c + 1);
    SetMessageCount(doc, platform, n + 1);
    RenumberMessages(doc, platform);
    return c + 1;
}

int DeleteMessage(MissionDocument& doc, Platform platform, int selected) {
    const int n = MessageCount(doc, platform);
    if (selected < 0 || selected >= n) return -1;
    for (int i = selected; i < n - 1; ++i) CopyMessage(doc, platform, i + 1, i);
    CopyMessage(doc, platform, kBlankSlot, n - 1);
    SetMessageCount(doc, platform, n - 1);
    RenumberMessages(doc, platform);
    // The returned selection is the record now at the deleted index, or the new last one: deleting
    // 2 of 3 returns 1, and deleting the only record returns -1.
    if (n - 1 == 0) return -1;
    return std::min(selected, n - 2);
}

void RenumberMessages(MissionDocument& doc, Platform platform) {
    // Only XvT records carry an index field, and each is set to its position after a shift.
    if (platform != Platform::Xvt) return;
    const int n = MessageCount(doc, platform);
    for (int i = 0; i < n; ++i)
        doc.xvt.messages[static_cast<std::size_t>(i)].setInt16(XvtMessage::index,
                                                               static_cast<std::int16_t>(i));
}

DelayLines ShowDelay(std::uint8_t stored) {
    const TimeLines lines = ShowTimeUnits(stored);
    return DelayLines{lines.minutes, lines.seconds};
}

std::uint8_t StoreDelay(int minutesLine, int secondsLine) {
    return StoreTimeUnits(minutesLine, secondsLine);
}

std::span<const std::uint8_t> ShownTextPart(std::span<const std::uint8_t> field,
                                            std::size_t maxChars) {
    // The text is cut at the first NUL, then at maxChars, and then trailing spaces are dropped:
    // "HI  " followed by NUL gives "HI".
    std::size_t n = static_cast<std::size_t>(
        std::find(field.begin(), field.end(), std::uint8_t{0}) - field.begin());
    n = std::min(n, maxChars);
    while (n > 0 && field[n - 1] == ' ') --n;
    return field.first(n);
}

}  // namespace qmr
