/*
 * Undoes the planned steps in the order given, mostly through executor::UndoItem, and counts what
 * could not be undone in outcome_. Files that go only at the next start are kept in
 * going_at_restart_, so a folder holding nothing else can be scheduled to go then as well. Folders
 * and keys that stay are queued in folders_waiting_ and keys_waiting_ for another try. Apply skips
 * the files kept for last. FinishLast deletes them and then retries the waiting folders, so it
 * comes after everything that queues a folder.
 */
#include "product/uninstall/uninstall_executor.h"

#include <windows.h>

#include <algorithm>

#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/folder_entries.h"
#include "core/windows/registry.h"
#include "core/windows/run_program.h"
#include "core/windows/tl_file_system.h"
#include "engine/executor/work_items.h"
#include "engine/journal/registry_state.h"
#include "shell/registry/registry_changes.h"

namespace uninstall {
namespace {

constexpr char16_t kFunction[] = u"Uninstall";

// Works on a copy so the entry's recorded path is unchanged, e.g. "C:\P\" becomes "C:\P".
TLString WithoutBackslash(const TLString& path) {
    TLString trimmed = path;
    return trimmed.RemoveTrailingBackslashes();
}

// An empty name is the key's default value, e.g. root "HKLM", path "Software\P", name "" gives
// "HKLM\Software\P\(default)".
TLString ValueName(const journal::Entry& entry) {
    return entry.root + u"\\" + entry.path + u"\\" + (entry.name.empty() ? TLString(u"(default)") : entry.name);
}

}  // namespace

CUninstallExecutor::CUninstallExecutor(std::vector<TLString> last_files) : last_files_(std::move(last_files)) {}

// Compares without case, the way Windows compares paths.
bool CUninstallExecutor::IsLast(const TLString& path) const {
    return std::any_of(last_files_.begin(), last_files_.end(),
                       [&](const TLString& last) { return last.EqualsNoCase(path); });
}

// going_at_restart_ orders with NoCase, so a path given in a different case still matches.
bool CUninstallExecutor::IsGone(const TLString& file) const {
    return !tlwin::TLFileSystem::FileExists(file) || going_at_restart_.count(file) != 0;
}

void CUninstallExecutor::Apply(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
            // A library that is already gone is skipped. A failed unregistration is neither logged
            // nor counted.
            case StepKind::kUnregisterServer:
                if (tlwin::TLFileSystem::FileExists(step.entry.path) &&
                    executor::UndoItem(step.entry) == executor::UndoResult::kDone)
                    tools::LogFormat(kFunction, u"Registration taken back: %s", step.entry.path);
                break;
            case StepKind::kDeleteFile:
                RemoveFile(step.entry);
                break;
            case StepKind::kRemoveFolder:
                RemoveFolder(step.entry);
                break;
            // The result is ignored: a font that stays announced is not counted as a failure.
            case StepKind::kTakeBackFont:
                executor::UndoItem(step.entry);
                break;
            case StepKind::kRemoveDriver:
                // Best effort: a package installer that is gone or refuses must not keep the product
                // from being removed.
                if (executor::UndoItem(step.entry) != executor::UndoResult::kDone)
                    tools::Log(kFunction, u"The driver could not be removed by " + step.entry.path,
                               tltools::ILogger::kWarning);
                break;
            case StepKind::kRestoreValue:
                RestoreValue(step.entry);
                break;
            case StepKind::kDeleteKey:
                DeleteKey(step.entry, true);
                break;
            // Registry entries have no path, so their value name is logged instead.
            case StepKind::kLeaveAlone:
                tools::Log(kFunction,
                           TLString::Format(u"Left alone (%s): %s", step.reason,
                                            step.entry.path.empty() ? ValueName(step.entry) : step.entry.path),
                           tltools::ILogger::kWarning);
                break;
        }
    }
}

// A record names no set-aside file: undoing a file the install put there removes it.
void CUninstallExecutor::RemoveFile(const journal::Entry& entry) {
    // Files kept for last are left to FinishLast.
    if (IsLast(entry.path)) return;
    switch (executor::UndoItem(entry)) {
        case executor::UndoResult::kDone:
        // kLeft is not counted as a failure.
        case executor::UndoResult::kLeft:
            return;
        case executor::UndoResult::kAtRestart:
            // Remembered so that a folder holding only such files can go at the next start too.
            going_at_restart_.insert(entry.path);
            outcome_.restart_needed = true;
            tools::LogFormat(kFunction, u"In use, deleted at the next start: %s", entry.path);
            return;
        case executor::UndoResult::kFailed:
            break;
    }
    // Only kFailed gets here and counts against the outcome.
    ++outcome_.failures;
    tools::Log(kFunction,
               TLString::Format(u"Cannot delete (error %d): %s", static_cast<int>(GetLastError()), entry.path),
               tltools::ILogger::kError);
}

void CUninstallExecutor::RemoveFolder(const journal::Entry& entry) {
    const TLString folder = WithoutBackslash(entry.path);
    // A folder that is already gone is neither queued nor counted.
    if (!tlwin::TLFileSystem::FolderExists(folder)) return;
    if (RemoveFolderNowOrAtRestart(folder)) return;
    // It may hold no more than the files kept for last.
    folders_waiting_.push_back(folder);
    tools::LogFormat(kFunction, u"Not empty, stays: %s", folder);
}

bool CUninstallExecutor::RemoveFolderNowOrAtRestart(const TLString& folder) {
    // First tries removing it now, as undoing a created folder.
    if (executor::UndoItem(journal::PathEntry(journal::EntryKind::kCreatedFolder, folder)) == executor::UndoResult::kDone)
        return true;
    bool all_going = true;
    // Stops at the first entry not going at the next start. For "a.dll" (scheduled) and then
    // "b.txt" (not), all_going ends false. With no entries at all it stays true.
    tlwin::ForEachEntry(folder, [&](const TLString& name, DWORD) {
        all_going = going_at_restart_.count(folder + u"\\" + name) != 0;
        return all_going;
    });
    // An empty target asks Windows to delete the folder at the next start. Failing that, the
    // folder stays.
    if (!all_going || !tlwin::MoveFileOnRestart(folder, TLString())) return false;
    // Recorded so that a parent folder sees this one as going too.
    going_at_restart_.insert(folder);
    return true;
}

void CUninstallExecutor::RestoreValue(const journal::Entry& entry) {
    const HKEY root = journal::RootOfWord(entry.root);
    const journal::ValueState now = journal::ReadValueState(root, entry.path, entry.name);
    const TLString backup_name = shell::BackupValueName(entry.name);
    // Reads the backup the shell kept under a derived name next to the value.
    const journal::ValueState backup = journal::ReadValueState(root, entry.path, backup_name);
    bool restored = true;
    const auto undo = [](const journal::Entry& change) { return executor::UndoItem(change) == executor::UndoResult::kDone; };
    // Each decision's effect on failures: kAsBefore and kChangedSince change nothing and count
    // nothing.
    switch (DecideValueUndo(entry, now, backup)) {
        case ValueUndo::kAsBefore:
            return;
        case ValueUndo::kChangedSince:
            tools::LogFormat(kFunction, u"Changed by another program since the install, stays: %s", ValueName(entry));
            return;
        case ValueUndo::kPutBackup: {
            // The other program's value was there before; its backup was not.
            journal::Entry from_backup = entry, backup_made = entry;
            from_backup.earlier = backup;
            backup_made.name = backup_name;
            backup_made.earlier = journal::ValueState{};
            restored = undo(from_backup) && undo(backup_made);
            break;
        }
        case ValueUndo::kPutBack:
            restored = undo(entry);
            break;
    }
    if (restored) return;
    ++outcome_.failures;
    tools::Log(kFunction, u"Cannot put back " + ValueName(entry), tltools::ILogger::kError);
}

// A value another program added, or one the install found changed, keeps the key.
void CUninstallExecutor::DeleteKey(const journal::Entry& entry, bool log) {
    // A key that cannot be deleted yet is queued for DeleteKeysLeftBehind.
    if (executor::UndoItem(entry) == executor::UndoResult::kDone) return;
    keys_waiting_.push_back(entry);
    if (log) tools::LogFormat(kFunction, u"Not empty, stays: %s\\%s", entry.root, entry.path);
}

void CUninstallExecutor::DeleteKeysLeftBehind() {
    std::vector<journal::Entry> keys;
    // The swap empties the queue first, so a key that fails again is queued once more rather than
    // retried forever. The second pass does not log.
    keys.swap(keys_waiting_);
    for (const journal::Entry& key : keys) DeleteKey(key, false);
}

void CUninstallExecutor::FinishLast(const TLString& running_program) {
    for (const TLString& file : last_files_) {
        // A file that is already missing, or deleted now, needs nothing more.
        if (!tlwin::TLFileSystem::FileExists(file) || tlwin::TLFileSystem::DeleteFile(file)) continue;
        // A file that can be neither deleted nor scheduled is the only failure counted here.
        if (!tlwin::MoveFileOnRestart(file, TLString())) {
            ++outcome_.failures;
            continue;
        }
        going_at_restart_.insert(file);
        // The running program cannot delete itself, so only another file waiting for the next
        // start sets restart_needed.
        if (!file.EqualsNoCase(running_program)) outcome_.restart_needed = true;
    }
    // The result is ignored: waiting folders that stay are not counted.
    for (const TLString& folder : folders_waiting_) RemoveFolderNowOrAtRestart(folder);
}

}  // namespace uninstall
