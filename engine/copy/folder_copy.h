#pragma once
// Copies a whole folder of the distribution into place, file by file, with progress in bytes.

#include <vector>

#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"
#include "engine/copy/copy_mode.h"
#include "engine/copy/copy_plan.h"
#include "engine/copy/file_copier.h"
#include "engine/copy/install_progress.h"

namespace engine {

// What a folder copy will do, found from what both folders hold now: each file's action in copy
// order, and the folders below `destination` (relative, each ending in a backslash; "" for
// `destination` itself) that the copy makes, parents first.
struct FolderCopyPlan {
    std::vector<FileAction> files;
    std::vector<FileFacts> facts;  // what decided files[i]
    std::vector<TLString> new_folders;
    uint64_t total_bytes = 0;
};
FolderCopyPlan PlanFolderCopyHere(const TLString& source, const TLString& destination, CopyMode mode,
                                  const CFileCopier& copier, bool collecting);

// Every file below `source` goes to the same place below `destination` (both end in a backslash),
// as planned from what both folders hold. The bar runs from 0 to 100 by the bytes done; the window's
// messages are dispatched before each file. False when a file could not be put in place and the
// person chose Cancel.
bool CopyFolder(const TLString& source, const TLString& destination, CopyMode mode, IInstallProgress& progress,
                CFileCopier& copier, TLStringArray* register_list);

}  // namespace engine
