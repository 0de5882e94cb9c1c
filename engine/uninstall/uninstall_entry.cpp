/*
 * Writes the product's uninstall entry: the values come from UninstallValues, each name is noted
 * in the journal when one is given, then the key below kUninstallRootKey in HKEY_LOCAL_MACHINE is
 * created or opened and every value is written in order.
 */
#include "engine/uninstall/uninstall_entry.h"

#include "core/tools/tools.h"
#include "core/windows/registry.h"

namespace engine {

void WriteUninstallEntry(const TLString& key_name, const UninstallFacts& facts, journal::CJournal* journal) {
    const TLString path = kUninstallRootKey + key_name;
    const std::vector<NamedValue> values = UninstallValues(facts);
    // The names are noted before the key is opened, so the journal holds them even when opening
    // fails.
    if (journal)
        for (const NamedValue& value : values) journal->NoteRegistryValue(HKEY_LOCAL_MACHINE, path, value.name);
    tlwin::RegistryKey key = tlwin::RegistryKey::Create(HKEY_LOCAL_MACHINE, path, 0x2001F);
    if (!key.IsOpen()) {
        tools::Log(u"WriteUninstallEntry",
                   TLString::Format(u"The uninstall entry cannot be written (error %d opening %s): the product is "
                                    u"not listed among the installed programs",
                                    static_cast<int>(key.error()), path),
                   tltools::ILogger::kError);
        return;
    }
    // A value that fails is logged, and the rest are still written.
    for (const NamedValue& value : values)
        if (!(value.is_number ? key.WriteDword(value.name, value.number) : key.WriteString(value.name, value.data)))
            tools::Log(u"WriteUninstallEntry",
                       TLString::Format(u"The uninstall entry's value \"%s\" cannot be written (error %d): %s",
                                        value.name, static_cast<int>(key.error()), path),
                       tltools::ILogger::kError);
}

}  // namespace engine
