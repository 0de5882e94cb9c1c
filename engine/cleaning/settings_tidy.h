#pragma once
// Tidies the product's settings of what earlier versions kept and the new version names otherwise or
// must not keep.

#include "engine/journal/journal.h"

namespace engine {

// Works through the tools library's settings sections, each change an item of the journal (none: said
// at the call); a section that cannot be had is passed over, and nothing is done without the library.
// False when a change could not be noted.
bool TidyProductSettings(journal::CJournal* journal);

}  // namespace engine
