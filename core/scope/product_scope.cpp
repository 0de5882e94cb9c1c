/*
 * Tests paths and registry keys or values against a ProductScope. A path must first pass
 * IsPlainAbsolutePath. It is then matched by a prefix test, without regard to case, against the
 * scope's folders, with separate rules for folders above the destination, shipped system files and
 * shortcuts. Registry tests require "HKLM" or "HKCU" and a plain key, drop one trailing backslash,
 * and then check each RegistryPlace.
 */
#include "core/scope/product_scope.h"

#include <algorithm>

namespace scope {
namespace {

// A path the tests can reason about: a drive, backslashes only, no part that climbs or stays put.
bool IsPlainAbsolutePath(const TLString& path) {
    // The path must start as "X:\"; relative and UNC paths are refused here.
    if (path.length() < 3 || path[1] != u':' || path[2] != u'\\') return false;
    if (path.Find(u'/') != TLString::npos || HasControlCharacters(path.view())) return false;
    size_t start = 3;
    // The test is `<=` so the last part is checked too; "C:\a\..\b" is refused at "..".
    while (start <= path.length()) {
        size_t end = path.Find(u'\\', start);
        if (end == TLString::npos) end = path.length();
        const std::u16string_view part = path.view().substr(start, end - start);
        if (part == u"." || part == u"..") return false;
        // Trailing dots and spaces vanish from Windows names: "..." would climb like "..".
        if (!part.empty() && (part.back() == u'.' || part.back() == u' ')) return false;
        start = end + 1;
    }
    return true;
}

TLString WithBackslash(const TLString& path) {
    TLString folder = path;
    return folder.EnsureTrailingBackslash();
}

// `path` lies below `folder` (which ends in a backslash); `at_or_below` also takes the folder itself.
bool IsBelow(const TLString& path, const TLString& folder, bool at_or_below) {
    // Also makes an empty scope folder match nothing.
    if (folder.length() < 4) return false;  // never a whole drive
    // With the backslash added, "C:\App" matches the folder "C:\App\" itself, while "C:\Apple"
    // does not match it.
    const TLString as_folder = WithBackslash(path);
    if (!as_folder.StartsWithNoCase(folder)) return false;
    // Strictly below needs more characters than the folder.
    return at_or_below || as_folder.length() > folder.length();
}

bool IsFileDirectlyIn(const TLString& path, const TLString& folder) {
    // "C:\Win\Sys\x.dll" in "C:\Win\Sys\" leaves "x.dll": there is no further backslash, so the
    // file is directly inside.
    return IsBelow(path, folder, false) && path.Mid(folder.length()).Find(u'\\') == TLString::npos;
}

bool IsShortcutDirectlyIn(const TLString& path, const TLString& folder) {
    return IsFileDirectlyIn(path, folder) && path.EndsWithNoCase(u".lnk");
}

bool IsShippedName(const TLString& name, const TLStringArray& names) {
    return std::any_of(names.begin(), names.end(), [&](const TLString& shipped) { return shipped.EqualsNoCase(name); });
}

// A key path as Windows reads it: parts separated by single backslashes, none empty; one backslash
// at the end is the same key.
bool IsPlainKey(const TLString& key) {
    if (key.empty() || key[0] == u'\\' || HasControlCharacters(key.view())) return false;
    // `end` leaves out one trailing backslash, so "A\B\" is read as "A\B". A second backslash, as
    // in "A\B\\", is refused by the last test.
    const size_t end = key[key.length() - 1] == u'\\' ? key.length() - 1 : key.length();
    return end > 0 && key.view().substr(0, end).find(u"\\\\") == std::u16string_view::npos &&
           key[end - 1] != u'\\';
}

TLString WithoutLastBackslash(const TLString& key) {
    return !key.empty() && key[key.length() - 1] == u'\\' ? key.Left(key.length() - 1) : key;
}

bool IsRegistryRoot(const TLString& root) { return root == u"HKLM" || root == u"HKCU"; }

// `key` is `top` or lies below it.
bool IsKeyAtOrBelow(const TLString& key, const TLString& top) {
    // The backslash check keeps "Software\AB" from counting as below "Software\A".
    return key.EqualsNoCase(top) || (key.length() > top.length() && key[top.length()] == u'\\' &&
                                     key.StartsWithNoCase(top.view()));
}

}  // namespace

bool HasControlCharacters(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c < u' '; });
}

bool IsSystemFile(const TLString& path, const ProductScope& scope) {
    return IsFileDirectlyIn(path, scope.system_folder) || IsFileDirectlyIn(path, scope.system_wow64_folder) ||
           IsFileDirectlyIn(path, scope.fonts_folder);
}

bool IsProductPath(const TLString& path, bool is_folder, const ProductScope& scope) {
    if (!IsPlainAbsolutePath(path)) return false;
    for (const TLString* tree : {&scope.destination, &scope.data_folder, &scope.start_menu_folder})
        if (IsBelow(path, *tree, true)) return true;
    // A folder is also accepted when the destination lies strictly below it: "C:\Tools" holds
    // "C:\Tools\App\". A folder that fails this test is never treated as a system file or a
    // shortcut.
    if (is_folder) return !scope.destination.empty() && IsBelow(scope.destination, WithBackslash(path), false);
    if (IsSystemFile(path, scope)) {
        // IsFileDirectlyIn has passed, so a backslash exists and Mid yields the bare file name.
        const size_t slash = path.view().rfind(u'\\');
        return IsShippedName(path.Mid(slash + 1), scope.system_file_names);
    }
    return IsShortcutDirectlyIn(path, scope.desktop_folder) || IsShortcutDirectlyIn(path, scope.quick_launch_folder);
}

bool IsProductKey(const TLString& root, const TLString& path, const ProductScope& scope) {
    // The root is compared exactly: "hklm" is refused.
    if (!IsRegistryRoot(root) || !IsPlainKey(path)) return false;
    const TLString key = WithoutLastBackslash(path);
    return std::any_of(scope.registry.begin(), scope.registry.end(), [&](const RegistryPlace& place) {
        if (place.root != root) return false;
        // Any place, including a value place, allows its own key and every key above it: place
        // "S\A\B" allows key "S\A".
        if (IsKeyAtOrBelow(place.key, key)) return true;
        // Keys below a place are allowed only for whole-tree places.
        return place.whole_tree && IsKeyAtOrBelow(key, place.key);
    });
}

bool IsProductValue(const TLString& root, const TLString& path, const TLString& name, const ProductScope& scope) {
    if (!IsRegistryRoot(root) || !IsPlainKey(path) || HasControlCharacters(name.view())) return false;
    const TLString key = WithoutLastBackslash(path);
    return std::any_of(scope.registry.begin(), scope.registry.end(), [&](const RegistryPlace& place) {
        if (place.root != root) return false;
        // A whole-tree place allows every value of any key at or below it.
        if (place.whole_tree) return IsKeyAtOrBelow(key, place.key);
        // A value place allows exactly one key and value name, compared without regard to case.
        return key.EqualsNoCase(place.key) && name.EqualsNoCase(place.value);
    });
}

}  // namespace scope
