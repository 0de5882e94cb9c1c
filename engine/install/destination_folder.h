#pragma once
// Making the destination folder the person chose.

#include "core/string/tl_string.h"

namespace engine {

// Makes the folder and every missing folder above it. When the run is elevated and the outermost
// folder it makes lies outside Program Files, that folder gets Program Files' access, which the
// folders below it inherit; a folder that was there keeps its own. False when a folder cannot be made
// or cannot be given that access.
bool MakeDestinationFolder(const TLString& folder);

}  // namespace engine
