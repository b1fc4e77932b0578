// Limb counts from lengths, checked against the most an integer holds.
#include "bigint/limb_count.h"

#include <cassert>
#include <new>

namespace bigint {

int32_t CheckedLimbCount(std::size_t count, int32_t digitsPerLimb) {
    assert(digitsPerLimb >= 1);
    if (count > static_cast<std::size_t>(LimbCountLimit(digitsPerLimb))) throw std::bad_alloc();
    return static_cast<int32_t>(count);
}

int32_t LimbsForDigits(std::size_t digits, int32_t digitsPerLimb) {
    assert(digitsPerLimb >= 1);
    // The last limb may be partly filled: ceil(digits / digitsPerLimb),
    // written so that it cannot overflow.
    const std::size_t limbs = digits == 0 ? 1 : (digits - 1) / static_cast<std::size_t>(digitsPerLimb) + 1;
    return CheckedLimbCount(limbs, digitsPerLimb);
}

}  // namespace bigint
