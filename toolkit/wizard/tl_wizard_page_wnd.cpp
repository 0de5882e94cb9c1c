/*
 * Page window of the wizard, holding the controls registered on it. Create makes the window at the
 * parent's DPI. Rescale moves it and has each registered control place itself again. HandleMessage
 * first gives the page-colour handling its chance. It then offers WM_COMMAND and WM_NOTIFY to each
 * control in registration order, falls back to the page's own handlers, and forwards
 * dialog-manager requests to the wizard.
 */
#include "toolkit/wizard/tl_wizard_page_wnd.h"

#include "toolkit/tl_metrics.h"
#include "toolkit/tl_skin_colors.h"

bool TLWizardPageWnd::Create(HWND parent, const RECT& area) {
    // Creating a page that already has a window succeeds without doing anything, so it can be
    // called on every activation.
    if (exists()) return true;
    // Recorded before creation; the wizard compares it with its own DPI to decide whether the page
    // needs Rescale.
    dpi_ = toolkit::WindowDpi(parent);
    // WS_EX_CONTROLPARENT lets the dialog functions step into the page's controls when moving
    // through Tab order. Without WS_VISIBLE, the page starts hidden until the wizard shows it.
    if (!CreateOfClass(L"TLWizardPageWnd", WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, TLString(), area, parent,
                       0))
        return false;
    OnCreated();
    return true;
}

void TLWizardPageWnd::Rescale(const RECT& area, UINT dpi) {
    if (!exists()) return;
    dpi_ = dpi;
    SetWindowPos(hwnd(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Each control scales its stored logical placement to the new DPI.
    for (TLControl* control : controls_) control->Place(dpi);
}

void TLWizardPageWnd::StartTimer(UINT_PTR id, UINT milliseconds) {
    if (exists()) SetTimer(hwnd(), id, milliseconds, nullptr);
}

void TLWizardPageWnd::StopTimer(UINT_PTR id) {
    if (exists()) KillTimer(hwnd(), id);
}

LRESULT TLWizardPageWnd::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (toolkit::HandlePageColors(hwnd(), message, wparam, &result)) return result;
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wparam);
            const int code = HIWORD(wparam);
            // The first control that claims the command ends the search; neither later controls
            // nor the page's OnCommand see it.
            for (TLControl* control : controls_)
                if (control->OnCommand(id, code)) return 0;
            OnCommand(id, code);
            return 0;
        }
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
            for (TLControl* control : controls_)
                if (control->OnNotify(header, &result)) return result;
            // A notification no control answered gets default handling.
            return TLWindow::HandleMessage(message, wparam, lparam);
        }
        case WM_TIMER:
            // wparam carries the timer id given to StartTimer.
            OnTimer(wparam);
            return 0;
        // What the page's controls ask of the dialog they are in (the next control, the default
        // button, closing on Escape) is the wizard's to answer: a page never closes by itself.
        case WM_NEXTDLGCTL:
        case DM_GETDEFID:
        case WM_CLOSE:
            return SendMessageW(GetParent(hwnd()), message, wparam, lparam);
        default:
            return TLWindow::HandleMessage(message, wparam, lparam);
    }
}
