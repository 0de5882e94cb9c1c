// The wizard by keyboard alone, as a person without a mouse installs with it: keys sent as input,
// the focus read after each one, a whole Custom install made that way, and on every page what a
// screen reader finds: every object it can reach named, no name carrying the header's formatting.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <shlobj.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/app/distribution_fixture.h"
#include "tests/support/accessibility_reader.h"
#include "tests/support/keyboard_driver.h"
#include "tests/support/list_view_driver.h"
#include "tests/support/product_keys.h"
#include "tests/support/win_test_support.h"
#include "tests/support/window_driver.h"
#include "tests/support/wizard_driver.h"
#include "wizard/control_ids.h"
#include "wizard/rules/page_table.h"

namespace {

using tltest::WizardDriver;
using namespace wizard_ids;

const int kWelcome = 0;
const int kSetupType = wizard_rules::PageIndex(wizard_rules::Page::kSetupType, true);
const int kCustomType = wizard_rules::PageIndex(wizard_rules::Page::kSetupTypeCustom, true);
const int kSelectPath = wizard_rules::PageIndex(wizard_rules::Page::kSelectPath, true);
const int kCopy = wizard_rules::PageIndex(wizard_rules::Page::kCopyAndInstall, true);
const int kAssociations = wizard_rules::PageIndex(wizard_rules::Page::kFileAssociation, true);
const int kShortcuts = wizard_rules::PageIndex(wizard_rules::Page::kShortcuts, true);
const int kFinish = wizard_rules::PageIndex(wizard_rules::Page::kFinish, true);
constexpr DWORD kInstallationTimeout = 180000;

// One key and where it must leave the wizard: the page shown and the control with the focus.
struct KeyStep {
    const char* what;
    WORD key;
    std::initializer_list<WORD> modifiers;
    int page;
    int focus;
};

bool WaitFor(DWORD timeout_ms, const std::function<bool()>& condition) {
    for (DWORD waited = 0;; waited += 20) {
        if (condition()) return true;
        if (waited >= timeout_ms) return false;
        Sleep(20);
    }
}

bool IsDefaultButton(HWND button) { return (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

bool IsPushButtonId(int id) {
    for (int button : {kBackButtonId, kNextButtonId, kCancelButtonId, kChangeButton, kSelectAllButton, kUnselectAllButton,
                       kSelectDefaultButton})
        if (id == button) return true;
    return false;
}

// The focus is where the step says, and the button Enter would press shows the default outline:
// the focused push button, or else Next.
void ExpectSettled(WizardDriver& wizard, int page, int focus, const char* what, DWORD timeout_ms = 10000) {
    const bool settled = WaitFor(timeout_ms, [&] { return wizard.PageIndex() == page && wizard.FocusedId() == focus; });
    ASSERT_TRUE(settled) << what << ": page " << wizard.PageIndex() << " (expected " << page << "), focus 0x"
                         << std::hex << wizard.FocusedId() << " (expected 0x" << focus << ")";
    // The outline follows the focus a moment later, in the wizard's own time.
    HWND outlined = wizard.Control(IsPushButtonId(focus) ? focus : kNextButtonId);
    EXPECT_TRUE(WaitFor(5000, [&] { return IsDefaultButton(outlined); })) << what << ": the default outline is not on 0x" << std::hex
                                           << GetDlgCtrlID(outlined);
}

void Walk(WizardDriver& wizard, const std::vector<KeyStep>& steps, DWORD timeout_ms = 10000) {
    for (const KeyStep& step : steps) {
        ASSERT_TRUE(wizard.Press(step.key, step.modifiers)) << step.what;
        ASSERT_NO_FATAL_FAILURE(ExpectSettled(wizard, step.page, step.focus, step.what, timeout_ms));
    }
}

// A message box of the wizard appears for a key and is answered by keys; the focus then comes back
// to the control that had it, on the same page.
void AnswerBoxByKeys(WizardDriver& wizard, WORD key, std::initializer_list<WORD> modifiers, std::u16string_view title,
                     std::initializer_list<WORD> answer) {
    const int page = wizard.PageIndex();
    const int focus = wizard.FocusedId();
    ASSERT_TRUE(wizard.Press(key, modifiers));
    HWND box = wizard.WaitForMessage(title, 10000);
    ASSERT_NE(box, nullptr) << TLString(title);
    for (WORD answer_key : answer) {
        ASSERT_TRUE(WaitFor(5000, [&] { return IsChild(box, tltest::FocusedWindow(box)); }));
        HWND before = tltest::FocusedWindow(box);
        ASSERT_TRUE(tltest::PressKey(answer_key));
        if (answer_key == VK_TAB) tltest::WaitForFocusChange(box, before);
    }
    ASSERT_TRUE(WaitFor(10000, [&] { return !IsWindow(box); })) << "the box stays";
    ASSERT_NO_FATAL_FAILURE(ExpectSettled(wizard, page, focus, "after the message box"));
}

// Formatting tags ("<b>", "</b>"); "< Back" is words.
bool HasTags(const std::string& text) {
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
        if (at + 1 < text.size() && (isalpha(static_cast<unsigned char>(text[at + 1])) || text[at + 1] == '/') &&
            text.find('>', at) != std::string::npos)
            return true;
    return false;
}

// What a screen reader finds on the page shown: every object it can reach named, no name with the
// header's formatting, the header read as the page's title and subtitle, the page's pane named after it.
// The copy page changes its header as the installation goes on: the names are read, not compared.
void ExpectNamedForScreenReaders(WizardDriver& wizard, bool header_changes = false) {
    const std::vector<tltest::AccessibleNode> tree = tltest::ReadAccessibleTree(wizard.window());
    ASSERT_FALSE(tree.empty());
    const int page = wizard.PageIndex();
    bool header_read = false;
    bool pane_read = false;
    for (const tltest::AccessibleNode& node : tree) {
        const std::string name = node.name.ToUtf8();
        const int id = node.window && node.window != wizard.window() ? GetDlgCtrlID(node.window) : 0;
        EXPECT_FALSE(node.name.empty()) << "page " << page << ": the object of control 0x" << std::hex << id;
        EXPECT_FALSE(HasTags(name)) << "page " << page << ": " << name;
        if (id == kHeaderId) {
            header_read = true;
            if (!header_changes) {
                EXPECT_EQ(node.name, wizard.Title() + u"\n" + wizard.Subtitle());
            }
        }
        if (node.window == wizard.Page()) {
            pane_read = true;
            if (!header_changes) {
                EXPECT_EQ(node.name, wizard.Title());
            }
        }
    }
    EXPECT_EQ(tree.front().role, ROLE_SYSTEM_DIALOG) << "page " << page;
    EXPECT_TRUE(header_read) << "page " << page;
    EXPECT_TRUE(pane_read) << "page " << page;
}

TLString CommonFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
    return TLString(reinterpret_cast<const char16_t*>(path)) + u"\\";
}

class KeyboardOnly : public ::testing::Test {
protected:
    KeyboardOnly() { ForgetShortcuts(); }
    ~KeyboardOnly() override { ForgetShortcuts(); }
    static void ForgetShortcuts() {
        DeleteFileW((CommonFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + u"Tonehall.lnk").wc());
        tltest::DeleteTree(CommonFolder(CSIDL_COMMON_PROGRAMS) + u"Tonehall 27\\");
    }

    tltest::InstalledProductCleanup installed_;
};

TEST_F(KeyboardOnly, CustomInstallMadeWithKeysAloneKeepsEveryChoiceMade) {
    tltest::Distribution distribution;
    WizardDriver wizard(distribution.SetupExe(), u"/NoRun");
    ASSERT_TRUE(wizard.WaitForWizard());

    // The welcome page starts in the agreement, and Tab leaves it both ways.
    ASSERT_NO_FATAL_FAILURE(ExpectSettled(wizard, kWelcome, kLicenseText, "the first page"));
    ASSERT_NO_FATAL_FAILURE(ExpectNamedForScreenReaders(wizard));
    ASSERT_NO_FATAL_FAILURE(Walk(wizard, {
                                             {"Tab out of the agreement", VK_TAB, {}, kWelcome, kNextButtonId},
                                             {"Tab to Cancel", VK_TAB, {}, kWelcome, kCancelButtonId},
                                             {"Tab round to the agreement", VK_TAB, {}, kWelcome, kLicenseText},
                                             {"Shift+Tab out of the agreement", VK_TAB, {VK_SHIFT}, kWelcome,
                                              kCancelButtonId},
                                             {"Shift+Tab to Accept", VK_TAB, {VK_SHIFT}, kWelcome, kNextButtonId},
                                             {"Shift+Tab into the agreement", VK_TAB, {VK_SHIFT}, kWelcome,
                                              kLicenseText},
                                         }));
    // Escape in the agreement asks; No keeps the page, whole, with the focus where it was.
    ASSERT_NO_FATAL_FAILURE(
        AnswerBoxByKeys(wizard, VK_ESCAPE, {}, u"Confirm Cancellation", {VK_TAB, VK_RETURN}));
    EXPECT_TRUE(IsWindowVisible(GetParent(wizard.Control(kLicenseText))));

    // Enter in the agreement accepts. The setup type page starts on the selected choice; the arrow keys
    // choose, Tab goes on to the check box and the buttons, Enter on a focused Back goes back.
    ASSERT_NO_FATAL_FAILURE(Walk(
        wizard, {
                    {"Enter in the agreement accepts", VK_RETURN, {}, kSetupType, kSetupTypeFirstRadio},
                    {"Down chooses Custom", VK_DOWN, {}, kSetupType, kSetupTypeFirstRadio + 1},
                    {"Tab to the check box", VK_TAB, {}, kSetupType, kAutoInstallCheck},
                    {"Tab to Back", VK_TAB, {}, kSetupType, kBackButtonId},
                    {"Enter on the focused Back", VK_RETURN, {}, kWelcome, kLicenseText},
                    {"Alt+A accepts again", 'A', {VK_MENU}, kSetupType, kSetupTypeFirstRadio + 1},
                }));
    EXPECT_TRUE(wizard.IsChecked(kSetupTypeFirstRadio + 1));
    EXPECT_FALSE(wizard.IsChecked(kSetupTypeFirstRadio));
    ASSERT_NO_FATAL_FAILURE(ExpectNamedForScreenReaders(wizard));

    // Custom: the normal install, reached with the arrow keys both ways.
    ASSERT_NO_FATAL_FAILURE(Walk(wizard, {
                                             {"Alt+N for Next", 'N', {VK_MENU}, kCustomType, kCustomTypeFirstRadio},
                                             {"Down to Portable", VK_DOWN, {}, kCustomType, kCustomTypeFirstRadio + 1},
                                             {"Up to Normal", VK_UP, {}, kCustomType, kCustomTypeFirstRadio},
                                         }));
    EXPECT_TRUE(wizard.IsChecked(kCustomTypeFirstRadio));
    ASSERT_NO_FATAL_FAILURE(ExpectNamedForScreenReaders(wizard));

    // The destination page starts in the folder field, with the proposal kept.
    ASSERT_NO_FATAL_FAILURE(Walk(wizard, {
                                             {"Enter on a choice means Next", VK_RETURN, {}, kSelectPath, kFolderField},
                                             {"Tab to Change", VK_TAB, {}, kSelectPath, kChangeButton},
                                             {"Tab to Back", VK_TAB, {}, kSelectPath, kBackButtonId},
                                             {"Tab to Next", VK_TAB, {}, kSelectPath, kNextButtonId},
                                             {"Tab to Cancel", VK_TAB, {}, kSelectPath, kCancelButtonId},
                                             {"Tab round to the field", VK_TAB, {}, kSelectPath, kFolderField},
                                             {"Shift+Tab back to Cancel", VK_TAB, {VK_SHIFT}, kSelectPath,
                                              kCancelButtonId},
                                             {"Alt+I to the field", 'I', {VK_MENU}, kSelectPath, kFolderField},
                                         }));
    EXPECT_EQ(wizard.Text(kFolderField), TLString(tltest::InstalledProductCleanup::kDestination));
    ASSERT_NO_FATAL_FAILURE(ExpectNamedForScreenReaders(wizard));
    // Alt+F4 on the Change button asks too; Escape in the box answers No.
    ASSERT_NO_FATAL_FAILURE(Walk(wizard, {{"Tab to Change", VK_TAB, {}, kSelectPath, kChangeButton}}));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxByKeys(wizard, VK_F4, {VK_MENU}, u"Confirm Cancellation", {VK_ESCAPE}));

    // Enter in the field installs; the copy page has nothing to press, and the associations page
    // starts in the list once the installation is done.
    ASSERT_TRUE(wizard.Press(VK_TAB, {VK_SHIFT}));
    ASSERT_NO_FATAL_FAILURE(ExpectSettled(wizard, kSelectPath, kFolderField, "Shift+Tab back to the field"));
    ASSERT_TRUE(wizard.Press(VK_RETURN));
    ASSERT_TRUE(wizard.WaitForPage(kCopy, 30000));
    // The page moves on by itself once the installation is done; read it while it is there.
    if (wizard.PageIndex() == kCopy) {
        ASSERT_NO_FATAL_FAILURE(ExpectNamedForScreenReaders(wizard, true));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSettled(wizard, kAssociations, kAssociationList, "after the installation",
                                          kInstallationTimeout));
    // The copy page's bar is named after what it showed last, its picture with the picture's words.
    EXPECT_EQ(tltest::AccessibleName(wizard.Control(kInstallProgress)), TLString(u"Installing Plugins"));
    EXPECT_EQ(tltest::AccessibleName(wizard.Control(kPromoImage)).Left(14), TLString(u"Tonehall 27 - "));
    ASSERT_NO_FATAL_FAILURE(ExpectNamedForScreenReaders(wizard));

    // Typing a type's name finds its row; Space unticks it.
    HWND list = wizard.Control(kAssociationList);
    for (WORD letter : {'M', 'P', '3'}) ASSERT_TRUE(tltest::PressKey(letter));
    auto focused_row = [&] {
        for (const tltest::ListViewRow& row : tltest::ReadListView(list))
            if (row.focused) return row;
        return tltest::ListViewRow{};
    };
    ASSERT_TRUE(WaitFor(5000, [&] { return focused_row().text == u"mp3"; })) << focused_row().text.ToUtf8();
    ASSERT_TRUE(focused_row().checked);
    ASSERT_TRUE(tltest::PressKey(VK_SPACE));
    ASSERT_TRUE(WaitFor(5000, [&] { return !focused_row().checked; }));
    ASSERT_NO_FATAL_FAILURE(Walk(wizard, {
                                             {"Tab to Select All", VK_TAB, {}, kAssociations, kSelectAllButton},
                                             {"Tab to Unselect All", VK_TAB, {}, kAssociations, kUnselectAllButton},
                                             {"Tab to Select Default", VK_TAB, {}, kAssociations, kSelectDefaultButton},
                                             {"Tab to Next (Back and Cancel are off)", VK_TAB, {}, kAssociations,
                                              kNextButtonId},
                                             {"Tab round to the list", VK_TAB, {}, kAssociations, kAssociationList},
                                             {"Enter in the list means Next", VK_RETURN, {}, kShortcuts,
                                              kStartMenuCheck},
                                         }));

    // Shortcuts: Space unticks the desktop shortcut; Escape only says it is too late now.
    ASSERT_NO_FATAL_FAILURE(ExpectNamedForScreenReaders(wizard));
    ASSERT_NO_FATAL_FAILURE(Walk(wizard, {{"Tab to the desktop shortcut", VK_TAB, {}, kShortcuts, kDesktopCheck},
                                          {"Space unticks it", VK_SPACE, {}, kShortcuts, kDesktopCheck}}));
    EXPECT_FALSE(wizard.IsChecked(kDesktopCheck));
    EXPECT_TRUE(wizard.IsChecked(kStartMenuCheck));
    ASSERT_NO_FATAL_FAILURE(AnswerBoxByKeys(wizard, VK_ESCAPE, {}, u"Cancel Unavailable", {VK_RETURN}));

    // The finish page without a choice to make starts on Finish; Enter ends the wizard.
    ASSERT_NO_FATAL_FAILURE(Walk(wizard, {{"Alt+N for Next", 'N', {VK_MENU}, kFinish, kNextButtonId}}));
    ASSERT_NO_FATAL_FAILURE(ExpectNamedForScreenReaders(wizard));
    ASSERT_TRUE(wizard.Press(VK_RETURN));
    const tltest::ProgramResult result = wizard.WaitForExit(60000);
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(tltest::LogContains(wizard.program(), u"The wizard ended with result 1"));

    // Installed where proposed, not portable, with the associations and shortcuts as chosen.
    const TLString destination = tltest::InstalledProductCleanup::kDestination;
    EXPECT_TRUE(tltest::FileExists(destination + u"Tonehall.exe"));
    TLString selected;
    ASSERT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, tltest::kPropertiesKey,
                                           u"File Associations - Selected Media Types", &selected));
    EXPECT_EQ(selected.Find(u"mp3"), TLString::npos) << selected.ToUtf8();
    EXPECT_NE(selected.Find(u"flac"), TLString::npos) << selected.ToUtf8();
    EXPECT_TRUE(tltest::FileExists(CommonFolder(CSIDL_COMMON_PROGRAMS) + u"Tonehall 27\\Tonehall.lnk"));
    EXPECT_FALSE(tltest::FileExists(CommonFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + u"Tonehall.lnk"));
}

}  // namespace
