#pragma once
// The destination folder the person chose, made by the copy phase through its journal, and protected
// like Program Files when the run makes it elsewhere.

#include "core/string/tl_string.h"

namespace engine {

// The outermost folder of the path that is not there yet; empty when all are.
TLString OutermostMissingFolder(const TLString& folder);

// For the outermost folder the run has just made (empty: none): when the run is elevated and it lies
// outside Program Files, it gets Program Files' access, which the folders below it inherit; a folder
// that was there keeps its own. False when it cannot be given that access.
bool ProtectMadeFolder(const TLString& outermost);

}  // namespace engine
