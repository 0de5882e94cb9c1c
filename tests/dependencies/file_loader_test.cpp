// The loader and the download object over real HTTP: gzip bodies arrive decoded, a cached copy is
// asked for with If-Modified-Since and kept on "304", failures leave no file and give their result
// codes, and a cancel ends a slow download from the downloading thread or from another without
// hanging.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/dependencies/download_rules.h"
#include "engine/dependencies/file_loader.h"
#include "engine/dependencies/internet_helper.h"
#include "core/hash/sha256.h"
#include "tests/dependencies/dependency_test_support.h"

namespace {

using engine::CFileLoader;
using engine::CInternetHelper;

class RecordingWindow final : public engine::ILoadProgress {
public:
    void Show(const TLString& title, const TLString& text) override {
        shown_title = title.ToUtf8();
        shown_text = text.ToUtf8();
        if (on_show) on_show();
    }
    void Update(const TLString& text, int position) override {
        last_text = text.ToUtf8();
        EXPECT_GE(position, 0);
        EXPECT_LE(position, 100);
        if (on_update) on_update();
    }
    void Hide() override { hidden = true; }
    bool CancelRequested() override { return cancel; }

    std::string shown_title, shown_text, last_text;
    bool hidden = false;
    bool cancel = false;
    std::function<void()> on_show, on_update;
};

class Loader : public ::testing::Test {
protected:
    TLString Target(const char16_t* name) { return served_.scratch().Path(u"Loaded\\") + name; }
    tltest::ServedFiles served_;
};

TEST_F(Loader, AGzipBodyArrivesDecoded) {
    CFileLoader loader;
    EXPECT_EQ(loader.Load(served_.server().Address(u"gzip/data.bin"), Target(u"data.bin")), CFileLoader::Result::kLoaded);
    EXPECT_TRUE(tltest::ReadFileBytes(Target(u"data.bin")) == served_.data_bytes());
    EXPECT_EQ(loader.Property(u"StatusCode").ToUtf8(), "200");
}

// What packages ask of their downloads: an announced length, and the check sum when they give one.
TEST_F(Loader, AFileThatMustBeCompleteNeedsItsLengthAndItsCheckSum) {
    tlhash::Sha256 hash;
    hash.Update(served_.data_bytes().data(), served_.data_bytes().size());
    const TLString right = TLString::FromUtf8(hash.FinishHex());
    const TLString wrong = TLString::FromUtf8(std::string(64, '0'));
    const struct {
        const char16_t* path;
        TLString sha256;
        CFileLoader::Result result;
    } cases[] = {
        {u"files/data.bin", right, CFileLoader::Result::kLoaded},
        {u"gzip/data.bin", right, CFileLoader::Result::kLoaded},
        {u"files/data.bin", TLString(), CFileLoader::Result::kLoaded},
        {u"files/data.bin", wrong, CFileLoader::Result::kFailed},
        {u"nolength/data.bin", TLString(), CFileLoader::Result::kFailed},
        {u"long/data.bin", right, CFileLoader::Result::kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TLString(c.path).ToUtf8() + " " + c.sha256.ToUtf8());
        CFileLoader loader;
        loader.RequireCompleteFile(c.sha256);
        EXPECT_EQ(loader.Load(served_.server().Address(c.path), Target(u"data.bin")), c.result);
        EXPECT_EQ(tltest::FileExists(Target(u"data.bin")), c.result == CFileLoader::Result::kLoaded);
        DeleteFileW(Target(u"data.bin").wc());
    }
}

TEST_F(Loader, ACachedCopyIsAskedForAgainOnlyWhenNewer) {
    CFileLoader loader;
    loader.SetOption(u"USE_CACHE", u"1");
    const TLString address = served_.server().Address(u"files/data.bin");
    ASSERT_EQ(loader.Load(address, Target(u"data.bin")), CFileLoader::Result::kLoaded);
    EXPECT_EQ(loader.Load(address, Target(u"data.bin")), CFileLoader::Result::kNotModified);
    EXPECT_EQ(loader.Property(u"StatusCode").ToUtf8(), "304");
    EXPECT_TRUE(tltest::ReadFileBytes(Target(u"data.bin")) == served_.data_bytes());
    const std::vector<std::string> requests = served_.server().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET /files/data.bin");
    EXPECT_EQ(requests[1].rfind("GET /files/data.bin If-Modified-Since: ", 0), 0u) << requests[1];
}

TEST_F(Loader, ProgressWindowWithoutDelayShowsAtOnceAndHidesAtTheEnd) {
    RecordingWindow window;
    CInternetHelper helper;
    helper.SetProgressWindow(&window);
    TLString target = Target(u"data.bin");
    EXPECT_EQ(helper.Download(served_.server().Address(u"files/data.bin"), target, CInternetHelper::kReplaceTarget,
                              false),
              CInternetHelper::kSuccess);
    EXPECT_EQ(window.shown_title, "Corvane Download");
    EXPECT_EQ(window.shown_text, "Internet resource");
    EXPECT_EQ(window.last_text.rfind("Downloading ", 0), 0u) << window.last_text;
    EXPECT_TRUE(window.hidden);
}

// A download that has not yet taken its delay reports nothing; the window shows with the first block
// after the delay. The slow answer never ends by itself, so the window's own Cancel ends it.
TEST_F(Loader, DelayedProgressWindowShowsOnlyOnceTheDelayHasPassed) {
    constexpr int kDelayMs = 300;
    RecordingWindow window;
    CFileLoader loader;
    loader.SetProgress(&window, u"Title", kDelayMs);
    const ULONGLONG start = GetTickCount64();
    ULONGLONG shown_after = 0;
    int updates_before_shown = 0;
    window.on_show = [&] { shown_after = GetTickCount64() - start; };
    window.on_update = [&] {
        if (window.shown_title.empty()) ++updates_before_shown;
        window.cancel = true;
    };
    EXPECT_EQ(loader.Load(served_.server().Address(u"slow/data.bin"), Target(u"slow.bin")),
              CFileLoader::Result::kCancelled);
    EXPECT_EQ(window.shown_title, "Title");
    EXPECT_EQ(updates_before_shown, 0);
    EXPECT_GE(shown_after, static_cast<ULONGLONG>(kDelayMs));
    EXPECT_TRUE(window.hidden);
    EXPECT_FALSE(tltest::FileExists(Target(u"slow.bin")));
}

TEST_F(Loader, ResultCodesAndTargets) {
    CInternetHelper helper;
    TLString temporary;
    EXPECT_EQ(helper.Download(served_.server().Address(u"files/data.bin"), temporary, CInternetHelper::kKeepTarget),
              CInternetHelper::kSuccess);
    EXPECT_TRUE(temporary.EndsWith(TLString::Format(u"\\TL Download (%d).dat", static_cast<int64_t>(GetCurrentThreadId()))))
        << temporary.ToUtf8();
    EXPECT_TRUE(tltest::ReadFileBytes(temporary) == served_.data_bytes());
    DeleteFileW(temporary.wc());

    for (const char16_t* path : {u"status/404/data.bin", u"cut/data.bin"}) {
        SCOPED_TRACE(TLString(path).ToUtf8());
        // The target that was there before goes in mode 1 whatever the download's end.
        ASSERT_TRUE(served_.scratch().WriteFile(u"Loaded\\old.bin", "old"));
        TLString target = Target(u"old.bin");
        EXPECT_EQ(helper.Download(served_.server().Address(path), target, CInternetHelper::kReplaceTarget),
                  CInternetHelper::kFailed);
        EXPECT_TRUE(target.empty());
        EXPECT_FALSE(tltest::FileExists(Target(u"old.bin")));
        EXPECT_FALSE(tltest::FileExists(Target(u"old.bin.download")));
    }

    TLString text;
    EXPECT_EQ(helper.DownloadText(served_.server().Address(u"files/data.bin"), text), CInternetHelper::kSuccess);
    EXPECT_TRUE(text.ToUtf8() == served_.data_bytes());
    std::string buffer;
    EXPECT_EQ(helper.DownloadBuffer(served_.server().Address(u"gzip/data.bin"), buffer), CInternetHelper::kSuccess);
    EXPECT_TRUE(buffer == served_.data_bytes());
}

// The wizard's Cancel arrives on the downloading thread, from a window message dispatched between
// two blocks: it must return at once (the download is below it on the stack), and the download then
// ends as cancelled. The slow answer never ends by itself.
TEST_F(Loader, CancelOnTheDownloadingThreadReturnsAtOnce) {
    RecordingWindow window;
    CInternetHelper helper;
    helper.SetProgressWindow(&window);
    window.on_update = [&] {
        // A second load of the same loader, from a message dispatched during the first, is refused.
        EXPECT_EQ(helper.loader().Load(served_.server().Address(u"files/data.bin"), Target(u"other.bin")),
                  CFileLoader::Result::kBusy);
        helper.Cancel();
    };
    TLString target = Target(u"slow.bin");
    EXPECT_EQ(helper.Download(served_.server().Address(u"slow/data.bin"), target, CInternetHelper::kReplaceTarget,
                              false),
              CInternetHelper::kCancelled);
    EXPECT_TRUE(target.empty());
    EXPECT_FALSE(tltest::FileExists(Target(u"slow.bin")));
    EXPECT_FALSE(tltest::FileExists(Target(u"slow.bin.download")));
}

TEST_F(Loader, CancelFromAnotherThreadEndsTheDownload) {
    RecordingWindow window;
    CInternetHelper helper;
    helper.SetProgressWindow(&window);
    // Set on the downloading thread once the first bytes have arrived (or when the download has
    // ended otherwise, so that the canceller never waits in vain).
    const HANDLE under_way = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    window.on_update = [&] { SetEvent(under_way); };
    std::thread canceller([&] {
        WaitForSingleObject(under_way, INFINITE);
        helper.Cancel();
    });
    TLString target = Target(u"slow.bin");
    const int result = helper.Download(served_.server().Address(u"slow/data.bin"), target,
                                       CInternetHelper::kReplaceTarget, false);
    SetEvent(under_way);
    canceller.join();
    CloseHandle(under_way);
    EXPECT_EQ(result, CInternetHelper::kCancelled);
    EXPECT_FALSE(tltest::FileExists(Target(u"slow.bin")));
    EXPECT_FALSE(tltest::FileExists(Target(u"slow.bin.download")));
}

}  // namespace
