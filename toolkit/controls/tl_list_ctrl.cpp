/*
 * A checkable report list view whose rows are either group headers or items, with each row's list
 * index kept in one of two vectors. Public item indices map through item_rows_ to list rows, so
 * callers never see group rows. OnNotify keeps group rows free of check boxes by refusing
 * state-image changes, and it draws those rows in bold.
 */
#include "toolkit/controls/tl_list_ctrl.h"

#include <commctrl.h>

#include <algorithm>

#include "toolkit/wizard/tl_wizard_page_wnd.h"

namespace {

// State image 0 is no image; with LVS_EX_CHECKBOXES, 1 is unchecked and 2 is checked.
constexpr UINT kNoCheckBox = INDEXTOSTATEIMAGEMASK(0);

}  // namespace

bool TLListCtrl::Create(TLWizardPageWnd& page, int id, const RECT& logical) {
    toolkit::UseCommonControls(ICC_LISTVIEW_CLASSES);
    if (!CreateChild(page, WC_LISTVIEWW,
                     LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_VSCROLL,
                     WS_EX_CLIENTEDGE, TLString(), id, logical))
        return false;
    ListView_SetExtendedListViewStyle(hwnd(), LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    // A first width only; Place sets the real one from the client width.
    column.cx = 100;
    ListView_InsertColumn(hwnd(), 0, &column);
    Place(page.dpi());
    return true;
}

void TLListCtrl::AddGroup(const TLString& name) {
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_STATE;
    // Rows are only ever appended, so a stored row index stays valid.
    row.iItem = ListView_GetItemCount(hwnd());
    row.pszText = const_cast<wchar_t*>(name.wc());
    row.state = kNoCheckBox;
    row.stateMask = LVIS_STATEIMAGEMASK;
    const int inserted = ListView_InsertItem(hwnd(), &row);
    // Some list views give every new row a check box, whatever it was inserted with.
    ListView_SetItemState(hwnd(), inserted, kNoCheckBox, LVIS_STATEIMAGEMASK);
    group_rows_.push_back(inserted);
}

int TLListCtrl::AddItem(const TLString& text, bool checked) {
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_INDENT;
    row.iItem = ListView_GetItemCount(hwnd());
    // Items after a group are indented one level; items added before any group sit flush.
    row.iIndent = group_rows_.empty() ? 0 : 1;
    row.pszText = const_cast<wchar_t*>(text.wc());
    const int inserted = ListView_InsertItem(hwnd(), &row);
    // A failed insert is not recorded, so item indices stay contiguous.
    if (inserted < 0) return -1;
    item_rows_.push_back(inserted);
    // With one group and two items, the second item is in list row 2 but is item 1.
    SetChecked(ItemCount() - 1, checked);
    return ItemCount() - 1;
}

TLString TLListCtrl::ItemText(int index) const {
    wchar_t text[512] = {};
    ListView_GetItemText(hwnd(), item_rows_[index], 0, text, 512);
    return TLString(text);
}

bool TLListCtrl::IsChecked(int index) const { return ListView_GetCheckState(hwnd(), item_rows_[index]) == 1; }

void TLListCtrl::SetChecked(int index, bool checked) { ListView_SetCheckState(hwnd(), item_rows_[index], checked); }

bool TLListCtrl::IsGroupRow(int row) const {
    return std::find(group_rows_.begin(), group_rows_.end(), row) != group_rows_.end();
}

void TLListCtrl::Place(UINT dpi) {
    TLChildControl::Place(dpi);
    RECT client;
    GetClientRect(hwnd(), &client);
    // Room for the vertical scroll bar that a long list shows, so that no horizontal one is needed.
    const int scroll_bar = (GetWindowLongPtrW(hwnd(), GWL_STYLE) & WS_VSCROLL) ? 0 : GetSystemMetrics(SM_CXVSCROLL);
    ListView_SetColumnWidth(hwnd(), 0, client.right - scroll_bar);
}

void TLListCtrl::SetKeyboardItem(int index) {
    ListView_SetItemState(hwnd(), item_rows_[index], LVIS_FOCUSED, LVIS_FOCUSED);
}

bool TLListCtrl::OnNotify(const NMHDR& header, LRESULT* result) {
    if (header.hwndFrom != hwnd()) return false;
    if (header.code == LVN_ITEMCHANGING) {
        // A group row never gets a check box, whatever key or click would give it one.
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        *result =
            (change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_STATEIMAGEMASK) && IsGroupRow(change.iItem);
        return true;
    }
    if (header.code != NM_CUSTOMDRAW) return false;
    const auto& draw = reinterpret_cast<const NMLVCUSTOMDRAW&>(header);
    // Asking for item notifications here is what makes CDDS_ITEMPREPAINT arrive for each row.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return true;
    }
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && IsGroupRow(static_cast<int>(draw.nmcd.dwItemSpec))) {
        // This uses the bold font for the list's current DPI; CDRF_NEWFONT tells the list view
        // that the font in the DC changed.
        SelectObject(draw.nmcd.hdc, toolkit::FontsFor(toolkit::WindowDpi(hwnd())).bold);
        *result = CDRF_NEWFONT;
        return true;
    }
    *result = CDRF_DODEFAULT;
    return true;
}
