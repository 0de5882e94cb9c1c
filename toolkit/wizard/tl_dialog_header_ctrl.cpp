/*
 * Paints the wizard's header band: background, an optional icon at the right edge, then the
 * formatted text. The text is parsed into lines of runs, drawn left to right within a line and
 * line by line downward. SetText and SetIcon only store their value and invalidate the window.
 * Paint parses the text again and takes every size from the window's current DPI, so a DPI change
 * needs nothing but a repaint.
 */
#include "toolkit/wizard/tl_dialog_header_ctrl.h"

#include <algorithm>

#include "toolkit/header_markup.h"
#include "toolkit/tl_metrics.h"
#include "toolkit/tl_skin_colors.h"

namespace {

// The layout values below are logical pixels, scaled to the window's DPI at each paint.
constexpr int kPadding = 20;
constexpr int kTop = 11;
constexpr int kIndent = 16;
constexpr int kLineGap = 3;
constexpr int kIconSize = 32;

}  // namespace

bool TLDialogHeaderCtrl::Create(HWND parent, const RECT& rect, int id) {
    // The window starts with no text; SetText gives it the plain text.
    return CreateOfClass(L"TLDialogHeaderCtrl", 0, WS_CHILD | WS_VISIBLE, TLString(), rect, parent, id);
}

void TLDialogHeaderCtrl::SetText(const TLString& formatted) {
    // Identical text returns early, so the window text is not set again and no repaint is asked
    // for.
    if (formatted == text_) return;
    text_ = formatted;
    // Its name, as a screen reader reads it: the words without the formatting.
    SetWindowTextW(hwnd(), toolkit::PlainText(toolkit::ParseMarkup(text_)).wc());
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void TLDialogHeaderCtrl::SetIcon(HICON icon) {
    icon_ = icon;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void TLDialogHeaderCtrl::Paint(HDC dc, const RECT& client) {
    const UINT dpi = toolkit::WindowDpi(hwnd());
    const toolkit::SkinColors& colors = toolkit::Colors();
    const toolkit::Fonts& fonts = toolkit::FontsFor(dpi);
    FillRect(dc, &client, toolkit::BrushOf(colors.header));

    // The text's right limit: padding is taken from the right edge, and an icon takes its size
    // plus another padding.
    int right = client.right - toolkit::Scale(kPadding, dpi);
    if (icon_) {
        const int size = toolkit::Scale(kIconSize, dpi);
        right -= size;
        // The icon is centred vertically in the band.
        DrawIconEx(dc, right, (client.bottom - size) / 2, icon_, size, size, 0, nullptr, DI_NORMAL);
        right -= toolkit::Scale(kPadding, dpi);
    }

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colors.header_text);
    int y = toolkit::Scale(kTop, dpi);
    bool first = true;
    for (const toolkit::MarkupLine& line : toolkit::ParseMarkup(text_)) {
        // Each tab of indent moves the line right by kIndent. For example, indent 1 starts at 20 +
        // 16 = 36 logical pixels before scaling.
        int x = toolkit::Scale(kPadding + kIndent * line.indent, dpi);
        int height = 0;
        for (const toolkit::MarkupRun& run : line.runs) {
            // The first line is the title: its bold stretches are drawn in the title font.
            HFONT font = run.bold ? (first ? fonts.title : fonts.bold) : fonts.normal;
            HGDIOBJ old = SelectObject(dc, font);
            // A line of one stretch (the usual subtitle) wraps rather than being cut.
            const UINT format = DT_NOPREFIX | (line.runs.size() == 1 ? DT_WORDBREAK : DT_SINGLELINE | DT_END_ELLIPSIS);
            RECT box = {x, y, right, client.bottom};
            // The first pass only measures. The measured right edge is then clamped to the text
            // limit, so the drawing pass cuts a long single-line run with an ellipsis, or wraps a
            // lone run inside the band.
            DrawTextW(dc, run.text.wc(), static_cast<int>(run.text.length()), &box, format | DT_CALCRECT);
            box.right = std::min<LONG>(box.right, right);
            DrawTextW(dc, run.text.wc(), static_cast<int>(run.text.length()), &box, format);
            SelectObject(dc, old);
            // The next run starts where this one ended, and the line is as tall as its tallest
            // run.
            x = box.right;
            height = std::max<int>(height, box.bottom - box.top);
        }
        // The next line starts below the tallest run of this line, plus the line gap.
        y += height + toolkit::Scale(kLineGap, dpi);
        first = false;
    }
}
