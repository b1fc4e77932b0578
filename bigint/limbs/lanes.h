// Passes over limb arrays at the run radix (RunLimbBase, 100000) that need no
// chain from limb to limb, four limbs at a time in AVX2 lanes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/radix.h"

namespace bigint {

// Factors up to this keep every limb product (B - 1) * factor below 2^32,
// where the lanes' 32x32-bit multiplication sees all of it, and below
// 3.15 * 10^9, where their reciprocal division by the radix is exact
// (lane_multiply.cpp checks both).
inline constexpr uint64_t LaneFactorLimit = 30000;
// Shorter arrays are not worth the set-up.
// threshold: kind=crossover unit=limbs rows=none
inline constexpr std::size_t LaneMinimumLimbs = 16;

// True when this processor runs the lane passes and they are not turned off.
bool LanesAvailable();

// Turns the lane passes off (false) or back on where the processor has AVX2;
// the scalar passes give the same limbs, and tests check both.
void UseLanes(bool enabled);

// True when the transform passes may take eight residues a register: the
// processor has AVX-512F, DQ and VL and they are not turned off. They run
// where the lane passes are on too; otherwise the four-lane passes run.
bool WideLanesAvailable();

// Turns the eight-lane transform passes off (false) or back on where the
// processor has them; the four-lane passes give the same residues, and
// tests check every kind.
void UseWideLanes(bool enabled);

// limbs := limbs * factor for limbs in 0 .. B - 1 and factor <=
// LaneFactorLimit; returns the carry out of the top limb.
uint64_t MultiplyInLanes(int64_t* limbs, std::size_t count, uint32_t factor);

// Divisors up to this that divide B^2 take the lane division; every value
// it divides stays below B * LaneDivisorLimit <= 2^31 (lane_division.cpp
// checks it).
inline constexpr uint64_t LaneDivisorLimit = 21474;

// True when divisor (at least 2) divides in lanes at the run radix.
inline constexpr bool DividesInLanes(uint64_t divisor) {
    return divisor <= LaneDivisorLimit && uint64_t{RunLimbBase} * RunLimbBase % divisor == 0;
}

// limbs := limbs / divisor for limbs in 0 .. B - 1 and a divisor of at least
// 2 for which DividesInLanes holds; returns the remainder.
uint64_t DivideInLanes(int64_t* limbs, std::size_t count, uint32_t divisor);

}  // namespace bigint
