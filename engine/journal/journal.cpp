/*
 * Keeps the running install's journal. Each Note call formats an entry, appends it to the open
 * journal file and keeps it in entries_; Start must come first to open the file. After that,
 * RollBack undoes entries_ last first through UndoEntries. Commit instead joins the entries with
 * any earlier record and writes the lasting ones through ReplaceRecord and WriteRecord. It then
 * discards the set-aside items and deletes the journal. ReadRecord, AddToRecord, SetRecordAside
 * and AsideName work on the record in the install folder.
 */
#include "engine/journal/journal.h"

#include "core/tools/tools.h"
#include "core/windows/file_attributes.h"
#include "core/windows/file_operations.h"
#include "core/windows/file_security.h"
#include "core/windows/registry.h"
#include "core/windows/tl_file_system.h"
#include "core/xml/file_text.h"
#include "engine/executor/file_items.h"
#include "engine/executor/work_items.h"
#include "engine/journal/registry_state.h"

namespace journal {
namespace {

// The record written line by line: an install of thousands of files needs no second copy of it.
bool WriteRecord(const TLString& path, const std::vector<Entry>& entries) {
    // The file is opened with no share mode, unlike the journal in Start, which lets readers in.
    HANDLE file = tlwin::CreateFileToWrite(path, 0);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = true;
    std::string buffer = TLString(kRecordHeader).ToUtf8() + "\r\n";
    const auto flush = [&] {
        // Once an append fails, written stays false and later flushes skip the write because &&
        // short-circuits; the buffer is cleared either way.
        written = written && tlwin::AppendToFile(file, buffer.data(), buffer.size());
        buffer.clear();
    };
    for (const size_t position : LastingPositions(entries)) {
        const Entry& entry = entries[position];
        const HKEY root = RootOfWord(entry.root);
        // When a registry value's written state is unknown, it is read now into a copy, so the
        // caller's entry is left as it is. A root word RootOfWord cannot map leaves the entry
        // unchanged.
        if (entry.kind == EntryKind::kRegistryValue && !entry.written && root) {
            Entry with_written = entry;
            with_written.written = ReadValueState(root, entry.path, entry.name);
            buffer += (FormatLastingEntry(with_written) + u"\r\n").ToUtf8();
        } else {
            buffer += (FormatLastingEntry(entry) + u"\r\n").ToUtf8();
        }
        // The text goes out in chunks of about 64 KiB, so the buffer never holds the whole record.
        if (buffer.size() >= 64 * 1024) flush();
    }
    flush();
    // FlushFileBuffers runs even after a failed append, because it stands first in the &&
    // expression.
    written = FlushFileBuffers(file) && written;
    CloseHandle(file);
    return written;
}

// A temporary file renamed over the record, so that a record is never half written.
bool ReplaceRecord(const TLString& record, const std::vector<Entry>& entries) {
    const TLString temporary = record + u".tmp";
    // The rename happens only after a full write, so on failure the record keeps its old contents
    // and the temporary file is deleted.
    const bool written = WriteRecord(temporary, entries) && tlwin::MoveFileOver(temporary, record);
    if (!written) {
        tools::LogFormat(u"journal::WriteRecord", u"Error %d writing the install record %s",
                         static_cast<int>(GetLastError()), record);
        tlwin::TLFileSystem::DeleteFile(temporary);
    }
    return written;
}

}  // namespace

void UndoEntries(const std::vector<Entry>& entries) {
    // Undoing in reverse order means a file is undone before the folder it was created in.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const executor::UndoResult result = executor::UndoItem(*entry);
        if (result == executor::UndoResult::kFailed)
            tools::LogFormat(u"CJournal::RollBack", u"Error %d undoing the change of %s", static_cast<int>(GetLastError()),
                             entry->name.empty() ? entry->path : entry->path + u"\\" + entry->name);
        else if (result == executor::UndoResult::kLeft)
            tools::LogFormat(u"CJournal::RollBack", u"Not empty, stays: %s", entry->path);
    }
}

CJournal::CJournal(TLString file) : file_(std::move(file)) {}

CJournal::~CJournal() { Close(); }

void CJournal::Close() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

bool CJournal::Start(const TLString& destination) {
    // Any journal already open is closed and its entries are dropped, so Start also resets a used
    // journal.
    Close();
    entries_.clear();
    tlwin::TLFileSystem::MakeDirectoryTree(file_, true);
    error_ = ERROR_SUCCESS;
    restart_needed_ = false;
    handle_ = tlwin::CreateFileToWrite(file_, FILE_SHARE_READ);
    std::string header = TLString(kJournalHeader).ToUtf8() + "\r\n";
    if (!destination.empty()) header += (FormatDestinationLine(destination) + u"\r\n").ToUtf8();
    if (handle_ != INVALID_HANDLE_VALUE && tlwin::AppendToFile(handle_, header.data(), header.size())) return true;
    // GetLastError may be zero after a failed append; ERROR_WRITE_FAULT is used then, so error_
    // never reads success after a failure.
    error_ = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
    tools::LogFormat(u"CJournal::Start", u"Error %d making %s", static_cast<int>(error_), file_);
    return false;
}

// Written through to the system at once (not flushed to the disk: a killed process loses nothing,
// only a machine switched off may lose the last lines, whose changes then undo as nothing).
void CJournal::Note(Entry entry) {
    const std::string line = (FormatEntry(entry) + u"\r\n").ToUtf8();
    // Only the first failure is recorded and logged. Once error_ is set, later notes skip the
    // write entirely but still go into entries_.
    if (error_ == ERROR_SUCCESS &&
        (handle_ == INVALID_HANDLE_VALUE || !tlwin::AppendToFile(handle_, line.data(), line.size()))) {
        error_ = handle_ == INVALID_HANDLE_VALUE || GetLastError() == ERROR_SUCCESS ? ERROR_WRITE_FAULT : GetLastError();
        tools::LogFormat(u"CJournal::Note", u"Error %d writing to %s", static_cast<int>(error_), file_);
    }
    entries_.push_back(std::move(entry));
}

void CJournal::NoteCreatedFolder(const TLString& folder) { Note(PathEntry(EntryKind::kCreatedFolder, folder)); }
void CJournal::NoteCreatedFile(const TLString& path) { Note(PathEntry(EntryKind::kCreatedFile, path)); }
void CJournal::NoteReplacedFile(const TLString& path, const TLString& aside) {
    Note(PathEntry(EntryKind::kReplacedFile, path, aside));
}
void CJournal::NoteMovedFileAside(const TLString& path, const TLString& aside) {
    Note(PathEntry(EntryKind::kMovedFileAside, path, aside));
}
void CJournal::NoteMovedTreeAside(const TLString& folder, const TLString& aside) {
    Note(PathEntry(EntryKind::kMovedTreeAside, folder, aside));
}
void CJournal::NoteFont(const TLString& path) { Note(PathEntry(EntryKind::kAnnouncedFont, path)); }
void CJournal::NoteRegisteredServer(const TLString& library) {
    Note(PathEntry(EntryKind::kRegisteredServer, library));
}
void CJournal::NoteUnregisteredServer(const TLString& library) {
    Note(PathEntry(EntryKind::kUnregisteredServer, library));
}
void CJournal::NoteDelayedMove(const TLString& source, const TLString& target) {
    Note(PathEntry(EntryKind::kDelayedMove, source, target));
}
void CJournal::NoteSetting(const TLString& section, const TLString& name, const ValueState& earlier) {
    Entry entry = PathEntry(EntryKind::kSetting, section);
    entry.name = name;
    entry.earlier = earlier;
    Note(std::move(entry));
}

DWORD CJournal::Remove(const TLString& path, bool tree) {
    return tree ? executor::RemoveTree(this, path) : executor::RemoveFile(this, path);
}

DWORD CJournal::Place(const TLString& source, const TLString& destination) {
    return executor::PlaceFile(this, source, destination);
}

void CJournal::NoteKey(HKEY root, const TLString& key) {
    // CreatedKeyEntries may give several entries, and each is noted in the order it gives them.
    for (Entry& created : CreatedKeyEntries(root, key)) Note(std::move(created));
}

void CJournal::NoteRegistryValue(HKEY root, const TLString& key, const TLString& name) {
    for (Entry& entry : ValueEntries(root, key, name)) Note(std::move(entry));
}

void CJournal::RollBack() {
    Close();
    tools::LogFormat(u"CJournal::RollBack", u"Undoing %d changes", static_cast<int>(entries_.size()));
    UndoEntries(entries_);
    entries_.clear();
    // The journal is deleted only after the undo, so a run killed during rollback still leaves it
    // for the next run.
    tlwin::TLFileSystem::DeleteFile(file_);
}

bool CJournal::Commit(const TLString& record) {
    // A reinstall into the same folder: what the earlier install changed is still to be undone.
    std::optional<std::vector<Entry>> earlier = ReadRecord(record);
    // A record owned by an untrusted account is moved aside and not joined, so its entries never
    // reach the new record.
    if (earlier && !tlwin::IsOwnedByTrustedAccount(record)) {
        SetRecordAside(record, kForeignOwnerReason);
        earlier.reset();
    }
    if (earlier)
        tools::LogFormat(u"CJournal::Commit", u"The install record of an earlier install keeps its %d changes",
                         static_cast<int>(earlier->size()));
    // The record is written before anything set aside is discarded. If writing fails, the journal
    // and the set-aside items stay in place for the caller's rollback.
    if (!ReplaceRecord(record, earlier ? JoinRecords(std::move(*earlier), entries_) : entries_)) return false;
    Close();
    // Every entry is discarded even after restart_needed_ becomes true, because DiscardItem is
    // called on the left of the ||.
    for (const Entry& entry : entries_) restart_needed_ = executor::DiscardItem(entry) || restart_needed_;
    tlwin::TLFileSystem::DeleteFile(file_);
    return true;
}

std::optional<std::vector<Entry>> ReadRecord(const TLString& record) {
    TLString text;
    // A file that cannot be read gives nullopt; ParseEntries decides whether the text is a record.
    if (!tlxml::ReadTextFile(record, text)) return std::nullopt;
    return ParseEntries(kRecordHeader, text);
}

bool AddToRecord(const TLString& record, const std::vector<Entry>& entries) {
    std::optional<std::vector<Entry>> listed = ReadRecord(record);
    if (!listed) {
        tools::LogFormat(u"journal::AddToRecord", u"No install record at %s: %d changes are not listed", record,
                         static_cast<int>(entries.size()));
        return false;
    }
    return ReplaceRecord(record, JoinRecords(std::move(*listed), entries));
}

void SetRecordAside(const TLString& record, const TLString& why) {
    const TLString aside = tlwin::TLFileSystem::FreeName(record + u".foreign");
    if (tlwin::MoveFileTo(record, aside))
        tools::LogFormat(u"journal::SetRecordAside", u"%s %s: set aside as %s", record, why, aside);
    else
        tools::LogFormat(u"journal::SetRecordAside", u"Error %d setting aside %s", static_cast<int>(GetLastError()),
                         record);
}

TLString AsideName(const TLString& path) {
    TLString bare = path;
    bare.RemoveTrailingBackslashes();
    return tlwin::TLFileSystem::FreeName(bare + u".tlold");
}

}  // namespace journal
