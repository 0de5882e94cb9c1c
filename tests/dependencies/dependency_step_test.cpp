// The dependency step: in process, what the switches leave out and the sample's own DirectX set-up
// downloaded and run with the check sum the sample configures; in a Setup.exe /Silent run, the
// bundled media in place and named as the startup media, and the DirectX rule against the machine.
#include <gtest/gtest.h>

#include "engine/dependencies/dependency_phase.h"
#include "engine/dependencies/install_dependency.h"
#include "core/hash/sha256.h"
#include "engine/pending/pending_operations.h"
#include "product/main_program/program_commands.h"
#include "tests/app/distribution_fixture.h"
#include "tests/dependencies/dependency_test_support.h"

namespace {

// TestProgress records the title and subtitle joined by " / ". The phase sets this heading even
// when it installs nothing.
constexpr char kHeading[] = "Installing Dependencies / Please wait while Install Wizard installs dependencies.";

// DirectX is wanted and a bundled playlist is ready, so only the switch in each case keeps the
// phase from acting. Both cases must leave exactly one heading, no texts and no Installed\Media
// copy.
TEST(DependencyStep, NoDependenciesAndPortableInstallsOnlySetTheHeading) {
    const struct {
        const char* name;
        bool no_dependencies, portable;
    } cases[] = {{"NoDependencies", true, false}, {"portable", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scratch folder per case, so a copy made in one case cannot be seen in the next.
        tltest::ScratchFolder scratch;
        ASSERT_TRUE(scratch.WriteFile(u"Bundled\\Playlist.mpl", "#playlist"));
        tltest::TestProgress progress;
        engine::PendingOperations pending;
        engine::DependencyContext context(progress, pending, /*journal=*/nullptr);
        context.bundled_media_folder = scratch.Path(u"Bundled\\");
        context.destination = scratch.Path(u"Installed\\");
        context.download_base = u"http://127.0.0.1:1/";
        engine::DependencyChoices choices;
        choices.no_dependencies = c.no_dependencies;
        choices.portable = c.portable;
        choices.directx_wanted = true;
        EXPECT_TRUE(engine::RunDependencyPhase(context, choices));
        EXPECT_EQ(progress.headings, std::vector<std::string>{kHeading});
        EXPECT_TRUE(progress.texts.empty());
        EXPECT_FALSE(tltest::FileExists(scratch.Path(u"Installed\\Media\\Playlist.mpl")));
    }
}

TEST(DependencyStep, ACancelledDownloadStopsTheInstallation) {
    tltest::ServedFiles served;
    tltest::TestProgress progress;
    // TestProgress sets cancel_requested once SetPosition reaches 3, so the download is cancelled
    // early in the transfer.
    progress.cancel_at_position = 3;
    engine::PendingOperations pending;
    engine::DependencyContext context(progress, pending, /*journal=*/nullptr);
    context.support_folders.Add(served.scratch().Path(u"Support\\"));
    context.download_base = served.server().Address(u"slow/");
    // A check sum is supplied because MayRunDownload refuses an http download without one. The
    // download must therefore stop through the cancel, not the address rule.
    context.expected_sha256 = [](const TLString&) { return TLString::FromUtf8(std::string(64, '0')); };
    context.system_folder = served.scratch().Path(u"System\\");
    // With os_code 1012 and a system folder that holds no d3dx9_43.dll, DirectXSetupNeeded gives
    // true, so the set-up is fetched.
    context.os_code = 1012;
    // The slow answer serves the large data file under the set-up program's name.
    ASSERT_TRUE(CopyFileW(served.scratch().Path(u"served\\data.bin").wc(),
                          served.scratch().Path(u"served\\d3dx943.exe").wc(), FALSE));
    engine::DependencyChoices choices;
    choices.directx_wanted = true;
    // The phase fails with the cancel text. Neither the finished file nor its ".download" partial
    // may remain in Support.
    EXPECT_FALSE(engine::RunDependencyPhase(context, choices));
    EXPECT_EQ(context.error_text.ToUtf8(), "Downloading of setup file was canceled.");
    EXPECT_FALSE(tltest::FileExists(served.scratch().Path(u"Support\\d3dx943.exe")));
    EXPECT_FALSE(tltest::FileExists(served.scratch().Path(u"Support\\d3dx943.exe.download")));
}

// The sample's DirectX set-up stand-in records each run under the product's commands key.
using product_program::kCommandsKey;

// The set-up shipped in the build's sample distribution; two tests compare or serve these exact
// bytes.
std::string ShippedSetupBytes() {
    return tltest::ReadFileBytes(tltest::BuildPath(u"distribution/Support/d3dx943.exe"));
}

// Returns "" when the value is absent, so callers compare against either "" or "Installed".
std::string SetupMark() {
    TLString mark;
    return tltest::ReadRegistryString(HKEY_CURRENT_USER, kCommandsKey, u"d3dx943.exe", &mark) ? mark.ToUtf8() : "";
}

// Called before a run so an earlier mark cannot pass the check, and after it so no mark is left
// behind.
void ForgetSetupMark() { RegDeleteKeyValueW(HKEY_CURRENT_USER, TLString(kCommandsKey).wc(), L"d3dx943.exe"); }

// Replaces only the first occurrence. It returns false when the text is not found, so the ASSERT
// stops the test instead of running against an unchanged Product.xml. CREATE_ALWAYS truncates the
// file, and success needs every byte written.
bool ReplaceInFile(const TLString& path, const std::string& from, const std::string& to) {
    std::string text = tltest::ReadFileBytes(path);
    const size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    const HANDLE file = CreateFileW(path.wc(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    CloseHandle(file);
    return ok;
}

TEST(DependencyStep, SilentSetupInstallsTheBundledMediaAndFollowsTheDirectXRule) {
    tltest::InstalledProductCleanup installed;
    tltest::Distribution distribution;
    tltest::ServedFiles served(&distribution.scratch());
    // Install.xml names "Bundled Media" as the folder whose files the silent set-up copies into
    // place.
    ASSERT_TRUE(distribution.scratch().WriteFile(
        u"Install.xml",
        "<?xml version=\"1.0\"?>\r\n<TLIC version=\"1.0\"><Settings><BundledMedia>Bundled Media</BundledMedia>"
        "</Settings></TLIC>\r\n"));
    ASSERT_TRUE(distribution.scratch().WriteFile(u"Bundled Media\\Playlist.mpl", "#playlist\r\nSong.mp3\r\n"));
    ASSERT_TRUE(distribution.scratch().WriteFile(u"Bundled Media\\Song.mp3", "ID3"));
    const TLString product_xml = distribution.Path(u"Tunevault\\Product.xml");
    // Switches the feature from no to yes in the sample product file.
    ASSERT_TRUE(ReplaceInFile(product_xml, "<Feature number=\"182\">no</Feature>",
                              "<Feature number=\"182\">yes</Feature>"));
    // Points the product's download address at the loopback server's files/ folder.
    ASSERT_TRUE(ReplaceInFile(product_xml, "https://download.corvane.example/tonehall/27/",
                              served.server().Address(u"files/").ToUtf8()));
    // The distribution's own set-up comes from the plain http server, where the check sum the
    // distribution configures lets it run.
    ASSERT_TRUE(served.Serve(u"d3dx943.exe", ShippedSetupBytes()));
    // Deleting the distribution's own copy of the set-up leaves a download as the only way to get
    // it.
    ASSERT_TRUE(DeleteFileW(distribution.Path(u"Support\\d3dx943.exe").wc()));
    ForgetSetupMark();

    // A 120-second limit for the whole silent run. A result that is not finished stops the test
    // before any file checks.
    tltest::StartedProgram setup(distribution.SetupExe(), u"/Silent /NoRun");
    ASSERT_TRUE(setup.Wait(120000).finished);
    EXPECT_TRUE(tltest::LogContains(setup, u"RunDependencyPhase: Finish (result: 1)"));

    // The bundled files must land in the destination's Media folder, with the playlist path stored
    // as the startup media.
    const TLString media = TLString(tltest::InstalledProductCleanup::kDestination) + u"Media\\";
    EXPECT_EQ(tltest::ReadFileBytes(media + u"Song.mp3"), "ID3");
    EXPECT_TRUE(tltest::FileExists(media + u"Playlist.mpl"));
    TLString startup_media;
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, u"Software\\C. Orvane\\Tonehall 27\\Properties",
                                           u"Install - Startup Media", &startup_media));
    EXPECT_EQ(startup_media, media + u"Playlist.mpl");

    // Wine may or may not carry the DirectX components: the set-up runs exactly when they are missing.
    wchar_t system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    // Whether the DLL exists in this prefix's system folder decides which branch of the rule the
    // run must have taken.
    const bool present = tltest::FileExists(TLString(system) + u"\\d3dx9_43.dll");
    EXPECT_EQ(tltest::LogContains(setup, u"CInstallDirectX::Install: Not needed"), present);
    // When the DLL is missing, there must be exactly one request and an "Installed" mark; when it
    // is present, no request and no mark.
    EXPECT_EQ(served.server().Requests().size(), present ? 0u : 1u);
    EXPECT_EQ(SetupMark(), present ? "" : "Installed");
    ForgetSetupMark();
}

TEST(DependencyStep, TheSampleConfiguresTheCheckSumOfItsSetUpWhoseDownloadRuns) {
    const std::string shipped = ShippedSetupBytes();
    ASSERT_FALSE(shipped.empty());
    tlhash::Sha256 hash;
    hash.Update(shipped.data(), shipped.size());
    const std::string product = tltest::ReadFileBytes(tltest::BuildPath(u"distribution/Tunevault/Product.xml"));
    // The configured value is the text between "<d3dx943.exe>" and the next '<'. In
    // "<d3dx943.exe>ab12</d3dx943.exe>" it is "ab12".
    const size_t start = product.find("<d3dx943.exe>");
    ASSERT_NE(start, std::string::npos);
    const size_t value = start + std::string("<d3dx943.exe>").size();
    const std::string configured = product.substr(value, product.find('<', value) - value);
    // An exact string comparison, so the configured sum must be written in the same form FinishHex
    // produces.
    EXPECT_EQ(configured, hash.FinishHex());

    // Downloaded over plain http into a machine without the components, it is checked and run.
    tltest::ServedFiles served;
    ASSERT_TRUE(served.Serve(u"d3dx943.exe", shipped));
    ForgetSetupMark();
    tltest::TestProgress progress;
    engine::PendingOperations pending;
    engine::DependencyContext context(progress, pending, /*journal=*/nullptr);
    context.support_folders.Add(served.scratch().Path(u"Support\\"));
    context.download_base = served.server().Address(u"files/");
    // Captures configured by reference; configured outlives the context within this test.
    context.expected_sha256 = [&configured](const TLString&) { return TLString::FromUtf8(configured); };
    context.system_folder = served.scratch().Path(u"System\\");
    context.os_code = 1012;
    engine::CInstallDirectX directx;
    EXPECT_TRUE(directx.Install(context));
    // Exactly one GET, for the set-up under files/, and nothing else.
    EXPECT_EQ(served.server().Requests(), std::vector<std::string>{"GET /files/d3dx943.exe"});
    // The mark shows the downloaded set-up passed its check and actually ran.
    EXPECT_EQ(SetupMark(), "Installed");
    ForgetSetupMark();
}

}  // namespace
