/*
 * Reads and writes a mission file in either of two formats as seven numbered steps: the header,
 * flight groups, radio messages, global goals, the briefing step, and two format-specific
 * sections. Loading passes a Loading bundle through LoadStep, which seeks to the 1-based
 * SessionState::filePosition, reads one section and, on success, stores the 1-based position just
 * after it. Fail keeps only the first error in state.errorCode and the message. LoadMission runs
 * the steps twice, first into local header images only and then into the document, so a refused
 * file changes nothing. Saving runs the same step numbers through FileTransfer into one output
 * buffer sized by FileSizeBound, stopping at the first writeError.
 */
#include "document/mission_file.h"

#include <algorithm>
#include <memory>

#include "document/byte_cursor.h"
#include "document/codecs.h"

namespace qmr {
namespace {

// Section names for TIE Fighter files, indexed by step number 0..6; step 4 makes the message "The
// file ends inside its briefing."
constexpr const char* kSectionNames[] = {
    "header", "flight groups", "radio messages", "global goals", "briefing",
    "pre-mission questions", "post-mission questions"};
// XvT section names, indexed the same way as kSectionNames, so each step number has a name in both
// tables.
constexpr const char* kXvtSectionNames[] = {
    "header", "flight groups", "radio messages", "global goals", "teams and briefings",
    "goal strings", "description"};

// One run of the loading steps: into a document, or (the check that runs
// before anything is stored) into nothing but the two header images, which
// the later steps read their counts from. Both run the same code, so a file
// that passes the check loads without error.
struct Loading {
    SessionState& state;
    std::span<const std::uint8_t> input;
    LoadMessage& message;
    MissionDocument* doc;  // null while checking
    // The image that later steps take their counts from. In the check pass it is a local copy; in
    // the load pass it is the document's own header, so step 0 reads straight into it.
    TieHeader& tieHeader;
    XvtHeader& xvtHeader;
};

// Only the first failure is stored, and any later call returns at once, so the code and text
// always describe the earliest problem. Every code used fits in the int16 that errorCode holds
// (the largest is 995).
void Fail(Loading& t, int code, std::string text) {
    if (t.state.errorCode != 0) return;
    t.state.errorCode = static_cast<std::int16_t>(code);
    t.message.code = code;
    t.message.title = kLoadErrorTitle;
    t.message.text = std::move(text);
}

// The step number picks the section name from the table of the current platform, so step 0 is
// reported as the header in both formats.
void FailTruncated(Loading& t, int step) {
    const bool xvt = t.state.platform == Platform::Xvt;
    Fail(t, kTruncatedFile,
         std::string("The file ends inside its ") + (xvt ? kXvtSectionNames[step] : kSectionNames[step]) +
             ".");
}

// BriefingReadError::None leaves the state untouched, so callers can pass every reader result
// through here without testing it first.
void FailBriefing(Loading& t, int step, BriefingReadError e) {
    switch (e) {
        case BriefingReadError::None: return;
        case BriefingReadError::Truncated: FailTruncated(t, step); return;
        case BriefingReadError::NoEndEvent:
            Fail(t, kNoBriefingEndEvent, "A briefing has no end event within 1000 events.");
            return;
        case BriefingReadError::EventAreaOverflow:
            Fail(t, kBriefingAreaOverflow, "The events of a briefing run past its 800-byte event area.");
            return;
        case BriefingReadError::NegativeStringLength:
            Fail(t, kNegativeStringLength, "A briefing text has a negative length.");
            return;
    }
}

// Reads `count` records into records 0..count-1 (or, with no records, only
// checks that they are there and moves past them).
template <typename Record, std::size_t N>
bool ReadRecords(ByteCursor& in, std::array<Record, N>* records, int count) {
    // The count is range-checked before it is multiplied, so a negative or too-large header count
    // returns false instead of wrapping. For example, a count of 101 against an array of 100 fails
    // here.
    if (count < 0 || static_cast<std::size_t>(count) > N) return false;
    // All the bytes are required before any record is read, so readRecord never runs short partway
    // through. For example, three TIE flight groups need 3 * 292 = 876 bytes.
    if (!in.has(static_cast<std::size_t>(count) * Record::kSize)) return false;
    // In the check pass there is no array, so the bytes are skipped. The cursor still advances by
    // the same amount as a real read, so both passes end at the same file position.
    if (!records) return in.skip(static_cast<std::size_t>(count) * Record::kSize);
    for (int i = 0; i < count; ++i) in.readRecord((*records)[static_cast<std::size_t>(i)]);
    return true;
}

template <typename Record, std::size_t N>
void AppendRecords(Bytes& out, const std::array<Record, N>& records, int count) {
    // Only the first `count` records are appended; slots past the header count stay in memory but
    // are never written.
    for (int i = 0; i < count; ++i) AppendRecord(out, records[static_cast<std::size_t>(i)]);
}

// Each rule is tested only while no error is recorded, so the first rule in this order that fails
// is the one reported.
void CheckTieHeader(Loading& t) {
    auto& h = t.tieHeader;
    const auto& b = h.bytes;
    auto check = [&](bool bad, int code) {
        if (t.state.errorCode == 0 && bad) Fail(t, code, LoadErrorText(code));
    };
    // Byte 1 of the TIE header must be 255.
    check(b[1] != 255, kBadHeaderByte);
    const int fgs = h.int16(TieHeader::flightGroupCount);
    // The loader accepts 1..100 flight groups and 0..100 messages. These are the same limits that
    // CountsValid applies when the file is saved.
    check(fgs > 100 || fgs < 1, kBadFlightGroupCount);
    const int msgs = h.int16(TieHeader::messageCount);
    check(msgs > 100 || msgs < 0, kBadMessageCount);
    check(h.int16(TieHeader::reserved6) != 3, kBadReserved6);
    const int personnel = h.int16(TieHeader::briefingPersonnel);
    // Out-of-range personnel and capture values are also reset to 0 in the header image. In the
    // check pass that image is the local copy, not the document.
    if (t.state.errorCode == 0 && (personnel > 3 || personnel < 0)) {
        Fail(t, kBadBriefingPersonnel, LoadErrorText(kBadBriefingPersonnel));
        h.setInt16(TieHeader::briefingPersonnel, 0);
    }
    if (t.state.errorCode == 0 && h.byte(TieHeader::pilotCapture) > 1) {
        Fail(t, kBadPilotSurvival, LoadErrorText(kBadPilotSurvival));
        h.setByte(TieHeader::pilotCapture, 0);
    }
}

// The XvT header has only the byte-1 test and the two count limits.
void CheckXvtHeader(Loading& t) {
    const auto& h = t.xvtHeader;
    auto check = [&](bool bad, int code) {
        if (t.state.errorCode == 0 && bad) Fail(t, code, LoadErrorText(code));
    };
    check(h.bytes[1] != 0, kBadHeaderByte);
    const int fgs = h.int16(XvtHeader::flightGroupCount);
    check(fgs > 100 || fgs < 1, kBadFlightGroupCount);
    const int msgs = h.int16(XvtHeader::messageCount);
    check(msgs > 100 || msgs < 0, kBadMessageCount);
}

void LoadHeader(Loading& t, ByteCursor& in) {
    // An empty input clears the platform and gets the same code as an unknown first byte.
    if (in.size() == 0) {
        t.state.platform = Platform::None;
        Fail(t, kUnknownHeader, LoadErrorText(kUnknownHeader));
        return;
    }
    // The first byte picks the format: 255 means TIE Fighter and 12 means XvT. Step 0 always
    // starts at position 1, so t.input[0] is the byte the cursor stands on.
    const std::uint8_t first = t.input[0];
    if (first == 255) {
        t.state.platform = Platform::TieFighter;
        // A failed readRecord means fewer bytes than the header size (458 for TIE, 164 for XvT),
        // which is reported as a truncated header.
        if (!in.readRecord(t.tieHeader)) return FailTruncated(t, 0);
        CheckTieHeader(t);
    } else if (first == 12) {
        t.state.platform = Platform::Xvt;
        if (!in.readRecord(t.xvtHeader)) return FailTruncated(t, 0);
        CheckXvtHeader(t);
    } else {
        t.state.platform = Platform::None;
        Fail(t, kUnknownHeader, LoadErrorText(kUnknownHeader));
    }
}

void LoadTieSection(Loading& t, ByteCursor& in, int step) {
    // A null half means this is the check pass. Every reader below then gets null or calls its
    // Skip counterpart, which moves the cursor the same distance.
    TieHalf* tie = t.doc ? &t.doc->tie : nullptr;
    const int fgs = t.tieHeader.int16(TieHeader::flightGroupCount);
    const int msgs = t.tieHeader.int16(TieHeader::messageCount);
    switch (step) {
        case 1:
            if (!ReadRecords(in, tie ? &tie->flightGroups : nullptr, fgs)) FailTruncated(t, step);
            break;
        case 2:
            if (!ReadRecords(in, tie ? &tie->messages : nullptr, msgs)) FailTruncated(t, step);
            break;
        case 3:
            // The TIE format always holds exactly three global goal records, whatever the header
            // says.
            if (!ReadRecords(in, tie ? &tie->globalGoals : nullptr, 3)) FailTruncated(t, step);
            break;
        case 4:
            FailBriefing(t, step, t.doc ? ReadBriefing(in, t.doc->briefings[0], false) : SkipBriefing(in, false));
            break;
        case 5: {
            // Any pre-mission question error is reported as truncation, while the post-mission
            // reader below can also report a bad length separately.
            const auto e = tie ? ReadPreMissionQuestions(in, tie->preMissionQuestions)
                               : SkipPreMissionQuestions(in);
            if (e != QuestionReadError::None) FailTruncated(t, step);
            break;
        }
        case 6: {
            const auto e = tie ? ReadPostMissionQuestions(in, tie->postMissionQuestions)
                               : SkipPostMissionQuestions(in);
            if (e == QuestionReadError::Truncated) FailTruncated(t, step);
            if (e == QuestionReadError::BadLength)
                Fail(t, kBadQuestionLength, "A post-mission question has an invalid length.");
            break;
        }
        default: break;
    }
}

void LoadXvtSection(Loading& t, ByteCursor& in, int step) {
    XvtHalf* xvt = t.doc ? &t.doc->xvt : nullptr;
    const int fgs = t.xvtHeader.int16(XvtHeader::flightGroupCount);
    const int msgs = t.xvtHeader.int16(XvtHeader::messageCount);
    switch (step) {
        case 1:
            if (!ReadRecords(in, xvt ? &xvt->flightGroups : nullptr, fgs)) FailTruncated(t, step);
            break;
        case 2:
            if (!ReadRecords(in, xvt ? &xvt->messages : nullptr, msgs)) FailTruncated(t, step);
            break;
        case 3:
            // XvT has one global goal record per team, so kTeamCount records are read here.
            if (!ReadRecords(in, xvt ? &xvt->globalGoals : nullptr, kTeamCount)) FailTruncated(t, step);
            break;
        case 4:
            // The team records come before the briefings. The early return keeps the briefing
            // reads from starting after truncated team data.
            if (!ReadRecords(in, xvt ? &xvt->teams : nullptr, kTeamCount)) return FailTruncated(t, step);
            // The loop stops after the first briefing that fails, because Fail has then set
            // errorCode.
            for (int b = 0; b < kXvtBriefingCount && t.state.errorCode == 0; ++b)
                FailBriefing(t, step,
                             t.doc ? ReadBriefing(in, t.doc->briefings[static_cast<std::size_t>(b)], true)
                                   : SkipBriefing(in, true));
            break;
        case 5:
            // Goal strings come as one record per flight group, then kTeamCount global goal string
            // records. The || skips the second read once the first one fails.
            if (!ReadRecords(in, xvt ? &xvt->goalStrings : nullptr, fgs) ||
                !ReadRecords(in, xvt ? &xvt->globalGoalStrings : nullptr, kTeamCount))
                FailTruncated(t, step);
            break;
        case 6: {
            // peek gives an empty span when fewer than kDescriptionSize bytes remain. The field is
            // decoded first and the cursor is moved past it afterwards.
            const auto field = in.peek(kDescriptionSize);
            if (field.empty()) return FailTruncated(t, step);
            if (xvt) DecodeDescriptionInto(xvt->description, field);
            in.skip(kDescriptionSize);
            break;
        }
        default: break;
    }
}

void LoadStep(Loading& t, int step) {
    // A fresh cursor is made for each step and placed at the 1-based filePosition, so a step only
    // needs the position stored by the one before it.
    ByteCursor in(t.input);
    in.seek(static_cast<std::size_t>(t.state.filePosition - 1));
    if (step == 0) {
        LoadHeader(t, in);
        // The header sizes plus one: 458 + 1 = 459 for TIE and 164 + 1 = 165 for XvT.
        if (t.state.platform == Platform::TieFighter) t.state.filePosition = 459;
        if (t.state.platform == Platform::Xvt) t.state.filePosition = 165;
        return;
    }
    if (t.state.platform == Platform::Xvt)
        LoadXvtSection(t, in, step);
    else
        LoadTieSection(t, in, step);
    // The position advances only on success, so after a failure filePosition still points at the
    // start of the section that failed.
    if (t.state.errorCode == 0) {
        t.state.filePosition = static_cast<std::int32_t>(in.position() + 1);
        // Whatever follows the last section is kept byte for byte, and WriteSection appends it
        // again after step 6.
        if (step == 6 && t.doc) t.doc->trailingBytes.assign(in.rest().data(), in.rest().size());
    }
}

void LoadSteps(Loading& t) {
    for (int step = 0; step <= 6; ++step) {
        LoadStep(t, step);
        // Every error code is positive, so the first failing step ends the run.
        if (t.state.errorCode > 0) return;
    }
}

// What a load leaves in the live half besides the records it reads: the
// derived lists empty (the editor rebuilds them) and the questions editor's
// view state at its start.
void ResetLoadedHalf(MissionDocument& doc, Platform platform) {
    if (platform == Platform::TieFighter) {
        doc.tie.globalGroupList = {};
        // Both question sets get their session, officer and question view indices put back to 0.
        for (auto* set : {&doc.tie.preMissionQuestions, &doc.tie.postMissionQuestions}) {
            set->session = 0;
            set->officer = 0;
            set->question = 0;
        }
        doc.tie.preMissionQuestions.conditions = {};
        doc.tie.preMissionQuestions.goals = {};
    } else {
        doc.xvt.globalGroupList = {};
        doc.xvt.globalUnitList = {};
    }
}

std::string BriefingName(FileTransfer& t, int index) {
    if (t.state.platform != Platform::Xvt) return "The briefing";
    // XvT briefing b is named with b + 1 twice; for example, index 1 gives "Briefing 2 (Team 2)".
    return "Briefing " + std::to_string(index + 1) + " (Team " + std::to_string(index + 1) + ")";
}

void WriteBriefingOrFail(FileTransfer& t, int index) {
    // WriteBriefing fills in badString with the index of the string that is too long; the
    // StringTooLong message uses it.
    int badString = 0;
    const auto e = WriteBriefing(t.output, t.doc.briefings[static_cast<std::size_t>(index)],
                                 t.state.platform == Platform::Xvt, &badString);
    switch (e) {
        case BriefingWriteError::None: break;
        case BriefingWriteError::NoEndEvent:
            t.writeError = BriefingName(t, index) + " has no end event.";
            break;
        case BriefingWriteError::EventAreaOverflow:
            t.writeError = BriefingName(t, index) +
                           " has more events than fit in its 800-byte event area. Remove some "
                           "events and save again.";
            break;
        case BriefingWriteError::StringTooLong:
            // String indices 0..31 are map tags and 32 onward are map texts. For example,
            // badString 35 gives "map text 4" (35 - 31).
            t.writeError = BriefingName(t, index) + ": " +
                           (badString < 32 ? "map tag " + std::to_string(badString + 1)
                                           : "map text " + std::to_string(badString - 31)) +
                           " is longer than 32767 characters.";
            break;
    }
}

bool CountsValid(FileTransfer& t, int fgs, int msgs) {
    // This runs in step 0 before the header is appended, so a document with counts outside the
    // limits produces no bytes at all.
    if (fgs < 1 || fgs > kMaxFlightGroups || msgs < 0 || msgs > kMaxMessages) {
        t.writeError = "The mission has " + std::to_string(fgs) + " flight groups and " +
                       std::to_string(msgs) +
                       " radio messages; a mission holds 1 to 100 flight groups and 0 to 100 "
                       "radio messages.";
        return false;
    }
    return true;
}

// Mirrors LoadTieSection step by step, taking its counts from the document's own header so that
// the records written match what it declares.
void WriteTieSection(FileTransfer& t, int step) {
    auto& tie = t.doc.tie;
    const int fgs = tie.header.int16(TieHeader::flightGroupCount);
    const int msgs = tie.header.int16(TieHeader::messageCount);
    switch (step) {
        case 0:
            if (CountsValid(t, fgs, msgs)) AppendRecord(t.output, tie.header);
            break;
        case 1: AppendRecords(t.output, tie.flightGroups, fgs); break;
        case 2: AppendRecords(t.output, tie.messages, msgs); break;
        case 3: AppendRecords(t.output, tie.globalGoals, 3); break;
        case 4: WriteBriefingOrFail(t, 0); break;
        case 5:
            // The writer returns the index of a question that is too long, or nothing if all fit;
            // the message shows that index plus one.
            if (auto bad = WritePreMissionQuestions(t.output, tie.preMissionQuestions))
                t.writeError = "Pre-mission question " + std::to_string(*bad + 1) +
                               " is too long to be saved. Shorten it and save again.";
            break;
        case 6:
            if (auto bad = WritePostMissionQuestions(t.output, tie.postMissionQuestions))
                t.writeError = "Post-mission question " + std::to_string(*bad + 1) +
                               " is too long to be saved. Shorten it and save again.";
            break;
        default: break;
    }
}

void WriteXvtSection(FileTransfer& t, int step) {
    auto& xvt = t.doc.xvt;
    const int fgs = xvt.header.int16(XvtHeader::flightGroupCount);
    const int msgs = xvt.header.int16(XvtHeader::messageCount);
    switch (step) {
        case 0:
            if (CountsValid(t, fgs, msgs)) AppendRecord(t.output, xvt.header);
            break;
        case 1: AppendRecords(t.output, xvt.flightGroups, fgs); break;
        case 2: AppendRecords(t.output, xvt.messages, msgs); break;
        case 3: AppendRecords(t.output, xvt.globalGoals, kTeamCount); break;
        case 4:
            AppendRecords(t.output, xvt.teams, kTeamCount);
            // Briefings are written in order until one sets writeError.
            for (int b = 0; b < kXvtBriefingCount && t.writeError.empty(); ++b) WriteBriefingOrFail(t, b);
            break;
        case 5:
            AppendRecords(t.output, xvt.goalStrings, fgs);
            AppendRecords(t.output, xvt.globalGoalStrings, kTeamCount);
            break;
        case 6: {
            // The description is encoded into its fixed-size field and appended whole.
            const auto field = EncodeDescription(xvt.description);
            t.output.append(field.data(), field.size());
            break;
        }
        default: break;
    }
}

}  // namespace

std::string LoadErrorText(int code) {
    switch (code) {
        case kBadHeaderByte: return "Illegal value specified in file header @fLOC:02";
        case kBadFlightGroupCount: return "Unable to recognize the specified number of Flight Groups";
        case kBadMessageCount: return "Unable to recognize the specified number of Radio Messages.";
        case kBadReserved6: return "Illegal value specified in file header @fLOC:07";
        case kBadBriefingPersonnel:
            return "An unrecognized value has been detected for \"\"Briefing Personnel\"\"; variable corrected.";
        case kBadPilotSurvival:
            return "An unrecognized value has been detected for \"\"Pilot Survival\"\"; variable corrected.";
        case kUnknownHeader: return "Unable to recognize file header structure.";
        default: return {};
    }
}

LoadMessage ReportLoadError(int code, const std::string& title) {
    // Code 0 gives a default LoadMessage: code 0 with an empty title and text.
    if (code == 0) return {};
    return LoadMessage{code, title, LoadErrorText(code)};
}

void LoadSection(FileTransfer& t, int step) {
    // Builds a Loading over the document's own state, headers and message, then reads one step
    // straight into the document with no check pass before it.
    Loading loading{t.state, t.input, t.message, &t.doc, t.doc.tie.header, t.doc.xvt.header};
    LoadStep(loading, step);
}

void WriteSection(FileTransfer& t, int step) {
    if (t.state.platform == Platform::Xvt)
        WriteXvtSection(t, step);
    else
        WriteTieSection(t, step);
    // Trailing bytes kept from the load go last, and only when step 6 wrote without error.
    // filePosition then points 1-based just past the output.
    if (step == 6 && t.writeError.empty()) t.output += t.doc.trailingBytes;
    t.state.filePosition = static_cast<std::int32_t>(t.output.size() + 1);
}

void TransferSections(FileTransfer& t) {
    for (int step = 0; step <= 6; ++step) {
        // ioMode 0 loads; any other value writes.
        if (t.state.ioMode == 0) {
            LoadSection(t, step);
            if (t.state.errorCode > 0) return;
        } else {
            WriteSection(t, step);
            if (!t.writeError.empty()) return;
        }
    }
}

LoadResult LoadMission(std::span<const std::uint8_t> bytes, MissionDocument& doc,
                       SessionState& state) {
    // First the whole file is checked without storing anything: a refused
    // file leaves the document as it was, and no scratch document (a
    // megabyte of cleared memory) is needed. Then it is read into the
    // document itself; only the records the file holds are written.
    LoadResult result;
    SessionState run;  // errorCode 0, filePosition 1, ioMode 0, platform None
    TieHeader tieHeader;
    XvtHeader xvtHeader;
    Loading check{run, bytes, result.message, nullptr, tieHeader, xvtHeader};
    LoadSteps(check);
    // On refusal only errorCode reaches the caller's state, and the document was never written to,
    // since this pass had no document.
    if (run.errorCode != 0) {
        state.errorCode = run.errorCode;
        return result;
    }
    // A fresh state makes the second pass start again at position 1 with no platform.
    run = SessionState{};
    Loading load{run, bytes, result.message, &doc, doc.tie.header, doc.xvt.header};
    LoadSteps(load);
    if (run.errorCode != 0) {
        // Cannot happen: the same steps passed the check above.
        state.errorCode = run.errorCode;
        return result;
    }
    // Derived lists and the questions view are reset before the run's platform and position are
    // copied into the caller's state.
    ResetLoadedHalf(doc, run.platform);
    state.errorCode = 0;
    state.filePosition = run.filePosition;
    state.ioMode = 0;
    state.platform = run.platform;
    state.fileNumber = 1;
    state.dirty = 0;
    result.ok = true;
    return result;
}

namespace {

// At least the size of the file the writer builds from the live half, so
// that the output is allocated once: the fixed parts, the counted records,
// and every text at its length in memory (encoding never lengthens one).
std::size_t FileSizeBound(const MissionDocument& doc, Platform platform) {
    // Counts are clamped to 0..100 so that a bad header count cannot make a negative cast or a
    // huge reserve. CountsValid refuses such counts in step 0 anyway.
    const auto clamp = [](int n) { return static_cast<std::size_t>(std::clamp(n, 0, 100)); };
    const std::size_t fgs = clamp(doc.flightGroupCount(platform));
    const std::size_t msgs = clamp(doc.messageCount(platform));
    auto briefing = [](const Briefing& b, bool xvt) {
        // Each briefing is bounded by 10 fixed bytes, the event area and, for XvT, the team
        // visibility bytes, plus a 2-byte length and the text for each string.
        std::size_t n = 10 + kBriefingEventAreaSize + (xvt ? b.teamVisibility.size() : 0);
        for (const auto& s : b.strings) n += 2 + s.size();
        return n;
    };
    // The estimate starts from the trailing bytes, which WriteSection appends after step 6.
    std::size_t n = doc.trailingBytes.size();
    if (platform == Platform::Xvt) {
        n += XvtHeader::kSize + fgs * (XvtFlightGroup::kSize + XvtGoalStrings::kSize) +
             msgs * XvtMessage::kSize + kTeamCount * (XvtGlobalGoal::kSize + XvtTeam::kSize + XvtGlobalGoalStrings::kSize) +
             kDescriptionSize;
        for (int b = 0; b < kXvtBriefingCount; ++b) n += briefing(doc.briefings[static_cast<std::size_t>(b)], true);
    } else {
        n += TieHeader::kSize + fgs * TieFlightGroup::kSize + msgs * TieMessage::kSize + 3 * TieGlobalGoal::kSize +
             briefing(doc.briefings[0], false);
        for (const auto* set : {&doc.tie.preMissionQuestions, &doc.tie.postMissionQuestions})
            for (const auto& text : set->texts) n += 4 + text.size();
        n += 3;  // the mark after the last post-mission question
    }
    return n;
}

}  // namespace

SaveResult BuildMissionFile(MissionDocument& doc, SessionState& state) {
    // Same as the three-argument form, with a new empty buffer.
    return BuildMissionFile(doc, state, Bytes());
}

SaveResult BuildMissionFile(MissionDocument& doc, SessionState& state, Bytes buffer) {
    SaveResult result;
    // With no platform, neither section writer applies, so the call is refused before the state is
    // touched.
    if (state.platform != Platform::TieFighter && state.platform != Platform::Xvt) {
        result.error = "No mission is open.";
        return result;
    }
    state.errorCode = 0;
    state.filePosition = 1;
    // ioMode 1 makes TransferSections write. It is put back to 0 below, whether the save succeeds
    // or fails.
    state.ioMode = 1;
    FileTransfer t{doc, state, {}, std::move(buffer), {}, {}};
    // The buffer handed in is cleared, but its storage is kept, so the reserve below may not need
    // to allocate again.
    t.output.clear();
    t.output.reserve(FileSizeBound(doc, state.platform));
    TransferSections(t);
    state.ioMode = 0;
    // On failure, result.bytes stays empty, and the partly built output is dropped along with t.
    if (!t.writeError.empty()) {
        result.error = t.writeError;
        return result;
    }
    result.ok = true;
    result.bytes = std::move(t.output);
    return result;
}

}  // namespace qmr
