// The product's package installer: installs package files ("/Install", "/Q /Install"), carries out the
// DLL registration commands ("Shell Extensions" names the product's shell extension beside it) and
// the finishing of an install. Every command line it gets goes into the product's log, where the
// product's programs log. No driver is installed here: the driver commands leave and take away a mark
// in the product's settings, "WDM Driver" "Inf" = the driver's ".inf" file, so that callers can be
// checked by what they cause.
#include <windows.h>

#include <string>

#include "core/windows/library_loader.h"
#include "core/windows/module_path.h"
#include "core/windows/run_program.h"
#include "product/main_program/program_commands.h"
#include "product/package_installer/finish_install.h"
#include "product/package_installer/install_package_command.h"
#include "product/package_installer/register_file_associations.h"

namespace {

constexpr std::u16string_view kRegister = u"/RegDLL ";
constexpr std::u16string_view kUnregister = u"/UnRegDLL ";
constexpr std::u16string_view kFinishInstall = u"\"/FinishInstall\"";
constexpr std::u16string_view kRegFileAssociations = u"/RegFileAssociations";
constexpr std::u16string_view kInstall = u"/Install ";
constexpr std::u16string_view kQuietInstall = u"/Q /Install ";
constexpr std::u16string_view kInstallDriver = u"/InstallWDMDriver ";
constexpr std::u16string_view kRemoveDriver = u"/RemoveWDMDriver";
constexpr wchar_t kDriverMarkKey[] = L"Software\\C. Orvane\\Tonehall 27\\WDM Driver";

// A path given on the command line, without the double quotes around it.
TLString Unquoted(TLString path) {
    path.TrimLeft();
    if (path.length() >= 2 && path[0] == u'"' && path.Last() == u'"') return path.Mid(1, path.length() - 2);
    return path;
}

// The command line without the program's own name.
TLString Arguments() {
    const TLString line(GetCommandLineW());
    size_t end = 0;
    if (line.StartsWith(u"\"")) {
        end = line.Find(u'"', 1);
        end = end == TLString::npos ? line.length() : end + 1;
    } else {
        end = line.Find(u' ');
        if (end == TLString::npos) end = line.length();
    }
    TLString arguments = line.Mid(end);
    return arguments.TrimLeft();
}

// The DLL a registration command names: "Shell Extensions" is the product's shell extension.
TLString NamedDll(const TLString& name) {
    return name == u"Shell Extensions" ? tlwin::ModuleFolder() + u"TLShellExt.dll" : name;
}

bool InstallDriver(const TLString& inf) {
    if (GetFileAttributesW(inf.wc()) == INVALID_FILE_ATTRIBUTES) return false;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDriverMarkKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const bool marked = RegSetValueExW(key, L"Inf", 0, REG_SZ, reinterpret_cast<const BYTE*>(inf.wc()),
                                       static_cast<DWORD>((inf.length() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
    RegCloseKey(key);
    return marked;
}

void RemoveDriver() { RegDeleteTreeW(HKEY_CURRENT_USER, kDriverMarkKey); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // As Setup.exe: no box of Windows' own, and no DLL taken from the current folder or along PATH.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    tlwin::RestrictDllSearchPath();
    const TLString arguments = Arguments();
    product_program::Log(arguments);
    if (arguments.StartsWith(kRegister))
        return tlwin::RegisterInProcess(NamedDll(arguments.Mid(kRegister.size()))) ? 0 : 1;
    if (arguments.StartsWith(kUnregister))
        return tlwin::RegisterWithRegSvr32(NamedDll(arguments.Mid(kUnregister.size())), false, false) ? 0 : 1;
    if (arguments.StartsWith(kInstallDriver)) return InstallDriver(arguments.Mid(kInstallDriver.size())) ? 0 : 1;
    if (arguments == kRemoveDriver) {
        RemoveDriver();
        return 0;
    }
    if (arguments == kFinishInstall || arguments == kFinishInstall.substr(1, kFinishInstall.size() - 2))
        FinishInstall(product_program::Log);
    if (arguments.StartsWith(kInstall))
        return InstallPackageCommand(Unquoted(arguments.Mid(kInstall.size())), false, tlwin::ModuleFolder());
    if (arguments.StartsWith(kQuietInstall))
        return InstallPackageCommand(Unquoted(arguments.Mid(kQuietInstall.size())), true, tlwin::ModuleFolder());
    if (arguments == kRegFileAssociations) RegisterFileAssociations(tlwin::ModuleFolder());
    return 0;
}
