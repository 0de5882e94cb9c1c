#pragma once
// Whose install record a folder holds. The machine's installations record, which only administrators
// can write, names the folder each product is installed in; an install record found anywhere else is
// not this product's to join or undo.

#include "core/string/tl_string.h"

namespace installation {

// The folder the installations record names for the product (long form, with a trailing backslash);
// empty when it names none.
TLString RegisteredFolder(const TLString& product_name);

// Sets an install record in `install_folder` aside under a free name, and logs it, unless the
// installations record names that folder as the product's and the record belongs to an account that
// may write the product's files: this install then starts a record of its own instead of joining
// another's.
void SetAsideForeignRecord(const TLString& install_folder, const TLString& product_name);

}  // namespace installation
