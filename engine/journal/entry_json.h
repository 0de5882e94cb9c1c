#pragma once
// A journal entry as the fields of a JSON line: the word its record line begins with, and its path or
// its registry place with the value before and after. The plans of Setup.exe and of the uninstaller
// name changes this way, so that a plan's line and a record's line can be matched.

#include "core/json/json_line.h"
#include "core/string/tl_string.h"
#include "engine/journal/journal_entry.h"

namespace journal {

// The first field of the entry's record line ("created-file", "registry-value", ...).
TLString EntryKindWord(EntryKind kind);

// "record" (the kind's word), then "path" or "root", "key" and "name", "aside" when there is one, and
// for values "before-exists" with "before-type" and "before-data" (the bytes in hexadecimal), and the
// same for "after" once what is written is known.
void AddEntryFields(json::JsonLine& line, const Entry& entry);

}  // namespace journal
