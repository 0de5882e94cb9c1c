/*
 * Finds and answers another process's windows from a test. Top-level windows and their child
 * controls are found with EnumWindows and EnumChildWindows, each callback getting a pointer to a
 * search struct or vector on the caller's stack through its LPARAM. Texts are read with WM_GETTEXT
 * under a timeout, so a hung target cannot stall the test. Buttons are picked by class "Button"
 * and by their label with every "&" removed. They are pressed by posting WM_COMMAND with
 * BN_CLICKED to the given window, and WaitForDialog polls FindVisibleWindow every 100 ms.
 */
#include "tests/support/window_driver.h"

#include <vector>

#include "toolkit/access_keys.h"

namespace tltest {
namespace {

// The buffer starts zeroed, so a failed GetClassNameW gives an empty name, which matches no class;
// names longer than 255 characters are cut.
TLString ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return TLString(reinterpret_cast<const char16_t*>(name));
}

struct Search {
    DWORD process_id;
    std::u16string_view class_name;
    std::u16string_view title;
    HWND found;
};

// Returning FALSE stops EnumWindows, so `found` is the first match in enumeration order. A
// process_id of 0 skips the owner test, and an empty title accepts any title.
BOOL CALLBACK MatchTopLevel(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search->process_id && owner != search->process_id) return TRUE;
    if (ClassName(window) != search->class_name || !IsWindowVisible(window)) return TRUE;
    if (!search->title.empty() && WindowText(window) != search->title) return TRUE;
    search->found = window;
    return FALSE;
}

// Here the owner must equal the id exactly, so unlike MatchTopLevel a 0 is not a wildcard. Every
// match is kept, so it always returns TRUE.
BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->first && ClassName(window) == u"#32770" && IsWindowVisible(window))
        search->second.push_back(window);
    return TRUE;
}

// EnumChildWindows also visits children of children, so the list holds descendants at every depth,
// not just direct children.
BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

// WaitForDialog uses this as the sign that a dialog's controls have been created.
bool HasButton(HWND window) {
    for (HWND child : Children(window))
        if (ClassName(child).EqualsNoCase(u"Button")) return true;
    return false;
}

}  // namespace

TLString WindowText(HWND window) {
    wchar_t text[4096] = {};
    // A zero return (hung, timed out after 5 s, or failed) leaves the buffer zeroed, giving empty
    // text. Longer texts are cut to 4095 characters plus the terminator.
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return TLString(reinterpret_cast<const char16_t*>(text));
}

TLString ReadableText(HWND control) {
    const TLString text = WindowText(control);
    const TLString kind = ClassName(control);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    // Buttons always take access key marks; statics only without SS_NOPREFIX. For example, a
    // button "&Next" reads "Next", while an edit field's "a&b" stays as it is.
    const bool marks_keys = _wcsicmp(kind.wc(), L"Button") == 0 ||
                            (_wcsicmp(kind.wc(), L"Static") == 0 && !(style & SS_NOPREFIX));
    return marks_keys ? toolkit::WithoutAccessKey(text) : text;
}

HWND FindVisibleWindow(DWORD process_id, std::u16string_view class_name, std::u16string_view title) {
    Search search{process_id, class_name, title, nullptr};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForDialog(std::u16string_view title, DWORD process_id, DWORD timeout_ms) {
    // `waited` counts sleeps, not elapsed time, so a 30000 ms timeout allows 301 tries, and the
    // enumeration time comes on top.
    for (DWORD waited = 0; waited <= timeout_ms; waited += 100) {
        HWND found = FindVisibleWindow(process_id, u"#32770", title);
        // A dialog whose buttons do not exist yet is skipped, and the next try looks again.
        if (found && HasButton(found)) return found;
        Sleep(100);
    }
    return nullptr;
}

TLStringArray ChildTexts(HWND window) {
    TLStringArray texts;
    for (HWND child : Children(window)) texts.Add(WindowText(child));
    return texts;
}

TLString AllText(HWND window) {
    TLString all;
    const TLStringArray texts = ChildTexts(window);
    // Every text, the last included, ends with "\n": the texts "a" and "b" give "a\nb\n".
    for (size_t i = 0; i < texts.GetCount(); ++i) all += texts[i] + u"\n";
    return all;
}

namespace {

std::vector<std::pair<HWND, TLString>> Buttons(HWND window) {
    std::vector<std::pair<HWND, TLString>> buttons;
    for (HWND child : Children(window)) {
        if (!ClassName(child).EqualsNoCase(u"Button")) continue;
        TLString text = WindowText(child);
        // Every "&" is dropped, a doubled "&&" included, so labels here can differ from
        // ReadableText.
        text.Replace(u"&", u"");
        buttons.emplace_back(child, text);
    }
    return buttons;
}

}  // namespace

bool PressButton(HWND window, std::u16string_view label) {
    for (const auto& [button, text] : Buttons(window)) {
        if (text != label) continue;
        const int id = GetDlgCtrlID(button);
        // Only the first button with that label is pressed. Posting returns once the message is
        // queued, so true means it was queued, not that the dialog acted on it.
        return PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    return false;
}

TLStringArray ButtonLabels(HWND window) {
    TLStringArray labels;
    for (const auto& button : Buttons(window)) labels.Add(button.second);
    return labels;
}

std::vector<HWND> DialogsOf(DWORD process_id) {
    std::pair<DWORD, std::vector<HWND>> search{process_id, {}};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

}  // namespace tltest
