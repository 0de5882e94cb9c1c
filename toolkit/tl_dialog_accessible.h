#pragma once
// The accessible object of a window that is a dialog box to the person but not of Windows' dialog
// class: Windows' own object for the window, saying "dialog" as its role, so that a screen reader
// announces the window as one and reads its title and texts when it appears.

#include <windows.h>

namespace toolkit {

// The answer to WM_GETOBJECT for `window`: the dialog object for its client area, 0 (the default
// object) for anything else or when it cannot be made.
LRESULT DialogAccessibleObject(HWND window, WPARAM wparam, LPARAM lparam);

}  // namespace toolkit
