/*
 * Looks up a page text's access key in kAccessKeys by exact match, returning 0 when there is none.
 */
#include "wizard/rules/access_key_table.h"

namespace wizard_rules {

char16_t AccessKeyFor(std::u16string_view text) {
    for (const AccessKey& entry : kAccessKeys)
        if (entry.text == text) return entry.key;
    return 0;
}

}  // namespace wizard_rules
