/*
 * Makes a new folder with a unique name in the temporary folder, with an access list chosen for
 * the running account, and removes that folder afterwards. RunningAccount feeds the account's
 * elevation and SID to UnpackFolderSecurity. When deletion fails, ScheduleRemoval walks the tree
 * so that Windows removes it at its next start.
 */
#include "bundle/unpack_folder.h"

#include "bundle/unpack_folder_security.h"

#include <windows.h>
#include <objbase.h>
#include <sddl.h>

#include <vector>

#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/folder_entries.h"
#include "core/windows/known_folders.h"
#include "core/windows/tl_file_system.h"

namespace bundle {
namespace {

constexpr char16_t kUnpackLog[] = u"Bundle";

struct TokenFacts {
    bool elevated = false;
    TLString user_sid;
};

TokenFacts RunningAccount() {
    TokenFacts facts;
    HANDLE token = nullptr;
    // Without a token, the facts stay not elevated with an empty SID.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return facts;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size))
        facts.elevated = elevation.TokenIsElevated != 0;
    // This first call only learns the size needed; any later failure leaves the SID empty.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<uint8_t> user(size);
    wchar_t* sid_text = nullptr;
    if (size && GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid_text)) {
        facts.user_sid = TLString(sid_text);
        LocalFree(sid_text);
    }
    CloseHandle(token);
    return facts;
}

TLString NewName() {
    GUID guid;
    wchar_t text[40] = {};
    // StringFromGUID2 writes the braced form, 39 characters with the terminator, so 40 is enough.
    if (FAILED(CoCreateGuid(&guid)) || !StringFromGUID2(guid, text, 40)) return TLString();
    return u"Tonehall Setup " + TLString(text);
}

// Files first, then the folders they were in, deepest first: the order in which Windows carries out
// the scheduled deletions.
bool ScheduleRemoval(const TLString& folder) {
    bool scheduled = true;
    tlwin::ForEachEntry(folder, [&](const TLString& name, DWORD attributes) {
        const TLString path = folder + name;
        // Links are not followed; each one is scheduled as an entry of its own.
        if (tlwin::IsFolder(attributes) && !tlwin::IsLink(attributes))
            scheduled &= ScheduleRemoval(path + u"\\");
        else
            scheduled &= tlwin::MoveFileOnRestart(path, TLString());
        return true;
    });
    TLString self = folder;
    self.RemoveTrailingBackslashes();
    // The folder is scheduled after its contents, so Windows empties it before removing it. The
    // walk goes on after a failure, so every other entry still gets scheduled.
    return tlwin::MoveFileOnRestart(self, TLString()) && scheduled;
}

}  // namespace

TLString MakeUnpackFolder() {
    const TokenFacts account = RunningAccount();
    const TLString sddl = UnpackFolderSecurity(account.elevated, account.user_sid);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.wc(), SDDL_REVISION_1, &descriptor, nullptr)) {
        tools::LogFormat(kUnpackLog, u"The access list %s cannot be made (error %d)", sddl,
                         static_cast<int>(GetLastError()));
        return TLString();
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // CreateDirectoryW fails on an existing folder. So an empty name, which would leave the
    // temporary folder itself, or a clashing name gives no folder rather than one with some other
    // access list.
    const TLString folder = tlwin::KnownFolderPath(tlwin::KnownFolder::kTemporary).EnsureTrailingBackslash() + NewName();
    const bool made = CreateDirectoryW(folder.wc(), &attributes);
    // The error is saved before LocalFree, which may change the last error.
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    if (!made) {
        tools::LogFormat(kUnpackLog, u"The folder %s cannot be made (error %d)", folder, static_cast<int>(error));
        return TLString();
    }
    tools::LogFormat(kUnpackLog, u"Unpacking into %s (access: %s)", folder, sddl);
    // Returned with a trailing backslash, so callers can append names directly.
    return folder + u"\\";
}

bool RemoveUnpackFolder(const TLString& folder) {
    // What is still in use falls back to removal at the next start.
    if (tlwin::TLFileSystem::DeleteDirectoryTree(folder)) return true;
    const bool scheduled = ScheduleRemoval(folder);
    tools::LogFormat(kUnpackLog,
                     scheduled ? u"%s is still in use; it is removed when Windows next starts"
                               : u"%s is still in use and cannot be scheduled for removal (error %d)",
                     folder, static_cast<int>(GetLastError()));
    return scheduled;
}

}  // namespace bundle
