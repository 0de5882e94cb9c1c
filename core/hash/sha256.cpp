/*
 * Computes SHA-256 incrementally: Update keeps up to 63 leftover bytes in a buffer and hands whole
 * 64-byte blocks to Blocks, which uses the rounds chosen at construction, either the processor's
 * SHA extensions or HashBlockPlain. FinishHex appends the padding and bit length through Update
 * itself, then prints the eight state words as hexadecimal.
 */
#include "core/hash/sha256.h"

#include "core/hash/sha256_blocks.h"

#include <algorithm>
#include <cstring>

namespace tlhash {
namespace {

constexpr uint32_t Rotate(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

Sha256Rounds FastestSha256Rounds() {
    // Detected once per process; every later call returns the cached choice.
    static const Sha256Rounds fastest = CanHashWithShaExtensions() ? Sha256Rounds::kShaExtensions : Sha256Rounds::kPlain;
    return fastest;
}

Sha256::Sha256(Sha256Rounds rounds)
    : rounds_(rounds),
      state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Blocks(const uint8_t* data, size_t count) {
    if (rounds_ == Sha256Rounds::kShaExtensions) {
        HashBlocksWithShaExtensions(state_.data(), data, count);
        return;
    }
    for (; count > 0; --count, data += 64) HashBlockPlain(state_.data(), data);
}

// Loads the block as sixteen big-endian words, expands them to 64 schedule words, runs 64 rounds
// and adds the result into the state.
void HashBlockPlain(uint32_t* state, const uint8_t* block) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[i * 4]) << 24 | uint32_t(block[i * 4 + 1]) << 16 | uint32_t(block[i * 4 + 2]) << 8 |
               block[i * 4 + 3];
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + kSha256RoundConstants[i] + w[i];
        const uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const uint32_t results[8] = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i) state[i] += results[i];
}

void Sha256::Update(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    total_ += size;
    // Fills a partly used buffer first; example: 60 buffered and 10 given takes 4, hashes the full
    // buffer, then buffers the other 6 bytes.
    if (buffered_ > 0) {
        const size_t take = std::min(size, buffer_.size() - buffered_);
        std::memcpy(buffer_.data() + buffered_, bytes, take);
        buffered_ += take;
        bytes += take;
        size -= take;
        if (buffered_ < buffer_.size()) return;
        Blocks(buffer_.data(), 1);
        buffered_ = 0;
    }
    // Whole blocks straight from the caller's bytes; the rest waits for more.
    Blocks(bytes, size / 64);
    bytes += size / 64 * 64;
    size %= 64;
    std::memcpy(buffer_.data(), bytes, size);
    buffered_ = size;
}

std::string Sha256::FinishHex() {
    // Taken before padding, because the padding bytes also pass through Update and raise total_.
    const uint64_t bits = total_ * 8;
    const uint8_t one = 0x80;
    Update(&one, 1);
    // Zeros run until 56 bytes are buffered so the 8-byte length completes a block; with 60 bytes
    // buffered, the 0x80 makes 61, zeros fill and hash that block, then 56 more zeros follow.
    const uint8_t zero = 0;
    while (buffered_ != 56) Update(&zero, 1);
    uint8_t length[8];
    // The bit count goes in big-endian, most significant byte first.
    for (int i = 0; i < 8; ++i) length[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    Update(length, 8);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Each state word gives eight digits, most significant nibble first.
    for (uint32_t word : state_)
        for (int shift = 28; shift >= 0; shift -= 4) hex += kDigits[(word >> shift) & 0xf];
    return hex;
}

bool Sha256Matches(const TLString& expected, const std::string& digest_hex) {
    TLString wanted = expected;
    // Blanks are trimmed only from the expected text; the digest is compared with letter case
    // ignored.
    wanted.Trim();
    return wanted.EqualsNoCase(TLString::FromUtf8(digest_hex));
}

}  // namespace tlhash
