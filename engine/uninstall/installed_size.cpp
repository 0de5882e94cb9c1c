#include "engine/uninstall/installed_size.h"

#include "core/windows/folder_entries.h"
#include "core/windows/tl_file_system.h"

namespace engine {

uint64_t InstalledBytes(const TLString& folder) {
    uint64_t bytes = 0;
    TLString base = folder;
    base.EnsureTrailingBackslash();
    tlwin::ForEachEntry(base, [&](const TLString& name, DWORD attributes) {
        if (tlwin::IsLink(attributes)) return true;
        if (tlwin::IsFolder(attributes))
            bytes += InstalledBytes(base + name);
        else if (const int64_t size = tlwin::TLFileSystem::FileSize(base + name); size > 0)
            bytes += static_cast<uint64_t>(size);
        return true;
    });
    return bytes;
}

}  // namespace engine
