// Each access key of the pages is a letter of its text, and no two controls on one page share one,
// nor with Back and Next (Accept on the welcome page, Finish on the last), which take their first letter.
#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <set>

#include "core/string/tl_string.h"
#include "wizard/rules/access_key_table.h"

namespace {

constexpr int kFinishPage = 7;

char16_t Upper(char16_t c) { return static_cast<char16_t>(std::towupper(static_cast<wint_t>(c))); }

TEST(AccessKeyTable, EveryKeyIsALetterOfItsTextAndUniqueOnItsPage) {
    std::map<int, std::set<char16_t>> taken;
    for (const wizard_rules::AccessKey& entry : wizard_rules::kAccessKeys) {
        bool found = false;
        for (char16_t c : entry.text) found = found || Upper(c) == Upper(entry.key);
        EXPECT_TRUE(found) << TLString(entry.text).ToUtf8();
        std::set<char16_t>& page = taken[entry.page];
        if (page.empty()) page = {u'B', entry.page == 0 ? u'A' : entry.page == kFinishPage ? u'F' : u'N'};
        // The finish page shows one of its two check boxes, never both.
        if (entry.page == kFinishPage)
            EXPECT_FALSE(Upper(entry.key) == u'B' || Upper(entry.key) == u'F') << TLString(entry.text).ToUtf8();
        else
            EXPECT_TRUE(page.insert(Upper(entry.key)).second) << TLString(entry.text).ToUtf8();
        EXPECT_EQ(wizard_rules::AccessKeyFor(entry.text), entry.key);
    }
    EXPECT_EQ(wizard_rules::AccessKeyFor(u"Cancel"), 0);
}

}  // namespace
