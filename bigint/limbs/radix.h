// The radices a limb array can have: the powers of ten from 10 to 10^6, and
// among them the radix the program runs at, RunLimbBase, for which the fast
// passes (the lane passes, FixedRadixPowers) are built. A bound argued for "every
// radix" is argued for LargestLimbBase and checked here or beside its use.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bigint {

inline constexpr int32_t SmallestLimbBase = 10;
inline constexpr int32_t LargestLimbBase = 1000000;

inline constexpr int32_t RunLimbBase = 100000;
inline constexpr int32_t RunLimbDigits = 5;

// 10^digits.
inline constexpr int64_t PowerOfTen(int digits) { return digits == 0 ? 1 : 10 * PowerOfTen(digits - 1); }

static_assert(RunLimbBase == PowerOfTen(RunLimbDigits));
static_assert(SmallestLimbBase <= RunLimbBase && RunLimbBase <= LargestLimbBase);

// True when every limb of limbs[0 .. count) is in 0 .. base - 1: the
// precondition of the kernels, which assert it.
inline bool LimbsBelow(const int64_t* limbs, std::size_t count, uint64_t base) {
    for (std::size_t i = 0; i < count; ++i)
        if (static_cast<uint64_t>(limbs[i]) >= base) return false;
    return true;
}

}  // namespace bigint
