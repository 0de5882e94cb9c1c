#pragma once
// The places of the product installed (or being installed) in a folder, found on this machine: its
// folders, its shortcuts' folders, the system and fonts folders with the names of the files the
// distribution puts there, and its registry keys.

#include "core/scope/product_scope.h"

namespace engine {

struct ScopeFacts {
    TLString destination;   // with a trailing backslash
    TLString data_folder;   // with a trailing backslash; empty: nothing there is the product's
    TLString product_name;  // the name its installations record goes by (product string 3)
    TLString uninstall_key; // the name of its uninstall entry; empty when unknown
    TLStringArray system_file_names;
};

scope::ProductScope FindProductScope(const ScopeFacts& facts);

// The names of the files a distribution puts into the system and fonts folders.
TLStringArray DistributionSystemFileNames(const TLString& source_folder);

}  // namespace engine
