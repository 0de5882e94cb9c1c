#include "engine/journal/entry_scope.h"

namespace journal {

bool IsWithinScope(const Entry& entry, const scope::ProductScope& scope) {
    switch (entry.kind) {
        case EntryKind::kCreatedFolder:
            return scope::IsProductPath(entry.path, true, scope);
        case EntryKind::kCreatedFile:
        case EntryKind::kAnnouncedFont:
            return scope::IsProductPath(entry.path, false, scope);
        case EntryKind::kReplacedFile:
        case EntryKind::kMovedFileAside:
            // The earlier file comes back from its set-aside name: that must be the product's too.
            return scope::IsProductPath(entry.path, false, scope) && scope::IsProductPath(entry.aside, false, scope);
        case EntryKind::kMovedTreeAside:
            return scope::IsProductPath(entry.path, true, scope) && scope::IsProductPath(entry.aside, true, scope);
        case EntryKind::kCreatedKey:
            return scope::IsProductKey(entry.root, entry.path, scope);
        case EntryKind::kRegistryValue:
            return scope::IsProductValue(entry.root, entry.path, entry.name, scope);
    }
    return false;
}

}  // namespace journal
