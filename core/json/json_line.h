#pragma once
// JsonLine: one JSON object written on one line, for files read a line at a time (JSON Lines). Fields
// keep the order they are added in. Text is UTF-16 in and UTF-8 out; every character that could end or
// break the line, or the string, is escaped, so that a path or a registry value someone else chose can
// never make a second line.

#include <cstdint>
#include <string>
#include <string_view>

namespace json {

// The text as a JSON string, quotes included. Control characters, the quote and the backslash are
// escaped, and so are U+2028 and U+2029 (line ends to some readers) and an unpaired surrogate, which
// UTF-8 cannot carry: the output is always well-formed UTF-8.
std::string QuotedText(std::u16string_view text);

class JsonLine {
public:
    JsonLine& Text(std::string_view name, std::u16string_view value);
    JsonLine& Number(std::string_view name, int64_t value);
    JsonLine& Flag(std::string_view name, bool value);
    // The object with its line end ("\n").
    std::string Line() const;

private:
    void Name(std::string_view name);
    std::string fields_;
};

}  // namespace json
