/*
 * Makes the destination folder and notes each folder it makes. When the outermost missing folder
 * qualifies for Program Files access, that folder is made first with that access, and
 * MakeNotedFolders then makes the rest below it.
 */
#include "engine/install/destination_folder.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "core/scope/destination_access.h"
#include "core/tools/tools.h"
#include "core/windows/file_security.h"
#include "core/windows/shell_folder.h"
#include "core/windows/tl_file_system.h"

namespace engine {
namespace {

TLStringArray ProgramFilesFolders() {
    TLStringArray folders;
    // Both shell Program Files folders, each with a trailing backslash. A folder the shell cannot
    // give is left out.
    for (const int csidl : {CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86}) {
        TLString folder = tlwin::ShellFolder(csidl);
        if (!folder.empty()) folders.Add(folder.EnsureTrailingBackslash());
    }
    return folders;
}

// The outermost folder of the path that is not there yet; empty when all are.
TLString OutermostMissingFolder(const TLString& folder) {
    TLString at = folder;
    at.RemoveTrailingBackslashes();
    TLString outermost;
    while (!at.empty() && !tlwin::TLFileSystem::FolderExists(at)) {
        outermost = at;
        const size_t cut = at.ReverseFind(u'\\');
        // The walk stops at a path with no backslash, or where the only backslash left is in the
        // drive part. For "C:\A\B" with neither folder there, the result is "C:\A", and "C:" is
        // never reached.
        if (cut == TLString::npos || cut < 3) break;
        at = at.Left(cut);
    }
    return outermost;
}

bool MakeProtectedFolder(tlwin::IChangeNotes& notes, const TLString& outermost) {
    notes.NoteCreatedFolder(outermost);
    // If the note fails, the folder is not made, and the whole destination fails with it.
    if (!notes.AllNoted()) return false;
    if (tlwin::MakeFolderWithAccess(outermost, tlwin::FolderAccess::kLikeProgramFiles)) {
        tools::LogFormat(u"engine::MakeDestinationFolder", u"%s has the access of Program Files", outermost);
        return true;
    }
    tools::LogFormat(u"engine::MakeDestinationFolder", u"Error %d making %s with the access of Program Files",
                     static_cast<int>(GetLastError()), outermost);
    return false;
}

}  // namespace

bool MakeDestinationFolder(tlwin::IChangeNotes& notes, const TLString& folder) {
    const TLString outermost = OutermostMissingFolder(folder);
    // Only the outermost missing folder can get Program Files access. When nothing is missing, or
    // that access is not called for, MakeNotedFolders makes every folder itself.
    if (!outermost.empty() && scope::GetsProgramFilesAccess(outermost, ProgramFilesFolders(), tlwin::IsElevated()) &&
        !MakeProtectedFolder(notes, outermost))
        return false;
    return tlwin::MakeNotedFolders(notes, folder);
}

}  // namespace engine
