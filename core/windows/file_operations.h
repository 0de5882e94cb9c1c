#pragma once
// Copying, moving and deleting single files: paths of any length, and the fault seam asked first so
// that tests can make them fail as a full disk or a denied access would.

#include <windows.h>

#include "core/string/tl_string.h"

namespace tlwin {

// CopyFileW's work (CopyFileInBlocks); with `overwrite` an existing target is replaced. The last error
// tells why it failed.
bool CopyFileTo(const TLString& source, const TLString& target, bool overwrite);
// MoveFileW: renames within a volume, copies and deletes across volumes.
bool MoveFileTo(const TLString& source, const TLString& target);
// DeleteFileW.
bool DeleteFileAt(const TLString& path);
// Renames `source` over `target` on the same volume, written through before it returns. It takes no
// planted fault: undoing an install must work while a test's fault is still in place.
bool MoveFileOver(const TLString& source, const TLString& target);
// CreateDirectoryW for one folder whose parent is there; a folder there already counts as made.
bool MakeFolderAt(const TLString& folder);
// CreateDirectoryW for a folder that must be new: one that was there already fails (ERROR_ALREADY_EXISTS).
bool MakeNewFolderAt(const TLString& folder);
// RemoveDirectoryW: only an empty folder goes.
bool RemoveFolderAt(const TLString& folder);
// Whether the error of a rename, delete or copy says that a program holds the file open (or maps it).
// A folder tree's rename refused with ERROR_ACCESS_DENIED is Windows' answer for a tree with an open
// file inside, so for a `tree` that counts too.
bool IsInUseError(DWORD error, bool tree);
// A file made (or emptied) for writing, through CreateFileW with `share`; INVALID_HANDLE_VALUE when it
// cannot be, the last error telling why. The files that record an install's changes are made here.
HANDLE CreateFileToWrite(const TLString& path, DWORD share);
// WriteFile of all the bytes; false when not all of them were written.
bool AppendToFile(HANDLE file, const void* bytes, size_t size);
// A file opened for writing alone, shared with nobody, as `disposition` says: CREATE_NEW makes it only
// where nothing is (nor follows whatever lies at a name someone planted), CREATE_ALWAYS makes or empties
// it. Downloads and unpacked files are written here; unlike the install's own records they take no
// planted fault. INVALID_HANDLE_VALUE when it cannot be, the last error telling why.
HANDLE OpenFileToWrite(const TLString& path, DWORD disposition);
// WriteFile of all the bytes, without a planted fault; false when not all of them were written.
bool WriteAllToFile(HANDLE file, const void* bytes, size_t size);
// Renames a folder back to where it was. Like MoveFileOver it takes no planted fault.
bool MoveFolderBack(const TLString& source, const TLString& target);
// SetFileAttributesW.
bool SetAttributesAt(const TLString& path, DWORD attributes);
// MoveFileExW at the next start of Windows, replacing what is at `target` then; an empty target
// deletes `source` then. Needs the rights to write the machine's pending renames.
bool MoveFileOnRestart(const TLString& source, const TLString& target);
// Takes back what MoveFileOnRestart arranged for `source`: its entries leave the machine's pending
// renames. True when none is left.
bool CancelMoveOnRestart(const TLString& source);

}  // namespace tlwin
