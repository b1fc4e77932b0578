// Passes over limb arrays at radix 100000 that need no chain from limb to
// limb, four limbs at a time in AVX2 lanes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bigint {

// Factors up to this keep every limb product below 2^31.5, where the lanes'
// 32x32-bit reciprocal division by the radix is exact.
inline constexpr uint64_t LaneFactorLimit = 30000;
// Shorter arrays are not worth the set-up.
inline constexpr std::size_t LaneMinimumLimbs = 16;

// True when this processor runs the lane passes and they are not turned off.
bool LanesAvailable();

// Turns the lane passes off (false) or back on where the processor has AVX2;
// the scalar passes give the same limbs, and tests check both.
void UseLanes(bool enabled);

// limbs := limbs * factor for limbs in 0 .. 99999 and factor <= LaneFactorLimit;
// returns the carry out of the top limb.
uint64_t MultiplyInLanes(int64_t* limbs, std::size_t count, uint32_t factor);

// Divisors up to this that divide 100000^2 take the lane division.
inline constexpr uint64_t LaneDivisorLimit = 21474;

// True when divisor (at least 2) divides in lanes at radix 100000.
inline constexpr bool DividesInLanes(uint64_t divisor) {
    return divisor <= LaneDivisorLimit && 10000000000 % divisor == 0;
}

// limbs := limbs / divisor for limbs in 0 .. 99999 and a divisor for which
// DividesInLanes holds; returns the remainder.
uint64_t DivideInLanes(int64_t* limbs, std::size_t count, uint32_t divisor);

}  // namespace bigint
