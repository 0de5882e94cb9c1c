/*
 * Each writer first resolves a HKEY_CLASSES_ROOT key to where it is actually kept. It then creates
 * the key if it is missing, noting it, notes the value, makes the change and logs any failure.
 * Notes are taken only in the native view and always before the write, so the record holds a
 * change before it happens. WriteRegistryStringWithBackup also keeps the replaced string under
 * BackupValueName's name, and writes that backup only once.
 */
#include "shell/registry/registry_changes.h"

#include "core/tools/tools.h"
#include "core/windows/classes_root.h"

namespace shell {
namespace {

constexpr char16_t kLogName[] = u"shell::RegistryChange";

tlwin::RegistryKey CreateKey(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, tlwin::RegistryView view) {
    // The key is noted before it is created, so the record covers keys made here; in any other
    // view nothing is noted.
    if (view == tlwin::RegistryView::kNative) notes.NoteKey(root, key);
    tlwin::RegistryKey created = tlwin::RegistryKey::Create(root, key, KEY_READ | KEY_WRITE, view);
    // The caller gets the closed key back and returns false.
    if (!created.IsOpen())
        tools::LogFormat(kLogName, u"The key \"%s\" cannot be opened (error %d)", key, static_cast<int>(created.error()));
    return created;
}

void NoteValue(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, const TLString& name,
               tlwin::RegistryView view) {
    if (view == tlwin::RegistryView::kNative) notes.NoteRegistryValue(root, key, name);
}

// Returns `done` unchanged and logs only a failure, so callers can return in one expression.
bool Logged(bool done, const tlwin::RegistryKey& key, const TLString& path, const TLString& name) {
    if (!done)
        tools::LogFormat(kLogName, u"The value \"%s\" of \"%s\" cannot be changed (error %d)", name, path,
                         static_cast<int>(key.error()));
    return done;
}

}  // namespace

// "Extension" becomes "Extension.BAK"; the unnamed value "" becomes "Default.BAK".
TLString BackupValueName(const TLString& name) { return (name.empty() ? TLString(u"Default") : name) + u".BAK"; }

bool WriteRegistryString(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, const TLString& name,
                         const TLString& text, tlwin::RegistryView view) {
    const tlwin::RegistryPlace place = tlwin::ClassesKeyPlace(root, key);
    tlwin::RegistryKey opened = CreateKey(notes, place.root, place.key, view);
    if (!opened.IsOpen()) return false;
    // The value is noted only after the key opened, so a failed open notes no value.
    NoteValue(notes, place.root, place.key, name, view);
    return Logged(opened.WriteString(name, text), opened, place.key, name);
}

bool WriteRegistryDword(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, const TLString& name, DWORD number,
                        tlwin::RegistryView view) {
    const tlwin::RegistryPlace place = tlwin::ClassesKeyPlace(root, key);
    tlwin::RegistryKey opened = CreateKey(notes, place.root, place.key, view);
    if (!opened.IsOpen()) return false;
    NoteValue(notes, place.root, place.key, name, view);
    return Logged(opened.WriteDword(name, number), opened, place.key, name);
}

bool DeleteRegistryValue(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, const TLString& name,
                         tlwin::RegistryView view) {
    const tlwin::RegistryPlace place = tlwin::ClassesKeyPlace(root, key);
    tlwin::RegistryKey opened = CreateKey(notes, place.root, place.key, view);
    if (!opened.IsOpen()) return false;
    NoteValue(notes, place.root, place.key, name, view);
    // Deleting an absent value counts as success: ERROR_FILE_NOT_FOUND goes through Logged as
    // true, while any other error is logged and gives false.
    return opened.DeleteValue(name) || Logged(opened.error() == ERROR_FILE_NOT_FOUND, opened, place.key, name);
}

bool WriteRegistryStringWithBackup(tlwin::IChangeNotes& notes, HKEY root, const TLString& key, const TLString& name,
                                   const std::optional<TLString>& text, bool backup) {
    // The value it replaces, the backup and the new value are all read and written in this one place.
    const tlwin::RegistryPlace place = tlwin::ClassesKeyPlace(root, key);
    // Always the native view, so the key, backup and value are always noted.
    tlwin::RegistryKey opened = CreateKey(notes, place.root, place.key, tlwin::RegistryView::kNative);
    if (!opened.IsOpen()) return false;
    TLString old;
    // The backup step runs only when asked for and when a string can be read; otherwise the code
    // goes straight to the write.
    if (backup && opened.ReadString(name, &old)) {
        // The same text already there means nothing is written or noted, and the call returns
        // true. Deletion (no text) never stops here.
        if (text && old == *text) return true;
        const TLString backup_name = BackupValueName(name);
        TLString kept;
        // An existing backup stays: a first install backs up another program's ProgID, and a
        // reinstall finds the product's own ProgID as the value but leaves the backup untouched.
        if (!opened.ReadString(backup_name, &kept)) {
            notes.NoteRegistryValue(place.root, place.key, backup_name);
            // If the backup cannot be written, the value is left unchanged and false is returned.
            if (!opened.WriteString(backup_name, old)) {
                tools::LogFormat(kLogName,
                                 u"The backup of \"%s\" in \"%s\" cannot be written (error %d): the value is kept",
                                 name, place.key, static_cast<int>(opened.error()));
                return false;
            }
        }
    }
    // The value is noted only once the backup step has succeeded.
    notes.NoteRegistryValue(place.root, place.key, name);
    if (text) return Logged(opened.WriteString(name, *text), opened, place.key, name);
    // No text deletes the value, and an absent value counts as deleted.
    return opened.DeleteValue(name) || Logged(opened.error() == ERROR_FILE_NOT_FOUND, opened, place.key, name);
}

bool CreateRegistryKey(tlwin::IChangeNotes& notes, HKEY root, const TLString& key) {
    const tlwin::RegistryPlace place = tlwin::ClassesKeyPlace(root, key);
    // Creating the key notes it; no value is touched.
    return CreateKey(notes, place.root, place.key, tlwin::RegistryView::kNative).IsOpen();
}

bool DeleteRegistryKey(tlwin::IChangeNotes& notes, HKEY root, const TLString& key) {
    const tlwin::RegistryPlace place = tlwin::ClassesKeyPlace(root, key);
    // The whole tree is noted before anything is deleted, so every key and value below it is
    // recorded.
    tlwin::NoteKeyTree(notes, place.root, place.key);
    const bool deleted = tlwin::DeleteKeyTree(place.root, place.key);
    if (!deleted) tools::LogFormat(kLogName, u"The key \"%s\" cannot be deleted", place.key);
    return deleted;
}

}  // namespace shell
