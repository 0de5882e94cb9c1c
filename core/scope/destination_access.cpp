/*
 * Decides whether a folder the installer made gets Program Files' access: only in an elevated run,
 * for a non-empty folder outside every Program Files folder.
 */
#include "core/scope/destination_access.h"

#include <algorithm>

namespace scope {

bool GetsProgramFilesAccess(const TLString& made_folder, const TLStringArray& program_files_folders, bool elevated) {
    if (!elevated || made_folder.empty()) return false;
    TLString folder = made_folder;
    // Needed so "C:\Program Files" itself matches the prefix "C:\Program Files\".
    folder.EnsureTrailingBackslash();
    return std::none_of(program_files_folders.begin(), program_files_folders.end(), [&](const TLString& program_files) {
        return !program_files.empty() && folder.StartsWithNoCase(program_files.view());
    });
}

}  // namespace scope
