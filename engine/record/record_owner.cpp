#include "engine/record/record_owner.h"

#include <windows.h>

#include "core/process/tl_install_path.h"
#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/final_path.h"
#include "core/windows/registry.h"
#include "core/windows/tl_file_system.h"
#include "engine/journal/journal.h"

namespace installation {

TLString RegisteredFolder(const TLString& product_name) {
    TLString path;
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
    if (!tlwin::TLFileSystem::FileExists(record) || RegisteredFolder(product_name).EqualsNoCase(folder)) return;
    const TLString aside = tlwin::TLFileSystem::FreeName(record + u".foreign");
    if (tlwin::MoveFileTo(record, aside))
        tools::LogFormat(u"installation::SetAsideForeignRecord",
                         u"%s is no install record of this product's here: set aside as %s", record, aside);
    else
        tools::LogFormat(u"installation::SetAsideForeignRecord", u"Error %d setting aside %s",
                         static_cast<int>(GetLastError()), record);
}

}  // namespace installation
