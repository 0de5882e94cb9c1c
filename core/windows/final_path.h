#pragma once
// Where a path really leads. A folder another account could write may hold a junction or symbolic
// link in place of a subfolder; a delete through it would reach whatever it points at.

#include "core/string/tl_string.h"

namespace tlwin {

// The path with its short 8.3 names written out long; unchanged when Windows cannot tell (a path that
// is not there).
TLString LongPathName(const TLString& path);

// Whether Windows, asked for the final path of the file or folder opened without following a link at
// its end, names the path itself (letter case and short names aside): no junction or symbolic link on
// the way, and none at the end. True for a path that is not there: there is nothing to follow.
bool LeadsToItself(const TLString& path);

}  // namespace tlwin
