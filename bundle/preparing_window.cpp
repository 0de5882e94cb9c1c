#include "bundle/preparing_window.h"

#include <atomic>
#include <thread>

#include "core/tools/tools.h"
#include "toolkit/controls/tl_label.h"
#include "toolkit/controls/tl_progress_bar.h"
#include "toolkit/wizard/tl_wizard_ids.h"
#include "toolkit/wizard/tl_wizard_page_wnd.h"
#include "toolkit/wizard/tl_wizard_popup_wnd.h"

namespace bundle {
namespace {

constexpr UINT kProgressMessage = WM_APP + 1;  // WPARAM: permille done
constexpr UINT kSettleButtonsMessage = WM_APP + 2;
constexpr int kWorkFailed = 3;  // a result of the window's run besides finished and cancelled

TLString Named(const char16_t* text, const TLString& product_name) {
    return TLString::Format(tools::Translate(text).view(), product_name);
}

class CPreparingPage final : public TLWizardPageWnd {
public:
    explicit CPreparingPage(const TLString& product_name) : product_name_(product_name) {}
    void SetProgress(int permille) { bar_.SetPosition(permille); }
    void OnCancel() override { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    TLString GetCaption() override { return Named(u"%s Setup", product_name_); }
    TLString GetTitle() override { return Named(u"Preparing %s Setup…", product_name_); }
    TLString GetSubtitle() override { return tools::Translate(u"Please wait while the setup files are unpacked."); }
    bool IsNextEnabled() override { return false; }

protected:
    void OnCreated() override {
        // The label comes right before the bar, so that a screen reader names the bar by it.
        label_.Create(*this, kPreparingLabelId, {20, 24, 480, 44}, tools::Translate(u"Unpacking the setup files:"));
        bar_.Create(*this, kPreparingBarId, {20, 52, 480, 70});
        SetWindowTextW(bar_.hwnd(), tools::Translate(u"Unpacking the setup files:").wc());
        bar_.SetRange(0, 1000);
    }

private:
    TLString product_name_;
    TLLabel label_;
    TLProgressBar bar_;
    std::atomic<bool> cancelled_{false};
};

class CPreparingWindow final : public TLWizardPopupWnd {
public:
    CPreparingWindow(const TLString& product_name, const PreparingWork& work) : page_(product_name), work_(work) {
        AddPage(&page_);
    }
    ~CPreparingWindow() override {
        StopWork();
        if (exists()) DestroyWindow(hwnd());
    }
    // Waits for the work to end; true when it ended done.
    bool StopWork() {
        window_ = nullptr;
        if (worker_.joinable()) worker_.join();
        return succeeded_;
    }

protected:
    void OnCreated() override {
        if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))) {
            SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        }
        PostMessageW(hwnd(), kSettleButtonsMessage, 0, 0);
        // The work reports to the window while it is there, and ends the window's run when done.
        window_ = hwnd();
        worker_ = std::thread([this] {
            succeeded_ = work_([this](int permille) {
                if (HWND window = window_.load()) PostMessageW(window, kProgressMessage, permille, 0);
                return !page_.cancelled() && window_.load();
            });
            if (HWND window = window_.load())
                PostMessageW(window, kCloseMessage, succeeded_ ? kFinished : kWorkFailed, 0);
        });
    }

    LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case kProgressMessage:
                page_.SetProgress(static_cast<int>(wparam));
                return 0;
            case kSettleButtonsMessage: {
                // Once the page is shown: nothing to go on to, so only Cancel is there, with the keyboard on it.
                ShowWindow(GetDlgItem(hwnd(), toolkit::kNextButtonId), SW_HIDE);
                SetFocus(GetDlgItem(hwnd(), toolkit::kCancelButtonId));
                return 0;
            }
            case WM_COMMAND:
                // Cancel is the one button that acts: Enter means it wherever the keyboard is, as Escape does.
                if (LOWORD(wparam) == IDOK) {
                    Cancel();
                    return 0;
                }
                break;
            default:
                break;
        }
        return TLWizardPopupWnd::HandleMessage(message, wparam, lparam);
    }

private:
    CPreparingPage page_;
    PreparingWork work_;
    std::thread worker_;
    std::atomic<HWND> window_{nullptr};
    std::atomic<bool> succeeded_{false};
};

}  // namespace

PreparingEnd RunWithPreparingWindow(const TLString& product_name, const PreparingWork& work) {
    CPreparingWindow window(product_name, work);
    const int result = window.RunModal();
    const bool succeeded = window.StopWork();
    if (result == TLWizardPopupWnd::kNotCreated) {
        // Without a window the work is still done, as in a silent run.
        tools::LogFormat(u"Bundle", u"The window could not be made (error %d)", static_cast<int>(window.creation_error()));
        return work([](int) { return true; }) ? PreparingEnd::kDone : PreparingEnd::kFailed;
    }
    if (result == TLWizardPopupWnd::kCancelled) return PreparingEnd::kCancelled;
    return succeeded ? PreparingEnd::kDone : PreparingEnd::kFailed;
}

}  // namespace bundle
