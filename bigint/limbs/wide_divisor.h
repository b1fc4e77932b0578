// Division of 128-bit values by an invariant divisor, through a
// precomputed reciprocal. WideDivisor takes any divisor below 2^64:
// N. Moller and T. Granlund, "Improved division by invariant integers" (IEEE
// Trans. Computers, 2011), algorithm 4, applied twice (high word, then low
// word) to the dividend shifted so that the divisor's top bit is set; each
// step costs two multiplications and a few additions, and a dividend whose
// quotient fits one word takes one step. It also divides a whole word array
// in place, one step per word. CoefficientDivisor takes divisors
// from 2^31 to 2^61 and dividends below 2^94 with one multiplication for the
// quotient, one for the remainder and two corrections.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "bigint/limbs/reciprocal.h"

namespace bigint {

class WideDivisor {
public:
    // divisor >= 1. constexpr, so that a divisor known beforehand costs no
    // 128-bit division at run time.
    constexpr explicit WideDivisor(uint64_t divisor)
        : shift_(std::countl_zero(divisor)), normalized_(divisor << shift_) {
        assert(divisor >= 1);
        // v = floor((2^128 - 1) / d) - 2^64 for the normalised d.
        reciprocal_ = static_cast<uint64_t>(~UInt128{0} / normalized_);
    }

    // x / divisor; the remainder goes to `remainder`.
    UInt128 DivMod(UInt128 x, uint64_t& remainder) const {
        const auto high = static_cast<uint64_t>(x >> 64);
        const auto low = static_cast<uint64_t>(x);
        const uint64_t n2 = shift_ == 0 ? 0 : high >> (64 - shift_);
        const uint64_t n1 = shift_ == 0 ? high : (high << shift_) | (low >> (64 - shift_));
        const uint64_t n0 = low << shift_;
        uint64_t q1 = 0, r1 = n1;
        if (n2 != 0 || n1 >= normalized_) q1 = Step(n2, n1, r1);
        uint64_t r0 = 0;
        const uint64_t q0 = Step(r1, n0, r0);
        remainder = r0 >> shift_;
        return (UInt128{q1} << 64) | q0;
    }

    // floor((high 2^64 + low) / divisor) for high < divisor; the remainder
    // goes to `remainder`.
    uint64_t DivMod(uint64_t high, uint64_t low, uint64_t& remainder) const {
        assert(high < (normalized_ >> shift_));
        const uint64_t shiftedHigh = shift_ == 0 ? high : (high << shift_) | (low >> (64 - shift_));
        const uint64_t quotient = Step(shiftedHigh, low << shift_, remainder);
        remainder >>= shift_;
        return quotient;
    }

    // words[0 .. count) := words / divisor, most significant word last;
    // returns the remainder. The running remainder stays shifted with the
    // divisor, so each word costs one step and two shifts.
    uint64_t DivideInPlace(uint64_t* words, std::size_t count) const {
        if (count == 0) return 0;
        uint64_t remainder = shift_ == 0 ? 0 : words[count - 1] >> (64 - shift_);
        for (std::size_t i = count; i-- > 0;) {
            uint64_t next = words[i] << shift_;
            if (shift_ != 0 && i > 0) next |= words[i - 1] >> (64 - shift_);
            words[i] = Step(remainder, next, remainder);
        }
        return remainder >> shift_;
    }

private:
    // (u1 2^64 + u0) / d for u1 < d; returns the quotient, sets the remainder.
    uint64_t Step(uint64_t u1, uint64_t u0, uint64_t& remainder) const {
        const UInt128 q = UInt128{reciprocal_} * u1 + ((UInt128{u1} << 64) | u0);
        uint64_t q1 = static_cast<uint64_t>(q >> 64) + 1;
        const auto q0 = static_cast<uint64_t>(q);
        uint64_t r = u0 - q1 * normalized_;
        // The first correction is as likely as not: masks, no branch.
        const uint64_t over = uint64_t{0} - static_cast<uint64_t>(r > q0);
        q1 += over;
        r += over & normalized_;
        if (r >= normalized_) [[unlikely]] {
            ++q1;
            r -= normalized_;
        }
        remainder = r;
        return q1;
    }

    int shift_;
    uint64_t normalized_;
    uint64_t reciprocal_ = 0;
};

// floor(x / d) for 2^29 < d <= 2^61 and x below 2^94, or below 2^93 when
// d < 2^31 (a coefficient of the transform products by its radix, or by the
// radix squared; the products of radix C < 2^31 keep their coefficients
// below 2^27 C^2 < 2^89): the top 64 bits of x, y = x >> s (s = 30, or 29
// when d < 2^31), times m = floor(2^(64 + s) / d) gives
// y m / 2^64 > x / d - x / 2^(64 + s) - 2^s / d > x / d - 2, so the estimate
// is at most two below the quotient; two conditional subtractions of d finish
// (x - estimate d < 3 d < 2^64). One multiplication and one product for the
// remainder, instead of WideDivisor's normalising shifts and two products.
class CoefficientDivisor {
public:
    explicit CoefficientDivisor(uint64_t divisor)
        : divisor_(divisor),
          shift_(ShiftFor(divisor)),
          multiplier_(static_cast<uint64_t>((UInt128{1} << (64 + shift_)) / divisor)) {
        assert(divisor >= Smallest && divisor <= Largest);
    }

    static constexpr uint64_t Smallest = (uint64_t{1} << 29) + 1;
    static constexpr uint64_t Largest = uint64_t{1} << 61;
    // The dividends it takes are below 2^DividendBits(divisor).
    static constexpr int DividendBits(uint64_t divisor) { return 64 + ShiftFor(divisor); }

    // x / divisor (the quotient is below 2^64); the remainder goes to `remainder`.
    uint64_t DivMod(UInt128 x, uint64_t& remainder) const {
        assert(x >> (64 + shift_) == 0);
        const auto top = static_cast<uint64_t>(x >> shift_);
        auto q = static_cast<uint64_t>((UInt128{top} * multiplier_) >> 64);
        uint64_t r = static_cast<uint64_t>(x) - q * divisor_;  // in [0, 3 d): exact modulo 2^64
        for (int step = 0; step < 2; ++step) {
            const uint64_t over = r >= divisor_ ? 1 : 0;
            q += over;
            r -= over * divisor_;
        }
        remainder = r;
        return q;
    }

private:
    static constexpr int ShiftFor(uint64_t divisor) { return divisor < (uint64_t{1} << 31) ? 29 : 30; }

    uint64_t divisor_;
    int shift_;
    uint64_t multiplier_;
};

}  // namespace bigint
