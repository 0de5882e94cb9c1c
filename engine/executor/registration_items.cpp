/*
 * Does and undoes COM registration items, each noted in the journal before it acts when a journal
 * is given; with a null journal the change goes ahead unnoted. Each undo works from the entry's
 * path alone.
 */
#include "engine/executor/registration_items.h"

#include "core/tools/tools.h"
#include "core/windows/file_attributes.h"
#include "core/windows/run_program.h"

namespace executor {

bool RegisterServer(journal::CJournal* journal, const TLString& library) {
    if (journal) {
        journal->NoteRegisteredServer(library);
        // A note that could not be written stops here, before the library is touched, so nothing
        // gets registered that an undo would not know of.
        if (!journal->AllNoted()) return false;
    }
    if (tlwin::RegisterInProcess(library)) return true;
    tools::LogFormat(u"executor", u"%s did not register itself", library);
    return false;
}

void UnregisterObsoleteServer(journal::CJournal* journal, const TLString& library) {
    if (journal) {
        journal->NoteUnregisteredServer(library);
        if (!journal->AllNoted()) return;
    }
    tlwin::RegisterWithRegSvr32(library, false, false);
}

void NoteRegistrationReplaced(journal::CJournal* journal, const TLString& library) {
    // Only a file that exists now is noted, since only then is there an earlier registration for
    // an undo to restore.
    if (journal && tlwin::FileExists(library)) journal->NoteUnregisteredServer(library);
}

UndoResult UndoRegisteredServer(const journal::Entry& entry) {
    // A file that is gone has no registration left to take back, so it counts as done.
    if (!tlwin::FileExists(entry.path) || tlwin::UnregisterInProcess(entry.path)) return UndoResult::kDone;
    return UndoResult::kFailed;
}

UndoResult UndoUnregisteredServer(const journal::Entry& entry) {
    // Registering again is best effort: its result is ignored and the entry always counts as done.
    if (tlwin::FileExists(entry.path)) tlwin::RegisterInProcess(entry.path);
    return UndoResult::kDone;
}

}  // namespace executor
