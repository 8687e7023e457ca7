#include "document/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qmr {
namespace {

std::string Reason(int err) { return std::strerror(err); }

}  // namespace

bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = Reason(EISDIR);
        return false;
    }
    // Read straight into the result, sized as the file is now and one byte
    // more, so that the read finding the end needs no more room; a file that
    // grows meanwhile is read to its end.
    std::size_t size = 0;
    out.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
    for (;;) {
        if (size == out.size()) out.resize(2 * size);
        const ssize_t n = ::read(fd, out.data() + size, out.size() - size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason(errno);
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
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
    std::string hidden(1, '.');
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    const std::string tmpl = (folder / hidden).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(name.data());
        error = Reason(err);
        return false;
    };
    // Keep the permissions of the file being replaced; a new file gets the
    // usual ones.
    struct stat st {};
    mode_t mode = 0666;
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return fail(errno);
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(name.data());
        error = Reason(err);
        return false;
    }
    if (::rename(name.data(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(name.data());
        error = Reason(err);
        return false;
    }
    return true;
}

}  // namespace qmr
