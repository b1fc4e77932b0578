// Conversion back to an Int64 over the symmetric range -(2^63 - 1) .. 2^63 - 1.
//
// Horner's rule over the limbs from the top, in the integer's own radix, with
// the magnitude checked against 2^63 - 1 before each step: every partial
// value is at most the final magnitude, so the first step that would pass
// the limit proves the value does not fit. Reads the integer only.
#include <cstdint>
#include <limits>

#include "bigint/tinteger.h"

namespace bigint {

bool TInteger::ToInt64(int64_t& value) const {
    if (IsZero()) {
        value = 0;
        return true;
    }
    constexpr auto Largest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    const auto base = static_cast<uint64_t>(LimbBase);
    uint64_t magnitude = 0;
    for (auto limb = Limbs.rbegin(); limb != Limbs.rend(); ++limb) {
        const auto limbValue = static_cast<uint64_t>(*limb);
        if (limbValue > Largest || magnitude > (Largest - limbValue) / base) return false;
        magnitude = magnitude * base + limbValue;
    }
    const auto result = static_cast<int64_t>(magnitude);
    value = Sign < 0 ? -result : result;
    return true;
}

}  // namespace bigint
