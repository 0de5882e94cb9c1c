/*
 * Keeps the tools interface and the log copy as two globals and routes each call through them.
 * Each call returns the fallback, an empty text, false or an empty Settings when the interface or
 * its service is null. Settings owns the pointer it wraps: it releases it once on destruction, and
 * a move leaves the source empty so that only one object releases it.
 */
#include "core/tools/tools.h"

namespace tools {
namespace {
tltools::ToolsInterface* g_tools = nullptr;
ILogCopy* g_log_copy = nullptr;
}  // namespace

tltools::ToolsInterface* Interface() { return g_tools; }
void SetInterface(tltools::ToolsInterface* tools) { g_tools = tools; }

TLString Translate(const TLString& text) {
    // The copy is translated in place, so with no translator the text comes back unchanged.
    TLString result = text;
    if (text.empty() || !g_tools) return result;
    if (tltools::ITranslator* translator = g_tools->GetTranslator(1)) translator->Translate(result);
    return result;
}

void SetLogCopy(ILogCopy* copy) { g_log_copy = copy; }

// LogFormat checks this so that no text is formatted when no log would take it.
bool Logging() { return g_tools || g_log_copy; }

void Log(std::u16string_view function, const TLString& text, int kind) {
    // The copy is written first and whether or not the library is there, so it keeps the lines
    // from before the library loads.
    if (g_log_copy) g_log_copy->Write(kind, function, text);
    if (!g_tools) return;
    if (tltools::ILogger* logger = g_tools->GetLogger(0)) logger->Log(kind, TLString(function), text);
}

tltools::IProductInfo* ProductInfo() { return g_tools ? g_tools->GetProductInfo(0) : nullptr; }

TLString ProductString(const TLString& path, const TLString& fallback) {
    tltools::IProductInfo* info = ProductInfo();
    return info ? info->GetString(path, fallback) : fallback;
}

int64_t ProductInteger(const TLString& path, int64_t fallback) {
    tltools::IProductInfo* info = ProductInfo();
    return info ? info->GetInteger(path, fallback) : fallback;
}

TLString ProductItem(Item item) {
    tltools::IProductInfo* info = ProductInfo();
    return info ? info->GetItem(static_cast<int>(item)) : TLString();
}

TLString LauncherFileName() {
    tltools::IProductInfo* info = ProductInfo();
    return info ? info->GetLauncherFileName() : TLString();
}

TLString MainProgramFileName() {
    tltools::IProductInfo* info = ProductInfo();
    return info ? info->GetMainProgramFileName() : TLString();
}

bool ProductFeature(Feature feature) {
    tltools::IProductInfo* info = ProductInfo();
    // False without product information; otherwise the library's answer for the feature's number.
    return info && info->Query(static_cast<int>(feature));
}

Settings::~Settings() {
    if (settings_) settings_->Release();
}

int64_t Settings::GetInteger(const TLString& name, int64_t fallback) const {
    return settings_ ? settings_->GetInteger(name, fallback) : fallback;
}

TLString Settings::GetString(const TLString& name, const TLString& fallback) const {
    return settings_ ? settings_->GetString(name, fallback) : fallback;
}

// Writes report false when no section is open.
bool Settings::SetInteger(const TLString& name, int64_t value) {
    return settings_ && settings_->SetInteger(name, value);
}
bool Settings::SetString(const TLString& name, const TLString& value, int type) {
    return settings_ && settings_->SetString(name, value, type);
}
bool Settings::DeleteValue(const TLString& name) { return settings_ && settings_->DeleteValue(name); }
TLStringArray Settings::SubsectionNames() const { return settings_ ? settings_->SubsectionNames() : TLStringArray(); }
TLStringArray Settings::ValueNames() const { return settings_ ? settings_->ValueNames() : TLStringArray(); }
bool Settings::DeleteSubsection(const TLString& name) { return settings_ && settings_->DeleteSubsection(name); }

Settings OpenSettingsSection(const TLString& section) {
    return Settings(g_tools ? g_tools->OpenSettingsSection(section) : nullptr);
}

// Opening a section makes it, so a section is looked for among its parent's before it is opened; the
// product's own group (the empty name) always counts as there.
Settings OpenExistingSettingsSection(const TLString& section) {
    if (section.empty()) return OpenSettingsSection(section);
    // E.g. "Installer\Paths" splits into parent "Installer" and name "Paths"; "Installer" alone
    // has the empty group as its parent.
    const size_t cut = section.ReverseFind(u'\\');
    const TLString parent_name = cut == TLString::npos ? TLString() : section.Left(cut);
    const TLString name = cut == TLString::npos ? section : section.Mid(cut + 1);
    // The recursion ends at the empty group. A missing level anywhere above gives an empty parent
    // whose subsection list is empty, so the search below finds nothing.
    const Settings parent = OpenExistingSettingsSection(parent_name);
    // Names compare without case.
    for (const TLString& subsection : parent.SubsectionNames())
        if (subsection.EqualsNoCase(name)) return OpenSettingsSection(section);
    return Settings();
}

bool MoveSettingsSection(const TLString& from, const TLString& to) {
    return g_tools && g_tools->MoveSettingsSection(from, to);
}

// Registry keys go through the library too, so without it the key comes back empty.
Settings OpenRegistryKey(void* root, const TLString& key_path) {
    return Settings(g_tools ? g_tools->OpenRegistryKey(root, key_path) : nullptr);
}

}  // namespace tools
