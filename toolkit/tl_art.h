#pragma once
// The product's art files: a name is looked up in the product's program folder's "Custom Resources"
// first, then in its "Default Resources".

#include "core/string/tl_string.h"

namespace toolkit {

// The full path of the art file in `program_folder`, or empty when neither folder holds it (or there
// is no program folder).
TLString FindArt(const TLString& program_folder, const TLString& name);

}  // namespace toolkit
