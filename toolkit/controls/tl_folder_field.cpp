/*
 * A folder text box with a button beside it that opens a folder chooser, laid out from a logical
 * rectangle and rescaled for each DPI. Create makes both windows, registers the pair with the page
 * and places them. OnCommand answers the button by calling ChooseFolder, which tries the shell's
 * IFileDialog and falls back to SHBrowseForFolderW, and writes any non-empty choice into the
 * field.
 */
#include "toolkit/controls/tl_folder_field.h"

#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <optional>

#include "core/tools/tools.h"
#include "toolkit/access_keys.h"
#include "toolkit/wizard/tl_wizard_page_wnd.h"

namespace {

constexpr int kButtonWidth = 96;
constexpr int kGap = 8;

// The shell's own chooser from Vista on: IFileDialog picking folders. Nothing when Windows has no such
// dialog; an empty text when the person cancelled it.
std::optional<TLString> PickWithFileDialog(HWND owner, const TLString& start) {
    Microsoft::WRL::ComPtr<IFileOpenDialog> dialog;
    if (FAILED(
            CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.GetAddressOf()))))
        return std::nullopt;
    DWORD options = 0;
    dialog->GetOptions(&options);
    // FOS_FORCEFILESYSTEM limits the result to file system items, so the SIGDN_FILESYSPATH name
    // asked for below exists.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOVALIDATE);
    Microsoft::WRL::ComPtr<IShellItem> folder;
    TLString existing = start;
    // The folder to install to often does not exist yet: start at the nearest one that does.
    while (!existing.empty()) {
        existing.RemoveTrailingBackslashes();
        if (SUCCEEDED(SHCreateItemFromParsingName(existing.wc(), nullptr, IID_PPV_ARGS(folder.GetAddressOf())))) {
            dialog->SetFolder(folder.Get());
            break;
        }
        // For a missing "C:\Apps\New\Sub", the text is cut at its last backslash to "C:\Apps\New",
        // then to "C:\Apps", and so on. A text with no backslash left ends the search with no
        // start folder set.
        const size_t slash = existing.ReverseFind(u'\\');
        if (slash == TLString::npos) break;
        existing.Truncate(slash);
    }
    // A cancel also comes back as an error HRESULT, so anything other than S_OK counts as no
    // choice.
    if (dialog->Show(owner) != S_OK) return TLString();
    Microsoft::WRL::ComPtr<IShellItem> chosen;
    if (FAILED(dialog->GetResult(chosen.GetAddressOf()))) return TLString();
    PWSTR path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) return TLString();
    TLString result(path);
    // GetDisplayName allocates with the COM task allocator, so the text is copied before it is
    // freed.
    CoTaskMemFree(path);
    return result;
}

}  // namespace

TLFolderField::~TLFolderField() {
    if (IsWindow(field_)) DestroyWindow(field_);
    if (IsWindow(button_)) DestroyWindow(button_);
}

bool TLFolderField::Create(TLWizardPageWnd& page, int id, int button_id, const RECT& logical, const TLString& folder) {
    logical_ = logical;
    button_id_ = button_id;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    field_ =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", folder.wc(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 0,
                        0, 0, 0, page.hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    // The key goes on the translated text: a C in either case if there is one, else its first
    // letter or digit.
    const TLString button_text = toolkit::WithAccessKey(tools::Translate(u"Change..."), u'C');
    button_ = CreateWindowExW(0, L"BUTTON", button_text.wc(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 0, 0, 0, 0, page.hwnd(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(button_id)), instance, nullptr);
    if (!field_ || !button_) return false;
    page.AddControl(this);
    Place(page.dpi());
    return true;
}

TLString TLFolderField::Folder() const { return toolkit::WindowText(field_); }

void TLFolderField::SetFolder(const TLString& folder) { SetWindowTextW(field_, folder.wc()); }

void TLFolderField::Place(UINT dpi) {
    using toolkit::Scale;
    const HFONT font = toolkit::FontsFor(dpi).normal;
    const RECT rect = toolkit::ScaleRect(logical_, dpi);
    const int button_width = Scale(kButtonWidth, dpi);
    const int height = rect.bottom - rect.top;
    SendMessageW(field_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The field takes the width left after the button and the gap. With a scaled width of 400, a
    // button of 96 and a gap of 8, it gets 296.
    SetWindowPos(field_, nullptr, rect.left, rect.top, rect.right - rect.left - button_width - Scale(kGap, dpi), height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(button_, nullptr, rect.right - button_width, rect.top, button_width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TLFolderField::OnCommand(int id, int code) {
    if (id != button_id_ || code != BN_CLICKED) return false;
    const TLString chosen = ChooseFolder();
    if (!chosen.empty()) SetFolder(chosen);
    return true;
}

TLString TLFolderField::ChooseFolder() const {
    // The field's root window owns the chooser, so the chooser is modal to that window.
    HWND owner = GetAncestor(field_, GA_ROOT);
    // An empty text, from a cancel or a failure, is returned as it is; only a nullopt leads to the
    // older browser.
    if (const std::optional<TLString> picked = PickWithFileDialog(owner, Folder())) return *picked;
    // Windows without IFileDialog: the older folder browser.
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    const TLString title = tools::Translate(u"Choose the folder to install to:");
    browse.lpszTitle = title.wc();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&browse);
    if (!list) return TLString();
    wchar_t path[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListW(list, path);
    CoTaskMemFree(list);
    return ok ? TLString(path) : TLString();
}
