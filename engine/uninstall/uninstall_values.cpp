/*
 * Turns the install facts into the named string and DWORD values of the uninstall entry, in the
 * order they are written.
 */
#include "engine/uninstall/uninstall_values.h"

namespace engine {

namespace {

// Windows shows the size in KiB, rounded up, and reads it as a DWORD.
uint32_t SizeInKiB(uint64_t bytes) {
    // Adding 1023 rounds up: 1 byte gives 1, 1024 gives 1, 1025 gives 2. A size beyond the DWORD
    // range is capped at UINT32_MAX.
    const uint64_t kib = (bytes + 1023) / 1024;
    return kib > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(kib);
}

NamedValue Number(const char16_t* name, uint32_t number) { return {name, TLString(), true, number}; }

}  // namespace

std::vector<NamedValue> UninstallValues(const UninstallFacts& facts) {
    // The folder ends in a backslash, so the program's name is appended directly, and the quotes
    // wrap the whole path.
    const TLString uninstaller = u"\"" + facts.destination_folder + kUninstallProgram + u"\"";
    const UninstallFacts::Date& date = facts.install_date;
    return {
        {u"DisplayName", facts.display_name + u" (64-bit)"},
        {u"HelpLink", facts.web_address},
        {u"URLUpdateInfo", facts.web_address},
        {u"URLInfoAbout", facts.web_address},
        {u"InstallLocation", facts.destination_folder},
        {u"Publisher", u"Corvane, Inc."},
        {u"DisplayVersion", facts.version},
        {u"DisplayIcon", facts.icon_path},
        {u"UninstallString", uninstaller},
        {u"QuietUninstallString", uninstaller + u" /Silent"},
        Number(u"EstimatedSize", SizeInKiB(facts.installed_bytes)),
        Number(u"NoModify", 1),
        Number(u"NoRepair", 1),
        {u"InstallDate", TLString::Format(u"%04d%02d%02d", date.year, date.month, date.day)},
    };
}

}  // namespace engine
