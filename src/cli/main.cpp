// qmr: the command-line tool on the mission file core.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/mission_check.h"
#include "cli/core/mission_diff.h"
#include "cli/core/mission_json.h"
#include "document/file_io.h"
#include "document/mission_file.h"
#include "document/templates.h"
#include "document/text_encoding.h"
#include "vocabulary/lookup_tables.h"

namespace {

constexpr int kRefused = 2;

// The tool's document. It lives in static storage and its initializer is a
// constant (the description, which a load or a new XvT mission fills, starts
// empty rather than as 1024 spaces), so the compiler lays it out when the
// program is built: its half megabyte comes mapped from the program file and
// only the pages a mission writes are ever copied. A document made at run
// time is cleared whole first, a page fault for every 4 KB: most of the cost
// of a small file. A load writes only what the file holds, so one document
// serves any number of files. (clang before 15 cannot evaluate the standard
// library's strings at compile time; there the document is made on first use.)
#if defined(__clang__) && __clang_major__ < 15
#define QMR_BUILT_IN
#else
#define QMR_BUILT_IN constinit
#endif
qmr::MissionDocument& ToolDocument() {
    static QMR_BUILT_IN qmr::MissionDocument doc{
        .tie{},
        .xvt{.header{}, .flightGroups{}, .goalStrings{}, .messages{}, .globalGoals{}, .teams{},
             .globalGoalStrings{}, .description{}, .globalGroupList{}, .globalUnitList{}},
        .briefings{},
        .trailingBytes{}};
    return doc;
}

// A refusal names the file as the user gave it.
int Refuse(const std::string& file, const std::string& title, const std::string& text) {
    std::cerr << file << ": " << title << ": " << text << '\n';
    return kRefused;
}

// A command line the tool does not understand: what is wrong, then the
// usage of the command that was meant (or of the tool).
// The usage line names the program and the command ("Usage: qmr check
// [OPTIONS] files...").
int Misused(const CLI::App& app, const std::string& what) {
    const CLI::App* shown = &app;
    std::string name = app.get_name();
    std::string above;  // the words before the command shown
    for (const CLI::App* sub : app.get_subcommands()) {
        shown = sub;
        above = name;
        name += " " + sub->get_name();
    }
    std::cerr << name << ": " << what << "\n\n" << shown->help(above);
    return kRefused;
}

// Loads `path` into `doc`; prints the refusal and returns false.
// `bytes` keeps the file's bytes (their storage can serve the save).
bool Load(const std::string& path, qmr::MissionDocument& doc, qmr::SessionState& state, int& rc,
          qmr::Bytes& bytes) {
    std::string error;
    if (!qmr::ReadWholeFile(path, bytes, error)) {
        rc = Refuse(path, "Open Mission", "Unable to read the file: " + error);
        return false;
    }
    const auto result = qmr::LoadMission(bytes, doc, state);
    if (!result.ok) {
        rc = Refuse(path, result.message.title, result.message.text);
        return false;
    }
    return true;
}

bool Load(const std::string& path, qmr::MissionDocument& doc, qmr::SessionState& state, int& rc) {
    qmr::Bytes bytes;
    return Load(path, doc, state, rc, bytes);
}

int Save(const std::string& path, qmr::MissionDocument& doc, qmr::SessionState& state,
         qmr::Bytes buffer = {}) {
    auto built = qmr::BuildMissionFile(doc, state, std::move(buffer));
    if (!built.ok) return Refuse(path, qmr::kSaveErrorTitle, built.error);
    std::string error;
    if (!qmr::WriteFileAtomically(path, built.bytes, error))
        return Refuse(path, qmr::kSaveErrorTitle, "Unable to write the file: " + error);
    return 0;
}

int CommandNew(const std::string& game, const std::string& out) {
    auto* doc = &ToolDocument();
    qmr::SessionState state;
    qmr::MakeNewMission(*doc, state, game == "tie" ? qmr::Platform::TieFighter : qmr::Platform::Xvt,
                        out);
    return Save(out, *doc, state);
}

int CommandInfo(const std::string& path) {
    auto* doc = &ToolDocument();
    qmr::SessionState state;
    int rc = 0;
    if (!Load(path, *doc, state, rc)) return rc;
    const auto platform = state.platform;
    const bool xvt = platform == qmr::Platform::Xvt;
    const int fgs = doc->flightGroupCount(platform);
    std::cout << "platform: " << (xvt ? "XvT" : "TIE Fighter") << '\n'
              << "flight groups: " << fgs << '\n'
              << "messages: " << doc->messageCount(platform) << '\n'
              << "briefings: " << (xvt ? qmr::kXvtBriefingCount : 1) << '\n';
    for (int i = 0; i < fgs; ++i) {
        const auto idx = static_cast<std::size_t>(i);
        const std::string name = xvt ? doc->xvt.flightGroups[idx].text(qmr::XvtFlightGroup::name)
                                     : doc->tie.flightGroups[idx].text(qmr::TieFlightGroup::name);
        const int craft = xvt ? doc->xvt.flightGroups[idx].byte(qmr::XvtFlightGroup::craftType)
                              : doc->tie.flightGroups[idx].byte(qmr::TieFlightGroup::craftType);
        const std::string shown = name.substr(0, name.find_last_not_of(' ') + 1);
        std::cout << i + 1 << ". " << qmr::Cp1252ToUtf8(shown) << " ("
                  << qmr::CraftTypeName(platform, craft) << ")\n";
    }
    return 0;
}

// Several files: each block headed by its file name, a blank line between.
int CommandInfo(const std::vector<std::string>& paths) {
    int rc = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths.size() > 1) std::cout << (i > 0 ? "\n" : "") << paths[i] << ":\n" << std::flush;
        rc = std::max(rc, CommandInfo(paths[i]));
    }
    return rc;
}

int CommandResave(const std::string& in, const std::string& out) {
    auto* doc = &ToolDocument();
    qmr::SessionState state;
    int rc = 0;
    qmr::Bytes bytes;
    if (!Load(in, *doc, state, rc, bytes)) return rc;
    // The file's bytes are no longer needed: the new file is built in their
    // storage, already in memory, instead of in a fresh allocation.
    return Save(out, *doc, state, std::move(bytes));
}

}  // namespace

int main(int argc, char** argv) {
    // `qmr --version` alone is answered before the command line is parsed:
    // the parser reports the version by throwing, and the first exception a
    // statically linked program throws makes the unwinder sort the frame
    // tables of the whole program, milliseconds for one line of output.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "qmr " QMR_VERSION << std::endl;
        return 0;
    }
    CLI::App app{"qmr - mission files of TIE Fighter and X-Wing vs. TIE Fighter"};
    app.require_subcommand(1);
    // Named here, not after the path it was started by, in every usage line.
    app.name("qmr");

    app.set_version_flag("--version", "qmr " QMR_VERSION);

    std::string game, out, in;
    std::vector<std::string> files;
    auto* newCmd = app.add_subcommand("new", "Write a new mission as the editor's File > New makes it");
    newCmd->add_option("game", game, "tie or xvt")->required()->check(CLI::IsMember({"tie", "xvt"}));
    newCmd->add_option("out", out, "the file to write")->required();

    auto* infoCmd = app.add_subcommand("info", "Show a mission's platform, counts and flight groups");
    infoCmd->add_option("files", files, "the mission files")->required();

    std::vector<std::string> checkFiles;
    std::string checkFormat = "text";
    auto* checkCmd = app.add_subcommand("check", "Report what in missions would break in the game");
    checkCmd->add_option("files", checkFiles, "the mission files")->required();
    checkCmd->add_option("--format", checkFormat, "text (one finding a line) or json (one document)")
        ->check(CLI::IsMember({"text", "json"}));

    std::string resaveOut;
    auto* resaveCmd = app.add_subcommand("resave", "Load a mission and save it again as the editor does");
    resaveCmd->add_option("in", in, "the mission to load")->required();
    resaveCmd->add_option("out", resaveOut, "the file to write")->required();

    std::string dumpFile, dumpOut, buildIn, buildOut, diffA, diffB;
    auto* dumpCmd = app.add_subcommand("dump", "Write a mission as JSON");
    dumpCmd->add_option("file", dumpFile, "the mission file")->required();
    dumpCmd->add_option("-o,--output", dumpOut, "the JSON file to write (default: standard output)");
    auto* buildCmd = app.add_subcommand("build", "Write a mission file from its JSON dump");
    buildCmd->add_option("in", buildIn, "the JSON dump, - for standard input")->required();
    buildCmd->add_option("out", buildOut, "the mission file to write")->required();
    auto* diffCmd = app.add_subcommand("diff", "Show the differences of two missions field by field");
    diffCmd->add_option("a", diffA, "the first mission")->required();
    diffCmd->add_option("b", diffB, "the second mission")->required();

    // The command comes first; a word that names none is not taken for a
    // stray argument.
    if (argc < 2) return Misused(app, "a command is required (new, info, check, resave, dump, build or diff)");
    const std::string first = argv[1];
    if (first.empty() || first[0] != '-') {
        const auto commands = app.get_subcommands([](CLI::App*) { return true; });
        const bool known = std::any_of(commands.begin(), commands.end(),
                                       [&](const CLI::App* c) { return c->get_name() == first; });
        if (!known) return Misused(app, "unknown command '" + first + "'");
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Misused(app, e.what());
    }
    if (*newCmd) return CommandNew(game, out);
    if (*infoCmd) return CommandInfo(files);
    if (*checkCmd)
        return qmr::RunCheckCommand(checkFiles, std::cout, std::cerr,
                                    checkFormat == "json" ? qmr::CheckFormat::Json : qmr::CheckFormat::Text);
    if (*resaveCmd) return CommandResave(in, resaveOut);
    if (*dumpCmd) return qmr::RunDump(dumpFile, dumpOut, std::cout, std::cerr);
    if (*buildCmd) return qmr::RunBuild(buildIn, buildOut, std::cin, std::cerr);
    if (*diffCmd) return qmr::RunDiff(diffA, diffB, std::cout, std::cerr);
    return 1;
}
