// CSettingsHelper against the product's real tools library: the three sources of a setting, the
// identifiers outside the table, and the shell extension following the shell-integration setting.
#include "shell/settings/settings_helper.h"

#include <gtest/gtest.h>

#include "tests/support/product_keys.h"
#include "tests/support/product_tools.h"

namespace {

// Presets are keyed by each setting's install key. The empty ENABLESHELLINTEGRATION element must
// leave that setting's machine default in force.
constexpr char16_t kProductXml[] =
    uR"(<?xml version="1.0" encoding="UTF-8"?>
<TLProduct version="1">
  <Items><Item number="0">Tonehall</Item><Item number="1">Tonehall</Item></Items>
  <Program version="27.0.0.1" file="Tonehall.exe" launcher="Tonehall Launcher.exe" startmenu="Tonehall 27"/>
  <DefaultSettings>
    <MINIMIZETOSYSTRAY>1</MINIMIZETOSYSTRAY>
    <RIP_SOUNDFILE>ding.wav</RIP_SOUNDFILE>
    <MINIVIEWCLOSEMODE>2</MINIVIEWCLOSEMODE>
    <ENABLESHELLINTEGRATION></ENABLESHELLINTEGRATION>
  </DefaultSettings>
</TLProduct>
)";
using tltest::kPropertiesKey;
constexpr char16_t kHandlerKey[] = u"*\\shellex\\ContextMenuHandlers\\Tonehall x64";

// ProductTools loads the tools library with the product information above. handler_ clears the
// context-menu handler key so each test starts without it.
class SettingsHelperTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tools_.loaded()); }

    // Stores a raw DWORD under the Properties key, as if the user had changed the setting,
    // bypassing CSettingsHelper.
    void Store(std::u16string_view name, DWORD value) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(kPropertiesKey), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, TLString(name).wc(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    tltest::ProductTools tools_{kProductXml};
    tltest::RegistryCleanup handler_{HKEY_CLASSES_ROOT, kHandlerKey};
};

TEST_F(SettingsHelperTest, StoredValueOverPresetOverBuiltInDefault) {
    Store(u"General - Mouse Wheel Volume", 0);
    CSettingsHelper settings(tools_.InstallFolder());
    struct Case {
        int id;
        int expected;
    };
    const Case cases[] = {
        {2, 1},   // preset 1 over the built-in 0
        {86, 2},  // preset 2 over the built-in 0
        {17, 3},  // no preset: the built-in default
        {85, 0},  // stored 0 over the built-in 1
        {83, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(settings.GetInt(c.id), c.expected) << c.id;

    Store(u"General - Minimize To System Tray", 0);
    // A stored 0 now beats the preset 1, while GetIntDefault still reports the preset, skipping
    // the stored value.
    EXPECT_EQ(settings.GetInt(2), 0);
    EXPECT_EQ(settings.GetIntDefault(2), 1);

    // The preset ding.wav overrides the built-in chord.wav of row 55.
    EXPECT_EQ(settings.GetString(55), u"ding.wav");
    EXPECT_EQ(settings.GetString(9), u"en");
    EXPECT_EQ(settings.GetString(21), u"Video;Data");
    const TLString music = settings.GetStringDefault(0);
    EXPECT_FALSE(music.empty());
    // The music folder comes from the machine and is returned ending in a backslash.
    EXPECT_EQ(music.Last(), u'\\');
    // A setting without a preset key cannot be changed by the product information.
    EXPECT_EQ(settings.GetInstallInt(8, 5), 5);
    EXPECT_EQ(settings.GetInstallKey(8), u"");
}

// Each write uses the row's setting name as the registry value under Properties, e.g. identifier 2
// becomes "General - Minimize To System Tray".
TEST_F(SettingsHelperTest, WritesGoToTheSettingsName) {
    CSettingsHelper settings(tools_.InstallFolder());
    EXPECT_TRUE(settings.SetInt(2, 7));
    EXPECT_TRUE(settings.SetString(55, u"bell.wav"));
    DWORD stored = 0;
    EXPECT_TRUE(
        tltest::ReadRegistryDword(HKEY_CURRENT_USER, kPropertiesKey, u"General - Minimize To System Tray", &stored));
    EXPECT_EQ(stored, 7u);
    TLString text;
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, kPropertiesKey, u"Ripping - Complete Sound File", &text));
    EXPECT_EQ(text, u"bell.wav");
    EXPECT_EQ(settings.GetInt(2), 7);
}

TEST_F(SettingsHelperTest, IdentifiersOutsideTheTableAreRefused) {
    CSettingsHelper settings(tools_.InstallFolder());
    // 87 is the first identifier past the table. Every getter returns an empty result or the
    // caller's fallback unchanged, and both setters report false.
    for (int id : {-2147483647 - 1, -1, 87, 1000}) {
        EXPECT_EQ(settings.GetInt(id), 0) << id;
        EXPECT_EQ(settings.GetString(id), u"") << id;
        EXPECT_EQ(settings.GetSettingName(id), u"") << id;
        EXPECT_EQ(settings.GetInstallKey(id), u"") << id;
        EXPECT_EQ(settings.GetInstallInt(id, 42), 42) << id;
        EXPECT_EQ(settings.GetInstallString(id, u"kept"), u"kept") << id;
        EXPECT_FALSE(settings.SetInt(id, 1)) << id;
        EXPECT_FALSE(settings.SetString(id, u"x")) << id;
    }
}

TEST_F(SettingsHelperTest, ShellIntegrationFollowsTheContextMenuHandler) {
    // The package installer and the tools library are placed in the install folder; switching
    // shell integration runs the installer from there and logs its command line.
    ASSERT_TRUE(tools_.scratch().CopyIn(tltest::BuildPath(u"distribution/Tunevault/PackageInstaller.exe"),
                                        u"Installed\\PackageInstaller.exe"));
    ASSERT_TRUE(tltest::CopyToolsLibraryInto(tools_.InstallFolder()));
    const uint64_t log_start = tltest::LogFileSize();
    CSettingsHelper settings(tools_.InstallFolder());

    // Without the handler the default is off (an empty preset keeps it), and switching on registers.
    EXPECT_EQ(settings.GetInt(5), 0);
    // Switching on with no handler registered runs the package installer once with /RegDLL.
    EXPECT_TRUE(settings.SetInt(5, 1));
    EXPECT_EQ(tltest::ProgramLog(u"PackageInstaller.exe", log_start), "/RegDLL Shell Extensions\r\n");
    EXPECT_EQ(settings.GetInt(5), 1);
    for (std::u16string_view line :
         {u"SETTINGS_ENABLESHELLINTEGRATION (1)", u"bShellIntegration == 0", u"RunPackageInstaller == 1"})
        EXPECT_TRUE(tltest::LogContains(GetCurrentProcessId(), line, log_start)) << TLString(line);

    // With the handler registered the default is on; switching on again runs nothing, off unregisters.
    ASSERT_TRUE(
        tltest::WriteRegistryString(HKEY_CLASSES_ROOT, kHandlerKey, u"", u"{00000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(settings.GetIntDefault(5), 1);
    EXPECT_TRUE(settings.SetInt(5, 1));
    EXPECT_TRUE(settings.SetInt(5, 0));
    // Exactly two installer lines prove that the repeated switch-on launched nothing and that only
    // switching off added /UnRegDLL.
    EXPECT_EQ(tltest::ProgramLog(u"PackageInstaller.exe", log_start),
              "/RegDLL Shell Extensions\r\n/UnRegDLL Shell Extensions\r\n");
}

}  // namespace
