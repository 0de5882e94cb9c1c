/*
 * Gathers the places on this machine that belong to the product in a given folder into a
 * ProductScope. These are its destination and data folders, the system, WOW64 and fonts folders
 * with the file names put there, the common Start Menu and desktop folders, the user's Quick
 * Launch folder, and its registry keys and values. The product, uninstall and launcher names from
 * outside are used in a path only when each is a single name, so none can climb out of its parent.
 * DistributionSystemFileNames supplies the file names that a distribution puts into the system and
 * fonts folders.
 */
#include "engine/scope/find_product_scope.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "core/process/tl_install_path.h"
#include "core/tools/product_key.h"
#include "core/tools/tools.h"
#include "core/windows/folder_entries.h"
#include "core/windows/known_folders.h"
#include "core/windows/shell_folder.h"
#include "engine/finalize/finalize_plan.h"
#include "engine/uninstall/uninstall_values.h"
#include "shell/registry/registration_places.h"
#include "shell/shortcuts/shortcut_plan.h"

namespace engine {
namespace {

TLString ShellFolderOf(int csidl) {
    TLString folder = tlwin::ShellFolder(csidl);
    // An unknown shell folder stays empty so that callers can test for it; a known one gets its
    // trailing backslash.
    return folder.empty() ? folder : folder.EnsureTrailingBackslash();
}

// A name that is one name: no folder part, nothing that climbs.
bool IsOneName(const TLString& name) {
    // Rejects empty names, any slash or backslash, and the dot names: "Foo" passes, while
    // "..\\Foo" and "." do not.
    return !name.empty() && name.FindOneOf(u"\\/") == TLString::npos && name != u"." && name != u"..";
}

void AddProductKeys(std::vector<scope::RegistryPlace>& places, const ScopeFacts& facts) {
    TLString settings = tools::ProductSettingsKey();
    settings.RemoveTrailingBackslashes();
    // The product's settings key under both the current user and the local machine, with the
    // trailing backslash removed to form the key path.
    for (const char16_t* root : {u"HKCU", u"HKLM"}) places.push_back({root, settings, TLString(), true});
    // Adds the product's installations record and the installations key itself, whose default
    // value names the product installed last, but only for a single product name.
    if (IsOneName(facts.product_name)) {
        places.push_back({u"HKLM", TLString(kInstallationsKey) + u"\\" + facts.product_name, TLString(), true});
        places.push_back({u"HKLM", kInstallationsKey, TLString(), false});
    }
    // The uninstall entry is added only for a single-name key, so an empty or unknown name adds
    // nothing.
    if (IsOneName(facts.uninstall_key)) places.push_back({u"HKLM", kUninstallRootKey + facts.uninstall_key, TLString(), true});
    // The entry that hands what waits for a restart to the package installer at the next log-on.
    places.push_back({u"HKCU", kRunOnceKey, kRunOnceValue, false});
}

}  // namespace

scope::ProductScope FindProductScope(const ScopeFacts& facts) {
    scope::ProductScope places;
    places.destination = facts.destination;
    places.data_folder = facts.data_folder;
    places.system_folder = tlwin::KnownFolderPath(tlwin::KnownFolder::kSystem);
    places.system_wow64_folder = tlwin::KnownFolderPath(tlwin::KnownFolder::kSystemWow64);
    places.fonts_folder = tlwin::KnownFolderPath(tlwin::KnownFolder::kFonts);
    places.system_file_names = facts.system_file_names;
    // The launcher goes into the system folders under the product's launcher name.
    if (const TLString launcher = tools::LauncherFileName(); IsOneName(launcher)) places.system_file_names.Add(launcher);
    tltools::IProductInfo* info = tools::ProductInfo();
    const TLString start_menu_name = info ? info->GetStartMenuFolder() : TLString();
    const TLString programs = ShellFolderOf(CSIDL_COMMON_PROGRAMS);
    // The Start Menu folder stays empty when the common Programs folder is unknown, the product
    // information is missing, or its folder name fails the shell check.
    if (!programs.empty() && shell::IsSafeStartMenuFolderName(start_menu_name))
        places.start_menu_folder = programs + start_menu_name + u"\\";
    places.desktop_folder = ShellFolderOf(CSIDL_COMMON_DESKTOPDIRECTORY);
    // Where the shortcuts page puts the Quick Launch shortcut.
    places.quick_launch_folder = shell::QuickLaunchFolderIn(ShellFolderOf(CSIDL_APPDATA));
    AddProductKeys(places.registry, facts);
    // The shell's registration places for the destination follow the product's own keys and are
    // moved out of the returned vector.
    for (scope::RegistryPlace& place : shell::ShellRegistrationPlaces(facts.destination))
        places.registry.push_back(std::move(place));
    return places;
}

// Lists bare file names from the distribution's two system subfolders and its fonts folder;
// subfolders are skipped, and the callback returns true for every entry.
TLStringArray DistributionSystemFileNames(const TLString& source_folder) {
    TLStringArray names;
    for (const char16_t* folder : {u"System\\Check Version", u"System\\Always Overwrite", u"Fonts"})
        tlwin::ForEachEntry(source_folder + folder, [&](const TLString& name, DWORD attributes) {
            if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) names.Add(name);
            return true;
        });
    return names;
}

}  // namespace engine
