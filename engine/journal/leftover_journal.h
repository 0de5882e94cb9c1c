#pragma once
// A journal left by a run that was ended half way. Someone else may have written it: it is undone
// only when its file belongs to an account the installer trusts, and only as far as its changes lie
// within the places its own run could have touched, those of the destination it names. Everything
// else in it is logged and left alone.

#include <functional>

#include "core/scope/product_scope.h"
#include "core/string/tl_string.h"

namespace journal {

// The places of the product installed in a destination folder (with a trailing backslash).
using ScopeOfDestination = std::function<scope::ProductScope(const TLString& destination)>;

// Undoes what may be undone of the journal in `file` and deletes the file. False when there was none.
bool RollBackLeftover(const TLString& file, const ScopeOfDestination& scope_of);

}  // namespace journal
