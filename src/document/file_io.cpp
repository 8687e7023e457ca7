#include "document/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>

namespace qmr {

const AtomicWriteCalls kSystemAtomicWriteCalls{
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
    [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
    [](int fd) { return ::fsync(fd); },
    [](int fd) { return ::close(fd); },
    [](const char* from, const char* to) { return ::rename(from, to); },
    [](const char* path) { return ::unlink(path); },
};
AtomicWriteCalls atomicWriteCalls = kSystemAtomicWriteCalls;

namespace {

std::string Reason(int err) { return std::strerror(err); }

// Creates a new file `prefix` + six random letters and digits, refusing one
// that exists; `mode` is given to open, which takes the process's umask off
// it as for any new file. Returns the descriptor, or -1 with errno set.
int CreateTemporary(const AtomicWriteCalls& calls, const std::string& prefix, mode_t mode,
                    std::string& name) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t r = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
        name = prefix;
        for (int i = 0; i < 6; ++i, r /= 62) name += kLetters[r % 62];
        const int fd = calls.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) {
    // Not blocking: opening a pipe with no writer, or a device, returns at
    // once, and it is refused before anything is read from it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    auto refuse = [&](std::string reason) {
        ::close(fd);
        out.clear();
        error = std::move(reason);
        return false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(Reason(errno));
    if (S_ISDIR(st.st_mode)) return refuse(Reason(EISDIR));
    if (S_ISFIFO(st.st_mode)) return refuse(kPipeReason);
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return refuse(kDeviceReason);
    if (!S_ISREG(st.st_mode)) return refuse(kOtherFileReason);
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > limit.largest)
        return refuse(limit.tooLarge);
    // Read straight into the result, sized as the file is now and one byte
    // more, so that the read finding the end needs no more room; a file that
    // grows meanwhile is read to its end, or to one byte past the limit.
    const std::size_t most = limit.largest + 1;
    std::size_t size = 0;
    out.resize(std::min<std::size_t>(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 65536, most));
    for (;;) {
        if (size == out.size()) {
            if (size >= most) return refuse(limit.tooLarge);
            out.resize(std::min(2 * size, most));
        }
        const ssize_t n = ::read(fd, out.data() + size, out.size() - size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(Reason(errno));
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    if (size > limit.largest) return refuse(limit.tooLarge);
    out.resize(size);
    ::close(fd);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                         std::string& error) {
    namespace fs = std::filesystem;
    // A link is followed: the file it names is replaced, the link stays.
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    // A file that may not be written stays as it is, as it would if it were
    // overwritten in place.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && !S_ISDIR(existing.st_mode)) {
        if (::access(target.c_str(), W_OK) != 0) {
            error = Reason(errno);
            return false;
        }
        if ((existing.st_mode & 0222) == 0) {
            error = Reason(EACCES);
            return false;
        }
    }
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // Keep the permissions of the file being replaced (the new file is
    // private until it has them); a new file gets the usual ones.
    struct stat st {};
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    if (replacing && S_ISDIR(st.st_mode)) {
        error = Reason(EISDIR);
        return false;
    }
    std::string hidden(1, '.');
    hidden += target.filename().string();
    hidden += '.';
    std::string name;
    const AtomicWriteCalls& calls = atomicWriteCalls;
    const int fd = CreateTemporary(calls, (folder / hidden).string(), replacing ? 0600 : 0666, name);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    // Each step's failure removes the temporary file; the old file has not
    // been touched before the rename, the last step that can fail.
    bool temporaryOpen = true;
    auto fail = [&](int err) {
        if (temporaryOpen) calls.close(fd);
        calls.unlink(name.c_str());
        error = Reason(err);
        return false;
    };
    if (replacing && calls.fchmod(fd, st.st_mode & 07777) != 0) return fail(errno);
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = calls.write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (calls.fsync(fd) != 0) return fail(errno);
    temporaryOpen = false;
    if (calls.close(fd) != 0) return fail(errno);
    if (calls.rename(name.c_str(), target.c_str()) != 0) return fail(errno);
    // The folder's new entry goes to disk too, so that the replacement
    // survives a crash. Some file systems cannot flush a folder; the new
    // file is in place and whole by then either way, and the old one is
    // gone: there is nothing left to undo.
    const int folderFd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd >= 0) {
        calls.fsync(folderFd);
        calls.close(folderFd);
    }
    return true;
}

}  // namespace qmr
