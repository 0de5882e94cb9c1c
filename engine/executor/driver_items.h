#pragma once
// The audio driver, installed and removed by the product's package installer. The install happens
// after the copy phase has ended, so it is noted for the install record only: the uninstaller has the
// same package installer take it away again, before the program's files go.

#include "core/string/tl_string.h"
#include "core/windows/change_notes.h"
#include "engine/executor/work_items.h"
#include "engine/journal/record_notes.h"

namespace executor {

// "/InstallWDMDriver <inf>" through `package_installer`, noted first. False when the package installer
// is missing, did not end normally or reported a failure by its exit code.
bool InstallDriver(journal::CRecordNotes& notes, const TLString& package_installer, const TLString& inf);

// "/RemoveWDMDriver" through the package installer the entry names, while it is still there.
UndoResult UndoInstalledDriver(const journal::Entry& entry);

}  // namespace executor
