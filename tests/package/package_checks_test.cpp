// The names a package's downloads are kept under, decided without Windows.
#include <gtest/gtest.h>

#include "package/actions/package_checks.h"

namespace {

TEST(PackageChecks, ADownloadIsKeptUnderThePlainNameAtTheEndOfItsAddress) {
    const struct {
        const char16_t* address;
        const char16_t* name;  // empty: no plain name, the package is refused
    } cases[] = {
        {u"http://example.com/files/vis.dll", u"vis.dll"},
        {u"https://example.com/vis.dll?version=2#top", u"vis.dll"},
        {u"ftp://example.com/a/b/skin.zip", u"skin.zip"},
        {u"http://example.com/", u""},
        {u"http://example.com/a/..", u""},
        {u"http://example.com/evil.dll:stream", u""},
        {u"http://example.com/nul", u""},
        {u"http://example.com/a\\..\\..\\x.dll", u"x.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TLString(c.address).ToUtf8());
        EXPECT_EQ(package::DownloadName(c.address), TLString(c.name));
    }
}

}  // namespace
