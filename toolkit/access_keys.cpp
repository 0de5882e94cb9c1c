/*
 * Marks and unmarks the access key in translated control texts. WithAccessKey picks one position,
 * writes "&" before it and doubles any "&" already in the text; WithoutAccessKey turns such a
 * marked text back into the text as shown.
 */
#include "toolkit/access_keys.h"

#include <cwctype>

namespace toolkit {
namespace {

bool IsLetterOrDigit(char16_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0; }

bool SameLetter(char16_t a, char16_t b) {
    return std::towupper(static_cast<wint_t>(a)) == std::towupper(static_cast<wint_t>(b));
}

}  // namespace

TLString WithAccessKey(const TLString& text, char16_t preferred) {
    const std::u16string_view view = text.view();
    size_t key = std::u16string_view::npos;
    // A zero `preferred` skips this search, and the letter-or-digit search below runs only when
    // nothing matched.
    if (preferred)
        for (size_t i = 0; i < view.size() && key == std::u16string_view::npos; ++i)
            if (SameLetter(view[i], preferred)) key = i;
    for (size_t i = 0; i < view.size() && key == std::u16string_view::npos; ++i)
        if (IsLetterOrDigit(view[i])) key = i;
    TLString marked;
    for (size_t i = 0; i < view.size(); ++i) {
        // For "Save & Exit" with preferred u'X', the key is 8, which gives "Save && E&xit".
        if (i == key) marked += u'&';
        marked += view[i];
        if (view[i] == u'&') marked += u'&';
    }
    return marked;
}

TLString WithoutAccessKey(const TLString& text) {
    const std::u16string_view view = text.view();
    TLString shown;
    for (size_t i = 0; i < view.size(); ++i) {
        // A lone "&" at the very end has nothing after it, so it is kept as it is.
        if (view[i] == u'&' && i + 1 < view.size()) ++i;
        shown += view[i];
    }
    return shown;
}

}  // namespace toolkit
