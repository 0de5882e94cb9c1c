#pragma once
// The end of an uninstall, from a copy of the uninstaller: the uninstaller's own program cannot go
// while it runs. Rather than leave it, and with it the product's folder, for the next start of
// Windows, it hands it to a copy of itself in a fresh folder and ends; the copy waits for it, deletes
// it and the folders that waited for it, and leaves only itself for the next start.

#include <optional>
#include <vector>

#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"
#include "product/uninstall/uninstall_executor.h"

namespace uninstall {

// The switch that starts the uninstaller as such a copy; it comes first.
inline constexpr char16_t kFinishSwitch[] = u"/FinishUninstall";

// Deletes the files the executor kept for last but the running program now (the modules are unloaded
// by then), and starts the copy with the running program and the folders waiting for it. What the
// deletes came to; nothing when no copy could be started and nothing was done: the caller then
// finishes itself (CUninstallExecutor::FinishLast).
std::optional<UninstallOutcome> FinishWithCopy(const CUninstallExecutor& executor, const TLString& running_program);

// The copy's whole run, given its command line's tokens (the switch first). Returns its exit code.
int FinishAsCopy(const TLStringArray& tokens);

}  // namespace uninstall
