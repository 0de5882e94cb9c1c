/*
 * A group of radio buttons, each with a wrapped description beneath it, stacked top to bottom from
 * a logical rectangle. Create makes all the buttons first and all the descriptions after them, so
 * the buttons are consecutive for the arrow keys. It then registers with the page, places the
 * items and selects the first. Place stacks each button over its measured description, and Select
 * keeps the checked button as the only tab stop.
 */
#include "toolkit/controls/tl_radio_group.h"

#include "toolkit/wizard/tl_wizard_page_wnd.h"

namespace {

constexpr int kRadioHeight = 20;
constexpr int kDescriptionIndent = 20;
constexpr int kItemGap = 10;

// The height `text` needs when wrapped at `width` pixels in `font`.
int WrappedHeight(HWND window, HFONT font, const TLString& text, int width) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    RECT box = {0, 0, width, 0};
    // DT_CALCRECT only measures: it sets box.bottom to the wrapped height without drawing.
    // DT_NOPREFIX matches the descriptions' SS_NOPREFIX, so an "&" is counted as a character.
    DrawTextW(dc, text.wc(), -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return box.bottom;
}

}  // namespace

TLRadioGroup::~TLRadioGroup() {
    for (const Item& item : items_) {
        // IsWindow skips handles that are null or already gone, such as those left by a failed
        // Create.
        if (IsWindow(item.radio)) DestroyWindow(item.radio);
        if (IsWindow(item.description)) DestroyWindow(item.description);
    }
}

bool TLRadioGroup::Create(TLWizardPageWnd& page, int first_id, const RECT& logical,
                          const std::vector<Choice>& choices) {
    logical_ = logical;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The buttons one after the other, the descriptions after them: the arrow keys go from button to
    // button within the group, which the first description ends.
    for (size_t i = 0; i < choices.size(); ++i) {
        const DWORD group = i == 0 ? WS_GROUP : 0;
        HWND radio = CreateWindowExW(0, L"BUTTON", choices[i].name.wc(),
                                     WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | group, 0, 0, 0, 0, page.hwnd(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(first_id + i)), instance, nullptr);
        if (!radio) return false;
        items_.push_back({radio, nullptr});
    }
    for (size_t i = 0; i < choices.size(); ++i) {
        // WS_GROUP on the first description closes the buttons' group, so the arrow keys stop at
        // the last button.
        const DWORD group = i == 0 ? WS_GROUP : 0;
        items_[i].description =
            CreateWindowExW(0, L"STATIC", choices[i].description.wc(),
                            WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | group, 0, 0, 0, 0, page.hwnd(), nullptr,
                            instance, nullptr);
        if (!items_[i].description) return false;
    }
    page.AddControl(this);
    Place(page.dpi());
    // With no choices, this checks nothing, and Selected returns -1.
    Select(0);
    return true;
}

// The check state is read back from the buttons, because BS_AUTORADIOBUTTON clicks change it
// without going through Select.
int TLRadioGroup::Selected() const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (SendMessageW(items_[i].radio, BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<int>(i);
    return -1;
}

// The selected button is the group's tab stop, as in a dialog box: Tab comes to the choice made.
void TLRadioGroup::Select(int index) {
    for (size_t i = 0; i < items_.size(); ++i) {
        const bool selected = static_cast<int>(i) == index;
        SendMessageW(items_[i].radio, BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
        const LONG_PTR style = GetWindowLongPtrW(items_[i].radio, GWL_STYLE);
        // Tab then lands only on the checked button.
        SetWindowLongPtrW(items_[i].radio, GWL_STYLE, selected ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

void TLRadioGroup::Place(UINT dpi) {
    using toolkit::Scale;
    const toolkit::Fonts& fonts = toolkit::FontsFor(dpi);
    const int left = Scale(logical_.left, dpi);
    const int width = Scale(logical_.right - logical_.left, dpi);
    const int indent = Scale(kDescriptionIndent, dpi);
    int y = Scale(logical_.top, dpi);
    for (const Item& item : items_) {
        SendMessageW(item.radio, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.bold), FALSE);
        SetWindowPos(item.radio, nullptr, left, y, width, Scale(kRadioHeight, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
        // With scaled values of 20 for the button, a 34-pixel description and a gap of 10, each
        // item moves y down by 64.
        y += Scale(kRadioHeight, dpi);
        // The description is measured in the font it is about to receive, so the height matches
        // after a DPI change.
        const int height =
            WrappedHeight(item.description, fonts.normal, toolkit::WindowText(item.description), width - indent);
        SendMessageW(item.description, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.normal), FALSE);
        SetWindowPos(item.description, nullptr, left + indent, y, width - indent, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        y += height + Scale(kItemGap, dpi);
    }
}
