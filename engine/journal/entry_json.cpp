/*
 * Turns a journal entry into JSON fields. AddEntryFields writes the record word from
 * EntryKindWord, then the path, settings section or registry place. For value kinds it also writes
 * the before and after states through AddValue, with the data bytes as lowercase hexadecimal.
 */
#include "engine/journal/entry_json.h"

namespace journal {
namespace {

TLString BytesInHex(const std::vector<uint8_t>& bytes) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        // The high nibble comes first, so the byte 0x3A becomes "3a".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return TLString(text);
}

void AddValue(json::JsonLine& line, const char* exists, const char* type, const char* data, const ValueState& value) {
    line.Flag(exists, value.existed);
    // A value that did not exist gets only its flag, with no type or data.
    if (!value.existed) return;
    line.Number(type, value.type);
    line.Text(data, BytesInHex(value.data));
}

bool IsValueKind(EntryKind kind) { return kind == EntryKind::kRegistryValue || kind == EntryKind::kSetting; }

}  // namespace

TLString EntryKindWord(EntryKind kind) {
    // The word is taken from FormatEntry of an otherwise empty entry. It is the text up to the
    // first tab, or the whole line when there is no tab.
    Entry entry;
    entry.kind = kind;
    const TLString line = FormatEntry(entry);
    const size_t tab = line.Find(u'\t');
    return tab == TLString::npos ? line : line.Left(tab);
}

void AddEntryFields(json::JsonLine& line, const Entry& entry) {
    line.Text("record", EntryKindWord(entry.kind));
    if (!entry.root.empty()) {
        line.Text("root", entry.root).Text("key", entry.path);
        if (entry.kind == EntryKind::kRegistryValue) line.Text("name", entry.name);
    } else if (entry.kind == EntryKind::kSetting) {
        line.Text("section", entry.path).Text("name", entry.name);
    } else {
        line.Text("path", entry.path);
    }
    if (!entry.aside.empty()) line.Text("aside", entry.aside);
    if (!IsValueKind(entry.kind)) return;
    AddValue(line, "before-exists", "before-type", "before-data", entry.earlier);
    if (entry.written) AddValue(line, "after-exists", "after-type", "after-data", *entry.written);
}

}  // namespace journal
