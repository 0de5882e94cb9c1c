/*
 * Sends synthetic keystrokes with SendInput and reads the keyboard focus of the thread that owns a
 * window, polling until the focus has moved off a given window and settled.
 */
#include "tests/support/keyboard_driver.h"

#include <vector>

namespace tltest {
namespace {

// Both the virtual key and its scan code are filled in, so a receiver that reads either sees the
// key.
INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

}  // namespace

// Modifiers go down in list order, then the key down and up, then the modifiers up in reverse:
// {VK_CONTROL, VK_SHIFT} with 'A' gives Ctrl down, Shift down, A down, A up, Shift up, Ctrl up.
// True only when SendInput injected every event.
bool PressKey(WORD key, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    for (auto it = modifiers.end(); it != modifiers.begin();) inputs.push_back(KeyInput(*--it, true));
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

HWND FocusedWindow(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

HWND WaitForFocusChange(HWND window, HWND from, DWORD timeout_ms) {
    constexpr DWORD kPoll = 20;
    constexpr DWORD kSteady = 150;
    HWND seen = nullptr;
    DWORD steady = 0;
    // The first sighting of a new window resets `steady`; each later poll that sees the same
    // window adds 20 ms. The eighth such poll reaches 160 ms and returns.
    for (DWORD waited = 0; waited < timeout_ms; waited += kPoll) {
        HWND focus = FocusedWindow(window);
        if (focus != from && focus == seen) {
            steady += kPoll;
            if (steady >= kSteady) return focus;
        } else {
            steady = 0;
        }
        seen = focus;
        Sleep(kPoll);
    }
    // On timeout, returns whatever has the focus now, which may still be `from` or null.
    return FocusedWindow(window);
}

}  // namespace tltest
