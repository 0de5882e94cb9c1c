/*
 * Runs the installer from start to finish. InitInstance prepares the process: OLE, the user's
 * locale and the named single-instance mutex. It then reads the command-line switches into the
 * shared InstallSession, opens the optional log copy, fills the process information block and
 * loads the product's tools library. After that it chooses the skin, runs the system checks and
 * starts the wizard, recording each way the run ends in outcome_. ExitInstance writes that outcome
 * as the last log line, turns it into the exit code when a result code was asked for, and unloads
 * the product modules. Run enters the tools library's message loop when it has one, else it
 * returns exit_code_.
 */
#include "app/install_app.h"

#include "core/session/command_line.h"
#include "app/install_configuration.h"
#include "app/startup_steps.h"
#include "app/system_checks/run_system_checks.h"
#include "core/process/tl_install_path.h"
#include "core/process/tl_process_info_block.h"
#include "core/session/install_session.h"
#include "core/tools/message_service_prompts.h"
#include "core/tools/scoped_trace.h"
#include "core/tools/tools.h"
#include "core/windows/module_path.h"

// error holds GetLastError as it stands right after the holder is built; AnotherInstanceRuns
// compares it with ERROR_ALREADY_EXISTS and ERROR_ACCESS_DENIED.
CInstallApp::SingleInstanceHolder::SingleInstanceHolder(const char16_t* name)
    : mutex(CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name))), error(GetLastError()) {}

CInstallApp::SingleInstanceHolder::~SingleInstanceHolder() {
    // A failed CreateMutexW leaves mutex null, so only a real handle is closed.
    if (mutex) CloseHandle(mutex);
}

// The tools library is told to stop writing into log_copy_ before that member is destroyed;
// resetting the holder then closes the mutex.
CInstallApp::~CInstallApp() {
    tools::SetLogCopy(nullptr);
    single_instance_.reset();
}

void CInstallApp::TakeSingleInstanceMutex() { single_instance_ = std::make_unique<SingleInstanceHolder>(kMutexName); }

// Without a holder this is false. ERROR_ALREADY_EXISTS means the mutex was already there.
// ERROR_ACCESS_DENIED means it exists but under a security context this process cannot open; both
// count as another instance.
bool CInstallApp::AnotherInstanceRuns() const {
    return single_instance_ &&
           (single_instance_->error == ERROR_ALREADY_EXISTS || single_instance_->error == ERROR_ACCESS_DENIED);
}

bool CInstallApp::InitInstance() {
    // "Start" reaches no log, as the tools library comes later; "Finish" does.
    TLScopedTrace trace(u"CInstallApp::InitInstance");
    InitOle();
    UseUserLocale();
    TakeSingleInstanceMutex();

    // The switches are read before the tools library loads, so that a run whose library or product
    // information fails still logs where it was asked to and shows no box when nobody answers.
    // Install.xml sets none of the fields the switches set.
    InstallSession& session = InstallSession::Get();
    // Fills the session singleton before anything reads it; Install.xml is applied later by
    // LoadInstallConfiguration.
    CommandLine::ParseSwitches(CommandLine::Normalise(command_line_tokens_).view(), session);
    // A plan changes nothing: the virtualised copies stay, and the launcher is not renamed (the plan
    // then lists its copy into the destination, where the install's copy of it ends up too).
    const bool planning = !session.PlanFile.empty();
    // A plan gets an empty key set and touches no registry; otherwise the opened keys stay held in
    // virtual_store until InitInstance returns.
    const startup::VirtualStoreKeys virtual_store = planning ? startup::VirtualStoreKeys{} : startup::ClearVirtualStore();
    DWORD log_copy_error = ERROR_SUCCESS;
    // Opening is only tried when a log file was named; log_copy_error keeps the reason for the
    // warning written once the library can log.
    const bool log_copy_open = !session.LogFile.empty() && log_copy_.Open(session.LogFile, log_copy_error);
    if (log_copy_open) tools::SetLogCopy(&log_copy_);
    // Errors while the library loads are then answered by safe_answers_ instead of message boxes.
    if (session.NoMessageBoxes) AnswerLoadErrorsWith(&safe_answers_);

    TLProcessInfoBlock* block = TLProcessInfoBlock::Get();
    UseProcessBlock(block);
    const TLString folder = tlwin::ModuleFolder();
    // With no block, the installer byte and both folders stay unset and DiscoverInstallPath is
    // skipped. With a block, the program and data folders both point at the same subfolder of the
    // executable's folder.
    if (block) {
        FinishProcessInfoBlock(*block);
        block->SetByte(TLProcessInfoBlock::kInstallerByte, 1);
        const TLString program_folder = folder + u"Tunevault\\";
        block->SetString(TLProcessInfoBlock::kProgramFolder, program_folder);
        block->SetString(TLProcessInfoBlock::kDataFolder, program_folder);
    }

    // Ends the run before any log line has been copied, because the library that writes the log is
    // missing.
    if (!LoadProductInformation(TLString(), true)) {
        outcome_.Fail(u"the product's tools library or its product information could not be loaded: " + load_error());
        return false;
    }
    // Lines the library logged before the copy was attached are copied in, so the named log is
    // complete.
    if (tltools::ToolsInterface* tools = tools::Interface(); tools && log_copy_open)
        log_copy_.CopyEarlierLines(tools->GetLogFilePath());
    if (!session.LogFile.empty() && !log_copy_open)
        tools::LogFormat(u"CInstallApp::InitInstance",
                         u"The log file \"%s\" named on the command line cannot be written (error %d); this log "
                         u"is the only one",
                         session.LogFile, static_cast<int>(log_copy_error));
    startup::LogSetupVersion();

    if (block) DiscoverInstallPath(*block, tools::ProductItem(tools::Item::kFullName), false, true);

    LoadInstallConfiguration(folder, session);
    tools::Log(u"CInstallApp::InitInstance", CommandLine::DescribeSwitches(session));

    startup::ChooseSkin(folder);

    tools::MessageServicePrompts boxes;
    // One choice of prompts serves the instance message and all the system checks.
    tools::IInstallPrompts& prompts =
        session.NoMessageBoxes ? static_cast<tools::IInstallPrompts&>(safe_answers_) : boxes;
    // Judged only now, after the library and skin are up, so the message can be translated and
    // shown in the product's look.
    if (AnotherInstanceRuns()) {
        prompts.Ask(tools::TranslatedPrompt(u"Corvane Installer",
                                            {u"Another instance of the Corvane installer is already running on this "
                                             u"system.\r\n\r\n",
                                             u"Please finish any other Corvane installations and try again."}));
        tools::LogFormat(u"CInstallApp::InitInstance", u"Another installer is running (error %d); leaving",
                         static_cast<int>(single_instance_->error));
        outcome_.AnotherInstallRuns(u"another installer is running");
        return false;
    }

    // The keyboard override skips every check, rights included.
    if (startup::ChecksOverriddenByKeyboard()) {
        tools::Log(u"CInstallApp::InitInstance", u"Ctrl+Shift+F held down: the system checks are skipped");
    } else if (!syschecks::RunSystemChecks(prompts, session.NoMessageBoxes)) {
        outcome_.Fail(u"the system checks ended the run (the message above says why)");
        return false;
    }

    // A plan leaves the launcher where it is, under its delivered name.
    if (!planning) startup::PlaceLauncher(folder, tools::LauncherFileName());
    // The wizard's outcome replaces outcome_ whatever it was.
    outcome_ = startup::RunWizard(session, folder);
    return false;
}

void CInstallApp::ExitInstance() {
    // The last line of the log, while the tools library is still there to write it.
    const InstallSession& session = InstallSession::Get();
    tools::Log(u"CInstallApp::ExitInstance", DescribeOutcome(outcome_, session.ResultCode),
               outcome_.Ended() ? tltools::ILogger::kError : tltools::ILogger::kInfo);
    // Without the ResultCode switch, exit_code_ keeps the value it already had.
    if (session.ResultCode) exit_code_ = ResultCodeOf(outcome_.end);
    // Detached before the modules unload, so nothing writes into the copy through an unloaded
    // library.
    tools::SetLogCopy(nullptr);
    UnloadProductModules();
    TLExecutableApp::ExitInstance();
}

int CInstallApp::Run() {
    tltools::ToolsInterface* tools = tools::Interface();
    // Dispatcher version 1 is asked for; without the library or a dispatcher, no message loop
    // runs.
    tltools::IMessageDispatcher* dispatcher = tools ? tools->GetMessageDispatcher(1) : nullptr;
    return dispatcher ? dispatcher->RunMessageLoop() : exit_code_;
}
