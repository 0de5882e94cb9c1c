/*
 * Sends the undo of a journal entry to the item function for its kind through one table, and
 * removes what the set-aside kinds left behind once the install has ended. A compile-time check
 * makes sure that every kind from 0 through journal::kLastEntryKind has a row in the table.
 */
#include "engine/executor/work_items.h"

#include <array>

#include "engine/executor/driver_items.h"
#include "engine/executor/file_items.h"
#include "engine/executor/registration_items.h"
#include "engine/executor/registry_items.h"
#include "engine/executor/settings_items.h"

namespace executor {
namespace {

using journal::EntryKind;

struct ItemUndo {
    EntryKind kind;
    UndoResult (*undo)(const journal::Entry&);
};

// One row per kind of change.
constexpr std::array<ItemUndo, 13> kUndos{{
    {EntryKind::kCreatedFolder, UndoCreatedFolder},
    {EntryKind::kCreatedFile, UndoCreatedFile},
    {EntryKind::kReplacedFile, UndoSetAsideFile},
    {EntryKind::kMovedFileAside, UndoSetAsideFile},
    {EntryKind::kMovedTreeAside, UndoSetAsideTree},
    {EntryKind::kAnnouncedFont, UndoFont},
    {EntryKind::kCreatedKey, UndoCreatedKey},
    {EntryKind::kRegistryValue, UndoRegistryValue},
    {EntryKind::kRegisteredServer, UndoRegisteredServer},
    {EntryKind::kUnregisteredServer, UndoUnregisteredServer},
    {EntryKind::kDelayedMove, UndoDelayedMove},
    {EntryKind::kSetting, UndoSetting},
    {EntryKind::kInstalledDriver, UndoInstalledDriver},
}};

constexpr bool EveryKindHasItsUndo() {
    // Each integer from 0 through kLastEntryKind must match a row's kind; a kind left without a
    // row fails the static_assert below and stops the build.
    for (int kind = 0; kind <= static_cast<int>(journal::kLastEntryKind); ++kind) {
        bool found = false;
        for (const ItemUndo& row : kUndos) found = found || static_cast<int>(row.kind) == kind;
        if (!found) return false;
    }
    return true;
}
static_assert(EveryKindHasItsUndo(), "a kind of change without its undo");

}  // namespace

UndoResult UndoItem(const journal::Entry& entry) {
    for (const ItemUndo& row : kUndos)
        if (row.kind == entry.kind) return row.undo(entry);
    // Reached only for a kind value that no row holds, such as one outside the checked range.
    return UndoResult::kFailed;
}

bool DiscardItem(const journal::Entry& entry) {
    switch (entry.kind) {
        // Only the three set-aside kinds leave something to remove. Every other kind gives false,
        // with nothing kept for a restart.
        case EntryKind::kReplacedFile:
        case EntryKind::kMovedFileAside:
        case EntryKind::kMovedTreeAside:
            return DiscardSetAside(entry);
        default:
            return false;
    }
}

}  // namespace executor
