// The file associations and shortcuts pages driven through their real windows after a Custom
// install: the list's defaults, ticks stored and registered by the package installer, the
// remembered empty selection, and the shortcuts proposed and made.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include "tests/app/distribution_fixture.h"
#include "tests/shell/shell_link_reader.h"
#include "tests/support/list_view_driver.h"
#include "tests/support/product_keys.h"
#include "tests/support/win_test_support.h"
#include "tests/support/wizard_driver.h"
#include "wizard/control_ids.h"
#include "wizard/rules/page_table.h"

namespace {

using tltest::WizardDriver;
using namespace wizard_ids;

// The installed product's folder; the package installer's log and Tonehall.exe are looked for
// under it.
constexpr const char16_t* kDestination = tltest::InstalledProductCleanup::kDestination;
using tltest::kPropertiesKey;
constexpr char16_t kInstaller[] = u"Software\\C. Orvane\\Tonehall 27\\Installer";
// Indexes for the layout with file associations, which the sample product offers; passing true
// picks that layout.
const int kSetupTypeIndex = wizard_rules::PageIndex(wizard_rules::Page::kSetupType, true);
const int kCustomTypeIndex = wizard_rules::PageIndex(wizard_rules::Page::kSetupTypeCustom, true);
const int kSelectPathIndex = wizard_rules::PageIndex(wizard_rules::Page::kSelectPath, true);
const int kAssociationsIndex = wizard_rules::PageIndex(wizard_rules::Page::kFileAssociation, true);
const int kShortcutsIndex = wizard_rules::PageIndex(wizard_rules::Page::kShortcuts, true);
const int kFinishIndex = wizard_rules::PageIndex(wizard_rules::Page::kFinish, true);

// Sixty seconds suits a plain page change; the step over the installation passes a longer limit.
void Next(WizardDriver& wizard, int expected_index, DWORD timeout_ms = 60000) {
    ASSERT_TRUE(wizard.Click(kNextButtonId));
    ASSERT_TRUE(wizard.WaitForPage(expected_index, timeout_ms)) << "to page " << expected_index;
}

// Welcome, Custom, Normal, the default folder (a page that passes over itself when the product is
// installed already), the installation: up to the associations page. Callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
enum class Installed { kNot, kAlready };
void InstallUpToTheAssociationsPage(WizardDriver& wizard, Installed installed) {
    ASSERT_TRUE(wizard.WaitForWizard());
    Next(wizard, kSetupTypeIndex);
    ASSERT_TRUE(wizard.SelectRadio(kSetupTypeFirstRadio, 2, kSetupTypeFirstRadio + 1));
    Next(wizard, kCustomTypeIndex);
    // The first of the two custom types, the normal install and not the portable one that the
    // radio after it picks.
    ASSERT_TRUE(wizard.SelectRadio(kCustomTypeFirstRadio, 2, kCustomTypeFirstRadio));
    // An installed product makes the destination page pass over itself, so the next click from the
    // custom type page already starts the installation.
    if (installed == Installed::kNot) Next(wizard, kSelectPathIndex);
    // The installation runs during this step, hence three minutes.
    Next(wizard, kAssociationsIndex, 180000);
}

// The ticked types of the list, and the names of its group rows.
struct ListState {
    // shown holds every row with a check box and ticked the checked subset of it; groups holds the
    // rows without one.
    TLStringArray groups, ticked, shown;
};
ListState ReadList(const WizardDriver& wizard) {
    ListState state;
    // Rows without a check box are the group headings; they are never counted as shown or ticked.
    for (const tltest::ListViewRow& row : tltest::ReadListView(wizard.Control(kAssociationList))) {
        if (!row.has_check_box) {
            state.groups.Add(row.text);
            continue;
        }
        state.shown.Add(row.text);
        if (row.checked) state.ticked.Add(row.text);
    }
    return state;
}

// The list is read afresh on each call, so the index matches the rows as they stand now; a text
// not in the list gives -1.
int RowOf(const WizardDriver& wizard, std::u16string_view text) {
    const auto rows = tltest::ReadListView(wizard.Control(kAssociationList));
    for (size_t index = 0; index < rows.size(); ++index)
        if (rows[index].text == text) return static_cast<int>(index);
    return -1;
}

TLString Stored(const char16_t* key, std::u16string_view name) {
    TLString value = u"<none>";
    tltest::ReadRegistryString(HKEY_CURRENT_USER, key, name, &value);
    return value;
}

TLString CommonFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
    // The trailing backslash lets callers append a file or folder name directly.
    return TLString(reinterpret_cast<const char16_t*>(path)) + u"\\";
}

// The texts joined with ";", for readable failure messages.
std::string Joined(const TLStringArray& texts) {
    std::string joined;
    // The separator goes only between items: {"a", "b"} gives "a;b".
    for (const TLString& text : texts) joined += (joined.empty() ? "" : ";") + text.ToUtf8();
    return joined;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search resumes one character after each match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ShellPages : public ::testing::Test {
protected:
    ShellPages() {
        // COM is set up before any shortcut is read, and released only after the last cleanup.
        CoInitialize(nullptr);
        // Cleaning before as well as after keeps a shortcut left by an earlier run from passing
        // the checks.
        ForgetShortcuts();
    }
    ~ShellPages() override {
        ForgetShortcuts();
        CoUninitialize();
    }
    static void ForgetShortcuts() {
        DeleteFileW((CommonFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + u"Tonehall.lnk").wc());
        tltest::DeleteTree(CommonFolder(CSIDL_COMMON_PROGRAMS) + u"Tonehall 27\\");
    }

    tltest::InstalledProductCleanup installed_;
    // The tests register and drop these extensions, so their keys are restored after each case.
    tltest::RegistryCleanup aac_{HKEY_CLASSES_ROOT, u".aac"};
    tltest::RegistryCleanup mp3_{HKEY_CLASSES_ROOT, u".mp3"};
};

TEST_F(ShellPages, FirstInstallTicksTheDefaultsAndLeavingStoresAndRegistersTheTicks) {
    tltest::Distribution distribution;
    WizardDriver wizard(distribution.SetupExe(), u"/NoRun");
    ASSERT_NO_FATAL_FAILURE(InstallUpToTheAssociationsPage(wizard, Installed::kNot));

    const ListState first = ReadList(wizard);
    // The sample product handles no data types: that group is left out.
    EXPECT_EQ(Joined(first.groups), "Audio;Image;Video;Playlists");
    EXPECT_EQ(Joined(first.ticked), "flac;m4a;mp3;ogg;opus;wav;mkv;mp4;m3u;mpl;pls");
    // Unticking mp3 and ticking aac makes the stored and registered selection differ from the
    // defaults.
    ASSERT_TRUE(tltest::SetListViewRowChecked(wizard.Control(kAssociationList), RowOf(wizard, u"mp3"), false));
    ASSERT_TRUE(tltest::SetListViewRowChecked(wizard.Control(kAssociationList), RowOf(wizard, u"aac"), true));
    Next(wizard, kShortcutsIndex);

    // aac takes its place in list order and mp3 is gone.
    EXPECT_EQ(Stored(kPropertiesKey, u"File Associations - Selected Media Types"),
              u"aac;flac;m4a;ogg;opus;wav;mkv;mp4;m3u;mpl;pls");
    const std::string calls = tltest::ReadFileBytes(TLString(kDestination) + u"PackageInstaller.log");
    // Leaving the page calls the package installer exactly once to register the ticked types.
    EXPECT_EQ(Occurrences(calls, "/RegFileAssociations"), 1u) << calls;
    TLString prog_id;
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CLASSES_ROOT, u".aac", u"", &prog_id));
    EXPECT_EQ(prog_id, u"Tonehall.27.File");
    // An unticked type is not registered, so .mp3 has no default value.
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_CLASSES_ROOT, u".mp3", u"", &prog_id));

    // A new installation proposes the Start menu and the desktop; this Windows has no Quick Launch.
    EXPECT_TRUE(wizard.IsChecked(kStartMenuCheck));
    EXPECT_TRUE(wizard.IsChecked(kDesktopCheck));
    // The control is not created at all, not merely hidden.
    EXPECT_EQ(wizard.Control(kQuickLaunchCheck), nullptr);
    ASSERT_TRUE(wizard.SetChecked(kDesktopCheck, false));
    Next(wizard, kFinishIndex);
    DWORD create_start_menu = 0;
    // The Start menu box stayed ticked, so 1 is stored.
    EXPECT_TRUE(tltest::ReadRegistryDword(HKEY_CURRENT_USER, kInstaller, u"Create Start Menu", &create_start_menu));
    EXPECT_EQ(create_start_menu, 1u);
    shell::ShortcutSpec read;
    EXPECT_TRUE(tltest::ReadShortcut(CommonFolder(CSIDL_COMMON_PROGRAMS) + u"Tonehall 27\\Tonehall.lnk", &read));
    EXPECT_TRUE(read.target.EqualsNoCase(TLString(kDestination) + u"Tonehall.exe")) << read.target;
    // The desktop box was unticked, so no desktop link is made.
    EXPECT_FALSE(tltest::FileExists(CommonFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + u"Tonehall.lnk"));
    ASSERT_TRUE(wizard.Click(kNextButtonId));
    EXPECT_TRUE(wizard.WaitForExit().finished);
}

TEST_F(ShellPages, AnEmptySelectionIsRememberedAndTheSameVersionAgainProposesNoShortcut) {
    tltest::Distribution distribution;
    {
        WizardDriver wizard(distribution.SetupExe(), u"/NoRun");
        ASSERT_NO_FATAL_FAILURE(InstallUpToTheAssociationsPage(wizard, Installed::kNot));
        ASSERT_TRUE(wizard.Click(kUnselectAllButton));
        // Polls up to 100 times 50 ms, five seconds, until the Unselect All click has cleared
        // every tick.
        for (int waited = 0; waited < 100 && !ReadList(wizard).ticked.IsEmpty(); ++waited) Sleep(50);
        EXPECT_TRUE(ReadList(wizard).ticked.IsEmpty());
        Next(wizard, kShortcutsIndex);
        EXPECT_EQ(Stored(kPropertiesKey, u"File Associations - Selected Media Types"), u"");
        Next(wizard, kFinishIndex);
        ASSERT_TRUE(wizard.Click(kNextButtonId));
        ASSERT_TRUE(wizard.WaitForExit().finished);
    }
    // ForgetInstalledProduct would forget the choice too: keep the product's settings.
    WizardDriver again(distribution.SetupExe(), u"/NoRun");
    ASSERT_NO_FATAL_FAILURE(InstallUpToTheAssociationsPage(again, Installed::kAlready));
    const ListState remembered = ReadList(again);
    EXPECT_FALSE(remembered.shown.IsEmpty());
    // The rows are offered, but the remembered empty selection ticks none of them.
    EXPECT_TRUE(remembered.ticked.IsEmpty());
    Next(again, kShortcutsIndex);
    // A second install of the same version proposes neither the Start menu nor the desktop.
    EXPECT_FALSE(again.IsChecked(kStartMenuCheck));
    EXPECT_FALSE(again.IsChecked(kDesktopCheck));
    Next(again, kFinishIndex);
    ASSERT_TRUE(again.Click(kNextButtonId));
    EXPECT_TRUE(again.WaitForExit().finished);
}

}  // namespace
