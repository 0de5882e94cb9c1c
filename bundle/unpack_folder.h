#pragma once
// The folder a bundle unpacks its payload into: new for each run, below the temporary folder, and
// writable by the running account alone, so that nobody else can plant or swap a file in it between
// the unpacking and the start of Setup.exe.

#include "core/string/tl_string.h"

namespace bundle {

// Makes the folder, ending in a backslash; empty when it cannot be made. A folder of that name that is
// there already is never taken.
TLString MakeUnpackFolder();

// Removes the folder; what is still in use is removed when Windows next starts. False when something
// could not even be scheduled.
bool RemoveUnpackFolder(const TLString& folder);

}  // namespace bundle
