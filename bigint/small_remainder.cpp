// The remainder by a small divisor D in one read-only pass from the top.
//
// The remainder of the whole number is the fold r := (r * B^K + group) mod D
// over its groups of limbs. For D up to 256 on long numbers the pass takes six
// limbs at a time: each group's own remainder is computed apart from the chain
// (two three-limb values, each reduced by a reciprocal), and the chain itself
// is a table lookup of r * B^6 mod D, one addition and one conditional
// subtraction, about a third of a division step. Shorter numbers and larger
// divisors fold two or three limbs at a time by a reciprocal.
#include <array>
#include <cassert>
#include <cstddef>

#include "bigint/limbs/limb_groups.h"
#include "bigint/magnitude.h"
#include "bigint/small_remainder.h"

namespace bigint {
namespace {

// threshold: kind=crossover unit=divisor rows=none
constexpr uint64_t TableDivisorLimit = 256;
// threshold: kind=crossover unit=limbs rows=none
constexpr std::size_t TableMinimumLimbs = 64;
constexpr std::size_t TableGroup = 6;

// r * B^6 mod D for every r < D, with B^3 mod D, for one radix and divisor.
struct RemainderTable {
    uint64_t base = 0;
    uint64_t divisor = 0;
    uint64_t cubeRemainder = 0;
    std::array<uint32_t, TableDivisorLimit> shifted{};
};

const RemainderTable& RemaindersFor(const RadixPowers& radix, uint64_t divisor) {
    static RemainderTable table;
    if (table.base != radix.PowerOf(1) || table.divisor != divisor) {
        table.base = radix.PowerOf(1);
        table.divisor = divisor;
        table.cubeRemainder = radix.PowerOf(3) % divisor;
        const uint64_t sixthRemainder = table.cubeRemainder * table.cubeRemainder % divisor;
        for (uint64_t r = 0; r < divisor; ++r) table.shifted[r] = static_cast<uint32_t>(r * sixthRemainder % divisor);
    }
    return table;
}

// Folds the groups of K limbs below limbs[end] into remainder.
template <int K>
uint64_t FoldGroups(const int64_t* limbs, std::size_t& end, uint64_t remainder, const RadixPowers& radix,
                    const Reciprocal byDivisor) {
    const uint64_t shift = radix.PowerOf(K);
    while (end >= static_cast<std::size_t>(K)) {
        end -= K;
        const uint64_t x = remainder * shift + PackLimbs<K>(limbs + end, radix);
        remainder = byDivisor.RemainderOf(x);
    }
    return remainder;
}

// Folds the groups of six limbs below limbs[end] into remainder < divisor.
uint64_t FoldSixLimbGroups(const int64_t* limbs, std::size_t& end, uint64_t remainder, const RadixPowers& radix,
                           const Reciprocal byDivisor) {
    const RemainderTable& table = RemaindersFor(radix, byDivisor.Divisor());
    const uint64_t divisor = byDivisor.Divisor();
    const uint64_t cubeRemainder = table.cubeRemainder;
    const uint32_t* shifted = table.shifted.data();
    while (end >= TableGroup) {
        end -= TableGroup;
        const uint64_t high = PackLimbs<3>(limbs + end + 3, radix);
        const uint64_t low = PackLimbs<3>(limbs + end, radix);
        const uint64_t highRemainder = byDivisor.RemainderOf(high);
        const uint64_t lowRemainder = byDivisor.RemainderOf(low);
        const uint64_t combined = highRemainder * cubeRemainder + lowRemainder;
        const uint64_t groupRemainder = byDivisor.RemainderOf(combined);
        remainder = shifted[remainder] + groupRemainder;
        if (remainder >= divisor) remainder -= divisor;
    }
    return remainder;
}

uint64_t RemainderOfMagnitude(const TDigits& limbs, int32_t base, uint64_t divisor) {
    assert(divisor > 1 && divisor < static_cast<uint64_t>(base));
    const RadixPowers& radix = PowersOf(base);
    const Reciprocal byDivisor = CachedReciprocal(divisor);
    std::size_t end = limbs.size();
    uint64_t remainder = 0;
    if (divisor <= TableDivisorLimit && end >= TableMinimumLimbs)
        remainder = FoldSixLimbGroups(limbs.data(), end, remainder, radix, byDivisor);
    else if (GroupForDivisor(radix, divisor) == 3)
        remainder = FoldGroups<3>(limbs.data(), end, remainder, radix, byDivisor);
    else
        remainder = FoldGroups<2>(limbs.data(), end, remainder, radix, byDivisor);
    return FoldGroups<1>(limbs.data(), end, remainder, radix, byDivisor);
}

}  // namespace

int64_t SmallRemainder(const TInteger& dividend, int64_t d) {
    const uint64_t divisor = Magnitude(d);
    if (divisor <= 1) return 0;
    const auto magnitude = static_cast<int64_t>(RemainderOfMagnitude(dividend.Limbs, dividend.LimbBase, divisor));
    return dividend.Sign < 0 ? -magnitude : magnitude;
}

}  // namespace bigint
