// The messages the file calls report for the usual failures, as the system
// words them: the C library's texts on POSIX, the system message table's on
// Windows.
#pragma once

#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace qmr::testing {

#ifdef _WIN32
// The system's message for `code` as UTF-8, without its closing line break.
inline std::string WindowsMessage(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out;
    if (n > 0 && text) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        out.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), out.data(), size, nullptr, nullptr);
    }
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
    return out;
}
inline std::string MissingFolderText() { return WindowsMessage(ERROR_PATH_NOT_FOUND); }
inline std::string MissingFileText() { return WindowsMessage(ERROR_FILE_NOT_FOUND); }
inline std::string AccessDeniedText() { return WindowsMessage(ERROR_ACCESS_DENIED); }
#else
inline std::string MissingFolderText() { return "No such file or directory"; }
inline std::string MissingFileText() { return "No such file or directory"; }
inline std::string AccessDeniedText() { return "Permission denied"; }
#endif

}  // namespace qmr::testing
