#pragma once
// CJournal: what a running install has changed, kept in a file as it goes, so that the changes can be
// undone when the install fails or is cancelled, and found and undone by the next run when this one
// was ended half way. Each change is noted (and written to the file) before it is made; an undo of a
// change that never happened finds nothing to do. On success the lasting part becomes the install
// record the uninstaller reads.

#include <windows.h>

#include <vector>

#include "core/string/tl_string.h"
#include "core/windows/change_notes.h"
#include "engine/journal/journal_entry.h"

namespace journal {

// The install record in the install folder: what the install put in place, for the uninstaller.
inline constexpr char16_t kInstallRecordName[] = u"Install Record.tlr";

class CJournal final : public tlwin::IChangeNotes {
public:
    // The journal of one run, kept in `file`.
    explicit CJournal(TLString file);
    ~CJournal() override;
    CJournal(const CJournal&) = delete;
    CJournal& operator=(const CJournal&) = delete;

    // Makes the file, replacing any that is there (a leftover must be rolled back first). The journal
    // names the folder the run installs to, so that a later run knows the places it could touch. False
    // when it cannot be made: nothing may then be changed.
    bool Start(const TLString& destination = TLString());
    // ERROR_SUCCESS while every note reached the file; else the error of the first one that did not
    // (or of Start). A change whose note was not written must not be made: the run has failed. The
    // note is kept in memory all the same, so that RollBack undoes whatever did happen.
    DWORD error() const { return error_; }

    void NoteCreatedFolder(const TLString& folder) override;
    void NoteCreatedFile(const TLString& path) override;
    void NoteReplacedFile(const TLString& path, const TLString& aside) override;
    void NoteMovedFileAside(const TLString& path, const TLString& aside);
    void NoteMovedTreeAside(const TLString& folder, const TLString& aside);
    void NoteFont(const TLString& path);
    void NoteRegisteredServer(const TLString& library);
    void NoteUnregisteredServer(const TLString& library);
    // A move left for the next start of Windows; an empty target is a delete.
    void NoteDelayedMove(const TLString& source, const TLString& target);
    // A setting of the tools library's sections, with what it holds now.
    void NoteSetting(const TLString& section, const TLString& name, const ValueState& earlier);
    // Reads what the value holds now, so that it can be put back; `root` is HKLM, HKCU or HKCR (noted
    // as where Windows keeps the key). A key that is not there yet is noted as created first.
    void NoteRegistryValue(HKEY root, const TLString& key, const TLString& name) override;
    // Notes the key, and each missing one above it, as created when it is not there yet.
    void NoteKey(HKEY root, const TLString& key) override;
    bool AllNoted() const override { return error_ == ERROR_SUCCESS; }
    // Set aside through the executor's items, to come back on rollback.
    DWORD Remove(const TLString& path, bool tree) override;
    DWORD Place(const TLString& source, const TLString& destination) override;

    const std::vector<Entry>& entries() const { return entries_; }

    // Undoes every change, last first, and deletes the journal file.
    void RollBack();
    // Writes the lasting part to `record` (a temporary file renamed over it), each value with what it
    // holds now as the value written; then removes the set-aside files and trees and deletes the
    // journal file. A record there already (an earlier install into the same folder) keeps its entries,
    // joined with this run's (JoinRecords), unless an account that may not write the product's files
    // owns it: that one is set aside (SetRecordAside) and not joined. False when the record could not
    // be written: nothing is removed then, and the caller rolls the run back.
    bool Commit(const TLString& record);
    // After Commit: a set-aside file was still in use and goes only at the next start of Windows.
    bool restart_needed() const { return restart_needed_; }

private:
    void Note(Entry entry);
    void Close();

    TLString file_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD error_ = ERROR_SUCCESS;
    bool restart_needed_ = false;
    std::vector<Entry> entries_;
};

// Undoes the changes, last first, each by its item's undo.
void UndoEntries(const std::vector<Entry>& entries);

// The entries of an install record; nothing when the file is missing or is no record.
std::optional<std::vector<Entry>> ReadRecord(const TLString& record);

// Adds changes made after the install to its record, as Commit would have listed them: a value the
// record lists already keeps its earliest earlier value and gets what it holds now as the value
// written. False when there is no record or it could not be written.
bool AddToRecord(const TLString& record, const std::vector<Entry>& entries);

// Sets a record nobody may follow or join aside, as "<record>.foreign" (numbered when taken), and logs
// it as "<record> <why>: set aside as <name>".
void SetRecordAside(const TLString& record, const TLString& why);

// The words SetRecordAside logs for a record an account that may not write the product's files owns.
inline constexpr char16_t kForeignOwnerReason[] = u"belongs to an account that may not change the product";

// A free name beside `path` for setting it aside ("<name>.tlold", numbered when taken).
TLString AsideName(const TLString& path);

}  // namespace journal
