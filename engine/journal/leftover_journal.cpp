/*
 * Rolls back a journal left by an interrupted run and then deletes the file. A missing file gives
 * false, and a file not owned by a trusted account is deleted with nothing undone. Otherwise the
 * entries are parsed, the destination is read from the journal, and each entry outside that
 * destination's scope is logged and skipped before UndoEntries runs on the rest.
 */
#include "engine/journal/leftover_journal.h"

#include <vector>

#include "core/tools/tools.h"
#include "core/windows/file_security.h"
#include "core/windows/tl_file_system.h"
#include "core/xml/file_text.h"
#include "engine/journal/entry_scope.h"
#include "engine/journal/journal.h"

namespace journal {
namespace {

constexpr char16_t kFunction[] = u"journal::RollBackLeftover";

// Registry entries show as root\\key\\name and others as their path; a created key therefore ends
// in a backslash, since its name is empty.
TLString Describe(const Entry& entry) {
    return entry.root.empty() ? entry.path : entry.root + u"\\" + entry.path + u"\\" + entry.name;
}

}  // namespace

bool RollBackLeftover(const TLString& file, const ScopeOfDestination& scope_of) {
    if (!tlwin::TLFileSystem::FileExists(file)) return false;
    if (!tlwin::IsOwnedByTrustedAccount(file)) {
        tools::Log(kFunction, u"The journal " + file + u" belongs to another account: nothing of it is undone",
                   tltools::ILogger::kWarning);
        tlwin::TLFileSystem::DeleteFile(file);
        return true;
    }
    TLString text;
    std::optional<std::vector<Entry>> entries;
    // An unreadable file or a wrong header gives no entries and no destination, so scope_of gets
    // an empty folder and the log reports 0 of 0 changes.
    if (tlxml::ReadTextFile(file, text)) entries = ParseEntries(kJournalHeader, text);
    const TLString destination = entries ? JournalDestination(text) : TLString();
    const scope::ProductScope places = scope_of(destination);
    std::vector<Entry> within;
    for (const Entry& entry : entries ? *entries : std::vector<Entry>()) {
        if (IsWithinScope(entry, places))
            within.push_back(entry);
        else
            tools::Log(kFunction, u"Left alone (outside the places of its install): " + Describe(entry),
                       tltools::ILogger::kWarning);
    }
    tools::LogFormat(kFunction, u"An earlier run into \"%s\" ended half way: undoing %d of its %d changes", destination,
                     static_cast<int>(within.size()), entries ? static_cast<int>(entries->size()) : 0);
    UndoEntries(within);
    tlwin::TLFileSystem::DeleteFile(file);
    return true;
}

}  // namespace journal
