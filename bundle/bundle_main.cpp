// Entry point of the one-file distribution: the bundle program with the distribution folder behind it.
#include <windows.h>

#include "bundle/bundle_run.h"
#include "core/windows/library_loader.h"
#include "core/windows/module_path.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    tlwin::RestrictDllSearchPath();
    bundle::BundleFacts facts;
    facts.bundle_path = tlwin::ModulePath();
    facts.product_name = TL_BUNDLE_PRODUCT_NAME;
    const TLString command_line(GetCommandLineW());
    facts.command_line = command_line.view();
    return bundle::RunBundle(facts);
}
