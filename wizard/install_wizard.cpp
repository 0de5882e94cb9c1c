/*
 * Builds the install wizard from its pages in a fixed order, and hands each page the wizard
 * itself. The file associations page is added only when the product asks for it. Once the window
 * exists, it becomes the owner of the wizard's own prompts and gets its caption and icon. A close
 * request asks a question that depends on the current page before the wizard may cancel.
 */
#include "wizard/install_wizard.h"

#include "core/tools/message_box.h"
#include "core/tools/tools.h"
#include "toolkit/tl_art.h"
#include "wizard/rules/cancel_rules.h"

CInstallWizard::CInstallWizard(engine::InstallContext& context)
    : context_(context),
      license_(*this),
      setup_type_(*this),
      setup_type_custom_(*this),
      select_path_(*this),
      copy_and_install_(*this),
      file_association_(*this),
      shortcuts_(*this),
      finish_(*this) {
    AddPage(&license_);
    AddPage(&setup_type_);
    AddPage(&setup_type_custom_);
    AddPage(&select_path_);
    AddPage(&copy_and_install_);
    // The product says whether it asks for file associations at all.
    if (tools::ProductFeature(tools::Feature::kFileAssociationsPage)) AddPage(&file_association_);
    AddPage(&shortcuts_);
    AddPage(&finish_);
}

// The page windows go before the pages themselves, while the wizard is still whole.
CInstallWizard::~CInstallWizard() {
    // The prompts are detached from the window before it is destroyed, so they are left with no
    // owner rather than a destroyed one.
    if (owned_prompts_) owned_prompts_->SetOwner(nullptr);
    if (exists()) DestroyWindow(hwnd());
}

void CInstallWizard::OnCreated() {
    if (owned_prompts_) owned_prompts_->SetOwner(hwnd());
    caption_ = tools::ProductItem(tools::Item::kDisplayName) + u" - " + tools::Translate(u"Install Wizard");
    SetWindowTextW(hwnd(), caption_.wc());
    const TLString icon = toolkit::FindArt(BlockString(context_.process_block, TLProcessInfoBlock::kProgramFolder), u"Application.ico");
    // When no icon file is found, the window keeps its default icon.
    if (!icon.empty()) SetIconFile(icon);
}

void CInstallWizard::OnCloseRequest() {
    const int index = CurrentIndex();
    const wizard_rules::CloseRequestMessage message =
        wizard_rules::CloseRequestMessageFor(index, tools::ProductItem(tools::Item::kDisplayName));
    const int answer =
        tools::ShowMessage(hwnd(), message.title, message.text,
                           message.asks_yes_no ? tools::IMessageService::kYesNo : tools::IMessageService::kOk);
    // With an OK-only box the answer is not Yes, so CloseRequestCancels receives false.
    if (wizard_rules::CloseRequestCancels(index, answer == tools::IMessageService::kResultYes)) Cancel();
}
