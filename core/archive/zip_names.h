#pragma once
// Whether the entries of an archive, as they would be unpacked, name each place once. Windows ignores
// letter case in names, so "Readme.txt" and "README.TXT" are one file, and the second would quietly
// replace the first; a flat unpack, which drops the folders, makes more such pairs.

#include <cstddef>
#include <optional>
#include <vector>

#include "core/string/tl_string.h"

namespace tlzip {

struct UnpackPath {
    std::vector<TLString> names;  // the folders on the way, then the entry's own name
    bool folder = false;          // a folder entry: every name is a folder
};

// The index of the first path that names, letter case ignored, a file an earlier path named, or a
// file where an earlier path has a folder (or the other way round); nothing when every place is named
// once. The same folder may be named any number of times.
std::optional<size_t> FindNameCollision(const std::vector<UnpackPath>& paths);

}  // namespace tlzip
