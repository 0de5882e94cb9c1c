#include "engine/journal/entry_scope.h"

namespace journal {
namespace {

// The name a set-aside got beside the path (AsideName): "<path>.tlold", or "<path> (2).tlold" and so on.
bool IsAsideOf(const TLString& aside, const TLString& path) {
    TLString bare = path;
    bare.RemoveTrailingBackslashes();
    if (bare.empty() || !aside.StartsWithNoCase(bare.view()) || scope::HasControlCharacters(aside.view())) return false;
    std::u16string_view rest = aside.view().substr(bare.length());
    constexpr std::u16string_view kSuffix = u".tlold";
    if (rest.size() < kSuffix.size() || TLString(rest.substr(rest.size() - kSuffix.size())).CompareNoCase(kSuffix) != 0)
        return false;
    rest.remove_suffix(kSuffix.size());
    if (rest.empty()) return true;
    if (rest.size() < 4 || !rest.starts_with(u" (") || rest.back() != u')') return false;
    const std::u16string_view number = rest.substr(2, rest.size() - 3);
    return !number.empty() && number.find_first_not_of(u"0123456789") == std::u16string_view::npos;
}

}  // namespace

bool IsWithinScope(const Entry& entry, const scope::ProductScope& scope) {
    switch (entry.kind) {
        case EntryKind::kCreatedFolder:
            return scope::IsProductPath(entry.path, true, scope);
        case EntryKind::kCreatedFile:
        case EntryKind::kAnnouncedFont:
            return scope::IsProductPath(entry.path, false, scope);
        case EntryKind::kReplacedFile:
        case EntryKind::kMovedFileAside:
            // The earlier file comes back from its set-aside name: that must be the one beside it.
            return scope::IsProductPath(entry.path, false, scope) && IsAsideOf(entry.aside, entry.path);
        case EntryKind::kMovedTreeAside:
            return scope::IsProductPath(entry.path, true, scope) && IsAsideOf(entry.aside, entry.path);
        case EntryKind::kCreatedKey:
            return scope::IsProductKey(entry.root, entry.path, scope);
        case EntryKind::kRegistryValue:
            return scope::IsProductValue(entry.root, entry.path, entry.name, scope);
        case EntryKind::kDelayedMove:
            // Only a pending move of the product's own file is taken back.
            return scope::IsProductPath(entry.path, false, scope);
        case EntryKind::kSetting:
            // The product's own settings sections, reached through its tools library.
            return !scope::HasControlCharacters(entry.path.view()) && !scope::HasControlCharacters(entry.name.view());
        case EntryKind::kRegisteredServer:
        case EntryKind::kUnregisteredServer:
        case EntryKind::kInstalledDriver:
            // A file anyone may have written does not make this run load a library or start a program.
            return false;
    }
    return false;
}

}  // namespace journal
