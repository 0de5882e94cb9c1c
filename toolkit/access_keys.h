#pragma once
// Access keys: the letter underlined in a button's or choice's text, which Alt and that letter press.
// The texts are translated without one, so that every language file keeps its plain entries; the
// key is marked on the translated text.

#include "core/string/tl_string.h"

namespace toolkit {

// `text` with "&" before the first `preferred` letter (either case), or before its first letter or
// digit when there is no such letter (or none is preferred). An "&" of the text itself is doubled,
// so that it shows as it is and marks nothing.
TLString WithAccessKey(const TLString& text, char16_t preferred = 0);

// The text as shown: the access key's "&" left out, a doubled one shown once.
TLString WithoutAccessKey(const TLString& text);

}  // namespace toolkit
