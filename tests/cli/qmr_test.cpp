// The command-line tool as a whole process.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#else
#include <process.h>  // getpid
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/mission_builder.h"
#include "common/named_pipe.h"
#include "common/system_text.h"
#include "document/file_io.h"
#include "document/mission_file.h"
#include "document/templates.h"

namespace fs = std::filesystem;

namespace {

// The result of one run of the tool. status stays -1 when the process could not be started or did
// not exit normally. err is read back from a file, because popen gives only standard output.
struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

// The tool built beside this test program.
std::string QmrProgram() {
#ifdef _WIN32
    // The build folder's name means nothing where the tests run (under
    // Wine, or copied to a Windows machine): take the folder of this program.
    std::wstring self(32768, L'\0');
    // The buffer holds 32768 wide characters. GetModuleFileNameW returns the length it wrote, and
    // resizing to that length drops the unused zeros.
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return (fs::path(self).parent_path() / "qmr.exe").string();
#else
    return std::string(QMR_BIN_DIR) + "/qmr";
#endif
}

// Runs the line through the shell, so args may hold pipes, && and redirections. Only the first
// command gets the program's path. The 2> redirection binds to the last command of a pipe or &&
// chain, so the earlier commands' standard error is not captured in err.
Run Qmr(const std::string& args, const fs::path& dir) {
    const fs::path errFile = dir / "stderr.txt";
    // 2> truncates the file on every run, so err holds only this run's output.
    const std::string cmd = QmrProgram() + " " + args + " 2>" + errFile.string();
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    // popen failed: status stays -1 and out is empty.
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
#ifdef _WIN32
    r.status = st;  // the command's exit code
#else
    // On POSIX, pclose returns a wait status. WEXITSTATUS gives the exit code; a run ended by a
    // signal gives -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
#endif
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
}

// Reads in binary mode, so bytes come back untranslated. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Binary mode writes the bytes as given, with no newline translation on Windows.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

// Gives each test its own temporary folder, named from the process id and the test name so that
// concurrent runs do not share files. The folder and everything in it are removed after the test.
class QmrTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qmr-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(QmrTool, NewWritesBothTemplates) {
    // Exit 0 for both games. The file sizes below are those of the two templates as written.
    EXPECT_EQ(Qmr("new tie " + (dir_ / "t.tie").string(), dir_).status, 0);
    EXPECT_EQ(Qmr("new xvt " + (dir_ / "x.tie").string(), dir_).status, 0);
    EXPECT_EQ(fs::file_size(dir_ / "t.tie"), 2155u);
    EXPECT_EQ(fs::file_size(dir_ / "x.tie"), 71712u);
}

// With one file, info prints no heading naming the file; compare InfoTakesManyFiles.
TEST_F(QmrTool, InfoListsPlatformCountsAndFlightGroups) {
    Qmr("new tie " + (dir_ / "t.tie").string(), dir_);
    auto r = Qmr("info " + (dir_ / "t.tie").string(), dir_);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "platform: TIE Fighter\nflight groups: 1\nmessages: 1\nbriefings: 1\n"
              "1. New Flight (TIE Fighter)\n");
    Qmr("new xvt " + (dir_ / "x.tie").string(), dir_);
    r = Qmr("info " + (dir_ / "x.tie").string(), dir_);
    EXPECT_EQ(r.out, "platform: XvT\nflight groups: 1\nmessages: 1\nbriefings: 8\n1. New Flight (X-wing)\n");
}

// Only the shape with seed 34 gets three bytes appended. Its resave must keep them, as well as
// match the built file byte for byte.
TEST_F(QmrTool, ResaveIsByteExact) {
    // Small and large missions of both games; the new file is built in the
    // storage of the file read, so sizes on either side of it matter.
    const qmr::testing::MissionSpec shapes[] = {
        {.xvt = true, .flightGroups = 12, .messages = 4, .seed = 31},
        {.xvt = true, .flightGroups = 100, .messages = 100, .seed = 32},
        {.xvt = false, .flightGroups = 100, .messages = 100, .seed = 33},
        {.xvt = false, .flightGroups = 1, .messages = 0, .seed = 34, .emptyQuestions = true},
    };
    for (const auto& shape : shapes) {
        auto mission = qmr::testing::BuildMission(shape);
        // The seed is what picks the shape that gets the trailer.
        if (shape.seed == 34) mission += qmr::testing::FileBytes{1, 2, 3};  // carried after the last section
        WriteFile(dir_ / "in.tie", std::string(mission.begin(), mission.end()));
        EXPECT_EQ(Qmr("resave " + (dir_ / "in.tie").string() + " " + (dir_ / "out.tie").string(), dir_).status, 0);
        // Comparing file contents, not sizes, means any changed byte fails the test. The seed
        // labels the shape that failed.
        EXPECT_EQ(ReadFile(dir_ / "out.tie"), ReadFile(dir_ / "in.tie")) << shape.seed;
    }
}

// Three bytes are not a mission. resave exits 2 with the message on standard error, does not
// create the output, and leaves an existing output as it was.
TEST_F(QmrTool, RefusedFileLeavesOutputUntouched) {
    WriteFile(dir_ / "bad.tie", std::string("\x00\x01\x02", 3));
    auto r = Qmr("resave " + (dir_ / "bad.tie").string() + " " + (dir_ / "out.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, (dir_ / "bad.tie").string() +
                         ": Unrecognized File Format: Unable to recognize file header structure.\n");
    EXPECT_FALSE(fs::exists(dir_ / "out.tie"));

    WriteFile(dir_ / "out.tie", "keep me");
    Qmr("resave " + (dir_ / "bad.tie").string() + " " + (dir_ / "out.tie").string(), dir_);
    EXPECT_EQ(ReadFile(dir_ / "out.tie"), "keep me");

    // info on the same file also exits 2 and prints nothing on standard output.
    r = Qmr("info " + (dir_ / "bad.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

TEST_F(QmrTool, HelpListsTheCommands) {
    auto r = Qmr("--help", dir_);
    EXPECT_EQ(r.status, 0);
    // Each command name only has to appear somewhere in the help text.
    for (const char* c : {"new", "info", "resave", "dump", "build", "diff", "check"})
        EXPECT_NE(r.out.find(c), std::string::npos) << c;
}

// The output's folder does not exist. The error names the output file, then adds the system's text
// for a missing folder.
TEST_F(QmrTool, UnwritableOutputIsReported) {
    Qmr("new tie " + (dir_ / "t.tie").string(), dir_);
    auto r = Qmr("resave " + (dir_ / "t.tie").string() + " " + (dir_ / "missing" / "o.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("o.tie: Save Mission: Unable to write the file: " + qmr::testing::MissingFolderText()),
              std::string::npos)
        << r.err;
}

// The program's path for a command placed after a pipe or && in a line given to Qmr, which
// prefixes only the first command.
std::string Bin() { return std::string(QMR_BIN_DIR) + "/qmr"; }

// "-" makes build read the dump from standard input. The built file must equal resave's output for
// the same mission, including the three trailing bytes.
TEST_F(QmrTool, DumpPipedIntoBuildWritesTheBytesOfResave) {
    for (bool xvt : {false, true}) {
        SCOPED_TRACE(xvt ? "XvT" : "TIE Fighter");
        auto mission = qmr::testing::BuildMission({.xvt = xvt, .flightGroups = 7, .messages = 3, .seed = 17});
        mission += qmr::testing::FileBytes{0xDE, 0xAD, 0x00};  // bytes after the last section
        const fs::path in = dir_ / "in.tie", json = dir_ / "in.json";
        WriteFile(in, std::string(mission.begin(), mission.end()));
        ASSERT_EQ(Qmr("resave " + in.string() + " " + (dir_ / "resaved.tie").string(), dir_).status, 0);
        // The shell reports the pipeline's last command, so status and err here are those of
        // build.
        const auto piped = Qmr("dump " + in.string() + " | " + Bin() + " build - " + (dir_ / "built.tie").string(), dir_);
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(ReadFile(dir_ / "built.tie"), ReadFile(dir_ / "resaved.tie"));

        // -o writes what standard output shows.
        const auto shown = Qmr("dump " + in.string(), dir_);
        EXPECT_EQ(Qmr("dump " + in.string() + " -o " + json.string(), dir_).status, 0);
        EXPECT_EQ(ReadFile(json), shown.out);
        // The trailing bytes appear as the last key, as lowercase hex: "dead00".
        EXPECT_NE(shown.out.find("\n  \"trailingBytes\": \"dead00\"\n}"), std::string::npos);
    }
}

// Makes a mission and its dump in one shell line. The flight group name in the dump is 12
// characters with two trailing spaces; it is swapped for a 14-character name.
TEST_F(QmrTool, BuildRefusesABrokenDumpAndWritesNothing) {
    Qmr("new tie " + (dir_ / "t.tie").string() + " && " + Bin() + " dump " + (dir_ / "t.tie").string() + " -o " +
            (dir_ / "t.json").string(),
        dir_);
    std::string json = ReadFile(dir_ / "t.json");
    const std::string name = "\"name\": \"New Flight  \"";
    ASSERT_NE(json.find(name), std::string::npos);
    json.replace(json.find(name), name.size(), "\"name\": \"Much Too Long!\"");
    WriteFile(dir_ / "broken.json", json);
    auto r = Qmr("build " + (dir_ / "broken.json").string() + " " + (dir_ / "out.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    // The error names the JSON file and then the path inside it, and no output file is made.
    EXPECT_EQ(r.err, (dir_ / "broken.json").string() + ": flightGroups[0].name: text of 14 characters, at most 12 fit\n");
    EXPECT_FALSE(fs::exists(dir_ / "out.tie"));

    // A mission file fed on standard input is not JSON. The error names "(standard input)" in
    // place of a file.
    r = Qmr("build - " + (dir_ / "out.tie").string() + " < " + (dir_ / "t.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("(standard input): not JSON: ", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "out.tie"));
}

// A dump is larger than the mission it is made of: build reads one larger
// than any mission file, and refuses unread one larger than any dump.
TEST_F(QmrTool, BuildReadsADumpLargerThanAnyMissionFile) {
    const fs::path t = dir_ / "t.tie", json = dir_ / "t.json";
    ASSERT_EQ(Qmr("new tie " + t.string() + " && " + Bin() + " dump " + t.string() + " -o " + json.string(), dir_).status, 0);
    WriteFile(dir_ / "spaced.json", std::string(qmr::kLargestMissionFileSize, ' ') + ReadFile(json));
    auto r = Qmr("build " + (dir_ / "spaced.json").string() + " " + (dir_ / "out.tie").string(), dir_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir_ / "out.tie"), ReadFile(t));

    { std::ofstream{dir_ / "huge.json"}; }
    fs::resize_file(dir_ / "huge.json", 8 * qmr::kLargestMissionFileSize + 1);
    r = Qmr("build " + (dir_ / "huge.json").string() + " " + (dir_ / "huge.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, (dir_ / "huge.json").string() + ": Unable to read the file: Larger than any mission dump can be\n");
    EXPECT_FALSE(fs::exists(dir_ / "huge.tie"));
}

// The exit code tells the result: 0 for no difference, 1 for any difference, 2 when a file is
// refused. Equal missions print nothing.
TEST_F(QmrTool, DiffExitsByWhetherTheMissionsDiffer) {
    const fs::path a = dir_ / "a.tie", b = dir_ / "b.tie", x = dir_ / "x.tie", json = dir_ / "a.json";
    Qmr("new tie " + a.string(), dir_);
    Qmr("new xvt " + x.string(), dir_);
    auto r = Qmr("diff " + a.string() + " " + a.string(), dir_);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");

    Qmr("dump " + a.string() + " -o " + json.string(), dir_);
    std::string text = ReadFile(json);
    const std::string craft = "\"craftType\": 5,";
    // Edits craftType in the dump's text and builds b from it, so a and b differ in that one
    // field.
    text.replace(text.find(craft), craft.size(), "\"craftType\": 7,");
    WriteFile(json, text);
    ASSERT_EQ(Qmr("build " + json.string() + " " + b.string(), dir_).status, 0);
    r = Qmr("diff " + a.string() + " " + b.string(), dir_);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "flightGroups[0].craftType: 5 (TIE Fighter) -> 7 (TIE Bomber)\n");

    // Missions of different games give the single line with exit 1, not field lines.
    r = Qmr("diff " + a.string() + " " + x.string(), dir_);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "missions of different games: TIE Fighter -> XvT\n");

    WriteFile(dir_ / "bad.tie", "nope");
    r = Qmr("diff " + a.string() + " " + (dir_ / "bad.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, (dir_ / "bad.tie").string() +
                         ": Unrecognized File Format: Unable to recognize file header structure.\n");
}

// A new TIE Fighter mission with its briefing text written and its primary
// goal needing flight group 1 destroyed: nothing for the checker to find.
std::string CleanTieMission() {
    auto doc = std::make_unique<qmr::MissionDocument>();
    qmr::SessionState state;
    qmr::MakeNewMission(*doc, state, qmr::Platform::TieFighter, "untitled.tie");
    // strings[32] gets a title text.
    doc->briefings[0].strings[32] = "Title";
    // The first two bytes of global goal 0 are set to 2 and 1.
    doc->tie.globalGoals[0].bytes[0] = 2;
    doc->tie.globalGoals[0].bytes[1] = 1;
    const auto bytes = qmr::BuildMissionFile(*doc, state).bytes;
    return std::string(bytes.begin(), bytes.end());
}

// A new TIE Fighter mission with two warnings: its briefing has a text
// written but shows map text 0, which is empty, as title and main text, and
// its flight group has a primary goal the global primary goal does not wait for.
std::string FaultyTieMission() {
    auto doc = std::make_unique<qmr::MissionDocument>();
    qmr::SessionState state;
    qmr::MakeNewMission(*doc, state, qmr::Platform::TieFighter, "untitled.tie");
    doc->briefings[0].strings[33] = "Text";
    doc->tie.flightGroups[0].setByte(qmr::TieFlightGroup::primaryGoalCondition, 2);
    const auto bytes = qmr::BuildMissionFile(*doc, state).bytes;
    return std::string(bytes.begin(), bytes.end());
}

// Text output puts one line per finding on standard output, as "file: severity: path: place:
// text", and ends with a summary line. Exit 0 means no findings.
TEST_F(QmrTool, CheckExitCodes) {
    WriteFile(dir_ / "clean.tie", CleanTieMission());
    auto r = Qmr("check " + (dir_ / "clean.tie").string(), dir_);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1 file checked: 0 errors, 0 warnings\n");

    // A new mission has nothing to find, on either game.
    Qmr("new xvt " + (dir_ / "n.tie").string() + " && " + Bin() + " new tie " + (dir_ / "t.tie").string(), dir_);
    r = Qmr("check " + (dir_ / "n.tie").string() + " " + (dir_ / "t.tie").string(), dir_);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "2 files checked: 0 errors, 0 warnings\n");
    WriteFile(dir_ / "x.tie", FaultyTieMission());
    r = Qmr("check " + (dir_ / "clean.tie").string() + " " + (dir_ / "x.tie").string(), dir_);
    EXPECT_EQ(r.status, 1);
    const std::string x = (dir_ / "x.tie").string();
    EXPECT_EQ(r.out, x + ": warning: globalGoals[0]: Primary Goals: both conditions are 0 (\"must exist\"), so the "
                         "game counts the primary goals met at once, though flight group 1 \"New Flight\" has a "
                         "primary goal\n" +
                         x + ": warning: briefings[0].events[0].object: Briefing #1 · event 1: Display Title Text "
                             "shows map text 0, which is empty; so does event 2 (Display Main Text)\n"
                             "2 files checked: 0 errors, 2 warnings\n");
    EXPECT_EQ(r.err, "");

    // A refused file gives 2, and the files after it are still checked.
    WriteFile(dir_ / "bad.tie", std::string("\x00\x01\x02", 3));
    // The two refusals go to standard error in argument order. The third file is still checked,
    // and the summary counts all three files and adds "2 refused".
    r = Qmr("check " + (dir_ / "bad.tie").string() + " " + (dir_ / "missing.tie").string() + " " + x, dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, (dir_ / "bad.tie").string() +
                         ": Unrecognized File Format: Unable to recognize file header structure.\n" +
                         (dir_ / "missing.tie").string() +
                         ": Open Mission: Unable to read the file: " + qmr::testing::MissingFileText() + "\n");
    EXPECT_NE(r.out.find(x + ": warning: briefings[0].events[0].object"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 files checked: 0 errors, 2 warnings, 2 refused\n"), std::string::npos) << r.out;

    // An error is a finding like a warning: exit 1.
    std::string broken = CleanTieMission();
    // Writes three bytes straight into the saved file rather than the document, so check reads
    // them as they would be loaded.
    broken[458 + 74] = 2;                                     // arrival trigger A: "must be destroyed"
    broken[458 + 75] = 1;                                     // "Flight Group"
    broken[458 + 76] = 7;                                     // flight group 8
    WriteFile(dir_ / "broken.tie", broken);
    r = Qmr("check " + (dir_ / "broken.tie").string(), dir_);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, (dir_ / "broken.tie").string() +
                         ": error: flightGroups[0].arrivalTriggerA.target: Flight group 1 \"New Flight\" · arrival "
                         "condition A: names no flight group: its box shows 7, and the mission's one flight group "
                         "is 0 there\n"
                         "1 file checked: 1 error, 0 warnings\n");

    // Running check with no files must not exit 0.
    EXPECT_NE(Qmr("check", dir_).status, 0);  // at least one file
}

// `check --format json`: the same findings as one document, with the
// number of the flight group, message or briefing each is about; the exit
// code as in text.
TEST_F(QmrTool, CheckWritesJson) {
    const std::string x = (dir_ / "x.tie").string(), bad = (dir_ / "bad.tie").string();
    WriteFile(x, FaultyTieMission());
    std::string broken = CleanTieMission();
    broken[458 + 74] = 2;
    broken[458 + 75] = 1;
    broken[458 + 76] = 7;
    const std::string t = (dir_ / "broken.tie").string();
    WriteFile(t, broken);
    auto r = Qmr("check --format json " + t + " " + x, dir_);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    const auto doc = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << r.out;
    const auto expected = nlohmann::json::parse(R"({
      "findings": [
        {"file": )" + nlohmann::json(t).dump() + R"(, "severity": "error", "path": "flightGroups[0].arrivalTriggerA.target",
         "place": "Flight group 1 \"New Flight\" · arrival condition A",
         "text": "names no flight group: its box shows 7, and the mission's one flight group is 0 there",
         "flightGroup": 1},
        {"file": )" + nlohmann::json(x).dump() + R"(, "severity": "warning", "path": "globalGoals[0]",
         "place": "Primary Goals",
         "text": "both conditions are 0 (\"must exist\"), so the game counts the primary goals met at once, though flight group 1 \"New Flight\" has a primary goal"},
        {"file": )" + nlohmann::json(x).dump() + R"j(, "severity": "warning", "path": "briefings[0].events[0].object",
         "place": "Briefing #1 · event 1",
         "text": "Display Title Text shows map text 0, which is empty; so does event 2 (Display Main Text)",
         "briefing": 1}
      ],
      "refused": [],
      "summary": {"files": 2, "errors": 1, "warnings": 2, "refused": 0}
    })j");
    EXPECT_EQ(doc, expected) << r.out;

    WriteFile(bad, std::string("\x00\x01\x02", 3));
    // --format=json is taken as well as --format json. A refused file lands in "refused", with its
    // title and text in separate keys, and exits 2.
    r = Qmr("check --format=json " + bad, dir_);
    EXPECT_EQ(r.status, 2);
    const auto refused = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(refused.is_discarded()) << r.out;
    EXPECT_EQ(refused["refused"], nlohmann::json::parse(R"([{"file": )" + nlohmann::json(bad).dump() + R"(,
        "title": "Unrecognized File Format", "text": "Unable to recognize file header structure."}])"));
    EXPECT_EQ(refused["findings"], nlohmann::json::array());

    // An unknown format exits 2 and writes nothing to standard output.
    r = Qmr("check --format yaml " + x, dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

// A command line the tool does not understand: what is wrong, the usage
// line of the command meant (naming the program), exit 2, and nothing done.
TEST_F(QmrTool, MistakesOnTheCommandLineAreNamed) {
    // Each bad command line must exit 2, print nothing on standard output, put the stated error
    // first on standard error and print the usage line after it.
    struct Case {
        std::string args;
        std::string first;  // the first line on standard error
        std::string usage;  // the usage line printed after it
    };
    const Case cases[] = {
        {"frob " + (dir_ / "x.tie").string(), "qmr: unknown command 'frob'", "Usage: qmr [OPTIONS] SUBCOMMAND"},
        {"", "qmr: a command is required (new, info, check, resave, dump, build or diff)",
         "Usage: qmr [OPTIONS] SUBCOMMAND"},
        {"check", "qmr check: files is required", "Usage: qmr check [OPTIONS] files..."},
        {"new tie", "qmr new: out is required", "Usage: qmr new [OPTIONS] game out"},
        {"new cobol " + (dir_ / "x.tie").string(), "qmr new: game: cobol not in {tie,xvt}",
         "Usage: qmr new [OPTIONS] game out"},
        {"diff a.tie", "qmr diff: b is required", "Usage: qmr diff [OPTIONS] a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = Qmr(c.args, dir_);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first) << r.err;
        EXPECT_NE(r.err.find("\n" + c.usage + "\n"), std::string::npos) << r.err;
    }
    // The "frob" and "cobol" cases name x.tie, and it must not be created.
    EXPECT_FALSE(fs::exists(dir_ / "x.tie"));
}

// Asked for, the help of the tool or of a command gives its usage line.
TEST_F(QmrTool, HelpGivesTheUsageLineNamingTheProgram) {
    // Help goes to standard output with exit 0. Prefixing "\n" lets the usage line match even when
    // it is the very first line.
    const std::pair<std::string, std::string> cases[] = {
        {"--help", "Usage: qmr [OPTIONS] SUBCOMMAND"},
        {"check --help", "Usage: qmr check [OPTIONS] files..."},
        {"dump --help", "Usage: qmr dump [OPTIONS] file"},
        {"resave -h", "Usage: qmr resave [OPTIONS] in out"},
    };
    for (const auto& [args, usage] : cases) {
        SCOPED_TRACE(args);
        const auto r = Qmr(args, dir_);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(("\n" + r.out).find("\n" + usage + "\n"), std::string::npos) << r.out;
    }
}

// A file is named as the user gave it, folder and all.
TEST_F(QmrTool, FilesAreNamedAsGiven) {
    // A folder given as a mission fails to read, and the message starts with the folder exactly as
    // it was typed.
    const std::string folder = dir_.string();
    auto r = Qmr("info " + folder, dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(folder + ": Open Mission: Unable to read the file: ", 0), 0u) << r.err;
    const std::string missing = (dir_ / "nonexistent.tie").string();
    for (const std::string command : {"info", "resave", "dump", "check"}) {
        SCOPED_TRACE(command);
        // resave gets the missing path as both input and output, so it also fails on reading.
        r = Qmr(command + " " + missing + (command == "resave" ? " " + missing : ""), dir_);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, missing + ": Open Mission: Unable to read the file: " + qmr::testing::MissingFileText() + "\n");
    }
}

#ifndef _WIN32
// A device or a pipe given as a mission is refused at once and named, by
// every command that reads a mission.
TEST_F(QmrTool, WhatIsNotARegularFileIsRefusedUnread) {
    // Reading /dev/zero never ends, and opening a pipe for reading waits for a writer, so each
    // must be refused before any read.
    qmr::testing::NamedPipe pipe((dir_ / "x.tie").string());
    ASSERT_TRUE(pipe.made());
    const std::pair<std::string, std::string> files[] = {
        {"/dev/zero", "Is a device, not a regular file"},
        {pipe.path(), "Is a pipe, not a regular file"},
    };
    for (const auto& [file, reason] : files) {
        for (const std::string command : {"info", "dump", "check"}) {
            SCOPED_TRACE(command + " " + file);
            const auto r = Qmr(command + " " + file, dir_);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, file + ": Open Mission: Unable to read the file: " + reason + "\n");
        }
    }
}
#endif

// The same file given 40 times is counted 40 times.
TEST_F(QmrTool, CheckTakesManyFiles) {
    WriteFile(dir_ / "clean.tie", CleanTieMission());
    std::string args;
    for (int i = 0; i < 40; ++i) args += " " + (dir_ / "clean.tie").string();
    const auto r = Qmr("check" + args, dir_);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "40 files checked: 0 errors, 0 warnings\n");
}

// With several files, info heads each report with "path:" and puts a blank line between reports.
TEST_F(QmrTool, InfoTakesManyFiles) {
    const std::string t = (dir_ / "t.tie").string(), x = (dir_ / "x.tie").string();
    Qmr("new tie " + t, dir_);
    Qmr("new xvt " + x, dir_);
    auto r = Qmr("info " + t + " " + x, dir_);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, t + ":\nplatform: TIE Fighter\nflight groups: 1\nmessages: 1\nbriefings: 1\n"
                         "1. New Flight (TIE Fighter)\n\n" +
                         x + ":\nplatform: XvT\nflight groups: 1\nmessages: 1\nbriefings: 8\n1. New Flight (X-wing)\n");

    WriteFile(dir_ / "bad.tie", std::string("\x00\x01\x02", 3));
    // A refused first file does not stop info from reporting the second, and the exit is still 2.
    r = Qmr("info " + (dir_ / "bad.tie").string() + " " + t, dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(t + ":\nplatform: TIE Fighter\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, (dir_ / "bad.tie").string() +
                         ": Unrecognized File Format: Unable to recognize file header structure.\n");
}

// Only a prefix of "qmr " and at least one digit are required, so no exact version text is fixed
// here.
TEST_F(QmrTool, VersionIsPrinted) {
    const auto r = Qmr("--version", dir_);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("qmr ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find_first_of("0123456789"), std::string::npos) << r.out;
}

}  // namespace
