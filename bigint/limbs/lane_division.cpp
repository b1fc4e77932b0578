// Division by a divisor D of B^2 = 10^10 (2, 8, 10, 16, 256, ...; D <= 21474)
// with no remainder chain, four limbs at a time with AVX2.
//
// Because B^2 is a multiple of D, the remainder carried into limb i of a
// short division depends only on the two limbs above it:
// r_i = (l_(i+1) + l_(i+2) * (B mod D)) mod D, and quotient limb i is
// floor((r_i * B + l_i) / D). Every limb depends only on itself and the two
// above, so the lanes are independent. Every value divided stays below
// 2^31, so each division is one 32x32-bit multiplication by a reciprocal and
// a shift (small_reciprocal.h).
#include <immintrin.h>

#include <cassert>
#include <cstdint>

#include "bigint/limbs/lanes.h"
#include "bigint/limbs/small_reciprocal.h"

namespace bigint {
namespace {

constexpr uint64_t Base = RunLimbBase;
// The values divided, r * B + l and l_(i+1) + l_(i+2) * (B mod D), stay
// below B * D; SmallReciprocal is exact below 2^31.
static_assert(Base * LaneDivisorLimit <= SmallDivisionLimit);
static_assert(SmallReciprocal(LaneDivisorLimit).MeetsErrorBound());

// The scalar form of one quotient limb, for the limbs the lanes leave.
struct QuotientLimb {
    SmallReciprocal reciprocal;
    uint64_t baseRemainder;  // B mod divisor

    uint64_t RemainderOf(uint64_t x) const { return reciprocal.RemainderOf(x); }
    // The remainder carried into limb i (limbs above the top count as 0).
    uint64_t CarriedIn(const int64_t* limbs, std::size_t count, std::size_t i) const {
        const uint64_t above = i + 1 < count ? static_cast<uint64_t>(limbs[i + 1]) : 0;
        const uint64_t twoAbove = i + 2 < count ? static_cast<uint64_t>(limbs[i + 2]) : 0;
        return RemainderOf(above + twoAbove * baseRemainder);
    }
    uint64_t operator()(const int64_t* limbs, std::size_t count, std::size_t i) const {
        return reciprocal.Quotient(CarriedIn(limbs, count, i) * Base + static_cast<uint64_t>(limbs[i]));
    }
};

}  // namespace

// Compiled for AVX2, lambdas included; it runs only where LanesAvailable()
// says the processor has it.
__attribute__((target("avx2"))) uint64_t DivideInLanes(int64_t* limbs, std::size_t count, uint32_t divisor) {
    const QuotientLimb scalar{SmallReciprocal(divisor), Base % divisor};
    assert(divisor >= 2 && DividesInLanes(divisor) && LimbsBelow(limbs, count, Base));
    const uint64_t remainder =
        scalar.RemainderOf(static_cast<uint64_t>(limbs[0]) + scalar.CarriedIn(limbs, count, 0) * Base);
    const __m256i multiplier = _mm256_set1_epi64x(static_cast<int64_t>(scalar.reciprocal.multiplier));
    const __m128i shift = _mm_cvtsi32_si128(scalar.reciprocal.shift);
    const __m256i divisors = _mm256_set1_epi64x(divisor);
    const __m256i baseRemainder = _mm256_set1_epi64x(static_cast<int64_t>(scalar.baseRemainder));
    const __m256i base = _mm256_set1_epi64x(Base);
    auto quotients = [&](__m256i x) __attribute__((target("avx2"))) {
        return _mm256_srl_epi64(_mm256_mul_epu32(x, multiplier), shift);
    };
    auto load = [&](std::size_t at) __attribute__((target("avx2"))) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(limbs + at));
    };
    // Ascending, so the two limbs above limb i are still the dividend's when
    // limb i reads them.
    std::size_t i = 0;
    for (; i + 6 <= count; i += 4) {
        const __m256i above = _mm256_add_epi64(load(i + 1), _mm256_mul_epu32(load(i + 2), baseRemainder));
        const __m256i carried = _mm256_sub_epi64(above, _mm256_mul_epu32(quotients(above), divisors));
        const __m256i quotient = quotients(_mm256_add_epi64(_mm256_mul_epu32(carried, base), load(i)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(limbs + i), quotient);
    }
    for (; i < count; ++i) limbs[i] = static_cast<int64_t>(scalar(limbs, count, i));
    return remainder;
}

}  // namespace bigint
