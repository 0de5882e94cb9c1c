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

bool HandOverToCopy(const std::vector<TLString>& files, const std::vector<TLString>& folders) {
    TLStringArray arguments{kFinishSwitch};
    for (const TLString& file : files) {
        arguments.Add(kFileSwitch);
        arguments.Add(file);
    }
    for (const TLString& folder : folders) {
        arguments.Add(kFolderSwitch);
        arguments.Add(folder);
    }
    return tlwin::StartProgramCopy(arguments);
}

int FinishAsCopy(const TLStringArray& tokens) {
    std::vector<TLString> files, folders;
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
    tlwin::DeleteOwnCopyAtRestart();
    return executor.outcome().failures ? 1 : 0;
}

}  // namespace uninstall
