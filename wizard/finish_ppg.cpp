/*
 * Runs the last page. InitPage gathers the finish facts from the session and the install context,
 * lets the engine decide whether a restart is needed and what happens at the end, and records a
 * needed restart on the outcome. CreateControls shows the status text and at most one check box
 * chosen from that decision. OnLeaveNext turns the tick into the final action, and ApplyPage hands
 * that action to the engine. WantsSkip reads the decision, so it depends on InitPage having run.
 */
#include "wizard/finish_ppg.h"

#include "core/tools/tools.h"
#include "engine/finalize/finish.h"
#include "engine/finalize/prepare_finish.h"
#include "wizard/control_ids.h"
#include "wizard/install_wizard.h"
#include "wizard/keyed_text.h"
#include "wizard/rules/skip_rules.h"

namespace {

engine::FinishContext FinishContextOf(const engine::InstallContext& install) {
    const InstallSession& session = install.session;
    engine::FinishContext context;
    context.destination_folder = session.DestinationFolder();
    context.source_folder = install.source_folder;
    context.main_program_file_name = install.product.main_program_file_name;
    context.media_server_edition = install.product.media_server_edition;
    context.silent = session.Silent;
    context.upgrade = session.Upgrade;
    context.no_run = session.NoRun;
    // True when startup found an existing or a 32-bit installation, except in portable mode, which
    // never counts as replacing one.
    context.replaced_installation =
        (session.ExistingInstallationFound || session.Is32BitInstallationFound) && !session.PortableMode;
    return context;
}

}  // namespace

bool CFinishPpg::WantsSkip() {
    return wizard_rules::FinishWantsSkip(session(), static_cast<engine::FinishAction>(decision_.action));
}

void CFinishPpg::InitPage() {
    context_ = FinishContextOf(context());
    decision_ = engine::PrepareFinish(context().pending, context_);
    tools::LogFormat(u"CFinishPpg::InitPage", u"Restart required: %d, finish action: %d", decision_.restart_required,
                     decision_.action);
    if (decision_.restart_required)
        context().outcome.RequireRestart(u"files in use are replaced when Windows starts again");
}

void CFinishPpg::CreateControls() {
    const wizard_rules::FinishContent content = wizard_rules::DescribeFinish(decision_, context_.no_run);
    status_.Create(*this, wizard_ids::kFinishStatus, {20, 24, 480, 64}, tools::Translate(content.status_text));
    check_box_kind_ = content.check_box;
    // Without a check box, check_box_ is never created; for this reason OnLeaveNext tests its
    // window before reading the tick.
    if (check_box_kind_ == wizard_rules::FinishCheckBox::kNone) return;
    const char16_t* label = check_box_kind_ == wizard_rules::FinishCheckBox::kRestart ? wizard_rules::kRestartCheckText
                                                                                      : wizard_rules::kRunCheckText;
    check_box_.Create(*this, wizard_ids::kFinishActionCheck, {20, 76, 480, 96}, KeyedText(label),
                      content.ticked);
}

bool CFinishPpg::OnLeaveNext() {
    // A skipped page keeps the action that PrepareFinish chose.
    if (!WantsSkip())
        decision_.action =
            wizard_rules::ChosenFinishAction(check_box_kind_, check_box_.hwnd() && check_box_.IsChecked());
    return ApplyPage();
}

bool CFinishPpg::ApplyPage() { return engine::Finish(decision_.action, context_, context().prompts); }
