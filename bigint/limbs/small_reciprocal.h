// Division of values below 2^31 by a divisor below 2^31 through one
// multiplication by a reciprocal below 2^32: the form that AVX2's 32x32-bit
// lane multiplication can use as well.
//
// With 2^(l-1) < d <= 2^l and m = ceil(2^(31+l) / d) < 2^32,
// floor(x / d) = (x * m) >> (31 + l) for every 0 <= x < 2^31 (Granlund and
// Montgomery, "Division by invariant integers using multiplication", 1994,
// theorem 4.2, which asks for 2^(31+l) <= m * d <= 2^(31+l) + 2^l). The
// product x * m stays below 2^63.
#pragma once

#include <cassert>
#include <cstdint>

namespace bigint {

inline constexpr uint64_t SmallDivisionLimit = uint64_t{1} << 31;

struct SmallReciprocal {
    uint64_t divisor;
    uint64_t multiplier;
    int shift;

    // divisor in 1 .. 2^31 - 1.
    constexpr explicit SmallReciprocal(uint64_t d) : divisor(d), multiplier(0), shift(0) {
        assert(d >= 1 && d < SmallDivisionLimit);
        int l = 0;
        while ((uint64_t{1} << l) < d) ++l;
        shift = 31 + l;
        multiplier = ((uint64_t{1} << shift) + d - 1) / d;
        assert(MeetsErrorBound());
    }
    // floor(x / divisor) for x < 2^31.
    constexpr uint64_t Quotient(uint64_t x) const {
        assert(x < SmallDivisionLimit);
        return (x * multiplier) >> shift;
    }
    constexpr uint64_t RemainderOf(uint64_t x) const { return x - Quotient(x) * divisor; }

    // The theorem's condition on m * d, and m below 2^32 for the lanes.
    constexpr bool MeetsErrorBound() const {
        const uint64_t power = uint64_t{1} << shift;
        const uint64_t product = multiplier * divisor;
        return multiplier < (uint64_t{1} << 32) && product >= power && product - power <= (power >> 31);
    }
};

static_assert(SmallReciprocal(1).MeetsErrorBound() && SmallReciprocal(2).MeetsErrorBound() &&
              SmallReciprocal(3).MeetsErrorBound());
static_assert(SmallReciprocal(SmallDivisionLimit - 1).MeetsErrorBound());

}  // namespace bigint
