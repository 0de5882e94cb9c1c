/*
 * Registers the media types chosen in the "Properties" settings section as file associations for
 * the program in the given folder. It first loads the tools module and the product information
 * from that folder. A failed database load is shown to the person through a prompt, and the other
 * early returns end quietly. The shell registration runs inside COM initialization, its registry
 * changes go through record notes, and those notes are then appended to the install record in the
 * program folder.
 */
#include "product/package_installer/register_file_associations.h"

#include <objbase.h>

#include "core/process/tl_process_info_block.h"
#include "core/tools/message_service_prompts.h"
#include "core/tools/module_loader.h"
#include "core/tools/tools.h"
#include "engine/journal/journal.h"
#include "engine/journal/record_notes.h"
#include "shell/associations/file_association_database.h"
#include "shell/shell_registration.h"

void RegisterFileAssociations(const TLString& program_folder) {
    if (!tltools::TLModuleLoader::Get().LoadFrom(tltools::kToolsSlot, program_folder)) return;
    TLString error;
    if (!tools::ProductInfo() || !tools::ProductInfo()->Load(program_folder + u"Product.xml", &error)) return;
    tools::MessageServicePrompts prompts;
    shell::FileAssociationDatabase& database = shell::FileAssociationDatabase::Get();
    if (!database.Load(program_folder)) {
        prompts.Ask(shell::FileAssociationsFailurePrompt(database.Path()));
        return;
    }
    const TLString selected =
        tools::OpenSettingsSection(u"Properties").GetString(u"File Associations - Selected Media Types", TLString());
    tools::LogFormat(u"RegisterFileAssociations", u"Associating \"%s\"", selected);
    // Run after the install has ended: what it changes joins the install record in the program folder.
    journal::CRecordNotes notes;
    const shell::RegistryRoots roots(notes);
    CoInitialize(nullptr);
    {
        // The braces end the registration object before CoUninitialize below, so its whole
        // lifetime falls inside the COM initialization.
        shell::CShellRegistration registration(program_folder, prompts, roots);
        registration.SetApply(true);
        registration.SetNotify(true);
        registration.SetFileTypes(TLStringArray::FromList(selected));
    }
    CoUninitialize();
    // This runs only after the registration object is gone, so the notes hold every change it made
    // through the roots.
    notes.AddTo(program_folder + journal::kInstallRecordName);
    tltools::TLModuleLoader::Get().UnloadAll();
}
