// The hundred two-digit strings "00" .. "99" of the decimal alphabet, built
// at compile time: the digit writer's table for the common alphabet, so a
// short decimal output pays nothing to build one.
#pragma once

#include <array>
#include <string_view>

namespace conversion {

inline constexpr std::string_view DecimalDigits = "0123456789";

inline constexpr std::array<char, 200> DecimalPairs = [] {
    std::array<char, 200> pairs{};
    for (int value = 0; value < 100; ++value) {
        pairs[2 * value] = DecimalDigits[value / 10];
        pairs[2 * value + 1] = DecimalDigits[value % 10];
    }
    return pairs;
}();

}  // namespace conversion
