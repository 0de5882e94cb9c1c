/*
 * Chooses the descriptor text for the unpack folder from whether the process is elevated and the
 * account's SID.
 */
#include "bundle/unpack_folder_security.h"

namespace bundle {

TLString UnpackFolderSecurity(bool elevated, const TLString& user_sid) {
    // An empty SID gets the same descriptor as an elevated run.
    if (elevated || user_sid.empty()) return u"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
    return u"D:P(A;OICI;FA;;;" + user_sid + u")";
}

}  // namespace bundle
