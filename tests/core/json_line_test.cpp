#include "core/json/json_line.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonLineTest, TextIsEscapedSoThatNoFieldEndsTheLine) {
    struct Case {
        std::u16string_view text;
        std::string_view json;
    };
    const Case cases[] = {
        {u"C:\\Program Files\\Tonehall 27\\", R"("C:\\Program Files\\Tonehall 27\\")"},
        {u"say \"hi\"", R"("say \"hi\"")"},
        // A value that would start a line of its own.
        {u"x\r\n{\"kind\":\"delete\"}", R"("x\r\n{\"kind\":\"delete\"}")"},
        {std::u16string_view(u"a\0b\x01\t\x1F\x7F", 7), R"("a\u0000b\u0001\t\u001f)" "\x7F\""},
        {u"\u2028\u2029", R"("\u2028\u2029")"},
        // UTF-8 of one, two, three and four bytes; a pair of surrogates is one character.
        {u"~\u00e9\u4e2d\U0001F3B5", "\"~\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB5\""},
        // An unpaired surrogate has no UTF-8: it stays an escape, and the text stays valid.
        {std::u16string_view(u"\xD83C" u"x\xDF35", 3), R"("\ud83cx\udf35")"},
        {std::u16string_view(u"end\xD83C", 4), R"("end\ud83c")"},
        {u"", R"("")"},
    };
    for (const Case& c : cases) EXPECT_EQ(json::QuotedText(c.text), c.json);
}

TEST(JsonLineTest, FieldsKeepTheirOrderOnOneLine) {
    const std::string line = json::JsonLine()
                                 .Text("kind", u"registry-value")
                                 .Number("before-type", -1)
                                 .Flag("predicted", false)
                                 .Text("name", u"a\nb")
                                 .Line();
    EXPECT_EQ(line, R"({"kind":"registry-value","before-type":-1,"predicted":false,"name":"a\nb"})" "\n");
    EXPECT_EQ(json::JsonLine().Line(), "{}\n");
}

}  // namespace
