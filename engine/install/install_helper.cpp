/*
 * Runs the copy-and-register phase of an install as a chain of steps, each of which writes its
 * changes through one journal so that the whole phase can be undone. CopyAndRegister checks that
 * the destination has a drive or server, reuses a journal that Begin already started (or starts
 * one), builds the copier and calls RunSteps. A failed step goes to Fail, which rolls the journal
 * back and restores the pending operations; a completed phase goes to End, which commits the
 * journal against the install record. Clean must run first: its LearnInstallFolder sets
 * media_server_edition_ and holds_product_, which GatherProgramFilesFacts and RegisterProgramFiles
 * read later. Copying a folder marked for collection fills register_list_, which
 * RegisterProgramFiles then walks.
 */
#include "engine/install/install_helper.h"

#include <objbase.h>
#include <windows.h>

#include "core/path/path_parts.h"
#include "core/process/tl_process_info_block.h"
#include "core/tools/product_settings.h"
#include "core/tools/scoped_trace.h"
#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/known_folders.h"
#include "core/windows/run_program.h"
#include "core/windows/tl_file_system.h"
#include "engine/cleaning/cleaning.h"
#include "engine/copy/copy_prompts.h"
#include "engine/copy/file_kinds.h"
#include "engine/copy/folder_copy.h"
#include "engine/install/destination_folder.h"
#include "engine/install/journal_place.h"
#include "engine/install/launcher_placement.h"
#include "engine/install/product_folder_facts.h"
#include "engine/executor/file_items.h"
#include "engine/executor/registration_items.h"
#include "engine/journal/leftover_journal.h"
#include "engine/record/installation_record.h"
#include "engine/record/record_owner.h"
#include "engine/migration/settings_migration.h"
#include "engine/uninstall/installed_size.h"
#include "engine/uninstall/uninstall_entry.h"
#include "core/windows/change_notes.h"
#include "package/plugins/install_wa_plugin.h"
#include "shell/resources/product_art.h"
#include "shell/shell_registration.h"

namespace engine {

// session_ and pending_ are kept as references, so the session and the pending operations must
// outlive the helper. An empty journal_file_ leaves the choice of file to Begin.
CInstallHelper::CInstallHelper(const InstallSession& session, TLString source_folder, PendingOperations& pending,
                               TLProcessInfoBlock* process_block, TLString journal_file)
    : session_(session),
      source_folder_(std::move(source_folder)),
      pending_(pending),
      process_block_(process_block),
      journal_file_(std::move(journal_file)) {}

bool CInstallHelper::CopyAndRegister(IInstallProgress& progress, tools::IInstallPrompts& prompts) {
    TLScopedTrace trace(u"CInstallHelper::CopyAndRegister");
    install_folder_ = session_.DestinationFolder();
    if (!tlpath::HasDriveOrServer(install_folder_)) {
        tools::LogFormat(u"CInstallHelper::CopyAndRegister", u"\"%s\" is no folder to install to", install_folder_);
        trace.SetResult(0);
        return false;
    }
    // A journal that the caller began for the earlier steps is reused here, so those steps'
    // changes are committed or rolled back together with this phase.
    if (!journal_ && !Begin(prompts)) {
        trace.SetResult(0);
        return false;
    }
    journal::CJournal& journal = *journal_;
    copier_.emplace(source_folder_, install_folder_, pending_, prompts, &journal);
    // A copy of the pending operations taken before any step runs: a failed run puts it back, so
    // operations queued by undone steps do not remain.
    const PendingOperations pending_before = pending_;
    // Cleared on every call, so a message shown by an earlier run does not hide the "Install
    // Error" of this one.
    failure_shown_ = false;
    const bool done = RunSteps(progress, prompts, journal);
    if (!done || !End(prompts)) {
        // End calls Fail itself when it fails, so Fail is called here only when a step failed, and
        // the error is asked only once.
        if (!done) Fail(prompts);
        pending_ = pending_before;
        trace.SetResult(0);
        return false;
    }
    trace.SetResult(1);
    return true;
}

bool CInstallHelper::Begin(tools::IInstallPrompts& prompts) {
    install_folder_ = session_.DestinationFolder();
    // Once a journal file has been found it is kept, so a later Begin uses the same file.
    if (journal_file_.empty()) journal_file_ = JournalFile();
    // Without a journal nothing could be undone: nothing is changed.
    if (journal_file_.empty()) {
        prompts.Ask(CriticalError());
        return false;
    }
    // A run that was ended half way is undone first, so that this one starts from what was there.
    journal::RollBackLeftover(journal_file_, [&](const TLString& destination) {
        return LeftoverScope(destination, source_folder_, session_.UninstallKeyName,
                             BlockString(process_block_, TLProcessInfoBlock::kAppDataFolder));
    });
    installation::SetAsideForeignRecord(install_folder_, tools::ProductItem(tools::Item::kFullName));
    journal_.emplace(journal_file_);
    if (journal_->Start(install_folder_)) return true;
    // Without a journal nothing could be undone: nothing is changed.
    journal_.reset();
    prompts.Ask(CriticalError());
    return false;
}

void CInstallHelper::Abandon() {
    // Safe to call when no journal exists. After the reset, EndWithoutCopy returns true because
    // nothing is left to commit.
    if (!journal_) return;
    journal_->RollBack();
    journal_.reset();
}

void CInstallHelper::Fail(tools::IInstallPrompts& prompts) {
    // failure_shown_ is set by RunSteps when shell registration failed, because that step has
    // already shown its own fatal message.
    if (!failure_shown_) prompts.Ask(CriticalError());
    Abandon();
}

// A note that could not be written fails the run as surely as a step does, and so does a record the
// uninstaller could not find: both are undone.
bool CInstallHelper::End(tools::IInstallPrompts& prompts) {
    // Falls back on the session's destination when install_folder_ is still empty.
    const TLString folder = install_folder_.empty() ? session_.DestinationFolder() : install_folder_;
    // The commit is tried only after the journal reports that every change was noted. The record
    // path is the install folder followed by the journal's install record name.
    if (!journal_->AllNoted() || !journal_->Commit(folder + ::journal::kInstallRecordName)) {
        tools::LogFormat(u"CInstallHelper::CopyAndRegister", u"The install's changes could not be recorded");
        Fail(prompts);
        return false;
    }
    // An earlier file still mapped by a running program goes at the next start.
    if (journal_->restart_needed()) pending_.restart_required = true;
    // Releasing the journal ends the run: journal() returns null and a later EndWithoutCopy does
    // nothing.
    journal_.reset();
    return true;
}

// With no journal, either nothing was begun or the copy phase has already ended it, so there is
// nothing to do and the call succeeds.
bool CInstallHelper::EndWithoutCopy(tools::IInstallPrompts& prompts) { return !journal_ || End(prompts); }

bool CInstallHelper::RunSteps(IInstallProgress& progress, tools::IInstallPrompts& prompts, journal::CJournal& journal) {
    // Cancel stays off for the whole phase, so the steps either finish or fail and are rolled
    // back.
    progress.SetCancelEnabled(false);
    progress.SetHeading(tools::Translate(u"Copying Files"),
                        tools::Translate(u"Please wait while Install Wizard copies and registers files."));
    // The destination's folders are the install's own: a failed install takes them back. Made
    // elsewhere than in Program Files, they are protected like it.
    if (!MakeDestinationFolder(journal, install_folder_)) return false;
    // Cleaning also learns the folder's edition and whether it holds the product, so it must come
    // before the facts for the program files are gathered.
    if (!Clean(progress, journal)) return false;
    if (!MarkPortable(journal)) return false;
    installation::CompletePortableInstall(session_, process_block_);
    // Migration returns no result, so a failure inside it never stops the install.
    MigrateSettings(progress, journal);

    TLStringArray core_libraries;
    if (!installation::RegisterInstallation(session_, source_folder_, prompts, core_libraries, &journal)) return false;
    // The core libraries that registration already put in place are passed to the copier, which
    // uses this list when it copies the program files.
    copier_->SetCopiedCoreLibraries(std::move(core_libraries));
    // Unloads the COM libraries this process no longer uses before the program files are copied.
    CoFreeUnusedLibraries();
    progress.SetPosition(0);

    // The actions are applied in plan order, and the first one that fails ends the steps.
    for (const PhaseAction& action : PlanProgramFiles(GatherProgramFilesFacts()))
        if (!Apply(action, progress, prompts, journal)) return false;

    // Registration returns no result: each registration is best effort and never fails the phase.
    RegisterProgramFiles(progress, prompts, journal);
    // The process block learns the install folder as its data folder only after the program files
    // are in place.
    if (process_block_) process_block_->SetString(TLProcessInfoBlock::kDataFolder, install_folder_);
    if (!RegisterWithShell(progress, prompts, journal)) {
        failure_shown_ = true;
        return false;
    }
    // The uninstall entry is written last, only after shell registration has succeeded.
    WriteUninstallEntry(journal);
    return true;
}

bool CInstallHelper::Clean(IInstallProgress& progress, journal::CJournal& journal) {
    progress.SetRange(1);
    progress.SetText(tools::Translate(u"Cleaning installation directory..."));
    // Sets media_server_edition_ and holds_product_; the request below reads the second, and later
    // steps read both.
    LearnInstallFolder();
    CleaningRequest request;
    request.install_folder = install_folder_;
    request.holds_product = holds_product_;
    request.clean_data_folders = tools::ProductFeature(tools::Feature::kCleanDataFolders);
    request.configured_obsolete = ReadProductSetting(ProductSetting::kObsoleteFiles, tools::ProductInfo()).text;
    if (!CleanInstallationDirectory(request, pending_, &journal)) return false;
    progress.SetPosition(1);
    return true;
}

// The portable marker is the first file a portable install makes, so that a rollback takes it.
bool CInstallHelper::MarkPortable(journal::CJournal& journal) {
    const TLString marker = install_folder_ + u"Portable.dat";
    // A non-portable install, or one whose marker already exists, writes nothing. An existing
    // marker is not noted, so a rollback leaves it in place.
    if (!session_.PortableMode || tlwin::TLFileSystem::FileExists(marker)) return true;
    return executor::WriteNewFile(&journal, marker, TLString()) == ERROR_SUCCESS;
}

void CInstallHelper::MigrateSettings(IInstallProgress& progress, journal::CJournal& journal) {
    migration::MigrationRequest request;
    request.existing_installation_found = session_.ExistingInstallationFound;
    request.portable = session_.PortableMode;
    request.no_upgrade = session_.NoUpgrade;
    request.product_name = tools::ProductItem(tools::Item::kFullName);
    request.destination_folder = install_folder_;
    if (process_block_)
        request.data_folder = process_block_->GetString(TLProcessInfoBlock::kAppDataFolder).EnsureTrailingBackslash();
    request.default_library = session_.LibraryFolder;
    // Without a tools interface there is no settings import, and migration receives null.
    request.settings_import = tools::Interface() ? tools::Interface()->GetSettingsImport(1) : nullptr;
    request.journal = &journal;
    migration::MigrateSettings(request, progress);
}

ProgramFilesFacts CInstallHelper::GatherProgramFilesFacts() const {
    ProgramFilesFacts facts;
    facts.source_folder = source_folder_;
    facts.install_folder = install_folder_;
    facts.product_name = tools::ProductItem(tools::Item::kDisplayName);
    facts.main_program = tools::MainProgramFileName();
    facts.portable = session_.PortableMode;
    facts.media_server_edition = media_server_edition_;
    facts.holds_product = holds_product_;
    facts.main_program_installed =
        !facts.main_program.empty() && tlwin::TLFileSystem::FileExists(install_folder_ + facts.main_program);
    facts.system_folder = tlwin::KnownFolderPath(tlwin::KnownFolder::kSystem);
    facts.system_wow64_folder = tlwin::KnownFolderPath(tlwin::KnownFolder::kSystemWow64);
    facts.windows_folder = tlwin::KnownFolderPath(tlwin::KnownFolder::kWindows);
    // A language folder counts when it already exists in the install folder or when the
    // distribution's program subfolder will bring it; for example, "Data\Languages\Chinese\" is
    // checked under both folders.
    const auto after_copy = [&](const char16_t* folder) {
        return tlwin::TLFileSystem::FolderExists(install_folder_ + folder) ||
               tlwin::TLFileSystem::FolderExists(source_folder_ + u"Tunevault\\" + folder);
    };
    facts.chinese_after_copy = after_copy(u"Data\\Languages\\Chinese\\");
    facts.chinese_simplified_after_copy = after_copy(u"Data\\Languages\\Chinese (simplified)\\");
    facts.launcher_name = tools::LauncherFileName();
    facts.launcher_to_place = LauncherToPlace(source_folder_, facts.launcher_name, tlwin::TLFileSystem::FileExists);
    if (!facts.launcher_to_place.empty())
        tools::LogFormat(u"CInstallHelper::CopyAndRegister",
                         u"The distribution holds no \"Tunevault\\%s\": \"%s\" is copied into the destination",
                         facts.launcher_name, facts.launcher_to_place);
    return facts;
}

bool CInstallHelper::Apply(const PhaseAction& action, IInstallProgress& progress, tools::IInstallPrompts& prompts,
                           journal::CJournal& journal) {
    switch (action.kind) {
        case PhaseActionKind::kStatus:
            // A status action with reset starts the progress bar over before its text is shown.
            if (action.reset) progress.SetPosition(0);
            // When the action names a source, it fills the translated text's format argument.
            progress.SetText(action.source.empty() ? tools::Translate(action.text)
                                                   : TLString::Format(tools::Translate(action.text), action.source));
            return true;
        case PhaseActionKind::kShowError:
            // The error is shown but the phase goes on, because this action always returns true.
            prompts.Ask(PhaseError(action.text));
            return true;
        case PhaseActionKind::kCopyFolder:
            // Only actions marked collect add the COM servers they copy to register_list_, for
            // RegisterProgramFiles.
            return CopyFolder(action.source, action.destination, action.mode, progress, *copier_,
                              action.collect ? &register_list_ : nullptr);
        case PhaseActionKind::kCopyFile:
            // A missing source is logged and passed over; it does not fail the phase.
            if (!tlwin::TLFileSystem::FileExists(action.source)) {
                tools::LogFormat(u"CInstallHelper::CopyAndRegister", u"%s is missing", action.source);
                return true;
            }
            return copier_->Copy(action.source, action.destination, CopyMode::kAlwaysOverwrite, nullptr);
        case PhaseActionKind::kStopProgram:
            // The result of the run is not checked, so stopping the program never fails the phase.
            tlwin::RunWithParameter(action.path, u"/Stop", true, false, nullptr, 5000);
            return true;
        case PhaseActionKind::kDeleteTree:
        case PhaseActionKind::kDeleteFile: {
            const bool tree = action.kind == PhaseActionKind::kDeleteTree;
            const DWORD error = tree ? executor::RemoveTree(&journal, action.path) : executor::RemoveFile(&journal, action.path);
            // What is in use stays where it is, as an outright delete would have left it.
            const bool in_use = tlwin::IsInUseError(error, tree);
            if (in_use) tools::LogFormat(u"CInstallHelper::CopyAndRegister", u"In use, stays: %s", action.path);
            // A file or tree still in use counts as done, so it does not fail the phase.
            return error == ERROR_SUCCESS || in_use;
        }
    }
    // An action kind not handled above is treated as done.
    return true;
}

void CInstallHelper::RegisterProgramFiles(IInstallProgress& progress, tools::IInstallPrompts& prompts,
                                          journal::CJournal& journal) {
    TLScopedTrace trace(u"CInstallHelper::RegisterProgramFiles");
    const int count = static_cast<int>(register_list_.GetCount());
    // The range is at least 1, so an empty list can still fill the bar at the end.
    progress.SetRange(count > 0 ? count : 1);
    progress.SetText(tools::Translate(u"Registering program files..."));
    // A Silent install registers quietly and waits for nobody on a plug-in it refuses.
    tools::SafeAnswerPrompts unattended;
    // The plug-ins' records are the install's own: undone with it, and listed for the uninstaller.
    package::CInstallWAPlugin plugins(session_.Silent ? unattended : prompts, journal);
    for (int index = 0; index < count; ++index) {
        // Messages are dispatched on each turn, so the window stays responsive while the servers
        // register.
        progress.DispatchMessages();
        const TLString& file = register_list_[static_cast<size_t>(index)];
        // In the media server edition, files with "\Server\" in their path (in any case) are
        // neither registered nor handed to the plug-in installer.
        if (!(media_server_edition_ && file.FindNoCase(u"\\Server\\") != TLString::npos)) {
            // Best effort, as a library's own registration always was; undone by unregistering it.
            executor::RegisterServer(&journal, file);
            // A plug-in that cannot be registered is reported and passed over: the copy goes on.
            if (IsInputPlugin(file)) plugins.Register(file, session_.Silent);
        }
        progress.SetPosition(index + 1);
    }
    if (count == 0) progress.SetPosition(1);
}

// A product whose association file cannot be loaded cannot work: the round shows why, and the
// installation is undone.
bool CInstallHelper::RegisterWithShell(IInstallProgress& progress, tools::IInstallPrompts& prompts,
                                       journal::CJournal& journal) {
    progress.SetRange(1);
    progress.SetPosition(0);
    progress.SetText(tools::Translate(u"Creating registry settings..."));
    // The registry roots write through the journal, so the shell registration's keys are undone
    // with the phase.
    const shell::RegistryRoots roots(journal);
    shell::CShellRegistration registration(install_folder_, prompts, roots);
    registration.SetApply(true);
    registration.SetNotify(true);
    // A false result leaves the progress unfinished; RunSteps then records that this step's own
    // message has already been shown.
    if (!registration.End()) return false;
    progress.SetPosition(1);
    return true;
}

void CInstallHelper::WriteUninstallEntry(journal::CJournal& journal) {
    // A portable install writes no uninstall entry.
    if (session_.PortableMode) return;
    // False because this runs after the copy, when the icon has to exist on disk.
    engine::WriteUninstallEntry(session_.UninstallKeyName, UninstallFactsHere(false), &journal);
}

UninstallFacts CInstallHelper::UninstallFactsHere(bool before_copy) const {
    UninstallFacts facts;
    tltools::IProductInfo* info = tools::ProductInfo();
    facts.display_name = tools::ProductItem(tools::Item::kDisplayName);
    facts.web_address = info ? info->GetWebAddress() : TLString();
    facts.destination_folder = install_folder_;
    facts.version = info ? info->GetVersionText() : TLString();
    // Before the copy, a path under the install folder also counts when the same relative path
    // exists in the distribution's program subfolder. For example, with install folder "C:\P\",
    // the path "C:\P\application.ico" is looked for at the source folder plus that subfolder plus
    // "application.ico".
    facts.icon_path = shell::FindProductResource(
        install_folder_, u"application.ico", [&](const TLString& path) {
            // Before the copy, a file counts that the program files will bring.
            return tlwin::TLFileSystem::FileExists(path) ||
                   (before_copy && path.StartsWithNoCase(install_folder_) &&
                    tlwin::TLFileSystem::FileExists(source_folder_ + u"Tunevault\\" + path.Mid(install_folder_.length())));
        });
    // The size is measured now, so a plan made before the copy sees only what is already in the
    // folder.
    facts.installed_bytes = InstalledBytes(install_folder_);
    SYSTEMTIME today;
    GetLocalTime(&today);
    // The install date is the local date, split into year, month and day.
    facts.install_date = {today.wYear, today.wMonth, today.wDay};
    return facts;
}

}  // namespace engine
