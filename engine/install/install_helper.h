#pragma once
// CInstallHelper: the copy-and-register phase of an install. It cleans the install folder, copies the
// core libraries and writes the installations record, puts system files and fonts in place, copies
// and registers the program files and writes the uninstall entry, reporting as it goes. Every change
// is noted in a journal: a phase that fails or is cancelled is undone, a phase that ends leaves the
// install record for the uninstaller, and a phase that was ended half way is undone by the next run.

#include <optional>
#include <vector>

#include "core/process/tl_process_info_block.h"
#include "core/session/install_session.h"
#include "core/string/tl_string.h"
#include "core/string/tl_string_array.h"
#include "core/tools/install_prompts.h"
#include "engine/copy/copy_plan.h"
#include "engine/copy/file_copier.h"
#include "engine/copy/install_progress.h"
#include "engine/install/install_plan.h"
#include "engine/journal/journal.h"
#include "engine/pending/pending_operations.h"
#include "engine/uninstall/uninstall_values.h"

namespace engine {

class CInstallHelper {
public:
    // `source_folder` is the distribution folder (the installer's own, with a trailing backslash).
    // The journal is kept in `journal_file`; by default where the next run looks for it whatever
    // folder it installs to (JournalFile), found only when the phase starts: a run that installs
    // nothing makes no folder for it. The process information block (may be null) learns the install
    // folder as the install goes on and names the data folder migrated from.
    CInstallHelper(const InstallSession& session, TLString source_folder, PendingOperations& pending,
                   TLProcessInfoBlock* process_block, TLString journal_file = TLString());

    // Starts the run's journal, undoing first a run that was ended half way. The steps before the copy
    // phase (the bundled media) note their changes in it too. False when it cannot be made: "Install
    // Error" is shown, and nothing may be changed.
    bool Begin(tools::IInstallPrompts& prompts);
    // The run's journal once begun, else null.
    journal::CJournal* journal() { return journal_ ? &*journal_ : nullptr; }
    // Undoes what the steps before the copy phase changed, when they failed.
    void Abandon();
    // Ends a run whose copy phase was left out (the installed program is current): what the earlier
    // steps changed joins the install record. False when that could not be done: "Install Error" is
    // shown and everything is undone. Nothing to do once the copy phase has ended the journal.
    bool EndWithoutCopy(tools::IInstallPrompts& prompts);

    // The file the run's journal is kept in, once Begin has found it; empty before.
    const TLString& JournalFileInUse() const { return journal_file_; }

    // Runs the phase's steps in order, in the journal Begin started (or one of its own). False when a
    // step that must not fail failed (a file could not be put in place and the user chose Cancel,
    // something could not be set aside) or the journal or the install record could not be written:
    // "Install Error" is shown (or, when the product's "FileAssociations.xml" cannot be loaded, its own
    // fatal message), every change of the phase is undone, and the installation stops (the wizard
    // closes).
    bool CopyAndRegister(IInstallProgress& progress, tools::IInstallPrompts& prompts);

    // What CopyAndRegister would do now, with the session's answers, added to `plan`; nothing is
    // changed. The file copy, the COM servers it registers and the uninstall entry are decided by the
    // phase's own functions; the steps whose changes depend on acting are listed as not predicted.
    void Plan(CInstallPlan& plan);

    // The COM servers copied, in the order they were registered.
    const TLStringArray& RegisterList() const { return register_list_; }

private:
    bool RunSteps(IInstallProgress& progress, tools::IInstallPrompts& prompts, journal::CJournal& journal);
    // Commits the journal (see EndWithoutCopy); Fail shows "Install Error" and undoes the run.
    bool End(tools::IInstallPrompts& prompts);
    void Fail(tools::IInstallPrompts& prompts);
    bool Clean(IInstallProgress& progress, journal::CJournal& journal);
    bool MarkPortable(journal::CJournal& journal);
    void MigrateSettings(IInstallProgress& progress, journal::CJournal& journal);
    ProgramFilesFacts GatherProgramFilesFacts() const;
    bool Apply(const PhaseAction& action, IInstallProgress& progress, tools::IInstallPrompts& prompts,
               journal::CJournal& journal);
    void RegisterProgramFiles(IInstallProgress& progress, tools::IInstallPrompts& prompts, journal::CJournal& journal);
    bool RegisterWithShell(IInstallProgress& progress, tools::IInstallPrompts& prompts, journal::CJournal& journal);
    void WriteUninstallEntry(journal::CJournal& journal);
    // `before_copy`: for a plan, the program files count as copied.
    UninstallFacts UninstallFactsHere(bool before_copy) const;
    // What the phase learns of the install folder before it copies: the edition, whether it holds the product.
    void LearnInstallFolder();
    void PlanChecksActions(CInstallPlan& plan) const;
    void PlanAction(CInstallPlan& plan, const PhaseAction& action, const CFileCopier& copier,
                    std::vector<TLString>& servers) const;
    void PlanUninstallEntry(CInstallPlan& plan) const;

    const InstallSession& session_;
    TLString source_folder_;
    TLString install_folder_;
    PendingOperations& pending_;
    TLProcessInfoBlock* process_block_;
    TLString journal_file_;
    std::optional<journal::CJournal> journal_;
    // Made when the phase starts: the wizard chooses the destination after the page is built.
    std::optional<CFileCopier> copier_;
    TLStringArray register_list_;
    bool media_server_edition_ = false;
    bool holds_product_ = false;
    bool failure_shown_ = false;  // the failing step showed its own fatal message
};

}  // namespace engine
