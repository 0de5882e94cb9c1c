#pragma once
// Who may change a file or folder: whether this process runs with administrative rights, whether a
// file's owner is one the installer may trust, and access lists that only administrators and SYSTEM
// may write through.

#include "core/string/tl_string.h"

namespace tlwin {

// Whether the process runs with its administrative rights in force (an elevated token).
bool IsElevated();

// Whether the file or folder (not followed when it is a link) belongs to the Administrators group or
// to SYSTEM, or to the user this process runs as when this process itself would make it so: when it
// is not elevated, or a file it makes beside it now belongs to the user too. A file another process of
// the same user wrote without elevation belongs to the user: an elevated process whose files belong to
// the Administrators does not trust it. False when it cannot be told.
bool IsOwnedByTrustedAccount(const TLString& path);

// Which access a folder made by the installer gets; both break the inheritance from above.
enum class FolderAccess {
    kAdministratorsOnly,  // Administrators and SYSTEM: full control; nobody else
    kLikeProgramFiles,    // as above, and Users may read and run what is inside
};

// Creates the folder (its parent must exist) with that access; false when it was there already or
// cannot be made.
bool MakeFolderWithAccess(const TLString& folder, FolderAccess access);

// Gives an existing folder that access.
bool SetFolderAccess(const TLString& folder, FolderAccess access);

}  // namespace tlwin
