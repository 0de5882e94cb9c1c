/*
 * Runs the package installer with its driver switches. The install is noted before it runs, and
 * the removal uses the installer path stored in the journal entry.
 */
#include "engine/executor/driver_items.h"

#include "core/windows/file_attributes.h"
#include "core/windows/run_program.h"

namespace executor {

bool InstallDriver(journal::CRecordNotes& notes, const TLString& package_installer, const TLString& inf) {
    if (!tlwin::FileExists(package_installer)) return false;
    // The note comes before the run, so the uninstaller can remove the driver even if this run
    // stops partway.
    notes.NoteInstalledDriver(package_installer);
    int exit_code = -1;
    // exit_code starts at -1, so only a reported exit code of zero counts as success.
    return tlwin::RunWithParameter(package_installer, u"/InstallWDMDriver " + inf, true, false, &exit_code, 0) &&
           exit_code == 0;
}

UndoResult UndoInstalledDriver(const journal::Entry& entry) {
    if (!tlwin::FileExists(entry.path)) return UndoResult::kFailed;
    return tlwin::RunWithParameter(entry.path, u"/RemoveWDMDriver", true, false, nullptr, 0) ? UndoResult::kDone
                                                                                               : UndoResult::kFailed;
}

}  // namespace executor
