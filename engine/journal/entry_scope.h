#pragma once
// Whether a change a journal names lies within the places its run could have touched: a journal left
// by an earlier run is undone only as far as it does.

#include "core/scope/product_scope.h"
#include "engine/journal/journal_entry.h"

namespace journal {

// Every path the entry names (a set-aside name too) within the product's folders, or its key or value
// within the product's keys.
bool IsWithinScope(const Entry& entry, const scope::ProductScope& scope);

}  // namespace journal
