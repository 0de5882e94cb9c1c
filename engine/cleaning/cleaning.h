#pragma once
// Clears the install folder and the product's settings of what earlier versions left behind, before
// the new program files are copied.

#include "core/string/tl_string.h"
#include "engine/journal/journal.h"
#include "engine/pending/pending_operations.h"

namespace engine {

struct CleaningRequest {
    TLString install_folder;          // ends in a backslash
    bool holds_product = false;       // the folder already holds this product (see HoldsProduct)
    bool clean_data_folders = false;  // the product asks for "Data", "Skins" and "Stores" to go
    TLString configured_obsolete;     // ";"-separated, as the product information gives it
};

// The built-in obsolete list, the settings, the data folders, the staging folder and the finalize
// list of an earlier run, then the configured obsolete list. Folder trees and files are touched only
// in a folder that holds the product; the settings are the product's in any case. Files and trees go
// through the journal's items (set aside, so that a rollback brings them back). False when one could
// not be set aside for another reason than being in use: the install must not go on.
bool CleanInstallationDirectory(const CleaningRequest& request, PendingOperations& pending,
                                journal::CJournal* journal);

// Unregisters an obsolete COM server and removes the file; a file in use is recorded
// ("_DELETEFILE|path") to be deleted at the next start. A missing file is passed over. False when the
// file could not be removed for another reason.
bool DeleteObsoleteFile(const TLString& path, PendingOperations& pending, journal::CJournal* journal);

}  // namespace engine
