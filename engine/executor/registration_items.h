#pragma once
// The COM registration items: a library that registers itself, one whose registration is taken back
// (an obsolete server) or overwritten by a newer file's. Registration is best effort throughout:
// a library that refuses is logged and the install goes on, as it always has.

#include "core/string/tl_string.h"
#include "engine/executor/work_items.h"
#include "engine/journal/journal.h"

namespace executor {

// DllRegisterServer in process, noted first so that an undo unregisters it. False when the library
// refused (allowed) or the note could not be written (the install has failed).
bool RegisterServer(journal::CJournal* journal, const TLString& library);

// RegSvr32 /u on an obsolete library, noted first so that an undo registers it again once the file
// is back.
void UnregisterObsoleteServer(journal::CJournal* journal, const TLString& library);

// A registered library about to be replaced: its registration will be overwritten by the new file's,
// so an undo registers the earlier file again once it is back. Noted only.
void NoteRegistrationReplaced(journal::CJournal* journal, const TLString& library);

UndoResult UndoRegisteredServer(const journal::Entry& entry);
UndoResult UndoUnregisteredServer(const journal::Entry& entry);

}  // namespace executor
