/*
 * Points extensions, MIME types and URL protocols at the product. Every write goes through
 * WriteRegistryStringWithBackup with the roots' notes, so each change is noted and a value another
 * program set can be kept in a backup. RegisterFileTypes drives the per-type work: it registers
 * each type's MIME type, then associates the extension unless it is ".dat". IsDiscTypeAssociated
 * only reads the registry.
 */
#include "shell/associations/association_registration.h"

#include "core/tools/tools.h"
#include "core/windows/classes_root.h"
#include "core/windows/registry.h"
#include "shell/registry/registry_changes.h"

namespace shell {
namespace {

void AssociateExtension(const TLString& extension, const TLString& prog_id, const RegistryRoots& roots) {
    // The owner that decides the backup is read where the values are written.
    const tlwin::RegistryPlace place = tlwin::ClassesKeyPlace(roots.classes_root, extension);
    TLString current;
    tlwin::RegistryKey::Open(place.root, place.key).ReadString(TLString(), &current);
    // A backup is kept only for another program's value. An empty default value, or one already
    // naming this ProgID (case ignored), has nothing worth keeping.
    const bool backup = !current.empty() && !current.EqualsNoCase(prog_id);
    WriteRegistryStringWithBackup(*roots.notes, place.root, place.key, TLString(), prog_id, backup);
    // These values are set to empty strings rather than deleted, under the same backup rule as the
    // default value.
    WriteRegistryStringWithBackup(*roots.notes, place.root, place.key, u"PerceivedType", TLString(), backup);
    WriteRegistryStringWithBackup(*roots.notes, place.root, place.key, u"Content Type", TLString(), backup);
    const TLString user_choice = kFileExtsKey + extension;
    // Opening without creating: Explorer's choice is followed only when its key already exists and
    // opens for writing. Its Progid is always backed up.
    if (tlwin::RegistryKey::Open(roots.current_user, user_choice, KEY_READ | KEY_WRITE).IsOpen())
        WriteRegistryStringWithBackup(*roots.notes, roots.current_user, user_choice, u"Progid", prog_id, true);
}

}  // namespace

void RegisterFileTypes(const TLStringArray& types, const FileAssociationData& data, const AssociationTexts& texts,
                       const RegistryRoots& roots) {
    for (const TLString& type : types) {
        const TLString extension = ExtensionOf(type);
        // The MIME type is registered even for ".dat", before the skip below.
        if (const MimeRecord* mime = data.FindMimeOfType(type))
            RegisterMimeType(mime->MimeType(), extension, data, roots);
        if (extension.EqualsNoCase(u".dat")) continue;
        // The ProgID is derived from the extension together with the product's versioned name and
        // its special extension.
        AssociateExtension(extension, ProgIdForExtension(extension, texts.product_with_version, texts.special_extension),
                           roots);
    }
}

void RegisterMimeType(const TLString& mime_type, const TLString& extension, const FileAssociationData& data,
                      const RegistryRoots& roots) {
    // A string without '/' is not a MIME type and is ignored: "audio" returns here, while
    // "audio/mpeg" goes on.
    if (mime_type.Find(u'/') == TLString::npos) return;
    TLString target = extension;
    // With no extension given, the MIME record's first listed type supplies one.
    if (target.empty())
        if (const MimeRecord* record = data.FindMime(mime_type); record && !record->types.IsEmpty())
            target = ExtensionOf(record->types[0]);
    if (target.empty()) {
        tools::LogFormat(u"shell::RegisterMimeType", u"\"%s\" has no extension: left alone", mime_type);
        return;
    }
    const TLString key = u"Mime\\Database\\Content Type\\" + mime_type;
    // Stored lower-cased, so ".MP3" is written as ".mp3".
    WriteRegistryStringWithBackup(*roots.notes, roots.classes_root, key, u"Extension", TLString(target).MakeLower(),
                                  true);
    // No text means the CLSID value is deleted; a string that was there is kept in its backup
    // first.
    WriteRegistryStringWithBackup(*roots.notes, roots.classes_root, key, u"CLSID", std::nullopt, true);
}

void RegisterProtocols(const TLStringArray& protocols, const TLString& launcher_path, const RegistryRoots& roots) {
    for (const TLString& protocol : protocols) {
        // For protocol "foo": the default value becomes "URL:foo Protocol", an empty "URL
        // Protocol" value marks the key as a URL protocol, and the open command runs the launcher
        // with /Protocol and the URL.
        WriteRegistryStringWithBackup(*roots.notes, roots.classes_root, protocol, TLString(),
                                      u"URL:" + protocol + u" Protocol", true);
        WriteRegistryStringWithBackup(*roots.notes, roots.classes_root, protocol, u"URL Protocol", TLString(), true);
        WriteRegistryStringWithBackup(*roots.notes, roots.classes_root, protocol + u"\\shell\\open\\command\\",
                                      TLString(), u"\"" + launcher_path + u"\" /Protocol \"%L\"", true);
    }
}

bool IsDiscTypeAssociated(const TLString& disc_type, HKEY classes_root) {
    // Each row holds the disc type, the classes key whose play command is read, and the switch the
    // product's command line carries.
    static constexpr std::u16string_view kDiscs[][3] = {
        {u"dvdvideodisc", u"DVD", u"/DVDVideo"},
        {u"bluraydisc", u"Bluray", u"/Bluray"},
        {u"cdaudiodisc", u"AudioCD", u"/AudioCD"},
    };
    for (const auto& disc : kDiscs) {
        if (!disc_type.EqualsNoCase(disc[0])) continue;
        TLString command;
        tlwin::RegistryKey::Open(classes_root, TLString(disc[1]) + u"\\shell\\play\\command")
            .ReadString(TLString(), &command);
        // The first row matching the disc type decides. The switch is matched case-insensitively
        // anywhere in the command, and a missing key leaves the command empty, which gives false.
        return command.FindNoCase(disc[2]) != TLString::npos;
    }
    return false;
}

}  // namespace shell
