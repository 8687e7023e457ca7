#include "editor/core/document_history.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace qmr {

namespace {

// Runs closer than this are recorded as one: fewer, slightly longer runs.
constexpr std::uint32_t kJoinGap = 8;
// Blocks compared at once before looking for the bytes that differ.
constexpr std::uint32_t kBlock = 256;

// ------------------------------------------------------------ what is recorded

// Every member of the document's types, in declaration order: recorded as
// bytes or as text, a part holding members of its own, or left out with
// the reason. A member added to one of these types must be named here:
// UndeclaredDocumentMembers counts the members of each type.
template <class V>
void DeclareMembers(QuestionSet& s, V& v) {
    v.text(s.texts);
    v.bytes(s.lengths);
    v.bytes(s.conditions);
    v.bytes(s.goals);
    // The questions editor's view state (session, officer, page).
    v.leave(s.session);
    v.leave(s.officer);
    v.leave(s.question);
}

template <class V>
void DeclareMembers(TieHalf& t, V& v) {
    v.bytes(t.header);
    v.bytes(t.flightGroups, DocumentPart::TieFlightGroups);
    v.bytes(t.messages);
    v.bytes(t.globalGoals);
    v.part(t.preMissionQuestions);
    v.part(t.postMissionQuestions);
    // Built from the flight groups: after a step it is built again.
    v.leave(t.globalGroupList);
}

template <class V>
void DeclareMembers(XvtHalf& x, V& v) {
    v.bytes(x.header);
    v.bytes(x.flightGroups, DocumentPart::XvtFlightGroups);
    v.bytes(x.goalStrings, DocumentPart::XvtGoalStrings);
    v.bytes(x.messages);
    v.bytes(x.globalGoals);
    v.bytes(x.teams);
    v.bytes(x.globalGoalStrings);
    v.text(x.description);
    // Built from the flight groups: after a step they are built again.
    v.leave(x.globalGroupList);
    v.leave(x.globalUnitList);
}

template <class V>
void DeclareMembers(Briefing& b, V& v) {
    v.bytes(b.eventCount);
    v.bytes(b.header);
    v.bytes(b.events);
    v.bytes(b.teamVisibility);
    v.text(b.strings);
}

template <class V>
void DeclareMembers(MissionDocument& d, V& v) {
    v.part(d.tie);
    v.part(d.xvt);
    v.part(d.briefings);
    // Bytes after the file's last section, written back as they were
    // read: no form edits them.
    v.leave(d.trailingBytes);
}

}  // namespace

// Lays the recorded members out as the recorder's regions and texts.
struct RegionCollector {
    DocumentRecorder& recorder;

    template <typename T>
    void bytes(T& member, DocumentPart part = DocumentPart::Other) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::uint32_t slotSize = 0;
        if constexpr (requires { member.size(); member[0]; })
            slotSize = part == DocumentPart::Other ? 0 : static_cast<std::uint32_t>(sizeof(member[0]));
        auto& regions = recorder.regions_;
        const std::uint32_t base = regions.empty() ? 0 : regions.back().base + regions.back().size;
        regions.push_back(DocumentRecorder::Region{reinterpret_cast<std::uint8_t*>(&member), base,
                                                   static_cast<std::uint32_t>(sizeof(T)), part,
                                                   slotSize});
    }
    void text(std::string& s) { recorder.texts_.push_back(&s); }
    template <std::size_t N>
    void text(std::array<std::string, N>& texts) {
        for (std::string& s : texts) text(s);
    }
    template <typename S>
    void part(S& s) {
        DeclareMembers(s, *this);
    }
    template <typename S, std::size_t N>
    void part(std::array<S, N>& parts) {
        for (S& s : parts) DeclareMembers(s, *this);
    }
    template <typename T>
    void leave(T&) {}
};

// ------------------------------------------------------------ the declaration's check

namespace {

// Converts to anything: the most of them that brace-initialize an
// aggregate is its number of members.
struct AnyMember {
    template <typename T>
    operator T() const;
};

template <typename T, typename... A>
constexpr std::size_t MemberCount() {
    if constexpr (requires { T{A{}..., AnyMember{}}; })
        return MemberCount<T, A..., AnyMember>();
    else
        return sizeof...(A);
}

// Counts the members DeclareMembers names for one type (not descending into
// its parts), each once.
struct MemberCounter {
    std::vector<const void*> seen;
    template <typename T>
    void bytes(T& member, DocumentPart = DocumentPart::Other) { seen.push_back(&member); }
    template <typename T>
    void text(T& member) { seen.push_back(&member); }
    template <typename T>
    void part(T& member) { seen.push_back(&member); }
    template <typename T>
    void leave(T& member) { seen.push_back(&member); }
};

template <typename S>
void CheckDeclared(const char* type, std::vector<std::string>& out) {
    static_assert(std::is_aggregate_v<S>);
    auto object = std::make_unique<S>();
    MemberCounter counter;
    DeclareMembers(*object, counter);
    std::vector<const void*> distinct = counter.seen;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    constexpr std::size_t members = MemberCount<S>();
    if (distinct.size() != members || counter.seen.size() != members)
        out.push_back(std::string(type) + ": " + std::to_string(members) + " members, " +
                      std::to_string(distinct.size()) + " declared");
}

}  // namespace

std::vector<std::string> UndeclaredDocumentMembers() {
    std::vector<std::string> out;
    CheckDeclared<MissionDocument>("MissionDocument", out);
    CheckDeclared<TieHalf>("TieHalf", out);
    CheckDeclared<XvtHalf>("XvtHalf", out);
    CheckDeclared<QuestionSet>("QuestionSet", out);
    CheckDeclared<Briefing>("Briefing", out);
    return out;
}

DocumentRecorder::DocumentRecorder(MissionDocument& doc) {
    RegionCollector collector{*this};
    DeclareMembers(doc, collector);
    // Filled straight from the document: a vector made to size would be
    // cleared first, and Rebase would copy the whole document once more.
    shadow_.reserve(regions_.back().base + regions_.back().size);
    for (const Region& r : regions_) shadow_.insert(shadow_.end(), r.data, r.data + r.size);
    shadowTexts_.reserve(texts_.size());
    for (const std::string* text : texts_) shadowTexts_.push_back(*text);
    saved_ = shadow_;
    savedTexts_ = shadowTexts_;
}

void DocumentRecorder::Rebase() {
    for (const Region& r : regions_) std::memcpy(shadow_.data() + r.base, r.data, r.size);
    for (std::size_t i = 0; i < texts_.size(); ++i) shadowTexts_[i] = *texts_[i];
    saved_ = shadow_;
    savedTexts_ = shadowTexts_;
    differingBytes_ = 0;
    differingTexts_ = 0;
}

void DocumentRecorder::WriteShadow(std::uint32_t position, const std::uint8_t* from,
                                   std::uint32_t length) {
    std::uint8_t* const shadow = shadow_.data() + position;
    const std::uint8_t* const saved = saved_.data() + position;
    // Branch-free, so that the compiler can count a long run many bytes at
    // a time.
    std::ptrdiff_t change = 0;
    for (std::uint32_t i = 0; i < length; ++i)
        change += static_cast<int>(from[i] != saved[i]) - static_cast<int>(shadow[i] != saved[i]);
    differingBytes_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(differingBytes_) + change);
    std::memcpy(shadow, from, length);
}

void DocumentRecorder::WriteShadowText(std::size_t index, const std::string& text) {
    const bool was = shadowTexts_[index] != savedTexts_[index];
    const bool is = text != savedTexts_[index];
    if (was != is) {
        if (is)
            ++differingTexts_;
        else
            --differingTexts_;
    }
    shadowTexts_[index] = text;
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
                WriteShadow(r.base + start, r.data + start, length);
                step.runs.push_back({r.base + start, length, data});
                i = last + 1;
                if (i >= end) break;
            }
        }
    }
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (*texts_[i] == shadowTexts_[i]) continue;
        step.texts.push_back({static_cast<std::uint32_t>(i), shadowTexts_[i], *texts_[i]});
        WriteShadowText(i, *texts_[i]);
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
            WriteShadow(position, from, n);
            left -= n;
            break;
        }
    };
    if (undo) {
        for (auto it = step.runs.rbegin(); it != step.runs.rend(); ++it) write(*it);
        for (auto it = step.texts.rbegin(); it != step.texts.rend(); ++it) {
            *texts_[it->index] = it->before;
            WriteShadowText(it->index, it->before);
        }
    } else {
        for (const auto& run : step.runs) write(run);
        for (const auto& text : step.texts) {
            *texts_[text.index] = text.after;
            WriteShadowText(text.index, text.after);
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

bool DocumentStep::changesNothing() const {
    // Every run that holds a byte holds its net change (see Absorb).
    for (const Run& run : runs)
        if (std::memcmp(bytes.data() + run.data, bytes.data() + run.data + run.length, run.length) != 0)
            return false;
    return std::all_of(texts.begin(), texts.end(),
                       [](const Text& t) { return t.before == t.after; });
}

std::size_t DocumentStep::memoryBytes() const {
    std::size_t n = sizeof(DocumentStep) + runs.capacity() * sizeof(Run) + bytes.capacity() +
                    texts.capacity() * sizeof(Text);
    for (const Text& t : texts) n += t.before.capacity() + t.after.capacity();
    return n;
}

void DocumentStep::Absorb(const DocumentStep& later) {
    // Runs may overlap. Every run that holds a byte keeps the byte's first
    // old value and its last new one, so that the runs may be written in
    // any order and each tells the net change of its bytes.
    for (const Run& run : later.runs) {
        const std::uint8_t* oldBytes = later.bytes.data() + run.data;
        const std::uint8_t* newBytes = oldBytes + run.length;
        bool inside = false;
        for (const Run& mine : runs) {
            const std::uint32_t from = std::max(mine.position, run.position);
            const std::uint32_t to = std::min(mine.position + mine.length, run.position + run.length);
            if (from >= to) continue;
            std::memcpy(bytes.data() + mine.data + mine.length + (from - mine.position),
                        newBytes + (from - run.position), to - from);
            inside = inside || (from == run.position && to == run.position + run.length);
        }
        if (inside) continue;
        // A run that lies in none of ours is added; where it overlaps ours,
        // its old bytes are ours.
        const auto data = static_cast<std::uint32_t>(bytes.size());
        bytes.insert(bytes.end(), oldBytes, oldBytes + run.length);
        bytes.insert(bytes.end(), newBytes, newBytes + run.length);
        for (const Run& mine : runs) {
            const std::uint32_t from = std::max(mine.position, run.position);
            const std::uint32_t to = std::min(mine.position + mine.length, run.position + run.length);
            if (from < to)
                std::memcpy(bytes.data() + data + (from - run.position),
                            bytes.data() + mine.data + (from - mine.position), to - from);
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
