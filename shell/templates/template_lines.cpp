#include "shell/templates/template_lines.h"

#include <array>
#include <utility>

namespace shell {
namespace {

constexpr char16_t kCustomArt[] = u"[CUSTOMART]";
constexpr char16_t kAutoPlayKey[] = u"[AUTOPLAYKEY]";
constexpr char16_t kAutoPlayPath[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\";

constexpr size_t kDataField = 2;

// Whether the line writes a shell verb's command, in which the shell puts its arguments for "%1",
// "%L" and the like.
bool IsCommandLine(const TLString& line) {
    const size_t bar = line.Find(u'|');
    const TLString key = bar == TLString::npos ? line : line.Left(bar);
    return key.EndsWithNoCase(u"\\command");
}

// A "%" of a folder or a name stays a "%" when the shell reads the command.
TLString EscapePercent(const TLString& text) {
    TLString escaped = text;
    escaped.Replace(u"%", u"%%");
    return escaped;
}

// The fields of a line split at "|"; more or fewer than five make no value.
bool SplitFields(const TLString& line, std::array<TLString, 5>& fields) {
    size_t start = 0;
    for (size_t index = 0; index < fields.size(); ++index) {
        const size_t bar = line.Find(u'|', start);
        const bool last = index + 1 == fields.size();
        if ((bar == TLString::npos) != last) return false;
        fields[index] = line.Mid(start, last ? TLString::npos : bar - start);
        start = bar + 1;
    }
    return true;
}

bool RootLine(const TLString& line, RegistryRoot& root) {
    static constexpr std::pair<const char16_t*, RegistryRoot> kRoots[] = {
        {u"HKEY_CLASSES_ROOT", RegistryRoot::kClassesRoot},
        {u"HKEY_CURRENT_USER", RegistryRoot::kCurrentUser},
        {u"HKEY_LOCAL_MACHINE", RegistryRoot::kLocalMachine},
    };
    for (const auto& [name, value] : kRoots)
        if (line == name) {
            root = value;
            return true;
        }
    return false;
}

}  // namespace

TLString ExpandTemplateLine(const TLString& line, const TemplatePlaceholders& placeholders, const ArtLookup& art) {
    const TLString autoplay_path(kAutoPlayPath);
    const std::pair<std::u16string_view, const TLString*> replacements[] = {
        {kAutoPlayKey, &autoplay_path},
        {u"[INSTALLDIR]", &placeholders.install_folder},
        {u"[SYSTEMDIR]", &placeholders.system_folder},
        {u"[CURRENTDIR]", &placeholders.current_folder},
        {u"[PRODUCTNAME]", &placeholders.product_name},
        {u"[PRODUCTWITHVERSION]", &placeholders.product_with_version},
        {u"[EXEPATH]", &placeholders.exe_path},
        {u"[LAUNCHERPATH]", &placeholders.launcher_path},
        {u"[LAUNCHERNAME]", &placeholders.launcher_name},
    };
    const bool command = IsCommandLine(line);
    const std::u16string_view text = line.view();
    // One pass over the line: what a placeholder brings in (a folder named "[PRODUCTNAME]", say) is
    // never read as a placeholder again.
    TLString expanded;
    size_t field = 0;  // of the template's own fields; what a value brings in does not count
    size_t at = 0;
    while (at < text.size()) {
        TLString value;
        size_t after = TLString::npos;
        if (text[at] == u'[') {
            for (const auto& [placeholder, replacement] : replacements)
                if (text.substr(at, placeholder.size()) == placeholder) {
                    value = *replacement;
                    after = at + placeholder.size();
                    break;
                }
            constexpr std::u16string_view kArt = kCustomArt;
            if (after == TLString::npos && text.substr(at, kArt.size()) == kArt) {
                // The placeholder and the file name after it, up to the next double quote.
                size_t end = text.find(u'"', at);
                if (end == std::u16string_view::npos) end = text.size();
                const TLString name(text.substr(at + kArt.size(), end - at - kArt.size()));
                value = art ? art(name) : name;
                after = end;
            }
        }
        if (after == TLString::npos) {
            if (text[at] == u'|') ++field;
            expanded += text[at++];
            continue;
        }
        expanded += command && field == kDataField ? EscapePercent(value) : value;
        at = after;
    }
    return expanded;
}

std::vector<TemplateValue> PlanTemplateLines(const TLStringArray& lines, const TemplatePlaceholders& placeholders,
                                             const ArtLookup& art, bool wow64_process) {
    std::vector<TemplateValue> values;
    RegistryRoot root = RegistryRoot::kClassesRoot;
    std::array<TLString, 5> fields;
    for (const TLString& line : lines) {
        if (line.empty() || RootLine(line, root)) continue;
        if (!SplitFields(ExpandTemplateLine(line, placeholders, art), fields)) continue;
        TemplateValue value;
        value.root = root;
        value.key = fields[0];
        if (fields[1] != u"Default") value.name = fields[1];
        value.is_dword = fields[3] != u"STRING";
        if (value.is_dword)
            value.number = static_cast<uint32_t>(fields[2].ToInt64());
        else
            value.text = fields[2];
        if (fields[4] == u"DELETE")
            value.action = TemplateAction::kDelete;
        else if (fields[4] == u"CREATE")
            value.action = TemplateAction::kCreate;
        value.also_64bit_view = wow64_process && line.Find(kAutoPlayKey) != TLString::npos;
        values.push_back(std::move(value));
    }
    return values;
}

}  // namespace shell
