/*
 * Answers security questions about the process and its files, and gives folders access lists built
 * from fixed SDDL text. IsOwnedByTrustedAccount reads the owner SID of a path opened without
 * following links and accepts Administrators and SYSTEM. It accepts the current user only when the
 * process is not elevated, or when a probe file it creates in the same folder also gets the user
 * as owner. MakeFolderWithAccess and SetFolderAccess both turn the text for a FolderAccess into a
 * descriptor through LocalDescriptor: the first applies it when a folder is created, the second to
 * an existing folder.
 */
#include "core/windows/file_security.h"

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "core/windows/file_attributes.h"
#include "core/windows/fault_seam.h"
#include "core/windows/file_handle.h"

namespace tlwin {
namespace {

// Object and container inheritance, so that what is made inside gets the same.
constexpr wchar_t kAdministratorsOnly[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
// Read and execute (0x1200a9) for the built-in Users, as Program Files gives them.
constexpr wchar_t kLikeProgramFiles[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";

// Any value other than kAdministratorsOnly gets the Program Files list.
const wchar_t* DescriptorText(FolderAccess access) {
    return access == FolderAccess::kAdministratorsOnly ? kAdministratorsOnly : kLikeProgramFiles;
}

class LocalDescriptor {
public:
    explicit LocalDescriptor(FolderAccess access) {
        // On failure descriptor_ stays null, and both users of get() check for that before going
        // on.
        ConvertStringSecurityDescriptorToSecurityDescriptorW(DescriptorText(access), SDDL_REVISION_1, &descriptor_,
                                                             nullptr);
    }
    ~LocalDescriptor() { LocalFree(descriptor_); }
    LocalDescriptor(const LocalDescriptor&) = delete;
    LocalDescriptor& operator=(const LocalDescriptor&) = delete;
    PSECURITY_DESCRIPTOR get() const { return descriptor_; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

// The user this process runs as.
std::vector<BYTE> CurrentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    // The first call only reports the size the TokenUser data needs; a size of zero is taken as
    // failure below.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    const bool read = size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    if (!read) return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    // The SID points into buffer, so it is copied out by its own length before buffer goes.
    return std::vector<BYTE>(static_cast<BYTE*>(sid), static_cast<BYTE*>(sid) + GetLengthSid(sid));
}

TLString FolderOf(const TLString& path) {
    TLString bare = path;
    bare.RemoveTrailingBackslashes();
    const size_t slash = bare.view().rfind(u'\\');
    // The folder keeps its trailing backslash so that a name can be appended: "C:\Dir\file.txt\"
    // gives "C:\Dir\", and a path without a backslash gives an empty string.
    return slash == std::u16string_view::npos ? TLString() : bare.Left(slash + 1);
}

std::vector<BYTE> OwnerOf(HANDLE handle) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return {};
    // owner points into descriptor, so the SID is copied before the descriptor is freed.
    std::vector<BYTE> sid(static_cast<BYTE*>(owner), static_cast<BYTE*>(owner) + GetLengthSid(owner));
    LocalFree(descriptor);
    return sid;
}

// The owner a file this process makes in `folder` gets; nothing when it cannot make one there.
std::vector<BYTE> OwnerOfNewFile(const TLString& folder) {
    // The process id in the name keeps the probes of two processes apart; CREATE_NEW fails rather
    // than open whatever already has that name, and delete-on-close removes the probe when file
    // goes out of scope.
    const TLString probe = folder + TLString::Format(u"Owner Probe (%d).tmp", static_cast<int>(GetCurrentProcessId()));
    const FileHandle file(CreateFileW(ForWindows(probe).wc(), GENERIC_WRITE | READ_CONTROL, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.IsOpen() ? OwnerOf(file.get()) : std::vector<BYTE>();
}

bool SameSid(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
    // An empty SID never matches, so a failed read on either side gives false rather than a match
    // of two empties.
    return !a.empty() && a == b;
}

}  // namespace

bool IsElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool read = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    return read && elevation.TokenIsElevated;
}

bool IsOwnedByTrustedAccount(const TLString& path) {
    // A planted fault reads as a file owned by some other account.
    if (PlantedError(FaultCall::kFileOwner) != ERROR_SUCCESS) return false;
    const FileHandle file(CreateFileW(ForWindows(path).wc(), READ_CONTROL,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen()) return false;
    std::vector<BYTE> file_owner = OwnerOf(file.get());
    if (file_owner.empty()) return false;
    const PSID owner = file_owner.data();
    if (IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner, WinLocalSystemSid)) return true;
    // Any owner other than Administrators, SYSTEM and the current user is refused.
    if (!SameSid(file_owner, CurrentUserSid())) return false;
    if (!IsElevated()) return true;
    // The user's own files are this elevated process's only where its own new files are the user's too.
    return SameSid(OwnerOfNewFile(FolderOf(path)), file_owner);
}

bool MakeFolderWithAccess(const TLString& folder, FolderAccess access) {
    const LocalDescriptor descriptor(access);
    if (!descriptor.get()) return false;
    // FALSE is only the handle inheritance flag; the descriptor is what the new folder gets.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    return CreateDirectoryW(ForWindows(folder).wc(), &attributes) != FALSE;
}

bool SetFolderAccess(const TLString& folder, FolderAccess access) {
    const LocalDescriptor descriptor(access);
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    if (!descriptor.get() || !GetSecurityDescriptorDacl(descriptor.get(), &present, &dacl, &defaulted)) return false;
    // SetNamedSecurityInfoW takes a writable path, so the text is copied into a wstring whose
    // data() can be passed.
    std::wstring path(reinterpret_cast<const wchar_t*>(ForWindows(folder).wc()));
    // PROTECTED_DACL keeps entries inherited from the parent from being merged in, so only the
    // descriptor's list applies.
    return SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT,
                                 DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                 dacl, nullptr) == ERROR_SUCCESS;
}

}  // namespace tlwin
