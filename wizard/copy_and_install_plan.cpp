/*
 * When the session names a plan file, the copy page's steps describe what they would change in
 * plan_ and change nothing. Step kDependencies adds either a skip line or a not-predicted entry.
 * Step kProgramFiles lets the install helper add its own entries. Any other step adds the packages
 * entry and calls EndPlan. EndPlan adds the entries of the pages after this one, writes the plan
 * file and closes the wizard, so those pages never run.
 */
#include "core/json/json_line.h"
#include "core/tools/tools.h"
#include "wizard/copy_and_install_ppg.h"
#include "wizard/install_wizard.h"

// The steps a plan cannot foresee are named with the record lines their changes may leave; the pages
// after this one act only once the install is done, so the plan lists them here and the wizard ends.
bool CCopyAndInstallPpg::PlanStep(int step) {
    const InstallSession& install = session();
    switch (step) {
        case copypage::kDependencies:
            // With NoDependencies the step becomes a skip line that names the switch, so a reader
            // of the plan sees why no dependency changes are listed.
            if (install.NoDependencies)
                plan_.Add(json::JsonLine().Text("kind", u"skip").Text("step", u"dependencies").Text("why", u"/NoDependencies"));
            else
                plan_.NotPredicted(u"dependencies",
                                   u"the bundled media is copied into the library folder, and the DirectX set-up is "
                                   u"run (downloaded first when the distribution holds none) when Windows needs it; "
                                   u"both are decided as the step runs",
                                   u"created-folder created-file replaced-file");
            // True lets the sequence go on to the next step, as a real step that succeeded does.
            return true;
        case copypage::kProgramFiles:
            // The helper writes its own entries for the program files into the same plan.
            helper_.Plan(plan_);
            return true;
        default:
            plan_.NotPredicted(u"packages",
                               u"the shell extension, the support folders' packages and the audio driver are "
                               u"installed by the product's package installer, which writes what they hold",
                               u"created-folder created-file replaced-file created-key registry-value installed-driver");
            // EndPlan has already closed the wizard, so false is returned, as RunStep does after
            // each CloseWithResult.
            EndPlan();
            return false;
    }
}

void CCopyAndInstallPpg::EndPlan() {
    const InstallSession& install = session();
    // The associations entry appears only when NoAssociations is off, matching whether the
    // associations page would register anything.
    if (!install.NoAssociations)
        plan_.NotPredicted(u"file associations",
                           u"the file types of the associations page are registered by the installed "
                           u"PackageInstaller.exe /RegFileAssociations",
                           u"created-key registry-value");
    plan_.NotPredicted(u"shortcuts", u"the shortcuts page makes the Start menu folder and the shortcuts it is set to",
                       u"created-folder created-file");
    // The finish entry lists no kinds of record lines, because whether any files wait for a
    // restart is known only during copying.
    plan_.NotPredicted(u"finish",
                       u"files that were in use wait for the next start of Windows (RunOnce: "
                       u"PackageInstaller.exe /FinishInstall); whether any are is known only as they are copied",
                       u"");
    // A written plan ends the run as kFinished. A failed write marks the outcome failed and ends
    // it as kCancelled.
    if (plan_.WriteTo(install.PlanFile)) {
        tools::LogFormat(u"CCopyAndInstallPpg", u"The plan is written to %s; nothing is changed", install.PlanFile);
        wizard().CloseWithResult(TLWizardPopupWnd::kFinished);
        return;
    }
    tools::LogFormat(u"CCopyAndInstallPpg", u"The plan could not be written to %s", install.PlanFile);
    context().outcome.Fail(u"the plan could not be written");
    wizard().CloseWithResult(TLWizardPopupWnd::kCancelled);
}
