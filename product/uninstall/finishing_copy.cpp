/*
 * Hands the last step of an uninstall to a copy of the program. FinishWithCopy builds the copy's
 * command line from switch and value pairs, starts the copy, and deletes the other kept-for-last
 * files itself. FinishAsCopy runs inside the copy: it reads those pairs back, deletes the named
 * files and folders, and leaves itself for removal at restart.
 */
#include "product/uninstall/finishing_copy.h"

#include "core/windows/module_path.h"
#include "core/windows/program_copy.h"
#include "product/uninstall/uninstall_executor.h"

namespace uninstall {
namespace {

constexpr char16_t kFileSwitch[] = u"/File";
constexpr char16_t kFolderSwitch[] = u"/Folder";
constexpr char16_t kWaitSwitch[] = u"/Wait";

}  // namespace

std::optional<UninstallOutcome> FinishWithCopy(const CUninstallExecutor& executor, const TLString& running_program) {
    TLStringArray arguments{kFinishSwitch, kFileSwitch, running_program};
    for (const TLString& folder : executor.folders_waiting()) {
        arguments.Add(kFolderSwitch);
        arguments.Add(folder);
    }
    // When no copy starts, nothing is deleted here, so the caller can still finish everything
    // itself.
    if (!tlwin::StartProgramCopy(arguments)) return std::nullopt;
    std::vector<TLString> others;
    // The running program is left out because the copy deletes it once this process has ended.
    for (const TLString& file : executor.last_files())
        if (!file.EqualsNoCase(running_program)) others.push_back(file);
    CUninstallExecutor rest(std::move(others));
    rest.FinishLast(running_program);
    return rest.outcome();
}

int FinishAsCopy(const TLStringArray& tokens) {
    std::vector<TLString> files, folders;
    // Pairs start after the first token, which is the finish switch: "/FinishUninstall /File a.exe
    // /Folder C:\P" gives files {a.exe} and folders {C:\P}, and an unpaired last token is ignored.
    for (size_t i = 1; i + 1 < tokens.GetCount(); i += 2) {
        const TLString& name = tokens[i];
        const TLString& value = tokens[i + 1];
        if (name.EqualsNoCase(kFileSwitch)) files.push_back(value);
        if (name.EqualsNoCase(kFolderSwitch)) folders.push_back(value);
        if (name.EqualsNoCase(kWaitSwitch)) tlwin::WaitForStarter(value);
    }
    CUninstallExecutor executor(std::move(files));
    for (const TLString& folder : folders) executor.RemoveFolderLast(folder);
    executor.FinishLast(tlwin::ModulePath());
    // The copy cannot delete its own file while it runs, so that file is left for the next
    // restart.
    tlwin::DeleteOwnCopyAtRestart();
    return executor.outcome().failures ? 1 : 0;
}

}  // namespace uninstall
