// Division of 63-bit values by an invariant divisor through multiplication
// by a precomputed reciprocal, in place of the hardware division.
//
// For a divisor d >= 2 with 2^(l-1) < d <= 2^l, the multiplier
// m = ceil(2^(63+l) / d) < 2^64 gives floor(x / d) = floor(x * m / 2^(63+l))
// for every 0 <= x < 2^63 (Granlund and Montgomery, "Division by invariant
// integers using multiplication", 1994, theorem 4.2): one 64x64->128-bit
// multiplication and a shift.
#pragma once

#include <cstdint>

namespace bigint {

__extension__ typedef unsigned __int128 UInt128;

class Reciprocal {
public:
    // divisor must be at least 2.
    explicit Reciprocal(uint64_t divisor) : divisor_(divisor) {
        int l = 0;
        while ((uint64_t{1} << l) < divisor) ++l;
        highShift_ = l - 1;
        const UInt128 power = UInt128{1} << (63 + l);
        multiplier_ = static_cast<uint64_t>((power + divisor - 1) / divisor);
    }

    uint64_t Divisor() const { return divisor_; }

    // floor(x / divisor) for x < 2^63.
    uint64_t Quotient(uint64_t x) const {
        const auto high = static_cast<uint64_t>((UInt128{x} * multiplier_) >> 64);
        return high >> highShift_;
    }

    // x mod divisor, given q = floor(x / divisor).
    uint64_t Remainder(uint64_t x, uint64_t q) const { return x - q * divisor_; }

    // x mod divisor for x < 2^63.
    uint64_t Residue(uint64_t x) const { return Remainder(x, Quotient(x)); }

private:
    uint64_t divisor_;
    uint64_t multiplier_ = 0;
    int highShift_ = 0;
};

// Division by a power of two 2^shift, with the interface of Reciprocal.
class PowerOfTwoDivisor {
public:
    explicit PowerOfTwoDivisor(int shift) : shift_(shift), mask_((uint64_t{1} << shift) - 1) {}

    uint64_t Divisor() const { return mask_ + 1; }
    uint64_t Quotient(uint64_t x) const { return x >> shift_; }
    uint64_t Remainder(uint64_t x, uint64_t /*q*/) const { return x & mask_; }

private:
    int shift_;
    uint64_t mask_;
};

}  // namespace bigint
