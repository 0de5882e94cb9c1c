#pragma once
// A line or paragraph of text on a page; it wraps at its width.

#include "toolkit/tl_control.h"

class TLLabel : public TLChildControl {
public:
    bool Create(TLWizardPageWnd& page, int id, const RECT& logical, const TLString& text,
                toolkit::FontKind font = toolkit::FontKind::kNormal) {
        return CreateChild(page, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, text, id, logical, font);
    }
    // A label that names the control made right after it: a screen reader reads it as that control's
    // name, and its access key ("&" in `text`) moves the focus there.
    bool CreateNaming(TLWizardPageWnd& page, int id, const RECT& logical, const TLString& text) {
        return CreateChild(page, L"STATIC", SS_LEFT, 0, text, id, logical);
    }
};
