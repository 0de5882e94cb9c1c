#pragma once
// The registry items: a key made, a value written or deleted with what it held before, a key tree
// deleted value by value.

#include <windows.h>

#include "core/string/tl_string.h"
#include "core/windows/change_notes.h"
#include "core/windows/registry.h"
#include "engine/executor/work_items.h"
#include "engine/journal/journal.h"

namespace executor {

// Writes the value, noted first (with the keys about to be made) in the journal, or, after the install,
// in the notes that join its record. False when it could not be noted or written.
bool WriteValue(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, const TLString& name,
                const tlwin::RegistryValue& value);
// Deletes the value, noted first; a value or key that is not there counts as deleted, with nothing noted.
bool DeleteValue(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, const TLString& name);
// Deletes the key with everything below it, each value noted first; a key that is not there counts as
// deleted.
bool DeleteKeyTree(tlwin::IChangeNotes& notes, HKEY root, const TLString& key);

// A key the install made goes when it holds nothing any more; one that holds a value or key of
// someone else stays.
UndoResult UndoCreatedKey(const journal::Entry& entry);
// The value goes back to what it held before.
UndoResult UndoRegistryValue(const journal::Entry& entry);

}  // namespace executor
