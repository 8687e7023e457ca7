// What an edit changed in the mission, taken from the document itself.
//
// The recorder keeps a shadow image of every byte of the document (the
// fixed-size records, the briefings' words, the variable texts). Capture
// compares the document with it and returns the bytes that differ, old and
// new, as one step; Apply writes a step's old or new bytes back. Because a
// step is read off the document rather than reported by the code that
// wrote it, no kind of edit can slip past the history.
//
// It also keeps the image of the document as last opened or saved, and
// counts the bytes and texts that differ from it as steps are captured and
// applied: whether the mission differs from its file is known at once.
//
// Which members of the document are recorded is declared once, in
// document_history.cpp; UndeclaredDocumentMembers tells whether a member
// of the document was left out of that declaration.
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
    // Whether every byte and text the step holds has the same old and new
    // value (keys typed into a box and taken back).
    bool changesNothing() const;
    // The heap the step holds, for the history's memory bound.
    std::size_t memoryBytes() const;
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

    // The document as it stands becomes the recorded state and the saved
    // state (after a load, a new mission, or a save, whose recomputed
    // briefing words are not an edit).
    void Rebase();
    // Whether the recorded state differs from the saved state in any byte
    // or text.
    bool DiffersFromSaved() const { return differingBytes_ != 0 || differingTexts_ != 0; }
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
    std::vector<std::uint8_t> saved_;
    std::vector<std::string> savedTexts_;
    std::size_t differingBytes_ = 0;
    std::size_t differingTexts_ = 0;

    friend struct RegionCollector;
    // Writes `length` new bytes at flat `position` of the shadow, keeping
    // the count of bytes that differ from the saved state.
    void WriteShadow(std::uint32_t position, const std::uint8_t* from, std::uint32_t length);
    void WriteShadowText(std::size_t index, const std::string& text);
};

// The members of the document's types that are neither recorded nor
// declared as left out (one line each: type and counts); empty when every
// member is declared.
std::vector<std::string> UndeclaredDocumentMembers();

}  // namespace qmr
