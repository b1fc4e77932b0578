// Sixteen digits a word (nibble_digits.h). The shuffle's indices are the
// word's nibbles from the top one down: the word byte-reversed, each byte's
// high nibble, then its low one.
#include "conversion/nibble_digits.h"

#include <cassert>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BASELORE_NIBBLE_SHUFFLE 1
#else
#define BASELORE_NIBBLE_SHUFFLE 0
#endif

namespace conversion {
namespace {

#if BASELORE_NIBBLE_SHUFFLE
// The attribute enables SSSE3 for this function alone, so it may run only after HasShuffles has
// returned true.
__attribute__((target("ssse3"))) void WriteByShuffles(const uint64_t* words, std::size_t count,
                                                      std::string_view alphabet, char* end) {
    // Loads sixteen bytes whatever the view's size, hence the size the caller asserts.
    const __m128i table = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alphabet.data()));
    const __m128i lowNibbles = _mm_set1_epi8(0x0f);
    for (std::size_t i = 0; i < count; ++i) {
        const auto topFirst = static_cast<long long>(__builtin_bswap64(words[i]));
        const __m128i bytes = _mm_cvtsi64_si128(topFirst);
        // The shift works on 16-bit lanes and drags in bits of the neighbouring byte; the mask
        // clears them.
        const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), lowNibbles);
        const __m128i low = _mm_and_si128(bytes, lowNibbles);
        // For a word starting 0x1f the first indices are 1 and 15. None exceeds 15, so the shuffle
        // never zeroes a byte.
        const __m128i digits = _mm_shuffle_epi8(table, _mm_unpacklo_epi8(high, low));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 16 * (i + 1)), digits);
    }
}

bool HasShuffles() {
    static const bool ssse3 = __builtin_cpu_supports("ssse3") != 0;
    return ssse3;
}
#endif

}  // namespace

void WriteNibbleWords(const uint64_t* words, std::size_t count, std::string_view alphabet, char* end) {
    assert(alphabet.size() == 16);
#if BASELORE_NIBBLE_SHUFFLE
    if (HasShuffles()) {
        WriteByShuffles(words, count, alphabet, end);
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        uint64_t word = words[i];
        // Lowest nibble first, moving end down; after sixteen steps, leading zeros included, it
        // stands where the next word's last digit ends.
        for (int digit = 0; digit < 16; ++digit, word >>= 4) *--end = alphabet[word & 0xf];
    }
}

}  // namespace conversion
