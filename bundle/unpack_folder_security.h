#pragma once
// Who may use the folder a bundle unpacks into, as security descriptor text.

#include "core/string/tl_string.h"

namespace bundle {

// Elevated, the running account is the administrators' group: a process of the same person that is
// not elevated may not write there. Otherwise it is the person's own account (`user_sid`). Nothing is
// inherited from the temporary folder, and what is unpacked inherits the same list.
TLString UnpackFolderSecurity(bool elevated, const TLString& user_sid);

}  // namespace bundle
