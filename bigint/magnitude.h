// |v| of an Int64 as an unsigned value, exact for -2^63 as well.
#pragma once

#include <cstdint>

namespace bigint {

inline constexpr uint64_t Magnitude(int64_t v) {
    return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

inline constexpr int32_t SignOf(int64_t v) { return (v > 0) - (v < 0); }

}  // namespace bigint
