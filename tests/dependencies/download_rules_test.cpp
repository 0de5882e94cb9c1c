// The download's decisions in plain code: how a transfer ended, whatever the reader does; the bar's
// arithmetic on large files; the texts the user reads; the SHA-256; which dependencies run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include "engine/dependencies/body_transfer.h"
#include "engine/dependencies/dependency_rules.h"
#include "engine/dependencies/download_rules.h"
#include "core/hash/sha256.h"

namespace {

using engine::DownloadEnd;

// A reader that hands out scripted read results: a byte count, or -1 for a broken connection.
class ScriptedReader final : public tltools::IReader {
public:
    explicit ScriptedReader(std::deque<int> reads) : reads_(std::move(reads)) {}
    bool Open() override { return true; }
    // Always -1, so the announced length comes only from the argument given to TransferBody.
    int64_t ContentLength() override { return -1; }
    int Read(void* buffer, int size) override {
        // An exhausted script returns 0, the end of the body. For example, {4096, 904} then 0
        // gives 5000 of 10000 bytes, which is kTruncated.
        if (reads_.empty()) return 0;
        // Clips a scripted count to the buffer. A -1 stays -1 because min(-1, size) is -1, and
        // nothing is written for it.
        const int count = std::min(reads_.front(), size);
        reads_.pop_front();
        if (count > 0) std::memset(buffer, 'x', static_cast<size_t>(count));
        return count;
    }
    void Close() override {}
    TLString GetProperty(const TLString&) override { return TLString(); }
    void SetRequestHeader(const TLString&, const TLString&) override {}
    void SetRequestMethod(const TLString&, const void*, int) override {}
    void SetTimeout(int) override {}
    void Release() override {}

private:
    std::deque<int> reads_;
};

class StringSink final : public engine::IBodySink {
public:
    // A write that would go past room fails as a whole and appends nothing. In "the disk is full",
    // 4096 fits into 5000, but 4096 + 4096 does not, so written stays at 4096 while received
    // reaches 8192.
    bool Write(const char* data, int size) override {
        if (written.size() + static_cast<size_t>(size) > room) return false;
        written.append(data, static_cast<size_t>(size));
        return true;
    }
    std::string written;
    size_t room = 1 << 20;
};

// In "more than announced", the second 4096-byte block goes past the 5000 announced bytes. It is
// counted in received (8192) but never reaches the sink (4096).
TEST(BodyTransfer, EndsAsTheBytesReceivedAndTheReaderSay) {
    const struct {
        const char* name;
        std::deque<int> reads;
        int64_t length;
        int cancel_after_blocks;  // -1: never
        size_t sink_room;
        DownloadEnd end;
        int64_t received;
        size_t written;
    } cases[] = {
        {"every announced byte", {4096, 4096, 1808}, 10000, -1, 1 << 20, DownloadEnd::kComplete, 10000, 10000},
        {"no length announced", {4096, 100}, -1, -1, 1 << 20, DownloadEnd::kComplete, 4196, 4196},
        {"connection closed half way", {4096, 904}, 10000, -1, 1 << 20, DownloadEnd::kTruncated, 5000, 5000},
        {"connection broken", {4096, -1}, 10000, -1, 1 << 20, DownloadEnd::kReadError, 4096, 4096},
        {"more than announced", {4096, 4096}, 5000, -1, 1 << 20, DownloadEnd::kTooLong, 8192, 4096},
        {"cancelled between blocks", {4096, 4096, 4096}, 12288, 1, 1 << 20, DownloadEnd::kCancelled, 4096, 4096},
        {"a cancel outweighs a short body", {100}, 10000, 1, 1 << 20, DownloadEnd::kCancelled, 100, 100},
        {"the disk is full", {4096, 4096}, 8192, -1, 5000, DownloadEnd::kWriteError, 8192, 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedReader reader(c.reads);
        StringSink sink;
        sink.room = c.sink_room;
        int blocks = 0;
        // The callback passes the first cancel_after_blocks calls and refuses the next. With 1,
        // only the first block arrives before kCancelled. With a 100-byte body, the cancel still
        // wins over the short-body verdict.
        const engine::TransferResult result = engine::TransferBody(reader, c.length, sink, [&](int64_t) {
            return c.cancel_after_blocks < 0 || blocks++ < c.cancel_after_blocks;
        });
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.received, c.received);
        EXPECT_EQ(sink.written.size(), c.written);
    }
}

// A decoder that makes a full buffer of zeros out of every call, as a small gzip bomb does.
class BombDecompressor final : public tltools::IDecompressor {
public:
    // Every call consumes all its input and fills the whole output buffer; Finished never becomes
    // true.
    int Decompress(const void*, int input_size, int* consumed, void* output, int output_size) override {
        *consumed = input_size;
        std::memset(output, 0, static_cast<size_t>(output_size));
        return output_size;
    }
    bool Finished() override { return false; }
    void Release() override {}
};

TEST(BodyTransfer, AGzipBodyDecodesOnlyUpToItsLimit) {
    BombDecompressor bomb;
    StringSink sink;
    // With a 100000-byte limit, endless output must be refused. The write fails and marks the data
    // as bad, the body counts as incomplete, and at most 100000 bytes reach the sink.
    engine::GzipSink gzip(bomb, sink, 100000);
    const char packed[16] = {};
    EXPECT_FALSE(gzip.Write(packed, sizeof packed));
    EXPECT_TRUE(gzip.bad_data());
    EXPECT_FALSE(gzip.Complete());
    EXPECT_LE(sink.written.size(), 100000u);
}

// An https scheme is accepted with or without a sum, and in either letter case. http is accepted
// only with a sum, and other schemes never are.
TEST(DownloadRules, OnlyADownloadOverHttpsOrWithItsCheckSumMayRun) {
    const TLString sum = TLString::FromUtf8(std::string(64, 'a'));
    EXPECT_TRUE(engine::MayRunDownload(u"https://download.example/setup.exe", TLString()));
    EXPECT_TRUE(engine::MayRunDownload(u"HTTPS://download.example/setup.exe", sum));
    EXPECT_TRUE(engine::MayRunDownload(u"http://download.example/setup.exe", sum));
    EXPECT_FALSE(engine::MayRunDownload(u"http://download.example/setup.exe", TLString()));
    EXPECT_FALSE(engine::MayRunDownload(u"ftp://download.example/setup.exe", TLString()));
}

// The position is a whole percentage, 0 for a zero length. 21 of 22 MB is 95.45, giving 95, and
// 4999 of 5000 MB gives 99, so it rounds down. 5000 MB is 5242880000 bytes, beyond 32 bits, so the
// arithmetic must not overflow.
TEST(DownloadRules, ProgressStaysWithinTheBarForLargeFiles) {
    const int64_t mb = 1024 * 1024;
    const struct {
        int64_t done, length;
        int position;
    } cases[] = {
        {0, 0, 0},           {0, 100, 0},           {50, 100, 50},       {100, 100, 100},
        {30 * mb, 60 * mb, 50}, {21 * mb, 22 * mb, 95}, {5000 * mb, 5000 * mb, 100}, {4999 * mb, 5000 * mb, 99},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::ProgressPosition(c.done, c.length), c.position) << c.done;
}

// Each failure text is "Failed to download from", a newline, the address, a newline and the
// reason. kTruncated reads as an Internet error, and a cancel has its own text. DownloadAddress
// adds a slash only when the base lacks one. 1536 bytes reads as 1.5 KB and 3 MiB as 3.0 MB.
TEST(DownloadRules, ErrorTextsReadAsWritten) {
    const TLString address = u"http://download.example/d3dx943.exe";
    const struct {
        TLString text;
        const char* expected;
    } cases[] = {
        {engine::ReaderMissingText(address),
         "Failed to download from \nhttp://download.example/d3dx943.exe\nInternet reader not found."},
        {engine::ServerErrorText(address, u"404", u"Not Found"),
         "Failed to download from \nhttp://download.example/d3dx943.exe\nServer returned: 404 Not Found"},
        {engine::CreateFileErrorText(address, u"C:\\Support\\d3dx943.exe"),
         "Failed to download from \nhttp://download.example/d3dx943.exe\nCan not create file\n"
         "C:\\Support\\d3dx943.exe."},
        {engine::InternetErrorText(address),
         "Failed to download from \nhttp://download.example/d3dx943.exe\nInternet error."},
        {engine::TransferErrorText(DownloadEnd::kTruncated, address, u"C:\\x"),
         "Failed to download from \nhttp://download.example/d3dx943.exe\nInternet error."},
        {engine::TransferErrorText(DownloadEnd::kCancelled, address, u"C:\\x"),
         "Downloading of setup file was canceled."},
        {engine::TemporaryDownloadName(u"C:\\Temp\\", 1234), "C:\\Temp\\TL Download (1234).dat"},
        {engine::DownloadAddress(u"http://h/base", u"a.exe"), "http://h/base/a.exe"},
        {engine::DownloadAddress(u"http://h/base/", u"a.exe"), "http://h/base/a.exe"},
        {engine::LoadProgressText(true, 1536, 3 * 1024 * 1024), "Downloading 1.5 KB of 3.0 MB"},
        {engine::LoadProgressText(false, 10, 0), "Reading 10 bytes"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text.ToUtf8(), c.expected);
}

// Each input is fed in pieces of 1, 63 and 4096 bytes. 63 is one short of the 64-byte block, so
// pieces straddle block boundaries, and the million-byte input spans many blocks.
TEST(Sha256, KnownDigestsWhateverThePiecesTheDataArrivesIn) {
    const std::string million(1000000, 'a');
    const struct {
        std::string data;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Plain code everywhere, and the processor's SHA extensions where it has them.
    std::vector<tlhash::Sha256Rounds> rounds = {tlhash::Sha256Rounds::kPlain};
    // The fast rounds are added only when they differ from plain, so plain is never run twice.
    if (tlhash::FastestSha256Rounds() != tlhash::Sha256Rounds::kPlain) rounds.push_back(tlhash::FastestSha256Rounds());
    for (const tlhash::Sha256Rounds kind : rounds)
        for (const auto& c : cases) {
            for (size_t piece : {size_t{1}, size_t{63}, size_t{4096}}) {
                tlhash::Sha256 hash(kind);
                // The last piece is clipped to what remains. For empty data the loop never runs
                // and only FinishHex is checked.
                for (size_t at = 0; at < c.data.size(); at += piece)
                    hash.Update(c.data.data() + at, std::min(piece, c.data.size() - at));
                EXPECT_EQ(hash.FinishHex(), c.digest)
                    << c.data.size() << " in pieces of " << piece << ", rounds " << static_cast<int>(kind);
            }
        }
    // Surrounding blanks, the line ending and upper-case digits still match. A mere prefix of the
    // digest does not.
    EXPECT_TRUE(tlhash::Sha256Matches(u" BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\r\n",
                                      "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_FALSE(tlhash::Sha256Matches(u"ba7816bf", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST(DependencyRules, WhichDependenciesRun) {
    using engine::Dependency;
    const struct {
        bool no_dependencies, portable, directx;
        std::vector<Dependency> plan;
    } cases[] = {
        {false, false, true, {Dependency::kDirectX, Dependency::kBundledMedia}},
        {false, false, false, {Dependency::kBundledMedia}},
        {true, false, true, {}},
        {false, true, true, {}},
    };
    // When DirectX is wanted it is planned before the bundled media. Either switch empties the
    // plan, even with DirectX wanted.
    for (const auto& c : cases)
        EXPECT_EQ(engine::PlanDependencies(c.no_dependencies, c.portable, c.directx), c.plan)
            << c.no_dependencies << c.portable << c.directx;

    const struct {
        uint32_t os;
        bool present, needed;
    } directx[] = {{1000, false, false}, {1005, false, false}, {1006, false, true},
                   {1012, false, true},  {1012, true, false},  {0, false, true}};
    // Codes 1000 and 1005 never need the set-up. 1006, 1012 and 0 need it unless the components
    // are present.
    for (const auto& c : directx) EXPECT_EQ(engine::DirectXSetupNeeded(c.os, c.present), c.needed) << c.os;
}

}  // namespace
