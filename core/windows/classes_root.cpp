/*
 * Picks where a HKEY_CLASSES_ROOT key is kept by whether the user's classes key opens; other roots
 * pass through unchanged.
 */
#include "core/windows/classes_root.h"

#include "core/windows/registry.h"

namespace tlwin {

RegistryPlace ClassesKeyPlace(HKEY root, const TLString& key) {
    if (root != HKEY_CLASSES_ROOT) return {root, key};
    const TLString below = u"Software\\Classes\\" + key;
    const bool users = RegistryKey::Open(HKEY_CURRENT_USER, below).IsOpen();
    return {users ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, below};
}

}  // namespace tlwin
