/*
 * Tests ReadWholeFile and WriteFileAtomically on real files, each test in its own folder under the
 * temporary directory. A write creates a temporary file and renames it over the target. The tests
 * check that a replaced file keeps its permissions and that links are followed. They also check
 * that read-only files and failed writes leave the old contents and no stray temporary, and that
 * reads refuse anything but a regular file within a size limit. WatchedWrite swaps the
 * atomicWriteCalls table to record each system call and fail one on demand, and a forked child
 * checks a file size limit.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/named_pipe.h"
#include "common/system_text.h"
#include "document/file_io.h"

namespace fs = std::filesystem;

namespace qmr {
namespace {

TEST(FileIo, AtomicWriteReplacesContentAndKeepsPermissions) {
    // The process id in the folder name keeps concurrent runs of the suite apart.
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
    // Replacing the file keeps the 0640 the old file had.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(FileIo, FailedWriteLeavesTheOldFileAndNoTemporary) {
    const fs::path dir = fs::temp_directory_path() / ("qmr-io2-" + std::to_string(::getpid()));
    // A folder standing at the target's path makes the write fail; the folder must stay and be the
    // only entry, so no temporary remains.
    fs::create_directories(dir / "m.tie");  // a folder where the file should go
    std::string error;
    EXPECT_FALSE(WriteFileAtomically((dir / "m.tie").string(), Bytes{1}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir / "m.tie"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // A missing parent folder gives its own text, the one MissingFolderText holds.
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
    // Write permission is gone, so the write is refused with the access-denied text and the four
    // bytes stay.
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
    // Writing through the link changes the file it points to and leaves link.tie a link.
    ASSERT_TRUE(WriteFileAtomically((dir / "link.tie").string(), Bytes{7}, error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.tie"));
    ReadWholeFile(real.string(), back, error);
    EXPECT_EQ(back, Bytes{7});
#endif
    fs::remove_all(dir);
}

#ifndef _WIN32
// Only a regular file no larger than a mission can be is read; anything
// else is refused at once, with its reason.
TEST(FileIo, OnlyRegularFilesOfAMissionsSizeAreRead) {
    const fs::path dir = fs::temp_directory_path() / ("qmr-io6-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder.tie");
    testing::NamedPipe pipe((dir / "pipe.tie").string());
    ASSERT_TRUE(pipe.made());
    for (const char* name : {"largest.tie", "over.tie"}) std::ofstream{dir / name};
    // Resizing empty files gives one at exactly kLargestMissionFileSize, which the case below
    // expects as 17148386 bytes, and one a byte over.
    fs::resize_file(dir / "largest.tie", kLargestMissionFileSize);
    fs::resize_file(dir / "over.tie", kLargestMissionFileSize + 1);
    { std::ofstream(dir / "four.txt") << "four"; }
    { std::ofstream(dir / "five.txt") << "five!"; }
    struct Case {
        const char* name;
        std::string path;
        ReadLimit limit;
        std::string error;  // empty: read, holding `size` bytes
        std::size_t size;
    };
    // A folder fails with the system's EISDIR text; a pipe or a device gets a text of its own.
    const Case cases[] = {
        {"a folder", (dir / "folder.tie").string(), kMissionFileLimit, std::strerror(EISDIR), 0},
        {"a pipe", pipe.path(), kMissionFileLimit, "Is a pipe, not a regular file", 0},
        {"a device", "/dev/null", kMissionFileLimit, "Is a device, not a regular file", 0},
        {"one byte over the largest mission", (dir / "over.tie").string(), kMissionFileLimit,
         "Larger than any mission file can be", 0},
        {"the largest mission", (dir / "largest.tie").string(), kMissionFileLimit, "", 17148386},
        {"at a limit of its own", (dir / "four.txt").string(), ReadLimit{4, "Too long"}, "", 4},
        {"over a limit of its own", (dir / "five.txt").string(), ReadLimit{4, "Too long"}, "Too long", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with three bytes shows that a refused read empties the buffer, its size ending
        // at 0.
        Bytes bytes{1, 2, 3};
        std::string error;
        const bool read = ReadWholeFile(c.path, bytes, error, c.limit);
        EXPECT_EQ(read, c.error.empty());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(bytes.size(), c.size);
    }
    fs::remove_all(dir);
}

// Watches the system calls of an atomic write, and makes the one named
// `failing` fail with `failure` (as the system would, having done nothing;
// a failed close has closed all the same).
struct WatchedWrite {
    // Static members because kCalls holds captureless lambdas, which cannot capture and so keep
    // their state here; the constructor resets them before each write.
    static inline std::vector<std::string> calls;
    static inline std::string failing;
    static inline int failure = 0;
    // Descriptors of the temporary file and of the folder, recorded as they open so that later
    // calls can be named by what they act on.
    static inline int file = -1, folder = -1;

    // Records the call and, for the one named in failing, sets errno and reports failure before
    // the real call is made; an empty failing matches nothing.
    static bool Fails(const std::string& call) {
        calls.push_back(call);
        if (call != failing) return false;
        errno = failure;
        return true;
    }
    static std::string Which(const char* what, int fd) {
        return std::string(what) + (fd == file ? " file" : fd == folder ? " folder" : " other");
    }
    static constexpr AtomicWriteCalls kCalls{
        [](const char* path, int flags, mode_t mode) {
            // Only the temporary file is opened with O_CREAT; the other open is of the folder.
            const bool temporary = (flags & O_CREAT) != 0;
            if (Fails(temporary ? "create temporary" : "open folder")) return -1;
            const int fd = kSystemAtomicWriteCalls.open(path, flags, mode);
            (temporary ? file : folder) = fd;
            return fd;
        },
        [](int fd, mode_t mode) { return Fails(Which("fchmod", fd)) ? -1 : kSystemAtomicWriteCalls.fchmod(fd, mode); },
        [](int fd, const void* data, std::size_t size) -> ssize_t {
            return Fails(Which("write", fd)) ? -1 : kSystemAtomicWriteCalls.write(fd, data, size);
        },
        [](int fd) { return Fails(Which("fsync", fd)) ? -1 : kSystemAtomicWriteCalls.fsync(fd); },
        [](int fd) {
            const std::string call = Which("close", fd);
            (fd == file ? file : folder) = -1;  // the number may come again
            const int closed = kSystemAtomicWriteCalls.close(fd);
            return Fails(call) ? -1 : closed;
        },
        [](const char* from, const char* to) { return Fails("rename") ? -1 : kSystemAtomicWriteCalls.rename(from, to); },
        [](const char* path) { return Fails("unlink") ? -1 : kSystemAtomicWriteCalls.unlink(path); },
    };

    // Installs kCalls for every atomic write until destruction, when the system calls come back,
    // so each case keeps its WatchedWrite in scope across the write.
    WatchedWrite(std::string failingCall, int err) {
        calls.clear();
        failing = std::move(failingCall);
        failure = err;
        file = folder = -1;
        atomicWriteCalls = kCalls;
    }
    ~WatchedWrite() { atomicWriteCalls = kSystemAtomicWriteCalls; }
};

TEST(FileIo, AnAtomicWriteFlushesTheFileBeforeTheRenameAndTheFolderAfterIt) {
    const fs::path dir = fs::temp_directory_path() / ("qmr-io7-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "m.tie";
    { std::ofstream(file) << "old"; }
    const std::vector<std::string> steps = {"create temporary", "fchmod file", "write file", "fsync file",
                                            "close file",       "rename",      "open folder", "fsync folder",
                                            "close folder"};
    {
        // An empty name fails no call, so all nine steps are recorded.
        WatchedWrite watched("", 0);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes{'n', 'e', 'w'}, error)) << error;
        EXPECT_EQ(WatchedWrite::calls, steps);
    }
    // A step that fails: the old file stays and the temporary file goes.
    // Once the rename is done the new file is in place, whole: a folder
    // that cannot be flushed changes nothing.
    struct Case {
        std::string step;
        int err;
        bool written;
    };
    const Case cases[] = {
        {"create temporary", EACCES, false}, {"fchmod file", EPERM, false}, {"write file", ENOSPC, false},
        {"fsync file", EIO, false},          {"close file", EDQUOT, false}, {"rename", EXDEV, false},
        {"open folder", EMFILE, true},       {"fsync folder", EINVAL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        { std::ofstream(file) << "old"; }
        WatchedWrite watched(c.step, c.err);
        // error starts as "before" to show it is set only when the write fails; a failure after
        // the rename leaves it unchanged, and the write is reported done.
        std::string error = "before";
        EXPECT_EQ(WriteFileAtomically(file.string(), Bytes{'n', 'e', 'w'}, error), c.written);
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.written ? "new" : "old");
        EXPECT_EQ(error, c.written ? "before" : std::strerror(c.err));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        const auto failed = std::find(steps.begin(), steps.end(), c.step);
        ASSERT_NE(failed, steps.end());
        std::vector<std::string> expected(steps.begin(), failed + 1);
        if (!c.written) {
            // After a failed fchmod, write or fsync the temporary is still open and gets closed,
            // and every failure after the create ends in unlink; a failed close or rename only
            // unlinks, and a failed create leaves nothing to remove.
            if (c.step != "create temporary" && failed < steps.begin() + 4) expected.push_back("close file");
            if (c.step != "create temporary") expected.push_back("unlink");
        } else if (c.step == "fsync folder") {
            // A folder that opened but failed to flush is still closed.
            expected.push_back("close folder");
        }
        EXPECT_EQ(WatchedWrite::calls, expected);
    }
    fs::remove_all(dir);
}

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
    // umask returns the mask it replaces, so during confirms that 027 was in force; the usual 0666
    // less 027 gives the expected 0640.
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
