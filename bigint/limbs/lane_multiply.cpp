// Multiplication by a small factor m with no carry chain, four limbs at a
// time with AVX2.
//
// Each limb product p_i = l_i * m splits as h_i * B + lo_i with h_i < m, so
// limb i of the result is lo_i + h_(i-1), less B and plus a carry of one from
// below wherever such a sum reached B. Limb i thus depends only on input
// limbs i, i-1 and i-2, and the lanes are independent. The one case that
// reading misses, a carry into a sum that is exactly B - 1, makes a limb equal
// to B; it is rare and a scalar pass settles it afterwards. The pass runs
// from the top down, so the lower input limbs are still there when read.
// Cost: about a quarter of the scalar pass's multiplications per limb.
#include "bigint/limbs/lanes.h"

#include <cassert>

#include <immintrin.h>

// The functions that touch lanes are compiled for AVX2, each marked so (and
// its lambdas with it); they run only where LanesAvailable() says the
// processor has it.

namespace bigint {
namespace {

constexpr uint64_t Base = RunLimbBase;
// floor(p / Base) = (p * RadixReciprocal) >> 48 for every p < 2^48 / 89344,
// above 3.15 * 10^9, where 89344 = RadixReciprocal * Base - 2^48 is the
// reciprocal's excess.
constexpr uint64_t RadixReciprocal = 2814749768;  // ceil(2^48 / Base)
constexpr uint64_t Two48 = uint64_t{1} << 48;
static_assert(RadixReciprocal == (Two48 + Base - 1) / Base);
// Every limb product l * m, l < Base and m <= LaneFactorLimit, is divided
// exactly, and fits the 32 bits that _mm256_mul_epu32 reads of it; so does
// the reciprocal.
static_assert((Base - 1) * LaneFactorLimit < Two48 / (RadixReciprocal * Base - Two48));
static_assert((Base - 1) * LaneFactorLimit < uint64_t{1} << 32 && RadixReciprocal < uint64_t{1} << 32);
// h_i < m <= B, so lo_i + h_(i-1) < 2B and one subtraction of B settles it.
static_assert(LaneFactorLimit <= Base);

// Limb i of the product from input limbs i, i-1 and i-2 (zero below index 0).
struct LimbOfProduct {
    uint64_t factor;

    uint64_t High(const int64_t* limbs, std::ptrdiff_t i) const {
        return i < 0 ? 0 : static_cast<uint64_t>(limbs[i]) * factor / Base;
    }
    uint64_t Sum(const int64_t* limbs, std::ptrdiff_t i) const {
        if (i < 0) return 0;
        const uint64_t product = static_cast<uint64_t>(limbs[i]) * factor;
        return product - product / Base * Base + High(limbs, i - 1);
    }
    uint64_t operator()(const int64_t* limbs, std::ptrdiff_t i) const {
        const uint64_t sum = Sum(limbs, i);
        return sum - (sum >= Base ? Base : 0) + (Sum(limbs, i - 1) >= Base ? 1 : 0);
    }
    uint64_t CarryOut(const int64_t* limbs, std::ptrdiff_t top) const {
        return High(limbs, top) + (Sum(limbs, top) >= Base ? 1 : 0);
    }
};

__attribute__((target("avx2"))) __m256i HighParts(__m256i products) {
    return _mm256_srli_epi64(_mm256_mul_epu32(products, _mm256_set1_epi64x(RadixReciprocal)), 48);
}

// Limbs begin .. begin + 3 of the product, for begin >= 2, with a mask of the
// lanes that came out equal to B.
__attribute__((target("avx2"))) __m256i FourLimbsOfProduct(const int64_t* limbs, std::size_t begin, __m256i factor,
                                                            __m256i& reachedBase) {
    const __m256i base = _mm256_set1_epi64x(Base);
    const __m256i belowBase = _mm256_set1_epi64x(Base - 1);
    auto load = [&](std::size_t at) __attribute__((target("avx2"))) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(limbs + at));
    };
    const __m256i product = _mm256_mul_epu32(load(begin), factor);
    const __m256i productBelow = _mm256_mul_epu32(load(begin - 1), factor);
    const __m256i high = HighParts(product);
    const __m256i highBelow = HighParts(productBelow);
    const __m256i highTwoBelow = HighParts(_mm256_mul_epu32(load(begin - 2), factor));
    const __m256i sum = _mm256_add_epi64(_mm256_sub_epi64(product, _mm256_mul_epu32(high, base)), highBelow);
    const __m256i sumBelow =
        _mm256_add_epi64(_mm256_sub_epi64(productBelow, _mm256_mul_epu32(highBelow, base)), highTwoBelow);
    const __m256i overflow = _mm256_cmpgt_epi64(sum, belowBase);
    const __m256i carryIn = _mm256_cmpgt_epi64(sumBelow, belowBase);  // all ones where 1 comes in
    const __m256i limb = _mm256_sub_epi64(_mm256_sub_epi64(sum, _mm256_and_si256(overflow, base)), carryIn);
    reachedBase = _mm256_or_si256(reachedBase, _mm256_cmpeq_epi64(limb, base));
    return limb;
}

// Settles limbs equal to B from the bottom up; returns the carry out of the top.
uint64_t SettleFullLimbs(int64_t* limbs, std::size_t count) {
    uint64_t carry = 0;
    for (std::size_t i = 0; i < count; ++i) {
        limbs[i] += static_cast<int64_t>(carry);
        carry = static_cast<uint64_t>(limbs[i]) >= Base ? 1 : 0;
        if (carry) limbs[i] -= static_cast<int64_t>(Base);
    }
    return carry;
}


}  // namespace

__attribute__((target("avx2"))) uint64_t MultiplyInLanes(int64_t* limbs, std::size_t count, uint32_t factor) {
    const LimbOfProduct scalar{factor};
    assert(factor <= LaneFactorLimit && LimbsBelow(limbs, count, Base));
    const auto top = static_cast<std::ptrdiff_t>(count) - 1;
    uint64_t carry = scalar.CarryOut(limbs, top);
    const __m256i factors = _mm256_set1_epi64x(factor);
    __m256i reachedBase = _mm256_setzero_si256();
    std::size_t end = count;
    for (; end >= 6; end -= 4) {
        const __m256i limb = FourLimbsOfProduct(limbs, end - 4, factors, reachedBase);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(limbs + end - 4), limb);
    }
    bool anyFullLimb = !_mm256_testz_si256(reachedBase, reachedBase);
    for (auto i = static_cast<std::ptrdiff_t>(end) - 1; i >= 0; --i) {
        limbs[i] = static_cast<int64_t>(scalar(limbs, i));
        anyFullLimb = anyFullLimb || static_cast<uint64_t>(limbs[i]) == Base;
    }
    if (anyFullLimb) carry += SettleFullLimbs(limbs, count);
    return carry;
}

}  // namespace bigint
