/*
 * Compares the path Windows reports for an opened file or folder with the path as given, to detect
 * a link along the way or at its end.
 */
#include "core/windows/final_path.h"

#include <windows.h>

#include "core/path/path_parts.h"
#include "core/windows/file_attributes.h"
#include "core/windows/file_handle.h"
#include "core/windows/full_path.h"
#include "core/windows/growing_buffer.h"

namespace tlwin {
namespace {

TLString Bare(TLString path) {
    path = tlpath::WithoutLongPathPrefix(path);
    return path.RemoveTrailingBackslashes();
}

}  // namespace

TLString LongPathName(const TLString& path) {
    const std::optional<TLString> found = ReadGrowing(
        [&](wchar_t* buffer, DWORD capacity) { return GetLongPathNameW(ForWindows(path).wc(), buffer, capacity); });
    // When ReadGrowing yields no name, the path is returned as given.
    return found ? tlpath::WithoutLongPathPrefix(*found) : path;
}

bool LeadsToItself(const TLString& path) {
    const FileHandle file(CreateFileW(ForWindows(path).wc(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen()) {
        const DWORD error = GetLastError();
        // Only a missing file or folder counts as leading to itself; any other open failure, such
        // as denied access, gives false.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    // A reparse point at the end is itself a link, refused without asking where it points.
    if (!GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    const std::optional<TLString> final_path = ReadGrowing([&](wchar_t* buffer, DWORD capacity) {
        return GetFinalPathNameByHandleW(file.get(), buffer, capacity, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    return final_path && Bare(*final_path).EqualsNoCase(Bare(LongPathName(FullPath(path))));
}

}  // namespace tlwin
