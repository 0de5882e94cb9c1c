/*
 * Checks a package description before any of it runs. Each entry's file must be a relative path
 * that splits cleanly, or an address with a usable download name. DELETE_ORIGINAL needs UNZIPDIR
 * or an address. A REGISTRY line that parses must name a writable root. CheckPackage walks entries
 * and their actions in order and returns the first refusal.
 */
#include "package/actions/package_checks.h"

#include <vector>

#include "core/path/relative_path.h"
#include "package/actions/file_commands.h"

namespace package {
namespace {

bool IsPlainName(std::u16string_view name) {
    std::vector<TLString> names;
    return tlpath::SplitRelativePath(name, names) && names.size() == 1;
}

// An address is judged by the name it would be saved under, and a local file by whether its
// relative path splits.
bool FileIsAllowed(const TLString& file) {
    if (IsAddress(file)) return !DownloadName(file).empty();
    std::vector<TLString> names;
    return tlpath::SplitRelativePath(file, names);
}

}  // namespace

TLString DownloadName(const TLString& address) {
    TLString name = address;
    const size_t query = name.view().find_first_of(u"?#");
    if (query != std::u16string_view::npos) name.Truncate(query);
    const size_t slash = name.view().find_last_of(u"/\\");
    if (slash != std::u16string_view::npos) name = name.Mid(slash + 1);
    return IsPlainName(name.view()) ? name : TLString();
}

bool IsWritableRoot(RegistryRoot root) {
    return root == RegistryRoot::kLocalMachine || root == RegistryRoot::kCurrentUser ||
           root == RegistryRoot::kClassesRoot;
}

std::optional<PackageRefusal> CheckPackage(const PackageDescription& description) {
    // Only a download or an unpacked file lies in the install's own work folder; without UNZIPDIR
    // a local entry's original is the package's own file.
    const bool unpacks = description.HasPackageAction(u"UNZIPDIR");
    for (const FileEntry& entry : description.entries) {
        if (!FileIsAllowed(entry.file)) return PackageRefusal{RefusalReason::kFileOutsideFolder, entry.file};
        for (const FileAction& action : entry.actions) {
            const std::optional<FileCommand> command = FindFileCommand(action.command.view());
            if (!command) continue;
            if (command->kind == FileCommandKind::kDeleteOriginal && !unpacks && !IsAddress(entry.file))
                return PackageRefusal{RefusalReason::kDeleteOriginalOutside, entry.file};
            if (command->kind == FileCommandKind::kRegistry) {
                // An empty product name and folder are enough here, since only the parsed root is
                // checked.
                const std::optional<RegistryLine> line = ParseRegistryLine(action.param, TLString(), TLString());
                if (line && !IsWritableRoot(line->root))
                    return PackageRefusal{RefusalReason::kRegistryRoot, action.param};
            }
        }
    }
    return std::nullopt;
}

}  // namespace package
