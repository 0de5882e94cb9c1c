#pragma once
// Files of a bundle's payload that are copies of others: the archive holds each content once, and
// the list says which further files to make from which.

#include <string_view>
#include <vector>

#include "core/string/tl_string.h"

namespace bundle {

struct FileCopy {
    TLString copy;      // relative to the unpack folder, "\" between names
    TLString original;
};

// Reads the list ("copy<TAB>original" lines, UTF-8, "/" or "\" between names). False, with nothing
// read, when a line is malformed or names a place outside the folder: the list is refused whole.
bool ReadCopyList(std::string_view text, std::vector<FileCopy>* copies);

}  // namespace bundle
