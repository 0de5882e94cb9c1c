/*
 * Sends each log line to the general log and, while a named file is open, to that file as well.
 */
#include "bundle/bundle_log.h"

#include "core/windows/known_folders.h"

namespace bundle {

CBundleLog::CBundleLog(const TLString& named_file) : named_path_(named_file) {
    DWORD error = ERROR_SUCCESS;
    TLString general = tlwin::KnownFolderPath(tlwin::KnownFolder::kTemporary);
    general.EnsureTrailingBackslash();
    general_.Open(general + u"Tonehall Setup.log", error, true);
    if (!named_path_.empty()) {
        named_ = std::make_unique<tools::LogFileCopy>();
        // A named file that cannot be opened is dropped, and lines then go to the general log
        // alone.
        if (!named_->Open(named_path_, error)) named_.reset();
    }
    // Registered last, once both files are ready; the destructor unregisters it before the members
    // close.
    tools::SetLogCopy(this);
}

CBundleLog::~CBundleLog() { tools::SetLogCopy(nullptr); }

void CBundleLog::LeaveNamedFile() { named_.reset(); }

void CBundleLog::RejoinNamedFile() {
    if (named_path_.empty() || named_) return;
    DWORD error = ERROR_SUCCESS;
    named_ = std::make_unique<tools::LogFileCopy>();
    if (!named_->Open(named_path_, error, true)) named_.reset();
}

void CBundleLog::Write(int kind, std::u16string_view function, const TLString& text) {
    general_.Write(kind, function, text);
    if (named_) named_->Write(kind, function, text);
}

}  // namespace bundle
