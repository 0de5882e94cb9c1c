#pragma once
// A page's choice or button text as the person reads it: translated, its access key underlined.

#include "core/tools/tools.h"
#include "toolkit/access_keys.h"
#include "wizard/rules/access_key_table.h"

inline TLString KeyedText(const char16_t* english) {
    return toolkit::WithAccessKey(tools::Translate(english), wizard_rules::AccessKeyFor(english));
}
