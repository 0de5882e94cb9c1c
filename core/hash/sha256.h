#pragma once
// SHA-256 of a stream of bytes, fed piece by piece as a download arrives or a file is read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/string/tl_string.h"

namespace tlhash {

// How blocks are hashed: with the processor's SHA extensions (x86-64 processors of the last years;
// about five times faster), or in plain code.
enum class Sha256Rounds { kPlain, kShaExtensions };
Sha256Rounds FastestSha256Rounds();

class Sha256 {
public:
    explicit Sha256(Sha256Rounds rounds = FastestSha256Rounds());
    void Update(const void* data, size_t size);
    // The digest as 64 lower-case hexadecimal digits; the object is spent afterwards.
    std::string FinishHex();

private:
    void Blocks(const uint8_t* data, size_t count);

    Sha256Rounds rounds_;
    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t total_ = 0;
};

// Whether a digest matches the expected one as written by people: hexadecimal in either case,
// blanks around it ignored.
bool Sha256Matches(const TLString& expected, const std::string& digest_hex);

}  // namespace tlhash
