#pragma once
// One run of the bundle: check the payload, unpack it into a folder of its own, run Setup.exe from
// there with the arguments the bundle was given, hand on its exit code and remove the folder.

#include <string_view>

#include "core/string/tl_string.h"

namespace bundle {

struct BundleFacts {
    TLString bundle_path;      // the running bundle's own file
    TLString product_name;     // "Tonehall 27"
    std::u16string_view command_line;  // as Windows gave it, program name included
};

// The exit code: Setup.exe's, or 1603 when the payload is damaged or cannot be unpacked (nothing is
// unpacked then), or for a cancelled run 1602 with "/ResultCode" and 0 without.
int RunBundle(const BundleFacts& facts);

}  // namespace bundle
