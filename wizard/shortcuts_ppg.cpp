/*
 * Offers Start Menu, desktop and, where the system allows it, Quick Launch shortcuts, then creates
 * the chosen ones once the install has ended. InitPage asks the rules for proposed ticks from the
 * session and the stored Start Menu version, and CreateControls shows them. OnLeaveNext reads the
 * boxes back unless the page passes over itself. ApplyPage creates each chosen shortcut, collects
 * what it made in record notes and adds them to the install record. Portable installs get none.
 */
#include "wizard/shortcuts_ppg.h"

#include <shlobj.h>

#include "core/system/os_info.h"
#include "core/tools/tools.h"
#include "engine/journal/journal.h"
#include "engine/journal/record_notes.h"
#include "shell/resources/product_art.h"
#include "shell/shortcuts/product_shortcuts.h"
#include "wizard/control_ids.h"
#include "wizard/install_wizard.h"
#include "wizard/keyed_text.h"
#include "wizard/rules/skip_rules.h"

namespace {

constexpr char16_t kStartMenuVersion[] = u"Start Menu Version";

// Gives 0 when no product info is available, otherwise the version text as a number; this is the
// value stored under "Start Menu Version" and compared with it on a later run.
int64_t InstallingVersion() {
    tltools::IProductInfo* info = tools::ProductInfo();
    return info ? info->GetVersionText().ToInt64() : 0;
}

TLString SpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    // SHGFP_TYPE_CURRENT asks for the folder's present location rather than its default one.
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return TLString();
    return TLString(reinterpret_cast<const char16_t*>(path));
}

// The person's own roaming application data, where the shell looks for Quick Launch; the process
// block's data folder is the product's, inside it, where nothing would show the shortcut.
TLString QuickLaunchFolder() { return shell::QuickLaunchFolderIn(SpecialFolder(CSIDL_APPDATA)); }

shell::ShortcutProduct ShortcutProductOf(const TLString& destination) {
    shell::ShortcutProduct product;
    product.destination_folder = destination;
    product.main_program = tools::MainProgramFileName();
    product.product_name = tools::ProductItem(tools::Item::kDisplayName);
    product.media_server_name = tools::Translate(u"Media Server");
    product.uninstall_prefix = tools::Translate(u"Uninstall ");
    // The lambda holds its own copy of the destination, so it does not depend on the argument it
    // was made from.
    product.find_art = [destination](const TLString& name) { return shell::FindProductArt(destination, name); };
    return product;
}

}  // namespace

bool CShortcutsPpg::WantsSkip() { return wizard_rules::ShortcutsWantsSkip(session()); }

void CShortcutsPpg::InitPage() {
    wizard_rules::ShortcutFacts facts;
    facts.this_version_installed = session().ExistingInstallationFound;
    facts.portable = session().PortableMode;
    facts.express = session().ExpressMode;
    // -1 stands for no Start Menu version ever stored.
    facts.stored_start_menu_version = tools::OpenSettingsSection(u"Installer").GetInteger(kStartMenuVersion, -1);
    facts.installing_version = InstallingVersion();
    choices_ = wizard_rules::ProposeShortcuts(facts);
}

void CShortcutsPpg::CreateControls() {
    label_.Create(*this, wizard_ids::kShortcutsLabel, {20, 24, 480, 64},
                  tools::Translate(u"Install Wizard is now ready to install shortcuts. Please select from the "
                                   u"following options"));
    start_menu_.Create(*this, wizard_ids::kStartMenuCheck, {20, 76, 480, 96},
                       KeyedText(u"Create Start Menu shortcuts"), choices_.start_menu);
    desktop_.Create(*this, wizard_ids::kDesktopCheck, {20, 104, 480, 124},
                    KeyedText(u"Create a desktop shortcut"), choices_.desktop);
    if (wizard_rules::QuickLaunchOffered(syschecks::GetOsInfo().code))
        quick_launch_.Create(*this, wizard_ids::kQuickLaunchCheck, {20, 132, 480, 152},
                             KeyedText(u"Create a Quick Launch shortcut"), choices_.quick_launch);
}

bool CShortcutsPpg::OnLeaveNext() {
    // When the page passed over itself, the proposals from InitPage stand as the choices and the
    // "Create Start Menu" setting is not rewritten.
    if (!WantsSkip()) {
        // A box that was never created has no window handle and counts as unticked; of the three,
        // only Quick Launch is created conditionally.
        choices_.start_menu = start_menu_.hwnd() && start_menu_.IsChecked();
        choices_.desktop = desktop_.hwnd() && desktop_.IsChecked();
        choices_.quick_launch = quick_launch_.hwnd() && quick_launch_.IsChecked();
        tools::OpenSettingsSection(u"Installer").SetInteger(u"Create Start Menu", choices_.start_menu ? 1 : 0);
    }
    return ApplyPage();
}

// The install has ended by now: the shortcuts join its record for the uninstaller.
bool CShortcutsPpg::ApplyPage() {
    // Portable installs create no shortcuts and write no record notes.
    if (session().PortableMode) return true;
    const shell::ShortcutProduct product = ShortcutProductOf(session().DestinationFolder());
    journal::CRecordNotes notes;
    if (choices_.start_menu) {
        tools::OpenSettingsSection(u"Installer").SetInteger(kStartMenuVersion, InstallingVersion());
        tltools::IProductInfo* info = tools::ProductInfo();
        shell::CreateStartMenuShortcuts(product, SpecialFolder(CSIDL_COMMON_PROGRAMS),
                                        info ? info->GetStartMenuFolder() : TLString(), notes);
    }
    if (choices_.quick_launch) shell::CreateProductShortcut(product, QuickLaunchFolder(), notes);
    if (choices_.desktop) shell::CreateProductShortcut(product, SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY), notes);
    // The notes are added even when no shortcut was chosen; the record's path is the destination
    // folder with the record name appended straight on.
    notes.AddTo(product.destination_folder + journal::kInstallRecordName);
    return true;
}
