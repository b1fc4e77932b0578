// Division by an Int64 and halving, in place, from the top limb down.
//
// For a divisor D below the radix B this is schoolbook short division: the
// remainder r < D of each step is carried into the next lower limb. The
// pass takes two or three limbs at a time as one group of radix B^2 or B^3
// (as many as keep r * B^K + group below 2^63) and divides by a precomputed
// reciprocal of D, or by shifting when D is a power of two, so the chain of
// dependent steps is a third as long as one hardware division per limb; the
// quotient limbs are the same. At the run radix a divisor of B^2 up to
// LaneDivisorLimit (2, 8, 10, 16, 256, ...) needs no chain at all and, on 16
// limbs or more, divides in lanes where the processor has AVX2. Every limb is
// in 0 .. B - 1 when the pass ends. Divisors 0, 1 and 2 take shortcuts;
// divisors of B or more go to DivMod.
#include <bit>
#include <cassert>
#include <cstddef>

#include "bigint/limbs/lanes.h"
#include "bigint/limbs/limb_groups.h"
#include "bigint/magnitude.h"
#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {
namespace {

// Quotient by d through the long division; the remainder fits an Int64
// because its magnitude is below |d|.
int64_t DivideByLargeDivisor(TInteger& dividend, int64_t d) {
    const Scratch divisor(d, dividend.LimbBase);
    const Scratch remainder(0, dividend.LimbBase);
    dividend.DivMod(*divisor, *remainder);
    int64_t value = 0;
    remainder->ToInt64(value);
    return value;
}

// Divides the groups of K limbs below limbs[end] from the top, carrying the
// remainder down; returns the remainder and leaves `end` at the lowest limb
// not yet divided. Divisor is a Reciprocal or a PowerOfTwoDivisor.
template <int K, typename Radix, typename Divisor>
uint64_t DivideGroups(int64_t* limbs, std::size_t& end, uint64_t remainder, const Radix radix,
                      const Divisor divisor) {
    const uint64_t shift = radix.PowerOf(K);
    while (end >= static_cast<std::size_t>(K)) {
        end -= K;
        const uint64_t x = remainder * shift + PackLimbs<K>(limbs + end, radix);
        const uint64_t q = divisor.Quotient(x);
        remainder = divisor.Remainder(x, q);
        UnpackLimbs<K>(q, limbs + end, radix);
    }
    return remainder;
}

// The whole pass: groups of K limbs from the top, then the limbs left over.
template <typename Radix, typename Divisor>
uint64_t DivideAllLimbs(TDigits& limbs, const Radix& radix, int group, const Divisor divisor) {
    std::size_t end = limbs.size();
    uint64_t remainder = 0;
    if (group == 3)
        remainder = DivideGroups<3>(limbs.data(), end, remainder, radix, divisor);
    else
        remainder = DivideGroups<2>(limbs.data(), end, remainder, radix, divisor);
    return DivideGroups<1>(limbs.data(), end, remainder, radix, divisor);
}

template <typename Divisor>
uint64_t DivideAllLimbs(TDigits& limbs, const RadixPowers& radix, const Divisor divisor) {
    const int group = GroupForDivisor(radix, divisor.Divisor());
    if (radix.PowerOf(1) == RunRadixPowers::PowerOf(1)) return DivideAllLimbs(limbs, RunRadixPowers{}, group, divisor);
    return DivideAllLimbs(limbs, radix, group, divisor);
}

// Short division of the magnitude by 1 < divisor < B, in place; a divisor
// of the run radix's square divides in lanes, a power of two by shifting.
uint64_t DivideLimbsInPlace(TDigits& limbs, int32_t base, uint64_t divisor) {
    assert(divisor > 1 && divisor < static_cast<uint64_t>(base));
    const RadixPowers& radix = PowersOf(base);
    if (radix.PowerOf(1) == RunRadixPowers::PowerOf(1) && DividesInLanes(divisor) && limbs.size() >= LaneMinimumLimbs &&
        LanesAvailable())
        return DivideInLanes(limbs.data(), limbs.size(), static_cast<uint32_t>(divisor));
    if ((divisor & (divisor - 1)) == 0)
        return DivideAllLimbs(limbs, radix, PowerOfTwoDivisor(std::countr_zero(divisor)));
    return DivideAllLimbs(limbs, radix, CachedReciprocal(divisor));
}

}  // namespace

void TInteger::DivModInt64(int64_t d, int64_t& remainder) {
    if (d == 0 || d == 1) {
        remainder = 0;
        return;
    }
    if (d == 2) {
        remainder = Limbs[0] & 1;
        if (Sign < 0) remainder = -remainder;
        Halve();
        return;
    }
    const uint64_t magnitude = Magnitude(d);
    if (magnitude >= static_cast<uint64_t>(LimbBase)) {
        remainder = DivideByLargeDivisor(*this, d);
        return;
    }
    // A divisor of magnitude 1 (that is, -1) leaves the magnitude as it is.
    remainder = magnitude == 1 ? 0 : static_cast<int64_t>(DivideLimbsInPlace(Limbs, LimbBase, magnitude));
    if (Sign < 0) remainder = -remainder;
    Sign *= SignOf(d);
    Trim();
}

void TInteger::Halve() {
    if (static_cast<uint64_t>(LimbBase) == RunRadixPowers::PowerOf(1) && Limbs.size() >= LaneMinimumLimbs &&
        LanesAvailable()) {
        DivideInLanes(Limbs.data(), Limbs.size(), 2);
        Trim();
        return;
    }
    // B is even, so adding B to the limb below an odd limb never changes
    // that limb's own parity: each new limb depends only on the old limb and
    // the parity of the one above, and the pass runs upward without a chain.
    const int64_t half = LimbBase / 2;
    const std::size_t top = Limbs.size() - 1;
    int64_t* limbs = Limbs.data();
    for (std::size_t i = 0; i < top; ++i) {
        const auto shifted = static_cast<int64_t>(static_cast<uint64_t>(limbs[i]) >> 1);
        limbs[i] = shifted + (limbs[i + 1] & 1) * half;
    }
    limbs[top] = static_cast<int64_t>(static_cast<uint64_t>(limbs[top]) >> 1);
    Trim();
}

}  // namespace bigint
