#pragma once
// CPackageActions: carries out what a package asks for, its package actions first (unpacking, skins,
// media), then each file entry's actions in order. A failing file action shows its message and ends
// the run; the caller then reports the package as failed. The package is expected to have passed
// CheckPackage; the actions that could reach outside their places check again as they run.

#include <vector>

#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"
#include "core/tools/install_prompts.h"
#include "core/windows/change_notes.h"
#include "package/actions/file_commands.h"
#include "package/actions/package_target.h"
#include "package/description/package_description.h"

namespace package {

class CPackageActions {
public:
    CPackageActions(const PackageTarget& target, tools::IInstallPrompts& prompts, tlwin::IChangeNotes& notes);

    // `local_files` holds, for each file entry in order, where its file lies now (the package's
    // folder or the download). `work_folder` (with its trailing backslash) is this install's own:
    // downloads lie there, unpacked files go to its "Unpacked\", and only there may an original be
    // deleted.
    bool Run(const PackageDescription& description, const TLStringArray& local_files, const TLString& work_folder);

    // The message of the action that failed (shown already), for the package's own failure report.
    const TLString& FailureText() const { return failure_; }
    // Files and folders made for this run only, for the clean-up.
    const TLStringArray& UnpackedFiles() const { return unpacked_; }
    // The run stopped at a destination file in use: the package could complete at the next start.
    bool WaitsForFileInUse() const { return file_in_use_; }

private:
    bool RunPackageAction(const TLString& word, const PackageDescription& description, const TLStringArray& local_files,
                          const TLString& unpack_folder);
    bool InstallSkin(const PackageDescription& description, const TLStringArray& local_files,
                     const TLString& unpack_folder);
    // `original` is where the entry's file was before any action; `path` where it is now.
    bool RunFileAction(const FileAction& action, const FileEntry& entry, const TLString& original, TLString& path);
    bool Copy(TLString& path, const TLString& folder);
    bool DeleteOriginal(const TLString& original);
    bool Register(const TLString& path);
    bool MoveFolder(const TLString& path, const TLString& param);
    bool Execute(const TLString& path, const TLString& param);
    bool WriteRegistryValue(const TLString& param);
    void RestartProduct();
    // A path below the product folder from a name a package gave; empty when it would lead outside.
    TLString InsideProductFolder(const TLString& relative) const;
    bool Fail(TLString message);

    const PackageTarget& target_;
    tools::IInstallPrompts& prompts_;
    tlwin::IChangeNotes& notes_;
    bool keep_folders_ = false;
    bool file_in_use_ = false;
    TLString work_folder_;
    TLStringArray unpacked_;
    TLString unpacked_folder_;  // where UNZIPDIR put the files, searched before the package's folder
    TLString failure_;
};

}  // namespace package
