#pragma once
// The items of the product's settings kept through the tools library's settings sections: a value
// set or deleted, a subsection deleted, a section moved. The earlier value of each setting is noted
// through the library too (its text, or its number) and put back through it on undo; the install
// record does not list them, as the uninstaller leaves the person's settings alone. A setting of
// another kind than text or number could not be put back: it is not changed (logged), and the item
// fails.

#include "core/string/tl_string.h"
#include "engine/executor/work_items.h"
#include "engine/journal/journal.h"

namespace executor {

// Each is noted first; false when the library refused, the note could not be written or a setting
// could not be noted. Without the
// tools library there is nothing to change and nothing is noted.
bool SetSetting(journal::CJournal* journal, const TLString& section, const TLString& name, const TLString& text,
                int type);
bool DeleteSetting(journal::CJournal* journal, const TLString& section, const TLString& name);
// The subsection `name` of `section` ("" for the product's own level) with everything below it.
bool DeleteSettingsSubsection(journal::CJournal* journal, const TLString& section, const TLString& name);
// tools::MoveSettingsSection: the values of `from` join `to`.
bool MoveSettingsSection(journal::CJournal* journal, const TLString& from, const TLString& to);

UndoResult UndoSetting(const journal::Entry& entry);

}  // namespace executor
