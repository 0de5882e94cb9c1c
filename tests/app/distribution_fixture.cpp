#include "tests/app/distribution_fixture.h"

#include <gtest/gtest.h>
#include <shlobj.h>

namespace tltest {

namespace {

constexpr char16_t kUninstallKey[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The product family's entries are named after the product, with " (64-bit)" and numbered names.
void DeleteFamilyUninstallEntries() {
    HKEY uninstall = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, TLString(kUninstallKey).wc(), 0, KEY_READ, &uninstall) != ERROR_SUCCESS)
        return;
    TLStringArray family;
    wchar_t name[256];
    DWORD length = 256;
    for (DWORD i = 0; RegEnumKeyExW(uninstall, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, length = 256) {
        const TLString entry(name);
        if (entry.StartsWith(u"Tonehall")) family.Add(kUninstallKey + entry);
    }
    RegCloseKey(uninstall);
    for (const TLString& entry : family) RegDeleteTreeW(HKEY_LOCAL_MACHINE, entry.wc());
}

TLString SpecialFolder(int csidl) {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder))) return TLString();
    return TLString(folder).EnsureTrailingBackslash();
}

// The shortcuts an install makes: the next install would find them as another's and replace them.
void DeleteProductShortcuts() {
    if (const TLString programs = SpecialFolder(CSIDL_COMMON_PROGRAMS); !programs.empty())
        DeleteTree(programs + u"Tonehall 27");
    if (const TLString desktop = SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY); !desktop.empty())
        DeleteFileW((desktop + u"Tonehall.lnk").wc());
    if (const TLString roaming = SpecialFolder(CSIDL_APPDATA); !roaming.empty())
        DeleteFileW((roaming + u"Microsoft\\Internet Explorer\\Quick Launch\\Tonehall.lnk").wc());
}

}  // namespace

void ForgetInstalledProduct() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\C. Orvane\\Tone Core\\Installations");
    DeleteFamilyUninstallEntries();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\C. Orvane\\Tonehall 27");
    // The maker's key and folder go too when nothing else is left in them: the next install then finds
    // the machine as a first one does.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\C. Orvane");
    HKEY run_once = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", 0, KEY_SET_VALUE,
                      &run_once) == ERROR_SUCCESS) {
        RegDeleteValueW(run_once, L"Install Wizard Completion");
        RegCloseKey(run_once);
    }
    DeleteTree(InstalledProductCleanup::kDestination);
    DeleteProductShortcuts();
    // The default library and settings an install loads into the product's data folder.
    wchar_t app_data[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"APPDATA", app_data, MAX_PATH)) {
        const TLString maker = TLString(app_data).EnsureTrailingBackslash() + u"C. Orvane";
        DeleteTree(maker + u"\\Tonehall 27");
        RemoveDirectoryW(maker.wc());
    }
}

Distribution::Distribution(std::u16string_view folder) : path_(scratch_.Path(folder)) {
    path_.EnsureTrailingBackslash();
    EXPECT_TRUE(CopyTree(BuildPath(u"distribution"), path_));
}

bool Distribution::UseSetupWithStandIns() const {
    return CopyFileW(BuildPath(u"tests/support/SetupWithStandIns.exe").wc(), SetupExe().wc(), FALSE);
}

}  // namespace tltest
