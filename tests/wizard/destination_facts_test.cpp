/*
 * Checks the Windows-facing half of the destination page. CanonicalFolder turns a typed folder
 * into an absolute, long-name path with one trailing backslash. The make_folder from
 * GatherDestinationFacts reports whether a folder can be made and leaves nothing new on disk. The
 * expected paths are built from the machine's real current folder and Windows folder, so the cases
 * hold whatever drive Windows is on.
 */
#include "wizard/destination_facts.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "core/windows/file_attributes.h"
#include "tests/support/win_test_support.h"

namespace {

// The base that a relative typed folder is expected to be joined to, with one trailing backslash
// added.
TLString CurrentFolder() {
    wchar_t folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    TLString result(folder, length);
    result.EnsureTrailingBackslash();
    return result;
}

// Left(3) of this gives the drive root, such as "C:\".
TLString WindowsFolder() {
    wchar_t folder[MAX_PATH];
    const DWORD length = GetWindowsDirectoryW(folder, MAX_PATH);
    return TLString(folder, length) + u"\\";
}

// Typed folders that name another folder than their text says must reach the rules as that folder.
TEST(CanonicalFolder, TypedFoldersBecomeTheFolderWindowsMeans) {
    const TLString windows = WindowsFolder();
    const TLString drive = windows.Left(3);
    struct Case {
        TLString typed, expected;
    };
    // Empty stays empty; ".." is resolved; a run of backslashes collapses to one; a trailing dot
    // on a name is dropped ("C:\Windows.\x\" gives "C:\Windows\x\"); forward slashes become
    // backslashes; and a bare name is placed under the current folder.
    const Case cases[] = {
        {TLString(), TLString()},
        {drive + u"Temp\\..\\", drive},
        {drive + u"\\\\\\", drive},
        {windows.Left(windows.length() - 1) + u".\\x\\", windows + u"x\\"},
        {drive.Left(2) + u"/" + windows.Mid(3, windows.length() - 4) + u"/x/", windows + u"x\\"},
        {u"not here\\deeper"_tl, CurrentFolder() + u"not here\\deeper\\"},
        {drive + u"Tonehall\\a\\\\b", drive + u"Tonehall\\a\\b\\"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(destination::CanonicalFolder(c.typed).EqualsNoCase(c.expected))
            << c.typed << " gave " << destination::CanonicalFolder(c.typed);
}

// Short names exist only for folders that are really there, so the long folder is made first.
TEST(CanonicalFolder, ShortNamesOfExistingFoldersAreWrittenLong) {
    tltest::ScratchFolder scratch;
    const TLString long_folder = scratch.Path(u"A Folder With A Long Name\\");
    ASSERT_TRUE(tltest::MakeFolders(long_folder));
    wchar_t short_form[MAX_PATH];
    const DWORD length = GetShortPathNameW(long_folder.wc(), short_form, MAX_PATH);
    ASSERT_GT(length, 0u);
    const TLString short_folder(short_form, length);
    // If the volume gives no separate short name, the case would prove nothing, so it stops here.
    ASSERT_FALSE(short_folder.EqualsNoCase(long_folder));

    // The existing part is written long while the tail that does not exist yet is kept as typed,
    // with a backslash added.
    EXPECT_TRUE(
        destination::CanonicalFolder(short_folder + u"Not Made Yet").EqualsNoCase(long_folder + u"Not Made Yet\\"))
        << destination::CanonicalFolder(short_folder + u"Not Made Yet");
}

// The destination page only finds out whether the folder can be made: a run that ends before it
// installs, or whose install is undone, leaves no empty folder behind.
TEST(DestinationFacts, FolderThatCanBeMadeIsNotLeftBehind) {
    tltest::ScratchFolder scratch;
    const wizard_rules::DestinationFacts facts = destination::GatherDestinationFacts(InstallSession());
    // Two missing levels are made and then removed again, so even "Corvane" is gone afterwards.
    EXPECT_TRUE(facts.make_folder(scratch.Path(u"Corvane\\Tonehall 27\\")));
    EXPECT_FALSE(tlwin::FolderExists(scratch.Path(u"Corvane\\")));
    ASSERT_TRUE(tltest::MakeFolders(scratch.Path(u"Kept\\")));
    EXPECT_TRUE(facts.make_folder(scratch.Path(u"Kept\\Tonehall 27\\")));
    // Only what make_folder itself made is removed.
    EXPECT_TRUE(tlwin::FolderExists(scratch.Path(u"Kept\\"))) << "a folder that was there stays";
    EXPECT_FALSE(tlwin::FolderExists(scratch.Path(u"Kept\\Tonehall 27\\")));
    ASSERT_TRUE(scratch.WriteFile(u"A File", "x"));
    // A file standing where a folder is needed makes the answer false.
    EXPECT_FALSE(facts.make_folder(scratch.Path(u"A File\\Tonehall 27\\")));
}

}  // namespace
