// Multiplication. Multiply is the schoolbook product, a*b limb products
// accumulated in a pool entry with lazy carries: a position is normalised
// only when it leaves 0 .. 2^48 - 1, and one final pass settles every carry;
// from KernelProductLimbs limbs in the shorter operand it is the long-product
// kernel's (Karatsuba, then the number-theoretic transform) instead.
// MultiplyInt64 makes a single pass over the receiver for multipliers of
// magnitude below 2^31 (every base used in conversion), a group of two or
// three limbs at a time (a value of radix B^2 or B^3) where the product stays
// below 2^63, carrying by a precomputed reciprocal (or, at the run radix, for
// factors up to LaneFactorLimit on a processor with AVX2, in lanes with no
// carry chain at all); larger multipliers go through Multiply. A factor at another radix is first copied
// to the receiver's.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>

#include "bigint/kernel_product.h"
#include "bigint/limb_count.h"
#include "bigint/limbs/lanes.h"
#include "bigint/limbs/limb_groups.h"
#include "bigint/limbs/radix.h"
#include "bigint/magnitude.h"
#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {
namespace {

constexpr int64_t LazyCarryLimit = int64_t{1} << 48;
// Every position holds less than LazyCarryLimit between steps and every
// carry is below (LazyCarryLimit + (B - 1)^2) / (B - 1) < LazyCarryLimit, so a
// step's sum stays below 2 * LazyCarryLimit + (B - 1)^2 for every radix.
static_assert(2 * LazyCarryLimit + int64_t{LargestLimbBase - 1} * (LargestLimbBase - 1) <
              std::numeric_limits<int64_t>::max());
static_assert((LazyCarryLimit + int64_t{LargestLimbBase - 1} * (LargestLimbBase - 1)) / (SmallestLimbBase - 1) <
              LazyCarryLimit);

constexpr uint64_t PerLimbMultiplierLimit = 2147483647;  // 2^31 - 1
// The carry out of a pass is at most the multiplier: ten decimal digits.
constexpr std::size_t CarryDigits = 10;
static_assert(PerLimbMultiplierLimit < PowerOfTen(CarryDigits));

// Multiplies the groups of K limbs from limbs[begin] upward while a whole
// group is left; returns the carry (at most factor) and advances `begin`.
template <int K, typename Radix>
uint64_t MultiplyGroups(int64_t* limbs, std::size_t count, std::size_t& begin, uint64_t carry,
                        const Radix radix, uint64_t factor) {
    for (; begin + K <= count; begin += K) {
        const uint64_t product = PackLimbs<K>(limbs + begin, radix) * factor + carry;
        carry = radix.QuotientByPower(K, product);
        UnpackLimbs<K>(product - carry * radix.PowerOf(K), limbs + begin, radix);
    }
    return carry;
}

template <typename Radix>
uint64_t MultiplyAllLimbs(TDigits& limbs, const Radix& radix, int group, uint64_t factor) {
    std::size_t begin = 0;
    uint64_t carry = 0;
    if (group == 3)
        carry = MultiplyGroups<3>(limbs.data(), limbs.size(), begin, carry, radix, factor);
    else if (group == 2)
        carry = MultiplyGroups<2>(limbs.data(), limbs.size(), begin, carry, radix, factor);
    return MultiplyGroups<1>(limbs.data(), limbs.size(), begin, carry, radix, factor);
}

// limbs := limbs * factor for factor < 2^31; returns the carry out of the top.
uint64_t MultiplyLimbsInPlace(TDigits& limbs, int32_t base, uint64_t factor) {
    assert(factor <= PerLimbMultiplierLimit);
    if (static_cast<uint64_t>(base) == RunRadixPowers::PowerOf(1) && factor <= LaneFactorLimit &&
        limbs.size() >= LaneMinimumLimbs && LanesAvailable())
        return MultiplyInLanes(limbs.data(), limbs.size(), static_cast<uint32_t>(factor));
    const RadixPowers& radix = PowersOf(base);
    const int group = GroupForFactor(radix, factor);
    if (radix.PowerOf(1) == RunRadixPowers::PowerOf(1)) return MultiplyAllLimbs(limbs, RunRadixPowers{}, group, factor);
    return MultiplyAllLimbs(limbs, radix, group, factor);
}

}  // namespace

void TInteger::Multiply(const TInteger& operand) {
    const AtRadix factorHere(operand, LimbBase);
    const TInteger& factor = *factorHere;
    CheckedLimbCount(Limbs.size() + factor.Limbs.size(), LimbDigits());
    Scratch product(0, LimbBase);
    TDigits& p = product->Limbs;
    const TDigits& receiver = Limbs;
    const TDigits& other = factor.Limbs;
    const std::size_t a = receiver.size();
    const std::size_t b = other.size();
    product->Sign = Sign * factor.Sign;
    if (std::min(a, b) >= KernelProductLimbs) {
        MultiplyByKernel(receiver, other, LimbBase, p);
        Assign(*product);
        return;
    }
    p.assign(a + b + 1, 0);
    for (std::size_t i = 0; i < a; ++i) {
        int64_t carry = 0;
        for (std::size_t j = 0; j < b; ++j) {
            const int64_t sum = p[i + j] + other[j] * receiver[i] + carry;
            if (sum >= 0 && sum < LazyCarryLimit) {
                p[i + j] = sum;
                carry = 0;
            } else {
                carry = sum / LimbBase;
                p[i + j] = sum - carry * LimbBase;
            }
        }
        p[i + b] = carry;
    }
    int64_t carry = 0;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        const int64_t sum = p[k] + carry;
        carry = sum / LimbBase;
        p[k] = sum - carry * LimbBase;
    }
    p.back() = carry;
    Assign(*product);
}

void TInteger::MultiplyInt64(int64_t v) {
    const uint64_t multiplier = Magnitude(v);
    if (multiplier > PerLimbMultiplierLimit) {
        const Scratch factor(v, LimbBase);
        Multiply(*factor);
        return;
    }
    const auto carryLimbs = static_cast<std::size_t>(LimbsForDigits(CarryDigits, LimbDigits()));
    CheckedLimbCount(Limbs.size() + carryLimbs, LimbDigits());
    auto carry = static_cast<int64_t>(MultiplyLimbsInPlace(Limbs, LimbBase, multiplier));
    if (carry != 0) {
        std::size_t top = Limbs.size();
        Limbs.resize(top + carryLimbs, 0);
        while (carry > 0) {
            const int64_t rest = carry;
            carry = rest / LimbBase;
            Limbs[top++] = rest - carry * LimbBase;
        }
    }
    Trim();
    SetSign(SignOf(v) * Sign);
}

}  // namespace bigint
