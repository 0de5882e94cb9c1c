#pragma once
// How much the installed product takes on disk, as the list of installed programs shows it.

#include <cstdint>

#include "core/string/tl_string.h"

namespace engine {

// The bytes of every file below the folder. Links are not followed: what they lead to is not the
// product's.
uint64_t InstalledBytes(const TLString& folder);

}  // namespace engine
