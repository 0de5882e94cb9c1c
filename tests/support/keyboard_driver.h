#pragma once
// A person at the keyboard, for tests that drive another program's windows: keys sent as input (they
// reach whichever window has the keyboard focus, as typed keys do), and where the focus is now.

#include <windows.h>

#include <initializer_list>

namespace tltest {

// Presses `key` with the modifiers held (VK_SHIFT, VK_MENU, VK_CONTROL) and lets everything go.
bool PressKey(WORD key, std::initializer_list<WORD> modifiers = {});

// The window with the keyboard focus in the thread that owns `window`; null when none has it.
HWND FocusedWindow(HWND window);

// Waits until the focus of `window`'s thread is on a window other than `from` (and stays there a
// moment, as a focus passing through a control is not where a key left it); the window it settled on.
HWND WaitForFocusChange(HWND window, HWND from, DWORD timeout_ms = 10000);

}  // namespace tltest
