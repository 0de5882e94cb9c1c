#pragma once
// The access key of each choice and button on the pages: the letter of its English text that Alt
// presses it with. A translation that lacks the letter underlines its own first letter instead
// (toolkit::WithAccessKey). Back, Next and Accept take their first letter in the button bar.

#include <string_view>

namespace wizard_rules {

struct AccessKey {
    std::u16string_view text;
    char16_t key;
    // The page the text stands on, so that no two keys of one page clash; 0 for the button bar.
    int page;
};

inline constexpr AccessKey kAccessKeys[] = {
    {u"Express", u'E', 1},
    {u"Custom", u'C', 1},
    {u"Next time use Auto Install after 30 second timeout.", u'A', 1},
    {u"Normal install to a computer", u'o', 2},
    {u"Portable install", u'P', 2},
    {u"Install to:", u'I', 3},
    {u"File Associations", u'F', 5},
    {u"Select All", u'A', 5},
    {u"Unselect All", u'U', 5},
    {u"Select Default", u'D', 5},
    {u"Create Start Menu shortcuts", u'S', 6},
    {u"Create a desktop shortcut", u'D', 6},
    {u"Create a Quick Launch shortcut", u'Q', 6},
    {u"Run installed program now", u'R', 7},
    {u"Restart Windows now", u'R', 7},
};

// The access key of `text`; 0 when the table has none (the first letter is taken then).
char16_t AccessKeyFor(std::u16string_view text);

}  // namespace wizard_rules
