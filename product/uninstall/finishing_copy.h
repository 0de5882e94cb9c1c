#pragma once
// The end of an uninstall, from a copy of the uninstaller: the uninstaller's own program, the modules
// it loaded and the install record cannot go while it runs. Rather than leave them, and with them the
// product's folder, for the next start of Windows, it hands them to a copy of itself in a fresh folder
// and ends; the copy waits for it, deletes them and the folders that waited for them, and leaves only
// itself for the next start.

#include <vector>

#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"

namespace uninstall {

// The switch that starts the uninstaller as such a copy; it comes first.
inline constexpr char16_t kFinishSwitch[] = u"/FinishUninstall";

// Starts the copy with the files to delete and the folders to remove when empty then. False when no
// copy could be started: the caller finishes itself.
bool HandOverToCopy(const std::vector<TLString>& files, const std::vector<TLString>& folders);

// The copy's whole run, given its command line's tokens (the switch first). Returns its exit code.
int FinishAsCopy(const TLStringArray& tokens);

}  // namespace uninstall
