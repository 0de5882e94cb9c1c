#include "engine/uninstall/installed_size.h"

#include <windows.h>

#include "core/windows/file_attributes.h"
#include "core/windows/folder_entries.h"

namespace engine {

// The sizes come with the folder's listing: no file is opened or asked again, which counts with
// thousands of files.
uint64_t InstalledBytes(const TLString& folder) {
    TLString base = folder;
    base.EnsureTrailingBackslash();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(tlwin::ForWindows(base + u"*").wc(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return 0;
    uint64_t bytes = 0;
    do {
        const TLString name(data.cFileName);
        if (name == u"." || name == u".." || tlwin::IsLink(data.dwFileAttributes)) continue;
        if (tlwin::IsFolder(data.dwFileAttributes))
            bytes += InstalledBytes(base + name);
        else
            bytes += (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return bytes;
}

}  // namespace engine
