/*
 * Runs a product program's application object through its library, windowed or console entry, each
 * driving InitInstance, Run and ExitInstance around the shared instance handle and exit code. A
 * single global pointer, set by the constructor, lets any code reach the object. TLExecutableApp
 * layers the user locale, the process information block, OLE and the product information onto
 * InitInstance, and tears modules and OLE down in ExitInstance. A failed product load records its
 * error and shows it either in a prompt or a Windows message box.
 */
#include "core/app/tl_app.h"

#include <ole2.h>

#include <clocale>

#include "core/process/tl_install_path.h"
#include "core/process/tl_process_info_block.h"
#include "core/string/tl_string_locale.h"
#include "core/tools/message_box.h"
#include "core/tools/module_loader.h"
#include "core/tools/tools.h"
#include "core/windows/module_path.h"

namespace {
// Set by every constructor, so the last object constructed is the one Instance returns.
TLApp* g_app = nullptr;
}  // namespace

TLApp::TLApp() { g_app = this; }

TLApp::~TLApp() {
    // Cleared only when this object is still the registered one, so destroying an older object
    // keeps a newer registration.
    if (g_app == this) g_app = nullptr;
}

TLApp* TLApp::Instance() { return g_app; }

BOOL TLApp::LibraryEntry(HINSTANCE module, DWORD reason) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Only the first attach initialises and only the last detach exits; attaches in between
        // just count.
        if (attach_count_++ == 0) {
            instance_ = module;
            // GetCommandLineW holds the program name too; a library sees the whole line.
            command_line_tokens_.Add(TLString(reinterpret_cast<const char16_t*>(GetCommandLineW())));
            if (!InitInstance()) ExitInstance();
        }
    } else if (reason == DLL_PROCESS_DETACH && attach_count_ > 0 && --attach_count_ == 0) {
        ExitInstance();
    }
    // Always TRUE, so a failed InitInstance never makes the library load itself fail.
    return TRUE;
}

int TLApp::WindowedEntry(HINSTANCE instance, HINSTANCE, int show_command) {
    instance_ = instance;
    show_command_ = show_command;
    // Run's return value is not used; the exit code is whatever exit_code_ holds after
    // ExitInstance.
    if (InitInstance()) Run();
    ExitInstance();
    return exit_code_;
}

// The process's own executable stands in as the instance, with no previous instance.
int TLApp::ConsoleEntry() { return WindowedEntry(GetModuleHandleW(nullptr), nullptr, SW_SHOWNORMAL); }

bool TLApp::InitInstance() { return true; }

void TLApp::ExitInstance() { UnregisterWindowClasses(); }

int TLApp::Run() { return exit_code_; }

bool TLApp::CanStart() { return true; }
bool TLApp::CanContinue() { return true; }

void TLApp::UnregisterWindowClasses() {
    for (const TLString& name : window_classes_) UnregisterClassW(name.wc(), instance_);
    window_classes_.clear();
}

TLExecutableApp::~TLExecutableApp() { ExitOle(); }

bool TLExecutableApp::InitInstance() {
    UseUserLocale();
    InstallCrashHandler();
    // Finished before the product load below, which hands this same block to the module loader.
    if (process_block_) FinishProcessInfoBlock(*process_block_);
    InitOle();
    // An empty path and show_errors set, so a failure here shows the critical error and fails the
    // start.
    return LoadProductInformation(TLString(), true);
}

void TLExecutableApp::ExitInstance() {
    // Modules go before OLE is shut down, so none of them outlives the OLE state it may use.
    UnloadProductModules();
    ExitOle();
    UnregisterWindowClasses();
}

void TLExecutableApp::UseUserLocale() {
    setlocale(LC_ALL, "");
    TLStringLibrary::InstallTables(TLStringLibrary::TablesForCurrentLocale());
}

void TLExecutableApp::UnloadProductModules() { tltools::TLModuleLoader::Get().UnloadAll(); }

void TLExecutableApp::InitOle() {
    // A process holding only COM drops it and takes full OLE; if OleInitialize fails the state
    // stays kOleNone and ExitOle undoes nothing.
    if (ole_state_ == kOleInitialised) return;
    if (ole_state_ == kComInitialised) CoUninitialize();
    ole_state_ = kOleNone;
    if (SUCCEEDED(OleInitialize(nullptr))) ole_state_ = kOleInitialised;
}

// Resets the state so the destructor's second call after ExitInstance uninitialises nothing twice.
void TLExecutableApp::ExitOle() {
    if (ole_state_ == kComInitialised) CoUninitialize();
    if (ole_state_ == kOleInitialised) OleUninitialize();
    ole_state_ = kOleNone;
}

// Crash reports are the product's business; the installer has none to set up.
void TLExecutableApp::InstallCrashHandler() {}

bool TLExecutableApp::LoadProductInformation(const TLString& path, bool show_errors) {
    tltools::ToolsInterface* tools = tools::Interface();
    // Product information already loaded makes this a success without touching the loader.
    if (tools && tools->GetProductInfo(0) && tools->GetProductInfo(0)->IsLoaded()) return true;

    tltools::TLModuleLoader& loader = tltools::TLModuleLoader::Get();
    // The loader needs the instance and the process block before Load, which takes the program
    // folder from the block.
    loader.SetInstance(instance_);
    loader.SetProcessBlock(process_block_);
    TLString error_text;
    if (!loader.Load(tltools::kToolsSlot)) {
        error_text = u"Failed to load TLTools";
    } else {
        tools = tools::Interface();
        tltools::IProductInfo* info = tools->GetProductInfo(0);
        if (info && info->Load(path, &error_text)) {
            tools->LoadingComplete();
            return true;
        }
        // Keeps the reported text non-empty even when Load fails without saying why.
        if (error_text.empty()) error_text = u"Unknown error loading product information";
    }
    // Kept whether or not it is shown, for load_error().
    load_error_ = error_text;
    if (show_errors) ShowCriticalError(error_text);
    return false;
}

void TLExecutableApp::ShowCriticalError(const TLString& error_text) const {
    // The library may be there with only the product information missing; then it translates.
    const TLString format = tools::Translate(
        u"The following module has failed to load:\r\n%s\r\n\r\nIt has reported the following error:\r\n\r\n%s"
        u"\r\n\r\nPlease reinstall the latest version of the program.");
    const TLString text = TLString::Format(format.view(), tlwin::ModulePath(instance_), error_text);
    const TLString title = tools::Translate(u"Critical Error");
    // Prompts, when set, take the message instead of the Windows box.
    if (load_error_prompts_) {
        tools::Prompt prompt;
        prompt.title = title;
        prompt.text = text;
        load_error_prompts_->Ask(prompt);
        return;
    }
    tools::ShowWindowsMessage(title, text);
}
