/*
 * Wraps the executor's file and registry operations for settings migration and logs each failure
 * with the Windows last-error code. File operations pass the journal pointer straight to the
 * executor; registry operations go through Notes, which falls back to NoChangeNotes when there is
 * no journal. Every registry change lands under HKEY_CURRENT_USER.
 */
#include "engine/migration/migration_changes.h"

#include "core/tools/tools.h"
#include "core/windows/change_notes.h"
#include "engine/executor/file_items.h"
#include "engine/executor/registry_items.h"

namespace engine::migration {
namespace {

// Returns `done` unchanged; on failure it logs GetLastError, so the wrapped call must leave its
// error there.
bool Logged(bool done, std::u16string_view what, const TLString& subject) {
    if (!done)
        tools::LogFormat(u"SettingsMigration", u"Could not %s \"%s\" (error %d)", TLString(what), subject,
                         static_cast<int>(GetLastError()));
    return done;
}

// Without a journal the migration's changes are made directly, with nobody keeping notes.
tlwin::IChangeNotes& Notes(journal::CJournal* journal) { return journal ? *journal : tlwin::NoChangeNotes(); }

}  // namespace

bool CopyFolderTree(journal::CJournal* journal, const TLString& source, const TLString& target) {
    return Logged(executor::CopyTree(journal, source, target), u"copy the folder", source);
}

bool CopyOneFile(journal::CJournal* journal, const TLString& source, const TLString& target) {
    // Makes the target's folders first, using the text up to and including its last backslash,
    // then places the file; a failure in either step is logged once.
    return Logged(executor::MakeFolders(journal, target.Left(target.ReverseFind(u'\\') + 1)) &&
                      executor::PlaceFile(journal, source, target) == ERROR_SUCCESS,
                  u"copy the file", source);
}

bool DeleteFolderTree(journal::CJournal* journal, const TLString& folder) {
    return Logged(executor::RemoveTree(journal, folder) == ERROR_SUCCESS, u"delete the folder", folder);
}

// A file there already is set aside first, so that it comes back on rollback.
bool WriteEmptyFile(journal::CJournal* journal, const TLString& path) {
    const DWORD error = executor::WriteNewFile(journal, path, TLString());
    // The returned code is stored as the last error so that Logged reports it.
    SetLastError(error);
    return Logged(error == ERROR_SUCCESS, u"write the file", path);
}

bool WriteSettingValue(journal::CJournal* journal, const TLString& key_path, const TLString& name,
                       const tlwin::RegistryValue& value) {
    return Logged(executor::WriteValue(Notes(journal), HKEY_CURRENT_USER, key_path, name, value),
                  u"write a value into", key_path + u"\\" + name);
}

bool DeleteSettingValue(journal::CJournal* journal, const TLString& key_path, const TLString& name) {
    return Logged(executor::DeleteValue(Notes(journal), HKEY_CURRENT_USER, key_path, name), u"delete the value",
                  key_path + u"\\" + name);
}

bool DeleteSettingKey(journal::CJournal* journal, const TLString& key_path) {
    return Logged(executor::DeleteKeyTree(Notes(journal), HKEY_CURRENT_USER, key_path), u"delete the key", key_path);
}

// The import's own result decides success; the logged error is whatever the import left in
// GetLastError.
bool ImportSettings(tltools::ISettingsImport& import, const TLString& folder) {
    return Logged(import.Import(folder), u"import the settings of", folder);
}

}  // namespace engine::migration
