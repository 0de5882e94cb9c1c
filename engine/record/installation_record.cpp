/*
 * Registers a finished file copy. It copies the core libraries, writes the machine-wide
 * installations record under HKEY_LOCAL_MACHINE, and writes the installer's own settings. When a
 * journal is given, each change is noted in it before it is made. The file also compares the
 * installed and the new main program's versions for the downgrade check, and points the process
 * information block at the destination, marking a portable install. A failed registry write is
 * only logged; it never ends the registration.
 */
#include "engine/record/installation_record.h"

#include <objbase.h>
#include <windows.h>

#include "core/process/tl_install_path.h"
#include "core/process/tl_process_info_block.h"
#include "core/system/os_info.h"
#include "core/tools/tools.h"
#include "core/windows/file_version.h"
#include "engine/copy/core_library_copy.h"
#include "engine/executor/settings_items.h"
#include "engine/record/installation_record_values.h"

namespace installation {
namespace {

// Returns a fresh GUID in the braced text form StringFromGUID2 writes, or empty when either call
// fails, so callers must allow for an empty result.
TLString NewGuid() {
    GUID guid;
    wchar_t text[64] = {};
    if (CoCreateGuid(&guid) != S_OK || !StringFromGUID2(guid, text, 64)) return TLString();
    return TLString(text);
}

TLString NewProgramFile(const TLString& source_folder) {
    // The new version's main program inside the distribution's product subfolder; the record's
    // version text and the downgrade check both read it.
    return source_folder + u"Tunevault\\" + tools::MainProgramFileName();
}

constexpr std::u16string_view kName = u"RegisterInstallation";

// Folder values are stored as expandable strings, and all other text as plain strings.
int StringType(bool is_folder) {
    return is_folder ? tltools::ISettings::kExpandableString : tltools::ISettings::kPlainString;
}

// The record is left as far as it could be written; later programs of the family then do not find
// this installation, which the log says.
void LogNotWritten(const TLString& what, const TLString& where) {
    tools::Log(kName, TLString::Format(u"%s cannot be written: %s", what, where), tltools::ILogger::kError);
}

void WriteInstallationsRecord(const InstallSession& session, const TLString& source_folder,
                              journal::CJournal* journal) {
    const TLString product = tools::ProductItem(tools::Item::kFullName);
    const TLString installations_key(kInstallationsKey);
    // The key's default value names the product installed last; it is noted before the write below
    // overwrites it.
    if (journal) journal->NoteRegistryValue(HKEY_LOCAL_MACHINE, installations_key, TLString());
    tools::Settings installations = tools::OpenRegistryKey(HKEY_LOCAL_MACHINE, installations_key);
    // A failed write is only logged, and the product's own key is still tried.
    if (!installations.SetString(TLString(), product))
        LogNotWritten(u"The installations record's product installed last"_tl, installations_key);
    const TLString record_key = installations_key + u"\\" + product;
    // The product key is noted as a whole before it is opened, and each of its values is noted
    // again below, before it is written.
    if (journal) journal->NoteKey(HKEY_LOCAL_MACHINE, record_key);
    tools::Settings record = tools::OpenRegistryKey(HKEY_LOCAL_MACHINE, record_key);
    // Without the key no value can be written, so the function stops after one log line and notes
    // no values.
    if (!record.IsOpen()) {
        LogNotWritten(u"The installations record"_tl, record_key);
        return;
    }
    RecordFacts facts;
    facts.destination_folder = session.DestinationFolder();
    facts.version_text = tlwin::FileVersionText(NewProgramFile(source_folder));
    facts.os_code = syschecks::GetOsInfo().code;
    facts.launcher_name = tools::LauncherFileName();
    facts.uninstall_key = session.UninstallKeyName;
    facts.existing_guid = record.GetString(u"GUID", TLString());
    // A new GUID is made only when the record has none yet, so an existing one survives a
    // reinstall; RecordValues gets both fields to choose from.
    if (facts.existing_guid.empty()) facts.new_guid = NewGuid();
    for (const RecordValue& value : RecordValues(facts)) {
        if (journal) journal->NoteRegistryValue(HKEY_LOCAL_MACHINE, record_key, value.name);
        // Integers and strings use different setters; a failed write is logged for that value and
        // the loop goes on with the next.
        const bool written = value.is_integer ? record.SetInteger(value.name, value.integer)
                                              : record.SetString(value.name, value.text, StringType(value.is_folder));
        if (!written) LogNotWritten(u"The installations record's value \""_tl + value.name + u"\"", record_key);
    }
}

}  // namespace

// Gathers the facts for the plain overload: the main program in the installed folder (its
// backslash ensured) against the distribution's, plus the session's downgrade, existing-install
// and portable switches.
bool InstalledVersionNotOlder(const InstallSession& session, const TLString& installed_folder,
                              const TLString& source_folder) {
    CurrentnessFacts facts;
    facts.allow_downgrade = session.AllowDowngrade;
    facts.existing_installation_found = session.ExistingInstallationFound;
    facts.portable = session.PortableMode;
    TLString installed = installed_folder;
    installed.EnsureTrailingBackslash();
    facts.installed_version = tlwin::FileVersion(installed + tools::MainProgramFileName());
    facts.new_version = tlwin::FileVersion(NewProgramFile(source_folder));
    return InstalledVersionNotOlder(facts);
}

bool RegisterInstallation(const InstallSession& session, const TLString& source_folder, tools::IInstallPrompts& prompts,
                          TLStringArray& copied, journal::CJournal* journal) {
    // A false from the library copy means the user cancelled, so nothing of the record or the
    // settings is written.
    if (!engine::CopyCoreLibraries(source_folder + u"Tunevault\\", session.DestinationFolder(), prompts, copied,
                                   journal))
        return false;
    // A portable install leaves no machine-wide installations record.
    if (!session.PortableMode) WriteInstallationsRecord(session, source_folder, journal);
    // Through the tools library, each with its earlier value kept for a rollback: a cancelled install
    // does not propose its folder next time.
    if (!session.DistributorId.empty() &&
        !executor::SetSetting(journal, u"Installer", u"Distributor ID", session.DistributorId,
                              tltools::ISettings::kPlainString))
        LogNotWritten(u"The installer setting \"Distributor ID\""_tl, u"Installer"_tl);
    // The install directory is stored as an expandable string, like the record's folder values;
    // like the distributor ID's, its failure is only logged.
    if (!executor::SetSetting(journal, u"Installer", u"Install Directory", session.DestinationFolder(),
                              StringType(true)))
        LogNotWritten(u"The installer setting \"Install Directory\""_tl, u"Installer"_tl);
    // Logged write failures do not fail the registration; only a journal that could not note every
    // change does, and without a journal the result is always true.
    return !journal || journal->AllNoted();
}

// Sets the install path in the block for every install; the portable steps below run only for a
// portable one, and both paths return true.
bool CompletePortableInstall(const InstallSession& session, TLProcessInfoBlock* block) {
    if (block) SetInstallPath(*block, session.DestinationFolder(), false, true);
    if (!session.PortableMode) return true;
    if (block) {
        block->SetByte(TLProcessInfoBlock::kPortableByte, 1);
        block->ComputeAppDataFolder();
    }
    // The product information is reloaded after the block changes; the load's error text is read
    // into a local and dropped.
    if (tltools::IProductInfo* info = tools::ProductInfo()) {
        TLString error;
        info->Load(TLString(), &error);
    }
    return true;
}

}  // namespace installation
