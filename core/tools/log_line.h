#pragma once
// One line of the product's log, as every writer of the log formats it:
//   2026-12-10 03:55:01.123 [<process id>] <kind> <function>: <text>
// The function and the text are shown as data: they come from files, the registry and the command
// line, so a control character in them (below U+0020, and DEL) is written as "<U+000D>" and can
// neither end the line nor make one that looks like the product's own.

#include <string_view>

#include "core/string/tl_string.h"

namespace tools {

struct LogTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The line with its CR LF; an unknown kind is "info".
TLString FormatLogLine(const LogTime& time, unsigned long process_id, int kind, std::u16string_view function,
                       std::u16string_view text);

// The text with each control character written as "<U+XXXX>".
TLString EscapeLogText(std::u16string_view text);

}  // namespace tools
