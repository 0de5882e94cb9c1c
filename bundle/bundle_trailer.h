#pragma once
// The one-file distribution is the bundle program followed by its payload and a trailer that says
// where the payload lies and what its SHA-256 is. The payload is the distribution folder as a zip
// archive, then the list of files that are copies of others (stored once in the archive; one line
// "copy<TAB>original" each, UTF-8, "/" between names). A signature added later goes after the trailer,
// in the certificate table that the program image's header points to; so the trailer ends where that
// table begins, or at the end of the file when unsigned.
//
// Trailer (104 bytes): "TLBUNDLE", the payload's offset, the archive's size and the copy list's size
// (little-endian, 8 bytes each), the payload's SHA-256 as 64 lower-case hexadecimal digits, "TLBEND02".
// Up to 7 zero bytes lie between the payload and the trailer, so that the file is a multiple of 8
// bytes long and a signature needs no padding before it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace bundle {

inline constexpr size_t kTrailerSize = 104;

struct PayloadPlace {
    uint64_t offset = 0;
    uint64_t archive_size = 0;
    uint64_t copies_size = 0;
    std::string sha256_hex;  // of the archive and the copy list together

    uint64_t size() const { return archive_size + copies_size; }
};

enum class TrailerCheck {
    kFound,
    kMissing,    // no trailer where one must be: the file is cut, or no bundle at all
    kMalformed,  // a trailer whose payload does not end right before the trailer
};

// Where the trailer must begin in a file of `file_size` bytes whose certificate table (0 when there
// is none) begins at `certificate_offset`; false when the file is too short to hold one.
bool TrailerOffset(uint64_t file_size, uint64_t certificate_offset, uint64_t* offset);

// Reads the trailer's `kTrailerSize` bytes, found at `trailer_offset`.
TrailerCheck ReadTrailer(const uint8_t* bytes, uint64_t trailer_offset, PayloadPlace* place);

}  // namespace bundle
