#pragma once
// What a screen reader finds in another program's window: its accessible objects, read through
// AccessibleObjectFromWindow and AccessibleChildren, with each object's name and state.

#include <windows.h>

#include <vector>

#include "core/string/tl_string.h"

namespace tltest {

struct AccessibleNode {
    TLString name;
    long state = 0;     // STATE_SYSTEM_* flags
    long role = 0;      // ROLE_SYSTEM_*; Wine's own objects all say "client"
    HWND window = nullptr;  // the window the object stands for, when it stands for one
    int depth = 0;      // 0 for the window the walk started from
    bool has_children = false;
};

// The window's client object and everything below it, depth first, in the order a screen reader
// meets them; objects that say they are invisible are left out with what they hold. Empty when the
// window's objects cannot be read.
std::vector<AccessibleNode> ReadAccessibleTree(HWND window);

// The accessible name and role of the window's client object.
TLString AccessibleName(HWND window);
long AccessibleRole(HWND window);

}  // namespace tltest
