#pragma once
// What a package may ask for, checked before it changes anything: its files lie below its own folder
// (or come by address), "DELETE_ORIGINAL" names only a file the install fetched or unpacked, and
// registry lines write only below the roots an uninstall can put back. A package that asks for more
// is refused whole.

#include <optional>

#include "core/string/tl_string.h"
#include "package/actions/registry_line.h"
#include "package/description/package_description.h"

namespace package {

enum class RefusalReason {
    kFileOutsideFolder,      // an entry's file is absolute, names a drive or climbs out with ".."
    kDeleteOriginalOutside,  // "DELETE_ORIGINAL" on a file of the package's own folder
    kRegistryRoot,           // a "REGISTRY" line for HKEY_USERS or HKEY_CURRENT_CONFIG
};

struct PackageRefusal {
    RefusalReason reason;
    TLString subject;  // the entry's file, or the action's parameter
    friend bool operator==(const PackageRefusal&, const PackageRefusal&) = default;
};

// The first thing the package asks for that it may not; nothing when all of it may run.
std::optional<PackageRefusal> CheckPackage(const PackageDescription& description);

// The name a downloaded file is kept under: the last name of its address, without a query; empty
// when that is no plain file name.
TLString DownloadName(const TLString& address);

// Whether a "REGISTRY" line's root is one an install may write below.
bool IsWritableRoot(RegistryRoot root);

}  // namespace package
