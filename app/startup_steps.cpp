/*
 * Steps InitInstance calls in turn: clearing the virtualised registry copies, logging the setup
 * version, choosing skin and language, the keyboard override of the checks, placing the launcher
 * and running the wizard. Most of them reach the tools library through tools::Interface and the
 * product settings, and do less or nothing when it is absent. RunWizard builds an InstallContext
 * from the session, the source folder, the product information, the process block and the pending
 * operations. It runs CInstallWizard modally and turns its result into a RunOutcome: not created
 * gives a reported failure, finished gives the outcome the steps left in the context, and anything
 * else is a cancel.
 */
#include "app/startup_steps.h"

#include <iterator>

#include "core/process/tl_process_info_block.h"
#include "core/tools/message_service_prompts.h"
#include "core/tools/product_settings.h"
#include "core/tools/scoped_trace.h"
#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/file_version.h"
#include "core/windows/module_path.h"
#include "core/windows/system_message.h"
#include "engine/context/install_context.h"
#include "engine/pending/pending_operations.h"
#include "wizard/install_wizard.h"

namespace startup {
namespace {

// The virtualised copies of the machine's software key and of its 32-bit view, both below the
// current user's hive.
constexpr const char16_t* kVirtualStoreKeys[] = {
    u"Software\\Classes\\VirtualStore\\Machine\\Software",
    u"Software\\Classes\\VirtualStore\\Machine\\Software\\Wow6432Node",
};

// The last piece of the user's stored skin value ("Folder\File.skin"), when it has at least two.
TLString StoredSkinFileName(const TLString& stored) {
    // "Skins\Dark.skin\" loses its trailing backslash and gives "Dark.skin"; a plain "Dark.skin"
    // has no backslash and gives an empty name, so the product's default skin is kept.
    TLString value = stored;
    if (value.Last() == u'\\') value.Truncate(value.length() - 1);
    const size_t slash = value.ReverseFind(u'\\');
    if (slash == TLString::npos) return TLString();
    return value.Mid(slash + 1);
}

// Tells the person and the log that the install wizard could not start, and why.
void ReportWizardNotStarted(DWORD error, tools::IInstallPrompts& prompts) {
    // The log line is written untranslated, while the person sees the translated wording.
    const TLString cause = WizardStartCause(error);
    tools::LogFormat(u"RunWizard", u"The install wizard could not start: %s (error %d): nothing was installed", cause,
                     static_cast<int>(error));
    const TLString what = TLString::Format(tools::Translate(u"The install wizard could not start: %s (error %d).\r\n\r\n"),
                                           cause, static_cast<int>(error));
    tools::Prompt prompt;
    prompt.title = tools::Translate(u"Install Error");
    prompt.text = what + tools::Translate(u"Nothing has been installed. Please start the installer again.");
    prompts.Ask(prompt);
}

}  // namespace

// Windows refuses a top-level window without naming any error when it has no display to put it on
// (a session without a desktop, or, under Wine, an X display that cannot be reached).
TLString WizardStartCause(DWORD error) {
    // ERROR_SUCCESS here is the no-reason case described above, so it gets its own sentence
    // instead of a system message.
    if (error == ERROR_SUCCESS)
        return tools::Translate(u"Windows refused to make its window without giving a reason, which happens "
                                u"when no display is available to the program");
    // Trailing periods are removed because callers place the cause before " (error %d)."; "Access
    // is denied." becomes "Access is denied".
    TLString words = tlwin::SystemMessage(error);
    while (words.Last() == u'.') words.Truncate(words.length() - 1);
    return words;
}

VirtualStoreKeys ClearVirtualStore() {
    // A key that does not exist stays unopened and is skipped; the opened keys are handed back
    // still open.
    VirtualStoreKeys opened;
    for (size_t i = 0; i < std::size(kVirtualStoreKeys); ++i) {
        opened.keys[i] = tlwin::RegistryKey::Open(HKEY_CURRENT_USER, kVirtualStoreKeys[i], KEY_READ | KEY_WRITE);
        // A virtualised copy always holds the product's keys below it, which RegDeleteKeyW would refuse
        // to delete; the whole tree goes.
        if (opened.keys[i].IsOpen()) tlwin::DeleteKeyTree(opened.keys[i].handle(), u"C. Orvane");
    }
    return opened;
}

void LogSetupVersion() {
    const TLString version = tlwin::FileVersionText(tlwin::ModulePath());
    // A module without a readable version writes no line at all.
    if (!version.empty()) tools::LogFormat(u"LogSetupVersion", u"Setup version %s", version);
}

void ChooseSkin(const TLString& executable_folder) {
    TLScopedTrace trace(u"ChooseSkin");
    tltools::ToolsInterface* tools = tools::Interface();
    // Without the library, neither the skin nor the language selection is touched.
    if (!tools) return;
    if (tltools::ISkinService* skin = tools->GetSkinService(1)) {
        skin->SetTitleBarImage(u"Titlebar Icon");
        const TLString skin_folder = executable_folder + u"Tunevault\\Skins\\Standard View\\";
        // The product's default file name is used unless the user's stored choice names a file
        // that is a valid skin in the standard view folder.
        TLString file_name = ReadProductSetting(ProductSetting::kMegaSkin, tools::ProductInfo()).text;
        const TLString skin_key = ReadProductSetting(ProductSetting::kMegaSkinKey, tools::ProductInfo()).text;
        const TLString stored = tools::OpenSettingsSection(u"Properties").GetString(skin_key, TLString());
        const TLString user_choice = StoredSkinFileName(stored);
        if (!user_choice.empty() && skin->IsValidSkinFile(skin_folder + user_choice)) file_name = user_choice;
        skin->SetSkinFile(skin_folder + file_name);
    }
    // The language selection does not depend on the skin service being present.
    if (ReadProductSetting(ProductSetting::kShowLanguageSelection, tools::ProductInfo()).number != 0) {
        if (tltools::ITranslator* translator = tools->GetTranslator(1)) translator->ShowLanguageSelection(nullptr);
    }
}

bool ChecksOverriddenByKeyboard() {
    // GetKeyState sets the high bit, which makes the value negative, for a key that is down; all
    // three keys must be held at the moment of the call.
    return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) < 0 && GetKeyState('F') < 0;
}

void PlaceLauncher(const TLString& executable_folder, const TLString& launcher_name) {
    TLScopedTrace trace(u"PlaceLauncher");
    const TLString folder = executable_folder + u"System\\Always Overwrite\\";
    // The rename's result is not checked; the copy then looks for the file under its new name.
    // GetLastError is read straight after a failed copy, so the logged error is the copy's.
    tlwin::MoveFileTo(folder + u"Tone Core Launcher.exe", folder + launcher_name);
    if (!tlwin::CopyFileTo(folder + launcher_name, executable_folder + u"Tunevault\\" + launcher_name, true))
        tools::LogFormat(u"PlaceLauncher",
                         u"The launcher could not be put among the distribution's program files (error %d); "
                         u"the copy phase copies it into the destination",
                         static_cast<int>(GetLastError()));
}

RunOutcome RunWizard(InstallSession& session, const TLString& folder) {
    TLScopedTrace trace(u"RunWizard");
    // The questions of the steps are the wizard's message boxes, unless nobody is there to answer.
    tools::MessageServicePrompts boxes;
    tools::SafeAnswerPrompts safe_answers;
    // The context's prompts use the same choice as InitInstance: safe answers when nobody answers,
    // message boxes otherwise.
    tools::IInstallPrompts& prompts =
        session.NoMessageBoxes ? static_cast<tools::IInstallPrompts&>(safe_answers) : boxes;
    engine::InstallContext context{.session = session,
                                   .source_folder = folder,
                                   .product_info = tools::ProductInfo(),
                                   .product = tools::ReadProductFacts(tools::ProductInfo()),
                                   .process_block = TLProcessInfoBlock::Get(),
                                   .pending = engine::ProcessPendingOperations(),
                                   .prompts = prompts};
    CInstallWizard wizard(context);
    // The wizard is handed the message box prompts even when the context's prompts are the safe
    // answers.
    wizard.OwnMessageBoxes(boxes);
    const int result = wizard.RunModal();
    // The wizard window never existed, so no step ran; the outcome is a failure with the cause
    // shown and logged.
    if (result == TLWizardPopupWnd::kNotCreated) {
        ReportWizardNotStarted(wizard.creation_error(), prompts);
        context.outcome.Fail(u"the install wizard could not start");
        return context.outcome;
    }
    tools::LogFormat(u"RunWizard", u"The wizard ended with result %d", result);
    // Cancel is applied on top of whatever the steps already recorded in context.outcome.
    if (result != TLWizardPopupWnd::kFinished) context.outcome.Cancel(u"the install was cancelled");
    return context.outcome;
}

}  // namespace startup
