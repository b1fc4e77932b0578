// Base conversion by GMP, through the engine tests' oracle (mpz_get_str and
// mpz_set_str, mpz_export and mpz_import for raw bytes).
#include "tests/cli/gmp_digits.h"

#include <cctype>

#include "tests/engine/alphabets.h"

namespace clitest {

using enginetest::AlphabetOfBase;

std::string GmpDigits(mpz_srcptr value, int base) {
    enginetest::Mpz number;
    mpz_set(number.get(), value);
    return enginetest::GmpDigits(number, AlphabetOfBase(base));
}

std::string GmpConvert(std::string_view digits, int from, int to) {
    std::string text(digits);
    // Text bases read letters in either case, as mpz_set_str does.
    if (from != 256)
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return enginetest::GmpDigits(enginetest::GmpValue(text, AlphabetOfBase(from)), AlphabetOfBase(to));
}

}  // namespace clitest
