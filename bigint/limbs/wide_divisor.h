// Division of 128-bit values by an invariant divisor below 2^64, through a
// precomputed reciprocal: N. Moller and T. Granlund, "Improved division by
// invariant integers" (IEEE Trans. Computers, 2011), algorithm 4, applied
// twice (high word, then low word) to the dividend shifted so that the
// divisor's top bit is set. Each step costs two multiplications and a few
// additions; a dividend whose quotient fits one word takes one step.
#pragma once

#include <cassert>
#include <cstdint>

#include "bigint/limbs/reciprocal.h"

namespace bigint {

class WideDivisor {
public:
    // divisor >= 1.
    explicit WideDivisor(uint64_t divisor) : shift_(__builtin_clzll(divisor)), normalized_(divisor << shift_) {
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

}  // namespace bigint
