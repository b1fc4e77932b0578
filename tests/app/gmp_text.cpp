// The window's texts by GMP, through the engine tests' oracle.
#include "gmp_text.h"

#include "tests/engine/alphabets.h"

namespace apptest {

using enginetest::AlphabetOfBase;

// The alphabet fixes both the base and the bytes that stand for its digits.
std::string GmpInBase(const std::string& decimal, int base) {
    return enginetest::GmpDigits(enginetest::Mpz(decimal), AlphabetOfBase(base));
}

// The bytes 1 and 0 give "256".
std::string GmpDecimalOfBytes(const std::string& bytes) {
    return enginetest::GmpDigits(enginetest::GmpValue(bytes, AlphabetOfBase(256)), enginetest::Base10);
}

// The text becomes one integer in between, so leading zeros are lost: "00ff" from 16 to 10 gives
// "255".
std::string GmpConvert(const std::string& text, int fromBase, int toBase) {
    return enginetest::GmpDigits(enginetest::GmpValue(text, AlphabetOfBase(fromBase)), AlphabetOfBase(toBase));
}

}  // namespace apptest
