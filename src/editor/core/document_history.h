// What an edit changed in the mission, taken from the document itself.
//
// The recorder keeps a shadow image of every byte of the document (the
// fixed-size records, the briefings' words, the variable texts). Capture
// compares the document with it and returns the bytes that differ, old and
// new, as one step; Apply writes a step's old or new bytes back. Because a
// step is read off the document rather than reported by the code that
// wrote it, no kind of edit can slip past the history.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/mission_document.h"

namespace qmr {

// The bytes of one step. Fixed-size parts of the document are numbered as
// one flat address space (see DocumentRecorder::Locate); texts by number.
struct DocumentStep {
    struct Run {
        std::uint32_t position;  // in the flat address space
        std::uint32_t length;
        std::uint32_t data;      // old bytes at data, new bytes at data + length
    };
    struct Text {
        std::uint32_t index;
        std::string before;
        std::string after;
    };
    std::vector<Run> runs;
    std::vector<std::uint8_t> bytes;
    std::vector<Text> texts;

    bool empty() const { return runs.empty() && texts.empty(); }
    // Folds a later step into this one: the old bytes stay this step's, the
    // new ones become the later step's.
    void Absorb(const DocumentStep& later);
};

// Which part of the document a flat position lies in.
enum class DocumentPart : std::uint8_t {
    Other,
    TieFlightGroups,
    XvtFlightGroups,
    XvtGoalStrings,
};

class DocumentRecorder {
public:
    explicit DocumentRecorder(MissionDocument& doc);

    // The document as it stands becomes the recorded state (after a load,
    // a new mission, or a change that is not an edit, like a save's
    // recomputed briefing words).
    void Rebase();
    // The bytes that changed since the recorded state, which then follows.
    DocumentStep Capture();
    // Writes the step's old (undo) or new (redo) bytes into the document
    // and the recorded state.
    void Apply(const DocumentStep& step, bool undo);

    // For a flat position: its part, and the slot (record index) in it.
    DocumentPart Locate(std::uint32_t position, int& slot) const;

private:
    struct Region {
        std::uint8_t* data;
        std::uint32_t base;
        std::uint32_t size;
        DocumentPart part;
        std::uint32_t slotSize;
    };
    std::vector<Region> regions_;
    std::vector<std::string*> texts_;
    std::vector<std::uint8_t> shadow_;
    std::vector<std::string> shadowTexts_;

    template <typename T>
    void Add(T& member, DocumentPart part = DocumentPart::Other, std::uint32_t slotSize = 0);
};

}  // namespace qmr
