#pragma once
// The bundle's log lines: appended to the product's general log in the temporary folder, and to the
// file a distributor names with "/Log=" while Setup.exe does not have that file to itself.

#include <memory>

#include "core/tools/log_file_copy.h"

namespace bundle {

class CBundleLog final : public tools::ILogCopy {
public:
    // The named file (none when empty) is emptied first, as Setup.exe does with it.
    explicit CBundleLog(const TLString& named_file);
    ~CBundleLog();
    CBundleLog(const CBundleLog&) = delete;
    CBundleLog& operator=(const CBundleLog&) = delete;

    // Setup.exe empties the named file when it starts and writes it alone; the bundle adds its lines
    // after Setup.exe's once it has ended.
    void LeaveNamedFile();
    void RejoinNamedFile();

    void Write(int kind, std::u16string_view function, const TLString& text) override;

private:
    TLString named_path_;
    tools::LogFileCopy general_;
    std::unique_ptr<tools::LogFileCopy> named_;
};

}  // namespace bundle
