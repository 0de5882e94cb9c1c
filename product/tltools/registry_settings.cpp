/*
 * Implements the settings interface over registry keys and imports settings from text export
 * files. A CRegistrySettings holds an opened key, or an unopened one when the key is missing.
 * Reads on a missing key find nothing, and the first write creates the key through Made. Sections
 * are found under the product settings key in HKCU. The importer reads each export line by line:
 * it opens a section for each header line, writes each value through SetInteger or SetString, and
 * releases a section before opening the next.
 */
#include "product/tltools/registry_settings.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/tools/product_key.h"
#include "core/windows/folder_entries.h"
#include "core/xml/file_text.h"

namespace tltools_dll {

CRegistrySettings* CRegistrySettings::Open(HKEY root, const TLString& key_path) {
    tlwin::RegistryKey key = tlwin::RegistryKey::Open(root, key_path, KEY_READ | KEY_WRITE);
    // Any error other than a missing key, such as access denied, gives null; a missing key still
    // yields an object whose reads return the fallbacks.
    if (!key.IsOpen() && key.error() != ERROR_FILE_NOT_FOUND) return nullptr;
    return new CRegistrySettings(root, key_path, std::move(key));
}

tlwin::RegistryKey& CRegistrySettings::Made() {
    // Creation happens only for a write, and the new key replaces the unopened one, so later reads
    // on this object see it.
    if (!key_.IsOpen()) key_ = tlwin::RegistryKey::Create(root_, path_);
    return key_;
}

CRegistrySettings* CRegistrySettings::OpenSection(const TLString& section) {
    return Open(HKEY_CURRENT_USER, tools::ProductSettingsKey() + section);
}

bool CRegistrySettings::DeleteSubsection(const TLString& name) {
    // An empty name is refused; a missing key has no subsections to delete, which counts as
    // success.
    if (name.empty()) return false;
    return !key_.IsOpen() || tlwin::DeleteKeyTree(key_.handle(), name);
}

// Values and subkeys of the old section join the new one; a value the new section has already was set
// by the newer product and stays. The old section goes only when all of it arrived.
bool CRegistrySettings::MoveSection(const TLString& from, const TLString& to) {
    const TLString from_path = tools::ProductSettingsKey() + from;
    // With no old section there is nothing to move, which counts as success.
    if (!tlwin::RegistryKey::Open(HKEY_CURRENT_USER, from_path, KEY_READ).IsOpen()) return true;
    // The steps short-circuit, so a failed create or merge leaves the old section in place for a
    // later try.
    return tlwin::RegistryKey::Create(HKEY_CURRENT_USER, tools::ProductSettingsKey() + to).IsOpen() &&
           tlwin::MergeKeyTree(HKEY_CURRENT_USER, from_path, tools::ProductSettingsKey() + to) &&
           tlwin::DeleteKeyTree(HKEY_CURRENT_USER, from_path);
}

int64_t CRegistrySettings::GetInteger(const TLString& name, int64_t fallback) {
    DWORD dword = 0;
    // A DWORD is read as a signed 32-bit value to match SetInteger, which stores negative values
    // that fit as a DWORD: a stored 0xFFFFFFFF reads back as -1.
    if (key_.ReadDword(name, &dword)) return static_cast<int32_t>(dword);
    uint64_t qword = 0;
    if (key_.ReadQword(name, &qword)) return static_cast<int64_t>(qword);
    // A number kept as text (settings written by hand) counts too; other text does not.
    TLString text;
    if (!key_.ReadString(name, &text)) return fallback;
    text.Trim();
    // digits is the index of the first character after an optional sign.
    const size_t digits = text.length() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    // "42" and "-7" are parsed, while "abc", "+" and an empty value give the fallback; anything
    // after the leading digits is left to ToInt64.
    if (digits >= text.length() || text[digits] < u'0' || text[digits] > u'9') return fallback;
    return text.ToInt64();
}

bool CRegistrySettings::SetInteger(const TLString& name, int64_t value) {
    // -1 becomes DWORD 0xFFFFFFFF, and 5000000000 does not fit, so it goes to a QWORD.
    if (value >= INT32_MIN && value <= INT32_MAX) return Made().WriteDword(name, static_cast<DWORD>(value));
    return Made().WriteQword(name, static_cast<uint64_t>(value));
}

TLString CRegistrySettings::GetString(const TLString& name, const TLString& fallback) {
    TLString value;
    return key_.ReadString(name, &value) ? value : fallback;
}

bool CRegistrySettings::SetString(const TLString& name, const TLString& value, int type) {
    switch (type) {
        case kPlainString:
            return Made().WriteString(name, value, REG_SZ);
        case kExpandableString:
            return Made().WriteString(name, value, REG_EXPAND_SZ);
        // Any other type writes nothing and reports failure.
        default:
            return false;
    }
}

bool CRegistrySettings::DeleteValue(const TLString& name) { return key_.DeleteValue(name); }

bool CSettingsImport::Import(const TLString& path) {
    // A path that is not an existing folder is taken as a single export file.
    if (!tlwin::FolderExists(path)) return ImportFile(path);
    std::vector<TLString> exports;
    tlwin::ForEachEntry(path, [&](const TLString& name, DWORD attributes) {
        if (!tlwin::IsFolder(attributes) && name.EndsWithNoCase(kExportExtension)) exports.push_back(name);
        return true;
    });
    // Files are sorted without regard to case so they import in a fixed order; a later file
    // overwrites an earlier file's value of the same name.
    std::sort(exports.begin(), exports.end(),
              [](const TLString& a, const TLString& b) { return a.CompareNoCase(b.view()) < 0; });
    TLString folder = path;
    folder.EnsureTrailingBackslash();
    // A folder with no exports counts as failure. ImportFile is called before the && with ok, so
    // one failed file does not stop the rest.
    bool ok = !exports.empty();
    for (const TLString& name : exports) ok = ImportFile(folder + name) && ok;
    return ok;
}

bool CSettingsImport::ImportFile(const TLString& file) {
    TLString text;
    if (!tlxml::ReadTextFile(file, text)) return false;
    CRegistrySettings* section = nullptr;
    bool ok = true;
    size_t start = 0;
    // Using <= lets a last line without a newline be read: "a\nb" gives "a" then "b". With a
    // trailing newline, one extra empty line is read and skipped.
    while (start <= text.length()) {
        size_t end = text.Find(u'\n', start);
        if (end == TLString::npos) end = text.length();
        TLString line = text.Mid(start, end - start);
        line.Trim();
        start = end + 1;
        if (line.empty() || line[0] == u';') continue;
        if (line[0] == u'[' && line.Last() == u']') {
            if (section) section->Release();
            // "[DLNA\Servers]" opens the section "DLNA\Servers". A section that cannot be opened
            // marks the import as failed, and its value lines are skipped until the next header.
            section = CRegistrySettings::OpenSection(line.Mid(1, line.length() - 2));
            ok = ok && section;
            continue;
        }
        const size_t equals = line.Find(u'=');
        // Lines without '=' or before any header are skipped without counting as failure.
        if (!section || equals == TLString::npos) continue;
        const TLString name = line.Left(equals);
        const TLString value = line.Mid(equals + 1);
        // Mid(6) drops the "dword:" prefix, so "Volume=dword:80" stores the integer 80; every
        // other value, an empty one included, is a plain string. Only the whole line was trimmed,
        // so spaces around '=' stay in the name and the value.
        ok = (value.StartsWithNoCase(u"dword:") ? section->SetInteger(name, value.Mid(6).ToInt64())
                                                : section->SetString(name, value, tltools::ISettings::kPlainString)) &&
             ok;
    }
    if (section) section->Release();
    return ok;
}

}  // namespace tltools_dll
