/*
 * Writes and deletes registry values and key trees, noting each change through IChangeNotes before
 * making it, and undoes noted keys and values from their journal entries. Deleting a value passes
 * an empty ValueState to RestoreValueState, the same call an undo uses to put back an earlier
 * state.
 */
#include "engine/executor/registry_items.h"

#include "engine/journal/registry_state.h"

namespace executor {

bool WriteValue(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, const TLString& name,
                const tlwin::RegistryValue& value) {
    notes.NoteRegistryValue(root, key, name);
    if (!notes.AllNoted()) return false;
    tlwin::RegistryKey opened = tlwin::RegistryKey::Create(root, key, KEY_SET_VALUE);
    // Create makes any missing keys. A key that cannot be opened for setting, or a refused write,
    // gives false after the note has already been written.
    return opened.IsOpen() && opened.WriteValue(name, value);
}

bool DeleteValue(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, const TLString& name) {
    {
        const tlwin::RegistryKey opened = tlwin::RegistryKey::Open(root, key);
        // The scope closes the key before the change is made. A missing key counts as deleted with
        // nothing noted; any other open error is a failure.
        if (!opened.IsOpen()) return opened.error() == ERROR_FILE_NOT_FOUND;
    }
    notes.NoteRegistryValue(root, key, name);
    if (!notes.AllNoted()) return false;
    return journal::RestoreValueState(root, key, name, journal::ValueState{});
}

bool DeleteKeyTree(tlwin::IChangeNotes& notes, HKEY root, const TLString& key) {
    tlwin::NoteKeyTree(notes, root, key);
    // The notes come first, so a failure to note leaves the tree untouched.
    return notes.AllNoted() && tlwin::DeleteKeyTree(root, key);
}

UndoResult UndoCreatedKey(const journal::Entry& entry) {
    const HKEY root = journal::RootOfWord(entry.root);
    // An entry whose root word gives no root, or that has no path, cannot be undone.
    if (!root || entry.path.empty()) return UndoResult::kFailed;
    const tlwin::RegistryKey key = tlwin::RegistryKey::Open(root, entry.path);
    if (!key.IsOpen()) return UndoResult::kDone;
    // A key holding any value or subkey stays, reported as kLeft, so that nothing put there later
    // is deleted along with it.
    if (!key.SubkeyNames().IsEmpty() || !key.ValueNames().IsEmpty()) return UndoResult::kLeft;
    return tlwin::DeleteKeyWithoutSubkeys(root, entry.path) ? UndoResult::kDone : UndoResult::kFailed;
}

UndoResult UndoRegistryValue(const journal::Entry& entry) {
    const HKEY root = journal::RootOfWord(entry.root);
    if (!root || entry.path.empty()) return UndoResult::kFailed;
    return journal::RestoreValueState(root, entry.path, entry.name, entry.earlier) ? UndoResult::kDone
                                                                                   : UndoResult::kFailed;
}

}  // namespace executor
