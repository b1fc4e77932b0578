// Two or three limbs taken as one group, a value of radix B^2 or B^3, so
// that a pass over the limbs makes one carry or remainder step per group
// instead of per limb, with no hardware division.
//
// A group of K limbs holds a value below B^K <= 10^18 < 2^63. Callers pick
// the largest K for which their step stays below 2^63 (GroupFor...). A radix
// is described by one of two types with the same interface: RadixPowers for
// any radix, dividing by precomputed reciprocals, and FixedRadixPowers for the
// radix the program runs at, whose constant divisors the compiler turns into
// multiplications with immediate shifts.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "bigint/limbs/radix.h"
#include "bigint/limbs/reciprocal.h"

namespace bigint {

inline constexpr int MaxLimbGroup = 3;

// B^MaxLimbGroup < 2^63 for every radix B up to base.
inline constexpr bool GroupsFitInt64(uint64_t base) {
    return base * base * base <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
}
static_assert(GroupsFitInt64(LargestLimbBase), "a group of three limbs must stay below 2^63");

// B^0 .. B^3 of any radix, and the reciprocals of B^1 .. B^3 (PerPower[0] is
// never used: nothing divides by B^0).
struct RadixPowers {
    uint64_t Power[MaxLimbGroup + 1];
    Reciprocal PerPower[MaxLimbGroup + 1];

    explicit RadixPowers(uint64_t base);

    uint64_t PowerOf(int k) const { return Power[k]; }
    uint64_t QuotientByPower(int k, uint64_t x) const { return PerPower[k].Quotient(x); }
};

// The powers of a radix known when compiling.
template <uint64_t Base>
struct FixedRadixPowers {
    static_assert(Base >= 2 && GroupsFitInt64(Base));
    static constexpr uint64_t Power[MaxLimbGroup + 1] = {1, Base, Base * Base, Base * Base * Base};

    static constexpr uint64_t PowerOf(int k) { return Power[k]; }
    static constexpr uint64_t QuotientByPower(int k, uint64_t x) { return x / Power[k]; }
};

// The radix every integer has after start-up.
using RunRadixPowers = FixedRadixPowers<RunLimbBase>;

// The powers of the given radix (cached per thread for the radix last asked
// for: valid until the same thread asks for another).
const RadixPowers& PowersOf(int32_t base);

// A reciprocal of divisor >= 2 (cached per thread for the divisor last
// asked for).
const Reciprocal& CachedReciprocal(uint64_t divisor);

// The largest group size K for which r * B^K + (B^K - 1) < 2^63 for every
// remainder r < divisor.
int GroupForDivisor(const RadixPowers& radix, uint64_t divisor);

// The largest group size K for which g * factor + carry < 2^63 for every
// group value g < B^K and carry <= factor.
int GroupForFactor(const RadixPowers& radix, uint64_t factor);

// Reads limbs[0 .. K-1] (least significant first, each in 0 .. B - 1) as one value.
template <int K, typename Radix>
inline uint64_t PackLimbs(const int64_t* limbs, const Radix& radix) {
    static_assert(K >= 1 && K <= MaxLimbGroup);
    uint64_t value = static_cast<uint64_t>(limbs[0]);
    for (int k = 1; k < K; ++k) value += static_cast<uint64_t>(limbs[k]) * radix.PowerOf(k);
    assert(value < radix.PowerOf(K) && "a limb of the group is outside 0 .. B - 1");
    return value;
}

// Writes value < B^K back as K limbs, each in 0 .. B - 1.
template <int K, typename Radix>
inline void UnpackLimbs(uint64_t value, int64_t* limbs, const Radix& radix) {
    static_assert(K >= 1 && K <= MaxLimbGroup);
    assert(value < radix.PowerOf(K));
    for (int k = K - 1; k > 0; --k) {
        const uint64_t high = radix.QuotientByPower(k, value);
        limbs[k] = static_cast<int64_t>(high);
        value -= high * radix.PowerOf(k);
    }
    limbs[0] = static_cast<int64_t>(value);
}

}  // namespace bigint
