/*
 * Checks that log text stays on one line: every character below the space, and DEL, is written as
 * <U+XXXX>, and everything from the space up is kept as is. A formatted line holds the time,
 * process id, kind, source and escaped text, and ends with a single CRLF.
 */
#include "core/tools/log_line.h"

#include <gtest/gtest.h>

namespace {

constexpr tools::LogTime kTime{2026, 12, 10, 3, 55, 1, 123};

TEST(LogLineTest, ControlCharactersAreShownNeverWritten) {
    struct Case {
        std::u16string_view text;
        std::u16string_view shown;
    };
    const Case cases[] = {
        {u"C:\\Program Files\\Tonehall 27\\", u"C:\\Program Files\\Tonehall 27\\"},
        {std::u16string_view(u"a\0b\x01z", 5), u"a<U+0000>b<U+0001>z"},
        // A field that would start a line of its own, looking like the product's.
        {u"x\r\n2026-12-10 03:55:01.123 [1] info Uninstall: Done",
         u"x<U+000D><U+000A>2026-12-10 03:55:01.123 [1] info Uninstall: Done"},
        {u"tab\there\x1F\x7F", u"tab<U+0009>here<U+001F><U+007F>"},
        // Everything from the space up is text, whatever the script.
        {u" ~\x80\u00e9\u4e2d", u" ~\x80\u00e9\u4e2d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools::EscapeLogText(c.text), TLString(c.shown));
        // Kind 2 is written as "error".
        const TLString line = tools::FormatLogLine(kTime, 1234, 2, u"Uninstall", c.text);
        EXPECT_EQ(line, u"2026-12-10 03:55:01.123 [1234] error Uninstall: " + TLString(c.shown) + u"\r\n");
        // The only line feed in the line is its last character, so no field can start a line of
        // its own.
        EXPECT_EQ(line.Find(u'\n'), line.length() - 1);
    }
}

TEST(LogLineTest, UnknownKindIsInfo) {
    // Kind 9 is not a known kind and is written as info. The source is escaped like the text, and
    // an empty text still leaves the colon and space.
    EXPECT_EQ(tools::FormatLogLine(kTime, 7, 9, u"F\n", u""), u"2026-12-10 03:55:01.123 [7] info F<U+000A>: \r\n");
}

}  // namespace
