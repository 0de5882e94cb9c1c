/*
 * Decides whether an install record found in a folder belongs to this product. The folder is
 * compared with the one the machine's installations record names for the product. A record found
 * anywhere else, or one whose owner fails the account check, is set aside so the install starts a
 * record of its own.
 */
#include "engine/record/record_owner.h"

#include <windows.h>

#include "core/process/tl_install_path.h"
#include "core/tools/tools.h"
#include "core/windows/file_security.h"
#include "core/windows/final_path.h"
#include "core/windows/registry.h"
#include "core/windows/tl_file_system.h"
#include "engine/journal/journal.h"

namespace installation {

TLString RegisteredFolder(const TLString& product_name) {
    TLString path;
    // A name holding a backslash would reach another key below the installations key, so it yields
    // an empty path, just as an unknown product does.
    if (product_name.empty() || product_name.Find(u'\\') != TLString::npos) return path;
    tlwin::RegistryKey::Open(HKEY_LOCAL_MACHINE, TLString(kInstallationsKey) + u"\\" + product_name)
        .ReadString(u"Path", &path);
    if (path.empty()) return path;
    path = tlwin::LongPathName(path);
    return path.EnsureTrailingBackslash();
}

void SetAsideForeignRecord(const TLString& install_folder, const TLString& product_name) {
    TLString folder = tlwin::LongPathName(install_folder);
    folder.EnsureTrailingBackslash();
    const TLString record = folder + journal::kInstallRecordName;
    if (!tlwin::TLFileSystem::FileExists(record)) return;
    // Both sides have gone through LongPathName with a trailing backslash, so the short and long
    // forms of one folder compare equal, with case ignored.
    if (!RegisteredFolder(product_name).EqualsNoCase(folder))
        journal::SetRecordAside(record, u"is no install record of this product's here");
    else if (!tlwin::IsOwnedByTrustedAccount(record))
        journal::SetRecordAside(record, journal::kForeignOwnerReason);
}

}  // namespace installation
