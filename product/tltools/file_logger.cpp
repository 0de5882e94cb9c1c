/*
 * Appends one UTF-8 line per Log call to a fixed-name log file in the user's temporary folder. The
 * constructor builds the path once, and each Log formats the local time, process id, kind,
 * function and text into a line, then opens, appends and closes the file.
 */
#include "product/tltools/file_logger.h"

#include <windows.h>

#include "core/tools/log_line.h"

namespace tltools_dll {

CFileLogger::CFileLogger() {
    wchar_t folder[MAX_PATH + 1];
    // GetTempPathW returns the length without the terminator, so the view takes only the folder
    // text.
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    path_ = TLString(std::u16string_view(reinterpret_cast<const char16_t*>(folder), length));
    path_.EnsureTrailingBackslash();
    path_ += u"Tonehall Setup.log";
}

void CFileLogger::Log(int kind, const TLString& function, const TLString& text) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string bytes =
        tools::FormatLogLine({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds},
                             GetCurrentProcessId(), kind, function, text)
            .ToUtf8();
    // Opened for each line so that several processes can append to one file.
    HANDLE file = CreateFileW(path_.wc(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be opened loses the line without any report; Log has no way to signal
    // failure.
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace tltools_dll
