#pragma once
// The bundle's one window, drawn like the install wizard: "Preparing <product> Setup…", a bar and
// Cancel, shown while the payload is checked and unpacked. The work runs on a thread of its own, so
// that the window answers at once; Cancel (or Escape, or Enter, since Cancel is the only button that
// acts) stops it at its next piece.

#include <functional>

#include "core/string/tl_string.h"

namespace bundle {

// Stable control identifiers, for whoever drives the window (tests, screen readers).
inline constexpr int kPreparingLabelId = 0x3500;
inline constexpr int kPreparingBarId = 0x3501;

// Reports the share done, 0 to 1000; false when the person has cancelled.
using PreparingProgress = std::function<bool(int permille)>;
// The work; its result is handed back when it was not cancelled.
using PreparingWork = std::function<bool(const PreparingProgress& progress)>;

enum class PreparingEnd { kDone, kFailed, kCancelled };

// Runs `work` while the window shows; returns once the work has ended, however the window did.
PreparingEnd RunWithPreparingWindow(const TLString& product_name, const PreparingWork& work);

}  // namespace bundle
