/*
 * Builds the wizard's bottom bar from plain BUTTON and STATIC windows that are children of the
 * wizard window. Create stores the parent, area and listener, creates the windows and lays them
 * out. The setters change texts, enabled state and visibility. Layout positions everything from
 * right to left at the parent's current DPI, sizing each button to fit its text. The wizard passes
 * each WM_COMMAND to OnCommand, which turns clicks into Listener calls indexed by the Button enum.
 */
#include "toolkit/wizard/tl_popup_bottom_buttons_wnd.h"

#include <algorithm>

#include "toolkit/tl_control.h"
#include "toolkit/tl_metrics.h"
#include "toolkit/wizard/tl_wizard_ids.h"

namespace {

constexpr int kButtonIds[] = {toolkit::kBackButtonId, toolkit::kNextButtonId, toolkit::kCancelButtonId};
constexpr int kMinimumButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kTextPadding = 24;
constexpr int kGap = 8;
constexpr int kCancelGap = 16;
constexpr int kMargin = 24;

// The width of the text as the button draws it: an access key's "&" takes no room.
int TextWidth(HWND window, HFONT font) {
    const TLString text = toolkit::WindowText(window);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    RECT box = {0, 0, 0, 0};
    DrawTextW(dc, text.wc(), static_cast<int>(text.length()), &box, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return box.right - box.left;
}

}  // namespace

// The parent, area and listener are stored first because Layout reads them. kButtonIds lists the
// ids in Button order, so index i is both the enum value and the id's position. On the first
// failure this returns false, and windows made before it stay.
bool TLPopupBottomButtonsWnd::Create(HWND parent, const RECT& area, Listener& listener) {
    parent_ = parent;
    area_ = area;
    listener_ = &listener;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (int i = 0; i < kButtonCount; ++i) {
        const DWORD style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | (i == kNext ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        buttons_[i] = CreateWindowExW(0, L"BUTTON", L"", style, 0, 0, 0, 0, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonIds[i])), instance, nullptr);
        if (!buttons_[i]) return false;
    }
    // The note has no WS_VISIBLE style: it stays hidden until SetNote gives it text.
    note_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_GROUP | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0, 0, 0, 0,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(toolkit::kButtonBarNoteId)), instance,
                            nullptr);
    if (!note_) return false;
    Layout();
    return true;
}

void TLPopupBottomButtonsWnd::SetButton(Button button, const TLString& text, bool enabled) {
    // Text is set only when it differs, so repeated updates with the same label do not redraw the
    // button.
    if (toolkit::WindowText(buttons_[button]) != text) SetWindowTextW(buttons_[button], text.wc());
    SetButtonEnabled(button, enabled);
}

void TLPopupBottomButtonsWnd::SetButtonEnabled(Button button, bool enabled) { EnableWindow(buttons_[button], enabled); }

void TLPopupBottomButtonsWnd::ShowBack(bool shown) {
    // back_shown_ starts true, matching the Back button being created visible.
    if (shown == back_shown_) return;
    back_shown_ = shown;
    // SW_SHOWNA shows the button without activating it, so the focus stays where it was.
    ShowWindow(buttons_[kBack], shown ? SW_SHOWNA : SW_HIDE);
}

void TLPopupBottomButtonsWnd::SetNote(const TLString& text) {
    SetWindowTextW(note_, text.wc());
    ShowWindow(note_, text.empty() ? SW_HIDE : SW_SHOWNA);
}

void TLPopupBottomButtonsWnd::Place(const RECT& area) {
    area_ = area;
    Layout();
}

void TLPopupBottomButtonsWnd::Layout() {
    // The note is created last, so a non-null note_ means every button exists; before that, Layout
    // does nothing.
    if (!note_) return;
    const UINT dpi = toolkit::WindowDpi(parent_);
    const HFONT font = toolkit::FontsFor(dpi).normal;
    const int height = toolkit::Scale(kButtonHeight, dpi);
    // The buttons are centred vertically in the bar's area.
    const int top = area_.top + (area_.bottom - area_.top - height) / 2;
    int right = area_.right - toolkit::Scale(kMargin, dpi);
    // Right to left: Cancel, a wider gap, Next, Back.
    for (int i = kCancel; i >= kBack; --i) {
        SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Width is the larger of the minimum and the text plus padding. In logical numbers, a
        // 50-pixel label gives max(88, 74) = 88, and an 80-pixel label gives 104.
        const int width = std::max(toolkit::Scale(kMinimumButtonWidth, dpi),
                                   TextWidth(buttons_[i], font) + toolkit::Scale(kTextPadding, dpi));
        SetWindowPos(buttons_[i], nullptr, right - width, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(buttons_[i], nullptr, TRUE);
        // The gap left of Cancel is 16, the others 8. Back's slot is reserved whether it is shown
        // or not.
        right -= width + toolkit::Scale(i == kCancel ? kCancelGap : kGap, dpi);
    }
    const int left = area_.left + toolkit::Scale(kMargin, dpi);
    SendMessageW(note_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The note takes what is left between the left margin and the last button, clamped to zero
    // width when the buttons fill the bar.
    SetWindowPos(note_, nullptr, left, top, std::max(0, right - left), height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TLPopupBottomButtonsWnd::OnCommand(WPARAM wparam, LPARAM /*lparam*/) {
    // Only clicks count; other notifications from the buttons are left to the caller.
    if (HIWORD(wparam) != BN_CLICKED) return false;
    for (int i = 0; i < kButtonCount; ++i)
        if (LOWORD(wparam) == kButtonIds[i]) {
            listener_->OnBottomButton(static_cast<Button>(i));
            return true;
        }
    return false;
}
