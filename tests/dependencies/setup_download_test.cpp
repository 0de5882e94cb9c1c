// A dependency's set-up program fetched over real HTTP from the loopback server: every way the
// download can go wrong ends in its text and leaves no file; only a complete download that matches its
// check sum is run, and from a copy of the installer's own.
#include <gtest/gtest.h>

#include "engine/dependencies/dependency_context.h"
#include "engine/dependencies/install_dependency.h"
#include "engine/dependencies/setup_download.h"
#include "engine/dependencies/setup_file.h"
#include "engine/pending/pending_operations.h"
#include "tests/dependencies/dependency_test_support.h"
#include "tests/support/unix_side.h"

namespace {

using tltest::ServedFiles;
using tltest::TestProgress;

class SetupDownload : public ::testing::Test {
protected:
    // A plain http download, with the check sum the served set-up has.
    engine::SetupDownload Download(const char16_t* path) {
        engine::SetupDownload download;
        download.address = served_.server().Address(path);
        download.target = served_.scratch().Path(u"Support\\d3dx943.exe");
        download.expected_sha256 = TLString::FromUtf8(served_.SetupSha256());
        return download;
    }
    // Nothing of a download may stay behind under the target's name or the partial file's.
    void ExpectNoFile(const TLString& target) {
        EXPECT_FALSE(tltest::FileExists(target)) << target.ToUtf8();
        EXPECT_FALSE(tltest::FileExists(target + u".download")) << target.ToUtf8();
    }

    ServedFiles served_;
};

TEST_F(SetupDownload, OnlyACompleteAnswerBecomesAFile) {
    const std::string right_sum = served_.SetupSha256();
    const struct {
        const char* name;
        const char16_t* path;
        std::string sha256;
        const char* error;  // null: the download succeeds
    } cases[] = {
        {"served whole", u"files/d3dx943.exe", right_sum, nullptr},
        {"after a redirect", u"redirect/files/d3dx943.exe", right_sum, nullptr},
        {"without a check sum", u"files/d3dx943.exe", "", "no SHA-256 check sum is configured"},
        {"without Content-Length", u"nolength/d3dx943.exe", right_sum, "Internet error."},
        {"cut half way", u"cut/d3dx943.exe", right_sum, "Internet error."},
        {"announcing half its length", u"long/d3dx943.exe", right_sum, "its SHA-256 check sum differs"},
        {"not found", u"status/404/d3dx943.exe", right_sum, "Server returned: 404 Not Found"},
        {"server error", u"status/500/d3dx943.exe", right_sum, "Server returned: 500 Internal Server Error"},
        {"another check sum", u"files/d3dx943.exe", std::string(64, '0'), "its SHA-256 check sum differs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SetupDownload download = Download(c.path);
        download.expected_sha256 = TLString::FromUtf8(c.sha256);
        TestProgress progress;
        TLString error;
        const size_t requests = served_.server().Requests().size();
        const bool downloaded = engine::DownloadSetupFile(download, progress, error);
        EXPECT_EQ(downloaded, c.error == nullptr) << error.ToUtf8();
        // A plain download that could not be checked is not even asked for.
        if (c.sha256.empty()) {
            EXPECT_EQ(served_.server().Requests().size(), requests);
        }
        if (c.error) {
            EXPECT_TRUE(error.StartsWith(u"Failed to download from \n" + download.address + u"\n")) << error.ToUtf8();
            EXPECT_NE(error.ToUtf8().find(c.error), std::string::npos) << error.ToUtf8();
            ExpectNoFile(download.target);
        } else {
            EXPECT_TRUE(tltest::ReadFileBytes(download.target) == served_.setup_bytes());
            EXPECT_EQ(progress.position, 100);
            EXPECT_TRUE(DeleteFileW(download.target.wc()));
        }
    }
}

// A file or link planted at the partial file's name is taken away, never written through.
TEST_F(SetupDownload, APlantedPartialFileIsNotFollowed) {
    ASSERT_TRUE(served_.scratch().WriteFile(u"victim.dll", "keep"));
    const engine::SetupDownload download = Download(u"files/d3dx943.exe");
    ASSERT_TRUE(served_.scratch().WriteFile(u"Support\\placeholder", ""));
    tltest::UnixSymbolicLink planted(served_.scratch().Path(u"victim.dll"), download.target + u".download");
    ASSERT_TRUE(planted.made());
    TestProgress progress;
    TLString error;
    ASSERT_TRUE(engine::DownloadSetupFile(download, progress, error)) << error.ToUtf8();
    EXPECT_EQ(tltest::ReadFileBytes(served_.scratch().Path(u"victim.dll")), "keep");
    EXPECT_TRUE(tltest::ReadFileBytes(download.target) == served_.setup_bytes());
}

TEST_F(SetupDownload, NoServerAnsweringIsAServerError) {
    engine::SetupDownload download = Download(u"files/d3dx943.exe");
    download.address = u"http://127.0.0.1:1/d3dx943.exe";
    TestProgress progress;
    TLString error;
    EXPECT_FALSE(engine::DownloadSetupFile(download, progress, error));
    EXPECT_TRUE(error.StartsWith(u"Failed to download from \nhttp://127.0.0.1:1/d3dx943.exe\nServer returned: "))
        << error.ToUtf8();
    ExpectNoFile(download.target);
}

// A server that takes the request and never answers: the download gives up by itself, and it is the
// client that closes the connection, long before the server would end.
TEST_F(SetupDownload, AServerThatNeverAnswersIsGivenUp) {
    const engine::SetupDownload download = Download(u"hang/d3dx943.exe");
    TestProgress progress;
    TLString error;
    EXPECT_FALSE(engine::DownloadSetupFile(download, progress, error));
    EXPECT_TRUE(error.StartsWith(u"Failed to download from \n" + download.address + u"\n")) << error.ToUtf8();
    ExpectNoFile(download.target);
    const auto closed = [&] {
        for (const std::string& line : served_.server().Requests())
            if (line == "CLOSED /hang/d3dx943.exe") return true;
        return false;
    };
    for (int i = 0; i < 200 && !closed(); ++i) Sleep(50);
    EXPECT_TRUE(closed());
}

TEST_F(SetupDownload, CancelDuringASlowAnswerDeletesThePartialFile) {
    engine::SetupDownload download = Download(u"slow/data.bin");
    download.target = served_.scratch().Path(u"Support\\data.bin");
    TestProgress progress;
    progress.cancel_at_position = 3;
    TLString error;
    EXPECT_FALSE(engine::DownloadSetupFile(download, progress, error));
    EXPECT_EQ(error.ToUtf8(), "Downloading of setup file was canceled.");
    EXPECT_LT(progress.position, 100);
    ExpectNoFile(download.target);
}

// The dependency's set-up file: taken from a support folder as it is, or downloaded into the first
// support folder and run; a download that fails runs nothing.
class SetupFile : public SetupDownload {
protected:
    engine::DependencyContext Context(TestProgress& progress, const char16_t* base_path) {
        engine::DependencyContext context(progress, pending_, /*journal=*/nullptr);
        context.support_folders.Add(served_.scratch().Path(u"Support\\"));
        context.support_folders.Add(served_.scratch().Path(u"More Support\\"));
        context.download_base = served_.server().Address(base_path);
        const TLString sum = TLString::FromUtf8(served_.SetupSha256());
        context.expected_sha256 = [sum](const TLString& name) { return name == u"d3dx943.exe" ? sum : TLString(); };
        context.system_folder = served_.scratch().Path(u"System\\");
        context.os_code = 1012;
        return context;
    }
    TLString InFirstSupportFolder(const char16_t* name) { return served_.scratch().Path(u"Support\\") + name; }
    // The folder the set-up ran from, and its command line, of each run.
    std::vector<std::string> RunFolders() const {
        std::vector<std::string> folders;
        for (const std::string& run : served_.SetupRuns()) folders.push_back(run.substr(0, run.rfind('\\') + 1));
        return folders;
    }

    engine::PendingOperations pending_;
};

TEST_F(SetupFile, ASetupFileInASupportFolderRunsWithNoRequest) {
    ASSERT_TRUE(served_.scratch().WriteFile(u"More Support\\d3dx943.exe", served_.setup_bytes()));
    TestProgress progress;
    engine::DependencyContext context = Context(progress, u"files/");
    EXPECT_TRUE(engine::InstallSetupFile(context, u"d3dx943.exe", TLStringArray(), u"DirectX components"));
    EXPECT_EQ(served_.SetupRuns(), std::vector<std::string>{served_.scratch().Path(u"More Support\\d3dx943.exe\t").ToUtf8()});
    EXPECT_TRUE(served_.server().Requests().empty());
    EXPECT_EQ(progress.texts, std::vector<std::string>{"Installing DirectX components..."});
}

TEST_F(SetupFile, AMissingSetupFileIsDownloadedThenRun) {
    TestProgress progress;
    engine::DependencyContext context = Context(progress, u"files");
    EXPECT_TRUE(engine::InstallSetupFile(context, u"d3dx943.exe", TLStringArray(), u"DirectX components"));
    EXPECT_EQ(served_.server().Requests(), std::vector<std::string>{"GET /files/d3dx943.exe"});
    EXPECT_TRUE(tltest::ReadFileBytes(InFirstSupportFolder(u"d3dx943.exe")) == served_.setup_bytes());
    // Run from a fresh folder of the installer's own, which goes afterwards, never beside the download.
    const std::vector<std::string> folders = RunFolders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_NE(folders[0].find("Tonehall Setup Run"), std::string::npos) << folders[0];
    EXPECT_FALSE(tltest::FileExists(TLString::FromUtf8(folders[0])));
    EXPECT_EQ(progress.texts, (std::vector<std::string>{"Downloading DirectX components from server...",
                                                        "Installing DirectX components..."}));
    // The header looked like a download while it ran, and is the step's own again.
    ASSERT_EQ(progress.headings.size(), 2u);
    EXPECT_EQ(progress.headings.back(),
              "Installing Dependencies / Please wait while Install Wizard installs dependencies.");
    EXPECT_FALSE(progress.cancel_enabled);
}

TEST_F(SetupFile, AFailedDownloadRunsNothingAndLeavesNoFile) {
    for (const char16_t* base : {u"cut/", u"nolength/", u"status/404/"}) {
        SCOPED_TRACE(TLString(base).ToUtf8());
        TestProgress progress;
        engine::DependencyContext context = Context(progress, base);
        EXPECT_FALSE(engine::InstallSetupFile(context, u"d3dx943.exe", TLStringArray(), u"DirectX components"));
        EXPECT_FALSE(context.error_text.empty());
        ExpectNoFile(InFirstSupportFolder(u"d3dx943.exe"));
        EXPECT_TRUE(served_.SetupRuns().empty());
        // The DirectX components are wanted but not essential: the install goes on.
        engine::CInstallDirectX directx;
        EXPECT_TRUE(directx.Install(context));
        ExpectNoFile(InFirstSupportFolder(u"d3dx943.exe"));
    }
}

TEST_F(SetupFile, APlainDownloadWithoutACheckSumIsNeitherFetchedNorRun) {
    TestProgress progress;
    engine::DependencyContext context = Context(progress, u"files/");
    context.expected_sha256 = nullptr;
    EXPECT_FALSE(engine::InstallSetupFile(context, u"d3dx943.exe", TLStringArray(), u"DirectX components"));
    EXPECT_NE(context.error_text.ToUtf8().find("no SHA-256 check sum is configured"), std::string::npos)
        << context.error_text.ToUtf8();
    EXPECT_TRUE(served_.server().Requests().empty());
    EXPECT_TRUE(served_.SetupRuns().empty());
    ExpectNoFile(InFirstSupportFolder(u"d3dx943.exe"));
}

TEST_F(SetupFile, DirectXSetupRunsOnlyWhereTheComponentsAreMissing) {
    const struct {
        const char* name;
        bool d3dx_present;
        uint32_t os_code;
        bool runs;
    } cases[] = {
        {"d3dx9_43.dll in the system folder", true, 1012, false},
        {"Windows 2000", false, 1005, false},
        {"Windows 10 without the components", false, 1012, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::u16string system = u"System" + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u"\\";
        if (c.d3dx_present) {
            ASSERT_TRUE(served_.scratch().WriteFile(system + u"d3dx9_43.dll", "MZ"));
        }
        TestProgress progress;
        engine::DependencyContext context = Context(progress, u"files/");
        context.system_folder = served_.scratch().Path(system);
        context.os_code = c.os_code;
        engine::CInstallDirectX directx;
        EXPECT_TRUE(directx.Install(context));
        EXPECT_EQ(served_.SetupRuns().size(), c.runs ? 1u : 0u);
        EXPECT_EQ(served_.server().Requests().size(), c.runs ? 1u : 0u);
    }
}

}  // namespace
