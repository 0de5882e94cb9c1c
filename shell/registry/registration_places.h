#pragma once
// The registry places the shell registration of a product installed in a folder may write: the keys
// and values of the template table, the file types, MIME types and protocols it associates, and the
// media client. A journal or record naming anything else there is not followed.

#include <vector>

#include "core/scope/product_scope.h"

namespace shell {

std::vector<scope::RegistryPlace> ShellRegistrationPlaces(const TLString& install_folder);

}  // namespace shell
