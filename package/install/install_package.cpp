#include "package/install/install_package.h"

#include <windows.h>

#include "core/path/path_parts.h"
#include "core/process/tl_shared_memory.h"
#include "core/tools/scoped_trace.h"
#include "core/tools/tools.h"
#include "core/windows/tl_file_system.h"
#include "core/xml/file_text.h"
#include "package/actions/package_actions.h"
#include "package/actions/package_checks.h"

namespace package {
namespace {

using tlwin::TLFileSystem;

// The name the package's work folder is called after: its file's, or a fixed one for an address
// that ends in no plain name.
TLString PackageFileName(const TLString& path) {
    const TLString name = DownloadName(path);
    return name.empty() ? TLString(u"Package.qvp") : name;
}

bool EntriesCarryActions(const PackageDescription& description) {
    for (const FileEntry& entry : description.entries)
        if (!entry.actions.empty()) return true;
    return false;
}

TLString RefusalText(const PackageRefusal& refusal) {
    switch (refusal.reason) {
        case RefusalReason::kFileOutsideFolder:
            return TLString::Format(tools::Translate(u"The package names a file outside its folder.\r\n%s"),
                                    refusal.subject);
        case RefusalReason::kDeleteOriginalOutside:
            return TLString::Format(
                tools::Translate(u"DELETE_ORIGINAL may only delete a downloaded or unpacked file.\r\n%s"),
                refusal.subject);
        case RefusalReason::kRegistryRoot:
            return TLString::Format(tools::Translate(u"Failed to write registry value.\r\n%s"), refusal.subject);
    }
    return refusal.subject;
}

// The INI form through Windows' own reader; a sentinel default tells a missing key from an empty one.
ProfileValue IniFile(const TLString& path) {
    return [path](std::u16string_view section, std::u16string_view key) -> std::optional<TLString> {
        static constexpr wchar_t kMissing[] = L"\x01missing\x01";
        wchar_t value[513] = {};
        GetPrivateProfileStringW(TLString(section).wc(), TLString(key).wc(), kMissing, value, 513, path.wc());
        if (std::wstring_view(value) == kMissing) return std::nullopt;
        return TLString(value);
    };
}

}  // namespace

void SignalPackageError() {
    TLSharedMemory signal;
    if (signal.Open(kInstallPackageError, 4)) signal.data()[0] = 1;
}

CInstallPackage::CInstallPackage(const PackageTarget& target, tools::IInstallPrompts& prompts, tlwin::IChangeNotes& notes,
                                 IPackageDownloader* downloader, IPackageProgress* progress)
    : target_(target), prompts_(prompts), notes_(notes), downloader_(downloader), progress_(progress) {}

bool CInstallPackage::Load(const TLString& path) {
    description_ = PackageDescription{};
    source_ = path;
    TLString file = path;
    work_folder_ = TLFileSystem::FreeName(target_.work_folder + PackageFileName(path) + u".files") + u"\\";
    if (path.StartsWithNoCase(u"http://") || path.StartsWithNoCase(u"https://")) {
        file = work_folder_ + PackageFileName(path);
        TLFileSystem::MakeDirectoryTree(file, true);
        temporary_.Add(file);
        if (!downloader_ || !downloader_->Download(path, file, tools::Translate(u"Install Package"), TLString()))
            return false;
    }
    package_folder_ = tlpath::FolderOf(file);

    TLString text;
    if (!tlxml::ReadTextFile(file, text)) return false;
    TLXMLDocument document(TLXMLDocument::kIgnoreCase);
    if (document.SetDocument(text)) return ReadXmlPackage(document, description_);
    ReadIniPackage(IniFile(file), description_);
    return true;
}

bool CInstallPackage::Confirm() {
    // Whatever the package says of itself, commands on its files are asked about.
    if (!description_.has_file_actions && !EntriesCarryActions(description_)) return true;
    tools::Prompt prompt;
    prompt.title = tools::Translate(u"Confirm Action");
    prompt.text = description_.name + tools::Translate(u" is about to install a component.  Do you wish to continue?");
    prompt.buttons = tltools::IMessageService::kYesNo;
    // Nobody there to answer: the package was chosen by whoever started the run.
    prompt.safe_answer = tltools::IMessageService::kResultYes;
    return prompts_.Ask(prompt) == tltools::IMessageService::kResultYes;
}

bool CInstallPackage::FetchFiles(TLStringArray& local_files) {
    for (const FileEntry& entry : description_.entries) {
        if (!IsAddress(entry.file)) {
            local_files.Add(package_folder_ + entry.file);
            continue;
        }
        // CheckPackage has made sure the address ends in a plain name.
        const TLString file = work_folder_ + DownloadName(entry.file);
        TLFileSystem::MakeDirectoryTree(file, true);
        temporary_.Add(file);
        if (!downloader_ || !downloader_->Download(entry.file, file, tools::Translate(u"Install Package"), entry.sha256))
            return Failed(TLString::Format(tools::Translate(u"Failed to download file '%s'."), entry.file));
        local_files.Add(file);
    }
    return true;
}

bool CInstallPackage::Failed(const TLString& more_info) {
    SignalPackageError();
    tools::Prompt prompt;
    prompt.title = tools::Translate(u"Information");
    prompt.text = TLString::Format(tools::Translate(u"Failed to install package.\r\n\r\nMore Info: %s\r\nURL: %s"),
                                   more_info, description_.url);
    prompts_.Ask(prompt);
    return false;
}

bool CInstallPackage::Install(const TLString& path) {
    TLScopedTrace trace(u"CInstallPackage::Install");
    if (!Load(path)) return Failed(TLString::Format(tools::Translate(u"Cannot read the package '%s'."), path));
    // Refused whole, before anything is asked or changed.
    if (const std::optional<PackageRefusal> refusal = CheckPackage(description_)) return Failed(RefusalText(*refusal));
    if (!Confirm()) return false;
    if (progress_) progress_->SetText(tools::Translate(u"Working..."));

    TLStringArray local_files;
    if (!FetchFiles(local_files)) return false;
    CPackageActions actions(target_, prompts_, notes_);
    const bool done = actions.Run(description_, local_files, work_folder_);
    for (const TLString& file : actions.UnpackedFiles()) temporary_.Add(file);
    temporary_.Add(work_folder_);
    waits_for_file_in_use_ = actions.WaitsForFileInUse();
    if (!done) return Failed(actions.FailureText());
    trace.SetResult(1);
    return true;
}

void CInstallPackage::Cleanup() {
    if (description_.HasPackageAction(u"DONT_CLEANUP")) return;
    // Files first, then the folders they were in, the package's own folder last.
    for (const TLString& path : temporary_)
        if (TLFileSystem::FileExists(path)) TLFileSystem::DeleteFile(path);
    for (const TLString& path : temporary_)
        if (TLFileSystem::FolderExists(path)) TLFileSystem::DeleteDirectoryTree(path);
    temporary_.Clear();
}

}  // namespace package
