// The sizes an integer can take. LimbCount and DigitCount are int32_t, so an
// integer of k-digit limbs holds at most (2^31 - 1) div k limbs: its digit
// count, at most k per limb, then fits as well. Every count an operation
// derives from a length is worked out in 64 bits and checked against that
// limit before anything is allocated; a count beyond it throws
// std::bad_alloc, as a request the allocator cannot meet would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace bigint {

inline constexpr int32_t LargestCount = std::numeric_limits<int32_t>::max();

// The most limbs an integer of digitsPerLimb-digit limbs holds.
inline constexpr int32_t LimbCountLimit(int32_t digitsPerLimb) { return LargestCount / digitsPerLimb; }

// count, when an integer of digitsPerLimb-digit limbs can hold that many
// limbs; throws std::bad_alloc when it cannot.
int32_t CheckedLimbCount(std::size_t count, int32_t digitsPerLimb);

// The limbs that `digits` decimal digits fill, one for none, checked as above.
int32_t LimbsForDigits(std::size_t digits, int32_t digitsPerLimb);

}  // namespace bigint
