/*
 * Asks the user, in a one-page wizard popup, to confirm removing the product, and reports whether
 * they also chose to remove their library and settings. ConfirmUninstall builds the window, and
 * the window owns the page. The page makes its question label and checkbox when it is created, and
 * stores the checkbox state only in OnLeaveNext, behind the button labelled "Uninstall". The
 * window takes its icon from the program folder's art when it finds one. Only a finished wizard
 * counts as confirmation; a window that could not be made is logged and counts as a refusal.
 */
#include "product/uninstall/uninstall_confirmation.h"

#include "core/process/tl_process_info_block.h"
#include "core/tools/tools.h"
#include "toolkit/access_keys.h"
#include "toolkit/controls/tl_check_box.h"
#include "toolkit/controls/tl_label.h"
#include "toolkit/tl_art.h"
#include "toolkit/wizard/tl_wizard_page_wnd.h"
#include "toolkit/wizard/tl_wizard_popup_wnd.h"

namespace uninstall {
namespace {

// Translates the pattern before inserting the name, so a translation keeps its %s: "Uninstall %s"
// with product "X" gives the translated "Uninstall X".
TLString Named(const char16_t* text, const TLString& product_name) {
    return TLString::Format(tools::Translate(text).view(), product_name);
}

class CUninstallPage final : public TLWizardPageWnd {
public:
    explicit CUninstallPage(const TLString& product_name) : product_name_(product_name) {}
    bool remove_user_data() const { return remove_user_data_; }

    // The window takes its caption from the page shown, as the wizard does.
    TLString GetCaption() override { return product_name_ + u" - " + tools::Translate(u"Uninstall"); }
    TLString GetTitle() override { return Named(u"Uninstall %s", product_name_); }
    TLString GetSubtitle() override { return Named(u"Remove %s from your computer.", product_name_); }
    TLString GetNextText() override { return tools::Translate(u"Uninstall"); }
    bool OnLeaveNext() override {
        // The hwnd test gives false when the checkbox was never created, so no state is read from
        // a control that does not exist.
        remove_user_data_ = user_data_.hwnd() && user_data_.IsChecked();
        return true;
    }

protected:
    void OnCreated() override {
        question_.Create(*this, kQuestionLabelId, {20, 24, 480, 60},
                         Named(u"Are you sure you want to remove %s and all of its components?", product_name_));
        user_data_.Create(*this, kRemoveUserDataCheckId, {20, 76, 480, 100},
                          toolkit::WithAccessKey(tools::Translate(u"Also remove my library and settings")), false);
    }

private:
    TLString product_name_;
    TLLabel question_;
    TLCheckBox user_data_;
    bool remove_user_data_ = false;
};

class CUninstallWindow final : public TLWizardPopupWnd {
public:
    explicit CUninstallWindow(const TLString& product_name) : page_(product_name) { AddPage(&page_); }
    // Destroys the window if RunModal left it existing.
    ~CUninstallWindow() override {
        if (exists()) DestroyWindow(hwnd());
    }
    const CUninstallPage& page() const { return page_; }

protected:
    void OnCreated() override {
        const TLString program_folder =
            BlockString(TLProcessInfoBlock::Get(), TLProcessInfoBlock::kProgramFolder);
        const TLString icon = toolkit::FindArt(program_folder, u"Application.ico");
        // With no icon found, the window keeps its default icon.
        if (!icon.empty()) SetIconFile(icon);
    }

private:
    CUninstallPage page_;
};

}  // namespace

bool ConfirmUninstall(const TLString& product_name, bool* remove_user_data) {
    CUninstallWindow window(product_name);
    const int result = window.RunModal();
    *remove_user_data = window.page().remove_user_data();
    if (result == TLWizardPopupWnd::kNotCreated)
        tools::LogFormat(u"ConfirmUninstall", u"The window could not be made (error %d)",
                         static_cast<int>(window.creation_error()));
    // Every other result, kNotCreated included, returns false.
    return result == TLWizardPopupWnd::kFinished;
}

}  // namespace uninstall
