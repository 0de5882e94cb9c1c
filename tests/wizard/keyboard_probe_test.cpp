/*
 * Diagnostic run that starts setup with no switches and prints what keyboard use does. It prints
 * the focus and the accessible tree, then the focus after each of five Tabs. It presses Alt+N and
 * prints the page, focus and tree, then presses Down. Only the wizard's appearance is asserted.
 * The sleeps give the wizard time to act on keys sent as input.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/app/distribution_fixture.h"
#include "tests/support/accessibility_reader.h"
#include "tests/support/keyboard_driver.h"
#include "tests/support/wizard_driver.h"
#include "tests/support/window_driver.h"

namespace {
// One line per accessible object, indented by its depth, showing the window class, control id,
// state and the first 50 units of the name.
void Dump(HWND top) {
    for (const auto& n : tltest::ReadAccessibleTree(top)) {
        wchar_t cls[64] = {};
        if (n.window) GetClassNameW(n.window, cls, 64);
        printf("%*s[%ls id=%x st=%lx] %s\n", n.depth * 2, "", cls, n.window ? GetDlgCtrlID(n.window) : 0, n.state,
               n.name.Left(50).ToUtf8().c_str());
    }
}
// With no focused window, the class stays empty and the id is printed as 0.
void Focus(HWND top) {
    HWND f = tltest::FocusedWindow(top);
    wchar_t cls[64] = {};
    if (f) GetClassNameW(f, cls, 64);
    printf("focus %p %ls id=%x text=%s\n", (void*)f, cls, f ? GetDlgCtrlID(f) : 0, tltest::WindowText(f).Left(30).ToUtf8().c_str());
}
}  // namespace

TEST(KeyboardProbe, Probe) {
    tltest::Distribution distribution;
    tltest::WizardDriver wizard(distribution.SetupExe(), u"");
    ASSERT_TRUE(wizard.WaitForWizard());
    Sleep(1000);
    Focus(wizard.window());
    Dump(wizard.window());
    for (int i = 0; i < 5; ++i) {
        tltest::PressKey(VK_TAB);
        Sleep(500);
        Focus(wizard.window());
    }
    tltest::PressKey('N', {VK_MENU});
    Sleep(800);
    printf("page %d\n", wizard.PageIndex());
    Focus(wizard.window());
    Dump(wizard.window());
    tltest::PressKey(VK_DOWN);
    Sleep(500);
    Focus(wizard.window());
    wizard.RequestClose();
}
