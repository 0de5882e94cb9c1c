/*
 * Detects and uses the processor's SHA extensions to hash 64-byte blocks, regrouping the
 * eight-word state into the two halves the instructions expect and back. The schedule is kept as a
 * ring of four vectors of four words. On other architectures detection always reports false and
 * the block function falls back to the plain rounds, so callers need no check.
 */
#include "core/hash/sha256_blocks.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cpuid.h>
#include <immintrin.h>

namespace tlhash {

bool CanHashWithShaExtensions() {
    static const bool can = [] {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        // Requires SSSE3 and SSE4.1 from leaf 1 and SHA from leaf 7; the answer is cached in a
        // static.
        if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
        const bool ssse3_sse41 = (ecx & bit_SSSE3) && (ecx & bit_SSE4_1);
        if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
        return ssse3_sse41 && (ebx & bit_SHA);
    }();
    return can;
}

// The extensions keep the state as two halves, ABEF and CDGH, and run two rounds per instruction; a
// group of four rounds takes the next four schedule words, each made from the four groups before it.
[[gnu::target("sha,sse4.1,ssse3")]] void HashBlocksWithShaExtensions(uint32_t* state, const uint8_t* data,
                                                                      size_t count) {
    // Shuffle mask that puts each 32-bit word of the block in big-endian order, as HashBlockPlain
    // does by hand.
    const __m128i byte_order = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; count > 0; --count, data += 64) {
        const __m128i abef_before = abef, cdgh_before = cdgh;
        __m128i words[4];
        for (int group = 0; group < 16; ++group) {
            // A ring of four: the slot for this group still holds group-4, the input that msg1
            // starts from.
            __m128i& w = words[group % 4];
            if (group < 4) {
                w = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * group)), byte_order);
            } else {
                // w[t-16] + s0(w[t-15]), then + w[t-7], then + s1(w[t-2]).
                const __m128i& back1 = words[(group + 3) % 4];
                // back1, back2 and back3 are the groups one, two and three before this one.
                const __m128i& back2 = words[(group + 2) % 4];
                const __m128i& back3 = words[(group + 1) % 4];
                w = _mm_sha256msg1_epu32(w, back3);
                w = _mm_add_epi32(w, _mm_alignr_epi8(back1, back2, 4));
                w = _mm_sha256msg2_epu32(w, back1);
            }
            __m128i message = _mm_add_epi32(
                w, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSha256RoundConstants + 4 * group)));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            // Moves the upper two words down for the second pair of rounds.
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        // Adds the state from before the block, as the plain code adds its results into the state.
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }

    // Turns the ABEF and CDGH halves back into the A to H order of the state array.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

}  // namespace tlhash

#else

namespace tlhash {

bool CanHashWithShaExtensions() { return false; }

// Keeps the same interface by hashing each block in plain code.
void HashBlocksWithShaExtensions(uint32_t* state, const uint8_t* data, size_t count) {
    for (; count > 0; --count, data += 64) HashBlockPlain(state, data);
}

}  // namespace tlhash

#endif
