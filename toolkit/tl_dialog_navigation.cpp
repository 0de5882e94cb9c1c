/*
 * Gives ordinary windows the keyboard behaviour of a dialog box by using the dialog manager's own
 * functions. NextTabStop and FirstTabStop pick the control a Tab should land on, FocusControl
 * moves the focus there, and MarkDefaultButton uses IsPushButton so that one push button shows the
 * default outline. Visibility and enabled state are checked on every call, never stored.
 */
#include "toolkit/tl_dialog_navigation.h"

namespace toolkit {
namespace {

// A control can take the focus only when it is both visible and enabled.
bool Reachable(HWND window) { return IsWindowVisible(window) && IsWindowEnabled(window); }

struct DefaultMark {
    HWND default_button;
};

// EnumChildWindows calls this for every descendant, including controls inside nested panes. The
// style is sent only when it differs, so buttons that are already right get no message. It returns
// TRUE so the enumeration goes on.
BOOL CALLBACK MarkOne(HWND window, LPARAM parameter) {
    const HWND default_button = reinterpret_cast<DefaultMark*>(parameter)->default_button;
    if (!IsPushButton(window)) return TRUE;
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    const LONG_PTR wanted = window == default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (type != wanted) SendMessageW(window, BM_SETSTYLE, static_cast<WPARAM>(wanted), TRUE);
    return TRUE;
}

}  // namespace

HWND NextTabStop(HWND root, HWND from, bool backward) {
    // A starting window that is root itself or lies outside root is replaced by null, so the
    // search starts from the beginning of root's Tab order.
    if (from == root || (from && !IsChild(root, from))) from = nullptr;
    HWND next = GetNextDlgTabItem(root, from, backward);
    // Windows answers with `from` itself, or with a control that cannot take the focus, when it finds
    // no other: there is nowhere to go then.
    if (!next || !Reachable(next) || !(GetWindowLongPtrW(next, GWL_STYLE) & WS_TABSTOP)) return nullptr;
    return next;
}

HWND FirstTabStop(HWND pane) {
    for (HWND child = GetWindow(pane, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) && Reachable(child)) return child;
    return nullptr;
}

void FocusControl(HWND control) {
    if (!control) return;
    SetFocus(control);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    // Selects all text only in one-line edit fields; a multi-line field keeps its caret where it
    // was.
    if ((SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) && !(style & ES_MULTILINE))
        SendMessageW(control, EM_SETSEL, 0, -1);
}

bool IsPushButton(HWND window) {
    return window && (SendMessageW(window, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

void MarkDefaultButton(HWND root, HWND default_button) {
    DefaultMark mark{default_button};
    EnumChildWindows(root, MarkOne, reinterpret_cast<LPARAM>(&mark));
}

}  // namespace toolkit
