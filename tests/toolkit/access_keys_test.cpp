// Access keys marked on translated texts: the preferred letter when the text has it, else the first
// letter or digit; an "&" of the text itself never becomes a mark.
#include <gtest/gtest.h>

#include "toolkit/access_keys.h"

namespace {

TEST(AccessKeys, MarkThePreferredLetterOrElseTheFirst) {
    struct Case {
        const char16_t* text;
        char16_t preferred;
        const char16_t* marked;
    } cases[] = {
        {u"< Back", 0, u"< &Back"},
        {u"Next >", 0, u"&Next >"},
        {u"Normal install to a computer", u'o', u"N&ormal install to a computer"},
        {u"Next time use Auto Install after 30 second timeout.", u'A', u"Next time use &Auto Install after 30 second timeout."},
        // A translation without the letter: its own first letter.
        {u"< Zurück", u'B', u"< &Zurück"},
        {u"Tom & Jerry", u'J', u"Tom && &Jerry"},
        {u"& more", 0, u"&& &more"},
        {u"30 s", 0, u"&30 s"},
        {u"...", 0, u"..."},
        {u"", u'A', u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toolkit::WithAccessKey(c.text, c.preferred), TLString(c.marked)) << TLString(c.text).ToUtf8();
        EXPECT_EQ(toolkit::WithoutAccessKey(toolkit::WithAccessKey(c.text, c.preferred)), TLString(c.text))
            << TLString(c.text).ToUtf8();
    }
}

}  // namespace
