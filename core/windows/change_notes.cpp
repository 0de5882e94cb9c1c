/*
 * Supplies the notes that keep nothing, the outright remove and the listed place used by notes
 * that cannot undo, and helpers that note a registry tree or make missing folders. PlaceListed and
 * MakeNotedFolders note each change first and check AllNoted before touching the machine, so a
 * note that failed stops the change.
 */
#include "core/windows/change_notes.h"

#include <vector>

#include "core/tools/tools.h"
#include "core/windows/file_attributes.h"
#include "core/windows/file_operations.h"
#include "core/windows/registry.h"
#include "core/windows/tl_file_system.h"

namespace tlwin {
namespace {

// AllNoted is always true here, so Place copies with nothing kept and Remove deletes for good.
class NoNotes final : public IChangeNotes {
public:
    void NoteCreatedFolder(const TLString&) override {}
    void NoteCreatedFile(const TLString&) override {}
    void NoteReplacedFile(const TLString&, const TLString&) override {}
    void NoteRegistryValue(HKEY, const TLString&, const TLString&) override {}
    void NoteKey(HKEY, const TLString&) override {}
    bool AllNoted() const override { return true; }
    DWORD Remove(const TLString& path, bool tree) override { return RemoveOutright(path, tree); }
    DWORD Place(const TLString& source, const TLString& destination) override {
        return PlaceListed(*this, source, destination);
    }
};

// The registry's own limit on how deep keys go; a cycle of links cannot take the walk further.
constexpr int kDeepestKey = 512;

void NoteTree(IChangeNotes& notes, HKEY root, const TLString& key, int depth) {
    const RegistryKey opened = RegistryKey::Open(root, key);
    // A key more than kDeepestKey levels below the start is not walked.
    if (!opened.IsOpen() || depth > kDeepestKey) return;
    for (const TLString& name : opened.ValueNames()) notes.NoteRegistryValue(root, key, name);
    // Link subkeys are not followed, so only keys that really lie below the start are noted.
    for (const TLString& subkey : opened.SubkeyNames())
        if (!opened.IsSubkeyLink(subkey)) NoteTree(notes, root, key + u"\\" + subkey, depth + 1);
}

}  // namespace

DWORD RemoveOutright(const TLString& path, bool tree) {
    const bool removed = tree ? !FolderExists(path) || TLFileSystem::DeleteDirectoryTree(path)
                              : TLFileSystem::DeleteFile(path);
    if (removed) return ERROR_SUCCESS;
    // A failed deletion with no last error set still reports ERROR_ACCESS_DENIED rather than
    // success.
    return GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_ACCESS_DENIED;
}

DWORD PlaceListed(IChangeNotes& notes, const TLString& source, const TLString& destination) {
    // An existing file is noted as replaced with an empty aside, meaning it is not kept.
    if (FileExists(destination))
        notes.NoteReplacedFile(destination, TLString());
    else
        notes.NoteCreatedFile(destination);
    if (!notes.AllNoted()) return ERROR_WRITE_FAULT;
    return CopyFileTo(source, destination, true) ? ERROR_SUCCESS : GetLastError();
}

IChangeNotes& NoChangeNotes() {
    static NoNotes none;
    return none;
}

void NoteKeyTree(IChangeNotes& notes, HKEY root, const TLString& key) { NoteTree(notes, root, key, 0); }

std::vector<TLString> MissingFolders(const TLString& folder) {
    TLString path = folder;
    path.RemoveTrailingBackslashes();
    std::vector<TLString> missing;
    // E.g. for "C:\A\B\C\" with "C:\A" present, "C:\A\B\C" and then "C:\A\B" are found, and
    // inserting each at the front gives the outermost first.
    while (!path.empty() && !FolderExists(path)) {
        missing.insert(missing.begin(), path);
        const size_t slash = path.ReverseFind(u'\\');
        // A path with no backslash left ends the walk.
        if (slash == TLString::npos) break;
        path = path.Left(slash);
    }
    return missing;
}

bool MakeNotedFolders(IChangeNotes& notes, const TLString& folder) {
    for (const TLString& level : MissingFolders(folder)) {
        notes.NoteCreatedFolder(level);
        if (!notes.AllNoted()) return false;
        // Levels made before a failure stay made.
        if (!MakeFolderAt(level)) {
            tools::LogFormat(u"tlwin::MakeNotedFolders", u"Error %d making the folder: %s",
                             static_cast<int>(GetLastError()), level);
            return false;
        }
    }
    return true;
}

}  // namespace tlwin
