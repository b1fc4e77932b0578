// The alphabets and oracles of the ConvertFast tests: GMP's digits and
// values in every alphabet they use (base 255 too, beyond GMP's own), and
// random texts.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/alphabets.h"
#include "tests/engine/gmp_value.h"

namespace enginetest {

// The last byte dropped: an odd base above 36, beyond mpz_get_str.
const std::string& Base255();
inline constexpr std::string_view Base3 = "012";
// Ten bytes, but not the decimal alphabet: read digit by digit.
inline constexpr std::string_view ReversedDecimal = "9876543210";

// The standard alphabets, base 3, base 255 and the reversed decimal digits.
const std::vector<std::string>& AllAlphabets();

// The digits of a non-negative value in one of AllAlphabets().
std::string OracleDigits(const Mpz& value, std::string_view alphabet);

// The value of a text all of whose bytes are digits of one of AllAlphabets().
Mpz OracleValue(std::string_view text, std::string_view alphabet);

// A text of `length` random digits of the alphabet, the first one non-zero.
std::string RandomText(std::mt19937_64& generator, std::string_view alphabet, std::size_t length);

}  // namespace enginetest
