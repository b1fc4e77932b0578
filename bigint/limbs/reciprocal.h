// Division of 63-bit values by an invariant divisor through multiplication
// by a precomputed reciprocal, in place of the hardware division.
//
// For a divisor d >= 2 with 2^(l-1) < d <= 2^l, the multiplier
// m = ceil(2^(63+l) / d) < 2^64 gives floor(x / d) = floor(x * m / 2^(63+l))
// for every 0 <= x < 2^63 (Granlund and Montgomery, "Division by invariant
// integers using multiplication", 1994, theorem 4.2, which asks for
// 2^(63+l) <= m * d <= 2^(63+l) + 2^l): one 64x64->128-bit multiplication
// and a shift.
#pragma once

#include <cassert>
#include <cstdint>

#include "bigint/limbs/radix.h"
#include "bigint/limbs/uint128.h"

namespace bigint {

class Reciprocal {
public:
    // divisor in 2 .. 2^63.
    constexpr explicit Reciprocal(uint64_t divisor) : divisor_(divisor) {
        assert(divisor >= 2 && divisor <= uint64_t{1} << 63);
        int l = 0;
        while ((uint64_t{1} << l) < divisor) ++l;
        highShift_ = l - 1;
        const UInt128 power = UInt128{1} << (63 + l);
        multiplier_ = static_cast<uint64_t>((power + divisor - 1) / divisor);
        assert(MeetsErrorBound());
    }

    constexpr uint64_t Divisor() const { return divisor_; }

    // floor(x / divisor) for x < 2^63.
    constexpr uint64_t Quotient(uint64_t x) const {
        assert(x < uint64_t{1} << 63);
        const auto high = static_cast<uint64_t>((UInt128{x} * multiplier_) >> 64);
        return high >> highShift_;
    }

    // x mod divisor, given q = floor(x / divisor).
    constexpr uint64_t Remainder(uint64_t x, uint64_t q) const { return x - q * divisor_; }

    // x mod divisor for x < 2^63.
    constexpr uint64_t RemainderOf(uint64_t x) const { return Remainder(x, Quotient(x)); }

    // The theorem's condition on m * d, with m below 2^64 (not cut by the
    // conversion to 64 bits).
    constexpr bool MeetsErrorBound() const {
        const int l = highShift_ + 1;
        const UInt128 power = UInt128{1} << (63 + l);
        const UInt128 product = UInt128{multiplier_} * divisor_;
        return product >= power && product - power <= (UInt128{1} << l);
    }

private:
    uint64_t divisor_;
    uint64_t multiplier_ = 0;
    int highShift_ = 0;
};

// The divisors the passes use: small ones, every radix power B^1 .. B^3 up to
// the largest radix, and the largest divisor short division takes.
static_assert(Reciprocal(2).MeetsErrorBound() && Reciprocal(3).MeetsErrorBound());
static_assert(Reciprocal(RunLimbBase).MeetsErrorBound() &&
              Reciprocal(uint64_t{RunLimbBase} * RunLimbBase).MeetsErrorBound() &&
              Reciprocal(uint64_t{RunLimbBase} * RunLimbBase * RunLimbBase).MeetsErrorBound());
static_assert(Reciprocal(uint64_t{LargestLimbBase} * LargestLimbBase * LargestLimbBase).MeetsErrorBound());
static_assert(Reciprocal(LargestLimbBase - 1).MeetsErrorBound() && Reciprocal(uint64_t{1} << 63).MeetsErrorBound());

// Division by a power of two 2^shift, with the interface of Reciprocal.
class PowerOfTwoDivisor {
public:
    explicit PowerOfTwoDivisor(int shift) : shift_(shift), mask_((uint64_t{1} << shift) - 1) {
        assert(shift >= 0 && shift < 64);
    }

    uint64_t Divisor() const { return mask_ + 1; }
    uint64_t Quotient(uint64_t x) const { return x >> shift_; }
    uint64_t Remainder(uint64_t x, uint64_t /*q*/) const { return x & mask_; }

private:
    int shift_;
    uint64_t mask_;
};

}  // namespace bigint
