#include "engine/plugins/plugin_phase.h"

#include <windows.h>

#include <optional>

#include "core/path/path_parts.h"
#include "core/process/tl_shared_memory.h"
#include "core/tools/product_key.h"
#include "core/tools/scoped_trace.h"
#include "core/tools/tools.h"
#include "core/windows/run_program.h"
#include "core/windows/tl_file_system.h"
#include "engine/copy/file_copier.h"
#include "engine/executor/driver_items.h"
#include "engine/journal/journal.h"
#include "engine/journal/record_notes.h"
#include "engine/plugins/package_downloader.h"
#include "package/install/install_package.h"

namespace engine {
namespace {

constexpr char16_t kDriverRevisionValue[] = u"WDM Driver Installed Version";

void FindIn(const TLString& folder, TLStringArray& found) {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((folder + u"*").wc(), &data);
    if (search == INVALID_HANDLE_VALUE) return;
    TLStringArray subfolders;
    do {
        const TLString name(data.cFileName);
        if (name == u"." || name == u"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A link could lead anywhere, or round in a circle.
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) subfolders.Add(folder + name + u"\\");
        } else if (tlpath::ExtensionOf(name).EqualsNoCase(u".qvp")) {
            found.Add(folder + name);
        }
    } while (FindNextFileW(search, &data));
    FindClose(search);
    for (const TLString& subfolder : subfolders) FindIn(subfolder, found);
}

std::optional<int> InstalledDriverRevision() {
    tools::Settings properties = tools::OpenExistingSettingsSection(u"Properties");
    const int64_t missing = -1;
    const int64_t revision = properties.GetInteger(kDriverRevisionValue, missing);
    if (revision == missing) return std::nullopt;
    return static_cast<int>(revision);
}

void InstallPackages(PluginPhaseContext& context, const TLStringArray& packages, int& position) {
    const package::PackageTarget target = package::ProductTarget(context.destination);
    tools::SafeAnswerPrompts unattended;
    tools::IInstallPrompts& prompts = context.silent ? unattended : context.prompts;
    // The plug-in step runs after the copy phase's journal is committed: nothing of it is rolled back.
    CFileCopier copier(context.source_folder, context.destination, context.pending, prompts, /*journal=*/nullptr);
    CPackageDownloader downloader;
    // The copy phase has committed its journal by now: what a package changes joins the install record.
    const TLString record = context.destination + journal::kInstallRecordName;
    for (const TLString& path : packages) {
        // Each package in a journal of its own: one that fails is undone whole, one that installs joins
        // the record. Without a journal (none could be made) its changes are only listed.
        journal::CRecordNotes notes;
        std::optional<journal::CJournal> changes;
        if (!context.journal_file.empty()) {
            changes.emplace(context.journal_file);
            if (!changes->Start(context.destination)) changes.reset();
        }
        tlwin::IChangeNotes& kept = changes ? static_cast<tlwin::IChangeNotes&>(*changes) : notes;
        package::CInstallPackage installer(target, prompts, kept, &downloader);
        if (installer.Load(path)) {
            const TLString name = installer.Description().name.empty() ? tlpath::NameOf(path) : installer.Description().name;
            context.progress.SetText(TLString::Format(tools::Translate(u"Installing plug-in '%s'"), name));
            TLSharedMemory signal;
            if (signal.Open(package::kInstallPackageError, 4)) signal.data()[0] = 0;
            bool installed = installer.Install(path) && kept.AllNoted();
            installer.Cleanup();
            if (changes && !(installed && changes->Commit(record))) {
                if (installed) tools::LogFormat(u"RunPluginPhase", u"'%s' could not be recorded: undone", path);
                installed = false;
                changes->RollBack();
            }
            // Only a file in use is worth another try at the next start; a refused or failed package
            // would fail the same way there, at every start.
            if (!installed && installer.WaitsForFileInUse()) {
                tools::LogFormat(u"RunPluginPhase", u"'%s' waits for a file in use: staged for the next start", path);
                copier.RecordForNextStart(path, TLString(), true);
            } else if (!installed) {
                tools::LogFormat(u"RunPluginPhase", u"'%s' failed: not staged", path);
            }
            notes.NoteRegistryValue(HKEY_CURRENT_USER, tools::ProductSettingsKey() + u"Plugins\\System", name);
            tools::OpenSettingsSection(u"Plugins\\System").SetString(name, u"installed");
            notes.AddTo(record);
        } else {
            tools::LogFormat(u"RunPluginPhase", u"'%s' is no package: passed over", path);
            if (changes) changes->RollBack();
        }
        context.progress.SetText(TLString());
        context.progress.SetPosition(++position);
    }
}

void InstallOrRemoveDriver(PluginPhaseContext& context) {
    switch (DecideDriver(context.driver, InstalledDriverRevision())) {
        case DriverAction::kNothing: break;
        case DriverAction::kRemove:
            tlwin::RunPackageInstaller(context.installed_folder, u"/RemoveWDMDriver");
            tools::OpenSettingsSection(u"Properties").DeleteValue(kDriverRevisionValue);
            break;
        case DriverAction::kInstall: {
            context.progress.SetText(tools::Translate(u"Installing WDM driver"));
            const TLString inf = DriverInfPath(context.destination, context.driver.os_code);
            TLString package_installer = context.installed_folder;
            package_installer.EnsureTrailingBackslash();
            package_installer += u"PackageInstaller.exe";
            // The revision is kept only for a driver that was installed, so that a failed one is
            // tried again by the next install. The install record lists an installed one for the
            // uninstaller, which would otherwise ask a package installer to remove a driver never there.
            journal::CRecordNotes notes;
            const bool installed =
                tlwin::TLFileSystem::FileExists(inf) && executor::InstallDriver(notes, package_installer, inf);
            if (installed) {
                notes.AddTo(context.destination + journal::kInstallRecordName);
                tools::OpenSettingsSection(u"Properties").SetInteger(kDriverRevisionValue, kDriverRevision);
            } else {
                tools::LogFormat(u"RunPluginPhase", u"The driver was not installed from '%s'", inf);
            }
            break;
        }
    }
}

}  // namespace

TLStringArray FindPackageFiles(const TLStringArray& folders) {
    TLStringArray found;
    for (TLString folder : folders) {
        folder.EnsureTrailingBackslash();
        FindIn(folder, found);
    }
    return found;
}

void RunPluginPhase(PluginPhaseContext& context) {
    TLScopedTrace trace(u"RunPluginPhase");
    IInstallProgress& progress = context.progress;
    progress.SetHeading(tools::Translate(u"Installing Plugins"),
                        tools::Translate(u"Please wait while Install Wizard installs and registers plug-ins."));
    progress.SetRange(5);
    progress.SetPosition(0);
    progress.SetText(tools::Translate(u"Initializing..."));

    const TLStringArray packages = FindPackageFiles(context.support_folders);
    const bool driver_wanted = DriverWanted(context.driver);
    progress.SetRange(PluginStepRange(context.media_server_edition, driver_wanted, packages.GetCount()));
    progress.SetPosition(0);

    if (context.media_server_edition) {
        progress.SetText(tools::Translate(u"Installing Gantry Server as system service"));
        tlwin::RunProgram(context.destination + u"GantryControl.exe", {u"/Install"}, true, true, true, nullptr, 0);
        progress.SetText(TLString());
        progress.SetPosition(1);
        return;
    }

    progress.SetText(TLString::Format(tools::Translate(u"Installing %s Shell Integration"), tools::ProductItem(tools::Item::kClosingName)));
    if (context.shell_integration_enabled && context.pending.shell_extension_in_place)
        tlwin::RunPackageInstaller(context.installed_folder, u"/RegDLL Shell Extensions");
    int position = 1;
    progress.SetPosition(position);

    InstallPackages(context, packages, position);

    InstallOrRemoveDriver(context);
    progress.SetText(TLString());
    progress.SetPosition(++position);
}

}  // namespace engine
