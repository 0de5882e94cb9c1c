/*
 * Builds the PackageTarget for a product folder: the folder with a trailing backslash, the display
 * name and name with version, the paths of the main program and package installer, and a work
 * folder.
 */
#include "package/actions/package_target.h"

#include <windows.h>

#include "core/windows/known_folders.h"
#include "core/tools/tools.h"
#include "shell/shell_registration.h"

namespace package {

PackageTarget ProductTarget(const TLString& product_folder) {
    PackageTarget target;
    target.product_folder = product_folder;
    target.product_folder.EnsureTrailingBackslash();
    target.product_name = tools::ProductItem(tools::Item::kDisplayName);
    tltools::IProductInfo* info = tools::ProductInfo();
    // Without product info, the version passed is empty.
    target.name_with_version =
        shell::ProductWithVersion(target.product_name, info ? info->GetVersionText() : TLString());
    target.main_program = target.product_folder + tools::MainProgramFileName();
    target.package_installer = target.product_folder + u"PackageInstaller.exe";

    // "File Location - Temp Location" of the product's settings, or Windows' temporary folder.
    TLString folder = tools::OpenSettingsSection(u"Properties")
                          .GetString(u"File Location - Temp Location", tlwin::KnownFolderPath(tlwin::KnownFolder::kTemporary));
    // The setting may lack the trailing backslash, so one is added before "Packages\" is appended.
    folder.EnsureTrailingBackslash();
    target.work_folder = folder + u"Packages\\";
    return target;
}

}  // namespace package
