#pragma once
// The access of a destination folder the installer makes. Below Program Files a folder inherits what
// Program Files gives; elsewhere (a folder at the top of a drive, a second drive) it would inherit the
// drive's, which often lets every signed-in user change files: an administrator who later runs the
// product or its uninstaller would run what any user put there.

#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"

namespace scope {

// Whether the outermost folder the installer made for the destination gets Program Files' access
// (administrators and SYSTEM full control, users read and execute, nothing inherited from above).
// Only an elevated run gives it, and only outside the Program Files folders (each with a trailing
// backslash). A folder that was there already keeps its access: it is never `made_folder`.
bool GetsProgramFilesAccess(const TLString& made_folder, const TLStringArray& program_files_folders, bool elevated);

}  // namespace scope
