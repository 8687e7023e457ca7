// The command-line tool as a whole process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/mission_builder.h"
#include "document/file_io.h"

namespace fs = std::filesystem;

namespace {

struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

Run Qmr(const std::string& args, const fs::path& dir) {
    const fs::path errFile = dir / "stderr.txt";
    const std::string cmd = std::string(QMR_BIN_DIR) + "/qmr " + args + " 2>" + errFile.string();
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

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
    EXPECT_EQ(Qmr("new tie " + (dir_ / "t.tie").string(), dir_).status, 0);
    EXPECT_EQ(Qmr("new xvt " + (dir_ / "x.tie").string(), dir_).status, 0);
    EXPECT_EQ(fs::file_size(dir_ / "t.tie"), 2155u);
    EXPECT_EQ(fs::file_size(dir_ / "x.tie"), 71712u);
}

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

TEST_F(QmrTool, ResaveIsByteExact) {
    const auto mission = qmr::testing::BuildMission({.xvt = true, .flightGroups = 12, .messages = 4, .seed = 31});
    WriteFile(dir_ / "in.tie", std::string(mission.begin(), mission.end()));
    EXPECT_EQ(Qmr("resave " + (dir_ / "in.tie").string() + " " + (dir_ / "out.tie").string(), dir_).status, 0);
    EXPECT_EQ(ReadFile(dir_ / "out.tie"), ReadFile(dir_ / "in.tie"));
}

TEST_F(QmrTool, RefusedFileLeavesOutputUntouched) {
    WriteFile(dir_ / "bad.tie", std::string("\x00\x01\x02", 3));
    auto r = Qmr("resave " + (dir_ / "bad.tie").string() + " " + (dir_ / "out.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "bad.tie: Unrecognized File Format: Unable to recognize file header structure.\n");
    EXPECT_FALSE(fs::exists(dir_ / "out.tie"));

    WriteFile(dir_ / "out.tie", "keep me");
    Qmr("resave " + (dir_ / "bad.tie").string() + " " + (dir_ / "out.tie").string(), dir_);
    EXPECT_EQ(ReadFile(dir_ / "out.tie"), "keep me");

    r = Qmr("info " + (dir_ / "bad.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

TEST_F(QmrTool, HelpListsTheCommands) {
    auto r = Qmr("--help", dir_);
    EXPECT_EQ(r.status, 0);
    for (const char* c : {"new", "info", "resave", "dump", "build", "diff"}) EXPECT_NE(r.out.find(c), std::string::npos) << c;
}

TEST_F(QmrTool, UnwritableOutputIsReported) {
    Qmr("new tie " + (dir_ / "t.tie").string(), dir_);
    auto r = Qmr("resave " + (dir_ / "t.tie").string() + " " + (dir_ / "missing" / "o.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("o.tie: Save Mission: Unable to write the file: No such file or directory"),
              std::string::npos)
        << r.err;
}

std::string Bin() { return std::string(QMR_BIN_DIR) + "/qmr"; }

TEST_F(QmrTool, DumpPipedIntoBuildWritesTheBytesOfResave) {
    for (bool xvt : {false, true}) {
        SCOPED_TRACE(xvt ? "XvT" : "TIE Fighter");
        auto mission = qmr::testing::BuildMission({.xvt = xvt, .flightGroups = 7, .messages = 3, .seed = 17});
        mission += qmr::testing::FileBytes{0xDE, 0xAD, 0x00};  // bytes after the last section
        const fs::path in = dir_ / "in.tie", json = dir_ / "in.json";
        WriteFile(in, std::string(mission.begin(), mission.end()));
        ASSERT_EQ(Qmr("resave " + in.string() + " " + (dir_ / "resaved.tie").string(), dir_).status, 0);
        const auto piped = Qmr("dump " + in.string() + " | " + Bin() + " build - " + (dir_ / "built.tie").string(), dir_);
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(ReadFile(dir_ / "built.tie"), ReadFile(dir_ / "resaved.tie"));

        // -o writes what standard output shows.
        const auto shown = Qmr("dump " + in.string(), dir_);
        EXPECT_EQ(Qmr("dump " + in.string() + " -o " + json.string(), dir_).status, 0);
        EXPECT_EQ(ReadFile(json), shown.out);
        EXPECT_NE(shown.out.find("\n  \"trailingBytes\": \"dead00\"\n}"), std::string::npos);
    }
}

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
    EXPECT_EQ(r.err, "broken.json: flightGroups[0].name: text of 14 characters, at most 12 fit\n");
    EXPECT_FALSE(fs::exists(dir_ / "out.tie"));

    r = Qmr("build - " + (dir_ / "out.tie").string() + " < " + (dir_ / "t.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("(standard input): not JSON: ", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "out.tie"));
}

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
    text.replace(text.find(craft), craft.size(), "\"craftType\": 7,");
    WriteFile(json, text);
    ASSERT_EQ(Qmr("build " + json.string() + " " + b.string(), dir_).status, 0);
    r = Qmr("diff " + a.string() + " " + b.string(), dir_);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "flightGroups[0].craftType: 5 (TIE Fighter) -> 7 (TIE Bomber)\n");

    r = Qmr("diff " + a.string() + " " + x.string(), dir_);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "missions of different games: TIE Fighter -> XvT\n");

    WriteFile(dir_ / "bad.tie", "nope");
    r = Qmr("diff " + a.string() + " " + (dir_ / "bad.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "bad.tie: Unrecognized File Format: Unable to recognize file header structure.\n");
}

}  // namespace
