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
        if (shape.seed == 34) mission += qmr::testing::FileBytes{1, 2, 3};  // carried after the last section
        WriteFile(dir_ / "in.tie", std::string(mission.begin(), mission.end()));
        EXPECT_EQ(Qmr("resave " + (dir_ / "in.tie").string() + " " + (dir_ / "out.tie").string(), dir_).status, 0);
        EXPECT_EQ(ReadFile(dir_ / "out.tie"), ReadFile(dir_ / "in.tie")) << shape.seed;
    }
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
    for (const char* c : {"new", "info", "resave"}) EXPECT_NE(r.out.find(c), std::string::npos) << c;
}

TEST_F(QmrTool, UnwritableOutputIsReported) {
    Qmr("new tie " + (dir_ / "t.tie").string(), dir_);
    auto r = Qmr("resave " + (dir_ / "t.tie").string() + " " + (dir_ / "missing" / "o.tie").string(), dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("o.tie: Save Mission: Unable to write the file: No such file or directory"),
              std::string::npos)
        << r.err;
}

}  // namespace
