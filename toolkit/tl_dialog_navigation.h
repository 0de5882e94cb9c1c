#pragma once
// What a dialog box does for the keyboard, for windows of the toolkit that are not dialog boxes:
// the next control in Tab order, the first control of a pane, moving the focus as Tab does, and the
// push button that shows itself as the one Enter presses.

#include <windows.h>

namespace toolkit {

// The control after (or before) `from` in Tab order among the visible, enabled tab stops of `root`
// and the panes inside it, going round at the ends; null when there is none.
HWND NextTabStop(HWND root, HWND from, bool backward);
// The first visible, enabled tab stop among `pane`'s own controls; null when it has none.
HWND FirstTabStop(HWND pane);
// Gives `control` the focus as Tab does: the text of a one-line field is selected, ready to be typed over.
void FocusControl(HWND control);
// A push button (not a check box, radio button or other kind of button).
bool IsPushButton(HWND window);
// `default_button` shows the default outline, every other push button in `root` the plain one.
void MarkDefaultButton(HWND root, HWND default_button);

}  // namespace toolkit
