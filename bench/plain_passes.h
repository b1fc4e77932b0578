// The yardstick for the engine's passes: the plainest loop that does the
// same job on a std::vector<int64_t> of limbs, one limb at a time, carrying
// with the hardware division. The radix and the divisor or factor are
// run-time arguments, and the loops live in their own translation unit, so
// the compiler cannot turn a division into a multiplication by a constant.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

using PlainLimbs = std::vector<int64_t>;

// limbs := limbs / divisor (0 < divisor < radix); returns the remainder.
int64_t PlainDivide(PlainLimbs& limbs, int64_t divisor, int64_t radix);
// limbs := limbs * factor (0 <= factor < 2^31).
void PlainMultiply(PlainLimbs& limbs, int64_t factor, int64_t radix);
// limbs := limbs + value (0 <= value < radix), carrying through every limb.
void PlainAdd(PlainLimbs& limbs, int64_t value, int64_t radix);
// target := source, limb by limb.
void PlainCopy(PlainLimbs& target, const PlainLimbs& source);

}  // namespace bench
