// Where a bundle's payload lies and what the bundle hands on of its command line.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "bundle/bundle_arguments.h"
#include "bundle/bundle_copies.h"
#include "bundle/bundle_trailer.h"
#include "bundle/unpack_folder_security.h"

namespace {

// Sixty-four lowercase hex characters, the width of the trailer's digest field; the capitals case
// below is this same text upcased.
const std::string kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// Lays out a trailer as the tests expect it: an 8-byte start mark, then the payload offset,
// archive size and copy list size as 64-bit little-endian fields at 8, 16 and 24, the digest at 32
// and the end mark at 96, filling 104 bytes.
std::array<uint8_t, bundle::kTrailerSize> Trailer(uint64_t offset, uint64_t archive, uint64_t copies = 0,
                                                   const std::string& digest = kDigest, const char* start = "TLBUNDLE") {
    std::array<uint8_t, bundle::kTrailerSize> bytes{};
    std::memcpy(bytes.data(), start, 8);
    // Least significant byte first: an offset of 4096 (0x1000) puts 0x00 at byte 8 and 0x10 at
    // byte 9.
    for (int i = 0; i < 8; ++i) {
        bytes[8 + i] = static_cast<uint8_t>(offset >> (8 * i));
        bytes[16 + i] = static_cast<uint8_t>(archive >> (8 * i));
        bytes[24 + i] = static_cast<uint8_t>(copies >> (8 * i));
    }
    std::memcpy(bytes.data() + 32, digest.data(), 64);
    std::memcpy(bytes.data() + 96, "TLBEND02", 8);
    return bytes;
}

TEST(BundleTrailer, NamesAPayloadThatEndsRightBeforeIt) {
    struct Case {
        const char* what;
        std::array<uint8_t, bundle::kTrailerSize> trailer;
        bundle::TrailerCheck check;
    } cases[] = {
        {"payload up to the trailer", Trailer(4096, 1000), bundle::TrailerCheck::kFound},
        {"archive and copy list up to the trailer", Trailer(4096, 900, 100), bundle::TrailerCheck::kFound},
        {"seven bytes of padding", Trailer(4096, 990, 3), bundle::TrailerCheck::kFound},
        {"eight bytes between", Trailer(4096, 992), bundle::TrailerCheck::kMalformed},
        {"payload into the trailer", Trailer(4096, 1000, 1), bundle::TrailerCheck::kMalformed},
        {"payload after the trailer", Trailer(6000, 1), bundle::TrailerCheck::kMalformed},
        {"archive size that wraps around", Trailer(4096, ~uint64_t{0}, 2), bundle::TrailerCheck::kMalformed},
        {"copy list size that wraps around", Trailer(4096, 2, ~uint64_t{0}), bundle::TrailerCheck::kMalformed},
        {"digest in capitals",
         Trailer(4096, 1000, 0, "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"),
         bundle::TrailerCheck::kMalformed},
        {"no start mark", Trailer(4096, 1000, 0, kDigest, "TLBUNDLX"), bundle::TrailerCheck::kMissing},
    };
    for (const Case& c : cases) {
        bundle::PayloadPlace place;
        // Here 5096 is where the trailer begins, and offset plus archive plus copy list must end
        // within seven bytes of it: 4096+990+3 = 5089 is seven short and accepted, 4096+992 = 5088
        // is eight short and refused, 4096+1000+1 = 5097 overlaps and is refused. Sizes near 2^64
        // would wrap the sum back below 5096, so they must be refused rather than added. A wrong
        // start mark gives kMissing, not kMalformed.
        EXPECT_EQ(bundle::ReadTrailer(c.trailer.data(), 5096, &place), c.check) << c.what;
        if (c.check == bundle::TrailerCheck::kFound) {
            EXPECT_EQ(place.offset, 4096u);
            EXPECT_EQ(place.sha256_hex, kDigest);
        }
    }
}

TEST(BundleCopies, AreReadOnlyWhenEveryLineStaysInTheFolder) {
    std::vector<bundle::FileCopy> copies;
    // Each line is copy, tab, original; forward slashes come back as backslashes.
    ASSERT_TRUE(bundle::ReadCopyList("Tunevault/Plugins/b.dll\tTunevault/a.dll\nx.txt\ty.txt\n", &copies));
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].copy, u"Tunevault\\Plugins\\b.dll");
    EXPECT_EQ(copies[0].original, u"Tunevault\\a.dll");
    EXPECT_TRUE(bundle::ReadCopyList("", &copies));
    EXPECT_TRUE(copies.empty());
    // Refused: a line with no tab, a climb out of the folder, a drive path, an empty original and
    // a reserved device name.
    for (const char* refused : {"a\tb\nno tab\n", "../x\ty\n", "x\tC:/Windows/y\n", "x\t\n", "con\ty\n"}) {
        // Filled beforehand so the check can see that a refused list leaves the output as it was.
        copies = {{u"kept", u"kept"}};
        EXPECT_FALSE(bundle::ReadCopyList(refused, &copies)) << refused;
        EXPECT_EQ(copies.size(), 1u) << "nothing read of a refused list";
    }
}

TEST(BundleTrailer, LiesBeforeTheSignatureWhenThereIsOne) {
    uint64_t offset = 0;
    // A signature offset of zero means there is none, and the trailer ends at the end of the file;
    // otherwise it ends where the signature starts.
    EXPECT_TRUE(bundle::TrailerOffset(10000, 0, &offset));
    EXPECT_EQ(offset, 10000u - bundle::kTrailerSize);
    EXPECT_TRUE(bundle::TrailerOffset(10000, 8000, &offset));
    EXPECT_EQ(offset, 8000u - bundle::kTrailerSize);
    EXPECT_FALSE(bundle::TrailerOffset(10000, 12000, &offset)) << "a signature beyond the end";
    EXPECT_FALSE(bundle::TrailerOffset(50, 0, &offset)) << "too short for a trailer";
}

// The program name is skipped, quoted or not, together with the spaces or tabs after it;
// everything after that is kept byte for byte, doubled and trailing spaces included. An
// unterminated quote yields nothing.
TEST(BundleArguments, AreTheCommandLineAfterTheProgramAsItCame) {
    struct Case {
        const char16_t* line;
        const char16_t* arguments;
    } cases[] = {
        {u"\"C:\\Down loads\\Tonehall27Setup.exe\"  /Silent  /Dir=\"C:\\A B\"", u"/Silent  /Dir=\"C:\\A B\""},
        {u"Tonehall27Setup.exe /Silent", u"/Silent"},
        {u"Tonehall27Setup.exe\t/Silent ", u"/Silent "},
        {u"\"C:\\x.exe\"", u""},
        {u"\"C:\\unterminated /Silent", u""},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(bundle::ArgumentsAfterProgram(c.line), c.arguments) << TLString(c.line);
}

TEST(BundleArguments, AreReadAsSetupReadsThem) {
    // Case does not matter, "/silently" is read as /Silent, and the quotes around the log path are
    // dropped.
    const bundle::BundleSwitches quiet = bundle::SwitchesOf(u"/silently /NOMESSAGEBOXES /ResultCode /Log=\"C:\\a b.log\"");
    EXPECT_TRUE(quiet.silent);
    EXPECT_TRUE(quiet.no_message_boxes);
    EXPECT_TRUE(quiet.result_code);
    EXPECT_EQ(quiet.log_file, u"C:\\a b.log");
    EXPECT_FALSE(bundle::SwitchesOf(u"/NoMessageBoxes").no_message_boxes) << "only with /Silent";
    EXPECT_FALSE(bundle::SwitchesOf(u"-Silent").silent);
}

// The elevated form makes the administrators the owner and gives full access only to the system
// and the administrators. The other form gives it only to the SID passed in. "P" keeps either list
// from inheriting entries from the parent.
TEST(UnpackFolderSecurity, LetsOnlyTheRunningAccountInAndInheritsNothing) {
    EXPECT_EQ(bundle::UnpackFolderSecurity(true, u"S-1-5-21-1-2-3-1001"), u"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)");
    EXPECT_EQ(bundle::UnpackFolderSecurity(false, u"S-1-5-21-1-2-3-1001"), u"D:P(A;OICI;FA;;;S-1-5-21-1-2-3-1001)");
    EXPECT_EQ(bundle::UnpackFolderSecurity(false, u""), u"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)")
        << "an account that cannot be named gets the administrators' list, never an open one";
}

}  // namespace
