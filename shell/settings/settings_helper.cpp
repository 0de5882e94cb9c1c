#include "shell/settings/settings_helper.h"

#include <windows.h>

#include "core/tools/scoped_trace.h"
#include "core/windows/known_folders.h"
#include "core/windows/registry.h"
#include "core/windows/run_program.h"
#include "shell/settings/default_settings_table.h"

namespace {

using tlsettings::DefaultSetting;
using tlsettings::FindDefaultSetting;
using tlsettings::MachineDefault;

constexpr std::u16string_view kTraceName = u"CSettingsHelper::Set";
constexpr std::u16string_view kDefaultSettingsPath = u"/*/DefaultSettings/";

// The key under HKEY_CLASSES_ROOT that holds context menu handlers for every file type, named
// after the product's closing name with " x64" appended.
TLString ShellHandlerKey() { return u"*\\shellex\\ContextMenuHandlers\\"_tl + tools::ProductItem(tools::Item::kClosingName) + u" x64"; }

// Whether the key can be opened is the whole test: the values below it are not read.
bool IsShellHandlerRegistered() { return tlwin::RegistryKey::Open(HKEY_CLASSES_ROOT, ShellHandlerKey()).IsOpen(); }

// "/RegDLL Shell Extensions" or "/UnRegDLL Shell Extensions" for the installed product's package installer.
bool RegisterShellExtensions(const TLString& installed_folder, bool register_them) {
    // Returns whether the package installer ran; the same call both registers and unregisters,
    // chosen by `register_them`.
    return tlwin::RegisterThroughPackageInstaller(installed_folder, u"Shell Extensions"_tl, register_them);
}

// The shell extension follows the setting: registered when it is switched on, unregistered when off,
// and left alone when it already is as asked.
void ApplyShellIntegration(const TLString& installed_folder, int value) {
    tools::LogFormat(kTraceName, u"SETTINGS_ENABLESHELLINTEGRATION (%i)", value);
    const bool registered = IsShellHandlerRegistered();
    tools::LogFormat(kTraceName, u"bShellIntegration == %i", registered);
    const bool wanted = value != 0;
    // Matching states return before the package installer is started, so switching the setting to
    // what it already is costs only a registry lookup.
    if (wanted == registered) return;
    const bool ran = RegisterShellExtensions(installed_folder, wanted);
    tools::LogFormat(kTraceName, u"RunPackageInstaller == %i", ran);
}

}  // namespace

// The settings section is opened once here and used by every read and write; the folder is kept
// only for the shell extension's package installer.
CSettingsHelper::CSettingsHelper(TLString installed_folder)
    : properties_(tools::OpenSettingsSection(u"Properties"_tl)), installed_folder_(std::move(installed_folder)) {}

CSettingsHelper::~CSettingsHelper() = default;

// The fallback is worked out before the stored value is looked up, so each read also does the
// install-time lookup. For an unknown id, GetStringDefault gives an empty string and that is
// returned.
TLString CSettingsHelper::GetString(int id) {
    const TLString fallback = GetStringDefault(id);
    const DefaultSetting* setting = FindDefaultSetting(id);
    return setting ? properties_.GetString(TLString(setting->name), fallback) : fallback;
}

int CSettingsHelper::GetInt(int id) {
    const int fallback = GetIntDefault(id);
    const DefaultSetting* setting = FindDefaultSetting(id);
    // The stored integer is narrowed to int.
    return setting ? static_cast<int>(properties_.GetInteger(TLString(setting->name), fallback)) : fallback;
}

bool CSettingsHelper::SetInt(int id, int value) {
    TLScopedTrace trace(kTraceName);
    const DefaultSetting* setting = FindDefaultSetting(id);
    if (!setting) {
        tools::LogFormat(kTraceName, u"Unknown setting identifier (%d)", id);
        trace.SetResult(false);
        return false;
    }
    // The registration is attempted before the value is stored and whatever the store's outcome;
    // its own result only goes to the log and never changes what this returns.
    if (id == tlsettings::kShellIntegrationSetting) ApplyShellIntegration(installed_folder_, value);
    const bool stored = properties_.SetInteger(TLString(setting->name), value);
    trace.SetResult(stored);
    return stored;
}

bool CSettingsHelper::SetString(int id, const TLString& text) {
    const DefaultSetting* setting = FindDefaultSetting(id);
    return setting && properties_.SetString(TLString(setting->name), text);
}

int CSettingsHelper::GetIntDefault(int id) {
    const DefaultSetting* setting = FindDefaultSetting(id);
    if (!setting) return 0;
    const int built_in =
        setting->machine == MachineDefault::kShellHandlerExists ? IsShellHandlerRegistered() : setting->int_default;
    return GetInstallInt(id, built_in);
}

TLString CSettingsHelper::GetStringDefault(int id) {
    const DefaultSetting* setting = FindDefaultSetting(id);
    if (!setting) return TLString();
    // For a music-folder entry the built-in default is the user's Music known folder instead of
    // the table's text.
    const TLString built_in = setting->machine == MachineDefault::kMusicFolder
                                  ? tlwin::KnownFolderPath(tlwin::KnownFolder::kMusic)
                                  : TLString(setting->text_default);
    return GetInstallString(id, built_in);
}

TLString CSettingsHelper::GetSettingName(int id) {
    const DefaultSetting* setting = FindDefaultSetting(id);
    return setting ? TLString(setting->name) : TLString();
}

TLString CSettingsHelper::GetInstallKey(int id) {
    const DefaultSetting* setting = FindDefaultSetting(id);
    return setting ? TLString(setting->install_key) : TLString();
}

TLString CSettingsHelper::GetInstallString(int id, const TLString& fallback) {
    const TLString key = GetInstallKey(id);
    return key.empty() ? fallback : tools::ProductString(kDefaultSettingsPath + key, fallback);
}

int CSettingsHelper::GetInstallInt(int id, int fallback) {
    const TLString key = GetInstallKey(id);
    // Same lookup as GetInstallString, with the product integer narrowed to int.
    return key.empty() ? fallback : static_cast<int>(tools::ProductInteger(kDefaultSettingsPath + key, fallback));
}
