#pragma once
// The registration at the end of the file copy: the core libraries in place, the machine's
// installations record and the installer's own settings written; and the portable marker.

#include "core/process/tl_process_info_block.h"
#include "core/session/install_session.h"
#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"
#include "core/tools/install_prompts.h"
#include "engine/journal/journal.h"

namespace installation {

// InstalledVersionNotOlder for this run: the installed copy is the one in `installed_folder` (the
// process information block's), the new one lies in the distribution's "Tunevault\".
bool InstalledVersionNotOlder(const InstallSession& session, const TLString& installed_folder,
                              const TLString& source_folder);

// Copies the core libraries (Retry/Cancel while one is in use; the sources copied go to `copied`),
// then writes the installations record (not for a portable install) and the "Installer" settings.
// The files and the record's values are noted in the journal when there is one. False when the user
// cancelled: the installation must stop.
bool RegisterInstallation(const InstallSession& session, const TLString& source_folder, tools::IInstallPrompts& prompts,
                          TLStringArray& copied, journal::CJournal* journal);

// Makes the destination the installed product's folder in the process information block (when there
// is one); for a portable install also marks the process as portable (the folder's marker,
// "Portable.dat", is the install's first journalled file).
bool CompletePortableInstall(const InstallSession& session, TLProcessInfoBlock* block);

}  // namespace installation
