/*
 * Makes a downloaded set-up ready to run by copying it into a freshly made folder and opening the
 * copy with read-only sharing, so it cannot be written or deleted while held. The SHA-256 is then
 * checked through that same handle. Prepare drives these steps in order. Release undoes all of
 * them: it closes the handle and deletes the folder tree, and it runs at the start of Prepare, on
 * each of its failures, and in the destructor.
 */
#include "engine/dependencies/held_setup.h"

#include "core/path/path_parts.h"
#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/tl_file_system.h"
#include "core/hash/sha256.h"

namespace engine {

std::string Sha256OfOpenFile(HANDLE file) {
    LARGE_INTEGER start = {};
    // Rewinds first, so the digest covers the whole file wherever the handle's pointer stood; any
    // failure gives the empty string the header promises.
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return std::string();
    tlhash::Sha256 hash;
    char block[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, block, sizeof block, &read, nullptr)) return std::string();
        // A successful read of zero bytes is the end of the file.
        if (read == 0) break;
        hash.Update(block, read);
    }
    return hash.FinishHex();
}

CHeldSetup::~CHeldSetup() { Release(); }

void CHeldSetup::Release() {
    // The handle is reset after closing, so a second Release, such as the destructor's after a
    // failed Prepare, closes nothing twice.
    if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
    held_ = INVALID_HANDLE_VALUE;
    // What the set-up left beside itself goes with it.
    if (!folder_.empty()) tlwin::TLFileSystem::DeleteDirectoryTree(folder_);
    folder_ = TLString();
    path_ = TLString();
}

bool CHeldSetup::Prepare(const TLString& file, const std::string& sha256_hex, const TLString& parent) {
    Release();
    const TLString folder = tlwin::TLFileSystem::FreeName(parent + u"Tonehall Setup Run");
    // Made new here, or not used: a folder that was there already could hold anything.
    if (sha256_hex.empty() || !tlwin::MakeNewFolderAt(folder)) {
        tools::LogFormat(u"CHeldSetup::Prepare", u"No fresh folder for the set-up at \"%s\" (error %d)", folder,
                         static_cast<int>(GetLastError()));
        return false;
    }
    // The members are set before the copy, so a failure's Release also deletes the new folder and
    // whatever part of a copy reached it.
    folder_ = folder + u"\\";
    path_ = folder_ + tlpath::NameOf(file);
    if (tlwin::CopyFileTo(file, path_, false)) {
        // Readers and the program's own start may share the file; nobody may change or replace it.
        held_ = CreateFileW(path_.wc(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
    }
    // This also catches a failed copy, because held_ is then still invalid.
    if (held_ == INVALID_HANDLE_VALUE) {
        tools::LogFormat(u"CHeldSetup::Prepare", u"\"%s\" could not be copied and held (error %d)", path_,
                         static_cast<int>(GetLastError()));
        Release();
        return false;
    }
    // Hashed through the held handle, so the bytes checked are the very ones that stay locked
    // until the run.
    const std::string digest = Sha256OfOpenFile(held_);
    if (!tlhash::Sha256Matches(TLString::FromUtf8(sha256_hex), digest)) {
        tools::LogFormat(u"CHeldSetup::Prepare", u"\"%s\" changed after its download: SHA-256 %s, expected %s", file,
                         TLString::FromUtf8(digest), TLString::FromUtf8(sha256_hex));
        Release();
        return false;
    }
    return true;
}

}  // namespace engine
