/*
 * Picks where the journal file lives and works out the places a later run may undo. For an
 * elevated run, JournalFile tries numbered folders under the common application data folder and
 * keeps the first one IsOwnFolder accepts; otherwise it uses the temporary folder. LeftoverScope
 * gathers this run's facts into ScopeFacts and hands them to FindProductScope.
 */
#include "engine/install/journal_place.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "core/tools/tools.h"
#include "core/windows/file_security.h"
#include "core/windows/known_folders.h"
#include "core/windows/shell_folder.h"
#include "core/windows/tl_file_system.h"
#include "engine/scope/find_product_scope.h"

namespace engine {
namespace {

constexpr char16_t kJournalName[] = u"Tonehall Setup.journal";
constexpr char16_t kJournalFolderName[] = u"Tonehall Setup";
// How many names are tried before the run gives up on a folder of its own.
constexpr int kFolderNames = 20;

// A folder only administrators and SYSTEM can write: made so, or one of ours made so before (its
// access is set again, in case someone widened it).
bool IsOwnFolder(const TLString& folder) {
    if (!tlwin::TLFileSystem::FolderExists(folder))
        return tlwin::MakeFolderWithAccess(folder, tlwin::FolderAccess::kAdministratorsOnly);
    return tlwin::IsOwnedByTrustedAccount(folder) &&
           tlwin::SetFolderAccess(folder, tlwin::FolderAccess::kAdministratorsOnly);
}

// Both paths get a trailing backslash before the prefix test, so C:\Tool does not contain
// C:\Toolbox; an empty outer contains nothing. The copy is needed because EnsureTrailingBackslash
// changes the string it is called on.
bool Contains(const TLString& outer, const TLString& inner) {
    TLString folder = outer;
    return !outer.empty() && TLString(inner).EnsureTrailingBackslash().StartsWithNoCase(folder.EnsureTrailingBackslash());
}

}  // namespace

TLString JournalFile() {
    const TLString temporary = tlwin::KnownFolderPath(tlwin::KnownFolder::kTemporary) + kJournalName;
    if (!tlwin::IsElevated()) return temporary;
    TLString common = tlwin::ShellFolder(CSIDL_COMMON_APPDATA);
    if (common.empty()) {
        tools::Log(u"engine::JournalFile", u"Windows names no common application data folder: the journal goes into "
                                           u"the temporary folder");
        return temporary;
    }
    common.EnsureTrailingBackslash();
    for (int number = 1; number <= kFolderNames; ++number) {
        // The first try is the bare name and later tries add the number, so try 3 is "<name> (3)";
        // there are at most kFolderNames tries.
        const TLString folder =
            common + (number == 1 ? TLString(kJournalFolderName) : TLString::Format(u"%s (%d)", kJournalFolderName, number));
        if (IsOwnFolder(folder)) return folder + u"\\" + kJournalName;
        tools::LogFormat(u"engine::JournalFile", u"%s is no folder of the installer's own: passed over", folder);
    }
    tools::Log(u"engine::JournalFile", u"No folder of the installer's own could be had: no journal");
    // The empty path tells the caller there is no journal for this run.
    return TLString();
}

scope::ProductScope LeftoverScope(const TLString& destination, const TLString& source_folder,
                                  const TLString& uninstall_key, const TLString& data_folder) {
    const TLString windows = tlwin::KnownFolderPath(tlwin::KnownFolder::kWindows);
    scope::ProductScope alone;
    alone.destination = destination;
    // The destination counts as the product's own folder only when the scope check accepts it as a
    // folder and it neither lies inside the Windows folder nor contains it. Otherwise
    // facts.destination stays empty.
    const bool own_folder = scope::IsProductPath(destination, true, alone) &&
                            !Contains(destination, windows) && !Contains(windows, destination);
    ScopeFacts facts;
    facts.destination = own_folder ? destination : TLString();
    facts.data_folder = data_folder;
    if (!facts.data_folder.empty()) facts.data_folder.EnsureTrailingBackslash();
    facts.product_name = tools::ProductItem(tools::Item::kFullName);
    facts.uninstall_key = uninstall_key;
    facts.system_file_names = DistributionSystemFileNames(source_folder);
    return FindProductScope(facts);
}

}  // namespace engine
