// The lenient readers written out plainly, as the reference the engine's
// readers are held against: what each byte of a text contributes.
#pragma once

#include <string_view>

#include "tests/engine/gmp_value.h"

namespace enginetest {

// The decimal digits in order make the magnitude, any "-" makes it
// negative, and every other byte is skipped.
Mpz ReferenceDecimal(std::string_view text);

// Which position of a byte that occurs more than once in the alphabet counts.
enum class Occurrence { First, Last };

// Most significant first: value := value * base + digit, where a byte's
// digit is its position in the alphabet, or -1 when it is not in it.
Mpz ReferenceDigits(std::string_view text, std::string_view alphabet, Occurrence occurrence);

}  // namespace enginetest
