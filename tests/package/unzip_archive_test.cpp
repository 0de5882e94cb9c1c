// A package's archive unpacks into its folder and nowhere else, and never beyond its limit.

#include <gtest/gtest.h>

#include "core/archive/unzip_archive.h"
#include "tests/archive/zip_builder.h"
#include "tests/support/unix_side.h"
#include "tests/support/win_test_support.h"

namespace {

using tltest::ZipItem;

class UnzipArchiveTest : public ::testing::Test {
protected:
    // Builds the archive from `items`, writes it into the scratch folder and unpacks it into
    // `target()`. `written` is cleared first, so after each call it lists only what that call
    // wrote.
    bool Unzip(const std::vector<ZipItem>& items, bool keep_folders, uint64_t limit = tlzip::kMaxUnpackedSize) {
        EXPECT_TRUE(scratch.WriteFile(u"package.zip", tltest::BuildZipText(items)));
        tlwin::IChangeNotes& notes = tlwin::NoChangeNotes();
        written.Clear();
        return tlzip::UnzipArchive(scratch.Path(u"package.zip"), target(), {keep_folders, limit}, notes, written);
    }
    TLString target() const { return scratch.Path(u"Product\\Target\\"); }

    tltest::ScratchFolder scratch;
    TLStringArray written;
};

TEST_F(UnzipArchiveTest, KeepsOrDropsTheArchiveFolders) {
    const std::vector<ZipItem> items = {{"skin/", ""}, {"skin/main.xml", "<QVMS/>"}, {"skin/img/a.png", "png", false}};
    ASSERT_TRUE(Unzip(items, true));
    EXPECT_EQ(tltest::ReadFileBytes(target() + u"skin\\main.xml"), "<QVMS/>");
    EXPECT_EQ(tltest::ReadFileBytes(target() + u"skin\\img\\a.png"), "png");
    // Three entries but two paths: the "skin/" folder entry adds nothing to `written`, only the
    // two files do.
    EXPECT_EQ(written.GetCount(), 2u);

    // Empties the target so that the flat unpack below starts from nothing, and the missing "skin"
    // folder proves it was never made.
    tltest::DeleteTree(target());
    ASSERT_TRUE(Unzip(items, false));
    EXPECT_EQ(tltest::ReadFileBytes(target() + u"main.xml"), "<QVMS/>");
    EXPECT_EQ(tltest::ReadFileBytes(target() + u"a.png"), "png");
    EXPECT_FALSE(tltest::FileExists(target() + u"skin"));
}

TEST_F(UnzipArchiveTest, AnArchiveWithOneUnsafeNameChangesNothing) {
    // Each name either leaves the target (parent steps, a root, a drive), is a device or a stream,
    // or is "FIRST.TXT", which meets "first.txt" once case is ignored.
    const char* unsafe[] = {"..\\evil.dll", "../evil.dll", "sub/../../evil.dll", "/evil.dll",
                            "C:/tltest-evil.dll", "C:evil.dll", "nul.dll", "evil.dll:stream",
                            "nul .dll", "FIRST.TXT"};
    for (const char* name : unsafe) {
        SCOPED_TRACE(name);
        for (bool keep_folders : {true, false}) {
            EXPECT_FALSE(Unzip({{"first.txt", "fine"}, {name, "evil"}}, keep_folders));
            // The target folder itself is missing, so the harmless "first.txt" before the bad
            // entry was not written either: names are checked before anything is written.
            EXPECT_FALSE(tltest::FileExists(target()));
            EXPECT_FALSE(tltest::FileExists(scratch.Path(u"Product\\evil.dll")));
            EXPECT_FALSE(tltest::FileExists(u"C:\\tltest-evil.dll"));
            EXPECT_FALSE(tltest::FileExists(u"C:\\evil.dll"));
        }
    }
}

// Two entries that become one file once their folders are dropped: refused flat, fine kept apart.
TEST_F(UnzipArchiveTest, NamesThatMeetInAFlatUnpackAreRefusedThere) {
    // Flat, both entries become "driver.inf" once case is ignored, so the flat unpack is refused;
    // kept apart, they go to different folders.
    const std::vector<ZipItem> items = {{"win8/driver.inf", "8"}, {"Win10/Driver.INF", "10"}};
    EXPECT_FALSE(Unzip(items, false));
    EXPECT_FALSE(tltest::FileExists(target()));
    ASSERT_TRUE(Unzip(items, true));
    EXPECT_EQ(tltest::ReadFileBytes(target() + u"Win10\\Driver.INF"), "10");
}

TEST_F(UnzipArchiveTest, AFolderLinkedOutsideIsNotWrittenThrough) {
    ASSERT_TRUE(tltest::MakeFolders(target()));
    ASSERT_TRUE(tltest::MakeFolders(scratch.Path(u"Outside")));
    // A link inside the target that leads to "Outside"; an entry reached through it must not be
    // written.
    const tltest::UnixSymbolicLink link(scratch.Path(u"Outside"), target() + u"link");
    ASSERT_TRUE(link.made());
    EXPECT_FALSE(Unzip({{"link/evil.dll", "evil"}}, true));
    EXPECT_FALSE(tltest::FileExists(scratch.Path(u"Outside\\evil.dll")));
}

TEST_F(UnzipArchiveTest, ABombFailsAndLeavesNoPartOfItsFile) {
    // 4 MiB of zeros; the first call's 1 MiB limit is a quarter of it.
    const std::string zeros(4 << 20, '\0');
    // Declared honestly but beyond the limit: refused before anything is written.
    EXPECT_FALSE(Unzip({{"big.bin", zeros}}, false, 1 << 20));
    EXPECT_FALSE(tltest::FileExists(target() + u"big.bin"));
    // Declared small, expanding far beyond: stopped at the declared size and removed.
    EXPECT_FALSE(Unzip({ZipItem("first.txt", "fine"), ZipItem("bomb.bin", zeros).DeclaredSize(1000)}, false));
    EXPECT_FALSE(tltest::FileExists(target() + u"bomb.bin"));
    // This failure comes at an entry's contents, not its name, so the entry written before it
    // stays.
    EXPECT_EQ(tltest::ReadFileBytes(target() + u"first.txt"), "fine");
}

}  // namespace
