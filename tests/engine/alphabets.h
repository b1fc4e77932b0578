// The digit alphabets of the window and the round-trip test, and GMP's
// answer for writing and reading a value in any of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/gmp_value.h"

namespace enginetest {

inline constexpr std::string_view Base2 = "01";
inline constexpr std::string_view Base8 = "01234567";
inline constexpr std::string_view Base10 = "0123456789";
inline constexpr std::string_view Base16 = "0123456789abcdef";
inline constexpr std::string_view Base36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Every byte, in ascending order: each byte is its own digit.
const std::string& Base256();

// Base 2 to 36: the first `base` bytes of "0123456789abcdefghijklmnopqrstuvwxyz";
// base 256: every byte.
std::string_view AlphabetOfBase(int base);

// Bases 2, 8, 10, 16, 36 and 256.
const std::vector<std::string>& StandardAlphabets();

// A non-negative value in an alphabet of distinct bytes whose length is 2 to
// 36 or 256, without leading zero digits; zero is the alphabet's first byte.
std::string GmpDigits(const Mpz& value, std::string_view alphabet);

// The value of a text all of whose bytes are in such an alphabet.
Mpz GmpValue(std::string_view text, std::string_view alphabet);

}  // namespace enginetest
