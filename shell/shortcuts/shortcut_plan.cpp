/*
 * Builds shortcut descriptions as plain values, without touching the file system. Each description
 * holds the link file, target, arguments and icon. Targets and icons come from the product
 * description, icons through its art lookup, and link names from the product's translated name
 * parts and a fixed table of further tools.
 */
#include "shell/shortcuts/shortcut_plan.h"

namespace shell {
namespace {

// The maker's further tools that the Start menu folder offers when they are installed.
constexpr const char16_t* kTools[][2] = {
    {u"Tonehall Tag Editor", u"TLTagEditor.exe"},
    {u"Tonehall Package Installer", u"PackageInstaller.exe"},
};

}  // namespace

// Trimming applies only to the empty, "." and ".." tests; the separator search runs on the
// untrimmed name. So " .. " and "   " are refused, and so is "a/b".
bool IsSafeStartMenuFolderName(const TLString& name) {
    TLString trimmed = name;
    trimmed.Trim();
    return !trimmed.empty() && trimmed != u"." && trimmed != u".." && name.FindOneOf(u"\\/") == TLString::npos;
}

// An empty input comes back empty, and the returned path always ends with a backslash.
TLString QuickLaunchFolderIn(TLString roaming_app_data) {
    if (roaming_app_data.empty()) return roaming_app_data;
    return roaming_app_data.EnsureTrailingBackslash() + u"Microsoft\\Internet Explorer\\Quick Launch\\";
}

ShortcutSpec ProductShortcut(const ShortcutProduct& product, const TLString& folder) {
    return {folder + product.product_name + u".lnk", product.destination_folder + product.main_program, TLString(),
            product.find_art(u"Application.ico")};
}

std::vector<ShortcutSpec> StartMenuShortcuts(const ShortcutProduct& product, const TLString& folder) {
    const TLString main_program = product.destination_folder + product.main_program;
    // The fixed order is: the product, the media server (the same program started with
    // "/MediaServer"), then the uninstaller.
    std::vector<ShortcutSpec> shortcuts = {
        ProductShortcut(product, folder),
        {folder + product.media_server_name + u".lnk", main_program, u"/MediaServer", product.find_art(u"Server.ico")},
        {folder + product.uninstall_prefix + product.product_name + u".lnk",
         product.destination_folder + u"TLMediaUninstall.exe", TLString(), TLString()},
    };
    // Tool shortcuts follow in the table's order, with no arguments and no icon.
    for (const auto& tool : kTools)
        shortcuts.push_back({folder + tool[0] + u".lnk", product.destination_folder + tool[1], TLString(), TLString()});
    return shortcuts;
}

}  // namespace shell
