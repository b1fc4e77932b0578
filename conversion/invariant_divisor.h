// Division of a two-word number by an invariant 64-bit divisor through a
// precomputed reciprocal (Moller and Granlund, "Improved division by
// invariant integers", IEEE Trans. Computers 2011, algorithm 4): two
// multiplications and a few adds per word instead of a 128-by-64-bit
// hardware division, which is several times slower. The divisor is kept
// shifted left until its top bit is set; the dividend is shifted with it.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "conversion/limb_arithmetic.h"

namespace conversion {

class InvariantDivisor {
public:
    // divisor >= 1.
    explicit InvariantDivisor(uint64_t divisor)
        : shift_(std::countl_zero(divisor)), normalized_(divisor << shift_) {
        // floor((2^128 - 1) / d) - 2^64, for the normalized d.
        const Wide numerator = (Wide{~normalized_} << 64) | ~uint64_t{0};
        reciprocal_ = static_cast<uint64_t>(numerator / normalized_);
    }

    // words[0 .. count) := words / divisor, returning the remainder.
    uint64_t DivideInPlace(uint64_t* words, std::size_t count) const {
        if (count == 0) return 0;
        // The remainder is kept shifted left by shift_, like the divisor.
        uint64_t remainder = shift_ == 0 ? 0 : words[count - 1] >> (64 - shift_);
        for (std::size_t i = count; i-- > 0;) {
            uint64_t next = words[i] << shift_;
            if (shift_ != 0 && i > 0) next |= words[i - 1] >> (64 - shift_);
            words[i] = Step(remainder, next, remainder);
        }
        return remainder >> shift_;
    }

    // floor((high * 2^64 + low) / divisor) and its remainder; high < divisor.
    uint64_t Divide(uint64_t high, uint64_t low, uint64_t& remainder) const {
        assert(high < (normalized_ >> shift_));
        const uint64_t shiftedHigh = shift_ == 0 ? high : (high << shift_) | (low >> (64 - shift_));
        const uint64_t quotient = Step(shiftedHigh, low << shift_, remainder);
        remainder >>= shift_;
        return quotient;
    }

private:
    // (high, low) / normalized_ with high < normalized_.
    uint64_t Step(uint64_t high, uint64_t low, uint64_t& remainder) const {
        const Wide estimate = Wide{reciprocal_} * high + ((Wide{high} << 64) | low);
        uint64_t quotient = static_cast<uint64_t>(estimate >> 64) + 1;
        uint64_t rest = low - quotient * normalized_;
        // The estimate is at most one too large, or one too small.
        if (rest > static_cast<uint64_t>(estimate)) {
            --quotient;
            rest += normalized_;
        }
        if (rest >= normalized_) {
            ++quotient;
            rest -= normalized_;
        }
        remainder = rest;
        return quotient;
    }

    int shift_;
    uint64_t normalized_;
    uint64_t reciprocal_ = 0;
};

}  // namespace conversion
