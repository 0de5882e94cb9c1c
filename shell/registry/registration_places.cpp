#include "shell/registry/registration_places.h"

#include "core/tools/install_prompts.h"
#include "core/tools/tools.h"
#include "shell/associations/association_registration.h"
#include "shell/associations/file_association_database.h"
#include "shell/shell_registration.h"
#include "shell/templates/template_table.h"

namespace shell {
namespace {

constexpr char16_t kClasses[] = u"Software\\Classes\\";

// A key below HKEY_CLASSES_ROOT lies where Windows keeps it: the machine's classes or the user's.
void AddClassesTree(std::vector<scope::RegistryPlace>& places, const TLString& key) {
    TLString bare = key;
    bare.RemoveTrailingBackslashes();
    if (bare.empty()) return;
    for (const char16_t* root : {u"HKLM", u"HKCU"}) places.push_back({root, kClasses + bare, TLString(), true});
}

void AddTemplatePlaces(std::vector<scope::RegistryPlace>& places, const CShellRegistration& registration) {
    const std::vector<TemplateValue> values = PlanTemplateLines(
        BuildTemplateTable(!registration.placeholders().launcher_path.empty()), registration.placeholders(),
        [&](const TLString& name) { return registration.FindArt(name); }, false);
    for (const TemplateValue& value : values) {
        // The classes keys are the product's own types and entries; elsewhere only the values are.
        if (value.root == RegistryRoot::kClassesRoot)
            AddClassesTree(places, value.key);
        else
            places.push_back({value.root == RegistryRoot::kCurrentUser ? u"HKCU" : u"HKLM", value.key, value.name, false});
    }
}

void AddAssociationPlaces(std::vector<scope::RegistryPlace>& places, const TLString& install_folder) {
    // Read on its own: the folder may be another run's (a leftover journal's), and the database the
    // install itself uses must not take its types from there.
    if (const std::optional<FileAssociationData> read =
            ReadFileAssociations(FindFileAssociationsFile(install_folder))) {
        const FileAssociationData& data = *read;
        for (const TLStringArray& list : data.lists)
            for (const TLString& type : list) {
                const TLString extension = ExtensionOf(type);
                AddClassesTree(places, extension);
                places.push_back({u"HKCU", kFileExtsKey + extension, TLString(), true});
            }
        for (const MimeRecord& record : data.mime_records)
            AddClassesTree(places, u"Mime\\Database\\Content Type\\" + record.MimeType());
    }
    tltools::IProductInfo* info = tools::ProductInfo();
    for (const TLString& mime_type : TLStringArray::FromList(info ? info->GetMimeTypes() : TLString()))
        AddClassesTree(places, u"Mime\\Database\\Content Type\\" + mime_type);
    for (const TLString& protocol : TLStringArray::FromList(info ? info->GetUrlProtocols() : TLString()))
        AddClassesTree(places, protocol);
}

}  // namespace

std::vector<scope::RegistryPlace> ShellRegistrationPlaces(const TLString& install_folder) {
    std::vector<scope::RegistryPlace> places;
    tools::SafeAnswerPrompts unattended;
    // Only read for its table: nothing is written, so nobody keeps notes.
    const CShellRegistration registration(install_folder, unattended, RegistryRoots(tlwin::NoChangeNotes()));
    AddTemplatePlaces(places, registration);
    AddAssociationPlaces(places, install_folder);
    const TLString client = tools::ProductItem(tools::Item::kMediaClientName);
    if (!client.empty()) {
        places.push_back({u"HKLM", u"Software\\Clients\\Media\\" + client, TLString(), true});
        places.push_back({u"HKLM", u"Software\\RegisteredApplications", client, false});
    }
    return places;
}

}  // namespace shell
