/*
 * Drives the installer wizard inside a started Setup process by polling its windows. WizardDriver
 * owns the StartedProgram and keeps the wizard window that WaitForWizard found, so WaitForWizard
 * comes before the other members. Each read looks up the page shown at the time by its control id,
 * counting up from kFirstPageId. Observe records the tick at which a new page index was first
 * seen. Click and Press then wait until that page has been up for kClickSettle, so the wizard's
 * double-click guard does not swallow the input.
 */
#include "tests/support/wizard_driver.h"

#include <vector>

#include "tests/support/keyboard_driver.h"
#include "tests/support/window_driver.h"
#include "toolkit/wizard/tl_wizard_popup_wnd.h"
#include "wizard/control_ids.h"

namespace tltest {
namespace {

constexpr DWORD kPoll = 50;
// A little more than the wizard's own guard, so that a click is never taken for a double click.
constexpr uint64_t kClickSettle = TLClickGuard::kMilliseconds + 100;
// Only page ids kFirstPageId to kFirstPageId + 15 are searched; a page with a higher index is
// never reported as shown.
constexpr int kMaximumPages = 16;

// A process that can no longer be opened (already gone, or no such id) counts as ended. The wait
// of 0 only checks the state and never blocks.
bool ProcessEnded(DWORD process_id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, process_id);
    if (!process) return true;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

struct ChildSearch {
    int id;
    bool visible_only;
    HWND found;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<ChildSearch*>(parameter);
    if (GetDlgCtrlID(window) != search->id || (search->visible_only && !IsWindowVisible(window))) return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindChild(HWND parent, int id, bool visible_only) {
    if (!parent) return nullptr;
    ChildSearch search{id, visible_only, nullptr};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first visible page in index order wins; hidden pages are ignored.
HWND ShownPage(HWND wizard) {
    for (int index = 0; index < kMaximumPages; ++index)
        if (HWND page = FindChild(wizard, wizard_ids::kFirstPageId + index, true)) return page;
    return nullptr;
}

template <typename Condition>
bool PollFor(DWORD timeout_ms, Condition condition) {
    // The condition is checked before the timeout test, so a condition already true succeeds even
    // with a timeout of 0, and one last check runs once `waited` reaches the timeout.
    for (DWORD waited = 0;; waited += kPoll) {
        if (condition()) return true;
        if (waited >= timeout_ms) return false;
        Sleep(kPoll);
    }
}

}  // namespace

HWND WaitForWizard(DWORD process_id, DWORD timeout_ms) {
    HWND wizard = nullptr;
    PollFor(timeout_ms, [&] {
        HWND found = FindVisibleWindow(process_id, u"TLWizardPopupWnd");
        // A window without a shown page is not accepted yet, as its first page may still be in the
        // making.
        if (found && ShownPage(found)) wizard = found;
        // Stops early when the process has ended, returning null rather than waiting out the
        // timeout.
        return wizard != nullptr || ProcessEnded(process_id);
    });
    return wizard;
}

ProgramResult CloseWizardAndWait(StartedProgram& setup, DWORD timeout_ms) {
    if (HWND wizard = WaitForWizard(setup.id(), timeout_ms))
        PostMessageW(wizard, TLWizardPopupWnd::kCloseMessage, TLWizardPopupWnd::kCancelled, 0);
    return setup.Wait(timeout_ms);
}

WizardDriver::WizardDriver(const TLString& setup_exe, std::u16string_view arguments) : program_(setup_exe, arguments) {}

bool WizardDriver::WaitForWizard(DWORD timeout_ms) {
    wizard_ = tltest::WaitForWizard(program_.id(), timeout_ms);
    // Observing here starts the click guard's clock at the first page's appearance.
    Observe();
    return wizard_ != nullptr;
}

bool WizardDriver::HasExited() const { return ProcessEnded(program_.id()); }

TLString WizardDriver::Caption() const { return wizard_ ? WindowText(wizard_) : TLString(); }

TLString WizardDriver::Header() const { return WindowText(FindChild(wizard_, wizard_ids::kHeaderId, false)); }

TLString WizardDriver::Title() const {
    const TLString header = Header();
    // The header is split at its first newline: "Welcome\nChoose" gives the title "Welcome" and
    // the subtitle "Choose". Without a newline, the whole header is the title and the subtitle is
    // empty.
    const size_t line = header.Find(u'\n');
    return line == TLString::npos ? header : header.Left(line);
}

TLString WizardDriver::Subtitle() const {
    const TLString header = Header();
    const size_t line = header.Find(u'\n');
    return line == TLString::npos ? TLString() : header.Mid(line + 1);
}

HWND WizardDriver::Page() const { return ShownPage(wizard_); }

int WizardDriver::PageIndex() const {
    HWND page = ShownPage(wizard_);
    // The index is the page's control id minus kFirstPageId: an id of kFirstPageId + 2 gives 2.
    return page ? GetDlgCtrlID(page) - wizard_ids::kFirstPageId : -1;
}

// Observe is const but updates mutable fields. seen_index_ starts at -2, which PageIndex never
// returns, so the first call always records a time. A change to -1 (no page shown) also counts as
// a change.
void WizardDriver::Observe() const {
    const int index = PageIndex();
    if (index == seen_index_) return;
    seen_index_ = index;
    seen_at_ = GetTickCount64();
}

bool WizardDriver::WaitForPage(int index, DWORD timeout_ms) {
    return PollFor(timeout_ms, [&] {
        Observe();
        return seen_index_ == index;
    });
}

bool WizardDriver::WaitForTitle(std::u16string_view title, DWORD timeout_ms) {
    return PollFor(timeout_ms, [&] {
        Observe();
        return Title() == title;
    });
}

TLStringArray WizardDriver::PageTexts() const {
    TLStringArray texts;
    // Only direct children of the page are walked, in sibling order; with no page shown, GetWindow
    // gets null and the list is empty.
    for (HWND child = GetWindow(ShownPage(wizard_), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts.Add(ReadableText(child));
    return texts;
}

HWND WizardDriver::Control(int id) const {
    if (HWND page = ShownPage(wizard_))
        if (HWND control = FindChild(page, id, false)) return control;
    // The fallback searches every descendant of the wizard, hidden ones included, so a control of
    // a hidden page can also be found.
    return FindChild(wizard_, id, false);
}

WizardDriver::ButtonState WizardDriver::Button(int id) const {
    ButtonState state;
    HWND button = Control(id);
    if (!button) return state;
    state.exists = true;
    state.visible = IsWindowVisible(button);
    state.enabled = IsWindowEnabled(button);
    state.text = ReadableText(button);
    return state;
}

bool WizardDriver::ClickNow(int id) {
    HWND button = Control(id);
    if (!button) return false;
    // The message goes to the button's own parent, the page or the wizard, depending on where the
    // control lives.
    return PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool WizardDriver::Click(int id) {
    WaitForClickGuard();
    return ClickNow(id);
}

void WizardDriver::WaitForClickGuard() {
    // A page change during the wait resets seen_at_ through Observe and restarts the clock. After
    // four guard lengths, the caller goes ahead regardless.
    PollFor(kClickSettle * 4, [&] {
        Observe();
        return GetTickCount64() - seen_at_ >= kClickSettle;
    });
}

bool WizardDriver::Press(WORD key, std::initializer_list<WORD> modifiers) {
    WaitForClickGuard();
    return PressKey(key, modifiers);
}

int WizardDriver::FocusedId() const {
    HWND focus = FocusedWindow(wizard_);
    if (focus == wizard_) return 0;
    if (!focus || !IsChild(wizard_, focus)) return -1;
    return GetDlgCtrlID(focus);
}

bool WizardDriver::SetChecked(int id, bool checked) {
    HWND box = Control(id);
    if (!box) return false;
    // BM_SETCHECK changes the box without notifying anyone, so the BN_CLICKED that follows lets
    // the wizard react as it would to a click.
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    PostMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box));
    return true;
}

bool WizardDriver::IsChecked(int id) const {
    HWND box = Control(id);
    return box && SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool WizardDriver::SelectRadio(int first_id, int count, int id) {
    if (!Control(id)) return false;
    // When `id` is missing, the group is left untouched. Otherwise the others are cleared first,
    // each posting its notification, and `id` is set last.
    for (int other = first_id; other < first_id + count; ++other)
        if (other != id) SetChecked(other, false);
    return SetChecked(id, true);
}

bool WizardDriver::TypeText(int id, const TLString& text) {
    HWND field = Control(id);
    if (!field) return false;
    // Returns true even when the send timed out.
    SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.wc()), SMTO_ABORTIFHUNG, 5000, nullptr);
    return true;
}

TLString WizardDriver::Text(int id) const { return ReadableText(Control(id)); }

void WizardDriver::RequestClose() { PostMessageW(wizard_, WM_SYSCOMMAND, SC_CLOSE, 0); }

HWND WizardDriver::WaitForMessage(std::u16string_view title, DWORD timeout_ms) {
    return WaitForDialog(title, program_.id(), timeout_ms);
}

bool WizardDriver::AnswerMessage(std::u16string_view title, std::u16string_view button, DWORD timeout_ms) {
    HWND message = WaitForMessage(title, timeout_ms);
    return message && PressButton(message, button);
}

}  // namespace tltest
