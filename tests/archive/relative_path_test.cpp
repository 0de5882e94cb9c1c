// Names taken from archives and packages stay below the folder they are placed in.

#include <gtest/gtest.h>

#include "core/path/relative_path.h"

namespace {

// Slashes of either kind separate names, and a leading dot, a name that only starts like a device,
// or a longer digit after COM is still allowed.
TEST(RelativePath, SplitsNamesThatStayBelowTheFolder) {
    std::vector<TLString> names;
    ASSERT_TRUE(tlpath::SplitRelativePath(u"skins/Blue Night\\main.xml", names));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], u"skins");
    EXPECT_EQ(names[1], u"Blue Night");
    EXPECT_EQ(names[2], u"main.xml");
    // Empty pieces from doubled or trailing separators are skipped rather than refused, so "a//b/"
    // yields just "a" and "b".
    ASSERT_TRUE(tlpath::SplitRelativePath(u"a//b/", names));
    EXPECT_EQ(names.size(), 2u);
    ASSERT_TRUE(tlpath::SplitRelativePath(u"..hidden.dll", names));
    ASSERT_TRUE(tlpath::SplitRelativePath(u"console.txt", names));
    ASSERT_TRUE(tlpath::SplitRelativePath(u"COM10", names));
    ASSERT_TRUE(tlpath::SplitRelativePath(u"con x.txt", names));
    ASSERT_TRUE(tlpath::SplitRelativePath(u" nul.txt", names));
}

// Refused: steps out of the folder, roots, drives, shares, "." steps, trailing dots, streams,
// device names in any case or with an extension, control and wildcard characters, and nothing at
// all.
TEST(RelativePath, RefusesNamesThatLeadOutOrAliasAnother) {
    const char16_t* refused[] = {
        u"..\\evil.dll",   u"a/../../evil.dll", u"/etc/passwd",  u"\\windows\\evil.dll", u"C:\\evil.dll",
        u"C:evil.dll",     u"\\\\server\\share", u"a/./b",       u"...",                 u"a/.. /b",
        u"evil.dll.",      u"data.txt:stream",  u"NUL",          u"aux.txt",             u"a/com1.dll",
        u"Lpt9",           u"con",              u"a\x01.txt",    u"a?.txt",              u"",
        u"/",              u"\\\\?\\C:\\x",
        // Windows drops the blanks before the extension and opens the device.
        u"nul .txt",       u"CON .log",         u"a/com1  .dll", u"Aux .x.y",            u"CONOUT$ .txt",
    };
    for (const char16_t* path : refused) {
        SCOPED_TRACE(TLString(path).ToUtf8());
        // Starting non-empty shows that a refusal leaves the vector empty instead of keeping what
        // it held.
        std::vector<TLString> names{TLString(u"left over")};
        EXPECT_FALSE(tlpath::SplitRelativePath(path, names));
        EXPECT_TRUE(names.empty());
    }
}

}  // namespace
