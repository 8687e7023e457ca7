/*
 * Converts mission documents to a JSON form and back. The dump side walks each record by its field
 * layout in offset order, writing numbers, texts, hex strings and nested sub-records, an
 * "unknownN" key for every byte no field covers, and "@" names taken from lookup tables for coded
 * bytes. The build side reads that same shape back through ObjectIn, which refuses missing and
 * unrecognised keys, and reports the first problem as a Refusal carrying a JSON path.
 * MissionFromJson builds into a scratch document and hands it to the caller only on success.
 * RunDump, RunBuild and LoadMissionForCommand wrap these with file reading, writing and exit
 * statuses.
 */
#include "cli/core/mission_json.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "document/codecs.h"
#include "document/file_io.h"
#include "document/mission_file.h"
#include "document/text_encoding.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {
namespace {

using Json = MissionJson;

// The format, version and platform strings that DumpMission writes and MissionFromJson requires
// exactly.
constexpr const char* kFormat = "quillmar-mission";
constexpr int kVersion = 1;
constexpr const char* kTiePlatform = "TIE Fighter";
constexpr const char* kXvtPlatform = "XvT";
// A dump writes each byte of a text as at most six characters (a \u
// escape) and adds a few megabytes of names, numbers and indentation for the
// records: the dump of the largest mission, every text made of control
// codes, is 103 MB. A file larger than this is no dump of a mission.
constexpr ReadLimit kDumpLimit{8 * kLargestMissionFileSize, "Larger than any mission dump can be"};

// ---------------------------------------------------------------- names of coded bytes

const LookupTables& Tables() {
    // Built once, on the first call, as a function-local static; the same table set is filled for
    // TIE Fighter and twice for XvT with different number arguments, so callers pick TIE or XvT
    // tables by member name.
    static const LookupTables tables = [] {
        LookupTables t;
        auto scratch = std::make_unique<MissionDocument>();
        FillLookupTables(t, *scratch, Platform::TieFighter, 1);
        FillLookupTables(t, *scratch, Platform::Xvt, 2);
        FillLookupTables(t, *scratch, Platform::Xvt, 3);
        return t;
    }();
    return tables;
}

// True when `s` ends with `tail`; an empty tail always matches.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The table that names the values of a coded byte field, or null.
const NameTable* CodedTable(bool xvt, std::string_view f) {
    // Tables are chosen by field name alone and the first matching test wins, so order matters:
    // "targetKind" and any name starting with "target" and ending with "Kind" share one table, and
    // a name that matches nothing yields null, which leaves the field without "@" names. The last
    // tests only apply on one of the two platforms.
    const LookupTables& t = Tables();
    auto pick = [xvt](const NameTable& tie, const NameTable& x) { return xvt ? &x : &tie; };
    if (f == "craftType" || f == "optionalShipType") return pick(t.tieCraftTypes, t.xvtCraftTypes);
    if (f == "craftStatus") return pick(t.tieCraftStatus, t.xvtCraftStatus);
    if (f == "projectile" || f == "optionalWarheads") return pick(t.tieWarheads, t.xvtWarheads);
    if (f == "beam" || f == "optionalBeams") return pick(t.tieBeams, t.xvtBeams);
    if (f == "iff") return pick(t.tieIffs, t.xvtIffs);
    if (f == "aiSkill") return pick(t.tieSkills, t.xvtSkills);
    if (f == "markings") return pick(t.tieMarkings, t.xvtMarkings);
    if (f == "radio") return pick(t.tieRadio, t.xvtRadio);
    if (f == "formation") return pick(t.tieFormations, t.xvtFormations);
    if (f == "condition" || EndsWith(f, "GoalCondition")) return pick(t.tieConditions, t.xvtConditions);
    if (f == "amount" || EndsWith(f, "GoalAmount")) return pick(t.tieAmounts, t.xvtAmounts);
    if (f == "targetKind" || (f.starts_with("target") && EndsWith(f, "Kind")))
        return pick(t.tieTargetKinds, t.xvtTargetKinds);
    // Any name containing "ogic" matches, which covers both a lower-case start ("logic...") and a
    // capitalised part ("...Logic").
    if (f.find("ogic") != std::string_view::npos) return pick(t.tieLogic, t.xvtLogic);
    if (f == "order") return pick(t.tieOrders, t.xvtOrders);
    if (!xvt && f == "difficultyLevels") return &t.tieDifficulties;
    if (!xvt && f == "fullStop") return &t.tieFullStopConditions;
    if (xvt && f == "team") return &t.xvtTeams;
    if (xvt && f == "playerFlight") return &t.xvtPlayerFlights;
    if (xvt && f == "argument") return &t.xvtGoalTypes;
    if (xvt && (f == "countermeasures" || f == "optionalCountermeasures")) return &t.xvtCountermeasures;
    if (xvt && f == "optionalCraftCategory") return &t.xvtOptionalCraft;
    return nullptr;
}

// Null when there is no table or the value falls outside it, which tells the dump to write no name
// for that value.
Json NameOf(const NameTable* table, int value) {
    if (!table || value < 0 || static_cast<std::size_t>(value) >= table->size()) return nullptr;
    return (*table)[static_cast<std::size_t>(value)];
}

// ---------------------------------------------------------------- layouts

struct Layout {
    std::span<const Field> fields;
    std::size_t size;
};

template <typename Record>
Layout LayoutOf() {
    return {Record::fields, Record::kSize};
}

// A packed area of sub-records inside a record (triggers, orders, goals).
struct SubRecords {
    Layout layout;
    int count;
    bool array;
};

// Only Raw fields can hold sub-records. Triggers are recognised by width and a name containing
// "rigger"; "orders" use the XvT order layout only when the width holds exactly kOrderCount XvT
// orders, otherwise the TIE layout with width divided by its size; "goals" use XvT goals only at
// the exact XvT width, otherwise global goal entries. Any other Raw field is dumped as hex.
std::optional<SubRecords> SubRecordsOf(const Field& f) {
    if (f.kind != FieldKind::Raw) return std::nullopt;
    if (f.width == TriggerLayout::kSize && f.name.find("rigger") != std::string_view::npos)
        return SubRecords{LayoutOf<TriggerLayout>(), 1, false};
    if (f.name == "orders") {
        if (f.width % XvtOrder::kSize == 0 && f.width / XvtOrder::kSize == XvtFlightGroup::kOrderCount)
            return SubRecords{LayoutOf<XvtOrder>(), XvtFlightGroup::kOrderCount, true};
        return SubRecords{LayoutOf<TieOrder>(), static_cast<int>(f.width / TieOrder::kSize), true};
    }
    if (f.name == "goals") {
        if (f.width == XvtGoal::kSize * XvtFlightGroup::kGoalCount)
            return SubRecords{LayoutOf<XvtGoal>(), XvtFlightGroup::kGoalCount, true};
        return SubRecords{LayoutOf<XvtGlobalGoalEntry>(),
                          static_cast<int>(f.width / XvtGlobalGoalEntry::kSize), true};
    }
    return std::nullopt;
}

// A stable sort by offset, so fields sharing an offset keep their declared order; DumpRecord and
// ReadRecord both walk this order, which keeps keys in the dump in record order and lets the
// reader expect them in the same places.
std::vector<Field> InRecordOrder(const Layout& layout) {
    std::vector<Field> fields(layout.fields.begin(), layout.fields.end());
    std::stable_sort(fields.begin(), fields.end(),
                     [](const Field& a, const Field& b) { return a.offset < b.offset; });
    return fields;
}

// Two-byte kinds step two bytes per array element; every other kind steps one.
int UnitOf(FieldKind kind) { return (kind == FieldKind::Int16 || kind == FieldKind::UInt16) ? 2 : 1; }

struct NumberRange {
    long long lo, hi;
};
// The default covers Byte and any other kind as an unsigned byte, 0..255.
NumberRange RangeOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::SignedByte: return {-128, 127};
        case FieldKind::Int16: return {-32768, 32767};
        case FieldKind::UInt16: return {0, 65535};
        default: return {0, 255};
    }
}

// Byte order of the two-byte kinds is whatever ReadI16 and ReadU16 use, which WriteNumber mirrors
// through WriteU16.
int ReadNumber(const std::uint8_t* p, FieldKind kind) {
    switch (kind) {
        case FieldKind::SignedByte: return static_cast<std::int8_t>(*p);
        case FieldKind::Int16: return ReadI16(p);
        case FieldKind::UInt16: return ReadU16(p);
        default: return *p;
    }
}

// The value is masked to the field's width, so an Int16 of -1 is stored as 0xFFFF; ReadInt has
// already held it to RangeOf's bounds.
void WriteNumber(std::uint8_t* p, FieldKind kind, long long v) {
    if (UnitOf(kind) == 2)
        WriteU16(p, static_cast<std::uint16_t>(v & 0xFFFF));
    else
        *p = static_cast<std::uint8_t>(v & 0xFF);
}

// Two lower-case digits per byte, for example {0x0A, 0xFF} gives "0aff"; ReadHex accepts either
// case.
std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

std::string AsString(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// The key for a byte that no field covers, named by its offset: offset 7 gives "unknown7".
std::string UnknownKey(std::size_t offset) { return "unknown" + std::to_string(offset); }

// ---------------------------------------------------------------- dump

void DumpRecord(Json& out, const std::uint8_t* rec, const Layout& layout, bool xvt,
                std::initializer_list<std::string_view> skip = {});

// With textWidth 0 the whole field is one text; otherwise it holds width/textWidth texts of
// textWidth bytes. Each text ends at its first NUL and is converted from Windows-1252 to UTF-8.
// Non-zero bytes after that NUL are kept as hex so a build can restore them: an 8-byte field "AB",
// NUL, 00 05 00 00 00 dumps as "AB" with "#raw" "0005000000". A text with no NUL fills its width
// and has no fill.
void DumpText(Json& out, std::string_view name, std::span<const std::uint8_t> bytes, int textWidth) {
    const int width = static_cast<int>(bytes.size());
    const int tw = textWidth > 0 ? textWidth : width;
    const int count = width / tw;
    Json texts = Json::array();
    Json raws = Json::array();
    // The "#raw" key is written only when some text has non-zero fill; in an array, texts without
    // fill then hold "".
    bool anyRaw = false;
    for (int k = 0; k < count; ++k) {
        const auto text = bytes.subspan(static_cast<std::size_t>(k * tw), static_cast<std::size_t>(tw));
        const auto nul = std::find(text.begin(), text.end(), std::uint8_t{0});
        texts.push_back(Cp1252ToUtf8(AsString({text.begin(), nul})));
        std::string raw;
        if (nul != text.end() && std::any_of(nul + 1, text.end(), [](std::uint8_t b) { return b != 0; })) {
            raw = Hex({nul + 1, text.end()});
            anyRaw = true;
        }
        raws.push_back(raw);
    }
    const std::string key(name);
    // A single text is written as a string, several as an array of strings, with "#raw" shaped the
    // same way.
    if (textWidth == 0) {
        out[key] = texts[0];
        if (anyRaw) out[key + "#raw"] = raws[0];
    } else {
        out[key] = texts;
        if (anyRaw) out[key + "#raw"] = raws;
    }
}

// Numeric fields become a scalar when they hold one element and an array otherwise; only Byte
// fields get names. A scalar gets its "@" name only when one is found, while an array gets a full
// "@" array whenever a table exists, with null for unnamed entries, so its indices line up with
// the values for the diff.
void DumpField(Json& out, const std::uint8_t* rec, const Field& f, bool xvt) {
    const std::string key(f.name);
    const std::uint8_t* p = rec + f.offset;
    switch (f.kind) {
        case FieldKind::Byte:
        case FieldKind::SignedByte:
        case FieldKind::Int16:
        case FieldKind::UInt16: {
            const int unit = UnitOf(f.kind);
            const int count = f.width / unit;
            const NameTable* table = f.kind == FieldKind::Byte ? CodedTable(xvt, f.name) : nullptr;
            if (count == 1) {
                const int v = ReadNumber(p, f.kind);
                out[key] = v;
                if (Json name = NameOf(table, v); !name.is_null()) out[key + "@"] = name;
                return;
            }
            Json values = Json::array();
            Json names = Json::array();
            for (int i = 0; i < count; ++i) {
                const int v = ReadNumber(p + i * unit, f.kind);
                values.push_back(v);
                names.push_back(NameOf(table, v));
            }
            out[key] = values;
            if (table) out[key + "@"] = names;
            return;
        }
        case FieldKind::Text: DumpText(out, f.name, {p, f.width}, f.textWidth); return;
        case FieldKind::Raw:
            // Raw fields that hold sub-records become a nested object or a list of objects; every
            // other Raw field becomes one hex string of its full width.
            if (const auto sub = SubRecordsOf(f)) {
                if (!sub->array) {
                    DumpRecord(out[key], p, sub->layout, xvt);
                    return;
                }
                Json list = Json::array();
                for (int k = 0; k < sub->count; ++k) {
                    Json item = Json::object();
                    DumpRecord(item, p + k * sub->layout.size, sub->layout, xvt);
                    list.push_back(std::move(item));
                }
                out[key] = std::move(list);
                return;
            }
            out[key] = Hex({p, f.width});
            return;
    }
}

// Bytes before each field are written as "unknownN" keys, then the field itself unless its name is
// in `skip`; a skipped field writes no key but still counts as covered. Taking the maximum of
// `pos` and the field's end keeps overlapping fields from emitting bytes twice. For fields at 0
// (width 2) and 4 (width 1) in a 6-byte record, the keys are unknown2, unknown3 and unknown5.
void DumpRecord(Json& out, const std::uint8_t* rec, const Layout& layout, bool xvt,
                std::initializer_list<std::string_view> skip) {
    // `j["header"]` creates a null, so the target is turned into an object before keys are added.
    if (!out.is_object()) out = Json::object();
    std::size_t pos = 0;
    for (const Field& f : InRecordOrder(layout)) {
        for (; pos < f.offset; ++pos) out[UnknownKey(pos)] = rec[pos];
        if (std::find(skip.begin(), skip.end(), f.name) == skip.end()) DumpField(out, rec, f, xvt);
        pos = std::max<std::size_t>(pos, f.end());
    }
    for (; pos < layout.size; ++pos) out[UnknownKey(pos)] = rec[pos];
}

template <typename Record, std::size_t N>
Json DumpRecords(const std::array<Record, N>& records, int count, bool xvt) {
    Json list = Json::array();
    for (int i = 0; i < count && static_cast<std::size_t>(i) < N; ++i) {
        Json item = Json::object();
        DumpRecord(item, records[static_cast<std::size_t>(i)].bytes.data(), LayoutOf<Record>(), xvt);
        list.push_back(std::move(item));
    }
    return list;
}

// The row words an event's parameters occupy, in file order, with their keys.
struct EventWord {
    int word;
    const char* key;
};
// The number of parameters decides the keys: 1 gives object, 2 gives x and y, 4 gives all three
// plus colour. Any other count yields no keys, for dumping and reading alike.
std::vector<EventWord> EventWords(int command) {
    switch (BriefingParameterCount(static_cast<std::int16_t>(command))) {
        case 1: return {{Briefing::Object, "object"}};
        case 2: return {{Briefing::X, "x"}, {Briefing::Y, "y"}};
        case 4: return {{Briefing::Object, "object"}, {Briefing::X, "x"}, {Briefing::Y, "y"},
                        {Briefing::Colour, "colour"}};
        default: return {};
    }
}

// Header words 0, 1, 2 and 4 are written under fixed keys and read back by ReadBriefing under the
// same keys. Events carry time, command, a command name when known and the parameters EventWords
// lists; a colour parameter also gets a name from the platform's tag colour table.
Json DumpBriefing(const Briefing& b, bool xvt) {
    const LookupTables& t = Tables();
    Json out = Json::object();
    out["runningTime"] = b.header[0];
    out["briefingWord1"] = b.header[1];
    out["briefingWord2"] = b.header[2];
    out["briefingWord4"] = b.header[4];
    Json events = Json::array();
    for (int r = 0; r < kBriefingEventRows; ++r) {
        const auto& row = b.events[static_cast<std::size_t>(r)];
        const int command = row[Briefing::Command];
        Json e = Json::object();
        e["time"] = row[Briefing::Time];
        e["command"] = command;
        if (Json name = NameOf(&t.briefingCommands, command); !name.is_null()) e["command@"] = name;
        for (const EventWord& w : EventWords(command)) {
            const int v = row[static_cast<std::size_t>(w.word)];
            e[w.key] = v;
            if (w.word == Briefing::Colour) {
                if (Json name = NameOf(xvt ? &t.xvtTagColours : &t.tieTagColours, v); !name.is_null())
                    e["colour@"] = name;
            }
        }
        events.push_back(std::move(e));
        // Rows are written up to and including the first end event; rows after it are not dumped,
        // and without an end event every row is.
        if (command == kEndEventCommand) break;
    }
    out["events"] = std::move(events);
    if (xvt) out["teamVisibility"] = b.teamVisibility;
    Json tags = Json::array();
    Json texts = Json::array();
    for (int s = 0; s < kBriefingStringCount; ++s)
        (s < 32 ? tags : texts).push_back(Cp1252ToUtf8(b.strings[static_cast<std::size_t>(s)]));
    out["tags"] = std::move(tags);
    out["texts"] = std::move(texts);
    return out;
}

// A question page as the writer stores it, with its codes shown again as
// line breaks and brackets.
std::string QuestionForJson(const std::string& text) {
    // The text is first encoded as the writer stores it, then the code bytes 0x0A, 0x01 and 0x02
    // are shown as a line break, ']' and '['; QuestionBytes turns those characters back into the
    // same codes.
    std::string shown;
    for (std::uint8_t b : EncodeQuestionText(text)) {
        switch (b) {
            case 0x0A: shown += '\n'; break;
            case 0x01: shown += ']'; break;
            case 0x02: shown += '['; break;
            default: shown += static_cast<char>(b); break;
        }
    }
    return Cp1252ToUtf8(shown);
}

// The description is encoded to its fixed field, cut at the first NUL, and each '$' is shown as a
// line break, which ReadDescription turns back into '$'.
std::string DescriptionForJson(const std::string& text) {
    const auto field = EncodeDescription(text);
    std::string shown;
    for (std::uint8_t b : field) {
        if (b == 0) break;
        shown += b == '$' ? '\n' : static_cast<char>(b);
    }
    return Cp1252ToUtf8(shown);
}

// ---------------------------------------------------------------- build

struct Refusal {
    std::string path;
    std::string text;
};

[[noreturn]] void Refuse(const std::string& path, std::string text) { throw Refusal{path, std::move(text)}; }

// Join("header", "x") gives "header.x" and Join("", "format") gives "format"; Index("events", 2)
// gives "events[2]".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Describes a wrong value for a message: a float shows its value ("1.5"), null shows "null",
// anything else its type with an article, such as "an array" or "a string".
std::string Found(const Json& j) {
    if (j.is_number_float()) return j.dump();
    if (j.is_null()) return "null";
    const std::string type = j.type_name();
    return (type == "array" || type == "object" ? "an " : "a ") + type;
}

// The keys of one JSON object, each taken at most once; keys left over
// (other than the read-only "...@" names) are refused.
class ObjectIn {
public:
    // A value that is not an object is refused as soon as the wrapper is made, so every later call
    // can assume an object.
    ObjectIn(const Json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) Refuse(path_, "expected an object, found " + Found(j_));
    }
    // A missing key is refused; at the top level, whose path is empty, the path shown is "(top
    // level)".
    const Json& Get(std::string_view key) {
        const Json* v = Find(key);
        if (!v) Refuse(path_.empty() ? std::string("(top level)") : path_, "missing key \"" + std::string(key) + "\"");
        return *v;
    }
    // Looks a key up and marks it used; a null result lets callers treat the key as optional.
    const Json* Find(std::string_view key) {
        const auto it = j_.find(std::string(key));
        if (it == j_.end()) return nullptr;
        used_.emplace_back(key);
        return &*it;
    }
    std::string PathOf(std::string_view key) const { return Join(path_, key); }
    // Must be called after every Get and Find, since any key not yet marked used, other than the
    // "@" names the dump writes, is refused as unknown.
    void Finish() const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            const std::string& key = it.key();
            if (EndsWith(key, "@")) continue;
            if (std::find(used_.begin(), used_.end(), key) == used_.end()) Refuse(PathOf(key), "unknown key");
        }
    }

private:
    // A reference, so the JSON object must outlive this wrapper.
    const Json& j_;
    std::string path_;
    // Keys already taken, searched linearly by Finish.
    std::vector<std::string> used_;
};

// "1 entry", "3 entries".
std::string Entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// Only JSON integers pass, so 2.0 is refused. A large unsigned value is checked against `hi`
// before conversion to long long, whose range it may exceed; the signed bounds are then checked
// inclusively, for example 256 against 0..255 is refused.
long long ReadInt(const Json& j, const std::string& path, long long lo, long long hi) {
    if (!j.is_number_integer()) Refuse(path, "expected a whole number, found " + Found(j));
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(hi))
        Refuse(path, j.dump() + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    const long long v = j.get<long long>();
    if (v < lo || v > hi)
        Refuse(path, std::to_string(v) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
}

// The bounds are inclusive; with lo equal to hi the message names a single count, such as
// "expected 3".
const Json& ReadArray(const Json& j, const std::string& path, std::size_t lo, std::size_t hi) {
    if (!j.is_array()) Refuse(path, "expected an array, found " + Found(j));
    if (j.size() < lo || j.size() > hi) {
        Refuse(path, Entries(j.size()) + ", expected " +
                         (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)));
    }
    return j;
}

// A JSON string as Windows-1252 bytes; characters the code page lacks are refused.
std::string ReadCp1252(const Json& j, const std::string& path) {
    if (!j.is_string()) Refuse(path, "expected a string, found " + Found(j));
    const std::string& utf8 = j.get_ref<const std::string&>();
    std::string bytes = Utf8ToCp1252(utf8);
    // The bytes are converted back and compared with the input, so any character lost or changed
    // on the way to Windows-1252 is caught without relying on how Utf8ToCp1252 handles it.
    if (Cp1252ToUtf8(bytes) != utf8) Refuse(path, "a character of the text has no Windows-1252 code");
    return bytes;
}

// An even number of hex digits of either case is needed, and exactly 2*size digits when a size is
// given: with size 3, "0aFF10" gives {0x0A, 0xFF, 0x10}. With no size, an empty string gives no
// bytes.
Bytes ReadHex(const Json& j, const std::string& path, std::optional<std::size_t> size) {
    if (!j.is_string()) Refuse(path, "expected a hex string, found " + Found(j));
    const std::string& s = j.get_ref<const std::string&>();
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const bool wellFormed = s.size() % 2 == 0 && std::all_of(s.begin(), s.end(), [&](char c) { return digit(c) >= 0; });
    if (!wellFormed || (size && s.size() != *size * 2))
        Refuse(path, size ? "expected " + std::to_string(*size) + " bytes as " + std::to_string(*size * 2) + " hex digits"
                          : std::string("expected bytes as pairs of hex digits"));
    Bytes out;
    for (std::size_t i = 0; i < s.size(); i += 2)
        out += static_cast<std::uint8_t>(digit(s[i]) * 16 + digit(s[i + 1]));
    return out;
}

// One fixed text of `width` bytes, with its fill from the "#raw" string.
void ReadFixedText(const Json& text, const Json* raw, const std::string& path, const std::string& rawPath,
                   std::uint8_t* dst, int width) {
    // The text must hold no NUL, since a dump always ends the text at its first NUL, and must fit
    // the width.
    const std::string bytes = ReadCp1252(text, path);
    if (bytes.find('\0') != std::string::npos)
        Refuse(path, "a NUL character ends the text; the bytes after it belong in the \"#raw\" fill");
    if (static_cast<int>(bytes.size()) > width)
        Refuse(path, "text of " + std::to_string(bytes.size()) + " characters, at most " + std::to_string(width) + " fit");
    // Zeroing first pads a short text with NULs; the same result as when no fill is given.
    std::fill(dst, dst + width, std::uint8_t{0});
    std::copy(bytes.begin(), bytes.end(), dst);
    // An absent "#raw" or an empty string, as DumpText writes for texts without fill, leaves that
    // NUL padding.
    if (!raw || (raw->is_string() && raw->get_ref<const std::string&>().empty())) return;
    const Bytes fill = ReadHex(*raw, rawPath, std::nullopt);
    // Text, its NUL and the fill must make up the field exactly: for width 8 and "AB" the fill
    // must be 5 bytes, as in the dump example.
    if (bytes.size() + 1 + fill.size() != static_cast<std::size_t>(width))
        Refuse(rawPath, std::to_string(fill.size()) + " bytes of fill after a text of " + std::to_string(bytes.size()) +
                            " characters and its NUL, the field holds " + std::to_string(width) +
                            " (remove it to fill with NULs)");
    std::copy(fill.begin(), fill.end(), dst + bytes.size() + 1);
}

void ReadRecord(const Json& j, const std::string& path, std::uint8_t* rec, const Layout& layout,
                std::initializer_list<std::string_view> skip = {});

// Reads one field back in the shape DumpField writes; "@" names are never read. Numbers are held
// to their kind's range and arrays to their exact element count.
void ReadField(ObjectIn& obj, std::uint8_t* rec, const Field& f) {
    const std::string path = obj.PathOf(f.name);
    std::uint8_t* p = rec + f.offset;
    switch (f.kind) {
        case FieldKind::Byte:
        case FieldKind::SignedByte:
        case FieldKind::Int16:
        case FieldKind::UInt16: {
            const int unit = UnitOf(f.kind);
            const int count = f.width / unit;
            const auto range = RangeOf(f.kind);
            const Json& v = obj.Get(f.name);
            if (count == 1) {
                WriteNumber(p, f.kind, ReadInt(v, path, range.lo, range.hi));
                return;
            }
            ReadArray(v, path, static_cast<std::size_t>(count), static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                WriteNumber(p + i * unit, f.kind,
                            ReadInt(v[static_cast<std::size_t>(i)], Index(path, static_cast<std::size_t>(i)), range.lo, range.hi));
            return;
        }
        case FieldKind::Text: {
            // "#raw" is optional and taken with Find, so an absent one is not refused by Finish
            // while a present one is marked used.
            const std::string rawKey = std::string(f.name) + "#raw";
            const Json& v = obj.Get(f.name);
            const Json* raw = obj.Find(rawKey);
            const std::string rawPath = obj.PathOf(rawKey);
            if (f.textWidth == 0) {
                ReadFixedText(v, raw, path, rawPath, p, f.width);
                return;
            }
            const auto count = static_cast<std::size_t>(f.width / f.textWidth);
            ReadArray(v, path, count, count);
            // When present, the "#raw" array must have one entry per text.
            if (raw) ReadArray(*raw, rawPath, count, count);
            for (std::size_t k = 0; k < count; ++k)
                ReadFixedText(v[k], raw ? &(*raw)[k] : nullptr, Index(path, k), Index(rawPath, k),
                              p + k * f.textWidth, f.textWidth);
            return;
        }
        case FieldKind::Raw: {
            const Json& v = obj.Get(f.name);
            if (const auto sub = SubRecordsOf(f)) {
                if (!sub->array) {
                    ReadRecord(v, path, p, sub->layout);
                    return;
                }
                const auto count = static_cast<std::size_t>(sub->count);
                ReadArray(v, path, count, count);
                for (std::size_t k = 0; k < count; ++k)
                    ReadRecord(v[k], Index(path, k), p + k * sub->layout.size, sub->layout);
                return;
            }
            // A plain Raw field must be exactly as many bytes as its width.
            const Bytes bytes = ReadHex(v, path, f.width);
            std::copy(bytes.begin(), bytes.end(), p);
            return;
        }
    }
}

// Mirrors DumpRecord's walk: every uncovered byte needs its "unknownN" key, holding 0..255. A
// skipped field's bytes are left as they are in `rec`, and a key with its name, if present, is
// refused by Finish as unknown.
void ReadRecord(const Json& j, const std::string& path, std::uint8_t* rec, const Layout& layout,
                std::initializer_list<std::string_view> skip) {
    ObjectIn obj(j, path);
    std::size_t pos = 0;
    auto unknownByte = [&](std::size_t at) {
        const std::string key = UnknownKey(at);
        rec[at] = static_cast<std::uint8_t>(ReadInt(obj.Get(key), obj.PathOf(key), 0, 255));
    };
    for (const Field& f : InRecordOrder(layout)) {
        for (; pos < f.offset; ++pos) unknownByte(pos);
        if (std::find(skip.begin(), skip.end(), f.name) == skip.end()) ReadField(obj, rec, f);
        pos = std::max<std::size_t>(pos, f.end());
    }
    for (; pos < layout.size; ++pos) unknownByte(pos);
    obj.Finish();
}

// Reads lo..hi records into the front of the array; records past the JSON array's length are left
// untouched. The returned count is what the callers store as the header's count.
template <typename Record, std::size_t N>
int ReadRecords(const Json& j, const std::string& path, std::array<Record, N>& records, std::size_t lo,
                std::size_t hi) {
    ReadArray(j, path, lo, hi);
    for (std::size_t i = 0; i < j.size(); ++i) ReadRecord(j[i], Index(path, i), records[i].bytes.data(), LayoutOf<Record>());
    return static_cast<int>(j.size());
}

// Each event needs time, command and exactly the parameter keys EventWords gives for that command,
// then Finish refuses extras. The end event must be present and last. The stream size counts 4
// bytes per event plus 2 per parameter, so an event with 2 parameters adds 8.
void ReadBriefing(const Json& j, const std::string& path, Briefing& b, bool xvt) {
    ObjectIn obj(j, path);
    auto word = [&](const char* key) {
        return static_cast<std::int16_t>(ReadInt(obj.Get(key), obj.PathOf(key), -32768, 32767));
    };
    b.header[0] = word("runningTime");
    b.header[1] = word("briefingWord1");
    b.header[2] = word("briefingWord2");
    b.header[4] = word("briefingWord4");
    const std::string eventsPath = obj.PathOf("events");
    const Json& events = ReadArray(obj.Get("events"), eventsPath, 1, kBriefingEventRows);
    std::size_t streamBytes = 0;
    for (std::size_t r = 0; r < events.size(); ++r) {
        ObjectIn e(events[r], Index(eventsPath, r));
        auto& row = b.events[r];
        row[Briefing::Time] = static_cast<std::int16_t>(ReadInt(e.Get("time"), e.PathOf("time"), -32768, 32767));
        const auto command = static_cast<std::int16_t>(ReadInt(e.Get("command"), e.PathOf("command"), -32768, 32767));
        row[Briefing::Command] = command;
        for (const EventWord& w : EventWords(command))
            row[static_cast<std::size_t>(w.word)] =
                static_cast<std::int16_t>(ReadInt(e.Get(w.key), e.PathOf(w.key), -32768, 32767));
        e.Finish();
        streamBytes += 4 + 2u * static_cast<std::size_t>(BriefingParameterCount(command));
        const bool last = r + 1 == events.size();
        if (command == kEndEventCommand && !last)
            Refuse(e.PathOf("command"), "the end event (command 34) must be the last event");
        if (last && command != kEndEventCommand)
            Refuse(eventsPath, "the last event must be the end event (command 34)");
    }
    if (streamBytes > kBriefingEventAreaSize)
        Refuse(eventsPath, "events of " + std::to_string(streamBytes) + " bytes, at most " +
                               std::to_string(kBriefingEventAreaSize) + " fit in the event area");
    // The stored count leaves out the end event: three JSON events give 2.
    b.eventCount = static_cast<std::int16_t>(events.size() - 1);
    if (xvt) {
        const std::string p = obj.PathOf("teamVisibility");
        const Json& v = ReadArray(obj.Get("teamVisibility"), p, b.teamVisibility.size(), b.teamVisibility.size());
        for (std::size_t t = 0; t < b.teamVisibility.size(); ++t)
            b.teamVisibility[t] = static_cast<std::uint8_t>(ReadInt(v[t], Index(p, t), 0, 255));
    }
    // Exactly 32 tags and 32 texts, each at most 32767 bytes once in Windows-1252.
    for (const char* key : {"tags", "texts"}) {
        const std::string p = obj.PathOf(key);
        const Json& v = ReadArray(obj.Get(key), p, 32, 32);
        const std::size_t first = std::string_view(key) == "tags" ? 0 : 32;
        for (std::size_t s = 0; s < 32; ++s) {
            std::string text = ReadCp1252(v[s], Index(p, s));
            if (text.size() > 32767)
                Refuse(Index(p, s), "text of " + std::to_string(text.size()) + " characters, at most 32767 fit");
            b.strings[first + s] = std::move(text);
        }
    }
    obj.Finish();
}

// A question page from its JSON text: line breaks and brackets become the
// file's codes, which are then read back as the loader reads them.
Bytes QuestionBytes(const Json& j, const std::string& path) {
    const std::string text = ReadCp1252(j, path);
    Bytes bytes;
    // Line breaks become 0x0A, ']' 0x01 and '[' 0x02: "a]\r\nb" gives 'a', 0x01, 0x0A, 'b'. Byte
    // 0xFF is refused.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Skips the '\n' of a CRLF pair; `c` is still '\r', so the pair yields a single 0x0A.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (c == '\r' || c == '\n')
            bytes += std::uint8_t{0x0A};
        else if (c == ']')
            bytes += std::uint8_t{0x01};
        else if (c == '[')
            bytes += std::uint8_t{0x02};
        else if (static_cast<std::uint8_t>(c) == 0xFF)
            Refuse(path, "the character \xC3\xBF (0xFF) is the file's end-of-page marker and cannot be stored");
        else
            bytes += static_cast<std::uint8_t>(c);
    }
    return bytes;
}

// Pre-mission pages are plain strings; post-mission pages are objects with condition, goal and
// text. All pages are checked against the length limit, then stored in the document form
// DecodeQuestionText gives.
void ReadQuestions(const Json& j, const std::string& path, QuestionSet& set, bool post) {
    ReadArray(j, path, kQuestionCount, kQuestionCount);
    std::array<Bytes, kQuestionCount> pages;
    for (std::size_t k = 0; k < kQuestionCount; ++k) {
        const std::string p = Index(path, k);
        if (!post) {
            pages[k] = QuestionBytes(j[k], p);
            continue;
        }
        ObjectIn obj(j[k], p);
        set.conditions[k] = static_cast<std::uint8_t>(ReadInt(obj.Get("condition"), obj.PathOf("condition"), 0, 255));
        set.goals[k] = static_cast<std::uint8_t>(ReadInt(obj.Get("goal"), obj.PathOf("goal"), 0, 255));
        pages[k] = QuestionBytes(obj.Get("text"), obj.PathOf("text"));
        obj.Finish();
    }
    // The last non-empty page; it stays 0 when every page is empty.
    std::size_t last = 0;
    for (std::size_t k = 0; k < kQuestionCount; ++k)
        if (!pages[k].empty()) last = k;
    for (std::size_t k = 0; k < kQuestionCount; ++k) {
        // The length word also counts, on a post-mission page, its two code
        // bytes and, on the last one, the end marker and the three bytes after it.
        const std::size_t extra = post ? 2 + (k == last ? 6 : 0) : 0;
        // A pre-mission page may hold 65535 bytes, a post-mission page 65533, and the last
        // non-empty post-mission page 65527.
        const std::size_t limit = 0xFFFF - extra;
        if (pages[k].size() > limit)
            Refuse(post ? Join(Index(path, k), "text") : Index(path, k),
                   "text of " + std::to_string(pages[k].size()) + " bytes in the file, at most " +
                       std::to_string(limit) + " fit");
        set.texts[k] = DecodeQuestionText(pages[k]);
    }
}

// Builds the fixed field as the file holds it, with each line break, CRLF included, stored as '$',
// and decodes it as the loader would. At most kDescriptionSize - 1 characters are taken, which
// keeps at least one NUL at the end of the zero-filled field.
std::string ReadDescription(const Json& j, const std::string& path) {
    const std::string text = ReadCp1252(j, path);
    std::array<std::uint8_t, kDescriptionSize> field{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\0') Refuse(path, "the text holds a NUL character");
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (c == '\r' || c == '\n') c = '$';
        if (n >= kDescriptionSize - 1) Refuse(path, "text longer than the " + std::to_string(kDescriptionSize - 1) +
                                                      " characters that fit (a line break counts one)");
        field[n++] = static_cast<std::uint8_t>(c);
    }
    return DecodeDescription(field);
}

// The three skipped header fields are not read from JSON but set after all reading from the counts
// actually read. Flight groups need 1 to kMaxFlightGroups entries, messages up to kMaxMessages,
// global goals exactly 3 and briefings exactly 1.
void ReadTie(ObjectIn& top, MissionDocument& doc) {
    auto& tie = doc.tie;
    ReadRecord(top.Get("header"), "header", tie.header.bytes.data(), LayoutOf<TieHeader>(),
               {"platformId", "flightGroupCount", "messageCount"});
    const int fgs = ReadRecords(top.Get("flightGroups"), "flightGroups", tie.flightGroups, 1, kMaxFlightGroups);
    const int msgs = ReadRecords(top.Get("messages"), "messages", tie.messages, 0, kMaxMessages);
    ReadRecords(top.Get("globalGoals"), "globalGoals", tie.globalGoals, 3, 3);
    const Json& briefings = ReadArray(top.Get("briefings"), "briefings", 1, 1);
    ReadBriefing(briefings[0], "briefings[0]", doc.briefings[0], false);
    ReadQuestions(top.Get("preMissionQuestions"), "preMissionQuestions", tie.preMissionQuestions, false);
    ReadQuestions(top.Get("postMissionQuestions"), "postMissionQuestions", tie.postMissionQuestions, true);

    // The first two header bytes are set to fixed values rather than taken from the JSON.
    tie.header.bytes[0] = 0xFF;
    tie.header.bytes[1] = 0xFF;
    tie.header.setInt16(TieHeader::flightGroupCount, static_cast<std::int16_t>(fgs));
    tie.header.setInt16(TieHeader::messageCount, static_cast<std::int16_t>(msgs));
    // What the loader refuses, a build refuses too.
    if (tie.header.int16(TieHeader::reserved6) != 3)
        Refuse("header.reserved6", "must be 3 (missions with another value are refused on loading)");
    const int personnel = tie.header.int16(TieHeader::briefingPersonnel);
    if (personnel < 0 || personnel > 3) Refuse("header.briefingPersonnel", std::to_string(personnel) + " is out of range 0..3");
    if (tie.header.byte(TieHeader::pilotCapture) > 1)
        Refuse("header.pilotCapture", std::to_string(tie.header.byte(TieHeader::pilotCapture)) + " is out of range 0..1");
}

// Like ReadTie, with kTeamCount global goals, teams and global goal strings, kXvtBriefingCount
// briefings, one goal string record per flight group and a description; header bytes 0 and 1 and
// both counts are set afterwards.
void ReadXvt(ObjectIn& top, MissionDocument& doc) {
    auto& xvt = doc.xvt;
    ReadRecord(top.Get("header"), "header", xvt.header.bytes.data(), LayoutOf<XvtHeader>(),
               {"platformId", "flightGroupCount", "messageCount"});
    const int fgs = ReadRecords(top.Get("flightGroups"), "flightGroups", xvt.flightGroups, 1, kMaxFlightGroups);
    const int msgs = ReadRecords(top.Get("messages"), "messages", xvt.messages, 0, kMaxMessages);
    ReadRecords(top.Get("globalGoals"), "globalGoals", xvt.globalGoals, kTeamCount, kTeamCount);
    ReadRecords(top.Get("teams"), "teams", xvt.teams, kTeamCount, kTeamCount);
    const Json& briefings = ReadArray(top.Get("briefings"), "briefings", kXvtBriefingCount, kXvtBriefingCount);
    for (std::size_t b = 0; b < kXvtBriefingCount; ++b) ReadBriefing(briefings[b], Index("briefings", b), doc.briefings[b], true);
    const Json& goalStrings = top.Get("goalStrings");
    // The count is checked here first so the message names the flight group count; a non-array
    // value is left for ReadRecords to refuse.
    if (goalStrings.is_array() && goalStrings.size() != static_cast<std::size_t>(fgs))
        Refuse("goalStrings", Entries(goalStrings.size()) + ", expected one per flight group (" +
                                  std::to_string(fgs) + ")");
    ReadRecords(goalStrings, "goalStrings", xvt.goalStrings, static_cast<std::size_t>(fgs), static_cast<std::size_t>(fgs));
    ReadRecords(top.Get("globalGoalStrings"), "globalGoalStrings", xvt.globalGoalStrings, kTeamCount, kTeamCount);
    xvt.description = ReadDescription(top.Get("description"), "description");

    xvt.header.bytes[0] = 12;
    xvt.header.bytes[1] = 0;
    xvt.header.setInt16(XvtHeader::flightGroupCount, static_cast<std::int16_t>(fgs));
    xvt.header.setInt16(XvtHeader::messageCount, static_cast<std::int16_t>(msgs));
}

// "-" stands for standard input in messages.
std::string FileNameOf(const std::string& path) {
    return path == "-" ? std::string("(standard input)") : path;
}

}  // namespace

// Writes the format, version and platform keys first, then the platform's records under the keys
// ReadTie or ReadXvt expect.
MissionJson DumpMission(const MissionDocument& doc, Platform platform) {
    const bool xvt = platform == Platform::Xvt;
    Json j = Json::object();
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["platform"] = xvt ? kXvtPlatform : kTiePlatform;
    // Counts are clamped to 0..max, so a negative or oversized count in the document dumps no
    // records or the maximum rather than reaching past the arrays.
    const int fgs = std::clamp(doc.flightGroupCount(platform), 0, kMaxFlightGroups);
    const int msgs = std::clamp(doc.messageCount(platform), 0, kMaxMessages);
    if (!xvt) {
        const auto& tie = doc.tie;
        DumpRecord(j["header"], tie.header.bytes.data(), LayoutOf<TieHeader>(), false,
                   {"platformId", "flightGroupCount", "messageCount"});
        j["flightGroups"] = DumpRecords(tie.flightGroups, fgs, false);
        j["messages"] = DumpRecords(tie.messages, msgs, false);
        j["globalGoals"] = DumpRecords(tie.globalGoals, 3, false);
        j["briefings"] = Json::array({DumpBriefing(doc.briefings[0], false)});
        Json pre = Json::array();
        Json post = Json::array();
        for (std::size_t k = 0; k < kQuestionCount; ++k) {
            pre.push_back(QuestionForJson(tie.preMissionQuestions.texts[k]));
            Json entry = Json::object();
            entry["condition"] = tie.postMissionQuestions.conditions[k];
            entry["goal"] = tie.postMissionQuestions.goals[k];
            entry["text"] = QuestionForJson(tie.postMissionQuestions.texts[k]);
            post.push_back(std::move(entry));
        }
        j["preMissionQuestions"] = std::move(pre);
        j["postMissionQuestions"] = std::move(post);
    } else {
        const auto& x = doc.xvt;
        DumpRecord(j["header"], x.header.bytes.data(), LayoutOf<XvtHeader>(), true,
                   {"platformId", "flightGroupCount", "messageCount"});
        j["flightGroups"] = DumpRecords(x.flightGroups, fgs, true);
        j["messages"] = DumpRecords(x.messages, msgs, true);
        j["globalGoals"] = DumpRecords(x.globalGoals, kTeamCount, true);
        j["teams"] = DumpRecords(x.teams, kTeamCount, true);
        Json briefings = Json::array();
        for (std::size_t b = 0; b < kXvtBriefingCount; ++b) briefings.push_back(DumpBriefing(doc.briefings[b], true));
        j["briefings"] = std::move(briefings);
        j["goalStrings"] = DumpRecords(x.goalStrings, fgs, true);
        j["globalGoalStrings"] = DumpRecords(x.globalGoalStrings, kTeamCount, true);
        j["description"] = DescriptionForJson(x.description);
    }
    // "trailingBytes" is written only when there are any; the build reads it as optional.
    if (!doc.trailingBytes.empty()) j["trailingBytes"] = Hex(doc.trailingBytes);
    return j;
}

// Two-space indentation and a final newline.
std::string DumpMissionText(const MissionDocument& doc, Platform platform) {
    return DumpMission(doc, platform).dump(2) + "\n";
}

// All reading goes into a scratch document, so on a Refusal `doc` and `state` are left as they
// were and the error reads "path: message". The top-level Finish runs last, refusing keys from the
// other platform's shape, such as "teams" in a TIE Fighter dump.
MissionFromJsonResult MissionFromJson(const MissionJson& json, MissionDocument& doc, SessionState& state) {
    MissionFromJsonResult result;
    auto scratch = std::make_unique<MissionDocument>();
    Platform platform = Platform::None;
    try {
        ObjectIn top(json, "");
        const Json& format = top.Get("format");
        if (format != kFormat) Refuse("format", "expected \"" + std::string(kFormat) + "\", found " + format.dump());
        const Json& version = top.Get("version");
        if (version != kVersion) Refuse("version", "expected " + std::to_string(kVersion) + ", found " + version.dump());
        const Json& name = top.Get("platform");
        if (name == kTiePlatform)
            platform = Platform::TieFighter;
        else if (name == kXvtPlatform)
            platform = Platform::Xvt;
        else
            Refuse("platform", "expected \"TIE Fighter\" or \"XvT\", found " + name.dump());
        if (platform == Platform::Xvt)
            ReadXvt(top, *scratch);
        else
            ReadTie(top, *scratch);
        if (const Json* trailing = top.Find("trailingBytes"))
            scratch->trailingBytes = ReadHex(*trailing, "trailingBytes", std::nullopt);
        top.Finish();
    } catch (const Refusal& r) {
        result.error = r.path + ": " + r.text;
        return result;
    }
    // Only after everything was read does the document replace `doc`, with the session marked as
    // the given platform, error code 0, file number 1 and dirty.
    doc = std::move(*scratch);
    state.platform = platform;
    state.errorCode = 0;
    state.fileNumber = 1;
    state.dirty = 1;
    result.ok = true;
    return result;
}

MissionFromJsonResult MissionFromJsonText(std::string_view text, MissionDocument& doc, SessionState& state) {
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser's own account of where it stopped, without its tag.
        std::string what = e.what();
        // A message starting with "[json.exception" is cut after its first "] ", keeping only the
        // parser's description.
        if (const auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
            what = what.substr(close + 2);
        return {false, "not JSON: " + what};
    }
    return MissionFromJson(json, doc, state);
}

// Errors are written to `err` prefixed with the path as given; the caller only learns success or
// failure.
bool LoadMissionForCommand(const std::string& path, MissionDocument& doc, SessionState& state, std::ostream& err) {
    Bytes bytes;
    std::string error;
    const std::string& name = path;  // as the user gave it
    if (!ReadWholeFile(path, bytes, error)) {
        err << name << ": Open Mission: Unable to read the file: " << error << '\n';
        return false;
    }
    const auto result = LoadMission(bytes, doc, state);
    if (!result.ok) {
        err << name << ": " << result.message.title << ": " << result.message.text << '\n';
        return false;
    }
    return true;
}

// Exit status 2 when the mission cannot be loaded or written, including a failed output stream; 0
// otherwise.
int RunDump(const std::string& file, const std::string& outPath, std::ostream& out, std::ostream& err) {
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    if (!LoadMissionForCommand(file, *doc, state, err)) return 2;
    const std::string text = DumpMissionText(*doc, state.platform);
    if (outPath.empty()) {
        out << text;
        out.flush();
        return out ? 0 : 2;
    }
    std::string error;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!WriteFileAtomically(outPath, {data, text.size()}, error)) {
        err << outPath << ": Unable to write the file: " << error << '\n';
        return 2;
    }
    return 0;
}

// Input "-" is read from `in`; a file is read only up to kDumpLimit. A JSON refusal, a failed
// BuildMissionFile and a failed write each print a message and give status 2, and the output is
// written atomically only after the whole build succeeded.
int RunBuild(const std::string& inPath, const std::string& outPath, std::istream& in, std::ostream& err) {
    std::string text;
    if (inPath == "-") {
        text.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        Bytes bytes;
        std::string error;
        if (!ReadWholeFile(inPath, bytes, error, kDumpLimit)) {
            err << FileNameOf(inPath) << ": Unable to read the file: " << error << '\n';
            return 2;
        }
        text.assign(bytes.begin(), bytes.end());
    }
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    const auto built = MissionFromJsonText(text, *doc, state);
    if (!built.ok) {
        err << FileNameOf(inPath) << ": " << built.error << '\n';
        return 2;
    }
    const auto saved = BuildMissionFile(*doc, state);
    const std::string& outName = outPath;
    if (!saved.ok) {
        err << outName << ": " << kSaveErrorTitle << ": " << saved.error << '\n';
        return 2;
    }
    std::string error;
    if (!WriteFileAtomically(outPath, saved.bytes, error)) {
        err << outName << ": " << kSaveErrorTitle << ": Unable to write the file: " << error << '\n';
        return 2;
    }
    return 0;
}

}  // namespace qmr
