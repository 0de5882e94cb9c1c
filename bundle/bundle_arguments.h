#pragma once
// What the bundle was started with, handed on to Setup.exe as it came: the command line after the
// program's own name, and the switches read from it the way Setup.exe reads them.

#include <string_view>

#include "core/string/tl_string.h"

namespace bundle {

// The command line without the program name (quoted or not, as Windows splits it) and the blanks
// after it.
TLString ArgumentsAfterProgram(std::u16string_view command_line);

// The switches that concern the bundle itself.
struct BundleSwitches {
    bool silent = false;            // no window
    bool no_message_boxes = false;  // with `silent`: a message is a log line alone
    bool result_code = false;       // a cancelled run ends with 1602 rather than 0
    TLString log_file;
};

// The switches of the arguments, read as Setup.exe will read them.
BundleSwitches SwitchesOf(const TLString& arguments);

}  // namespace bundle
