#pragma once
// The payload of the running bundle: found through its trailer and checked against its SHA-256
// before anything is unpacked. The file stays open for reading alone, so that nobody can change it
// between the check and the unpacking.

#include <windows.h>

#include <functional>

#include <vector>

#include "bundle/bundle_copies.h"
#include "bundle/bundle_trailer.h"
#include "core/string/tl_string.h"

namespace bundle {

enum class PayloadState {
    kIntact,
    kUnreadable,  // the file cannot be opened or read
    kCut,         // no trailer where it must be: the file ends early
    kDamaged,     // a trailer or copy list that does not hold together, or a payload whose SHA-256 differs
    kCancelled,
};

// Hashed bytes so far of the payload's size; false stops the check (kCancelled).
using CheckProgress = std::function<bool(uint64_t done, uint64_t total)>;

class CPayload {
public:
    CPayload() = default;
    ~CPayload();
    CPayload(const CPayload&) = delete;
    CPayload& operator=(const CPayload&) = delete;

    PayloadState Check(const TLString& bundle_path, const CheckProgress& progress);
    const PayloadPlace& place() const { return place_; }
    // The files to make as copies of others, read once the payload is intact.
    const std::vector<FileCopy>& copies() const { return copies_; }

private:
    bool ReadAt(uint64_t offset, void* out, size_t size) const;
    uint64_t CertificateOffset(uint64_t file_size) const;
    bool ReadCopies();

    HANDLE file_ = INVALID_HANDLE_VALUE;
    PayloadPlace place_;
    std::vector<FileCopy> copies_;
};

}  // namespace bundle
