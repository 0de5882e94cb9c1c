#pragma once
// The values of the product's entry in Windows' list of installed programs, in the order written.

#include <cstdint>
#include <vector>

#include "core/string/tl_string.h"

namespace engine {

inline constexpr char16_t kUninstallRootKey[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
inline constexpr char16_t kUninstallProgram[] = u"TLMediaUninstall.exe";

struct UninstallFacts {
    TLString display_name;  // the product's display name
    TLString web_address;
    TLString destination_folder;  // ends in a backslash
    TLString version;
    TLString icon_path;  // the product's "application.ico", as found in the destination folder
    uint64_t installed_bytes = 0;  // what the destination folder holds once the files are in place
    struct Date {
        int year = 0, month = 0, day = 0;
    } install_date{};  // the local date
};

// A string, or a DWORD when `is_number`.
struct NamedValue {
    TLString name;
    TLString data;
    bool is_number = false;
    uint32_t number = 0;
};

// The uninstall commands stand in quotes, so that a folder with blanks in its name cannot start
// another program that lies on the way ("C:\Program.exe"). The quiet one carries no "/ResultCode":
// deployment tools count only 0 as a successful uninstall of a program of this kind.
std::vector<NamedValue> UninstallValues(const UninstallFacts& facts);

}  // namespace engine
