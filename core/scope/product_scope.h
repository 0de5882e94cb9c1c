#pragma once
// The places an install of the product may change, and the tests that say whether a path or a
// registry key or value lies within them. The journal of an earlier run and the install record are
// files someone else may have written: what they name is acted on only when it passes these tests.

#include <string_view>
#include <vector>

#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"

namespace scope {

// A registry place: a key with every key and value below it, or one value of a key. `root` is "HKLM"
// or "HKCU"; keys are compared without regard to letter case.
struct RegistryPlace {
    TLString root;
    TLString key;
    TLString value;  // the value's name ("" is the key's default value); only for a value place
    bool whole_tree = true;
};

// Folders end in one backslash; an empty folder allows nothing there.
struct ProductScope {
    TLString destination;          // the product's folder: everything below it, and the folder itself
    TLString data_folder;          // the product's data folder: everything below it, and itself
    TLString start_menu_folder;    // the product's own Start menu folder: everything below it, and itself
    TLString system_folder;        // files directly inside that the distribution ships, never the folder
    TLString system_wow64_folder;  // the same for the 32-bit system files
    TLString fonts_folder;         // the same for the fonts
    TLString desktop_folder;       // shortcuts (".lnk") directly inside
    TLString quick_launch_folder;  // shortcuts (".lnk") directly inside
    // The names of the files the distribution puts into the system and fonts folders.
    TLStringArray system_file_names;
    std::vector<RegistryPlace> registry;
    // Whether another product of the family is still installed: its programs may need the system files.
    bool system_files_shared = false;
};

// Whether the text holds a character below U+0020 (Windows cuts a name at a NUL; no name of ours holds
// a control character).
bool HasControlCharacters(std::u16string_view text);

// Whether `path` names a place below (or, for folders, at) one of the product's places. Paths with "."
// or ".." parts, names ending in a dot or blank, forward slashes, control characters or no drive never
// do. A folder above the destination counts too: the install made it for the destination, and it
// goes only when empty.
bool IsProductPath(const TLString& path, bool is_folder, const ProductScope& scope);

// Whether `path` is a file directly inside the system, 32-bit system or fonts folder.
bool IsSystemFile(const TLString& path, const ProductScope& scope);

// Whether a key the install made may be `key`: a key inside a whole-tree place, or the key of any place
// or a key above it (such keys are removed only when empty).
bool IsProductKey(const TLString& root, const TLString& key, const ProductScope& scope);

// Whether the value `name` of `key` lies within a whole-tree place or is a value place.
bool IsProductValue(const TLString& root, const TLString& key, const TLString& name, const ProductScope& scope);

}  // namespace scope
