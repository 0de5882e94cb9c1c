#include "engine/dependencies/download_file.h"

#include "core/path/free_name.h"
#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/tl_file_system.h"

namespace engine {
namespace {

// How many names are tried for the partial file before the download gives up.
constexpr int kPartialNameAttempts = 8;

}  // namespace

bool CDownloadFile::Create(const TLString& target) {
    Discard();
    if (target.empty()) return false;
    target_ = target;
    if (!tlwin::TLFileSystem::MakeDirectoryTree(target, true)) return false;
    // Whatever lies at the partial name (an earlier run's remains, or a link someone planted to make
    // the download overwrite or delete another file) is passed by, never opened or deleted: the file is
    // made new, under the next free name when that one is taken.
    partial_ = PartialName(target);
    for (int attempt = 0; attempt < kPartialNameAttempts; ++attempt) {
        file_ = tlwin::OpenFileToWrite(partial_, CREATE_NEW);
        if (file_ != INVALID_HANDLE_VALUE) break;
        tools::LogFormat(u"CDownloadFile::Create", u"\"%s\" is in the way (error %d)", partial_,
                         static_cast<int>(GetLastError()));
        partial_ = tlpath::NextNumberedName(partial_);
    }
    made_ = file_ != INVALID_HANDLE_VALUE;
    return made_;
}

bool CDownloadFile::Write(const char* data, int size) {
    if (file_ == INVALID_HANDLE_VALUE || !tlwin::WriteAllToFile(file_, data, static_cast<size_t>(size))) return false;
    hash_.Update(data, static_cast<size_t>(size));
    return true;
}

void CDownloadFile::CloseFile() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}

bool CDownloadFile::Keep() {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    // Only a file whose every byte reached the disk becomes the target.
    const bool flushed = FlushFileBuffers(file_);
    CloseFile();
    if (!flushed || !tlwin::MoveFileOver(partial_, target_)) {
        tools::LogFormat(u"CDownloadFile::Keep", u"\"%s\" could not be put in place (error %d)", target_,
                         static_cast<int>(GetLastError()));
        Discard();
        return false;
    }
    made_ = false;
    return true;
}

void CDownloadFile::Discard() {
    CloseFile();
    // Only the file this object made: a planted one stays where it was.
    if (made_) tlwin::DeleteFileAt(partial_);
    made_ = false;
}

}  // namespace engine
