/*
 * Writes this process's log lines to a separate file. Open must come first: it makes the folders
 * and the file. CopyEarlierLines then copies this process's lines already in the general log, and
 * Write adds each new line. Both do nothing when no file is open, and the destructor closes the
 * handle.
 */
#include "core/tools/log_file_copy.h"

#include <string>

#include "core/tools/log_line.h"
#include "core/windows/full_path.h"
#include "core/windows/tl_file_system.h"

namespace tools {
namespace {

// This process's first lines are at the end of the general log, which every run of the product
// lengthens: only its last part is read, from the first whole line in it.
constexpr LONGLONG kTailBytes = 64 * 1024;

std::string ReadTail(const TLString& path) {
    // The wide sharing lets other processes keep writing the general log while it is read.
    HANDLE file = CreateFileW(path.wc(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    LARGE_INTEGER size{};
    // If the size cannot be read it stays 0 and the whole file is read.
    GetFileSizeEx(file, &size);
    LARGE_INTEGER start{};
    // For a 100000-byte file, reading starts at 34464.
    start.QuadPart = size.QuadPart > kTailBytes ? size.QuadPart - kTailBytes : 0;
    SetFilePointerEx(file, start, nullptr, FILE_BEGIN);
    std::string bytes;
    char buffer[16 * 1024];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read) bytes.append(buffer, read);
    CloseHandle(file);
    // A read that starts mid-file begins inside a line, so everything up to the first newline is
    // dropped; with no newline, nothing is kept.
    if (start.QuadPart > 0) {
        const size_t line_end = bytes.find('\n');
        bytes.erase(0, line_end == std::string::npos ? bytes.size() : line_end + 1);
    }
    return bytes;
}

}  // namespace

LogFileCopy::~LogFileCopy() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool LogFileCopy::Open(const TLString& named_path, DWORD& error, bool append) {
    error = ERROR_SUCCESS;
    // A name without a folder is the caller's current folder, as the deployment tool that wrote it meant.
    const TLString path = tlwin::FullPath(named_path);
    if (!tlwin::TLFileSystem::MakeDirectoryTree(path, true)) {
        error = GetLastError();
        // The error is never left as success on failure, so the caller always gets a reason.
        if (error == ERROR_SUCCESS) error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    // Appending keeps the existing content and puts every write at the end. Otherwise the file is
    // emptied, and other writers are shut out while it is open.
    file_ = append ? CreateFileW(path.wc(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
                   : CreateFileW(path.wc(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ != INVALID_HANDLE_VALUE) return true;
    error = GetLastError();
    return false;
}

void LogFileCopy::CopyEarlierLines(const TLString& general_log) {
    if (file_ == INVALID_HANDLE_VALUE) return;
    const std::string bytes = ReadTail(general_log);
    // Only lines carrying this process's id between brackets and blanks are copied.
    const std::string mark = " [" + std::to_string(GetCurrentProcessId()) + "] ";
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string_view line(bytes.data() + start, end - start);
        // A last line without its newline, possibly still being written, is skipped.
        if (line.find(mark) != std::string_view::npos && line.back() == '\n') WriteBytes(std::string(line));
        start = end;
    }
}

void LogFileCopy::Write(int kind, std::u16string_view function, const TLString& text) {
    if (file_ == INVALID_HANDLE_VALUE) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    WriteBytes(FormatLogLine({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds},
                             GetCurrentProcessId(), kind, function, text)
                   .ToUtf8());
}

void LogFileCopy::WriteBytes(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace tools
