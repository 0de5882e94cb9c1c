#pragma once
// A program that must end before its own files can go (an uninstaller) hands the rest of its work to
// a copy of itself, started from a fresh folder that no other account can write, and ends.

#include <windows.h>

#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"

namespace tlwin {

// Copies the running program into a new folder of the temporary folder, made for it with an access
// list that lets only administrators and SYSTEM (for a run that is not elevated: also this user) write
// there, and starts the copy with `arguments`, then "/Wait" and the number of a handle of this process
// that it inherits. False when the copy could not be made or started (the folder is removed again).
bool StartProgramCopy(const TLStringArray& arguments);

// In the copy: waits until the process whose handle followed "/Wait" has ended.
void WaitForStarter(const TLString& handle_number);

// In the copy, as it ends: its own program and folder are deleted at the next start of Windows.
void DeleteOwnCopyAtRestart();

}  // namespace tlwin
