#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/system_text.h"
#include "document/file_io.h"

namespace fs = std::filesystem;

namespace qmr {
namespace {

TEST(FileIo, AtomicWriteReplacesContentAndKeepsPermissions) {
    const fs::path dir = fs::temp_directory_path() / ("qmr-io-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "m.tie";
    { std::ofstream(file) << "old contents"; }
#ifndef _WIN32
    ::chmod(file.c_str(), 0640);
#endif
    const Bytes data{1, 2, 3};
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file.string(), data, error)) << error;
    Bytes back;
    ASSERT_TRUE(ReadWholeFile(file.string(), back, error));
    EXPECT_EQ(back, data);
#ifndef _WIN32
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(FileIo, FailedWriteLeavesTheOldFileAndNoTemporary) {
    const fs::path dir = fs::temp_directory_path() / ("qmr-io2-" + std::to_string(::getpid()));
    fs::create_directories(dir / "m.tie");  // a folder where the file should go
    std::string error;
    EXPECT_FALSE(WriteFileAtomically((dir / "m.tie").string(), Bytes{1}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir / "m.tie"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_FALSE(WriteFileAtomically((dir / "none" / "x.tie").string(), Bytes{1}, error));
    EXPECT_EQ(error, testing::MissingFolderText());
    Bytes b;
    EXPECT_FALSE(ReadWholeFile((dir / "none.tie").string(), b, error));
    fs::remove_all(dir);
}

TEST(FileIo, ReadOnlyFilesAreNotReplacedAndLinksAreFollowed) {
    const fs::path dir = fs::temp_directory_path() / ("qmr-io3-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "locked.tie";
    { std::ofstream(file) << "keep"; }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file.string(), Bytes{1, 2}, error));
    EXPECT_EQ(error, testing::AccessDeniedText());
    Bytes back;
    ReadWholeFile(file.string(), back, error);
    EXPECT_EQ(back, (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);  // so that it can be removed
#ifndef _WIN32  // links on Windows: file_io_win_test.cpp

    const fs::path real = dir / "real.tie";
    { std::ofstream(real) << "old"; }
    fs::create_symlink(real, dir / "link.tie");
    ASSERT_TRUE(WriteFileAtomically((dir / "link.tie").string(), Bytes{7}, error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.tie"));
    ReadWholeFile(real.string(), back, error);
    EXPECT_EQ(back, Bytes{7});
#endif
    fs::remove_all(dir);
}

#ifndef _WIN32
TEST(FileIo, AWriteCutShortByAFileSizeLimitKeepsTheOldFile) {
    const fs::path dir = fs::temp_directory_path() / ("qmr-io4-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "m.tie";
    const std::string old(300, 'o');
    { std::ofstream(file) << old; }
    // In a child of its own: no file of the process may grow past 1000
    // bytes, and passing it is an error rather than a signal.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        std::string error;
        const bool written = WriteFileAtomically(file.string(), Bytes(5000, 0x5A), error);
        ::_exit(written ? 1 : error == std::strerror(EFBIG) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as written, 2: another reason";
    Bytes back;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(file.string(), back, error));
    EXPECT_EQ(std::string(back.begin(), back.end()), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(FileIo, ANewFileGetsTheUsualPermissionsOfTheUmask) {
    const fs::path dir = fs::temp_directory_path() / ("qmr-io5-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const mode_t before = ::umask(027);
    std::string error;
    const bool written = WriteFileAtomically((dir / "new.tie").string(), Bytes{1}, error);
    const mode_t during = ::umask(before);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(during, 027u);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "new.tie").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    fs::remove_all(dir);
}
#endif

}  // namespace
}  // namespace qmr
