// Whole-file reading and atomic replacement on Windows (built there in place
// of file_io.cpp). Paths arrive as UTF-8 and go to the wide-character calls;
// errors are the system's own message texts.
#include "document/file_io.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string_view>

namespace qmr {
namespace {

std::string Narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

// The system's message for `code`, without the line break it ends with.
std::string Reason(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out = n > 0 && text ? Narrow(std::wstring_view(text, n)) : std::string();
    if (text) ::LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    if (out.empty()) out = "Error " + std::to_string(code);
    return out;
}

// A UTF-8 path as the wide path the system takes; false (and the last
// error set) for bytes that are not UTF-8 or a NUL inside the path.
bool Widen(const std::string& path, std::wstring& out) {
    out.clear();
    if (path.find('\0') != std::string::npos) {
        ::SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    if (path.empty()) return true;
    const int size = static_cast<int>(path.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (n <= 0) return false;
    out.resize(static_cast<std::size_t>(n));
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, out.data(), n);
    return true;
}

// The file a symbolic link or junction names; the path itself when it is no
// link or the link leads nowhere.
std::wstring FollowLink(const std::wstring& path) {
    const HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return path;
    std::wstring out(MAX_PATH, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(h, out.data(), static_cast<DWORD>(out.size()), VOLUME_NAME_DOS);
    if (n >= out.size()) {
        out.resize(n);
        n = ::GetFinalPathNameByHandleW(h, out.data(), static_cast<DWORD>(out.size()), VOLUME_NAME_DOS);
    }
    ::CloseHandle(h);
    if (n == 0 || n >= out.size()) return path;
    out.resize(n);
    return out;
}

// A name for the temporary file that no other writer picks at the same time.
std::wstring TemporaryName(const std::wstring& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const std::size_t cut = target.find_last_of(L"\\/:");
    const std::wstring folder = cut == std::wstring::npos ? std::wstring() : target.substr(0, cut + 1);
    const std::wstring name = cut == std::wstring::npos ? target : target.substr(cut + 1);
    const unsigned long long mix = (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
                                   ::GetTickCount64() ^ (counter.fetch_add(1) * 0x9E3779B9ull) ^ attempt;
    wchar_t suffix[16];
    std::swprintf(suffix, 16, L".%06llx", mix & 0xFFFFFFull);
    return folder + L"." + name + suffix;
}

}  // namespace

const AtomicWriteCalls kSystemAtomicWriteCalls{
    [](const wchar_t* path) -> void* {
        return ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    },
    [](void* file, const void* data, unsigned long size, unsigned long* written) -> int {
        return ::WriteFile(file, data, size, written, nullptr);
    },
    [](void* file) -> int { return ::FlushFileBuffers(file); },
    [](void* file) -> int { return ::CloseHandle(file); },
    [](const wchar_t* from, const wchar_t* to) -> int {
        return ::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    },
    [](const wchar_t* path) -> int { return ::DeleteFileW(path); },
};
AtomicWriteCalls atomicWriteCalls = kSystemAtomicWriteCalls;

bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) {
    out.clear();
    std::wstring wide;
    if (!Widen(path, wide)) {
        error = Reason(::GetLastError());
        return false;
    }
    // Others may go on reading, writing or replacing the file meanwhile.
    // Opening a pipe or a device does not wait; it is refused before
    // anything is read from it.
    const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = Reason(::GetLastError());
        return false;
    }
    auto refuse = [&](std::string reason) {
        ::CloseHandle(h);
        out.clear();
        error = std::move(reason);
        return false;
    };
    switch (::GetFileType(h)) {
        case FILE_TYPE_DISK: break;
        case FILE_TYPE_PIPE: return refuse(kPipeReason);
        case FILE_TYPE_CHAR: return refuse(kDeviceReason);
        default: return refuse(kOtherFileReason);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info)) return refuse(Reason(::GetLastError()));
    // A folder, as the system refuses opening one for reading.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return refuse(Reason(ERROR_ACCESS_DENIED));
    const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > limit.largest) return refuse(limit.tooLarge);
    // A file that grows meanwhile is read to its end, or to one byte past
    // the limit.
    const std::size_t most = limit.largest + 1;
    out.reserve(std::min<std::size_t>(static_cast<std::size_t>(size) + 1, most));
    constexpr std::size_t kChunk = 65536;
    for (;;) {
        const std::size_t old = out.size();
        if (old >= most) return refuse(limit.tooLarge);
        const DWORD chunk = static_cast<DWORD>(std::min(kChunk, most - old));
        out.resize(old + chunk);
        DWORD got = 0;
        if (!::ReadFile(h, out.data() + old, chunk, &got, nullptr)) return refuse(Reason(::GetLastError()));
        out.resize(old + got);
        if (got == 0) break;
    }
    ::CloseHandle(h);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                         std::string& error) {
    auto refuse = [&](DWORD code) {
        error = Reason(code);
        return false;
    };
    std::wstring target;
    if (!Widen(path, target)) return refuse(::GetLastError());
    DWORD attributes = ::GetFileAttributesW(target.c_str());
    // A link is followed: the file it names is replaced, the link stays.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        target = FollowLink(target);
        attributes = ::GetFileAttributesW(target.c_str());
    }
    // A folder, or a file that may not be written, stays as it is.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return refuse(ERROR_ACCESS_DENIED);

    const AtomicWriteCalls& calls = atomicWriteCalls;
    std::wstring temporary;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; h == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryName(target, attempt);
        h = calls.create(temporary.c_str());
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD err = ::GetLastError();
            if ((err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) || attempt >= 100) return refuse(err);
        }
    }
    // Each step's failure removes the temporary file; the old file has not
    // been touched before the rename, the last step.
    auto fail = [&](DWORD code) {
        if (h != INVALID_HANDLE_VALUE) calls.close(h);
        calls.remove(temporary.c_str());
        return refuse(code);
    };
    std::size_t done = 0;
    while (done < data.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
        DWORD written = 0;
        if (!calls.write(h, data.data() + done, chunk, &written)) return fail(::GetLastError());
        done += written;
    }
    if (!calls.flush(h)) return fail(::GetLastError());
    const HANDLE closing = h;
    h = INVALID_HANDLE_VALUE;
    if (!calls.close(closing)) return fail(::GetLastError());
    // The replaced file's hidden, system and archive marks carry over.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kKept))
        ::SetFileAttributesW(temporary.c_str(), attributes & kKept);
    // A virus scanner or indexer may hold the new or the old file for a
    // moment: try the rename again a few times before giving up.
    for (int attempt = 0;; ++attempt) {
        if (calls.rename(temporary.c_str(), target.c_str())) return true;
        const DWORD err = ::GetLastError();
        if ((err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) || attempt >= 3) return fail(err);
        ::Sleep(50);
    }
}

}  // namespace qmr
