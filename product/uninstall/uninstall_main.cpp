// Entry point of TLMediaUninstall.exe and its one application object.
#include <windows.h>
#include <shellapi.h>

#include "core/windows/library_loader.h"
#include "product/uninstall/finishing_copy.h"
#include "product/uninstall/uninstall_app.h"

namespace {

// The one application object, built before wWinMain runs.
uninstall::CUninstallApp g_app;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR, int show_command) {
    // Critical errors and missing files give no system message box, which would stop a silent
    // uninstall.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    tlwin::RestrictDllSearchPath();
    int count = 0;
    if (wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        // Starts at 1: the first element is the program itself.
        for (int i = 1; i < count; ++i) g_app.command_line_tokens().Add(TLString(arguments[i]));
        LocalFree(arguments);
    }
    const TLStringArray& tokens = g_app.command_line_tokens();
    // The finish switch as first argument runs FinishAsCopy instead of the windowed app and
    // returns its code.
    if (tokens.GetCount() > 0 && tokens[0].EqualsNoCase(uninstall::kFinishSwitch)) return uninstall::FinishAsCopy(tokens);
    return g_app.WindowedEntry(instance, previous, show_command);
}
