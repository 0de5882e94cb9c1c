/*
 * Finds where the product's installation lives and which registry entries belong to it, using the
 * HKLM installations record. That record has one subkey per product name, holding "Path" and
 * "Uninstall Key" values, and a default value that names one product. FindProductPlaces fills the
 * scope facts and marks the system files as shared when another product still has a record with a
 * path. The registration helpers pick out, list and delete the product's uninstall entry and
 * record, and pass the default value on to another product.
 */
#include "product/uninstall/product_places.h"

#include <windows.h>

#include "core/process/tl_install_path.h"
#include "core/tools/tools.h"
#include "core/windows/registry.h"
#include "engine/scope/find_product_scope.h"
#include "engine/uninstall/uninstall_values.h"
#include "product/uninstall/shipped_system_files.h"

namespace uninstall {
namespace {

using engine::kUninstallRootKey;

TLString RecordKeyOf(const TLString& product_name) { return TLString(kInstallationsKey) + u"\\" + product_name; }

// Products in the installations record other than this one.
TLStringArray OtherInstalledProducts(const TLString& product_name) {
    TLStringArray others;
    const tlwin::RegistryKey installations = tlwin::RegistryKey::Open(HKEY_LOCAL_MACHINE, kInstallationsKey);
    for (const TLString& name : installations.SubkeyNames()) {
        TLString path;
        // The product itself is skipped by an exact, case-sensitive match of its name.
        if (name == product_name) continue;
        const tlwin::RegistryKey record = tlwin::RegistryKey::Open(HKEY_LOCAL_MACHINE, RecordKeyOf(name));
        // Only records with a non-empty Path count, so an empty leftover key does not make the
        // files look shared.
        if (record.ReadString(u"Path", &path) && !path.empty()) others.Add(name);
    }
    return others;
}

}  // namespace

ProductPlaces FindProductPlaces(const TLString& destination, const TLString& product_name) {
    engine::ScopeFacts facts;
    facts.destination = destination;
    facts.product_name = product_name;
    facts.uninstall_key = UninstallEntryKey(product_name);
    facts.system_file_names = ShippedSystemFileNames();
    ProductPlaces places = engine::FindProductScope(facts);
    // Any other recorded product marks the shipped system files as shared.
    places.system_files_shared = OtherInstalledProducts(product_name).GetCount() > 0;
    return places;
}

TLString UninstallEntryKey(const TLString& product_name) {
    TLString key;
    // A missing record or value leaves key empty, and the empty key is what is returned.
    tlwin::RegistryKey::Open(HKEY_LOCAL_MACHINE, RecordKeyOf(product_name)).ReadString(u"Uninstall Key", &key);
    // A name that climbs out of the uninstall list is no entry of ours.
    if (key.Find(u'\\') != TLString::npos || key == u"." || key == u"..") return TLString();
    return key;
}

bool IsRegistrationEntry(const journal::Entry& entry, const TLString& product_name) {
    if (entry.kind != journal::EntryKind::kRegistryValue && entry.kind != journal::EntryKind::kCreatedKey) return false;
    if (entry.root != u"HKLM") return false;
    // The trailing backslash makes the prefix tests match whole key names, so a record for "Name
    // 2" does not match the prefix for "Name".
    const TLString key = entry.path + u"\\";
    return key.StartsWithNoCase(kUninstallRootKey) || key.StartsWithNoCase(RecordKeyOf(product_name) + u"\\");
}

TLStringArray ProductRegistrationKeys(const TLString& product_name, const TLString& uninstall_key) {
    TLStringArray keys;
    // Empty names give no key, so an empty uninstall key never widens to the whole uninstall root.
    if (!uninstall_key.empty()) keys.Add(kUninstallRootKey + uninstall_key);
    if (!product_name.empty()) keys.Add(RecordKeyOf(product_name));
    return keys;
}

void RemoveProductRegistration(const TLString& product_name, const TLString& uninstall_key) {
    const TLStringArray keys = ProductRegistrationKeys(product_name, uninstall_key);
    for (size_t i = 0; i < keys.GetCount(); ++i) tlwin::DeleteKeyTree(HKEY_LOCAL_MACHINE, keys[i]);
    if (product_name.empty()) return;
    tlwin::RegistryKey installations =
        tlwin::RegistryKey::Open(HKEY_LOCAL_MACHINE, kInstallationsKey, KEY_READ | KEY_WRITE);
    TLString last;
    // The default value is changed only when it names this product; otherwise it is left as it is.
    if (!installations.IsOpen() || !installations.ReadString(TLString(), &last) || last != product_name) return;
    const TLStringArray others = OtherInstalledProducts(product_name);
    // The first other product in subkey order takes over the default value.
    if (others.GetCount() > 0)
        installations.WriteString(TLString(), others[0]);
    else
        installations.DeleteValue(TLString());
}

}  // namespace uninstall
