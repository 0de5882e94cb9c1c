/*
 * Formats log lines: the function name and the text are escaped, then the date, time, process id,
 * kind name and both texts are joined into one line ending in CR LF.
 */
#include "core/tools/log_line.h"

#include <iterator>

namespace tools {
namespace {

// Indexed by kind; FormatLogLine falls back to "info" for any kind outside 0 to 3.
constexpr const char16_t* kKindNames[] = {u"info", u"warning", u"error", u"trace"};

bool IsControl(char16_t c) { return c < u' ' || c == u'\x7F'; }

}  // namespace

TLString EscapeLogText(std::u16string_view text) {
    TLString shown;
    for (const char16_t c : text) {
        // E.g. "a\nb" becomes "a<U+000A>b", since LF is 0x0A.
        if (IsControl(c))
            shown += TLString::Format(u"<U+%04X>", static_cast<int>(c));
        else
            shown += c;
    }
    return shown;
}

TLString FormatLogLine(const LogTime& time, unsigned long process_id, int kind, std::u16string_view function,
                       std::u16string_view text) {
    const char16_t* kind_name =
        kind >= 0 && kind < static_cast<int>(std::size(kKindNames)) ? kKindNames[kind] : u"info";
    return TLString::Format(u"%04d-%02d-%02d %02d:%02d:%02d.%03d [%d] %s %s: %s\r\n", time.year, time.month, time.day,
                            time.hour, time.minute, time.second, time.millisecond, static_cast<int>(process_id),
                            kind_name, EscapeLogText(function), EscapeLogText(text));
}

}  // namespace tools
