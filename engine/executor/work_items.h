#pragma once
// The executor's work items. Every kind of change an install makes to the machine is one item kind,
// with how it is done and how it is undone side by side in the item's own file (file_items,
// registry_items, ...). Doing an item notes it in the journal first and acts only once the note is
// written; undoing works from the noted entry alone, so that the same code undoes a failed run
// (CJournal::RollBack), a run that was ended half way (RollBackLeftover) and, for the uninstaller, a
// finished install's record. An item whose failure the install allows says so where it is done.

#include "engine/journal/journal_entry.h"

namespace executor {

enum class UndoResult {
    kDone,       // the change is undone, or there was nothing left of it to undo
    kAtRestart,  // the file is in use: it goes at the next start of Windows
    kLeft,       // it stays on purpose: a folder or key that holds something else now
    kFailed,     // it could not be undone
};

// Undoes one noted change.
UndoResult UndoItem(const journal::Entry& entry);

// Once the install has ended: removes what a change set aside to be able to undo it. True when a
// set-aside file is still in use and goes only at the next start of Windows.
bool DiscardItem(const journal::Entry& entry);

}  // namespace executor
