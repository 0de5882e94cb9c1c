/*
 * Turns the pending operations into the finalize section's named values, the RunOnce command, the
 * finish decision and plan, and the finish note's text. All of these are plain functions that read
 * their arguments and change nothing on the machine.
 */
#include "engine/finalize/finalize_plan.h"

#include "engine/pending/pending_records.h"

namespace engine {

std::vector<FinalizeValue> FinalizeFileValues(const PendingOperations& pending) {
    std::vector<FinalizeValue> values;
    int installs = 0;
    int deletions = 0;
    for (const TLString& record : pending.files) {
        // A record that holds kDeleteFileMarker anywhere is a deletion. The two counters run
        // apart, so records that install, delete, then install again are named Install File (0),
        // Delete File (0) and Install File (1).
        const bool deletion = record.Find(kDeleteFileMarker) != TLString::npos;
        const TLString name = deletion ? TLString::Format(kDeleteFileFormat, deletions++)
                                       : TLString::Format(kInstallFileFormat, installs++);
        values.push_back({name, record});
    }
    return values;
}

std::vector<FinalizeValue> FinalizeRegistrationValues(const PendingOperations& pending) {
    std::vector<FinalizeValue> values;
    int count = 0;
    for (const TLString& record : pending.registrations)
        values.push_back({TLString::Format(kRegisterFileFormat, count++), record});
    return values;
}

bool HasFinalizeWork(const PendingOperations& pending) {
    return !pending.files.IsEmpty() || !pending.registrations.IsEmpty();
}

TLString RunOnceCommand(const TLString& destination_folder) {
    // The folder is joined directly to the program name, so it must end in a backslash.
    return u"\""_tl + destination_folder + u"PackageInstaller.exe\" \"/FinishInstall\"";
}

PendingRecord SplitPendingRecord(const TLString& record) {
    const size_t bar = record.Find(u'|');
    // Without a bar, the whole record is the first half and the second half is empty. With two
    // bars, "a|b|c" gives "a" and "b|c".
    if (bar == TLString::npos) return {record, TLString()};
    return {record.Left(bar), record.Mid(bar + 1)};
}

FinishDecision DecideFinish(const PendingOperations& pending, bool no_run, bool tools_available) {
    bool restart = pending.restart_required;
    for (const TLString& record : pending.files) {
        TLString lower = record;
        lower.MakeLower();
        const size_t bar = lower.Find(u'|');
        // A record with no bar, or one that begins with a bar, never calls for a restart on its
        // own.
        if (bar == TLString::npos || bar == 0) continue;
        // The lowered record is searched anywhere for the shell extension's name. While the tools
        // library is there, a match in either half keeps that record from requiring a restart.
        if (!tools_available || lower.Find(u"shellext.dll") == TLString::npos) restart = true;
    }
    if (restart) return {true, kFinishRestart};
    // A restart wins over everything else. Without one, no_run chooses doing nothing over running
    // the program.
    return {false, no_run ? kFinishNothing : kFinishRunProgram};
}

FinishPlan PlanFinish(int action, bool silent, bool main_program_exists) {
    // A silent run neither asks to restart nor writes the note.
    if (silent) return {};
    // The note is written only for the run-program action, and only when the main program exists.
    return {action == kFinishRestart, action == kFinishRunProgram && main_program_exists};
}

TLString FinishNoteText(const TLString& main_program_path) { return u"TLFI0001\r\n"_tl + main_program_path; }

}  // namespace engine
