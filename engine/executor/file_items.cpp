#include "engine/executor/file_items.h"

#include "core/tools/tools.h"
#include "core/windows/change_notes.h"
#include "core/windows/file_attributes.h"
#include "core/windows/file_operations.h"
#include "core/windows/folder_entries.h"
#include "core/windows/fonts.h"
#include "core/windows/tl_file_system.h"
#include "core/xml/file_text.h"

namespace executor {
namespace {

// Windows' copy refuses to overwrite a read-only file: its attributes are cleared only then, which spares
// the call for the many files that are new or writable.
DWORD CopyOver(const TLString& source, const TLString& destination) {
    if (tlwin::CopyFileTo(source, destination, true)) return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED || !tlwin::FileExists(destination)) return error;
    tlwin::SetAttributesAt(destination, FILE_ATTRIBUTE_NORMAL);
    return tlwin::CopyFileTo(source, destination, true) ? ERROR_SUCCESS : GetLastError();
}

DWORD Failed(const char16_t* what, const TLString& path) {
    const DWORD error = GetLastError();
    tools::LogFormat(u"executor", u"Error %d %s %s", static_cast<int>(error), what, path);
    return error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
}

// The rename of a set-aside, noted first: nothing is touched when the note could not be written.
DWORD SetAside(journal::CJournal& journal, const TLString& path, const TLString& aside, bool tree) {
    if (tree)
        journal.NoteMovedTreeAside(path, aside);
    else
        journal.NoteMovedFileAside(path, aside);
    if (journal.error() != ERROR_SUCCESS) return journal.error();
    return tlwin::MoveFileTo(path, aside) ? ERROR_SUCCESS : Failed(u"setting aside", path);
}

}  // namespace

bool MakeFolders(journal::CJournal* journal, const TLString& folder) {
    if (!journal) return tlwin::TLFileSystem::MakeDirectoryTree(folder);
    return tlwin::MakeNotedFolders(*journal, folder);
}

DWORD PlaceFile(journal::CJournal* journal, const TLString& source, const TLString& destination,
                bool destination_new) {
    if (!journal) return CopyOver(source, destination);
    TLString aside;
    if (!destination_new && tlwin::FileExists(destination)) {
        aside = journal::AsideName(destination);
        journal->NoteReplacedFile(destination, aside);
        if (journal->error() != ERROR_SUCCESS) return journal->error();
        if (!tlwin::MoveFileTo(destination, aside)) return GetLastError();
    } else {
        journal->NoteCreatedFile(destination);
        if (journal->error() != ERROR_SUCCESS) return journal->error();
    }
    const DWORD error = CopyOver(source, destination);
    if (error == ERROR_SUCCESS) return error;
    // A full disk leaves a copy cut short: the earlier file goes back in its place now, so that a
    // retry or the rollback starts from what was there.
    tlwin::TLFileSystem::DeleteFile(destination);
    if (!aside.empty()) tlwin::MoveFileOver(aside, destination);
    SetLastError(error);
    return error;
}

DWORD WriteNewFile(journal::CJournal* journal, const TLString& path, const TLString& text) {
    if (!MakeFolders(journal, path.Left(path.ReverseFind(u'\\') + 1))) return Failed(u"making the folder of", path);
    if (const DWORD error = RemoveFile(journal, path); error != ERROR_SUCCESS) return error;
    if (journal) {
        journal->NoteCreatedFile(path);
        if (journal->error() != ERROR_SUCCESS) return journal->error();
    }
    return tlxml::WriteTextFile(path, text, tlxml::TextEncoding::kUtf8) ? ERROR_SUCCESS : Failed(u"writing", path);
}

bool CopyTree(journal::CJournal* journal, const TLString& source, const TLString& destination) {
    if (!journal) return tlwin::TLFileSystem::CopyDirectoryTree(source, destination);
    TLString from = source, to = destination;
    from.EnsureTrailingBackslash();
    to.EnsureTrailingBackslash();
    if (to.StartsWithNoCase(from) || !MakeFolders(journal, to)) return false;
    bool copied = true;
    tlwin::ForEachEntry(from, [&](const TLString& name, DWORD attributes) {
        if (tlwin::IsLink(attributes)) return true;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            copied &= CopyTree(journal, from + name, to + name);
        else
            copied &= PlaceFile(journal, from + name, to + name) == ERROR_SUCCESS;
        return true;
    });
    return copied;
}

DWORD RemoveFile(journal::CJournal* journal, const TLString& path) {
    if (!tlwin::FileExists(path)) return ERROR_SUCCESS;
    if (!journal) return tlwin::TLFileSystem::DeleteFile(path) ? ERROR_SUCCESS : Failed(u"deleting", path);
    return SetAside(*journal, path, journal::AsideName(path), false);
}

DWORD RemoveTree(journal::CJournal* journal, const TLString& folder) {
    if (!tlwin::FolderExists(folder)) return ERROR_SUCCESS;
    if (!journal)
        return tlwin::TLFileSystem::DeleteDirectoryTree(folder) ? ERROR_SUCCESS : Failed(u"deleting", folder);
    TLString bare = folder;
    bare.RemoveTrailingBackslashes();
    return SetAside(*journal, bare, journal::AsideName(bare), true);
}

void AnnounceFont(journal::CJournal* journal, const TLString& path) {
    if (journal) {
        journal->NoteFont(path);
        if (journal->error() != ERROR_SUCCESS) return;
    }
    if (!tlwin::AddFont(path)) tools::LogFormat(u"executor", u"Windows took no font from %s", path);
}

bool MoveOnRestart(journal::CJournal* journal, const TLString& source, const TLString& target) {
    if (journal) {
        journal->NoteDelayedMove(source, target);
        if (!journal->AllNoted()) return false;
    }
    return tlwin::MoveFileOnRestart(source, target);
}

UndoResult UndoCreatedFolder(const journal::Entry& entry) {
    if (!tlwin::FolderExists(entry.path) || tlwin::RemoveFolderAt(entry.path)) return UndoResult::kDone;
    return UndoResult::kLeft;
}

// A file in use goes at the next start.
UndoResult UndoCreatedFile(const journal::Entry& entry) {
    if (!tlwin::FileExists(entry.path) || tlwin::TLFileSystem::DeleteFile(entry.path)) return UndoResult::kDone;
    return tlwin::MoveFileOnRestart(entry.path, TLString()) ? UndoResult::kAtRestart : UndoResult::kFailed;
}

// Without a set-aside name (a record, or a change that kept no earlier file) the earlier file is gone:
// the undo removes the file the install put there. With one, the earlier file goes back, unless the
// rename never happened or was undone already.
UndoResult UndoSetAsideFile(const journal::Entry& entry) {
    if (entry.aside.empty()) return UndoCreatedFile(entry);
    if (!tlwin::FileExists(entry.aside)) return UndoResult::kDone;
    tlwin::TLFileSystem::DeleteFile(entry.path);
    return tlwin::MoveFileOver(entry.aside, entry.path) ? UndoResult::kDone : UndoResult::kFailed;
}

UndoResult UndoSetAsideTree(const journal::Entry& entry) {
    if (!tlwin::FolderExists(entry.aside)) return UndoResult::kDone;
    return tlwin::MoveFolderBack(entry.aside, entry.path) ? UndoResult::kDone : UndoResult::kFailed;
}

UndoResult UndoFont(const journal::Entry& entry) {
    tlwin::RemoveFont(entry.path);
    return UndoResult::kDone;
}

UndoResult UndoDelayedMove(const journal::Entry& entry) {
    return tlwin::CancelMoveOnRestart(entry.path) ? UndoResult::kDone : UndoResult::kFailed;
}

bool DiscardSetAside(const journal::Entry& entry) {
    if (entry.aside.empty()) return false;
    if (entry.kind == journal::EntryKind::kMovedTreeAside) {
        if (tlwin::FolderExists(entry.aside) && !tlwin::TLFileSystem::DeleteDirectoryTree(entry.aside))
            tools::LogFormat(u"executor", u"Could not delete the set-aside folder %s", entry.aside);
        return false;
    }
    if (!tlwin::FileExists(entry.aside) || tlwin::TLFileSystem::DeleteFile(entry.aside)) return false;
    // A program still maps the earlier file: it goes at the next start, and until then the program
    // runs the earlier version.
    if (tlwin::MoveFileOnRestart(entry.aside, TLString())) {
        tools::LogFormat(u"executor", u"In use, deleted at the next start: %s", entry.aside);
        return true;
    }
    tools::LogFormat(u"executor", u"Could not delete the set-aside file %s", entry.aside);
    return false;
}

}  // namespace executor
