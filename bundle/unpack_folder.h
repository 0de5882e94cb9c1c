#pragma once
// The folder a bundle unpacks its payload into: new for each run, below the temporary folder, and
// writable by the running account alone, so that nobody else can plant or swap a file in it between
// the unpacking and the start of Setup.exe.

#include "core/string/tl_string.h"

namespace bundle {

// The access list of the folder, as security descriptor text. Elevated, the running account is the
// administrators' group (a process of the same person that is not elevated may not write); otherwise
// it is the person's own account. Nothing is inherited from the temporary folder.
TLString UnpackFolderSecurity(bool elevated, const TLString& user_sid);

// Makes the folder, ending in a backslash; empty when it cannot be made. A folder of that name that is
// there already is never taken.
TLString MakeUnpackFolder();

// Removes the folder; what is still in use is removed when Windows next starts. False when something
// could not even be scheduled.
bool RemoveUnpackFolder(const TLString& folder);

}  // namespace bundle
