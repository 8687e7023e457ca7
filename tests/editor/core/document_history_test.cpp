/*
 * Tests DocumentRecorder, which turns changes to a MissionDocument into DocumentSteps made of byte
 * runs. Capture records what changed since the last capture. Apply writes a step's old bytes when
 * given true and its new bytes when given false. Absorb folds a later step into an earlier one,
 * Locate maps a run to a part and slot, and DiffersFromSaved compares the document with the state
 * set by Rebase. A second recorder that is never applied serves as a witness: its Capture is empty
 * only when the document matches what it last saw.
 */
#include "editor/core/document_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace qmr {
namespace {

// Writes that reach every kind of part the recorder watches.
struct Writer {
    MissionDocument& doc;
    std::mt19937 rng;

    void Any() {
        // Each case writes one random byte or string in a different part: TIE or XvT flight
        // groups, briefing events or strings, question texts, the description or the XvT header.
        switch (rng() % 7) {
            case 0: doc.tie.flightGroups[rng() % 101].bytes[rng() % 292] = rng() & 0xFF; break;
            case 1: doc.xvt.flightGroups[rng() % 101].bytes[rng() % 1378] = rng() & 0xFF; break;
            case 2: doc.briefings[rng() % 9].events[rng() % 1000][rng() % 6] = rng() & 0x7FFF; break;
            case 3: doc.briefings[rng() % 9].strings[rng() % 64] += char('a' + rng() % 26); break;
            case 4: doc.tie.postMissionQuestions.texts[rng() % 10] = std::to_string(rng()); break;
            case 5: doc.xvt.description[rng() % doc.xvt.description.size()] = 'x'; break;
            default: doc.xvt.header.bytes[rng() % 164] ^= 0x5A; break;
        }
    }
};

TEST(DocumentHistoryTest, StepsUndoToTheStartAndRedoToTheEndExactly) {
    auto doc = std::make_unique<MissionDocument>();
    DocumentRecorder recorder(*doc);
    DocumentRecorder start(*doc);  // never applied: tells whether the document is back at the start
    Writer writer{*doc, std::mt19937(7)};
    std::vector<DocumentStep> steps;
    // Each of the 300 steps holds one to three writes, so one step can cover several parts.
    for (int i = 0; i < 300; ++i) {
        for (int k = 0; k <= i % 3; ++k) writer.Any();
        steps.push_back(recorder.Capture());
    }
    EXPECT_TRUE(recorder.Capture().empty());
    auto end = std::make_unique<MissionDocument>(*doc);
    DocumentRecorder endWitness(*end);

    // Undo applies the steps newest first, and redo then applies them oldest first. This order
    // matters because later steps overwrite bytes that earlier ones wrote.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) recorder.Apply(*it, true);
    EXPECT_TRUE(start.Capture().empty());
    for (const auto& step : steps) recorder.Apply(step, false);
    // The end state: a recorder of the saved end copy, pointed at the redone
    // document's bytes through a copy back, finds nothing to record.
    *end = *doc;
    EXPECT_TRUE(endWitness.Capture().empty());
    // The recorder's own Apply leaves nothing pending for the next Capture.
    EXPECT_TRUE(recorder.Capture().empty());
}

TEST(DocumentHistoryTest, AFoldedStepKeepsTheFirstOldBytesAndTheLastNewOnes) {
    auto doc = std::make_unique<MissionDocument>();
    DocumentRecorder recorder(*doc);
    DocumentRecorder start(*doc);
    auto& name = doc->tie.flightGroups[3].bytes;
    // Typing "Ab", then a backspace and "c", then text beyond the first run.
    name[0] = 'A';
    DocumentStep step = recorder.Capture();
    name[1] = 'b';
    step.Absorb(recorder.Capture());
    name[1] = 'c';
    doc->briefings[2].strings[40] = "Tag";
    step.Absorb(recorder.Capture());
    name[0] = 'B';
    name[20] = 7;
    doc->briefings[2].strings[40] = "Tags";
    step.Absorb(recorder.Capture());

    // Undo restores the bytes from before the first capture, so name[0] returns to 0 even though
    // the folded step held 'A' and then 'B'.
    recorder.Apply(step, true);
    EXPECT_TRUE(start.Capture().empty());
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(doc->briefings[2].strings[40], "");
    recorder.Apply(step, false);
    EXPECT_EQ(name[0], 'B');
    EXPECT_EQ(name[1], 'c');
    EXPECT_EQ(name[20], 7);
    EXPECT_EQ(doc->briefings[2].strings[40], "Tags");
}

TEST(DocumentHistoryTest, AStepNamesTheFlightGroupItChanged) {
    auto doc = std::make_unique<MissionDocument>();
    DocumentRecorder recorder(*doc);
    // The XvT write comes first, yet the expected list puts the TIE flight group first, so runs
    // are not kept in the order they were written. Locate finds slot 42 from a byte at offset 100
    // of its record.
    doc->xvt.flightGroups[42].bytes[100] = 1;
    doc->tie.flightGroups[7].bytes[0] = 1;
    const DocumentStep step = recorder.Capture();
    std::vector<std::pair<DocumentPart, int>> found;
    for (const auto& run : step.runs) {
        int slot = -1;
        const DocumentPart part = recorder.Locate(run.position, slot);
        found.emplace_back(part, slot);
    }
    EXPECT_EQ(found, (std::vector<std::pair<DocumentPart, int>>{
                         {DocumentPart::TieFlightGroups, 7}, {DocumentPart::XvtFlightGroups, 42}}));
}

TEST(DocumentHistoryTest, TheEditorsViewOfTheQuestionsIsNotAnEdit) {
    auto doc = std::make_unique<MissionDocument>();
    DocumentRecorder recorder(*doc);
    // officer and question choose what the editor shows, and the recorder does not record them.
    doc->tie.preMissionQuestions.officer = 1;
    doc->tie.postMissionQuestions.question = 4;
    EXPECT_TRUE(recorder.Capture().empty());
}

TEST(DocumentHistoryTest, EveryMemberOfTheDocumentIsRecordedOrDeclaredLeftOut) {
    // Lists the members that are neither recorded nor declared left out, so every document member
    // must be one or the other.
    const std::vector<std::string> undeclared = UndeclaredDocumentMembers();
    EXPECT_TRUE(undeclared.empty()) << ::testing::PrintToString(undeclared);
}

TEST(DocumentHistoryTest, TheDocumentDiffersFromTheSavedStateExactlyWhenABytesOrTextDoes) {
    auto doc = std::make_unique<MissionDocument>();
    DocumentRecorder recorder(*doc);
    EXPECT_FALSE(recorder.DiffersFromSaved());
    std::uint8_t& byte = doc->xvt.teams[3].bytes[9];
    std::string& text = doc->briefings[4].strings[33];

    byte = 7;
    const DocumentStep first = recorder.Capture();
    EXPECT_TRUE(recorder.DiffersFromSaved());
    text = "Tag";
    const DocumentStep second = recorder.Capture();
    // DiffersFromSaved compares content, not steps: once the byte is back at 0 only the text
    // differs, and clearing the text makes the document equal to the saved state again.
    byte = 0;  // put back by hand: only the text differs now
    const DocumentStep third = recorder.Capture();
    EXPECT_TRUE(recorder.DiffersFromSaved());
    text.clear();
    const DocumentStep fourth = recorder.Capture();
    EXPECT_FALSE(recorder.DiffersFromSaved());

    // Undoing passes back through the same states, so after undoing fourth and third only the text
    // differs.
    recorder.Apply(fourth, true);
    recorder.Apply(third, true);
    EXPECT_TRUE(recorder.DiffersFromSaved());
    recorder.Apply(second, true);
    recorder.Apply(first, true);
    EXPECT_FALSE(recorder.DiffersFromSaved());
    recorder.Apply(first, false);
    // Rebase makes the current state, with first redone, the saved one; undoing first then makes
    // the document differ.
    recorder.Rebase();  // saved here
    EXPECT_FALSE(recorder.DiffersFromSaved());
    recorder.Apply(first, true);
    EXPECT_TRUE(recorder.DiffersFromSaved());
}

TEST(DocumentHistoryTest, AFoldedStepThatTakesItsBytesBackChangesNothing) {
    auto doc = std::make_unique<MissionDocument>();
    DocumentRecorder recorder(*doc);
    auto& name = doc->tie.flightGroups[0].bytes;
    name[0] = 'A';
    DocumentStep step = recorder.Capture();
    EXPECT_FALSE(step.changesNothing());
    name[1] = 'b';
    step.Absorb(recorder.Capture());
    name[1] = 0;
    name[0] = 0;
    step.Absorb(recorder.Capture());
    // Bytes that were changed and then all put back leave a folded step that changes nothing; a
    // later real edit makes it change something again.
    EXPECT_TRUE(step.changesNothing());
    doc->xvt.description += "x";
    step.Absorb(recorder.Capture());
    EXPECT_FALSE(step.changesNothing());
}

// Keys folded into one step write over each other's bytes in every way:
// runs inside runs, runs over the end of others, bytes put back. Undo must
// reach the start, redo the last state, and the step changes nothing
// exactly when the last state is the start.
TEST(DocumentHistoryTest, AFoldedStepOfOverlappingWritesRedoesTheLastState) {
    // Writes start below 24 and span at most 10 bytes, so they overlap within the first 33 bytes.
    // Seeds divisible by 3 write only 0 or 1, so writes often put back the bytes that were there
    // before.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        auto doc = std::make_unique<MissionDocument>();
        DocumentRecorder recorder(*doc);
        std::mt19937 rng(seed);
        auto& record = doc->tie.flightGroups[5].bytes;
        const auto first = record;
        DocumentStep step;
        for (int key = 0; key < 12; ++key) {
            const std::size_t from = rng() % 24, length = 1 + rng() % 10;
            for (std::size_t i = from; i < from + length; ++i)
                record[i] = static_cast<std::uint8_t>(seed % 3 == 0 ? rng() % 2 : rng() % 4);
            if (key == 0)
                step = recorder.Capture();
            else
                step.Absorb(recorder.Capture());
        }
        const auto last = record;
        // The step changes nothing exactly when the record ends as it began.
        EXPECT_EQ(step.changesNothing(), last == first) << seed;
        recorder.Apply(step, true);
        EXPECT_EQ(record, first) << seed;
        recorder.Apply(step, false);
        EXPECT_EQ(record, last) << seed;
        EXPECT_TRUE(recorder.Capture().empty()) << seed;
    }
}

}  // namespace
}  // namespace qmr
