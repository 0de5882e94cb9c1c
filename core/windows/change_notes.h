#pragma once
// IChangeNotes: told of a change to the machine just before it is made, so that whoever keeps the
// notes can undo the change or list it for the uninstaller. Code that changes the machine takes one;
// code that runs with nobody keeping notes passes NoChangeNotes().

#include <windows.h>

#include <vector>

#include "core/string/tl_string.h"

namespace tlwin {

class IChangeNotes {
public:
    virtual ~IChangeNotes() = default;

    virtual void NoteCreatedFolder(const TLString& folder) = 0;
    virtual void NoteCreatedFile(const TLString& path) = 0;
    // The earlier file at `path` is renamed to `aside` before the new one takes its place; `aside` is
    // empty when the earlier file is not kept.
    virtual void NoteReplacedFile(const TLString& path, const TLString& aside) = 0;
    // A value about to be written or deleted: its present state is what an undo puts back. A missing
    // key counts as about to be made.
    virtual void NoteRegistryValue(HKEY root, const TLString& key, const TLString& name) = 0;
    // A key about to be made, with the missing keys above it.
    virtual void NoteKey(HKEY root, const TLString& key) = 0;
    // False once a note could not be kept: the change it announced must not be made, nor any after it.
    virtual bool AllNoted() const = 0;
    // Removes a file, or with `tree` a folder tree. Notes that can undo it set it aside (and fail
    // rather than delete outright); notes that only list changes delete it. ERROR_SUCCESS when nothing
    // is left there (nothing there counts too), else the error that kept it.
    virtual DWORD Remove(const TLString& path, bool tree) = 0;
    // Copies `source` over `destination` (its folder is there). Notes that can undo it set an earlier
    // file aside first; notes that only list changes note the file as made or replaced. ERROR_SUCCESS,
    // else the error of the step that failed.
    virtual DWORD Place(const TLString& source, const TLString& destination) = 0;
};

// Deletes a file or folder tree for good, as notes that cannot undo remove it.
DWORD RemoveOutright(const TLString& path, bool tree);
// Notes the file as made or replaced, then copies over it, as notes that cannot undo place it.
DWORD PlaceListed(IChangeNotes& notes, const TLString& source, const TLString& destination);

// Notes that nobody keeps.
IChangeNotes& NoChangeNotes();

// Notes every value in the key and in the keys below it, as a deletion of the whole tree needs. Keys
// that hold no value come back only as far as a value below them needs them.
void NoteKeyTree(IChangeNotes& notes, HKEY root, const TLString& key);

// The folder and every missing one above it, outermost first, each without its trailing backslash;
// nothing when the folder is there.
std::vector<TLString> MissingFolders(const TLString& folder);

// Makes the folder and every missing one above it, noting each one before it is made; false when a
// folder could not be made or its note kept.
bool MakeNotedFolders(IChangeNotes& notes, const TLString& folder);

}  // namespace tlwin
