// Division of values below 2^31 by a divisor below 2^31 through one
// multiplication by a reciprocal below 2^32: the form that AVX2's 32x32-bit
// lane multiplication can use as well.
//
// With 2^(l-1) < d <= 2^l and m = ceil(2^(31+l) / d) < 2^32,
// floor(x / d) = (x * m) >> (31 + l) for every 0 <= x < 2^31 (Granlund and
// Montgomery, "Division by invariant integers using multiplication", 1994,
// theorem 4.2).
#pragma once

#include <cstdint>

namespace bigint {

struct SmallReciprocal {
    uint64_t divisor;
    uint64_t multiplier;
    int shift;

    // divisor must be at least 1.
    explicit SmallReciprocal(uint64_t d) : divisor(d) {
        int l = 0;
        while ((uint64_t{1} << l) < d) ++l;
        shift = 31 + l;
        multiplier = ((uint64_t{1} << shift) + d - 1) / d;
    }
    uint64_t Quotient(uint64_t x) const { return (x * multiplier) >> shift; }
    uint64_t Residue(uint64_t x) const { return x - Quotient(x) * divisor; }
};

}  // namespace bigint
