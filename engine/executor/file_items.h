#pragma once
// The file and folder items: a folder made, a file put in place (made, or replacing an earlier one
// that is set aside beside it), a file or folder tree removed by setting it aside, a font announced.
// Without a journal (a copy made outside an install, said so at the call) they act directly.

#include <windows.h>

#include "core/string/tl_string.h"
#include "engine/executor/work_items.h"
#include "engine/journal/journal.h"

namespace executor {

// Makes the folder and every missing one above it, noting each one made. False when a folder could
// not be made or noted.
bool MakeFolders(journal::CJournal* journal, const TLString& folder);

// Copies `source` over `destination`. An existing destination is first renamed aside (on the same
// volume), so that the earlier file comes back on rollback; when the copy fails the destination is
// put back as it was at once. Returns ERROR_SUCCESS or the Windows error of the step that failed: a
// destination that is in use refuses the rename with a sharing or lock violation, and a note that
// could not be written is the journal's error. With `destination_new` the caller knows that nothing
// is there (its folder was made by this install), and the look for an earlier file, which under Wine
// reads the whole folder, is left out.
DWORD PlaceFile(journal::CJournal* journal, const TLString& source, const TLString& destination,
                bool destination_new = false);

// Writes a file holding `text` (UTF-8), making its folder; an earlier file there is set aside first, as
// RemoveFile does, and the file is noted as made. ERROR_SUCCESS, else the error of the step that failed.
DWORD WriteNewFile(journal::CJournal* journal, const TLString& path, const TLString& text);

// Copies the folder tree into `destination` (made when missing) by PlaceFile, file by file; links are
// passed over. A destination inside the source is refused. False when something was not copied.
bool CopyTree(journal::CJournal* journal, const TLString& source, const TLString& destination);

// Removes a file or a folder tree; with a journal by renaming it aside, to be deleted once the install
// has ended. Returns ERROR_SUCCESS (also when nothing is there) or the error of the rename: a set-aside
// that fails leaves the file or tree where it is, never deleted outright, and the caller decides what
// that means for its step.
DWORD RemoveFile(journal::CJournal* journal, const TLString& path);
DWORD RemoveTree(journal::CJournal* journal, const TLString& folder);

// Hands a font file to Windows; noted first, so that an undo takes it back. Best effort: a font
// Windows does not take is still in place as a file.
void AnnounceFont(journal::CJournal* journal, const TLString& path);

// A move left for the next start of Windows (an empty target deletes `source` then), noted first so that
// an undo takes the pending entry back. False when it could not be arranged or noted.
bool MoveOnRestart(journal::CJournal* journal, const TLString& source, const TLString& target);

// The undo of each file kind, and what stays of a set-aside once the install has ended.
UndoResult UndoCreatedFolder(const journal::Entry& entry);
UndoResult UndoCreatedFile(const journal::Entry& entry);
UndoResult UndoSetAsideFile(const journal::Entry& entry);
UndoResult UndoSetAsideTree(const journal::Entry& entry);
UndoResult UndoFont(const journal::Entry& entry);
UndoResult UndoDelayedMove(const journal::Entry& entry);
bool DiscardSetAside(const journal::Entry& entry);

}  // namespace executor
