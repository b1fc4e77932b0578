// The benchmark's inputs: digit alphabets, and random texts and limb arrays
// drawn from one fixed seed, so every run (and the baseline build) times
// exactly the same numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr std::string_view Binary = "01";
inline constexpr std::string_view Decimal = "0123456789";
inline constexpr std::string_view Hexadecimal = "0123456789abcdef";
// Base 256: byte i is the digit of value i.
const std::string& Bytes();

// A random text of `length` digits of `alphabet` whose first digit is not the
// zero digit. The same (alphabet, length) always gives the same text.
const std::string& RandomDigits(std::string_view alphabet, std::size_t length);

// `count` random limbs below `radix`, the top one non-zero (a number in
// normal form). The same (count, radix) always gives the same limbs.
std::vector<int64_t> RandomLimbs(std::size_t count, int64_t radix);

}  // namespace bench
