/*
 * Thin wrappers that turn TLStrings into Windows paths through ForWindows and call the file
 * functions; most ask PlantedError first and fail with no system call when a fault is planted.
 * MoveFileOver, MoveFolderBack, OpenFileToWrite and WriteAllToFile skip the seam, so undo steps
 * and downloads still work while a fault is planted. The delayed moves work on the machine's
 * pending renames: MoveFileOnRestart adds an entry through MoveFileExW, and CancelMoveOnRestart
 * reads the registry value back, drops the entries whose source matches, and writes the rest.
 */
#include "core/windows/file_operations.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/windows/block_copy.h"
#include "core/windows/fault_seam.h"
#include "core/windows/file_attributes.h"
#include "core/windows/registry.h"

namespace tlwin {

bool CopyFileTo(const TLString& source, const TLString& target, bool overwrite) {
    if (PlantedError(FaultCall::kFileCopy) != ERROR_SUCCESS) return false;
    return CopyFileInBlocks(source, target, overwrite);
}

bool MoveFileTo(const TLString& source, const TLString& target) {
    if (PlantedError(FaultCall::kFileMove) != ERROR_SUCCESS) return false;
    return MoveFileW(ForWindows(source).wc(), ForWindows(target).wc());
}

bool MoveFileOver(const TLString& source, const TLString& target) {
    return MoveFileExW(ForWindows(source).wc(), ForWindows(target).wc(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool MoveFolderBack(const TLString& source, const TLString& target) {
    return MoveFileExW(ForWindows(source).wc(), ForWindows(target).wc(), MOVEFILE_WRITE_THROUGH);
}

bool DeleteFileAt(const TLString& path) {
    if (PlantedError(FaultCall::kFileDelete) != ERROR_SUCCESS) return false;
    return DeleteFileW(ForWindows(path).wc());
}

bool MakeFolderAt(const TLString& folder) {
    // The OR keeps a folder that is already there from failing the call; any other error, such as
    // a missing parent, still returns false.
    return CreateDirectoryW(ForWindows(folder).wc(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool MakeNewFolderAt(const TLString& folder) { return CreateDirectoryW(ForWindows(folder).wc(), nullptr); }

bool IsInUseError(DWORD error, bool tree) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE ||
           (tree && error == ERROR_ACCESS_DENIED);
}

bool RemoveFolderAt(const TLString& folder) { return RemoveDirectoryW(ForWindows(folder).wc()); }

HANDLE CreateFileToWrite(const TLString& path, DWORD share) {
    if (PlantedError(FaultCall::kFileCreate) != ERROR_SUCCESS) return INVALID_HANDLE_VALUE;
    return CreateFileW(ForWindows(path).wc(), GENERIC_WRITE, share, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

bool AppendToFile(HANDLE file, const void* bytes, size_t size) {
    if (PlantedError(FaultCall::kFileAppend) != ERROR_SUCCESS) return false;
    return WriteAllToFile(file, bytes, size);
}

HANDLE OpenFileToWrite(const TLString& path, DWORD disposition) {
    return CreateFileW(ForWindows(path).wc(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteAllToFile(HANDLE file, const void* bytes, size_t size) {
    DWORD written = 0;
    // Success needs both WriteFile's result and a full count: a short write, say 4096 of 8192
    // bytes, returns false.
    return WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

bool SetAttributesAt(const TLString& path, DWORD attributes) {
    if (PlantedError(FaultCall::kFileAttributes) != ERROR_SUCCESS) return false;
    return SetFileAttributesW(ForWindows(path).wc(), attributes);
}

bool MoveFileOnRestart(const TLString& source, const TLString& target) {
    if (PlantedError(FaultCall::kDelayedMove) != ERROR_SUCCESS) return false;
    // windows_target is held in a named variable so that the pointer from its wc() stays valid
    // through the call; an empty target passes a null pointer, which MoveFileExW with
    // MOVEFILE_DELAY_UNTIL_REBOOT takes as a delete at restart.
    const TLString windows_target = target.empty() ? TLString() : ForWindows(target);
    return MoveFileExW(ForWindows(source).wc(), target.empty() ? nullptr : windows_target.wc(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT);
}

namespace {

constexpr char16_t kSessionManager[] = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr char16_t kPendingRenames[] = u"PendingFileRenameOperations";

// The pending renames are pairs of strings, source and target, an empty target for a delete; the
// strings are read whole, since a delete's empty target would end an ordinary string list.
std::vector<std::u16string> RenameStrings(const std::vector<uint8_t>& data) {
    // The raw bytes become UTF-16 units, two bytes each; an odd trailing byte is dropped by the
    // division.
    std::u16string all(data.size() / 2, u'\0');
    std::memcpy(all.data(), data.data(), all.size() * 2);
    while (!all.empty() && all.back() == u'\0') all.pop_back();
    std::vector<std::u16string> strings;
    size_t start = 0;
    // Each null ends one string: for "a\0\0b\0c" this yields "a", "" and "b", and the line after
    // it adds the last piece, "c".
    for (size_t end; (end = all.find(u'\0', start)) != std::u16string::npos; start = end + 1)
        strings.push_back(all.substr(start, end - start));
    strings.push_back(all.substr(start));
    return strings;
}

}  // namespace

bool CancelMoveOnRestart(const TLString& source) {
    RegistryKey key = RegistryKey::Open(HKEY_LOCAL_MACHINE, kSessionManager, KEY_QUERY_VALUE | KEY_SET_VALUE);
    RegistryValue value;
    // No key or no value means no renames are pending, so nothing of source's is left and the call
    // succeeds.
    if (!key.IsOpen() || !key.ReadValue(kPendingRenames, &value)) return true;
    const std::vector<std::u16string> strings = RenameStrings(value.data);
    const TLString named = u"\\??\\" + source;
    std::u16string kept;
    bool found = false;
    // Strings are taken as source and target pairs; a final string without a partner is not
    // visited.
    for (size_t i = 0; i + 1 < strings.size(); i += 2) {
        if (named.EqualsNoCase(TLString(strings[i].c_str())) || source.EqualsNoCase(TLString(strings[i].c_str()))) {
            found = true;
            continue;
        }
        // Each kept pair goes back with its own terminators, so an empty target gives two nulls in
        // a row.
        kept += strings[i] + u'\0' + strings[i + 1] + u'\0';
    }
    if (!found) return true;
    // When every entry was source's, the value is removed rather than written empty.
    if (kept.empty()) return key.DeleteValue(kPendingRenames);
    // One more null closes the list, giving the double null that ends a multi-string.
    kept += u'\0';
    value.data.assign(reinterpret_cast<const uint8_t*>(kept.data()),
                      reinterpret_cast<const uint8_t*>(kept.data()) + kept.size() * 2);
    return key.WriteValue(kPendingRenames, value);
}

}  // namespace tlwin
