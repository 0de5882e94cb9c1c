/*
 * Builds one JSON object per line: each field method appends a quoted name and a value in call
 * order, and Line wraps the fields in braces. QuotedText turns UTF-16 text into a quoted, escaped
 * UTF-8 JSON string.
 */
#include "core/json/json_line.h"

namespace json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscape(std::string& out, char32_t unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string QuotedText(std::u16string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        switch (unit) {
            case u'"': out += "\\\""; continue;
            case u'\\': out += "\\\\"; continue;
            case u'\n': out += "\\n"; continue;
            case u'\r': out += "\\r"; continue;
            case u'\t': out += "\\t"; continue;
            default: break;
        }
        // Control characters and U+2028/U+2029 are escaped so the output stays on one line, also
        // for readers that treat those two as line breaks.
        if (unit < 0x20 || unit == 0x2028 || unit == 0x2029) {
            AppendEscape(out, unit);
        } else if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
            // Example: D83D DE00 gives ((0x3D) << 10) + 0x200 + 0x10000 = 0x1F600, written as four
            // UTF-8 bytes.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHigh(unit) || IsLow(unit)) {
            // A lone surrogate cannot become UTF-8, so it is kept as an escape instead.
            AppendEscape(out, unit);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out + "\"";
}

void JsonLine::Name(std::string_view name) {
    // A comma goes before every field but the first.
    if (!fields_.empty()) fields_ += ',';
    fields_ += '"';
    fields_ += name;  // names are the program's own words, plain ASCII
    fields_ += "\":";
}

JsonLine& JsonLine::Text(std::string_view name, std::u16string_view value) {
    Name(name);
    fields_ += QuotedText(value);
    return *this;
}

JsonLine& JsonLine::Number(std::string_view name, int64_t value) {
    Name(name);
    fields_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::Flag(std::string_view name, bool value) {
    Name(name);
    fields_ += value ? "true" : "false";
    return *this;
}

// The trailing newline makes each object exactly one line.
std::string JsonLine::Line() const { return "{" + fields_ + "}\n"; }

}  // namespace json
