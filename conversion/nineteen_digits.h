// Runs of decimal digit bytes: whether sixteen in a row are all digits,
// and a whole chunk (19 digit bytes, 10^19 < 2^64) with its value. With
// SSE2 (every x86-64) sixteen bytes go in one register: one check, and for
// the value 16-bit lanes combined by multiply-adds into pairs, quadruples
// and eights; a chunk's last three digits come from the eight bytes at 11.
// Otherwise runs of eight (SWAR), a chunk's at 0, 8 and 11. Reading 10^4
// digits took 6.2 ns a chunk the SWAR way, 3.6 in lanes, and the census
// before it about half its time.
#pragma once

#include <cstdint>

#include "conversion/decimal_swar.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace conversion {

// Whether text[0 .. 16) are all digits: in lanes with SSE2, else as two
// runs of eight.
inline bool SixteenDigits(const char* text) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    // A byte of 0x80 and above is negative, so below '0'.
    return _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8('0')),
                                          _mm_cmpgt_epi8(bytes, _mm_set1_epi8('9')))) == 0;
#else
    return EightDigits(LoadEightBytes(text)) && EightDigits(LoadEightBytes(text + 8));
#endif
}

// text[0 .. 19) as a number when every byte is a digit; false otherwise.
inline bool NineteenDigits(const char* text, uint64_t& value) {
    constexpr uint64_t EighthPower = 100000000;
    constexpr uint64_t LastThree = 1000;
    const uint64_t tail = LoadEightBytes(text + 11);
#if defined(__SSE2__)
    if (!SixteenDigits(text) || !EightDigits(tail)) return false;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const __m128i digits = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i zero = _mm_setzero_si128();
    const __m128i tenAndOne = _mm_set1_epi32(0x0001000a);  // 16-bit lanes 10, 1
    const __m128i lowPairs = _mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tenAndOne);
    const __m128i highPairs = _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tenAndOne);
    // Each value below 10^4 fits the 16-bit lanes of the packs.
    const __m128i quadruples = _mm_madd_epi16(_mm_packs_epi32(lowPairs, highPairs), _mm_set1_epi32(0x00010064));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(quadruples, quadruples), _mm_set1_epi32(0x00012710));
    const auto both = static_cast<uint64_t>(_mm_cvtsi128_si64(eights));
    const uint64_t sixteen = (both & 0xffffffff) * EighthPower + (both >> 32);
#else
    if (!SixteenDigits(text) || !EightDigits(tail)) return false;
    const uint64_t first = LoadEightBytes(text);
    const uint64_t second = LoadEightBytes(text + 8);
    const uint64_t sixteen = EightDigitValue(first) * EighthPower + EightDigitValue(second);
#endif
    value = sixteen * LastThree + EightDigitValue(tail) % LastThree;
    return true;
}

}  // namespace conversion
