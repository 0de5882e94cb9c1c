/*
 * Shared helpers for the toolkit's child controls, plus a base class that makes one window on a
 * wizard page and keeps its logical rectangle and font kind to place and rescale it for each DPI.
 * CreateChild makes the window, registers the control with the page and places it. The other
 * methods act only once the window exists.
 */
#include "toolkit/tl_control.h"

#include <commctrl.h>

#include "toolkit/tl_metrics.h"
#include "toolkit/wizard/tl_wizard_page_wnd.h"

namespace toolkit {

TLString WindowText(HWND window) {
    if (!window) return TLString();
    const int length = GetWindowTextLengthW(window);
    TLString text;
    // GetWindowTextLengthW may overstate the length, so the buffer is released at the count
    // actually copied; a failed copy gives an empty text.
    wchar_t* buffer = reinterpret_cast<wchar_t*>(text.GetBuffer(length + 1));
    const int copied = GetWindowTextW(window, buffer, length + 1);
    text.ReleaseBuffer(copied > 0 ? copied : 0);
    return text;
}

void UseCommonControls(DWORD classes) {
    // Classes already registered are skipped. A set is recorded only when InitCommonControlsEx
    // succeeds, so a failed set is tried again on the next call.
    static DWORD registered = 0;
    if ((registered & classes) == classes) return;
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = classes;
    if (InitCommonControlsEx(&controls)) registered |= classes;
}

}  // namespace toolkit

TLChildControl::~TLChildControl() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

bool TLChildControl::CreateChild(TLWizardPageWnd& page, const wchar_t* class_name, DWORD style, DWORD ex_style,
                                 const TLString& text, int id, const RECT& logical, toolkit::FontKind font) {
    id_ = id;
    logical_ = logical;
    font_ = font;
    // Each control is a group of its own: the arrow keys stay within a radio group's buttons.
    hwnd_ = CreateWindowExW(ex_style, class_name, text.wc(), WS_CHILD | WS_VISIBLE | WS_GROUP | style, 0, 0, 0, 0,
                            page.hwnd(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return false;
    page.AddControl(this);
    Place(page.dpi());
    return true;
}

void TLChildControl::Place(UINT dpi) {
    if (!hwnd_) return;
    const RECT rect = toolkit::ScaleRect(logical_, dpi);
    SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // TRUE makes the control redraw with its new font.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(toolkit::FontOf(font_, dpi)), TRUE);
}

void TLChildControl::SetText(const TLString& text) {
    if (hwnd_) SetWindowTextW(hwnd_, text.wc());
}

TLString TLChildControl::Text() const { return toolkit::WindowText(hwnd_); }

void TLChildControl::Enable(bool enabled) {
    if (hwnd_) EnableWindow(hwnd_, enabled);
}

void TLChildControl::Show(bool shown) {
    if (hwnd_) ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE);
}
