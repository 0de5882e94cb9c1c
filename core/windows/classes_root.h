#pragma once
// HKEY_CLASSES_ROOT is a view that merges the user's classes (HKCU "Software\Classes") over the
// machine's (HKLM "Software\Classes"). Windows stores a value written through it below the user's
// classes when the key is there and below the machine's otherwise; Wine stores it below the
// machine's either way. Code that must undo a write, or read what a write replaces, names the key
// where it is kept and writes there by its full root, never through the merged view.

#include <windows.h>

#include "core/string/tl_string.h"

namespace tlwin {

struct RegistryPlace {
    HKEY root = nullptr;
    TLString key;
};

// A key below HKEY_CLASSES_ROOT: below the user's classes when they hold that key, otherwise below the
// machine's. A key below any other root stays where it is.
RegistryPlace ClassesKeyPlace(HKEY root, const TLString& key);

}  // namespace tlwin
