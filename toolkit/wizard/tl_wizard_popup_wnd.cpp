/*
 * A modal wizard window driven by its own message loop. RunModal creates the popup at its final
 * size, adds the header and button bar, activates the first page, disables the owner and loops
 * until EndRun clears running_; it then destroys the window and returns result_. Page windows are
 * created on demand and shown one at a time. UpdateButtons copies the active page's texts into the
 * bar, caption, header and pane name. Each message goes through HandleKey before IsDialogMessageW,
 * and FollowFocus afterwards keeps the default outline on the focused push button or on Next.
 * Layout is recomputed from the logical constants when the DPI differs from placed_dpi_.
 */
#include "toolkit/wizard/tl_wizard_popup_wnd.h"

#include <algorithm>

#include "core/tools/tools.h"
#include "toolkit/access_keys.h"
#include "toolkit/header_markup.h"
#include "toolkit/tl_dialog_accessible.h"
#include "toolkit/tl_dialog_navigation.h"
#include "toolkit/tl_metrics.h"
#include "toolkit/tl_skin_colors.h"
#include "toolkit/wizard/tl_wizard_ids.h"
#include "toolkit/wizard/tl_wizard_page_wnd.h"

namespace {

// Logical layout: the header band, a rule, the page area with the page centred in it, a rule and
// the button bar.
// Room for the title and three lines of subtitle.
constexpr int kHeaderHeight = 76;
constexpr int kRule = 1;
constexpr int kPageMarginX = 24;
constexpr int kPageMarginY = 16;
constexpr int kBarHeight = 52;
constexpr int kClientWidth = TLWizardPopupWnd::kPageWidth + 2 * kPageMarginX;
// Sum of every band from top to bottom: the page height plus 76 + 1 + 16 + 16 + 1 + 52 = 162
// logical pixels.
constexpr int kClientHeight =
    kHeaderHeight + kRule + kPageMarginY + TLWizardPopupWnd::kPageHeight + kPageMarginY + kRule + kBarHeight;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

// Looks up AdjustWindowRectExForDpi once, at run time, and falls back to the DPI-unaware
// AdjustWindowRectEx when the function is missing or fails.
RECT FrameFor(UINT dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = reinterpret_cast<AdjustForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame = {0, 0, toolkit::Scale(kClientWidth, dpi), toolkit::Scale(kClientHeight, dpi)};
    if (!adjust || !adjust(&frame, kStyle, FALSE, kExStyle, dpi)) AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    return frame;
}

}  // namespace

TLWizardPopupWnd::TLWizardPopupWnd() = default;

TLWizardPopupWnd::~TLWizardPopupWnd() {
    if (large_icon_) DestroyIcon(large_icon_);
    if (small_icon_) DestroyIcon(small_icon_);
}

// Each edge is scaled from a logical sum rather than by adding scaled parts. This puts the bar's
// bottom exactly at the scaled client height, so rounding cannot leave a gap or an overlap at the
// bottom.
TLWizardPopupWnd::Areas TLWizardPopupWnd::AreasAt(UINT dpi) {
    using toolkit::Scale;
    const int width = Scale(kClientWidth, dpi);
    const int header = Scale(kHeaderHeight, dpi);
    const int page_top = header + Scale(kRule + kPageMarginY, dpi);
    const int bar_top = Scale(kClientHeight - kBarHeight, dpi);
    Areas areas{};
    areas.header = {0, 0, width, header};
    areas.page = {Scale(kPageMarginX, dpi), page_top, Scale(kPageMarginX + kPageWidth, dpi),
                  page_top + Scale(kPageHeight, dpi)};
    areas.bar = {0, bar_top, width, Scale(kClientHeight, dpi)};
    return areas;
}

int TLWizardPopupWnd::RunModal(HWND owner) {
    // Made at its final place and size at once: every move of a window costs time before it is seen.
    const UINT dpi = toolkit::WindowDpi(nullptr);
    const RECT frame = FrameFor(dpi);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The window is centred in the primary monitor's work area. A frame larger than the work area
    // is clamped to its top-left corner instead of going off-screen.
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG left = work.left + std::max(0L, (work.right - work.left - width) / 2);
    const LONG top = work.top + std::max(0L, (work.bottom - work.top - height) / 2);
    if (!CreateOfClass(L"TLWizardPopupWnd", kExStyle, kStyle, caption_, RECT{left, top, left + width, top + height},
                       owner, 0)) {
        // Nothing can be shown or installed without the window: the caller must tell the person why.
        creation_error_ = GetLastError();
        tools::LogFormat(u"TLWizardPopupWnd::RunModal", u"The wizard window could not be created (error %d)",
                         static_cast<int>(creation_error_));
        return kNotCreated;
    }
    // Read from the real window, because the DPI it got can differ from the one used to size the
    // frame.
    placed_dpi_ = toolkit::WindowDpi(hwnd());
    const Areas areas = AreasAt(placed_dpi_);
    header_.Create(hwnd(), areas.header, toolkit::kHeaderId);
    buttons_.Create(hwnd(), areas.bar, *this);
    buttons_.SetButton(TLPopupBottomButtonsWnd::kCancel, tools::Translate(u"Cancel"), true);

    // Set before OnCreated and the first page's activation, so an EndRun during either is seen:
    // the window is then never shown, and the loop below does not run.
    running_ = true;
    OnCreated();
    SetActivePage(0, false);
    if (running_) {
        ShowWindow(hwnd(), SW_SHOW);
        SetForegroundWindow(hwnd());
        RestoreFocus();
        FollowFocus();
    }
    // Disabling the owner makes the wizard modal. The owner is enabled again before the window is
    // destroyed, so Windows can give the activation back to it.
    if (owner) EnableWindow(owner, FALSE);
    while (running_) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // On an error (-1), the loop also ends, but without reposting a quit.
        if (got <= 0) {
            // A quit request belongs to the loop outside; hand it on and end with what was decided so far.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // HandleKey runs before IsDialogMessageW, so Tab, Enter and Escape follow the wizard's
        // rules instead of the dialog manager's.
        if (!HandleKey(message) && !IsDialogMessageW(hwnd(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Runs after every message, since any message may have moved the focus.
        FollowFocus();
    }
    running_ = false;
    if (owner) EnableWindow(owner, TRUE);
    DestroyWindow(hwnd());
    return result_;
}

void TLWizardPopupWnd::EndRun(int result) {
    // The result is stored even when the loop is not running, so a later RunModal return reports
    // it.
    result_ = result;
    if (!running_) return;
    running_ = false;
    // The window goes when the loop ends; hiding it first costs Wine a wait for the window manager.
    PostMessageW(hwnd(), WM_NULL, 0, 0);
}

bool TLWizardPopupWnd::Finish() {
    EndRun(kFinished);
    return true;
}

void TLWizardPopupWnd::Cancel() {
    // The current page is told of the cancel and deactivated before the loop ends.
    if (TLWizardPage* page = PageAt()) {
        page->OnCancel();
        page->OnDeactivate();
    }
    EndRun(kCancelled);
}

void TLWizardPopupWnd::CloseWithResult(int result) { EndRun(result); }

void TLWizardPopupWnd::CreatePageWindow(TLWizardPage& page) {
    auto* window = dynamic_cast<TLWizardPageWnd*>(&page);
    // Only pages that are TLWizardPageWnd have a window, and each is created only once.
    if (!window || window->exists()) return;
    if (!window->Create(hwnd(), AreasAt(toolkit::WindowDpi(hwnd())).page)) return;
    // Between the header and the buttons: the order Tab and a screen reader go through the window.
    SetWindowPos(window->hwnd(), header_.hwnd(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TLWizardPopupWnd::ShowPageWindow(TLWizardPage& page, bool show) {
    auto* window = dynamic_cast<TLWizardPageWnd*>(&page);
    if (!window || !window->exists()) return;
    if (show) {
        // Only the shown page gets its id reset. A hidden page keeps the id from the last time it
        // was shown.
        SetWindowLongPtrW(window->hwnd(), GWLP_ID, toolkit::kFirstPageId + page.IndexInList());
        tools::LogFormat(u"TLWizardPopupWnd::ShowPage", u"Page %d \"%s\" shown", page.IndexInList(), page.GetTitle());
        // Asks for the focus to move to the page's starting control at the next UpdateButtons or
        // RestoreFocus.
        focus_pending_ = true;
    }
    ShowWindow(window->hwnd(), show ? SW_SHOW : SW_HIDE);
}

void TLWizardPopupWnd::UpdateButtons() {
    TLWizardPage* page = PageAt();
    if (!page || !exists()) return;
    using Bar = TLPopupBottomButtonsWnd;
    // Back and Next underline their first letter (Alt+B, Alt+N; Alt+A for Accept); Cancel has Escape.
    buttons_.SetButton(Bar::kBack, toolkit::WithAccessKey(page->GetBackText()), page->IsBackEnabled());
    // Back is shown only when the wizard has more than one page.
    buttons_.ShowBack(PageCount() > 1);
    buttons_.SetButton(Bar::kNext, toolkit::WithAccessKey(page->GetNextText()), page->IsNextEnabled());
    buttons_.SetButton(Bar::kCancel, page->GetCancelText(), page->IsCancelEnabled());
    caption_ = page->GetCaption();
    title_ = page->GetTitle();
    subtitle_ = page->GetSubtitle();
    SetWindowTextW(hwnd(), caption_.wc());
    header_.SetText(toolkit::HeaderText(title_, subtitle_));
    // The page's pane is named after the page, as a property page is.
    if (auto* window = dynamic_cast<TLWizardPageWnd*>(page); window && window->exists())
        if (toolkit::WindowText(window->hwnd()) != title_) SetWindowTextW(window->hwnd(), title_.wc());
    Relayout();
    // Pending focus is applied only once the window is visible; until then it stays pending and
    // RestoreFocus applies it.
    if (focus_pending_ && IsWindowVisible(hwnd())) {
        focus_pending_ = false;
        toolkit::FocusControl(StartingControl());
    } else if (HWND focus = GetFocus(); IsChild(hwnd(), focus) && !IsWindowEnabled(focus)) {
        // A button that had the focus has just been disabled: the keyboard goes on from where the page starts.
        toolkit::FocusControl(StartingControl());
    }
    FollowFocus();
}

void TLWizardPopupWnd::Relayout() {
    const UINT dpi = toolkit::WindowDpi(hwnd());
    // The parts only move when the DPI changes; the buttons follow their texts.
    if (dpi == placed_dpi_)
        buttons_.Layout();
    else
        PlaceParts(dpi);
}

// Pages already at this DPI are skipped. A page without a window is passed to Rescale, which
// returns at once, and it takes the current DPI when it is created.
void TLWizardPopupWnd::PlaceParts(UINT dpi) {
    placed_dpi_ = dpi;
    const Areas areas = AreasAt(dpi);
    auto place = [](HWND window, const RECT& rect) {
        SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(header_.hwnd(), areas.header);
    buttons_.Place(areas.bar);
    for (int i = 0; i < PageCount(); ++i)
        if (auto* page = dynamic_cast<TLWizardPageWnd*>(PageAt(i))) {
            if (page->dpi() != dpi) page->Rescale(areas.page, dpi);
        }
}

void TLWizardPopupWnd::SetIconFile(const TLString& path) {
    icon_file_ = path;
    LoadIcons(toolkit::WindowDpi(hwnd()));
}

void TLWizardPopupWnd::LoadIcons(UINT dpi) {
    // Nothing happens until a path is set and the window exists. Old icons are destroyed before
    // new ones replace them, so each DPI change does not leak a pair.
    if (icon_file_.empty() || !exists()) return;
    if (large_icon_) DestroyIcon(large_icon_);
    if (small_icon_) DestroyIcon(small_icon_);
    auto load = [&](int size) {
        // Icons are 32 and 16 logical pixels scaled to the DPI. If LoadImageW fails, the window
        // and header get a null icon and the header draws none.
        const int pixels = toolkit::Scale(size, dpi);
        return static_cast<HICON>(LoadImageW(nullptr, icon_file_.wc(), IMAGE_ICON, pixels, pixels, LR_LOADFROMFILE));
    };
    large_icon_ = load(32);
    small_icon_ = load(16);
    SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large_icon_));
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
    header_.SetIcon(large_icon_);
}

void TLWizardPopupWnd::OnBottomButton(TLPopupBottomButtonsWnd::Button button) {
    // Cancel bypasses the click guard, so it works even right after a page change, as long as the
    // page allows it.
    if (button == TLPopupBottomButtonsWnd::kCancel) {
        TLWizardPage* page = PageAt();
        if (page && page->IsCancelEnabled()) Cancel();
        return;
    }
    // Back and Next go through the guard, which turns away a click that arrives right after a page
    // change.
    if (!click_guard_.LetsClickThrough()) {
        tools::Log(u"TLWizardPopupWnd::OnBottomButton", u"Click right after a page change ignored");
        return;
    }
    if (button == TLPopupBottomButtonsWnd::kBack) GoBack();
    if (button == TLPopupBottomButtonsWnd::kNext) GoNext();
}

bool TLWizardPopupWnd::HandleKey(const MSG& message) {
    // Only key-downs aimed at the wizard or one of its descendants are taken. With Ctrl held, the
    // key goes to the control and the dialog manager.
    if (message.message != WM_KEYDOWN || (message.hwnd != hwnd() && !IsChild(hwnd(), message.hwnd))) return false;
    if (GetKeyState(VK_CONTROL) < 0) return false;
    switch (message.wParam) {
        case VK_TAB:
            // Taken here, before the control: a multi-line text would keep it, and the keyboard with it.
            if (HWND next = toolkit::NextTabStop(hwnd(), GetFocus(), GetKeyState(VK_SHIFT) < 0))
                toolkit::FocusControl(next);
            // Tab is always consumed, even when there is no other control to move to.
            return true;
        case VK_RETURN: {
            HWND focus = GetFocus();
            // Enter on an enabled push button clicks it through its parent's WM_COMMAND, whether
            // the parent is the wizard or a page. Anywhere else, Enter becomes IDOK, which means
            // Next.
            if (toolkit::IsPushButton(focus) && IsChild(hwnd(), focus) && IsWindowEnabled(focus))
                SendMessageW(GetParent(focus), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                             reinterpret_cast<LPARAM>(focus));
            else
                SendMessageW(hwnd(), WM_COMMAND, IDOK, 0);
            return true;
        }
        case VK_ESCAPE:
            // Escape is always consumed and treated like closing the window.
            OnCloseRequest();
            return true;
        default:
            return false;
    }
}

// Tries the page's first tab stop, then Next if it is visible and enabled, then the window itself.
HWND TLWizardPopupWnd::StartingControl() const {
    if (auto* page = dynamic_cast<TLWizardPageWnd*>(PageAt()); page && page->exists())
        if (HWND first = toolkit::FirstTabStop(page->hwnd())) return first;
    HWND next = buttons_.ButtonWindow(TLPopupBottomButtonsWnd::kNext);
    if (IsWindowVisible(next) && IsWindowEnabled(next)) return next;
    // Nothing to press (the installation runs): the window itself keeps the keys, so that Escape still asks.
    return hwnd();
}

void TLWizardPopupWnd::FollowFocus() {
    if (!exists()) return;
    HWND focus = GetFocus();
    // Does nothing unless the focus changed since the last call. A focus outside the wizard is
    // remembered as seen but changes nothing.
    if (focus == followed_focus_) return;
    followed_focus_ = focus;
    if (!focus || (focus != hwnd() && !IsChild(hwnd(), focus))) return;
    saved_focus_ = focus;
    // Enter presses the focused push button; anywhere else it presses Next, which then shows the outline.
    HWND next = buttons_.ButtonWindow(TLPopupBottomButtonsWnd::kNext);
    toolkit::MarkDefaultButton(hwnd(), toolkit::IsPushButton(focus) ? focus : next);
}

void TLWizardPopupWnd::RestoreFocus() {
    HWND saved = saved_focus_;
    const bool usable = saved && IsChild(hwnd(), saved) && IsWindowVisible(saved) && IsWindowEnabled(saved);
    // A pending page change, or a saved control that is gone, hidden, disabled or elsewhere, sends
    // the focus to the starting control instead.
    if (focus_pending_ || !usable) {
        focus_pending_ = false;
        saved = StartingControl();
    }
    toolkit::FocusControl(saved);
}

LRESULT TLWizardPopupWnd::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT colors = 0;
    // Only static and button colour requests are handled here; the page handles its own.
    if ((message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) &&
        toolkit::HandlePageColors(hwnd(), message, wparam, &colors))
        return colors;
    switch (message) {
        case WM_ACTIVATE:
            // On deactivation, the focused child is saved; on activation, the focus is restored
            // unless HIWORD says the window is minimized.
            if (LOWORD(wparam) == WA_INACTIVE) {
                if (HWND focus = GetFocus(); IsChild(hwnd(), focus)) saved_focus_ = focus;
                return 0;
            }
            if (!HIWORD(wparam)) RestoreFocus();
            return 0;
        case WM_NEXTDLGCTL: {
            // Asked by a control (a multi-line text hands Tab on this way) or by an access key of a label.
            HWND target = LOWORD(lparam) ? reinterpret_cast<HWND>(wparam)
                                         : toolkit::NextTabStop(hwnd(), GetFocus(), wparam != 0);
            if (target) toolkit::FocusControl(target);
            return 0;
        }
        case DM_GETDEFID:
            // The dialog manager is always told Next is the default button.
            return MAKELRESULT(toolkit::kNextButtonId, DC_HASDEFID);
        case WM_GETOBJECT:
            // A zero result means no dialog object was made, so default handling answers.
            if (const LRESULT object = toolkit::DialogAccessibleObject(hwnd(), wparam, lparam)) return object;
            break;
        case kGoBackMessage:
            GoBack();
            return 0;
        case kGoNextMessage:
            GoNext();
            return 0;
        case kCloseMessage:
            CloseWithResult(static_cast<int>(wparam));
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are used by Windows itself, so they are masked
            // before the comparison.
            if ((wparam & 0xFFF0) == SC_CLOSE) {
                OnCloseRequest();
                return 0;
            }
            break;
        case WM_CLOSE:
            OnCloseRequest();
            return 0;
        case WM_COMMAND:
            if (buttons_.OnCommand(wparam, lparam)) return 0;
            // IDCANCEL with notification code 0 comes from a menu or accelerator; it is treated
            // like closing the window.
            if (LOWORD(wparam) == IDCANCEL && HIWORD(wparam) == 0) {
                OnCloseRequest();
                return 0;
            }
            // Enter anywhere in the wizard means Next, as a click on it would.
            if (LOWORD(wparam) == IDOK) {
                if (IsWindowEnabled(buttons_.ButtonWindow(TLPopupBottomButtonsWnd::kNext)))
                    OnBottomButton(TLPopupBottomButtonsWnd::kNext);
                return 0;
            }
            break;
        case WM_ERASEBKGND: {
            HDC dc = reinterpret_cast<HDC>(wparam);
            const toolkit::SkinColors& colors = toolkit::Colors();
            const UINT dpi = toolkit::WindowDpi(hwnd());
            const Areas areas = AreasAt(dpi);
            RECT client;
            GetClientRect(hwnd(), &client);
            FillRect(dc, &client, toolkit::BrushOf(colors.page));
            // Rules are at least one pixel tall however small the scale.
            const int rule = std::max(1, toolkit::Scale(kRule, dpi));
            RECT top = {0, areas.header.bottom, client.right, areas.header.bottom + rule};
            RECT bottom = {0, areas.bar.top - rule, client.right, areas.bar.top};
            FillRect(dc, &top, toolkit::BrushOf(colors.line));
            FillRect(dc, &bottom, toolkit::BrushOf(colors.line));
            return 1;
        }
        case WM_DPICHANGED: {
            // lparam is the rectangle Windows suggests for the new DPI, and HIWORD(wparam) is the
            // new DPI.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            // PlaceParts is called directly because placed_dpi_ still holds the old value, and
            // every part must move to the new scale.
            PlaceParts(HIWORD(wparam));
            LoadIcons(HIWORD(wparam));
            InvalidateRect(hwnd(), nullptr, TRUE);
            return 0;
        }
        default:
            break;
    }
    return TLWindow::HandleMessage(message, wparam, lparam);
}
