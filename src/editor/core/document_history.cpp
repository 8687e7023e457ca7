#include "editor/core/document_history.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace qmr {

namespace {

// Runs closer than this are recorded as one: fewer, slightly longer runs.
constexpr std::uint32_t kJoinGap = 8;
// Blocks compared at once before looking for the bytes that differ.
constexpr std::uint32_t kBlock = 256;

}  // namespace

template <typename T>
void DocumentRecorder::Add(T& member, DocumentPart part, std::uint32_t slotSize) {
    static_assert(std::is_trivially_copyable_v<T>);
    const std::uint32_t base =
        regions_.empty() ? 0 : regions_.back().base + regions_.back().size;
    regions_.push_back(Region{reinterpret_cast<std::uint8_t*>(&member), base,
                              static_cast<std::uint32_t>(sizeof(T)), part, slotSize});
}

DocumentRecorder::DocumentRecorder(MissionDocument& doc) {
    TieHalf& tie = doc.tie;
    Add(tie.header);
    Add(tie.flightGroups, DocumentPart::TieFlightGroups, sizeof(TieFlightGroup));
    Add(tie.messages);
    Add(tie.globalGoals);
    // The global group and unit lists are built from the flight groups:
    // after a step they are built again, not restored.
    for (QuestionSet* set : {&tie.preMissionQuestions, &tie.postMissionQuestions}) {
        // The editor's view state (session, officer, question) is not part
        // of the mission.
        Add(set->lengths);
        Add(set->conditions);
        Add(set->goals);
        for (std::string& text : set->texts) texts_.push_back(&text);
    }
    XvtHalf& xvt = doc.xvt;
    Add(xvt.header);
    Add(xvt.flightGroups, DocumentPart::XvtFlightGroups, sizeof(XvtFlightGroup));
    Add(xvt.goalStrings, DocumentPart::XvtGoalStrings, sizeof(XvtGoalStrings));
    Add(xvt.messages);
    Add(xvt.globalGoals);
    Add(xvt.teams);
    Add(xvt.globalGoalStrings);
    texts_.push_back(&xvt.description);
    for (Briefing& b : doc.briefings) {
        Add(b.eventCount);
        Add(b.header);
        Add(b.events);
        Add(b.teamVisibility);
        for (std::string& s : b.strings) texts_.push_back(&s);
    }
    shadow_.resize(regions_.back().base + regions_.back().size);
    shadowTexts_.resize(texts_.size());
    Rebase();
}

void DocumentRecorder::Rebase() {
    for (const Region& r : regions_) std::memcpy(shadow_.data() + r.base, r.data, r.size);
    for (std::size_t i = 0; i < texts_.size(); ++i) shadowTexts_[i] = *texts_[i];
}

DocumentStep DocumentRecorder::Capture() {
    DocumentStep step;
    for (const Region& r : regions_) {
        std::uint8_t* const shadow = shadow_.data() + r.base;
        if (std::memcmp(r.data, shadow, r.size) == 0) continue;
        std::uint32_t i = 0;
        while (i < r.size) {
            const std::uint32_t block = std::min(kBlock, r.size - i);
            if (std::memcmp(r.data + i, shadow + i, block) == 0) {
                i += block;
                continue;
            }
            const std::uint32_t end = i + block;
            while (i < end) {
                if (r.data[i] == shadow[i]) {
                    ++i;
                    continue;
                }
                // A run of differing bytes, joined across short equal gaps.
                const std::uint32_t start = i;
                std::uint32_t last = i;
                while (i < r.size && i - last <= kJoinGap) {
                    if (r.data[i] != shadow[i]) last = i;
                    ++i;
                }
                const std::uint32_t length = last - start + 1;
                const auto data = static_cast<std::uint32_t>(step.bytes.size());
                step.bytes.insert(step.bytes.end(), shadow + start, shadow + start + length);
                step.bytes.insert(step.bytes.end(), r.data + start, r.data + start + length);
                std::memcpy(shadow + start, r.data + start, length);
                step.runs.push_back({r.base + start, length, data});
                i = last + 1;
                if (i >= end) break;
            }
        }
    }
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (*texts_[i] == shadowTexts_[i]) continue;
        step.texts.push_back({static_cast<std::uint32_t>(i), shadowTexts_[i], *texts_[i]});
        shadowTexts_[i] = *texts_[i];
    }
    // A history holds thousands of steps: each keeps only what it needs.
    step.runs.shrink_to_fit();
    step.bytes.shrink_to_fit();
    step.texts.shrink_to_fit();
    return step;
}

void DocumentRecorder::Apply(const DocumentStep& step, bool undo) {
    auto write = [&](const DocumentStep::Run& run) {
        const std::uint8_t* from = step.bytes.data() + run.data + (undo ? 0 : run.length);
        std::uint32_t position = run.position;
        std::uint32_t left = run.length;
        // A run never crosses regions (it is found inside one).
        for (const Region& r : regions_) {
            if (position < r.base || position >= r.base + r.size) continue;
            const std::uint32_t offset = position - r.base;
            const std::uint32_t n = std::min(left, r.size - offset);
            std::memcpy(r.data + offset, from, n);
            std::memcpy(shadow_.data() + position, from, n);
            left -= n;
            break;
        }
    };
    if (undo) {
        for (auto it = step.runs.rbegin(); it != step.runs.rend(); ++it) write(*it);
        for (auto it = step.texts.rbegin(); it != step.texts.rend(); ++it) {
            *texts_[it->index] = it->before;
            shadowTexts_[it->index] = it->before;
        }
    } else {
        for (const auto& run : step.runs) write(run);
        for (const auto& text : step.texts) {
            *texts_[text.index] = text.after;
            shadowTexts_[text.index] = text.after;
        }
    }
}

DocumentPart DocumentRecorder::Locate(std::uint32_t position, int& slot) const {
    slot = -1;
    for (const Region& r : regions_) {
        if (position < r.base || position >= r.base + r.size) continue;
        if (r.slotSize != 0) slot = static_cast<int>((position - r.base) / r.slotSize);
        return r.part;
    }
    return DocumentPart::Other;
}

void DocumentStep::Absorb(const DocumentStep& later) {
    // Each run of the later step either lies inside one of ours (its new
    // bytes replace ours there) or is added with its own old bytes.
    for (const Run& run : later.runs) {
        const std::uint8_t* oldBytes = later.bytes.data() + run.data;
        const std::uint8_t* newBytes = oldBytes + run.length;
        bool merged = false;
        for (Run& mine : runs) {
            if (run.position < mine.position ||
                run.position + run.length > mine.position + mine.length)
                continue;
            std::memcpy(bytes.data() + mine.data + mine.length + (run.position - mine.position),
                        newBytes, run.length);
            merged = true;
            break;
        }
        if (merged) continue;
        // Bytes of the later run already in one of ours keep our old value.
        const auto data = static_cast<std::uint32_t>(bytes.size());
        bytes.insert(bytes.end(), oldBytes, oldBytes + run.length);
        bytes.insert(bytes.end(), newBytes, newBytes + run.length);
        for (const Run& mine : runs) {
            const std::uint32_t from = std::max(mine.position, run.position);
            const std::uint32_t to =
                std::min(mine.position + mine.length, run.position + run.length);
            for (std::uint32_t p = from; p < to; ++p)
                bytes[data + (p - run.position)] = bytes[mine.data + (p - mine.position)];
        }
        runs.push_back({run.position, run.length, data});
    }
    for (const Text& text : later.texts) {
        auto it = std::find_if(texts.begin(), texts.end(),
                               [&](const Text& t) { return t.index == text.index; });
        if (it != texts.end())
            it->after = text.after;
        else
            texts.push_back(text);
    }
}

}  // namespace qmr
