#pragma once
// What the dependency step works with, handed in by the copy page: where set-up files are found and
// fetched, where the product goes, the machine facts the rules ask about, and the error text of the
// last download.

#include <cstdint>
#include <functional>

#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"
#include "core/tools/install_prompts.h"
#include "engine/copy/install_progress.h"
#include "engine/journal/journal.h"
#include "engine/pending/pending_operations.h"

namespace engine {

struct DependencyContext {
    // `changes` is the install's journal, which notes what the step puts in the product's folder (the
    // bundled media); null where nothing is journalled, said at the call.
    DependencyContext(IInstallProgress& progress_sink, PendingOperations& pending_operations,
                      journal::CJournal* changes)
        : progress(progress_sink), pending(pending_operations), journal(changes) {}

    IInstallProgress& progress;
    PendingOperations& pending;
    journal::CJournal* journal;
    // Searched in order for set-up files; a download goes into the first (each ends in a backslash).
    TLStringArray support_folders;
    // The download server's base address (product information item 15); empty: no downloads.
    TLString download_base;
    // The expected SHA-256 of a set-up file by its name; empty when none is known.
    std::function<TLString(const TLString& file_name)> expected_sha256;
    // The destination folder, with its trailing backslash.
    TLString destination;
    TLString bundled_media_folder;
    // Windows' system folder, with its trailing backslash, and the OS code of the running Windows.
    TLString system_folder;
    uint32_t os_code = 0;
    // The last download's error, translated; empty while none failed.
    TLString error_text;
    // Where questions go (a copy that failed); without them each gets its safe answer.
    tools::IInstallPrompts* prompts = nullptr;
};

}  // namespace engine
