/*
 * Gets a dependency's set-up program and runs it. FindSetupFile looks through the support folders
 * in order and otherwise downloads into the first of them, switching the page's heading and Cancel
 * around the download. InstallSetupFile takes a downloaded file only through a CHeldSetup copy
 * that matches the download's digest, then runs it and moves the bar.
 */
#include "engine/dependencies/setup_file.h"

#include "core/windows/known_folders.h"
#include "core/tools/scoped_trace.h"
#include "core/tools/tools.h"
#include "engine/dependencies/dependency_rules.h"
#include "engine/dependencies/download_rules.h"
#include "engine/dependencies/held_setup.h"
#include "engine/dependencies/setup_download.h"
#include "core/windows/tl_file_system.h"
#include "core/windows/run_program.h"

namespace engine {

TLString FindSetupFile(DependencyContext& context, const TLString& file_name, const TLString& display_name,
                       std::string* downloaded_sha256) {
    // The folders are searched in order, and the first one holding the file wins.
    for (size_t i = 0; i < context.support_folders.GetCount(); ++i) {
        const TLString candidate = context.support_folders[i] + file_name;
        if (tlwin::TLFileSystem::FileExists(candidate)) return candidate;
    }
    if (context.download_base.empty()) {
        tools::LogFormat(u"FindSetupFile", u"%s is not in the support folders and there is no download address",
                         file_name);
        return TLString();
    }
    SetupDownload download;
    download.address = DownloadAddress(context.download_base, file_name);
    // With no support folders the target stays empty.
    if (context.support_folders.GetCount()) download.target = context.support_folders[0] + file_name;
    // expected_sha256 is an optional callback; without it the download is made with no expected
    // digest.
    if (context.expected_sha256) download.expected_sha256 = context.expected_sha256(file_name);

    IInstallProgress& progress = context.progress;
    const Heading downloading = DownloadHeading();
    progress.SetHeading(downloading.title, downloading.subtitle);
    // Cancel is enabled only while downloading, and the dependency heading comes back afterwards
    // whatever the result.
    progress.SetCancelEnabled(true);
    progress.SetText(TLString::Format(tools::Translate(u"Downloading %s from server..."), display_name));
    const bool downloaded = DownloadSetupFile(download, progress, context.error_text, downloaded_sha256);
    progress.SetCancelEnabled(false);
    const Heading phase = DependencyHeading();
    progress.SetHeading(phase.title, phase.subtitle);
    return downloaded ? download.target : TLString();
}

bool InstallSetupFile(DependencyContext& context, const TLString& file_name, const TLStringArray& parameters,
                      const TLString& display_name) {
    TLScopedTrace trace(u"InstallSetupFile");
    std::string downloaded_sha256;
    TLString path = FindSetupFile(context, file_name, display_name, &downloaded_sha256);
    CHeldSetup held;
    // Only a download yields a digest, so a file found in a support folder is run as it stands.
    if (!path.empty() && !downloaded_sha256.empty()) {
        if (held.Prepare(path, downloaded_sha256, tlwin::KnownFolderPath(tlwin::KnownFolder::kTemporary))) {
            // `held` lives until the function returns, so the copy stays locked through RunProgram
            // and its folder is deleted afterwards.
            path = held.path();
        } else {
            context.error_text = UnpreparedSetupText(path);
            tools::Log(u"InstallSetupFile", context.error_text, tltools::ILogger::kError);
            // The failure text is already in context.error_text; emptying the path turns this into
            // the "no file" return below.
            path = TLString();
        }
    }
    if (path.empty()) {
        trace.SetResult(0);
        return false;
    }
    IInstallProgress& progress = context.progress;
    progress.SetRange(100);
    progress.SetPosition(0);
    progress.SetText(TLString::Format(tools::Translate(u"Installing %s..."), display_name));
    progress.SetPosition(30);
    // The result of RunProgram is not looked at: true means a file was run, not that its set-up
    // succeeded.
    tlwin::RunProgram(path, parameters, true, true, true, nullptr, 0);
    progress.SetPosition(100);
    trace.SetResult(1);
    return true;
}

}  // namespace engine
