#pragma once
// TLPopupBottomButtonsWnd: the bar at the bottom of a wizard with Back, Next and Cancel on the right
// and a short note on the left. A click is handed to the listener; the bar decides nothing itself.
// Its buttons and note are children of the wizard window itself, laid out in the bar's area: a pane
// of their own would only be one more unnamed object for a screen reader to pass through, and the
// wizard's keyboard handling finds the buttons as its own controls.

#include <windows.h>

#include "core/string/tl_string.h"

class TLPopupBottomButtonsWnd {
public:
    enum Button { kBack, kNext, kCancel, kButtonCount };

    class Listener {
    public:
        virtual void OnBottomButton(Button button) = 0;

    protected:
        ~Listener() = default;
    };

    // Makes the buttons and the note as children of `parent`, laid out in `area` of its client area.
    bool Create(HWND parent, const RECT& area, Listener& listener);
    // Takes effect in the layout at the next Layout(). The text may carry an access key ("&").
    void SetButton(Button button, const TLString& text, bool enabled);
    void SetButtonEnabled(Button button, bool enabled);
    // Back takes part in the bar only when there is somewhere to go back to.
    void ShowBack(bool shown);
    // An empty note is hidden, so that nothing without words stands in the bar.
    void SetNote(const TLString& text);
    HWND ButtonWindow(Button button) const { return buttons_[button]; }
    // Moves the bar to another area (after a DPI change) and lays it out again.
    void Place(const RECT& area);
    // Lays the buttons out again (after a text or DPI change).
    void Layout();
    // A WM_COMMAND the parent received: true when it was a click on one of the bar's buttons.
    bool OnCommand(WPARAM wparam, LPARAM lparam);

private:
    HWND parent_ = nullptr;
    RECT area_{};
    Listener* listener_ = nullptr;
    HWND buttons_[kButtonCount] = {};
    HWND note_ = nullptr;
    bool back_shown_ = true;
};
