#pragma once
// Where an install keeps its journal, and how far the next run follows one it finds there.

#include "core/scope/product_scope.h"
#include "core/string/tl_string.h"

namespace engine {

// The journal file of this run: for an elevated run in a folder below the common application data
// folder that only administrators and SYSTEM can write (a folder of that name another account made
// is passed over for the next free name); otherwise in the user's temporary folder. Empty when every
// name is taken by folders of other accounts.
TLString JournalFile();

// The places a run that installed into `destination` could have touched, the product's and
// distribution's facts taken from this run (`data_folder`: the product's application data folder).
// A destination that is a drive, the Windows folder, a folder around it or no plain folder at all has
// no folders of the product.
scope::ProductScope LeftoverScope(const TLString& destination, const TLString& source_folder,
                                  const TLString& uninstall_key, const TLString& data_folder);

}  // namespace engine
