#pragma once
// A dependency's set-up program: found in the support folders or downloaded from the product's
// download server into the first of them, then run.

#include <string>

#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"
#include "engine/dependencies/dependency_context.h"

namespace engine {

// The set-up file's path, or empty when it is neither in a support folder nor could be downloaded.
// A file found in a support folder is taken as the distribution's own, unchecked; for a download,
// `downloaded_sha256` (when given) receives the digest of what arrived.
TLString FindSetupFile(DependencyContext& context, const TLString& file_name, const TLString& display_name,
                       std::string* downloaded_sha256 = nullptr);

// Finds the set-up file and runs it visibly with the parameters, waiting for its end while the
// window stays alive; false when there was no file to run. A downloaded one runs from a held copy in
// a fresh folder of the installer's own (CHeldSetup), or not at all.
bool InstallSetupFile(DependencyContext& context, const TLString& file_name, const TLStringArray& parameters,
                      const TLString& display_name);

}  // namespace engine
