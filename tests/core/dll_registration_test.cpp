// Registering the test COM server in process, with RegSvr32 and through the package installer, checked
// by the registry value the server writes when it is registered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/windows/library_loader.h"
#include "core/windows/run_program.h"
#include "tests/engine/fixtures/com_server_key.h"
#include "tests/support/recording_tools.h"
#include "tests/support/win_test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test gets a scratch folder holding the test server under a folder name with a space, a
// RecordingTools whose texts the tests read by category, and a RegistryCleanup bound to the
// server's key under HKEY_CURRENT_USER.
class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.CopyIn(tltest::BuildPath(u"tests/engine/fixtures/TestComServer.dll"),
                                    u"server folder\\TestComServer.dll"));
    }
    TLString Server() const { return scratch_.Path(u"server folder\\TestComServer.dll"); }
    // Registration is judged only by the path value the server writes. The directory value is read
    // only when asked for, and that read's success is not checked.
    bool Registered(TLString* path = nullptr, TLString* directory = nullptr) const {
        TLString value;
        const bool found =
            tltest::ReadRegistryString(HKEY_CURRENT_USER, tltest::kComServerKey, tltest::kComServerPathValue, &value);
        if (path) *path = value;
        if (directory)
            tltest::ReadRegistryString(HKEY_CURRENT_USER, tltest::kComServerKey, tltest::kComServerDirectoryValue,
                                       directory);
        return found;
    }

    tltest::RecordingTools tools_;
    tltest::ScratchFolder scratch_;
    tltest::RegistryCleanup cleanup_{HKEY_CURRENT_USER, tltest::kComServerKey};
};

// The directory value written at registration must equal the server's own folder. The process's
// current directory must afterwards be what it was before.
TEST_F(RegistrationTest, InProcessRunsInTheServersFolderAndRestoresTheCurrentDirectory) {
    wchar_t before[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, before);

    EXPECT_TRUE(tlwin::RegisterInProcess(Server()));
    TLString path, directory;
    ASSERT_TRUE(Registered(&path, &directory));
    EXPECT_TRUE(path.EqualsNoCase(Server()));
    // EnsureTrailingBackslash makes a directory written with or without the backslash compare
    // equal to the expected folder.
    EXPECT_TRUE(directory.EnsureTrailingBackslash().EqualsNoCase(scratch_.Path(u"server folder\\")));

    wchar_t after[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, after);
    EXPECT_EQ(TLString(after), TLString(before));
    // The server is unloaded again: it can be deleted.
    EXPECT_TRUE(DeleteFileW(Server().wc()));
}

// The installer searches no DLL in the current directory or its own folder; a server that loads a
// sibling by bare name still registers, and the sibling's folder is searched only while it does.
TEST_F(RegistrationTest, InProcessFindsTheSiblingsAServerLoadsByBareName) {
    // The search path is narrowed first so registration runs as it does in the installer. The
    // sibling server writes "sibling" as its path value, which tells this registration apart from
    // the plain server's.
    tlwin::RestrictDllSearchPath();
    for (const char16_t* name : {u"SiblingComServer.dll", u"ComServerHelper.dll"})
        ASSERT_TRUE(
            scratch_.CopyIn(tltest::BuildPath(u"tests/engine/fixtures/") + name, TLString(u"sibling folder\\") + name));
    EXPECT_TRUE(tlwin::RegisterInProcess(scratch_.Path(u"sibling folder\\SiblingComServer.dll")));
    TLString path;
    EXPECT_TRUE(Registered(&path));
    EXPECT_EQ(path, u"sibling");

    // After registration, the helper is loaded by bare name with its folder as the current
    // directory, and that load must fail. The directory is restored before the check, so a failed
    // expectation does not leave it changed.
    wchar_t before[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, before);
    SetCurrentDirectoryW(scratch_.Path(u"sibling folder").wc());
    HMODULE helper = LoadLibraryW(L"ComServerHelper.dll");
    SetCurrentDirectoryW(before);
    EXPECT_EQ(helper, nullptr) << "the folder is still searched";
    // A helper that did load is freed so it does not stay loaded into later tests.
    if (helper) FreeLibrary(helper);
}

// A text file fails to load, and the single LoadLibrary text names its path and the error. A real
// DLL without the registration export fails as well, and the server's value is never written.
TEST_F(RegistrationTest, InProcessFailsWithoutALoadableServer) {
    ASSERT_TRUE(scratch_.WriteFile(u"broken.dll", "not a DLL"));
    EXPECT_FALSE(tlwin::RegisterInProcess(scratch_.Path(u"broken.dll")));
    EXPECT_THAT(tools_.Texts(u"LoadLibrary"),
                ElementsAre(HasSubstr("Loading " + scratch_.Path(u"broken.dll").ToUtf8() + " failed, error: ")));
    // A DLL without the export loads but does not register.
    EXPECT_FALSE(tlwin::RegisterInProcess(tltest::BuildPath(u"tests/engine/fixtures/NoExports.dll")));
    EXPECT_FALSE(Registered());
}

TEST_F(RegistrationTest, RegSvr32RegistersAndUnregisters) {
    // The second argument selects register (true) or unregister (false). The RunProgram texts show
    // RegSvr32 from the Windows folder's system32 run with /s and the quoted server, with /u added
    // for unregistering.
    EXPECT_TRUE(tlwin::RegisterWithRegSvr32(Server(), true, true));
    EXPECT_TRUE(Registered());
    EXPECT_TRUE(tlwin::RegisterWithRegSvr32(Server(), false, true));
    EXPECT_FALSE(Registered());

    wchar_t windows[MAX_PATH + 1];
    const TLString regsvr32 =
        TLString(windows, GetWindowsDirectoryW(windows, MAX_PATH + 1)) + u"\\system32\\RegSvr32.exe";
    const std::string launch = "Filename: " + regsvr32.ToUtf8() + " / Parameters: /s ";
    const std::string server = "\"" + Server().ToUtf8() + "\"";
    EXPECT_THAT(tools_.Texts(u"RunProgram"), testing::Contains(launch + server));
    EXPECT_THAT(tools_.Texts(u"RunProgram"), testing::Contains(launch + "/u " + server));
}

// The package installer is the installed product's, in the folder the caller names.
TEST_F(RegistrationTest, ThroughThePackageInstallerOfTheInstalledProduct) {
    ASSERT_TRUE(scratch_.CopyIn(tltest::BuildPath(u"distribution/Tunevault/PackageInstaller.exe"),
                                u"Tonehall\\PackageInstaller.exe"));
    // Without the trailing backslash too.
    const TLString product = scratch_.Path(u"Tonehall");

    ASSERT_TRUE(tltest::CopyToolsLibraryInto(scratch_.Path(u"Tonehall\\")));
    // The log size is taken before the runs, so ProgramLog returns only what these three runs
    // append.
    const uint64_t log_start = tltest::LogFileSize();
    EXPECT_TRUE(tlwin::RegisterThroughPackageInstaller(product, Server(), true));
    EXPECT_TRUE(Registered());
    EXPECT_TRUE(tlwin::RegisterThroughPackageInstaller(product, Server(), false));
    EXPECT_FALSE(Registered());
    EXPECT_TRUE(tlwin::RunPackageInstaller(product, u"/FinishInstall"));

    const std::string server = Server().ToUtf8();
    // The expected log holds the switches in call order, each on its own CRLF-ended line, with the
    // server path unquoted.
    EXPECT_EQ(tltest::ProgramLog(u"PackageInstaller.exe", log_start),
              "/RegDLL " + server + "\r\n/UnRegDLL " + server + "\r\n/FinishInstall\r\n");
}

TEST_F(RegistrationTest, NoPackageInstallerNoRun) {
    // Both a folder without the installer and an empty folder give false from both calls. The
    // empty RunProgram log shows that nothing was launched.
    for (const TLString& folder : {scratch_.Path(u"empty\\"), TLString()}) {
        EXPECT_FALSE(tlwin::RunPackageInstaller(folder, u"/FinishInstall"));
        EXPECT_FALSE(tlwin::RegisterThroughPackageInstaller(folder, Server(), true));
    }
    EXPECT_TRUE(tools_.Texts(u"RunProgram").empty());
}

}  // namespace
