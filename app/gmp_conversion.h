// GMP's conversion between the window's bases, the reference every measured
// result is checked against: mpz_set_str and mpz_get_str for bases 2 to 16
// (lower-case letters), mpz_import and mpz_export for base 256 (one byte a
// digit, most significant first).
#pragma once

#include <string>
#include <string_view>

namespace app {

// text, digits of inBase, written in outBase; inBase and outBase are each
// 2, 8, 10, 16 or 256. Zero is the zero digit. Throws std::invalid_argument
// for another base or a text GMP cannot read (an empty one included).
std::string GmpConvert(std::string_view text, int inBase, int outBase);

}  // namespace app
