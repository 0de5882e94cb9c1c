#include "toolkit/controls/tl_image_static.h"

#include "core/tools/tools.h"
#include "core/xml/file_text.h"

#include "toolkit/image/tl_image_loader.h"
#include "toolkit/tl_skin_colors.h"
#include "toolkit/wizard/tl_wizard_page_wnd.h"

namespace {

// The words a picture shows, which a screen reader reads as its name: a text file beside it of the
// same name ("Promo1.png", "Promo1.txt"), its line ends read as spaces, passed through the translator
// like every text the person meets; empty when there is none.
TLString WordsOf(const TLString& picture) {
    constexpr size_t kLongestName = 1000;
    const size_t dot = picture.ReverseFind(u'.');
    const size_t slash = picture.ReverseFind(u'\\');
    if (dot == TLString::npos || (slash != TLString::npos && dot < slash)) return TLString();
    TLString words;
    if (!tlxml::ReadTextFile(picture.Left(dot) + u".txt", words)) return TLString();
    words.Replace(u"\r\n", u" ");
    words.Replace(u"\n", u" ");
    words.Trim();
    return tools::Translate(words.Left(kLongestName));
}

}  // namespace

TLImageStatic::~TLImageStatic() {
    if (bitmap_) DeleteObject(bitmap_);
}

bool TLImageStatic::Create(TLWizardPageWnd& page, int id, const RECT& logical) {
    logical_ = logical;
    // Hidden while it has no picture: an empty box is nothing to read.
    if (!CreateOfClass(L"TLImageStatic", 0, WS_CHILD, TLString(), toolkit::ScaleRect(logical, page.dpi()), page.hwnd(),
                       id))
        return false;
    page.AddControl(this);
    return true;
}

bool TLImageStatic::LoadFile(const TLString& path) {
    int width = 0;
    int height = 0;
    HBITMAP bitmap = toolkit::DecodeImageFile(path, &width, &height);
    if (!bitmap) return false;
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = bitmap;
    width_ = width;
    height_ = height;
    SetWindowTextW(hwnd(), WordsOf(path).wc());
    ShowWindow(hwnd(), SW_SHOWNA);
    InvalidateRect(hwnd(), nullptr, TRUE);
    return true;
}

void TLImageStatic::Place(UINT dpi) {
    const RECT rect = toolkit::ScaleRect(logical_, dpi);
    SetWindowPos(hwnd(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLImageStatic::Paint(HDC dc, const RECT& client) {
    FillRect(dc, &client, toolkit::BrushOf(toolkit::Colors().page));
    if (!bitmap_ || width_ <= 0 || height_ <= 0) return;
    // As large as the box allows, proportions kept, centred.
    int width = client.right;
    int height = MulDiv(height_, width, width_);
    if (height > client.bottom) {
        height = client.bottom;
        width = MulDiv(width_, height, height_);
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap_);
    SetStretchBltMode(dc, HALFTONE);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // gdi32's own entry: msimg32 is no library Windows always takes from its system folder.
    GdiAlphaBlend(dc, (client.right - width) / 2, (client.bottom - height) / 2, width, height, memory, 0, 0, width_,
                  height_, blend);
    SelectObject(memory, old);
    DeleteDC(memory);
}
