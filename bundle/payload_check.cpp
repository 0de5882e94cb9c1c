/*
 * Opens the running bundle for shared reading and finds the trailer before any certificate table.
 * It hashes the archive and the copy list in 1 MiB pieces against the trailer's SHA-256, and only
 * then reads the copy list. The handle stays open until the CPayload is destroyed, and ReadAt
 * reads every part at an explicit offset.
 */
#include "bundle/payload_check.h"

#include <algorithm>
#include <vector>

#include "core/hash/sha256.h"
#include "core/windows/file_attributes.h"

namespace bundle {
namespace {

// A list of a million copies is still far below this.
constexpr uint64_t kMaxCopyListSize = uint64_t{256} << 20;

}  // namespace

CPayload::~CPayload() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool CPayload::ReadAt(uint64_t offset, void* out, size_t size) const {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    // The offset in OVERLAPPED positions each read on this synchronous handle; a short read counts
    // as a failure.
    return ReadFile(file_, out, static_cast<DWORD>(size), &read, &at) && read == size;
}

// The signature's certificate table, when the image has one: the security entry of the optional
// header's data directory holds its file offset.
uint64_t CPayload::CertificateOffset(uint64_t file_size) const {
    uint8_t dos[64];
    if (!ReadAt(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') return 0;
    // Bytes 60 to 63 of the DOS header hold the offset of the PE headers.
    const uint32_t pe = dos[60] | dos[61] << 8 | dos[62] << 16 | static_cast<uint32_t>(dos[63]) << 24;
    IMAGE_NT_HEADERS64 headers;
    // A table is found only for a 64-bit image; any other image returns 0, so the trailer is
    // looked for at the file's end.
    if (pe > file_size || !ReadAt(pe, &headers, sizeof headers) || headers.Signature != IMAGE_NT_SIGNATURE ||
        headers.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC ||
        headers.OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_SECURITY)
        return 0;
    const IMAGE_DATA_DIRECTORY& security = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_SECURITY];
    // For this directory entry the address is a file offset; a zero size means the image has no
    // signature.
    return security.Size ? security.VirtualAddress : 0;
}

PayloadState CPayload::Check(const TLString& bundle_path, const CheckProgress& progress) {
    // FILE_SHARE_READ lets others read the file but not write to it while the handle is open.
    file_ = CreateFileW(tlwin::ForWindows(bundle_path).wc(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    LARGE_INTEGER size{};
    if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size)) return PayloadState::kUnreadable;
    const uint64_t file_size = static_cast<uint64_t>(size.QuadPart);

    uint64_t trailer_offset = 0;
    uint8_t trailer[kTrailerSize];
    // A file too short to hold a trailer, or unreadable where the trailer must be, counts as cut.
    if (!TrailerOffset(file_size, CertificateOffset(file_size), &trailer_offset) ||
        !ReadAt(trailer_offset, trailer, sizeof trailer))
        return PayloadState::kCut;
    switch (ReadTrailer(trailer, trailer_offset, &place_)) {
        case TrailerCheck::kMissing:
            return PayloadState::kCut;
        case TrailerCheck::kMalformed:
            return PayloadState::kDamaged;
        case TrailerCheck::kFound:
            break;
    }

    tlhash::Sha256 hash;
    std::vector<uint8_t> buffer(1 << 20);
    const uint64_t payload_size = place_.size();
    for (uint64_t done = 0; done < payload_size;) {
        // A 2.5 MiB payload is read as 1, 1 and 0.5 MiB, reporting 1, 2 and 2.5 MiB done.
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(buffer.size(), payload_size - done));
        if (!ReadAt(place_.offset + done, buffer.data(), piece)) return PayloadState::kUnreadable;
        hash.Update(buffer.data(), piece);
        done += piece;
        if (progress && !progress(done, payload_size)) return PayloadState::kCancelled;
    }
    // The hash is compared as text with the 64 lower-case digits that ReadTrailer accepted.
    if (hash.FinishHex() != place_.sha256_hex) return PayloadState::kDamaged;
    return ReadCopies() ? PayloadState::kIntact : PayloadState::kDamaged;
}

bool CPayload::ReadCopies() {
    // The cap bounds the allocation below before a single byte of the list is read.
    if (place_.copies_size > kMaxCopyListSize) return false;
    std::string text(static_cast<size_t>(place_.copies_size), '\0');
    return ReadAt(place_.offset + place_.archive_size, text.data(), text.size()) && ReadCopyList(text, &copies_);
}

}  // namespace bundle
