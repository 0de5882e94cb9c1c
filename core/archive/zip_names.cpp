/*
 * Detects unpack paths that name one place twice, letter case ignored, by registering every prefix
 * of each path in a map with whether it is a folder or a file.
 */
#include "core/archive/zip_names.h"

#include <map>
#include <string>

namespace tlzip {
namespace {

enum class Kind { kFolder, kFile };

}  // namespace

std::optional<size_t> FindNameCollision(const std::vector<UnpackPath>& paths) {
    std::map<std::u16string, Kind> named;
    for (size_t index = 0; index < paths.size(); ++index) {
        const UnpackPath& path = paths[index];
        std::u16string key;
        for (size_t part = 0; part < path.names.size(); ++part) {
            TLString name = path.names[part];
            if (part) key += u'\\';
            key += name.MakeLower().view();
            const bool is_file = !path.folder && part + 1 == path.names.size();
            const auto [at, added] = named.emplace(key, is_file ? Kind::kFile : Kind::kFolder);
            // A repeated prefix clashes only if either side is a file; example: {"a"} as a file,
            // then {"A","x"}, stops at prefix "a" and returns index 1.
            if (!added && (is_file || at->second == Kind::kFile)) return index;
        }
    }
    return std::nullopt;
}

}  // namespace tlzip
