// Division by a divisor D of the radix B = 100000 (2, 4, 5, 8, 10, 16, ...)
// with no remainder chain, four limbs at a time with AVX2.
//
// Because B is a multiple of D, the remainder carried into limb i of a short
// division is just limb i+1 mod D, so quotient limb i is
// floor(l_i / D) + (l_(i+1) mod D) * (B / D): every limb depends only on
// itself and the one above, and the lanes are independent. The remainder of
// the whole number is l_0 mod D. Limbs are below 2^17, so dividing a limb by
// D is one 32x32-bit multiplication by a reciprocal and a shift.
#include <bit>
#include <cstdint>

#include "bigint/lanes.h"

// Everything from here to the pop is compiled for AVX2; it runs only where
// LanesAvailable() says the processor has it.
#pragma GCC push_options
#pragma GCC target("avx2")

#include <immintrin.h>

namespace bigint {
namespace {

constexpr uint64_t Base = 100000;
constexpr int LimbBits = 17;  // every limb is below 2^17

// floor(x / divisor) = (x * multiplier) >> shift for every x < 2^17.
struct LimbReciprocal {
    uint64_t multiplier;
    int shift;

    explicit LimbReciprocal(uint64_t divisor) {
        const int l = std::bit_width(divisor - 1);  // 2^(l-1) < divisor <= 2^l
        shift = LimbBits + l;
        multiplier = ((uint64_t{1} << shift) + divisor - 1) / divisor;
    }
    uint64_t Quotient(uint64_t x) const { return (x * multiplier) >> shift; }
};


}  // namespace

uint64_t DivideInLanes(int64_t* limbs, std::size_t count, uint32_t divisor) {
    const LimbReciprocal reciprocal(divisor);
    const uint64_t scale = Base / divisor;
    const uint64_t remainder = static_cast<uint64_t>(limbs[0]) % divisor;
    const __m256i multiplier = _mm256_set1_epi64x(static_cast<int64_t>(reciprocal.multiplier));
    const __m128i shift = _mm_cvtsi32_si128(reciprocal.shift);
    const __m256i divisors = _mm256_set1_epi64x(divisor);
    const __m256i scales = _mm256_set1_epi64x(static_cast<int64_t>(scale));
    auto quotients = [&](__m256i x) { return _mm256_srl_epi64(_mm256_mul_epu32(x, multiplier), shift); };
    // Ascending, so limb i + 1 is still the dividend's when limb i reads it.
    std::size_t i = 0;
    for (; i + 5 <= count; i += 4) {
        const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(limbs + i));
        const __m256i above = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(limbs + i + 1));
        const __m256i aboveResidue = _mm256_sub_epi64(above, _mm256_mul_epu32(quotients(above), divisors));
        const __m256i quotient = _mm256_add_epi64(quotients(own), _mm256_mul_epu32(aboveResidue, scales));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(limbs + i), quotient);
    }
    for (; i + 1 < count; ++i) {
        const auto above = static_cast<uint64_t>(limbs[i + 1]);
        const uint64_t aboveResidue = above - reciprocal.Quotient(above) * divisor;
        limbs[i] = static_cast<int64_t>(reciprocal.Quotient(static_cast<uint64_t>(limbs[i])) + aboveResidue * scale);
    }
    limbs[count - 1] = static_cast<int64_t>(reciprocal.Quotient(static_cast<uint64_t>(limbs[count - 1])));
    return remainder;
}

}  // namespace bigint

#pragma GCC pop_options
