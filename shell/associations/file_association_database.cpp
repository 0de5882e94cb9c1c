/*
 * Loads the file association data once per process behind a lock and hands out copies. Loading
 * finds FileAssociations.xml among the product's resources, parses it together with the input
 * plug-ins' registry records, then applies the product's default file type lists. Data withholds
 * lists the product's features turn off at each call, while the stored data keeps every list.
 * ReadFileAssociations does the same reading without touching the shared state.
 */
#include "shell/associations/file_association_database.h"

#include "core/tools/tools.h"
#include "core/windows/file_attributes.h"
#include "core/windows/registry.h"
#include "core/xml/file_text.h"
#include "shell/resources/product_art.h"

namespace shell {
namespace {

// Where installed input plug-ins record their file types: one subkey per type. The second is the
// place older installations used.
constexpr const char16_t* kPluginKeys[] = {u"Software\\C. Orvane\\Tonehall 27\\Plugins\\Input",
                                           u"SOFTWARE\\C. Orvane\\Tunevault\\Plugins\\Input"};

// Both registry places are read in order and their records are concatenated, so a type listed
// under both appears twice. A missing value leaves its field empty; interface_version is set only
// when "IVersion" reads as a DWORD.
std::vector<InputPluginRecord> ReadInputPlugins() {
    std::vector<InputPluginRecord> plugins;
    for (const char16_t* path : kPluginKeys) {
        const tlwin::RegistryKey key = tlwin::RegistryKey::Open(HKEY_CURRENT_USER, path);
        for (const TLString& type : key.SubkeyNames()) {
            const tlwin::RegistryKey record = tlwin::RegistryKey::Open(key.handle(), type);
            InputPluginRecord plugin;
            plugin.type = type;
            record.ReadString(u"Name", &plugin.name);
            record.ReadString(u"File Description", &plugin.file_description);
            DWORD version = 0;
            if (record.ReadDword(u"IVersion", &version)) plugin.interface_version = version;
            plugins.push_back(std::move(plugin));
        }
    }
    return plugins;
}

// The lists a product may leave out, with the product information question that keeps them.
bool Withheld(FileTypeList list) {
    // Lists other than these four are never withheld.
    switch (list) {
        case FileTypeList::kImage:
            return !tools::ProductFeature(tools::Feature::kImageFileTypes);
        case FileTypeList::kVideo:
            return !tools::ProductFeature(tools::Feature::kVideoFileTypes);
        case FileTypeList::kData:
            return !tools::ProductFeature(tools::Feature::kDataFileTypes);
        case FileTypeList::kUnknown:
            return !tools::ProductFeature(tools::Feature::kOtherFileTypes);
        default:
            return false;
    }
}

}  // namespace

FileAssociationDatabase& FileAssociationDatabase::Get() {
    // A function-local static: it is built on the first call, and C++11 makes that initialization
    // thread-safe.
    static FileAssociationDatabase database;
    return database;
}

TLString FindFileAssociationsFile(const TLString& program_folder) {
    TLString folder = program_folder;
    folder.EnsureTrailingBackslash();
    // The lambda tells the resource search which candidate paths exist.
    return shell::FindProductResource(folder, u"FileAssociations.xml",
                                       [](const TLString& path) { return tlwin::FileExists(path); });
}

bool FileAssociationDatabase::Load(const TLString& program_folder) {
    std::lock_guard guard(lock_);
    // After a successful load, later calls return true without reading, even for another folder. A
    // failed load leaves loaded_ false, so the next call tries again.
    return loaded_ || LoadLocked(FindFileAssociationsFile(program_folder));
}

bool FileAssociationDatabase::LoadFile(const TLString& path) {
    std::lock_guard guard(lock_);
    return LoadLocked(path);
}

bool FileAssociationDatabase::LoadLocked(const TLString& path) {
    // The path is kept even when reading fails, so Path can name the missing file in the failure
    // prompt.
    path_ = path;
    std::optional<FileAssociationData> read = ReadFileAssociations(path);
    loaded_ = read.has_value();
    // On failure the data is reset to empty, so nothing from an earlier load survives.
    data_ = read ? std::move(*read) : FileAssociationData();
    return loaded_;
}

std::optional<FileAssociationData> ReadFileAssociations(const TLString& path) {
    TLString text;
    FileAssociationData data;
    // A missing or unreadable file and unparsable content get the same log line and no data.
    // Plug-in records are read afresh on each call.
    if (!tlxml::ReadTextFile(path, text) || !ParseFileAssociations(text, ReadInputPlugins(), data)) {
        tools::LogFormat(u"FileAssociationDatabase::Load", u"\"%s\" is missing or no file association file", path);
        return std::nullopt;
    }
    // The product's configured default lists override those from the file; an empty string is
    // passed when the product gives none.
    OverrideDefaultLists(data, tools::ProductString(u"/*/Product/DefaultFileTypes", TLString()),
                         tools::ProductString(u"/*/Product/DefaultAssocFileTypes", TLString()));
    return data;
}

bool FileAssociationDatabase::IsLoaded() const {
    std::lock_guard guard(lock_);
    return loaded_;
}

TLString FileAssociationDatabase::Path() const {
    std::lock_guard guard(lock_);
    return path_;
}

FileAssociationData FileAssociationDatabase::Data() const {
    std::lock_guard guard(lock_);
    // The copy is taken under the lock. Withheld lists are cleared only in the copy, so the
    // feature answers are checked on every call.
    FileAssociationData data = data_;
    for (size_t index = 0; index < kFileTypeListCount; ++index)
        if (Withheld(static_cast<FileTypeList>(index))) data.lists[index].Clear();
    return data;
}

// Goes through Data, so a withheld list comes back empty.
TLStringArray FileAssociationDatabase::List(FileTypeList list) const { return Data().List(list); }

tools::Prompt FileAssociationsFailurePrompt(const TLString& path) {
    tltools::IProductInfo* info = tools::ProductInfo();
    tools::Prompt prompt = tools::TranslatedPrompt(
        u"Information", {u"Failed to load file associations file.  ",
                         u"This is a fatal error, so the program must close.\r\n\r\n",
                         u"Please reinstall the latest version of the program to fix this problem.\r\n\r\n"});
    // Path and version are appended after translation; without product info the version is blank.
    prompt.text += TLString::Format(tools::Translate(u"Path: %s\r\nVersion: %s"), path,
                                    info ? info->GetVersionText() : TLString());
    return prompt;
}

}  // namespace shell
