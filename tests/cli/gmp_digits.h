// GMP as the independent oracle for the converter's digits: bases 2 to 36 as
// text (letters in either case read, lower case written), 256 as raw bytes,
// most significant first; zero is "0" or one zero byte.
#pragma once

#include <gmp.h>

#include <string>
#include <string_view>

namespace clitest {

// The digits of a non-negative value in base, without leading zeros.
std::string GmpDigits(mpz_srcptr value, int base);

// digits (every byte a digit of from) written in base to.
std::string GmpConvert(std::string_view digits, int from, int to);

}  // namespace clitest
