/*
 * Finds where the trailer must lie and reads its fields. It accepts only a payload that ends no
 * more than seven bytes before the trailer.
 */
#include "bundle/bundle_trailer.h"

#include <cstring>

namespace bundle {
namespace {

constexpr char kStartMark[] = "TLBUNDLE";
constexpr char kEndMark[] = "TLBEND02";

uint64_t ReadLittleEndian(const uint8_t* bytes) {
    uint64_t value = 0;
    // Byte 0 is the lowest, so bytes 01 02 00 … give 0x0201 = 513.
    for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

bool IsLowerHex(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (!((bytes[i] >= '0' && bytes[i] <= '9') || (bytes[i] >= 'a' && bytes[i] <= 'f'))) return false;
    return true;
}

}  // namespace

bool TrailerOffset(uint64_t file_size, uint64_t certificate_offset, uint64_t* offset) {
    // Zero means unsigned, so the trailer ends at the file's end; a table beyond the file, or an
    // end before byte 104, leaves no place for a trailer.
    const uint64_t end = certificate_offset ? certificate_offset : file_size;
    if (end > file_size || end < kTrailerSize) return false;
    *offset = end - kTrailerSize;
    return true;
}

TrailerCheck ReadTrailer(const uint8_t* bytes, uint64_t trailer_offset, PayloadPlace* place) {
    if (std::memcmp(bytes, kStartMark, 8) != 0 || std::memcmp(bytes + 96, kEndMark, 8) != 0)
        return TrailerCheck::kMissing;
    const uint64_t offset = ReadLittleEndian(bytes + 8);
    const uint64_t archive_size = ReadLittleEndian(bytes + 16);
    const uint64_t copies_size = ReadLittleEndian(bytes + 24);
    if (!IsLowerHex(bytes + 32, 64) || offset > trailer_offset) return TrailerCheck::kMalformed;
    const uint64_t room = trailer_offset - offset;
    // Each test subtracts from what is left, so no sum can overflow. For example, with the trailer
    // at 1000, the payload at 200, an archive of 700 and a list of 95, 5 bytes remain, fewer than
    // 8, so the trailer is found.
    if (archive_size > room || copies_size > room - archive_size || room - archive_size - copies_size >= 8)
        return TrailerCheck::kMalformed;
    place->offset = offset;
    place->archive_size = archive_size;
    place->copies_size = copies_size;
    place->sha256_hex.assign(reinterpret_cast<const char*>(bytes + 32), 64);
    return TrailerCheck::kFound;
}

}  // namespace bundle
