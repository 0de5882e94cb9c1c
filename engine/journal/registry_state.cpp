/*
 * Reads and restores registry values whole and lists the keys a write is about to create.
 * ValueEntries and CreatedKeyEntries first map the key to where the installer writes it
 * (ClassesKeyPlace); MissingKeys then reports each absent key up to the first one that exists.
 * They must run before the write, since they compare against the registry as it stands.
 */
#include "engine/journal/registry_state.h"

#include "core/windows/classes_root.h"
#include "core/windows/registry.h"

namespace journal {
namespace {

using Place = tlwin::RegistryPlace;

bool KeyExists(HKEY root, const TLString& path) { return tlwin::RegistryKey::Open(root, path).IsOpen(); }

std::vector<Entry> MissingKeys(const Place& place) {
    std::vector<Entry> created;
    if (KeyExists(place.root, place.key)) return created;
    std::vector<TLString> missing{place.key};
    // Climbs one backslash at a time: for A\\B\\C with only A present, missing becomes [A\\B\\C,
    // A\\B], and the entries come out reversed as A\\B, then A\\B\\C.
    for (size_t slash; (slash = missing.back().ReverseFind(u'\\')) != TLString::npos;) {
        TLString parent = missing.back().Left(slash);
        if (KeyExists(place.root, parent)) break;
        missing.push_back(std::move(parent));
    }
    for (auto key = missing.rbegin(); key != missing.rend(); ++key)
        created.push_back(RegistryEntry(EntryKind::kCreatedKey, RootWord(place.root), *key));
    return created;
}

}  // namespace

TLString RootWord(HKEY root) {
    if (root == HKEY_LOCAL_MACHINE) return u"HKLM";
    if (root == HKEY_CURRENT_USER) return u"HKCU";
    return TLString();
}

HKEY RootOfWord(const TLString& word) {
    if (word == u"HKLM") return HKEY_LOCAL_MACHINE;
    if (word == u"HKCU") return HKEY_CURRENT_USER;
    return nullptr;
}

ValueState ReadValueState(HKEY root, const TLString& path, const TLString& name) {
    ValueState state;
    tlwin::RegistryValue value;
    // A key that cannot be opened, or a value that cannot be read, counts as a missing value.
    if (!tlwin::RegistryKey::Open(root, path).ReadValue(name, &value)) return state;
    state.existed = true;
    state.type = value.type;
    state.data = std::move(value.data);
    return state;
}

bool RestoreValueState(HKEY root, const TLString& path, const TLString& name, const ValueState& state) {
    if (!state.existed) {
        tlwin::RegistryKey key = tlwin::RegistryKey::Open(root, path, KEY_SET_VALUE);
        // A key or value that is already gone counts as done; any other error fails.
        if (!key.IsOpen()) return key.error() == ERROR_FILE_NOT_FOUND;
        return key.DeleteValue(name) || key.error() == ERROR_FILE_NOT_FOUND;
    }
    // Create rather than Open, so a key deleted in the meantime is made again before the write.
    tlwin::RegistryKey key = tlwin::RegistryKey::Create(root, path, KEY_SET_VALUE);
    return key.IsOpen() && key.WriteValue(name, {state.type, state.data});
}

std::vector<Entry> CreatedKeyEntries(HKEY root, const TLString& key) {
    return MissingKeys(tlwin::ClassesKeyPlace(root, key));
}

std::vector<Entry> ValueEntries(HKEY root, const TLString& key, const TLString& name) {
    const Place place = tlwin::ClassesKeyPlace(root, key);
    std::vector<Entry> entries = MissingKeys(place);
    entries.push_back(RegistryEntry(EntryKind::kRegistryValue, RootWord(place.root), place.key, name,
                                    ReadValueState(place.root, place.key, name)));
    return entries;
}

}  // namespace journal
