// Conversion back to an Int64 over the symmetric range -(2^63 - 1) .. 2^63 - 1.
#include <limits>

#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {

bool TInteger::ToInt64(int64_t& value) {
    // Comparing magnitudes is comparing the value with Sign taken as +1;
    // Sign itself is never touched, on any path.
    {
        Scratch largest(std::numeric_limits<int64_t>::max());
        if (IsZero()) {
            value = 0;
            return true;
        }
        if (CompareMagnitude(*largest) > 0) return false;
    }
    uint64_t magnitude = 0;
    for (auto limb = Limbs.rbegin(); limb != Limbs.rend(); ++limb)
        magnitude = magnitude * static_cast<uint64_t>(LimbBase) + static_cast<uint64_t>(*limb);
    const auto result = static_cast<int64_t>(magnitude);
    value = Sign < 0 ? -result : result;
    return true;
}

}  // namespace bigint
