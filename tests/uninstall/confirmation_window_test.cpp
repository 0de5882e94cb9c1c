// The uninstaller's question by keyboard alone, as the install wizard is: the focus starts on the
// box, Tab goes round the box and the buttons, Alt and the underlined letter tick the box, Enter
// answers, Escape cancels; and a screen reader finds every object named.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <functional>
#include <thread>

#include "product/uninstall/uninstall_confirmation.h"
#include "tests/support/accessibility_reader.h"
#include "tests/support/keyboard_driver.h"
#include "tests/support/window_driver.h"
#include "toolkit/wizard/tl_wizard_ids.h"

namespace {

bool WaitFor(DWORD timeout_ms, const std::function<bool()>& condition) {
    for (DWORD waited = 0;; waited += 20) {
        if (condition()) return true;
        if (waited >= timeout_ms) return false;
        Sleep(20);
    }
}

TEST(UninstallConfirmation, AnsweredByKeysAndNamedForScreenReaders) {
    bool chosen = false;
    bool remove_user_data = false;
    std::thread asking([&] { chosen = uninstall::ConfirmUninstall(u"Tonehall", &remove_user_data); });
    HWND window = nullptr;
    ASSERT_TRUE(WaitFor(30000, [&] {
        window = tltest::FindVisibleWindow(GetCurrentProcessId(), u"TLWizardPopupWnd");
        return window != nullptr;
    }));
    auto focused = [&] {
        HWND focus = tltest::FocusedWindow(window);
        return focus ? GetDlgCtrlID(focus) : -1;
    };
    auto settles_on = [&](int id) { return WaitFor(10000, [&] { return focused() == id; }); };

    EXPECT_TRUE(settles_on(uninstall::kRemoveUserDataCheckId));
    for (int id : {toolkit::kNextButtonId, toolkit::kCancelButtonId, uninstall::kRemoveUserDataCheckId}) {
        ASSERT_TRUE(tltest::PressKey(VK_TAB));
        EXPECT_TRUE(settles_on(id)) << std::hex << id;
    }
    for (const tltest::AccessibleNode& node : tltest::ReadAccessibleTree(window)) {
        EXPECT_FALSE(node.name.empty()) << "control 0x" << std::hex << GetDlgCtrlID(node.window);
        EXPECT_EQ(node.name.Find(u"<b>"), TLString::npos) << node.name.ToUtf8();
    }
    EXPECT_EQ(tltest::AccessibleRole(window), ROLE_SYSTEM_DIALOG);
    EXPECT_EQ(tltest::ReadableText(GetDlgItem(window, toolkit::kNextButtonId)), TLString(u"Uninstall"));

    // Alt+A ticks "Also remove my library and settings"; Enter on the box answers with Uninstall.
    HWND box = tltest::FocusedWindow(window);
    ASSERT_TRUE(tltest::PressKey('A', {VK_MENU}));
    ASSERT_TRUE(WaitFor(10000, [&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    // The guard against hasty clicks holds Enter back right after the window appears: pressed until it goes.
    ASSERT_TRUE(WaitFor(20000, [&] {
        if (IsWindow(window)) tltest::PressKey(VK_RETURN);
        return WaitFor(400, [&] { return !IsWindow(window); });
    }));
    asking.join();
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(remove_user_data);
}

TEST(UninstallConfirmation, EscapeAnswersNo) {
    bool chosen = true;
    bool remove_user_data = true;
    std::thread asking([&] { chosen = uninstall::ConfirmUninstall(u"Tonehall", &remove_user_data); });
    HWND window = nullptr;
    ASSERT_TRUE(WaitFor(30000, [&] {
        window = tltest::FindVisibleWindow(GetCurrentProcessId(), u"TLWizardPopupWnd");
        return window && tltest::FocusedWindow(window) != nullptr;
    }));
    ASSERT_TRUE(tltest::PressKey(VK_ESCAPE));
    asking.join();
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(remove_user_data);
}

}  // namespace
