#pragma once
// The destination folder the person chose, made by the copy phase through its journal, and protected
// like Program Files when the run makes it elsewhere.

#include "core/string/tl_string.h"
#include "core/windows/change_notes.h"

namespace engine {

// Makes the folder and every missing one above it, each noted before it is made. When the run is
// elevated and the outermost folder it makes lies outside Program Files, that folder is made with
// Program Files' access in the same step, which the folders below it inherit, so that no other account
// has a moment to put anything into it; a folder that was there keeps its own. False when a folder
// cannot be made or noted.
bool MakeDestinationFolder(tlwin::IChangeNotes& notes, const TLString& folder);

}  // namespace engine
