/*
 * Removes what earlier versions left in the install folder and the product's settings, passing
 * each removal through the executor's journal items so that a rollback can restore it.
 * CleanInstallationDirectory runs fixed stages in order: the built-in obsolete entries, the
 * settings tidy, the data folders and "Setup\", the finalize section, then the configured obsolete
 * paths. It stops with false at the first stage that fails. An obsolete file in use is added to
 * the pending list for deletion at the next start, while a tree in use is logged and left. Folder
 * and file stages run only when the request says the folder holds the product.
 */
#include "engine/cleaning/cleaning.h"

#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/run_program.h"
#include "core/windows/tl_file_system.h"
#include "engine/cleaning/obsolete_list.h"
#include "engine/cleaning/settings_tidy.h"
#include "engine/copy/file_kinds.h"
#include "engine/executor/file_items.h"
#include "engine/executor/registration_items.h"
#include "engine/executor/settings_items.h"
#include "engine/finalize/finalize_plan.h"
#include "engine/pending/pending_records.h"

namespace engine {
namespace {

// A tree in use stays, as it would have when deleted outright; nothing of it is lost.
bool DeleteTree(journal::CJournal* journal, const TLString& folder) {
    const DWORD error = executor::RemoveTree(journal, folder);
    if (error == ERROR_SUCCESS) return true;
    // Any error other than "in use" ends the cleaning with false; a tree in use counts as success,
    // so the later stages still run.
    if (!tlwin::IsInUseError(error, /*tree=*/true)) return false;
    tools::LogFormat(u"CleanInstallationDirectory", u"In use, stays: %s", folder);
    return true;
}

// What an earlier run left for the next start must not mix with this run's records; a rollback brings
// it back, for the restart it still waits for.
bool EmptyFinalizeSection(journal::CJournal* journal) {
    const TLString finalize(kFinalizeSection);
    tools::Settings section = tools::OpenSettingsSection(finalize);
    for (const TLString& name : section.ValueNames()) executor::DeleteSetting(journal, finalize, name);
    for (const TLString& name : section.SubsectionNames()) executor::DeleteSettingsSubsection(journal, finalize, name);
    // Without a journal there is nothing to note and the section counts as emptied; with one, any
    // deletion that could not be noted makes this false.
    return !journal || journal->AllNoted();
}

bool CleanDataFolders(const CleaningRequest& request, journal::CJournal* journal) {
    bool cleaned = true;
    if (request.clean_data_folders) {
        // The && short-circuits: after the first tree that fails, the remaining folders are not
        // touched, though the loop still goes on.
        for (const char16_t* folder : {u"Data\\", u"Skins\\", u"Stores\\"})
            cleaned = cleaned && DeleteTree(journal, request.install_folder + folder);
    }
    // These two subfolders go in every case, also when clean_data_folders is false.
    for (const char16_t* folder : {u"Data\\Saved Views\\", u"Skins\\Lounge View\\Themes\\Default\\"})
        cleaned = cleaned && DeleteTree(journal, request.install_folder + folder);
    return cleaned;
}

}  // namespace

bool DeleteObsoleteFile(const TLString& path, PendingOperations& pending, journal::CJournal* journal) {
    // A missing file is not unregistered and does not fail the cleaning.
    if (!tlwin::TLFileSystem::FileExists(path)) return true;
    // The server is unregistered while its file still exists, before the removal below.
    if (IsRegistrableFile(path)) executor::UnregisterObsoleteServer(journal, path);
    const DWORD error = executor::RemoveFile(journal, path);
    if (error == ERROR_SUCCESS) return true;
    if (!tlwin::IsInUseError(error, /*tree=*/false)) return false;
    // A file in use becomes a DeleteRecord in the pending files and counts as success, so the
    // install goes on.
    pending.files.Add(DeleteRecord(path));
    return true;
}

bool CleanInstallationDirectory(const CleaningRequest& request, PendingOperations& pending,
                                journal::CJournal* journal) {
    const TLString& folder = request.install_folder;
    // This only logs; the checks below skip the file and folder stages for such a folder.
    if (!request.holds_product)
        tools::LogFormat(u"CleanInstallationDirectory", u"%s does not hold the product: its files stay", folder);
    bool cleaned = true;
    if (request.holds_product) {
        for (const char16_t* entry : BuiltInObsoleteEntries()) {
            const TLString path = folder + entry;
            // An entry that ends in a backslash names a folder and goes to DeleteTree; any other
            // entry is a single file.
            cleaned = cleaned && (path.Last() == u'\\' ? DeleteTree(journal, path)
                                                       : DeleteObsoleteFile(path, pending, journal));
        }
    }
    if (!cleaned) return false;
    // The settings are tidied even when the folder does not hold the product.
    if (!TidyProductSettings(journal)) return false;
    if (request.holds_product && !(CleanDataFolders(request, journal) && DeleteTree(journal, folder + u"Setup\\")))
        return false;
    // The finalize section is emptied before the configured paths are deleted, so a failure here
    // leaves those files alone.
    if (!EmptyFinalizeSection(journal)) return false;
    if (request.holds_product) {
        // The configured list comes last and stops at its first path that fails.
        for (const TLString& path : ConfiguredObsoletePaths(request.configured_obsolete, folder))
            if (!DeleteObsoleteFile(path, pending, journal)) return false;
    }
    return true;
}

}  // namespace engine
