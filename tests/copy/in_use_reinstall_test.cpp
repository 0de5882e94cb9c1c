// A reinstall while another program has one of the product's libraries loaded: Windows lets the
// loaded file be renamed, so the new one takes its place at once, but the earlier one can only go
// when the program lets it go. The run then needs a restart, and the earlier file is gone after it.
#include <gtest/gtest.h>

#include "core/tools/module_loader.h"
#include "core/tools/tools.h"
#include "engine/install/install_helper.h"
#include "tests/copy/copy_test_support.h"
#include "tests/copy/recording_progress.h"
#include "tests/finalize/next_start.h"
#include "tests/support/recording_prompts.h"
#include "tests/support/win_test_support.h"

namespace {

constexpr char16_t kRoot[] = u"C:\\tltest\\in use reinstall\\";

TLString Dist() { return TLString(kRoot) + u"dist\\"; }
TLString Dest() { return TLString(kRoot) + u"Tonehall 27\\"; }

bool Install(engine::PendingOperations& pending) {
    InstallSession session;
    session.SetDestinationFolder(Dest());
    session.UninstallKeyName = u"Tonehall 27 (64-bit)";
    tltest::RecordingPrompts prompts;
    tltest::RecordingProgress progress;
    engine::CInstallHelper helper(session, Dist(), pending, TLProcessInfoBlock::Get(), TLString(kRoot) + u"Setup.journal");
    const bool installed = helper.CopyAndRegister(progress, prompts);
    EXPECT_TRUE(prompts.asked.empty());
    return installed;
}

TEST(InUseReinstall, LoadedLibraryIsReplacedAndItsEarlierFileGoesAtTheRestart) {
    tltest::DeleteTree(kRoot);
    ASSERT_TRUE(tltest::CopyTree(tltest::BuildPath(u"distribution"), Dist()));
    ASSERT_TRUE(tltools::TLModuleLoader::Get().LoadFrom(tltools::kToolsSlot, Dist() + u"Tunevault\\"));
    TLString error;
    ASSERT_TRUE(tools::ProductInfo()->Load(Dist() + u"Tunevault\\Product.xml", &error)) << error;
    engine::PendingOperations first;
    ASSERT_TRUE(Install(first));
    ASSERT_FALSE(first.restart_required);

    const TLString library = Dest() + u"TLTagEditor.dll";
    const TLString aside = library + u".tlold";
    engine::PendingOperations again;
    {
        const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"TLInUseReinstall ready");
        tltest::StartedProgram holder(tltest::BuildPath(u"tests/support/SupportFixture.exe"),
                                      (u"load TLInUseReinstall \"" + library + u"\"").view());
        ASSERT_EQ(WaitForSingleObject(ready, 60000), WAIT_OBJECT_0) << "the library was not loaded";
        CloseHandle(ready);
        ASSERT_TRUE(Install(again));
        EXPECT_TRUE(again.restart_required);
        EXPECT_EQ(tltest::ReadFileBytes(library), tltest::ReadFileBytes(Dist() + u"Tunevault\\TLTagEditor.dll"));
        EXPECT_TRUE(tltest::FileExists(aside)) << "still mapped by the program";
        EXPECT_NE(tltest::PendingRenames().FindNoCase(aside), TLString::npos) << tltest::PendingRenames();
    }
    tltools::TLModuleLoader::Get().UnloadAll();
    ASSERT_TRUE(tltest::RestartWine());
    EXPECT_FALSE(tltest::FileExists(aside));
    EXPECT_TRUE(tltest::FileExists(library));
    tltest::DeleteTree(kRoot);
}

}  // namespace
