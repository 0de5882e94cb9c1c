/*
 * Turns journal entries into tab-separated text lines and back, and works out which entries of a
 * finished install still matter to the uninstaller. FormatEntry writes a kind word and then
 * escaped fields. ParseEntry splits on tabs, unescapes, checks the field count for the kind and
 * fills the same members in the same order, so the two switches must stay in step. FormatEntries
 * and ParseEntries add a header line and end every line in "\r\n". LastingPositions walks the
 * entries once, dropping rollback-only kinds, keys that were there before and repeats of the same
 * path or value; LastingPart copies what it keeps, and JoinRecords merges a record with later
 * changes before that step.
 */
#include "engine/journal/journal_entry.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

namespace journal {
namespace {

// Pairs each kind with the word that starts its line; ParseEntry looks words up here, so each word
// must be unique and must never contain a tab.
struct KindWord {
    EntryKind kind;
    std::u16string_view word;
};
constexpr std::array<KindWord, 13> kKindWords{{
    {EntryKind::kCreatedFolder, u"created-folder"},
    {EntryKind::kCreatedFile, u"created-file"},
    {EntryKind::kReplacedFile, u"replaced-file"},
    {EntryKind::kMovedFileAside, u"file-aside"},
    {EntryKind::kMovedTreeAside, u"tree-aside"},
    {EntryKind::kAnnouncedFont, u"font"},
    {EntryKind::kCreatedKey, u"created-key"},
    {EntryKind::kRegistryValue, u"registry-value"},
    {EntryKind::kRegisteredServer, u"registered-server"},
    {EntryKind::kUnregisteredServer, u"unregistered-server"},
    {EntryKind::kDelayedMove, u"delayed-move"},
    {EntryKind::kSetting, u"setting"},
    {EntryKind::kInstalledDriver, u"installed-driver"},
}};

// The characters that would end a field or a line, and the escape's own sign.
constexpr std::array<std::pair<char16_t, std::u16string_view>, 4> kEscapes{{
    {u'%', u"%25"},
    {u'\t', u"%09"},
    {u'\r', u"%0D"},
    {u'\n', u"%0A"},
}};

// Adds a tab and then the field, replacing each character listed in kEscapes with its
// three-character code, so a field never holds a raw tab or line end; for example "50%" becomes
// "\t50%25".
void AppendField(TLString& line, std::u16string_view field) {
    line += u'\t';
    for (const char16_t c : field) {
        const auto escape = std::find_if(kEscapes.begin(), kEscapes.end(), [c](const auto& e) { return e.first == c; });
        if (escape == kEscapes.end())
            line += c;
        else
            line += escape->second;
    }
}

// Value of one hex digit in either case, or -1 for any other character, which callers treat as
// malformed input.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Reverses AppendField: each "%" must be followed by two hex digits, which become one character,
// so any "%XX" decodes, not only the four written ones; for example "%41" gives "A". A bad escape
// anywhere makes the whole field invalid.
std::optional<TLString> Unescape(std::u16string_view field) {
    TLString out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != u'%') {
            out += field[i];
            continue;
        }
        // Both digits must lie inside the field: for "ab%4", i is 2 and i + 2 equals the size 4,
        // so the field is rejected.
        if (i + 2 >= field.size()) return std::nullopt;
        const int high = HexDigit(field[i + 1]), low = HexDigit(field[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char16_t>(high * 16 + low);
        // Skips the two digits just used; the loop's own increment then moves past the second one.
        i += 2;
    }
    return out;
}

// Cuts at every tab without unescaping, and always yields at least one field: "" gives [""] and
// "a\t\tb" gives ["a", "", "b"]. The views point into `line`, which must outlive them.
std::vector<std::u16string_view> SplitFields(std::u16string_view line) {
    std::vector<std::u16string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find(u'\t', start);
        fields.push_back(
            line.substr(start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start));
        if (tab == std::u16string_view::npos) return fields;
        start = tab + 1;
    }
}

// Two uppercase digits per byte, high nibble first: {0x0A, 0xFF} gives "0AFF".
TLString Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    TLString out;
    out.Reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

// Reverses Hex, accepting either case; an odd length or any non-hex character yields nothing,
// while an empty string yields an empty byte list.
std::optional<std::vector<uint8_t>> Bytes(std::u16string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

// Two fields: the type in decimal, or "-" for a value that did not exist, then the data as hex.
// Type 4 with bytes {1, 0} gives "\t4\t0100"; a default missing value gives "\t-\t".
void AppendValueState(TLString& line, const ValueState& state) {
    AppendField(line, state.existed ? TLString::Format(u"%d", static_cast<int>(state.type)) : TLString(u"-"));
    AppendField(line, Hex(state.data));
}

// A value's type field ("-" when there was none) and its data field.
std::optional<ValueState> ParseValueState(const TLString& type, const TLString& hex) {
    ValueState state;
    state.existed = type != u"-";
    if (state.existed) {
        // An empty type, or one whose first character is not a digit, is rejected before ToInt64
        // reads it.
        if (type.empty() || type.FindOneOf(u"0123456789") != 0) return std::nullopt;
        state.type = static_cast<uint32_t>(type.ToInt64());
    }
    // The data field is parsed even for a missing value, so it must still be valid hex.
    std::optional<std::vector<uint8_t>> data = Bytes(hex);
    if (!data) return std::nullopt;
    state.data = std::move(*data);
    return state;
}

// How many fields after the kind's word each kind has (a registry value may add the written value).
size_t FieldCount(EntryKind kind) {
    // Must match the switches in FormatEntry and ParseEntry: a registry value's 5 are root, key,
    // name and the earlier type and data, and ParseEntry also accepts 2 more for the written
    // state.
    switch (kind) {
        case EntryKind::kReplacedFile:
        case EntryKind::kMovedFileAside:
        case EntryKind::kMovedTreeAside:
        case EntryKind::kDelayedMove:
        case EntryKind::kCreatedKey:
            return 2;
        case EntryKind::kSetting:
            return 4;
        case EntryKind::kRegistryValue:
            return 5;
        default:
            return 1;
    }
}

}  // namespace

// Sets only kind, path and aside; root, name, earlier and written keep their defaults.
Entry PathEntry(EntryKind kind, TLString path, TLString aside) {
    Entry entry;
    entry.kind = kind;
    entry.path = std::move(path);
    entry.aside = std::move(aside);
    return entry;
}

// The key goes into `path`, where every registry entry keeps it; aside and written stay empty.
Entry RegistryEntry(EntryKind kind, TLString root, TLString key, TLString name, ValueState earlier) {
    Entry entry;
    entry.kind = kind;
    entry.root = std::move(root);
    entry.path = std::move(key);
    entry.name = std::move(name);
    entry.earlier = std::move(earlier);
    return entry;
}

// The kind's word comes first, then the fields in exactly the order ParseEntry reads them back.
TLString FormatEntry(const Entry& entry) {
    TLString line;
    for (const KindWord& word : kKindWords)
        if (word.kind == entry.kind) line += word.word;
    switch (entry.kind) {
        case EntryKind::kReplacedFile:
        case EntryKind::kMovedFileAside:
        case EntryKind::kMovedTreeAside:
        case EntryKind::kDelayedMove:
            AppendField(line, entry.path);
            AppendField(line, entry.aside);
            break;
        case EntryKind::kSetting:
            AppendField(line, entry.path);
            AppendField(line, entry.name);
            AppendValueState(line, entry.earlier);
            break;
        case EntryKind::kCreatedKey:
            AppendField(line, entry.root);
            AppendField(line, entry.path);
            break;
        case EntryKind::kRegistryValue:
            AppendField(line, entry.root);
            AppendField(line, entry.path);
            AppendField(line, entry.name);
            AppendValueState(line, entry.earlier);
            // The written state adds two fields only when present, giving seven instead of five;
            // ParseEntry tells the two forms apart by that count.
            if (entry.written) AppendValueState(line, *entry.written);
            break;
        default:
            AppendField(line, entry.path);
    }
    return line;
}

// Nothing for an unknown kind word, a wrong field count, or a field that fails to unescape or
// parse; the kind word is compared as written, without unescaping.
std::optional<Entry> ParseEntry(std::u16string_view line) {
    const std::vector<std::u16string_view> fields = SplitFields(line);
    Entry entry;
    bool known = false;
    for (const KindWord& word : kKindWords)
        if (word.word == fields[0]) {
            entry.kind = word.kind;
            known = true;
        }
    // Fields after the kind word: a registry-value line with root, key, name and two earlier
    // fields gives 5; with the two written fields as well it gives 7, which sets with_written.
    const size_t count = fields.size() - 1;
    const bool with_written = entry.kind == EntryKind::kRegistryValue && count == FieldCount(entry.kind) + 2;
    // entry.kind keeps its default until a word matches, so `known` is what rejects a line whose
    // word matched none.
    if (!known || (count != FieldCount(entry.kind) && !with_written)) return std::nullopt;
    std::vector<TLString> values;
    // Every field is unescaped before any is used, so one bad escape anywhere discards the whole
    // line.
    for (size_t i = 1; i < fields.size(); ++i) {
        std::optional<TLString> value = Unescape(fields[i]);
        if (!value) return std::nullopt;
        values.push_back(std::move(*value));
    }
    switch (entry.kind) {
        case EntryKind::kReplacedFile:
        case EntryKind::kMovedFileAside:
        case EntryKind::kMovedTreeAside:
        case EntryKind::kDelayedMove:
            entry.path = values[0];
            entry.aside = values[1];
            break;
        case EntryKind::kSetting: {
            entry.path = values[0];
            entry.name = values[1];
            std::optional<ValueState> earlier = ParseValueState(values[2], values[3]);
            if (!earlier) return std::nullopt;
            entry.earlier = std::move(*earlier);
            break;
        }
        case EntryKind::kCreatedKey:
            entry.root = values[0];
            entry.path = values[1];
            break;
        case EntryKind::kRegistryValue: {
            entry.root = values[0];
            entry.path = values[1];
            entry.name = values[2];
            std::optional<ValueState> earlier = ParseValueState(values[3], values[4]);
            if (!earlier) return std::nullopt;
            entry.earlier = std::move(*earlier);
            if (with_written) {
                entry.written = ParseValueState(values[5], values[6]);
                if (!entry.written) return std::nullopt;
            }
            break;
        }
        default:
            entry.path = values[0];
    }
    return entry;
}

constexpr std::u16string_view kDestinationWord = u"destination";

// The folder is escaped like any entry field, so JournalDestination reads it back with Unescape.
TLString FormatDestinationLine(const TLString& folder) {
    TLString line(kDestinationWord);
    AppendField(line, folder);
    return line;
}

// Reads only the line right after the first one, without checking the header. It must be
// "destination" plus exactly one field; a missing line end, any other shape or a bad escape gives
// an empty string.
TLString JournalDestination(std::u16string_view text) {
    const size_t first_end = text.find(u"\r\n");
    if (first_end == std::u16string_view::npos) return TLString();
    const std::u16string_view rest = text.substr(first_end + 2);
    const size_t second_end = rest.find(u"\r\n");
    if (second_end == std::u16string_view::npos) return TLString();
    const std::vector<std::u16string_view> fields = SplitFields(rest.substr(0, second_end));
    if (fields.size() != 2 || fields[0] != kDestinationWord) return TLString();
    return Unescape(fields[1]).value_or(TLString());
}

// Every line, the header included, ends in "\r\n", which is how ParseEntries tells a finished last
// line from one cut short.
TLString FormatEntries(std::u16string_view header, const std::vector<Entry>& entries) {
    TLString text(header);
    text += u"\r\n";
    for (const Entry& entry : entries) {
        text += FormatEntry(entry);
        text += u"\r\n";
    }
    return text;
}

std::optional<std::vector<Entry>> ParseEntries(std::u16string_view header, std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    // Only text followed by "\r\n" becomes a line; whatever follows the last line end is dropped.
    for (size_t end; (end = text.find(u"\r\n", start)) != std::u16string_view::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // Empty text, or a first line other than `header`, means the text is not a file of this kind.
    if (lines.empty() || lines[0] != header) return std::nullopt;
    std::vector<Entry> entries;
    for (size_t i = 1; i < lines.size(); ++i)
        if (std::optional<Entry> entry = ParseEntry(lines[i])) entries.push_back(std::move(*entry));
    return entries;
}

namespace {

// Entries that name the same path or value, compared without regard to case, without copying them.
struct SameThing {
    // Hashes the kind group, then root, path and name with only A–Z folded to lower case; the 9
    // after each part keeps ("ab", "c") apart from ("a", "bc"). Keys point into entry vectors,
    // which must not change while a set holds them.
    size_t operator()(const std::pair<int, const Entry*>& key) const {
        size_t hash = static_cast<size_t>(key.first);
        for (const TLString* part : {&key.second->root, &key.second->path, &key.second->name}) {
            for (const char16_t c : part->view())
                hash = hash * 131 + static_cast<size_t>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
            hash = hash * 131 + 9;
        }
        return hash;
    }
    // Equal when the group number and all three names match ignoring case; the entries' own kinds
    // are not compared, only `first`.
    bool operator()(const std::pair<int, const Entry*>& a, const std::pair<int, const Entry*>& b) const {
        return a.first == b.first && a.second->root.EqualsNoCase(b.second->root) &&
               a.second->path.EqualsNoCase(b.second->path) && a.second->name.EqualsNoCase(b.second->name);
    }
};

// Whether the uninstaller undoes the kind too, or only a rollback does.
bool Lasts(EntryKind kind) {
    // Kinds returning false are left out of the lasting part altogether.
    switch (kind) {
        case EntryKind::kMovedFileAside:
        case EntryKind::kMovedTreeAside:
        case EntryKind::kUnregisteredServer:
        case EntryKind::kDelayedMove:
        case EntryKind::kSetting:
            return false;
        default:
            return true;
    }
}

// A registry key as "root\\path", in lower case.
std::u16string KeyName(const Entry& entry) {
    // Lower-cased so that keys differing only in case count as one: root "HKCU" with path
    // "Software\\A" gives "hkcu\\software\\a".
    TLString name = entry.root + u"\\" + entry.path;
    return std::u16string(name.MakeLower().view());
}

// The keys a list of entries shows to have been there before its first change: those holding a value
// noted without a note of the key being made, and every key above them. A key deleted and made again
// later on is still one that was there.
class KeysThereBefore {
public:
    // False for a key noted as made that was there before all the same.
    bool NoteMade(const Entry& key) {
        // A key that an earlier value showed to exist is neither recorded as made nor reported as
        // one.
        std::u16string name = KeyName(key);
        if (there_.count(name)) return false;
        made_.insert(std::move(name));
        return true;
    }
    void NoteValue(const Entry& value) {
        std::u16string name = KeyName(value);
        // A value in a key this run made says nothing about what was there before.
        if (made_.count(name)) return;
        // Each key above it too, up to the root or one known already.
        while (there_.insert(name).second) {
            const size_t slash = name.rfind(u'\\');
            if (slash == std::u16string::npos) return;
            name.resize(slash);
            // The climb ends below a key this run made, so no made key is ever marked as there.
            if (made_.count(name)) return;
        }
    }

private:
    // Lower-cased names from KeyName: keys noted as made, and keys shown to have been there.
    std::unordered_set<std::u16string> made_;
    std::unordered_set<std::u16string> there_;
};

}  // namespace

// Walks the entries once in order, so which occurrence survives depends on order: the first
// lasting entry for each kind group with the same root, path and name.
std::vector<size_t> LastingPositions(const std::vector<Entry>& entries) {
    std::vector<size_t> lasting;
    std::unordered_set<std::pair<int, const Entry*>, SameThing, SameThing> seen;
    seen.reserve(entries.size());
    KeysThereBefore keys;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (!Lasts(entry.kind)) continue;
        // Every lasting registry value, even a repeat dropped below, marks its key and the keys
        // above it as there.
        if (entry.kind == EntryKind::kRegistryValue) keys.NoteValue(entry);
        // A key the install deleted and made again was there before it: it is no key the install made.
        if (entry.kind == EntryKind::kCreatedKey && !keys.NoteMade(entry)) continue;
        // A file created and later replaced by a retry is one file the install created.
        const int group = entry.kind == EntryKind::kReplacedFile ? static_cast<int>(EntryKind::kCreatedFile)
                                                                 : static_cast<int>(entry.kind);
        // A repeat is dropped, so a value keeps its first entry and with it the earliest earlier
        // state.
        if (seen.insert({group, &entry}).second) lasting.push_back(i);
    }
    return lasting;
}

// Only registry values are matched, by root, key and name, all under group 0. Each listed value
// that `added` names again loses its written data, and `added` is appended after `listed`, so
// LastingPositions later keeps the listed entry.
std::vector<Entry> JoinRecords(std::vector<Entry> listed, const std::vector<Entry>& added) {
    std::unordered_set<std::pair<int, const Entry*>, SameThing, SameThing> values_added;
    for (const Entry& entry : added)
        if (entry.kind == EntryKind::kRegistryValue) values_added.insert({0, &entry});
    for (Entry& entry : listed)
        if (entry.kind == EntryKind::kRegistryValue && values_added.count({0, &entry})) entry.written.reset();
    listed.insert(listed.end(), added.begin(), added.end());
    return listed;
}

// Copies each entry LastingPositions keeps, in the order found, with its aside cleared.
std::vector<Entry> LastingPart(const std::vector<Entry>& entries) {
    std::vector<Entry> lasting;
    for (const size_t position : LastingPositions(entries)) {
        Entry kept = entries[position];
        kept.aside = TLString();
        lasting.push_back(std::move(kept));
    }
    return lasting;
}

// A replaced file is written as a path-only entry, so its aside field is empty; every other kind
// is written in full by FormatEntry.
TLString FormatLastingEntry(const Entry& entry) {
    if (entry.kind != EntryKind::kReplacedFile) return FormatEntry(entry);
    return FormatEntry(PathEntry(entry.kind, entry.path));
}

}  // namespace journal
