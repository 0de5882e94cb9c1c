/*
 * Runs the file associations page. The constructor reads the remembered selection from the
 * "Properties" settings. InitPage loads the installed product's association data from the
 * destination folder and, when defaults are proposed, replaces the selection with the default
 * types. CreateControls lists that data's types in groups, ticked from the selection, and records
 * every shown type in shown_. OnLeaveNext turns the ticks back into a selection, and always
 * reaches ApplyPage, which stores the selection and starts the installed package installer to
 * register it.
 */
#include "wizard/file_association_ppg.h"

#include "core/process/tl_process_info_block.h"
#include "core/tools/tools.h"
#include "core/windows/tl_file_system.h"
#include "core/windows/run_program.h"
#include "shell/associations/file_association_database.h"
#include "wizard/control_ids.h"
#include "wizard/install_wizard.h"
#include "wizard/keyed_text.h"
#include "wizard/rules/skip_rules.h"

namespace {

// Settings value under "Properties" that holds the selection as one joined list; the constructor
// reads it and ApplyPage writes it.
constexpr char16_t kSelectedTypes[] = u"File Associations - Selected Media Types";
// Untranslated name of the list, used both for the label's access-key text and for the list's
// accessible name.
constexpr char16_t kListName[] = u"File Associations";

}  // namespace

CFileAssociationPpg::CFileAssociationPpg(CInstallWizard& wizard)
    : CWizardPropertyPage(wizard, wizard_rules::Page::kFileAssociation) {
    // A missing value reads as "NONE", so a first install has nothing remembered and may be
    // offered the defaults.
    selection_ = wizard_rules::ReadRememberedSelection(
        tools::OpenSettingsSection(u"Properties").GetString(kSelectedTypes, u"NONE"));
}

bool CFileAssociationPpg::WantsSkip() { return wizard_rules::FileAssociationWantsSkip(session()); }

// The product is installed by now: its own association file says what it offers.
void CFileAssociationPpg::InitPage() {
    shell::FileAssociationDatabase& database = shell::FileAssociationDatabase::Get();
    database.Load(session().DestinationFolder());
    data_ = database.Data();
    if (wizard_rules::ProposesDefaults(selection_.remembered, session().NoAssociations, session().PortableMode))
        selection_.types = data_.List(shell::FileTypeList::kDefaultAssocFileTypes);
}

void CFileAssociationPpg::CreateControls() {
    // The list is named by the label before it, and reached with its access key.
    list_label_.CreateNaming(*this, wizard_ids::kAssociationListLabel, {20, 0, 480, 18}, KeyedText(kListName));
    list_.Create(*this, wizard_ids::kAssociationList, {20, 20, 480, 236});
    list_.SetAccessibleName(tools::Translate(kListName));
    // Cleared before filling, so it holds just the types of this list even when the controls are
    // made again.
    shown_.Clear();
    for (const wizard_rules::AssociationGroup& group : wizard_rules::BuildAssociationGroups(data_)) {
        list_.AddGroup(tools::Translate(group.name));
        for (const TLString& type : group.types) {
            // An item starts ticked when the selection already holds its type.
            list_.AddItem(type, selection_.types.Find(type, true) != TLString::npos);
            shown_.Add(type);
        }
    }
    // Keyboard focus goes to the first item only when the list has one; an empty list gets none.
    if (list_.ItemCount() > 0) list_.SetKeyboardItem(0);
    select_all_.Create(*this, wizard_ids::kSelectAllButton, {20, 248, 170, 274}, KeyedText(u"Select All"));
    unselect_all_.Create(*this, wizard_ids::kUnselectAllButton, {175, 248, 325, 274},
                         KeyedText(u"Unselect All"));
    select_default_.Create(*this, wizard_ids::kSelectDefaultButton, {330, 248, 480, 274},
                           KeyedText(u"Select Default"));
    // Ticks exactly the default types and unticks the rest, overriding the ticks just set from the
    // selection.
    if (wizard_rules::ProposesDefaults(selection_.remembered, session().NoAssociations, session().PortableMode))
        SelectDefault();
}

void CFileAssociationPpg::SelectDefault() {
    const TLStringArray& defaults = data_.List(shell::FileTypeList::kDefaultAssocFileTypes);
    for (int index = 0; index < list_.ItemCount(); ++index)
        list_.SetChecked(index, defaults.Find(list_.ItemText(index), true) != TLString::npos);
}

void CFileAssociationPpg::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == wizard_ids::kSelectDefaultButton) {
        SelectDefault();
    } else if (id == wizard_ids::kSelectAllButton || id == wizard_ids::kUnselectAllButton) {
        // One loop serves both buttons: every item is ticked for Select All and unticked for
        // Unselect All.
        for (int index = 0; index < list_.ItemCount(); ++index)
            list_.SetChecked(index, id == wizard_ids::kSelectAllButton);
    }
}

bool CFileAssociationPpg::OnLeaveNext() {
    // A skipped page reads no ticks and keeps the selection as it was, but it still goes through
    // ApplyPage below.
    if (!WantsSkip()) {
        TLStringArray ticked;
        for (int index = 0; index < list_.ItemCount(); ++index)
            if (list_.IsChecked(index)) ticked.Add(list_.ItemText(index));
        selection_.types = wizard_rules::CollectSelection(selection_.types, shown_, ticked);
        tools::OpenSettingsSection(u"Properties").SetInteger(u"File Associations - Set", 1);
    }
    return ApplyPage();
}

// The installed product's package installer does the registration, with the product's own code, as
// it does when the person changes the choice in the product later.
bool CFileAssociationPpg::ApplyPage() {
    tools::OpenSettingsSection(u"Properties").SetString(kSelectedTypes, shell::JoinTypeList(selection_.types));
    const TLString installer = session().DestinationFolder() + u"PackageInstaller.exe";
    // Without the installer nothing is registered and only a log line records it; the method still
    // returns true, so leaving the page is never blocked.
    if (tlwin::TLFileSystem::FileExists(installer))
        tlwin::RunWithParameter(installer, u"/RegFileAssociations", true, true, nullptr, 0);
    else
        tools::LogFormat(u"CFileAssociationPpg::ApplyPage", u"\"%s\" is not there: nothing registered", installer);
    return true;
}
