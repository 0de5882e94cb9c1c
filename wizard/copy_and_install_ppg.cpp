/*
 * This page runs the install itself. CopyPageSequence drives it through ICopyPageWindow: it
 * schedules timers, asks for promo pictures and calls RunStep for each step, and calls Finish when
 * the steps are done. RunStep either hands the step to the install helper or to the engine's
 * dependency or plug-in phases, or turns it into a plan entry when a plan file is set. While a
 * step runs, the engine reports through IInstallProgress. That updates the status label and the
 * progress bar, and it pumps messages so the window stays live. Any step that fails records the
 * failure in the context's outcome and closes the wizard as kCancelled.
 */
#include "wizard/copy_and_install_ppg.h"

#include "core/system/os_info.h"
#include "core/tools/product_settings.h"
#include "core/tools/tools.h"
#include "core/windows/file_attributes.h"
#include "core/windows/module_path.h"
#include "core/windows/run_program.h"
#include "core/json/json_line.h"
#include "engine/dependencies/dependency_phase.h"
#include "engine/pending/pending_operations.h"
#include "engine/plugins/plugin_phase.h"
#include "engine/record/installation_record.h"
#include "shell/settings/default_settings_table.h"
#include "shell/settings/settings_helper.h"
#include "wizard/control_ids.h"
#include "wizard/install_wizard.h"

namespace {

TLString CurrentLanguage() {
    tltools::ToolsInterface* tools = tools::Interface();
    // Without a tools interface or translator, the language falls back to English, so picture
    // lookup still has a language.
    tltools::ITranslator* translator = tools ? tools->GetTranslator(1) : nullptr;
    return translator ? translator->CurrentLanguage() : TLString(u"English");
}

TLString SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // GetSystemDirectoryW returns 0 on failure and the needed size when MAX_PATH is too small;
    // both cases give an empty folder.
    return length && length < MAX_PATH ? TLString(folder).EnsureTrailingBackslash() : TLString();
}

}  // namespace

// source_folder_ is declared before helper_, so it is set before helper_ receives it; reordering
// the members would pass helper_ an empty string.
CCopyAndInstallPpg::CCopyAndInstallPpg(CInstallWizard& wizard)
    : CWizardPropertyPage(wizard, wizard_rules::Page::kCopyAndInstall),
      source_folder_(context().source_folder),
      helper_(session(), source_folder_, context().pending, context().process_block),
      sequence_(*this, copypage::MakePromoTiming(
                           ReadProductSetting(ProductSetting::kPromoMinimumMilliseconds, context().product_info).number,
                           ReadProductSetting(ProductSetting::kPromoCount, context().product_info).number)) {}

void CCopyAndInstallPpg::CreateControls() {
    // If the window is made again, it shows the last status instead of "Preparing...".
    status_.Create(*this, wizard_ids::kInstallStatus, {20, 24, 480, 44},
                   status_text_.empty() ? tools::Translate(u"Preparing...") : status_text_);
    progress_.Create(*this, wizard_ids::kInstallProgress, {20, 48, 480, 64});
    // Named after what the page is doing now, which the header says.
    progress_.SetAccessibleName(GetTitle());
    // The bar restarts from the stored range and position, so it shows where the steps had
    // reached.
    progress_.SetRange(0, range_);
    progress_.SetPosition(position_);
    image_.Create(*this, wizard_ids::kPromoImage, {20, 76, 480, 296});
    // The wizard makes the page's window once; coming back to it shows where it ended.
    if (started_) return;
    started_ = true;
    sequence_.Start();
}

// Timer ids are the ones the sequence chose in ScheduleTimer, handed back as int.
void CCopyAndInstallPpg::OnTimer(UINT_PTR id) { sequence_.OnTimer(static_cast<int>(id)); }

void CCopyAndInstallPpg::SetHeading(const TLString& title, const TLString& subtitle) {
    SetHeader(title, subtitle);
    progress_.SetAccessibleName(title);
}

void CCopyAndInstallPpg::SetRange(int maximum) {
    // A new range always restarts the position at 0, both in the stored copy and on the bar.
    range_ = maximum;
    position_ = 0;
    progress_.SetRange(0, maximum);
    progress_.SetPosition(0);
}

void CCopyAndInstallPpg::SetPosition(int position) {
    position_ = position;
    progress_.SetPosition(position);
    // Pumping pending messages after each update keeps the window painting and responsive while a
    // long step runs on this thread.
    DispatchMessages();
}

// A step may clear the status between two texts: an empty line is hidden, so that a screen reader
// finds no object without a name.
void CCopyAndInstallPpg::SetText(const TLString& text) {
    status_text_ = text;
    status_.SetText(text);
    status_.Show(!text.empty());
    DispatchMessages();
}

void CCopyAndInstallPpg::DispatchMessages() { tlwin::DispatchPendingMessages(); }

void CCopyAndInstallPpg::SetCancelEnabled(bool enabled) {
    cancel_enabled_ = enabled;
    // The wizard rereads IsCancelEnabled through UpdateButtons, so the Cancel button follows
    // cancel_enabled_ at once.
    wizard().UpdateButtons();
}

void CCopyAndInstallPpg::ScheduleTimer(int id, int period_ms) {
    StartTimer(static_cast<UINT_PTR>(id), static_cast<UINT>(period_ms));
}

void CCopyAndInstallPpg::EndTimer(int id) { StopTimer(static_cast<UINT_PTR>(id)); }

void CCopyAndInstallPpg::ShowPromoImage(int n) {
    // Candidates are tried in order and the first file that exists is taken; if loading it fails,
    // the remaining candidates are not tried.
    for (const TLString& candidate : copypage::PromoCandidates(source_folder_, n, CurrentLanguage())) {
        if (!tlwin::FileExists(candidate)) continue;
        if (image_.LoadFile(candidate))
            tools::LogFormat(u"CCopyAndInstallPpg::ShowPromoImage", u"Picture %d: %s", n, candidate);
        return;
    }
}

bool CCopyAndInstallPpg::RunStep(int step) {
    // Cancel stays off from the start of each step until a step turns it back on.
    SetCancelEnabled(false);
    // A non-empty PlanFile routes every step to PlanStep, so nothing on the machine is changed.
    if (!session().PlanFile.empty()) return PlanStep(step);
    switch (step) {
        case copypage::kDependencies:
            // The run's journal notes what the dependency step puts in the product's folder too.
            if (!helper_.Begin(context().prompts)) {
                context().outcome.Fail(u"the install's changes could not be recorded");
                wizard().CloseWithResult(TLWizardPopupWnd::kCancelled);
                return false;
            }
            if (InstallDependencies()) return true;
            // The journal begun above is dropped when the dependencies fail.
            helper_.Abandon();
            context().outcome.Fail(u"the dependencies could not be installed");
            wizard().CloseWithResult(TLWizardPopupWnd::kCancelled);
            return false;
        case copypage::kProgramFiles:
            if (helper_.CopyAndRegister(*this, context().prompts)) return true;
            context().outcome.Fail(u"the program files could not be installed; what was done is undone");
            wizard().CloseWithResult(TLWizardPopupWnd::kCancelled);
            return false;
        default:
            // The plug-in phase's result is not checked; this step always lets the sequence go on.
            InstallPlugins();
            return true;
    }
}

bool CCopyAndInstallPpg::InstallDependencies() {
    const InstallSession& install = session();
    engine::DependencyContext dependencies{*this, context().pending, helper_.journal()};
    dependencies.support_folders = install.SupportFolders;
    dependencies.download_base = tools::ProductItem(tools::Item::kDownloadBase);
    // A file with no checksum entry in the product data gets an empty expected hash.
    dependencies.expected_sha256 = [](const TLString& file_name) {
        return tools::ProductString(u"/*/DownloadChecksums/" + file_name, TLString());
    };
    dependencies.destination = install.DestinationFolder();
    dependencies.bundled_media_folder = install.BundledMediaFolder;
    dependencies.system_folder = SystemFolder();
    dependencies.os_code = syschecks::GetOsInfo().code;
    dependencies.prompts = &context().prompts;
    engine::DependencyChoices choices;
    choices.no_dependencies = install.NoDependencies;
    choices.portable = install.PortableMode;
    choices.directx_wanted = tools::ProductFeature(tools::Feature::kDirectXWanted);
    return engine::RunDependencyPhase(dependencies, choices);
}

void CCopyAndInstallPpg::InstallPlugins() {
    const InstallSession& install = session();
    engine::PluginPhaseContext plugins{*this, context().prompts, context().pending};
    plugins.journal_file = helper_.JournalFileInUse();
    plugins.source_folder = source_folder_;
    plugins.destination = install.DestinationFolder();
    plugins.installed_folder = BlockString(context().process_block, TLProcessInfoBlock::kInstallFolder);
    plugins.support_folders = install.SupportFolders;
    plugins.silent = install.Silent;
    plugins.driver.no_driver = install.NoDriver;
    plugins.driver.portable = install.PortableMode;
    plugins.driver.driver_feature = tools::ProductFeature(tools::Feature::kWdmDriverWanted);
    plugins.driver.os_code = syschecks::GetOsInfo().code;
    plugins.media_server_edition = context().product.media_server_edition;
    // Shell integration counts as enabled when the installed folder's setting reads as any
    // non-zero value.
    plugins.shell_integration_enabled = CSettingsHelper(plugins.installed_folder).GetInt(tlsettings::kShellIntegrationSetting) != 0;
    engine::RunPluginPhase(plugins);
}

bool CCopyAndInstallPpg::InstalledProgramCurrent() {
    const bool current = installation::InstalledVersionNotOlder(
        session(), BlockString(context().process_block, TLProcessInfoBlock::kInstallFolder), source_folder_);
    // In plan mode a current installation is noted as a skipped program-files step.
    if (current && !session().PlanFile.empty())
        plan_.Add(json::JsonLine()
                      .Text("kind", u"skip")
                      .Text("step", u"program files")
                      .Text("why", u"the installed program is at least as new"));
    return current;
}

void CCopyAndInstallPpg::SetStatus(const TLString& text) {
    // The log keeps the untranslated text with the picture number and bar range; the label shows
    // the translated text.
    tools::LogFormat(u"CCopyAndInstallPpg", u"%s (picture %d, bar range %d)", text, sequence_.current_image(), range_);
    SetText(tools::Translate(text));
}

void CCopyAndInstallPpg::Finish() {
    // Without the copy phase (the installed program is current) the journal still holds step 0's
    // changes: they join the install record now.
    if (!helper_.EndWithoutCopy(context().prompts)) {
        context().outcome.Fail(u"the install's changes could not be recorded; what was done is undone");
        wizard().CloseWithResult(TLWizardPopupWnd::kCancelled);
        return;
    }
    // The bar is filled to its range before the wizard moves on.
    SetPosition(range_);
    // IsNextEnabled reports next_enabled_, so it is set before GoNext.
    next_enabled_ = true;
    tools::Log(u"CCopyAndInstallPpg", u"The installation steps are done");
    wizard().GoNext();
}
