// File reading and writing through the Windows calls (file_io_win.cpp): run
// on Windows or under Wine by the cross build.
#ifdef _WIN32

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/system_text.h"
#include "document/file_io.h"

namespace fs = std::filesystem;

namespace qmr {
namespace {

// Gives each test its own folder, created before the test and removed after it, plus helpers to
// read or write a file's bytes and to count the folder's entries.
class WindowsFileIo : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder unique, so tests and parallel runs do
        // not meet.
        dir_ = fs::temp_directory_path() /
               (L"qmr-win-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                fs::path(::testing::UnitTest::GetInstance()->current_test_info()->name()).wstring());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_, ec))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(dir_, ec);
    }
    static std::string Contents(const fs::path& file) {
        // Binary mode keeps bytes such as 0 and 0xFF, and line ends, unchanged.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Put(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Counting entries shows whether a temporary file was left behind.
    std::ptrdiff_t Entries() const {
        return std::distance(fs::directory_iterator(dir_), fs::directory_iterator());
    }
    fs::path dir_;
};

// A name outside Windows-1252's ASCII half, given to the calls as UTF-8.
const std::wstring kWideName = L"\u00DCbung \u00C4ra \u00DF\u20AC.tie";
// The same name as kWideName, spelled as UTF-8 bytes, which is the form the file calls take.
const std::string kUtf8Name = "\xC3\x9C" "bung " "\xC3\x84" "ra " "\xC3\x9F\xE2\x82\xAC.tie";

TEST_F(WindowsFileIo, ReplacesAnExistingFileByItsUtf8NameKeepingItsMarks) {
    const fs::path file = dir_ / kWideName;
    Put(file, "old contents, longer than the new");
    // Hidden and archive are set so the checks below show that the replacement keeps the old
    // file's attributes and adds no read-only mark.
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    const std::string utf8 = (dir_.string() + "\\") + kUtf8Name;
    std::string error;
    // The bytes include 0 and 0xFF so that any text translation would show; the old contents are
    // longer, so a leftover tail would show too.
    ASSERT_TRUE(WriteFileAtomically(utf8, Bytes{'n', 'e', 'w', 0, 0xFF}, error)) << error;
    EXPECT_EQ(Contents(file), std::string("new\0\xFF", 5));
    Bytes back;
    ASSERT_TRUE(ReadWholeFile(utf8, back, error)) << error;
    EXPECT_EQ(back, (Bytes{'n', 'e', 'w', 0, 0xFF}));
    const DWORD attributes = GetFileAttributesW(file.c_str());
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Entries(), 1);  // no temporary file left

    // A new file next to it, named with forward slashes.
    const std::string second = dir_.generic_string() + "/second.tie";
    // A path in forward slashes is accepted, and a new file of 70000 bytes is made beside the
    // first.
    ASSERT_TRUE(WriteFileAtomically(second, Bytes(70000, 0x5A), error)) << error;
    EXPECT_EQ(Contents(dir_ / "second.tie"), std::string(70000, 'Z'));
    EXPECT_EQ(Entries(), 2);
}

TEST_F(WindowsFileIo, FileHeldOpenByAnotherProgramKeepsItsContents) {
    const fs::path file = dir_ / "held.tie";
    Put(file, "old");
    // Another program has the file open and lets others only read it.
    const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string error;
    const bool written = WriteFileAtomically(file.string(), Bytes{1, 2, 3}, error);
    // The handle is closed before any check, so the file is free for the retry below and for
    // TearDown.
    CloseHandle(held);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error == testing::AccessDeniedText() ||
                error == testing::WindowsMessage(ERROR_SHARING_VIOLATION))
        << error;
    EXPECT_EQ(Contents(file), "old");
    EXPECT_EQ(Entries(), 1);  // the temporary file is gone

    // Once the other program lets go, the same write goes through.
    ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes{1, 2, 3}, error)) << error;
    EXPECT_EQ(Contents(file), "\x01\x02\x03");
}

TEST_F(WindowsFileIo, ReadingSharesTheFileAndReportsTheSystemsReasons) {
    const fs::path file = dir_ / "shared.tie";
    Put(file, "abc");
    // Reading does not stop another program from writing the file.
    const HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    Bytes back;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(file.string(), back, error)) << error;
    CloseHandle(writer);
    EXPECT_EQ(back, (Bytes{'a', 'b', 'c'}));

    EXPECT_FALSE(ReadWholeFile((dir_ / "missing.tie").string(), back, error));
    EXPECT_EQ(error, testing::WindowsMessage(ERROR_FILE_NOT_FOUND));
    // A lone 0xFF byte is not valid UTF-8, so both read and write fail with the system's text for
    // a failed Unicode translation and make nothing, as the entry count shows.
    EXPECT_FALSE(ReadWholeFile(dir_.string() + "\\bad\xFF.tie", back, error));
    EXPECT_EQ(error, testing::WindowsMessage(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_FALSE(WriteFileAtomically(dir_.string() + "\\bad\xFF.tie", Bytes{1}, error));
    EXPECT_EQ(error, testing::WindowsMessage(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_EQ(Entries(), 1);
}

TEST_F(WindowsFileIo, LinksAreFollowed) {
    const fs::path real = dir_ / "real.tie";
    const fs::path link = dir_ / "link.tie";
    Put(real, "old");
    // Windows lets only administrators or developer mode make links; Wine
    // reports success without making one.
    const bool made = CreateSymbolicLinkW(link.c_str(), real.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD linkAttributes = GetFileAttributesW(link.c_str());
    // Without a real reparse point the test is skipped rather than failed.
    if (!made || linkAttributes == INVALID_FILE_ATTRIBUTES || !(linkAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "no symbolic links here";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(link.string(), Bytes{7}, error)) << error;
    EXPECT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(Contents(real), "\x07");
    // Two entries: the link and its target, and no temporary.
    EXPECT_EQ(Entries(), 2);
}

// Only a regular file no larger than a mission can be is read; a device, a
// pipe or a folder is refused at once.
TEST_F(WindowsFileIo, OnlyRegularFilesOfAMissionsSizeAreRead) {
    const std::wstring pipeName = L"\\\\.\\pipe\\qmr-test-" + std::to_wstring(GetCurrentProcessId());
    // A pipe server must exist before its name can be opened; it has one instance and is outbound
    // only.
    const HANDLE server = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                           4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    fs::create_directories(dir_ / "folder.tie");
    for (const char* name : {"largest.tie", "over.tie"}) std::ofstream{dir_ / name};
    fs::resize_file(dir_ / "largest.tie", kLargestMissionFileSize);
    fs::resize_file(dir_ / "over.tie", kLargestMissionFileSize + 1);
    struct Case {
        std::string path;
        std::string error;  // empty: read, holding `size` bytes
        std::size_t size;
    };
    const Case cases[] = {
        {"NUL", "Is a device, not a regular file", 0},
        {fs::path(pipeName).string(), "Is a pipe, not a regular file", 0},
        {(dir_ / "folder.tie").string(), testing::AccessDeniedText(), 0},
        {(dir_ / "over.tie").string(), "Larger than any mission file can be", 0},
        {(dir_ / "largest.tie").string(), "", 17148386},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starting with three bytes shows that a refused read empties the buffer.
        Bytes bytes{1, 2, 3};
        std::string error;
        EXPECT_EQ(ReadWholeFile(c.path, bytes, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(bytes.size(), c.size);
    }
    CloseHandle(server);
}

// Watches the calls of an atomic write, and makes the one named `failing`
// fail with `failure` (having done nothing; a failed close has closed).
struct WatchedWrite {
    static inline std::vector<std::string> calls;
    static inline std::string failing;
    static inline DWORD failure = 0;

    // Records the call and, for the one named in failing, sets the last error and reports failure
    // without making the real call; an empty failing matches nothing.
    static bool Fails(const std::string& call) {
        calls.push_back(call);
        if (call != failing) return false;
        SetLastError(failure);
        return true;
    }
    // Failures come back as INVALID_HANDLE_VALUE from create and as zero from the rest, the values
    // the Windows calls use.
    static constexpr AtomicWriteCalls kCalls{
        [](const wchar_t* path) -> void* {
            return Fails("create") ? INVALID_HANDLE_VALUE : kSystemAtomicWriteCalls.create(path);
        },
        [](void* file, const void* data, unsigned long size, unsigned long* written) -> int {
            return Fails("write") ? 0 : kSystemAtomicWriteCalls.write(file, data, size, written);
        },
        [](void* file) -> int { return Fails("flush") ? 0 : kSystemAtomicWriteCalls.flush(file); },
        [](void* file) -> int {
            const int closed = kSystemAtomicWriteCalls.close(file);
            return Fails("close") ? 0 : closed;
        },
        [](const wchar_t* from, const wchar_t* to) -> int {
            return Fails("rename") ? 0 : kSystemAtomicWriteCalls.rename(from, to);
        },
        [](const wchar_t* path) -> int { return Fails("remove") ? 0 : kSystemAtomicWriteCalls.remove(path); },
    };

    // Installs kCalls until destruction, when the system calls come back; the table is shared, so
    // the WatchedWrite must outlive the write.
    WatchedWrite(std::string failingCall, DWORD err) {
        calls.clear();
        failing = std::move(failingCall);
        failure = err;
        atomicWriteCalls = kCalls;
    }
    ~WatchedWrite() { atomicWriteCalls = kSystemAtomicWriteCalls; }
};

TEST_F(WindowsFileIo, AnAtomicWriteFlushesTheFileBeforeTheRename) {
    const fs::path file = dir_ / "m.tie";
    Put(file, "old");
    // Five steps: the file is flushed and closed before the rename, and no folder is flushed
    // afterwards as in the POSIX build.
    const std::vector<std::string> steps = {"create", "write", "flush", "close", "rename"};
    {
        WatchedWrite watched("", 0);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes{'n', 'e', 'w'}, error)) << error;
        EXPECT_EQ(WatchedWrite::calls, steps);
        EXPECT_EQ(Contents(file), "new");
    }
    // A step that fails: the old file stays and the temporary file goes.
    const std::pair<std::string, DWORD> cases[] = {
        {"create", ERROR_ACCESS_DENIED}, {"write", ERROR_DISK_FULL},         {"flush", ERROR_WRITE_FAULT},
        {"close", ERROR_INVALID_HANDLE}, {"rename", ERROR_NOT_SAME_DEVICE},
    };
    // Each case puts "old" back first so that its checks see only this write.
    for (const auto& [step, err] : cases) {
        SCOPED_TRACE(step);
        Put(file, "old");
        WatchedWrite watched(step, err);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(file.string(), Bytes{'n', 'e', 'w'}, error));
        // The error is the system's message for the code the failing step set.
        EXPECT_EQ(error, testing::WindowsMessage(err));
        EXPECT_EQ(Contents(file), "old");
        EXPECT_EQ(Entries(), 1);
        const auto failed = std::find(steps.begin(), steps.end(), step);
        std::vector<std::string> expected(steps.begin(), failed + 1);
        // A failed write or flush still closes the open temporary, and a failed close does not
        // close again. Every failure after the create removes the temporary.
        if (step == "write" || step == "flush") expected.push_back("close");
        if (step != "create") expected.push_back("remove");
        EXPECT_EQ(WatchedWrite::calls, expected);
    }
}

}  // namespace
}  // namespace qmr

#endif  // _WIN32
